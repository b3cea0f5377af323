/*
 * Each check is a row in one static table of titles and SQL, and TCheckData::Run uses the check
 * number as the index into it. The segment check without cables is the exception: its row carries
 * only the list text, and its findings come from TSegmentUtils as '#'-separated lines that are
 * taken apart here. Findings travel as text cells, with the key in the first column wherever
 * deletion is offered. Delete gets those keys back and either runs its own guarded statement for
 * nodes or hands each key to the utility class for that kind of object.
 */
#include "CheckData.h"

#include "Cable.h"
#include "Cable_Type.h"
#include "CableWayType.h"
#include "DbError.h"
#include "QvxSQLQuery.h"
#include "Segment.h"
#include "StringUtils.h"


#include <cmath>

namespace {
// A node nothing refers to: no node connection, cable end or via-node row.
const char *const kNodeUnused =
    "NOT EXISTS (SELECT 1 FROM NODE_CONNECTION NCO WHERE NCO.NCO_FROM_NODE_SEQ_NO = N.NODE_SEQ_NO "
    "OR NCO.NCO_TO_NODE_SEQ_NO = N.NODE_SEQ_NO) "
    "AND NOT EXISTS (SELECT 1 FROM CABLE C WHERE C.FROM_NODE_SEQ_NO = N.NODE_SEQ_NO OR C.TO_NODE_SEQ_NO = N.NODE_SEQ_NO) "
    "AND NOT EXISTS (SELECT 1 FROM CABLE_ROUTE_VIA V WHERE V.ROV_NODE_SEQ_NO = N.NODE_SEQ_NO)";

// One row of the check table. Its position matters more than its content, because nothing in the
// row names the check it belongs to.
struct TCheckStatement
{
    // Untranslated text for the list; the dialog translates it when it fills its combo box.
    const char *Entry;
    // Column headings in the order of the cells Run puts into a row, which for the overload check
    // is not the column order of the SQL.
    QStringList Titles;
    QString Sql;
};

const QList<TCheckStatement> &Statements()
{
    // The order must follow the TCheck enum exactly, since Run looks rows up by number; inserting
    // a row without its enum value shifts all later checks. In the same-node check two missing
    // nodes need their own IS NULL term, because NULL = NULL is not true in SQL. In the check for
    // segments without nodes the LEFT JOINs keep segments that have no cableway, so one test on
    // NCO_SEQ_NO finds both a missing cableway and a missing node connection.
    static const QList<TCheckStatement> statements{
        {"Segments with no cables", {}, {}},
        {"Nodes not connected to anything", {"Node seq. no", "Node no", "Description"},
         QStringLiteral("SELECT N.NODE_SEQ_NO, N.NODE_NO, N.DESCRIPTION FROM NODE N WHERE %1 ORDER BY N.NODE_NO")
             .arg(QLatin1String(kNodeUnused))},
        {"Nodes not connected to cableways", {"Node seq. no", "Node no", "Description"},
         QStringLiteral("SELECT N.NODE_SEQ_NO, N.NODE_NO, N.DESCRIPTION FROM NODE N WHERE NOT EXISTS "
                        "(SELECT 1 FROM NODE_CONNECTION NCO JOIN CABLEWAY W ON W.CWY_NCO_SEQ_NO = NCO.NCO_SEQ_NO "
                        "WHERE NCO.NCO_FROM_NODE_SEQ_NO = N.NODE_SEQ_NO OR NCO.NCO_TO_NODE_SEQ_NO = N.NODE_SEQ_NO) "
                        "ORDER BY N.NODE_NO")},
        {"Cables that have same from and to node",
         {"Cable seq. no", "Cable name", "Description", "Segregation", "From tag", "To tag", "From node", "To node"},
         QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, SEGREGATION_CODE, FROM_TAG_NO, TO_TAG_NO, "
                        "FROM_NODE_NO, TO_NODE_NO FROM QVX_CABLE_TAG WHERE FROM_NODE_SEQ_NO = TO_NODE_SEQ_NO "
                        "OR (FROM_NODE_SEQ_NO IS NULL AND TO_NODE_SEQ_NO IS NULL) ORDER BY CABLE_NAME")},
        {"Cable types not used", {"Cable type seq. no", "Cable type", "Description"},
         QStringLiteral("SELECT T.CABLE_TYPE_SEQ_NO, T.CABLE_TYPE, T.DESCRIPTION FROM CABLE_TYPE T WHERE NOT EXISTS "
                        "(SELECT 1 FROM CABLE C WHERE C.CABLE_TYPE = T.CABLE_TYPE) ORDER BY T.CABLE_TYPE")},
        {"Cableway types not used", {"Cableway type seq. no", "Name", "Description"},
         QStringLiteral("SELECT T.CWT_SEQ_NO, T.CWT_NAME, T.CWT_DESCRIPTION FROM CABLEWAY_TYPE T WHERE NOT EXISTS "
                        "(SELECT 1 FROM CABLEWAY W WHERE W.CWY_CWT_SEQ_NO = T.CWT_SEQ_NO) ORDER BY T.CWT_NAME")},
        {"Segments with no nodes", {"Segment", "Description", "From dX", "From dY", "From dZ", "To dX", "To dY", "To dZ"},
         QStringLiteral("SELECT S.SEGMENT_NAME, S.DESCRIPTION, W.CWY_FROM_DX, W.CWY_FROM_DY, W.CWY_FROM_DZ, W.CWY_TO_DX, "
                        "W.CWY_TO_DY, W.CWY_TO_DZ FROM SEGMENT S LEFT JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO "
                        "LEFT JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO WHERE NCO.NCO_SEQ_NO IS NULL "
                        "ORDER BY S.SEGMENT_NAME, S.SEGMENT_SEQ_NO")},
        {"Overloaded segments", {"Node connection", "Cable count", "Fill %", "Weight %"},
         QStringLiteral("SELECT NCO_NAME, CABLE_COUNT, USED_AREA_WIDTH, SEGMENT_AVAILABLE_AREA_WIDTH, TOTAL_WEIGHT, "
                        "MAX_WEIGHT FROM QVX_SEGMENT_USAGE WHERE USED_AREA_WIDTH > SEGMENT_AVAILABLE_AREA_WIDTH "
                        "OR TOTAL_WEIGHT > MAX_WEIGHT ORDER BY NCO_NAME, SEGMENT_SEQ_NO")},
    };
    return statements;
}

