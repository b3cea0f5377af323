/*
 * Builds the rows of the statistics lists from counts made by the database. Cable and segment
 * figures are fetched with a few grouped statements into hashes, and the rows are then produced by
 * looking up each combination of label and segregation. The number of statements thus stays the
 * same however many segregations or types there are. A combination absent from the hash counts as
 * 0, and AddRow drops it. This works only while GroupedCounts and Key form their keys in the same
 * way.
 */
#include "DbStatistics.h"

#include "CableStatus.h"
#include "DbCableTypeTable.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "DbTagTable.h"
#include "QvxSQLQuery.h"

#include <QHash>

namespace {
// Counts of one grouped statement keyed by its first columns (upper case: the engines compare
// codes without regard to letter case).
QHash<QString, int> GroupedCounts(const QSqlDatabase &aCon, const QString &aSql, int aKeyColumns)
{
    // The statement must select its key columns first and the count directly after them, as
    // aKeyColumns is also the index of the count.
    QHash<QString, int> counts;
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    for (query.open(); !query.eof(); query.next()) {
        QStringList key;
        for (int column = 0; column < aKeyColumns; ++column)
            key << query.asString(column).trimmed().toUpper();
        // Adds instead of assigning, because groups the database keeps apart can share a key after
        // trimming and upper-casing: "pvc" with 2 and "PVC " with 3 give 5. The separator keeps
        // "AB" + "C" apart from "A" + "BC".
        counts[key.join(u'\x1f')] += query.asInteger(aKeyColumns);
    }
    return counts;
}

// Builds the lookup key for one or two columns, in the column order of the statement. Trimming,
// upper case and separator must stay as in GroupedCounts; otherwise lookups find nothing and rows
// vanish without an error.
QString Key(const QString &aFirst, const QString &aSecond = {})
{
    return aSecond.isNull() ? aFirst.trimmed().toUpper() : aFirst.trimmed().toUpper() + u'\x1f' + aSecond.trimmed().toUpper();
}

// Three cells, for lists with a segregation column; the overload without segregation makes two.
void AddRow(QList<QStringList> &aRows, const QString &aInfo, const QString &aSegregation, int aCount)
{
    if (aCount > 0)
        aRows << QStringList{aInfo, aSegregation, QString::number(aCount)};
}

void AddRow(QList<QStringList> &aRows, const QString &aInfo, int aCount)
{
    if (aCount > 0)
        aRows << QStringList{aInfo, QString::number(aCount)};
}
} // namespace

// Names are returned as stored, for display; Key normalises them for the lookup. The statistics
// window also uses the length of this list as its cable type count.
QStringList TDbStatistics::CableTypeNames(const QSqlDatabase &aCon)
{
    QStringList names;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CABLE_TYPE FROM CABLE_TYPE ORDER BY CABLE_TYPE"));
    for (query.open(); !query.eof(); query.next())
        names << query.asString(0);
    return names;
}

// Three blocks follow one another: totals, status, type. Within a block the segregations vary
// fastest, so two statuses and three segregations give at most six rows, grouped by status.
QList<QStringList> TDbStatistics::CableRows(const QSqlDatabase &aCon, const QStringList &aSegregations)
{
    const auto bySeg = GroupedCounts(aCon, QStringLiteral("SELECT SEGREGATION_CODE, COUNT(*) FROM CABLE GROUP BY SEGREGATION_CODE"), 1);
    const auto byStatus = GroupedCounts(
        aCon, QStringLiteral("SELECT CABLE_STATUS, SEGREGATION_CODE, COUNT(*) FROM CABLE GROUP BY CABLE_STATUS, SEGREGATION_CODE"), 2);
    const auto byType = GroupedCounts(
        aCon, QStringLiteral("SELECT CABLE_TYPE, SEGREGATION_CODE, COUNT(*) FROM CABLE GROUP BY CABLE_TYPE, SEGREGATION_CODE"), 2);
    QList<QStringList> rows;
    for (const QString &seg : aSegregations)
        AddRow(rows, QStringLiteral("Cables"), seg, bySeg.value(Key(seg)));
    // Only statuses in CableStatusCodes are looked up; cables with some other status appear in the
    // totals but in no status row.
    for (const QString &status : CableStatusCodes())
        for (const QString &seg : aSegregations)
            AddRow(rows, QStringLiteral("Status : ") + status, seg, byStatus.value(Key(status, seg)));
    // Walks all types, used or not; the unused ones have no entry in the hash and drop out in
    // AddRow.
    for (const QString &type : CableTypeNames(aCon))
        for (const QString &seg : aSegregations)
            AddRow(rows, QStringLiteral("Cable types ") + type + QStringLiteral(" used"), seg, byType.value(Key(type, seg)));
    return rows;
}

