/*
 * Builds and queries the in-memory network of nodes and segments that the route searches run on.
 * TNodeList and TSegmentList own their items through unique_ptr, so the raw pointers they hand out
 * stay good while the lists grow and end with Clear. Loading links nothing: edges carry node keys
 * only, and TAlgorithm::BuildNodeList joins them to the node objects later.
 * TRouteUtils::GetAdjacentSegments reads the database directly and uses neither list.
 */
#include "RoutingHelpUnit.h"

#include "AssertionError.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "Segregation.h"
#include "StringUtils.h"

std::vector<TRouteSegment *> TRouteNode::GetUnUsedSegments() const
{
    std::vector<TRouteSegment *> unused;
    for (TRouteSegment *segment : SegList)
        if (!segment->FromNodeUsed && !segment->ToNodeUsed)
            unused.push_back(segment);
    return unused;
}

void TNodeList::LoadList(TDbObj &aDb)
{
    Clear();
    aDb.Node().ReadNodeNames(
        [this](int aSeqNo, const QString &aNodeNo, const QString &aDescription) { Add(aSeqNo, aNodeNo, aDescription); });
}

// ListIndex is the node's place in FItems, and TAlgorithm indexes its per-node arrays with it, so
// items must not be reordered. When a key comes twice both nodes are kept, but FBySeqNo goes on
// pointing at the first.
TRouteNode &TNodeList::Add(qint32 aNodeSeqNo, const QString &aNodeNo, const QString &aDescription)
{
    auto node = std::make_unique<TRouteNode>(aNodeSeqNo, aNodeNo, aDescription);
    node->ListIndex = int(FItems.size());
    if (!FBySeqNo.contains(aNodeSeqNo))
        FBySeqNo.insert(aNodeSeqNo, node.get());
    FItems.push_back(std::move(node));
    return *FItems.back();
}

void TNodeList::Clear()
{
    // The index goes first because its pointers lead into FItems.
    FBySeqNo.clear();
    FItems.clear();
}

void TSegmentList::LoadList(const QString &aSegregation, const TQvx_Segment_Usage_List &aSegment_Usage_List)
{
    Clear();
    FItems.reserve(aSegment_Usage_List.size());
    const QString segregation = TrimText(aSegregation);
    for (const auto &row : aSegment_Usage_List) {
        // Rows of other segregations are skipped before the checks below, so a faulty row among
        // them cannot stop this load.
        if (!TSegregation_Utils::SameCode(row->Segregation_Code, segregation))
            continue;
        if (row->Segment_Seq_No.isEmpty())
            throw TAssertionError(QStringLiteral("A segment usage row of \"%1\" stands for no segment.").arg(row->Segment_Name));
        // A negative length would make a route shorter by going further; such a lane is left
        // out of the network until its length is mended.
        if (!(row->Length >= 0)) {
            // The negated test also catches a NaN length. Either kind would break the
            // shortest-path search, which relies on distances never shrinking along a path.
            RefusedSegments << row->Segment_Name;
            continue;
        }
        auto edge = std::make_unique<TRouteSegment>();
        // A row can stand for several segments; its first key represents them here, and
        // TAlgorithm::UsageRow later finds the row again through that key.
        edge->Segment_Seq_No = row->Segment_Seq_No.first();
        edge->Segment_Name = row->Segment_Name;
        edge->FromNodeSeqNo = row->From_Node_Seq_No;
        edge->ToNodeSeqNo = row->To_Node_Seq_no;
        edge->installation_reference_method = std::int8_t(row->Installation_Reference_Method);
        edge->CWY_LENGTH = row->Length;
        Add(std::move(edge));
    }
}

TRouteSegment &TSegmentList::Add(std::unique_ptr<TRouteSegment> aSegment)
{
    FItems.push_back(std::move(aSegment));
    return *FItems.back();
}

void TSegmentList::Clear()
{
    RefusedSegments.clear();
    FItems.clear();
}

