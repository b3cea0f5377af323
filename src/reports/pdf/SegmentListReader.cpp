/*
 * Loads the rows of a segment list in one query and then works out what they have in common. Read
 * collects the rows under their segment key and returns them in the order the caller asked for.
 * Direction works out a row's direction while the query still stands on its record. ReadCommon
 * takes the finished rows, so it runs after Read; it compares their from-node locations in memory
 * and goes to the database for the location's description and for the project.
 */
#include "SegmentListReader.h"

#include "DbObj.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "SegmentExtended.h"

#include <QHash>

namespace {
// The inner joins drop a segment without a cableway or node connection, while a missing cableway
// type, node or usage row keeps the segment and leaves NULL in those columns. The text ends in IN
// because Read appends the key part that suits the dialect.
const QString kSegments = QStringLiteral(
    "SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, NCO.NCO_SEQ_NO, NCO.NCO_NAME, NCO.NCO_DESCRIPTION, CWY.CWY_SEQ_NO, "
    "CWY.CWY_FROM_DX, CWY.CWY_FROM_DY, CWY.CWY_FROM_DZ, CWY.CWY_TO_DX, CWY.CWY_TO_DY, CWY.CWY_TO_DZ, CWT.CWT_NAME, "
    "FN.x AS FROM_X, FN.y AS FROM_Y, FN.z AS FROM_Z, TN.x AS TO_X, TN.y AS TO_Y, TN.z AS TO_Z, "
    "FN.LOCATION_CODE AS FROM_LOCATION, US.SEGMENT_SEQ_NO AS USAGE_KEY, US.CABLE_COUNT, US.USED_AREA_WIDTH, "
    "US.SEGMENT_AVAILABLE_AREA_WIDTH, US.CWY_LENGTH "
    "FROM SEGMENT S JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
    "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
    "LEFT JOIN CABLEWAY_TYPE CWT ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO "
    "LEFT JOIN NODE FN ON FN.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
    "LEFT JOIN NODE TN ON TN.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO "
    "LEFT JOIN QVX_SEGMENT_USAGE US ON US.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO "
    "WHERE S.SEGMENT_SEQ_NO IN ");

// Combines the node coordinates, read from the current record, with the cableway offsets already
// in aRow. The query must therefore stand on the record aRow was filled from, and the six offsets
// must be set before the call.
QString Direction(const TQvxSQLQuery &aQuery, const TSegmentListRow &aRow)
{
    TSegmentExtended segment;
    segment.FromX = aQuery.asFloat(QStringLiteral("FROM_X"));
    segment.FromY = aQuery.asFloat(QStringLiteral("FROM_Y"));
    segment.FromZ = aQuery.asFloat(QStringLiteral("FROM_Z"));
    segment.ToX = aQuery.asFloat(QStringLiteral("TO_X"));
    segment.ToY = aQuery.asFloat(QStringLiteral("TO_Y"));
    segment.ToZ = aQuery.asFloat(QStringLiteral("TO_Z"));
    segment.FromDX = aRow.FromX;
    segment.FromDY = aRow.FromY;
    segment.FromDZ = aRow.FromZ;
    segment.ToDX = aRow.ToX;
    segment.ToDY = aRow.ToY;
    segment.ToDZ = aRow.ToZ;
    return TSegmentExtendedUtils::DirectionOf(segment);
}
} // namespace