// Turns the text lines of GetSegmentsNotUsed into findings. The first line supplies the titles, so
// the list must hold at least that line.
TCheckFindings SegmentsNotUsed(const QSqlDatabase &aCon)
{
    TCheckFindings findings;
    QStringList rows = TSegmentUtils::GetSegmentsNotUsed(aCon);
    // Takes the row by value because ExtractQuotedField consumes it field by field; the loop ends
    // when no text is left.
    const auto fields = [](QString aRow) {
        QStringList cells;
        while (!aRow.isEmpty()) {
            QString cell;
            ExtractQuotedField(aRow, QLatin1Char('#'), cell);
            cells << cell;
        }
        return cells;
    };
    findings.Titles = fields(rows.takeFirst());
    for (const QString &row : std::as_const(rows))
        findings.Rows << fields(row);
    // A line whose text runs out early gives fewer cells than there are titles. Padding makes
    // every row as wide as the heading.
    for (QStringList &row : findings.Rows)
        while (row.size() < findings.Titles.size())
            row << QString();
    return findings;
}

// NULL becomes an empty cell. Doubles are cut to ten significant digits so that binary rounding
// does not show: 0.30000000000000004 reads 0.3.
QString Cell(const TQvxSQLQuery &aQuery, int aIndex)
{
    const QVariant value = aQuery.value(aIndex);
    if (value.isNull())
        return {};
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 10);
    return value.toString();
}
} // namespace

