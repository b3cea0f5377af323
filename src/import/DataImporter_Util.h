#pragma once
// Small services of the import engine: matching a sheet header to a field, rounding a cross
// section to the nearest standard one, and carrying a segment's values by column name.
#include <QString>
#include <QStringList>
#include <QVariantMap>

class TImportField;
class TDbObj;
class TSegmentExtended;

class TDataImporter_Util
{
public:
    // "_" as blank, "." removed, trimmed, case ignored; "Max temp" matches "Max. temp [˚C]" by
    // the part before the unit, and "cable spec code" the column CABLE_SPEC_CODE.
    static bool CompareColHeader(const QString &aSheetColHeader, const TImportField &aField);

    // The standard cross section (one number per line, "." as decimal point) nearest to
    // aCrossSec, the earlier line on a tie; a line that is no number counts as 0. Without a
    // standard list the value is kept as given rather than becoming 0.
    static double NearestStandardCrossSection(double aCrossSec, const QStringList &aStandardLines);
    // The standard list is the project's raw-data entry 5.
    static double NearestStandardCrossSection(double aCrossSec, const TDbObj &aDb);

    // The eighteen values a segment row binds, keyed by column name, and back; a missing key
    // reads as 0 or an empty text.
    static void SegmentToQuery(QVariantMap &aParams, const TSegmentExtended &aSegment);
    static void QueryToSegment(const QVariantMap &aParams, TSegmentExtended &aSegment);
};
