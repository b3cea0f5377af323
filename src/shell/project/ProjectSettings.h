#pragma once
// The project settings of the settings dialog's project page: what the page is filled with,
// the check of the typed numbers, and the write of every changed value to its MESSAGE row and
// to the application state. GUI-free, so the whole OK road runs in tests without a window.
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TGlobalData;

// The page's controls as values: the four number boxes as the texts typed.
struct TProjectSettingsValues
{
    QString Temperature;
    QString MaxNormalVd;
    QString MaxStartVd;
    QString CorrectionFactor;
    bool ApplyFactorToAllCables = false;
    bool ServiceEditMode = false;
    bool AutomaticSegmentLength = false;
    double CablewayDistance = 0;
    bool ConnectionNaming = false;
    QString Separator;
    bool Spaced = false;
};

class TProjectSettings
{
public:
    // The MESSAGE row numbers and their DESCRIPTION texts.
    enum TRow { rowTemperature = 2, rowMaxNormalVd = 3, rowMaxStartVd = 4, rowServiceEditMode = 5,
                rowCorrectionFactor = 6, rowAutomaticLength = 7, rowConnectionNaming = 8,
                rowSeparator = 9, rowSpaced = 10, rowCablewayDistance = 11, rowUILanguage = 12 };
    static QString RowDescription(int aRow);

    // The page filled from the application state; all empty without an open project.
    static TProjectSettingsValues FromGlobalData(const TGlobalData &aGlobalData);
    // The first "Error in value: ..." text of the typed numbers, empty when they are fine.
    static QString Validate(const TProjectSettingsValues &aValues);
    // Writes what differs from aShown (the values the page was filled with) in one transaction
    // and sets the matching fields of the application state. False, with the message shown and
    // nothing written, when a number is refused, the user lacks the right or the write fails.
    static bool Apply(TGlobalData &aGlobalData, const TProjectSettingsValues &aShown,
                      const TProjectSettingsValues &aEdited);
    // Row 12 and UILanguage, when the key changed; false when the write failed.
    static bool ApplyUILanguage(TGlobalData &aGlobalData, int aLanguageKey);

    // "Example: N1" + separator + "N2" as the connection names will read.
    static QString NamingExample(const QString &aSeparator, bool aSpaced);
    // The number of a temperature or correction-factor box ("," or "." as decimal sign).
    static std::optional<double> ReadNumber(const QString &aText);
    static std::optional<int> ReadInteger(const QString &aText);

private:
    static void WriteRows(TGlobalData &aGlobalData, const TProjectSettingsValues &aShown,
                          const TProjectSettingsValues &aEdited, QList<std::function<void()>> &aFieldSteps);
};