QList<QStringList> TDbStatistics::SegmentRows(const QSqlDatabase &aCon, const QStringList &aSegregations)
{
    // Sorts each segment into USED or FREE. EXISTS counts a segment once no matter how many cables
    // run through it, where a join to CABLE_ROUTE would count it once per cable.
    const auto used = GroupedCounts(
        aCon, QStringLiteral("SELECT S.SEGREGATION_CODE, CASE WHEN EXISTS (SELECT 1 FROM CABLE_ROUTE R WHERE "
                             "R.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO) THEN 'USED' ELSE 'FREE' END AS STATE, COUNT(*) "
                             "FROM SEGMENT S GROUP BY S.SEGREGATION_CODE, 2"),
        2);
    QList<QStringList> rows;
    // The total is the sum of both states, so it agrees with the two blocks below: 7 used and 3
    // free give 10.
    for (const QString &seg : aSegregations)
        AddRow(rows, QStringLiteral("Segments"), seg, used.value(Key(seg, QStringLiteral("USED"))) + used.value(Key(seg, QStringLiteral("FREE"))));
    for (const QString &seg : aSegregations)
        AddRow(rows, QStringLiteral("Segments not used (No cables on)"), seg, used.value(Key(seg, QStringLiteral("FREE"))));
    for (const QString &seg : aSegregations)
        AddRow(rows, QStringLiteral("Segments used (Cables on)"), seg, used.value(Key(seg, QStringLiteral("USED"))));
    return rows;
}

// The counts come from the tag table class and take no segregation, hence rows of two cells.
QList<QStringList> TDbStatistics::EquipmentRows(TDbObj &aDb)
{
    QList<QStringList> rows;
    AddRow(rows, QStringLiteral("Equipment unused"), aDb.Table<TDbTagTable>().GetTagEquCountUnUsed());
    AddRow(rows, QStringLiteral("Equipment used"), aDb.Table<TDbTagTable>().GetTagEquCountUsed());
    return rows;
}

QList<QStringList> TDbStatistics::NodeRows(TDbObj &aDb)
{
    QList<QStringList> rows;
    AddRow(rows, QStringLiteral("Node unused"), aDb.Table<TDbNodeTable>().GetNodeCountUnUsed());
    AddRow(rows, QStringLiteral("Node used"), aDb.Table<TDbNodeTable>().GetNodeCountUsed());
    return rows;
}

// Two summary rows come first, then one row per type with the number of cables using it. The
// summary counts types, the rows below count cables, so the figures are not meant to add up.
QList<QStringList> TDbStatistics::CableTypeRows(TDbObj &aDb)
{
    QList<QStringList> rows;
    AddRow(rows, QStringLiteral("Cable type unused"), aDb.Table<TDbCableTypeTable>().GetCableTypeUnusedCount());
    AddRow(rows, QStringLiteral("Cable type used"), aDb.Table<TDbCableTypeTable>().GetCableTypeUsedCount());
    const auto byType = GroupedCounts(aDb.SDACCon(), QStringLiteral("SELECT CABLE_TYPE, COUNT(*) FROM CABLE GROUP BY CABLE_TYPE"), 1);
    for (const QString &type : CableTypeNames(aDb.SDACCon()))
        AddRow(rows, QStringLiteral("Cable type ") + type + QStringLiteral(" used"), byType.value(Key(type)));
    return rows;
}
