#include "TextUnit.h"

#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbObj.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "GlobalData.h"
#include "StringUtils.h"

#include <stdexcept>

QStringList LanguageNames;
QList<int> LanguageSeqNos;
int CurrentLanguageIndex = 0;
int UILanguageSeqNo = 0;

namespace {
constexpr int kDescriptionType = 0;
constexpr int kScreenTextType = 1;

QStringList LabelTextCache;

bool IsConnected(TDbObj *aDb)
{
    return aDb && aDb->Connected();
}

// The translation of aText (of base text type aType) into language aLanguage, else aText.
QString Lookup(TDbObj &aDb, const QString &aText, int aType, int aLanguage)
{
    const int key = aDb.Table<TDbBaseLanguageTexts>().GetSeqNo(aText, aType);
    if (key == -1)
        return aText;
    const QString translation = aDb.Table<TDbTranslations>().Get(key, aLanguage);
    return translation.isEmpty() ? aText : translation;
}

int LanguageKeyAt(int aIndex)
{
    if (aIndex < 0 || aIndex >= LanguageSeqNos.size())
        throw std::out_of_range("the report language is not in the language list");
    return LanguageSeqNos.at(aIndex);
}

QStringList Titles(std::initializer_list<std::pair<const char *, bool>> aTitles)
{
    QStringList titles;
    for (const auto &[text, translated] : aTitles) {
        const QString title = QString::fromUtf8(text);
        titles << (translated ? TranslateText(title) : title);
    }
    return titles;
}
} // namespace

TDbObj *TranslationDb()
{
    return GlobalData && GlobalData->Db ? GlobalData->Db.get() : nullptr;
}

QString TranslateText(const QString &aText)
{
    TDbObj *db = TranslationDb();
    if (!IsConnected(db))
        return aText;
    if (TrimText(aText).isEmpty())
        return QString();
    if (UILanguageSeqNo < 2)
        return aText;
    return Lookup(*db, aText, kScreenTextType, UILanguageSeqNo);
}

QString TranslateDescription(const QString &aText)
{
    if (TrimText(aText).isEmpty())
        return QString();
    if (CurrentLanguageIndex <= 0)
        return aText;
    const int language = LanguageKeyAt(CurrentLanguageIndex);
    TDbObj *db = TranslationDb();
    if (!db)
        return aText;
    return Lookup(*db, aText, kDescriptionType, language);
}

QString GetLabelText(int aLabelId)
{
    if (CurrentLanguageIndex == -1)
        return QString();
    if (aLabelId < 1 || aLabelId > AllReportTexts().size() || LabelTextCache.size() != AllReportTexts().size())
        throw std::out_of_range("report label identifier out of range, or no report language set");
    QString &cached = LabelTextCache[aLabelId - 1];
    if (!cached.isEmpty())
        return cached;
    const int language = LanguageKeyAt(CurrentLanguageIndex);
    if (TDbObj *db = TranslationDb()) {
        const auto &labels = db->Table<TDbTranslationsLabels>();
        QString text = labels.Get(aLabelId, language);
        if (text.isEmpty())
            text = labels.Get(aLabelId, LanguageKeyAt(0));
        if (!text.isEmpty()) {
            cached = text;
            return text;
        }
    }
    return AllReportTexts().at(aLabelId - 1);
}

void SetCurrentLanguage(int aIndex)
{
    CurrentLanguageIndex = aIndex;
    LoadLanguageList();
    LabelTextCache = QStringList();
    for (int i = 0; i < AllReportTexts().size(); ++i)
        LabelTextCache << QString();
}

void LoadLanguageList()
{
    LanguageNames.clear();
    LanguageSeqNos.clear();
    if (TDbObj *db = TranslationDb(); IsConnected(db))
        db->Table<TDbLanguages>().LoadTable(LanguageNames, LanguageSeqNos);
}

void ResetTranslationState()
{
    LanguageNames.clear();
    LanguageSeqNos.clear();
    LabelTextCache.clear();
    CurrentLanguageIndex = 0;
    UILanguageSeqNo = 0;
}

QString YesNoText(int aValue)
{
    return TranslateText(aValue >= 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
}

const QStringList &DrumStatusNames()
{
    static const QStringList names{QStringLiteral("Unknown"), QStringLiteral("Open"), QStringLiteral("Closed"),
                                   QStringLiteral("Released"), QStringLiteral("Finished")};
    return names;
}

QStringList CableSpecColumnTitles()
{
    return Titles({{"Code", true},
                   {"Description", true},
                   {"Number of groups", false},
                   {"Wires pr. group", false},
                   {"Wire cross section [mm²]", false},
                   {"Commen scr.", true},
                   {"Individual scr.", true},
                   {"Block size width [mm]", true},
                   {"Block size depth [mm]", true},
                   {"Overall dia. [mm]", false},
                   {"Spacing [mm]", false},
                   {"Underbraid dia. [mm]", false},
                   {"Weight [kg/m]", true},
                   {"Current rating [A]", true},
                   {"Max. temp [˚C]", true},
                   {"Resistance [Ω/km]", true},
                   {"Reactance [Ω/km]", false},
                   {"Temp. coefficient (α)", false}});
}

QStringList NodeColumnTitles()
{
    return Titles({{"Node name", false},
                   {"Location code", true},
                   {"Description", true},
                   {"X POS", false},
                   {"Y POS", false},
                   {"Z POS", false}});
}

QStringList GlandColumnTitles()
{
    return Titles({{"Gland size", false},
                   {"Thread size [mm]", false},
                   {"Thread size [inch]", false},
                   {"Inner sheath min. [mm]", false},
                   {"Inner sheath max. [mm]", false},
                   {"Outer sheath min. [mm]", false},
                   {"Outer sheath max. [mm]", false}});
}
