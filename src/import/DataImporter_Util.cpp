/*
 * Matches sheet headers to import fields, rounds cross sections to a standard list, and moves
 * segment values between a TSegmentExtended and a map keyed by column name. The functions keep no
 * state between calls. The database overload of the rounding only fetches and tidies the list,
 * then hands over to the list overload. The two segment functions mirror each other, so a column
 * added to or renamed in one needs the same change in the other.
 */
#include "DataImporter_Util.h"

#include "DbObj.h"
#include "ImportField.h"
#include "SegmentExtended.h"

#include <cmath>

namespace {
constexpr int kStandardCrossSectionsEntry = 5;

QString NormalisedHeader(QString aText)
{
    aText.replace(QLatin1Char('_'), QLatin1Char(' '));
    aText.remove(QLatin1Char('.'));
    return aText.trimmed().toLower();
}
} // namespace

bool TDataImporter_Util::CompareColHeader(const QString &aSheetColHeader, const TImportField &aField)
{
    const QString header = NormalisedHeader(aSheetColHeader);
    const QString display = NormalisedHeader(aField.DisplayName);
    if (header == display)
        return true;
    // Only the field's own unit is dropped, and only when a "]" follows the "[": display "max temp
    // [c]" is cut to "max temp" and accepts that header. A sheet header with a different unit in
    // brackets still fails here.
    const qsizetype open = display.indexOf(QLatin1Char('['));
    if (open >= 0 && display.indexOf(QLatin1Char(']'), open + 1) > open && display.left(open).trimmed() == header)
        return true;
    return aField.dbColumnName.toLower().replace(QLatin1Char('_'), QLatin1Char(' ')) == header;
}

double TDataImporter_Util::NearestStandardCrossSection(double aCrossSec, const QStringList &aStandardLines)
{
    if (aStandardLines.isEmpty())
        return aCrossSec;
    double result = 0;
    // This start value is also a limit: if every standard lies 1000000 or more away, nothing is
    // picked and the result stays 0. With 2.5 and 4 in the list, 3 gives distances 0.5 and 1, so
    // 2.5 is returned.
    double bestDistance = 1000000;
    for (const QString &line : aStandardLines) {
        bool ok = false;
        double standard = line.trimmed().toDouble(&ok); // QString::toDouble reads "." in any locale
        if (!ok)
            standard = 0;
        if (std::fabs(standard - aCrossSec) < bestDistance) {
            bestDistance = std::fabs(standard - aCrossSec);
            result = standard;
        }
    }
    return result;
}

double TDataImporter_Util::NearestStandardCrossSection(double aCrossSec, const TDbObj &aDb)
{
    QStringList lines;
    // A non-zero result counts as a failed load; clearing the list then makes the other overload
    // return the value unchanged.
    if (aDb.RawData_LoadToStrList(kStandardCrossSectionsEntry, lines) != 0)
        lines.clear();
    // Empty lines must go first, because each would otherwise count as a standard of 0. A list of
    // nothing but empty lines becomes empty and leaves the value as given.
    lines.removeAll(QString());
    return NearestStandardCrossSection(aCrossSec, lines);
}

void TDataImporter_Util::SegmentToQuery(QVariantMap &aParams, const TSegmentExtended &aSegment)
{
    // Keys already in the map under other names are kept. The casts make the variant hold a double
    // whatever numeric type the member has.
    aParams[QStringLiteral("SEGMENT_NAME")] = aSegment.SEGMENT_NAME;
    aParams[QStringLiteral("CWY_LENGTH")] = double(aSegment.CWY_Length);
    aParams[QStringLiteral("CWY_FROM_DX")] = aSegment.FromDX;
    aParams[QStringLiteral("CWY_FROM_DY")] = aSegment.FromDY;
    aParams[QStringLiteral("CWY_FROM_DZ")] = aSegment.FromDZ;
    aParams[QStringLiteral("CWY_TO_DX")] = aSegment.ToDX;
    aParams[QStringLiteral("CWY_TO_DY")] = aSegment.ToDY;
    aParams[QStringLiteral("CWY_TO_DZ")] = aSegment.ToDZ;
    aParams[QStringLiteral("MAX_FILL_FACTOR")] = double(aSegment.MAX_FILL_FACTOR);
    aParams[QStringLiteral("CWY_MAX_WEIGHT_FACTOR")] = double(aSegment.MAX_WEIGHT_FACTOR);
    aParams[QStringLiteral("SEGREGATION_CODE")] = aSegment.SEGREGATION_CODE;
    aParams[QStringLiteral("DESCRIPTION")] = aSegment.DESCRIPTION;
    aParams[QStringLiteral("INSTALLATION_REFERENCE_METHOD")] = aSegment.INSTALLATION_REFERENCE_METHOD;
    aParams[QStringLiteral("CABLEWAY_FILL_PCT")] = double(aSegment.CABLEWAY_FILL_PCT);
    aParams[QStringLiteral("CWY_CWT_SEQ_NO")] = aSegment.CWT_Seq_no;
    aParams[QStringLiteral("FROM_NODE_SEQ_NO")] = aSegment.From_Node_Seq_No;
    aParams[QStringLiteral("TO_NODE_SEQ_NO")] = aSegment.To_Node_Seq_No;
    aParams[QStringLiteral("NCO_DESCRIPTION")] = aSegment.NCO_Description;
}

void TDataImporter_Util::QueryToSegment(const QVariantMap &aParams, TSegmentExtended &aSegment)
{
    // An absent key yields an invalid variant, which converts to an empty text or 0. All the
    // members below are assigned, so a partly filled map resets the rest instead of leaving their
    // old values.
    const auto text = [&](const char *aName) { return aParams.value(QLatin1String(aName)).toString(); };
    const auto number = [&](const char *aName) { return aParams.value(QLatin1String(aName)).toDouble(); };
    const auto key = [&](const char *aName) { return aParams.value(QLatin1String(aName)).toInt(); };
    aSegment.SEGMENT_NAME = text("SEGMENT_NAME");
    aSegment.CWY_Length = number("CWY_LENGTH");
    aSegment.FromDX = number("CWY_FROM_DX");
    aSegment.FromDY = number("CWY_FROM_DY");
    aSegment.FromDZ = number("CWY_FROM_DZ");
    aSegment.ToDX = number("CWY_TO_DX");
    aSegment.ToDY = number("CWY_TO_DY");
    aSegment.ToDZ = number("CWY_TO_DZ");
    aSegment.MAX_FILL_FACTOR = number("MAX_FILL_FACTOR");
    aSegment.MAX_WEIGHT_FACTOR = number("CWY_MAX_WEIGHT_FACTOR");
    aSegment.SEGREGATION_CODE = text("SEGREGATION_CODE");
    aSegment.DESCRIPTION = text("DESCRIPTION");
    aSegment.INSTALLATION_REFERENCE_METHOD = key("INSTALLATION_REFERENCE_METHOD");
    aSegment.CABLEWAY_FILL_PCT = number("CABLEWAY_FILL_PCT");
    aSegment.CWT_Seq_no = key("CWY_CWT_SEQ_NO");
    aSegment.From_Node_Seq_No = key("FROM_NODE_SEQ_NO");
    aSegment.To_Node_Seq_No = key("TO_NODE_SEQ_NO");
    aSegment.NCO_Description = text("NCO_DESCRIPTION");
}