QStringList TCheckData::EntryTexts()
{
    QStringList texts;
    for (const TCheckStatement &statement : Statements())
        texts << QString::fromLatin1(statement.Entry);
    return texts;
}

// A check may be listed here only if its first column is an integer key and Delete has a branch
// for it.
bool TCheckData::CanDelete(int aCheck)
{
    return aCheck == NodesNotConnected || aCheck == CablesSameFromTo || aCheck == CableTypesNotUsed
        || aCheck == CablewayTypesNotUsed;
}

QString TCheckData::Percent(double aUsed, double aAvailable, const QString &aInfText)
{
    // Written as a negated comparison so that NaN also ends up here, since NaN > 0.01 is false.
    if (!(aAvailable > 0.01))
        return aInfText;
    // Scaling by 1000 and dividing by 10 after rounding keeps one decimal: 45.67 of 200 gives
    // 228.35, rounded to 228, shown as 22.8.
    return FormatFloatPattern(std::round(1000.0 * aUsed / aAvailable) / 10.0, QStringLiteral("0.0"));
}

TCheckFindings TCheckData::Run(const QSqlDatabase &aCon, int aCheck, const QString &aInfText)
{
    // Must come before the table lookup, as this check has no SQL to run.
    if (aCheck == SegmentsWithNoCables)
        return SegmentsNotUsed(aCon);
    // The number must lie within the table; at() does not tolerate an index outside it.
    const TCheckStatement &statement = Statements().at(aCheck);
    TCheckFindings findings{statement.Titles, {}};
    TQvxSQLQuery query(aCon);
    query.setSql(statement.Sql);
    for (query.open(); !query.eof(); query.next()) {
        QStringList row;
        // Six columns become four cells: columns 2 and 3 are used and available width, 4 and 5
        // actual and maximum weight, and each pair is reduced to a percentage.
        if (aCheck == OverloadedSegments) {
            row << Cell(query, 0) << Cell(query, 1)
                << Percent(query.value(2).toDouble(), query.value(3).toDouble(), aInfText)
                << Percent(query.value(4).toDouble(), query.value(5).toDouble(), aInfText);
        } else {
            for (int field = 0; field < query.fieldCount(); ++field)
                row << Cell(query, field);
        }
        findings.Rows << row;
    }
    return findings;
}

// A check without a branch below deletes nothing and counts every key as refused.
int TCheckData::Delete(const QSqlDatabase &aCon, int aCheck, const QList<int> &aKeys)
{
    int refused = 0;
    TQvxSQLQuery nodeDelete(aCon);
    // The shared condition speaks of the alias N, which this DELETE does not define, so its
    // references are rewritten to the table name. Testing the condition inside the DELETE itself
    // means a node that came into use after the check was run is not removed.
    nodeDelete.setSql(QStringLiteral("DELETE FROM NODE WHERE NODE_SEQ_NO = :KEY AND %1").arg(QLatin1String(kNodeUnused))
                          .replace(QLatin1String("N.NODE_SEQ_NO"), QLatin1String("NODE.NODE_SEQ_NO")));
    for (int key : aKeys) {
        bool done = false;
        // Caught per key, so one database error costs only that item and the loop goes on with the
        // next.
        try {
            if (aCheck == NodesNotConnected) {
                nodeDelete.setIntParam(QStringLiteral("KEY"), key);
                nodeDelete.exec();
                // No affected row means the node is gone or in use again; a key given twice is
                // therefore refused the second time.
                done = nodeDelete.rowsAffected() == 1;
            } else if (aCheck == CablesSameFromTo) {
                QString message;
                done = TCable_Utils::DeleteCable(aCon, key, message);
            } else if (aCheck == CableTypesNotUsed) {
                done = TCable_Type_Utils::DeleteCableType(aCon, key);
            } else if (aCheck == CablewayTypesNotUsed) {
                done = TCableWayTypeUtils::DeleteCableWayType(aCon, key);
            }
        } catch (const TDbError &) {
            done = false;
        }
        refused += done ? 0 : 1;
    }
    return refused;
}
