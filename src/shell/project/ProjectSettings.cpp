#include "ProjectSettings.h"

#include "AccessRights.h"
#include "CableWay.h"
#include "DbCableTable.h"
#include "DbMessageTable.h"
#include "GlobalData.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <stdexcept>

namespace {
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");

QString YesNo(bool aValue)
{
    return aValue ? kYes : kNo;
}

// A refused gateway write: the gateway has shown why; the transaction is rolled back.
struct TWriteFailed : std::runtime_error
{
    TWriteFailed() : std::runtime_error("a settings row could not be written") {}
};

class TRowWriter
{
public:
    explicit TRowWriter(const TDbMessageTable &aMessages) : FMessages(aMessages) {}

    // Every row is created first when missing, so a saved setting is never lost at next logon.
    void Write(int aRow, const QString &aText) const
    {
        if (!FMessages.Exists(aRow) && FMessages.Add(aRow, QString(), TProjectSettings::RowDescription(aRow)) != 0)
            throw TWriteFailed();
        if (FMessages.UpdateText(aRow, aText) != 0)
            throw TWriteFailed();
    }

private:
    const TDbMessageTable &FMessages;
};

bool Changed(const QString &aShown, const QString &aEdited)
{
    return TrimText(aShown) != TrimText(aEdited);
}
} // namespace

QString TProjectSettings::RowDescription(int aRow)
{
    switch (aRow) {
    case rowTemperature: return QStringLiteral("Local temperature");
    case rowMaxNormalVd: return QStringLiteral("Def. max. normal voltage drop");
    case rowMaxStartVd: return QStringLiteral("Def. max. start voltage drop");
    case rowServiceEditMode: return QStringLiteral("Service edit mode");
    case rowCorrectionFactor: return QStringLiteral("Standard Current Correction Factor");
    case rowAutomaticLength: return QStringLiteral("Automatic segment length");
    case rowConnectionNaming: return QStringLiteral("Automatic connection naming");
    case rowSeparator: return QStringLiteral("Automatic connection naming separator");
    case rowSpaced: return QStringLiteral("Automatic connection naming spacing");
    case rowCablewayDistance: return QStringLiteral("Def. cableway vertical distance");
    case rowUILanguage: return QStringLiteral("User interface language");
    default: return QString();
    }
}

TProjectSettingsValues TProjectSettings::FromGlobalData(const TGlobalData &aGlobalData)
{
    TProjectSettingsValues values;
    if (!aGlobalData.IsConnected())
        return values;
    values.Temperature = FormatFloat3(aGlobalData.LocalTemp);
    values.MaxNormalVd = QString::number(aGlobalData.DefMaxNormalVd);
    values.MaxStartVd = QString::number(aGlobalData.DefMaxStartVd);
    values.CorrectionFactor = FormatFloat3(aGlobalData.StdCurrentCorrectionFactor);
    values.ServiceEditMode = aGlobalData.ServiceEditMode;
    values.AutomaticSegmentLength = aGlobalData.AutomaticSegmentLength;
    values.CablewayDistance = aGlobalData.DefCablewayDistance;
    values.ConnectionNaming = aGlobalData.ConnectionNaming;
    values.Separator = aGlobalData.ConnectionNamingSeparator;
    values.Spaced = aGlobalData.ConnectionNamingSpaced;
    return values;
}

std::optional<double> TProjectSettings::ReadNumber(const QString &aText)
{
    return ParseNumberTolerant(aText);
}