// Direction is ignored, and -1 for aIRM accepts any method. The strict comparison keeps the first
// of equal lengths: of parallel lanes 12, 9 and 9 long, the second is returned. The result is
// nullptr when nothing joins the two nodes.
TRouteSegment *TSegmentList::GetSegmentsByFromToNodeSeqNo(qint32 aFrom, qint32 aTo, int aIRM) const
{
    TRouteSegment *shortest = nullptr;
    for (const auto &segment : FItems) {
        const bool joins = (segment->FromNodeSeqNo == aFrom && segment->ToNodeSeqNo == aTo)
                           || (segment->FromNodeSeqNo == aTo && segment->ToNodeSeqNo == aFrom);
        if (!joins || (aIRM != -1 && segment->installation_reference_method != aIRM))
            continue;
        if (!shortest || segment->CWY_LENGTH < shortest->CWY_LENGTH)
            shortest = segment.get();
    }
    return shortest;
}

// Returns the edges at the node whose far end is not in aNodeList, that is, the ways that lead out
// of the given set of nodes.
std::vector<TRouteSegment *> TSegmentList::GetSegmentsByNodeSeqNo(const TNodeList &aNodeList, qint32 aNodeSeqNo) const
{
    std::vector<TRouteSegment *> segments;
    for (const auto &segment : FItems) {
        if (segment->FromNodeSeqNo != aNodeSeqNo && segment->ToNodeSeqNo != aNodeSeqNo)
            continue;
        if (!aNodeList.GetNodeByNodeSeqNo(segment->GetOppNode(aNodeSeqNo)))
            segments.push_back(segment.get());
    }
    return segments;
}

// The joins are inner, so a segment without its cableway, connection or end node row is not
// returned. Unlike LoadList this filters on neither segregation nor length, and it does not set
// FromNode and ToNode.
TRouteSegmentList TRouteUtils::GetAdjacentSegments(const QSqlDatabase &aCon, qint32 aNodeSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral(
        "SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.DESCRIPTION, S.CWY_SEQ_NO, S.SEGREGATION_CODE, "
        "S.INSTALLATION_REFERENCE_METHOD, S.MAX_FILL_FACTOR, S.CABLEWAY_FILL_PCT, C.CWY_LENGTH, N.NCO_NAME, "
        "N.NCO_FROM_NODE_SEQ_NO, N.NCO_TO_NODE_SEQ_NO, F.NODE_NO AS FROM_NODE_NO, T.NODE_NO AS TO_NODE_NO "
        "FROM SEGMENT S "
        "JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
        "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = C.CWY_NCO_SEQ_NO "
        "JOIN NODE F ON F.NODE_SEQ_NO = N.NCO_FROM_NODE_SEQ_NO "
        "JOIN NODE T ON T.NODE_SEQ_NO = N.NCO_TO_NODE_SEQ_NO "
        "WHERE N.NCO_FROM_NODE_SEQ_NO = :NODE OR N.NCO_TO_NODE_SEQ_NO = :NODE "
        "ORDER BY N.NCO_NAME, S.SEGMENT_NAME, S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("NODE"), aNodeSeqNo);
    query.open();
    TRouteSegmentList segments;
    for (; !query.eof(); query.next()) {
        auto segment = std::make_unique<TRouteSegment>();
        segment->Segment_Seq_No = query.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
        segment->Segment_Name = query.asString(QStringLiteral("SEGMENT_NAME"));
        segment->Description = query.asString(QStringLiteral("DESCRIPTION"));
        segment->CWY_SEQ_NO = query.asInteger(QStringLiteral("CWY_SEQ_NO"));
        segment->SEGREGATION_CODE = query.asString(QStringLiteral("SEGREGATION_CODE"));
        segment->installation_reference_method = std::int8_t(query.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD")));
        segment->MAX_FILL_FACTOR = float(query.asFloat(QStringLiteral("MAX_FILL_FACTOR")));
        segment->CABLEWAY_FILL_PCT = float(query.asFloat(QStringLiteral("CABLEWAY_FILL_PCT")));
        segment->CWY_LENGTH = query.asFloat(QStringLiteral("CWY_LENGTH"));
        segment->NCO_NAME = query.asString(QStringLiteral("NCO_NAME"));
        segment->FromNodeName = query.asString(QStringLiteral("FROM_NODE_NO"));
        segment->ToNodeName = query.asString(QStringLiteral("TO_NODE_NO"));
        segment->FromNodeSeqNo = query.asInteger(QStringLiteral("NCO_FROM_NODE_SEQ_NO"));
        segment->ToNodeSeqNo = query.asInteger(QStringLiteral("NCO_TO_NODE_SEQ_NO"));
        segments.push_back(std::move(segment));
    }
    return segments;
}
