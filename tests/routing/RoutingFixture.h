#pragma once
// A cable-way network drawn in a line of text for the route tests: nodes in NODE_NO order
// ("A B C", keys given in falling order so that key order differs from name order) and edges
// as segment-usage rows ("e1=A-B/12.5/2": name, ends, length, installation method; an end not
// among the nodes stands for a node missing from NODE).
#include "RoutingUnit.h"
#include "Qvx_Segment_Usage.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

struct TTestNode
{
    int SeqNo;
    QString Name;
};

class TTestNetwork
{
public:
    TTestNetwork() = default;
    TTestNetwork(const QString &aNodes, const QString &aEdges, const QString &aSegregation = QStringLiteral("S1"))
    {
        const QStringList names = aNodes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < names.size(); ++i)
            AddNode(10 * (int(names.size()) - i), names.at(i));
        for (const QString &edge : aEdges.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = edge.section(QLatin1Char('='), 0, 0);
            const QStringList parts = edge.section(QLatin1Char('='), 1).split(QLatin1Char('/'));
            const QStringList ends = parts.at(0).split(QLatin1Char('-'));
            AddEdge(name, SeqNoOf(ends.at(0)), SeqNoOf(ends.at(1)), parts.value(1, QStringLiteral("1")).toFloat(),
                    parts.value(2, QStringLiteral("0")).toInt(), aSegregation);
        }
    }

    void AddNode(int aSeqNo, const QString &aName) { Nodes.push_back({aSeqNo, aName}); }

    TQvx_Segment_Usage &AddEdge(const QString &aName, int aFrom, int aTo, float aLength, int aMethod,
                                const QString &aSegregation = QStringLiteral("S1"))
    {
        auto row = std::make_unique<TQvx_Segment_Usage>();
        row->Segment_Seq_No << 1000 + int(Usage.size());
        row->Segment_Name = aName;
        row->From_Node_Seq_No = aFrom;
        row->To_Node_Seq_no = aTo;
        row->Length = aLength;
        row->Installation_Reference_Method = aMethod;
        row->Segregation_Code = aSegregation;
        row->Max_Weight = 1000;
        Usage.push_back(std::move(row));
        return *Usage.back();
    }

    // The key of a node name; names not among the nodes get keys of their own above 900.
    int SeqNoOf(const QString &aName)
    {
        for (const TTestNode &node : Nodes)
            if (node.Name == aName)
                return node.SeqNo;
        if (!FMissing.count(aName))
            FMissing[aName] = 900 + int(FMissing.size());
        return FMissing[aName];
    }

    QList<int> SeqNosOf(const QString &aNames)
    {
        QList<int> keys;
        for (const QString &name : aNames.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            keys << SeqNoOf(name);
        return keys;
    }

    TNodeLoader Loader() const
    {
        return [this](TNodeList &aNodes) {
            for (const TTestNode &node : Nodes)
                aNodes.Add(node.SeqNo, node.Name, QString());
        };
    }

    // A finder over this network with the graph of aSegregation built.
    std::unique_ptr<TAlgorithm> Finder(const QString &aSegregation = QStringLiteral("S1"), int aIRM = -1)
    {
        auto finder = std::make_unique<TAlgorithm>(Loader(), [](const QString &) { return TNewCableData(); });
        finder->SegmentUsageList = &Usage;
        finder->IRM = std::int8_t(aIRM);
        finder->SetSegregation(aSegregation);
        return finder;
    }

    std::vector<TTestNode> Nodes;
    TQvx_Segment_Usage_List Usage;

private:
    std::map<QString, int> FMissing;
};

// "e1 e2": the segment names of a route in order.
inline QString RouteNames(const TRoute &aRoute)
{
    QStringList names;
    for (const TRouteSegment *segment : aRoute)
        names << segment->Segment_Name;
    return names.join(QLatin1Char(' '));
}
