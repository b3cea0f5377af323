#pragma once
// Turns the program's built-in English texts into the language the open project holds
// translations for: screen texts by their wording (TranslateText), descriptions in the report
// language (TranslateDescription) and the 52 numbered report labels (GetLabelText, cached).
// Every lookup but the labels asks the database at the moment of the call; without an open
// project, or with English chosen, texts come back unchanged without a query.
#include "ReportLabelTexts.h"

#include <QList>
#include <QStringList>

class TDbObj;

// The names and LANGUAGES keys of the project's languages, by key (the base language first).
extern QStringList LanguageNames;
extern QList<int> LanguageSeqNos;
// Position in LanguageNames of the report and description language; -1 none.
extern int CurrentLanguageIndex;
// LANGUAGES key of the screen language; below 2 means English (key 1) or none chosen.
extern int UILanguageSeqNo;

// The project the lookups go to: the application state's data-access object, if any.
TDbObj *TranslationDb();

QString TranslateText(const QString &aText);
QString TranslateDescription(const QString &aText);
// Raises std::out_of_range for an identifier outside 1..52, before SetCurrentLanguage, or with
// a language index beyond the list.
QString GetLabelText(int aLabelId);
// Sets the report language, reloads the language list and empties the label cache.
void SetCurrentLanguage(int aIndex);
void LoadLanguageList();
// Forgets the languages and the cache of the project that was open.
void ResetTranslationState();

// The translated "Yes" for 1 or more, else the translated "No".
QString YesNoText(int aValue);
// Drum states 0..4: "Unknown", "Open", "Closed", "Released", "Finished".
const QStringList &DrumStatusNames();
// Column titles of the code-table grids, some translated.
QStringList CableSpecColumnTitles();
QStringList NodeColumnTitles();
QStringList GlandColumnTitles();
