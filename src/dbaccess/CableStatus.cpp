#include "CableStatus.h"

namespace {
struct TStatusRow {
    const char *code;
    const char *text;
    const char *column; // nullptr: no signature
};

// By status index; TST and SPA sign into ST_TEST and ST_SPARE.
constexpr std::array<TStatusRow, kCableStatusCount> kStatusRows{{
    {"CR", "Created", nullptr},
    {"ROU", "Routed", "ST_ROU"},
    {"REL", "Released", "ST_REL"},
    {"PSS", "Pulling card sent", "ST_PSS"},
    {"TSS", "Termination card sent", "ST_TSS"},
    {"PULL", "Pulled", "ST_PULL"},
    {"TF", "Terminated from", "ST_TF"},
    {"TT", "Terminated to", "ST_TT"},
    {"TFT", "Terminated from/to", nullptr},
    {"TST", "Tested", "ST_TEST"},
    {"INST", "Installed", "ST_INST"},
    {"INST-F", "Installed (not terminated in from side)", nullptr},
    {"INST-T", "Installed (not terminated in to side)", nullptr},
    {"INST-FT", "Installed (not terminated)", nullptr},
    {"APP", "Approved", "ST_APP"},
    {"DEL", "Deleted", "ST_DEL"},
    {"SUS", "Suspended", "ST_SUS"},
    {"SPA", "Spare", "ST_SPARE"},
    {"SPC", "Special", "ST_SPC"},
    {"DEF", "Defective", "ST_DEF"},
    {"PW", "Pre-wired", "ST_PW"},
}};

bool validIndex(int aIndex)
{
    return aIndex >= 0 && aIndex < kCableStatusCount;
}
} // namespace

const QStringList &CableStatusCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const TStatusRow &row : kStatusRows)
            list << QString::fromLatin1(row.code);
        return list;
    }();
    return codes;
}

const QStringList &CableStatusTexts()
{
    static const QStringList texts = [] {
        QStringList list{QStringLiteral("None")};
        for (const TStatusRow &row : kStatusRows)
            list << QString::fromLatin1(row.text);
        return list;
    }();
    return texts;
}

bool StatusHasSignature(int aIndex)
{
    return validIndex(aIndex) && kStatusRows[size_t(aIndex)].column != nullptr;
}

QString StatusSignatureColumn(int aIndex)
{
    return StatusHasSignature(aIndex) ? QString::fromLatin1(kStatusRows[size_t(aIndex)].column) : QString();
}

QString StatusSignatureDateColumn(int aIndex)
{
    return StatusHasSignature(aIndex) ? StatusSignatureColumn(aIndex) + QStringLiteral("_DATE") : QString();
}

QString MainStatusOf(const std::array<bool, kCableStatusCount> &aSet)
{
    auto code = [](int aIndex) { return CableStatusCodes().at(aIndex); };
    // The first signed status of this list decides; INST and the terminations are refined below.
    for (const int index : {csPW, csSUS, csDEL, csDEF, csSPC, csSPA, csAPP})
        if (aSet[size_t(index)])
            return code(index);
    const bool from = aSet[csTF];
    const bool to = aSet[csTT];
    if (aSet[csINST]) {
        if (from && to)
            return code(csINST);
        if (from)
            return code(csINST_T);
        if (to)
            return code(csINST_F);
        return code(csINST_FT);
    }
    if (aSet[csTST])
        return code(csTST);
    if (from && to)
        return code(csTFT);
    if (to)
        return code(csTT);
    if (from)
        return code(csTF);
    for (const int index : {csTSS, csPULL, csPSS, csREL, csROU})
        if (aSet[size_t(index)])
            return code(index);
    return code(csCR);
}

int CableStatusIndexOf(const QString &aCode)
{
    const int index = int(CableStatusCodes().indexOf(aCode));
    return index < 0 ? kUnknownCableStatus : index;
}