QList<TSegmentListRow> TSegmentListReader::Read(TDbObj &aDb, const QList<int> &aSegments)
{
    // Without keys there is nothing to look up, so the database is not touched.
    if (aSegments.isEmpty())
        return {};
    // The statement has no ORDER BY, so the rows are held by key until the requested order is
    // restored below.
    QHash<int, TSegmentListRow> rows;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(kSegments + KeysInSelect(query.dialect()));
    query.setParam(QStringLiteral("KEYS"), KeyArrayText(aSegments));
    for (query.open(); !query.eof(); query.next()) {
        TSegmentListRow row;
        row.NcoSeqNo = query.asInteger(QStringLiteral("NCO_SEQ_NO"));
        row.NcoName = query.asString(QStringLiteral("NCO_NAME"));
        row.NcoDescription = query.asString(QStringLiteral("NCO_DESCRIPTION"));
        row.CwySeqNo = query.asInteger(QStringLiteral("CWY_SEQ_NO"));
        row.FromX = query.asFloat(QStringLiteral("CWY_FROM_DX"));
        row.FromY = query.asFloat(QStringLiteral("CWY_FROM_DY"));
        row.FromZ = query.asFloat(QStringLiteral("CWY_FROM_DZ"));
        row.ToX = query.asFloat(QStringLiteral("CWY_TO_DX"));
        row.ToY = query.asFloat(QStringLiteral("CWY_TO_DY"));
        row.ToZ = query.asFloat(QStringLiteral("CWY_TO_DZ"));
        row.SegmentName = query.asString(QStringLiteral("SEGMENT_NAME"));
        row.CablewayType = query.asString(QStringLiteral("CWT_NAME"));
        row.FromNodeLocation = query.asString(QStringLiteral("FROM_LOCATION"));
        row.Direction = Direction(query, row);
        // USAGE_KEY is the joined column of the usage row itself, so it is NULL exactly when no
        // such row exists. The figures below could not tell that apart from a usage of zero.
        row.HasUsage = !query.isNull(QStringLiteral("USAGE_KEY"));
        row.CableCount = query.asInteger(QStringLiteral("CABLE_COUNT"));
        row.Used = query.asFloat(QStringLiteral("USED_AREA_WIDTH"));
        row.Available = query.asFloat(QStringLiteral("SEGMENT_AVAILABLE_AREA_WIDTH"));
        row.Length = query.asFloat(QStringLiteral("CWY_LENGTH"));
        rows.insert(query.asInteger(QStringLiteral("SEGMENT_SEQ_NO")), row);
    }
    // A key given twice yields its row twice: 7, 3, 7 returns three rows if both segments exist.
    QList<TSegmentListRow> ordered;
    for (const int key : aSegments)
        if (const auto found = rows.constFind(key); found != rows.constEnd())
            ordered << *found;
    return ordered;
}

TSegmentListCommon TSegmentListReader::ReadCommon(TDbObj &aDb, const QList<TSegmentListRow> &aRows)
{
    TSegmentListCommon common;
    QString candidate;
    bool differs = false;
    // Locations that differ in case alone count as the same, and the spelling met first is the one
    // reported.
    for (const TSegmentListRow &row : aRows) {
        if (candidate.isEmpty())
            candidate = row.FromNodeLocation;
        else if (row.FromNodeLocation.compare(candidate, Qt::CaseInsensitive) != 0)
            differs = true;
    }
    if (!differs && !candidate.isEmpty()) {
        common.Location = candidate;
        TQvxSQLQuery location(aDb.SDACCon());
        location.setSql(QStringLiteral("SELECT DESCRIPTION FROM LOCATION WHERE LOCATION_CODE = :CODE"));
        location.setStringParam(QStringLiteral("CODE"), candidate);
        location.open();
        if (!location.eof())
            common.LocationDescr = location.asString(QStringLiteral("DESCRIPTION"));
    }
    TQvxSQLQuery projects(aDb.SDACCon());
    projects.setSql(QStringLiteral("SELECT PROJECT_CODE, DESCRIPTION FROM PROJECT ORDER BY PROJECT_CODE"));
    // The first project is taken at once and cleared again if the count does not end at 1, so two
    // projects leave number and name empty, just as none does.
    int count = 0;
    for (projects.open(); !projects.eof(); projects.next())
        if (++count == 1) {
            common.ProjectNumber = projects.asString(QStringLiteral("PROJECT_CODE"));
            common.ProjectName = projects.asString(QStringLiteral("DESCRIPTION"));
        }
    if (count != 1)
        common.ProjectNumber = common.ProjectName = QString();
    return common;
}
