/*
 * Turns the typed texts of the cable page into numbers in the record and then looks for the first
 * value to refuse. ReadNumbers must run before Validate, because the checks read the record and
 * not the texts. Neither shows a message or writes to the database: a refusal goes back to the
 * page as data. The checks form a table whose order decides which of several errors is reported.
 */
#include "CableEntry.h"

#include "DbCable.h"
#include "GlobalUnit.h"

#include <functional>

namespace {
// Lower bound for values that may not be negative; it is also used for voltage, current and the
// power factors. A tiny negative such as -0.00005 still passes as zero, while -0.001 is refused.
constexpr double kLengthTolerance = -0.0001;
// The limits are inclusive and count QString characters (UTF-16 units): a name of 50 passes, one
// of 51 is refused.
constexpr qsizetype kNameLength = 50;
constexpr qsizetype kTextLength = 255;

// The field name is kept apart from the text, so that one translated sentence serves every field.
TCableRefusal ValueError(const char *aField)
{
    return {QStringLiteral("Error in value: "), QLatin1Char(' ') + QString::fromLatin1(aField), TMsgKind::Information,
            false};
}

// Both ends have a small tolerance: 1.00005 passes as 1, 1.01 is refused.
bool OutsideUnit(double aValue)
{
    return aValue < kLengthTolerance || aValue > 1.0001;
}
} // namespace

double TCableEntry::PercentValue(const QString &aText)
{
    // Without a "%" section() returns the whole text, so "5" and "5%" both give 5. Anything after
    // the first "%" is dropped.
    return StrToFloatTolerant(aText.section(QLatin1Char('%'), 0, 0));
}

// Overwrites the record's numbers without refusing anything, so a text that is no number leaves
// its mark in the record. Call Validate before the record is saved.
void TCableEntry::ReadNumbers(const TCableNumberTexts &aTexts, TDbCableTag &aCable)
{
    aCable.FROM_TARA_LEN = StrToFloatTolerant(aTexts.FromTaraLen);
    aCable.TO_TARA_LEN = StrToFloatTolerant(aTexts.ToTaraLen);
    aCable.MAX_LEN = StrToFloatTolerant(aTexts.MaxLen);
    aCable.ESTIMATED_LEN = StrToFloatTolerant(aTexts.EstimatedLen);
    aCable.PULLED_LEN = StrToFloatTolerant(aTexts.PulledLen);
    aCable.INSTALLED_LEN = StrToFloatTolerant(aTexts.InstalledLen);
    aCable.CURR_CORR_FACTOR = StrToFloatTolerant(aTexts.CurrCorrFactor);
    aCable.POWER_FACTOR = StrToFloatTolerant(aTexts.PowerFactor);
    aCable.START_POWER_FACTOR = StrToFloatTolerant(aTexts.StartPowerFactor);
    aCable.VOLTAGE = StrToFloatTolerant(aTexts.Voltage);
    aCable.CURRENT = StrToFloatTolerant(aTexts.Current);
    aCable.START_CURRENT_FACTOR = StrToFloatTolerant(aTexts.StartCurrentFactor);
    // The two maximum drops may be typed with a percent sign and so take their own conversion; the
    // calculated drops below are read as plain numbers.
    aCable.MAX_VD = PercentValue(aTexts.MaxVd);
    aCable.MAX_START_VD = PercentValue(aTexts.MaxStartVd);
    aCable.CALC_VD_NORMAL = StrToFloatTolerant(aTexts.CalcVdNormal);
    aCable.CALC_VD_START = StrToFloatTolerant(aTexts.CalcVdStart);
}

std::optional<TCableRefusal> TCableEntry::Validate(const TDbCableTag &aCable, bool aFromNodeUnknown,
                                                   bool aToNodeUnknown)
{
    // Both parts are functions, so a refusal is built only for the check that fails. They capture
    // the arguments by reference, which holds because the table does not outlive the call.
    struct TCheck {
        std::function<bool()> fails;
        std::function<TCableRefusal()> refusal;
    };
    // Here the text is the complete message: the field part stays empty and the kind is Error,
    // unlike the value refusals.
    const auto nodeError = [](const char *aText) {
        return TCableRefusal{QString::fromLatin1(aText), QString(), TMsgKind::Error, false};
    };
    const auto below = [](double aValue) { return aValue < kLengthTolerance; };
    // The order is the order of reporting: with an unknown from node and a negative to tara
    // length, only the node is reported. The two maximum drops are tested against NotANumberMark
    // alone and have no zero or upper limit here.
    const TCheck checks[] = {
        {[&] { return aFromNodeUnknown; }, [&] { return nodeError("From node does not exists"); }},
        {[&] { return below(aCable.FROM_TARA_LEN); }, [] { return ValueError("From tara length"); }},
        {[&] { return aToNodeUnknown; }, [&] { return nodeError("To node does not exists"); }},
        {[&] { return below(aCable.TO_TARA_LEN); }, [] { return ValueError("To tara length"); }},
        {[&] { return below(aCable.MAX_LEN); }, [] { return ValueError("Max. length"); }},
        {[&] { return below(aCable.ESTIMATED_LEN); }, [] { return ValueError("Estimated length"); }},
        {[&] { return below(aCable.PULLED_LEN); }, [] { return ValueError("Pulled length"); }},
        {[&] { return below(aCable.INSTALLED_LEN); }, [] { return ValueError("Installed length"); }},
        {[&] { return aCable.CURR_CORR_FACTOR < 0.001 || aCable.CURR_CORR_FACTOR > 1.001; },
         [] {
             // The final true asks for the focus. The bounds tested are 0.001 and 1.001, so a
             // factor of 0 is refused while 1.0005 passes.
             return TCableRefusal{QStringLiteral("Current correction must be betwen 0 and 1"), QString(),
                                  TMsgKind::Information, true};
         }},
        {[&] { return OutsideUnit(aCable.POWER_FACTOR); }, [] { return ValueError("Cos(phi)"); }},
        {[&] { return OutsideUnit(aCable.START_POWER_FACTOR); }, [] { return ValueError("Start cos(phi)"); }},
        {[&] { return below(aCable.VOLTAGE); }, [] { return ValueError("Voltage"); }},
        {[&] { return below(aCable.CURRENT); }, [] { return ValueError("Current"); }},
        {[&] { return below(aCable.START_CURRENT_FACTOR); }, [] { return ValueError("Current start factor"); }},
        {[&] { return aCable.MAX_VD <= NotANumberMark; },
         [] { return ValueError("Maximum allowable normal voltage drop"); }},
        {[&] { return aCable.MAX_START_VD <= NotANumberMark; },
         [] { return ValueError("Maximum allowable start voltage drop"); }},
        // Longer texts than the columns hold are refused here rather than by the database.
        {[&] { return aCable.CABLE_NAME.size() > kNameLength; }, [] { return ValueError("Cable name"); }},
        {[&] { return aCable.DESCRIPTION.size() > kTextLength; }, [] { return ValueError("Description"); }},
        {[&] { return aCable.CONN_REMARK.size() > kTextLength; }, [] { return ValueError("Connections"); }},
    };
    for (const TCheck &check : checks)
        if (check.fails())
            return check.refusal();
    return std::nullopt;
}