std::optional<int> TProjectSettings::ReadInteger(const QString &aText)
{
    bool ok = false;
    const int value = TrimText(aText).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString TProjectSettings::Validate(const TProjectSettingsValues &aValues)
{
    const auto blank = [](const QString &aText) { return TrimText(aText).isEmpty(); };
    if (!blank(aValues.Temperature) && !ReadNumber(aValues.Temperature))
        return QStringLiteral("Error in value: Temperature");
    if (!blank(aValues.MaxNormalVd) && !ReadInteger(aValues.MaxNormalVd))
        return QStringLiteral("Error in value: Default max. voltage drop normal");
    if (!blank(aValues.MaxStartVd) && !ReadInteger(aValues.MaxStartVd))
        return QStringLiteral("Error in value: Default max. voltage drop start");
    const QString factorError = QStringLiteral("Error in value: Standard Current Correction Factor");
    // Applying a blank factor would give every cable 0.
    if (blank(aValues.CorrectionFactor))
        return aValues.ApplyFactorToAllCables ? factorError : QString();
    const std::optional<double> factor = ReadNumber(aValues.CorrectionFactor);
    if (!factor || *factor < 0.001 || *factor > 1.001)
        return factorError;
    return QString();
}

bool TProjectSettings::Apply(TGlobalData &aGlobalData, const TProjectSettingsValues &aShown,
                             const TProjectSettingsValues &aEdited)
{
    if (!aGlobalData.IsConnected())
        return true;
    const QString error = Validate(aEdited);
    if (!error.isEmpty()) {
        InfoDlg(error);
        return false;
    }
    if (!HasTagAccess()) {
        ErrorDlg(QStringLiteral("You have no right to change the project settings."));
        return false;
    }
    QList<std::function<void()>> fieldSteps;
    try {
        TDbTransaction::run(aGlobalData.Db->SDACCon(), [&] { WriteRows(aGlobalData, aShown, aEdited, fieldSteps); });
    } catch (const TWriteFailed &) {
        return false;
    } catch (const std::exception &failure) {
        ErrorDlg(QStringLiteral("The project settings could not be saved.\n\n") + QString::fromUtf8(failure.what()));
        return false;
    }
    for (const auto &step : fieldSteps)
        step();
    aGlobalData.ApplyDomainSettings();
    return true;
}

// Each changed value is written to its row; the fields of the application state are set by the
// returned steps, only once every row is in. An emptied box keeps the field at the value a
// logon would use for the empty row.
void TProjectSettings::WriteRows(TGlobalData &aGlobalData, const TProjectSettingsValues &aShown,
                                 const TProjectSettingsValues &aEdited, QList<std::function<void()>> &aFieldSteps)
{
    TDbObj &db = *aGlobalData.Db;
    const TRowWriter rows(db.Table<TDbMessageTable>());
    TGlobalData &g = aGlobalData;
    const auto number = [&](int aRow, const QString &aShownText, const QString &aText, double aDefault, auto aSet) {
        if (!Changed(aShownText, aText))
            return;
        rows.Write(aRow, TrimText(aText));
        const double value = ReadNumber(aText).value_or(aDefault);
        aFieldSteps.append([aSet, value] { aSet(value); });
    };
    number(rowTemperature, aShown.Temperature, aEdited.Temperature, 20, [&g](double v) { g.LocalTemp = v; });
    number(rowMaxNormalVd, aShown.MaxNormalVd, aEdited.MaxNormalVd, 2, [&g](double v) { g.DefMaxNormalVd = int(v); });
    number(rowMaxStartVd, aShown.MaxStartVd, aEdited.MaxStartVd, 20, [&g](double v) { g.DefMaxStartVd = int(v); });
    number(rowCorrectionFactor, aShown.CorrectionFactor, aEdited.CorrectionFactor, 1,
           [&g](double v) { g.StdCurrentCorrectionFactor = v; });
    if (aEdited.ApplyFactorToAllCables) {
        const double factor = ReadNumber(aEdited.CorrectionFactor).value_or(1);
        if (db.Table<TDbCableTable>().UpdateCurrCorrFactorAllCables(factor) != 0)
            throw TWriteFailed();
    }
    const auto flag = [&](int aRow, bool aShownValue, bool aValue, bool TGlobalData::*aField) {
        if (aShownValue == aValue)
            return;
        rows.Write(aRow, YesNo(aValue));
        aFieldSteps.append([&g, aField, aValue] { g.*aField = aValue; });
    };
    // Only an administrator switches the service edit mode.
    if (HasAdminAccess())
        flag(rowServiceEditMode, aShown.ServiceEditMode, aEdited.ServiceEditMode, &TGlobalData::ServiceEditMode);
    flag(rowAutomaticLength, aShown.AutomaticSegmentLength, aEdited.AutomaticSegmentLength,
         &TGlobalData::AutomaticSegmentLength);
    if (aEdited.AutomaticSegmentLength && !aShown.AutomaticSegmentLength)
        TCableWayUtils::SetCalculatedSegmentlength(db.SDACCon(), 0);
    flag(rowConnectionNaming, aShown.ConnectionNaming, aEdited.ConnectionNaming, &TGlobalData::ConnectionNaming);
    const QString separator = TrimText(aEdited.Separator);
    if (separator != TrimText(aShown.Separator)) {
        rows.Write(rowSeparator, separator);
        aFieldSteps.append([&g, separator] { g.ConnectionNamingSeparator = separator; });
    }
    flag(rowSpaced, aShown.Spaced, aEdited.Spaced, &TGlobalData::ConnectionNamingSpaced);
    const QString distance = FormatFloatPattern(aEdited.CablewayDistance, QStringLiteral("0.##"));
    if (distance != FormatFloatPattern(aShown.CablewayDistance, QStringLiteral("0.##"))) {
        rows.Write(rowCablewayDistance, distance);
        const double value = ReadNumber(distance).value_or(-0.3);
        aFieldSteps.append([&g, value] { g.DefCablewayDistance = value; });
    }
}

bool TProjectSettings::ApplyUILanguage(TGlobalData &aGlobalData, int aLanguageKey)
{
    if (!aGlobalData.IsConnected() || aLanguageKey == aGlobalData.UILanguage)
        return true;
    try {
        TDbTransaction::run(aGlobalData.Db->SDACCon(), [&] {
            TRowWriter(aGlobalData.Db->Table<TDbMessageTable>()).Write(rowUILanguage, QString::number(aLanguageKey));
        });
    } catch (const TWriteFailed &) {
        return false;
    } catch (const std::exception &failure) {
        ErrorDlg(QStringLiteral("The language could not be saved.\n\n") + QString::fromUtf8(failure.what()));
        return false;
    }
    aGlobalData.UILanguage = aLanguageKey;
    return true;
}

QString TProjectSettings::NamingExample(const QString &aSeparator, bool aSpaced)
{
    QString separator = TrimText(aSeparator);
    if (aSpaced)
        separator = separator.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + separator + QLatin1Char(' ');
    return QStringLiteral("Example: N1") + separator + QStringLiteral("N2");
}
