#pragma once
// The setup program's fixed texts by number: from the built-in string table, or, when the program
// runs without it, from a resource-script file beside the program.

#include <QString>
#include <QStringList>

QString GetLangStr(int number);
// Fills the "%s", "%S" and "%d" places of a text in order ("%%" stands for "%").
QString FormatSetupText(const QString& format, const QStringList& args);
QString FormatLangStr(int number, const QStringList& args);
void SetLanguage(const QString& code);
QString GetLangCode();
QString GetLanguageDllName();
void FreeLanguageModules();
bool HasBuiltInLanguageTable();

// The language unit's start: reads [Language] LangCode and UseRCFile of the settings file that
// the program's name and arguments point at (the caller passes them in), then opens the table.
void InitLanguage(const QString& programFolder, const QString& langCode, bool useRCFile);
// The settings file the language start reads: the program with ".ini", WSTATION.INI with /G,
// CLEANUP.INI with /CLEANUP (the first such argument decides), in the program's folder.
QString LanguageSettingsFileName(const QString& programFile, const QStringList& arguments);

// Switches the built-in table off (or on again); only tests of the other text sources need it.
void SetBuiltInLanguageTableEnabled(bool enabled);

bool LoadRCStringTable(const QString& fileName);
QString UnescapeRCString(QString text);
QString DequoteRCString(const QString& text);
QString GetRCLangStr(int number);
