/*
 * Fetches code lists and drawing rows through the table gateways of the open project and copies
 * them into plain structs, so that callers need no gateway objects. Load turns both filters into
 * quoted lists, runs its two queries under one TErrorWatch and asks the watch afterwards whether
 * either of them logged an error.
 */
#include "NetworkDrawingSource.h"

#include "DbLocationTable.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "DbQvxSegmentsCADTable.h"
#include "DbSegregationTable.h"
#include "DbUnit.h"

namespace {
// Gateways log their failures instead of raising: a new entry in the error list is one. While
// watching, the gateways show nothing themselves, as the caller reports the failure in its words.
class TErrorWatch
{
public:
    // Remembers the length of the error list and the display switch at the start; the destructor
    // restores the switch, also when an exception leaves the scope.
    TErrorWatch() : m_count(DbErrorList().size()), m_shown(ShowDbErrors) { ShowDbErrors = false; }
    ~TErrorWatch() { ShowDbErrors = m_shown; }
    TErrorWatch(const TErrorWatch &) = delete;
    TErrorWatch &operator=(const TErrorWatch &) = delete;
    bool failed(QString &aError) const
    {
        // Only growth since construction counts, so older entries are ignored. With several new
        // entries the latest one is reported.
        if (DbErrorList().size() <= m_count)
            return false;
        aError = DbErrorList().constLast();
        return true;
    }

private:
    qsizetype m_count;
    bool m_shown;
};
} // namespace

std::vector<TCodeRow> TNetworkDrawingSource::Locations(TDbObj &aDb)
{
    std::vector<TCodeRow> rows;
    for (const auto &location : aDb.Table<TDbLocationTable>().LoadTable())
        rows.push_back({location->LOCATION_CODE, location->DESCRIPTION});
    return rows;
}

std::vector<TCodeRow> TNetworkDrawingSource::Segregations(TDbObj &aDb)
{
    std::vector<TCodeRow> rows;
    for (const auto &segregation : aDb.Table<TDbSegregationTable>().LoadTable())
        rows.push_back({segregation->SEGREGATION_CODE, segregation->DESCRIPTION});
    return rows;
}

QString TNetworkDrawingSource::QuotedCodeList(const QStringList &aCodes)
{
    QStringList quoted;
    // The codes A and O'B become 'A','O''B'. An empty list gives an empty string, which Load
    // avoids by returning early.
    for (const QString &code : aCodes)
        quoted << QLatin1Char('\'') + QString(code).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

TNetworkDrawingData TNetworkDrawingSource::Load(TDbObj &aDb, const QStringList &aSegregations,
                                                const QStringList &aLocations)
{
    TNetworkDrawingData data;
    if (aSegregations.isEmpty() || aLocations.isEmpty())
        return data;
    const QString locations = QuotedCodeList(aLocations);
    // Must be created before the two queries, or their errors would already be in the count.
    const TErrorWatch watch;
    const auto segments = aDb.QvxSegmentsCAD().LoadTable(QString(), QuotedCodeList(aSegregations), locations);
    const auto nodes = aDb.Node().LoadTableLoc(QString(), locations);
    data.loadFailed = watch.failed(data.error);
    // After this point a false value also stands for a failed load; loadFailed tells that from an
    // empty filter. An empty answer without an error leaves it true.
    data.segmentList = !data.loadFailed;
    data.segments.reserve(segments.size());
    for (const auto &row : segments)
        data.segments.push_back({row->Segment_Seq_No, row->NCO_SEQ_NO, row->NCO_NAME, row->FROM_NODE_NO, row->TO_NODE_NO,
                                 {row->FROM_NODE_X, row->FROM_NODE_Y, row->FROM_NODE_Z},
                                 {row->TO_NODE_X, row->TO_NODE_Y, row->TO_NODE_Z}});
    data.nodes.reserve(nodes.size());
    for (const auto &node : nodes)
        data.nodes.push_back({node->NODE_NO, {node->X, node->Y, node->Z}});
    return data;
}
