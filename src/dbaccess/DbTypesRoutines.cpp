#include "DbTypesRoutines.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"


#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
const QString kErrorMark = QStringLiteral("(err)");

QString nameAt(const QStringList &aNames, int aValue)
{
    const int index = aValue + 1;
    return index >= 0 && index < aNames.size() ? aNames.at(index) : QString();
}

bool sameNode(const QString &aA, const QString &aB)
{
    return TrimText(aA).compare(TrimText(aB), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TDbQvxCableRoute> readRouteRow(const TQvxSQLQuery &aQuery)
{
    auto row = std::make_unique<TDbQvxCableRoute>();
    row->CABLE_SEQ_NO = aQuery.asInteger(QStringLiteral("CABLE_SEQ_NO"));
    row->SEGMENT_SEQ_NO = aQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    row->ORDER_NO = aQuery.asInteger(QStringLiteral("ORDER_NO"));
    row->CABLE_NAME = aQuery.asString(QStringLiteral("CABLE_NAME"));
    row->SEGMENT_NAME = aQuery.asString(QStringLiteral("SEGMENT_NAME"));
    row->NCO_NAME = aQuery.asString(QStringLiteral("NCO_NAME"));
    row->FROM_NODE_NO = aQuery.asString(QStringLiteral("FROM_NODE_NO"));
    row->TO_NODE_NO = aQuery.asString(QStringLiteral("TO_NODE_NO"));
    row->SEGREGATION_CODE = aQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    row->LENGTH = aQuery.asFloat(QStringLiteral("LENGTH"));
    row->installation_reference_method = aQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    return row;
}

const QString kRouteRowsSql = QStringLiteral(
    "SELECT SEGMENT_SEQ_NO, CABLE_SEQ_NO, ORDER_NO, CABLE_NAME, SEGMENT_NAME, NCO_NAME, FROM_NODE_NO, TO_NODE_NO, "
    "SEGREGATION_CODE, LENGTH, INSTALLATION_REFERENCE_METHOD FROM QVX_CABLE_ROUTE");

// The node texts of an ordered route (mode 1 and 2), each node once.
QStringList routeNodeTexts(const TObjList<TDbQvxCableRoute> &aRoute, int aMode)
{
    QStringList texts;
    for (const auto &entry : aRoute) {
        if (texts.isEmpty())
            texts << entry->OrderFromNodeNo;
        QString to = entry->OrderToNodeNo;
        const bool broken = to.endsWith(kErrorMark);
        if (broken)
            to = to.left(to.size() - kErrorMark.size()) + QStringLiteral("(Err)");
        if (aMode == 2)
            to = QLatin1Char('(') + entry->SEGMENT_NAME + QStringLiteral(") –") + to;
        texts << to;
    }
    return texts;
}

QStringList routeStrings(TObjList<TDbQvxCableRoute> &aRoute, const QString &aFromNodeNo, int aMode, int &aCount,
                         bool &aUnbroken, double &aTotalLength)
{
    aUnbroken = OrderRouteFromNode(aFromNodeNo, aRoute);
    aCount = int(aRoute.size());
    aTotalLength = 0;
    for (const auto &entry : aRoute)
        aTotalLength += entry->LENGTH;
    if (aMode != 0)
        return routeNodeTexts(aRoute, aMode);
    QStringList names;
    for (const auto &entry : aRoute)
        names << entry->SEGMENT_NAME;
    return names;
}
} // namespace

const QStringList &InstallationMethodNames()
{
    static const QStringList names{QStringLiteral("Undefined"), QStringLiteral("Area"), QStringLiteral("One layer"),
                                   QStringLiteral("One layer with spacing"), QStringLiteral("One layer triplex"),
                                   QStringLiteral("One layer incl. Cable spacing")};
    return names;
}

const QStringList &CablewayShapeNames()
{
    static const QStringList names{QStringLiteral("Undefined"), QStringLiteral("Diameter"), QStringLiteral("Width/Height"),
                                   QStringLiteral("Frame"), QStringLiteral("Width"), QStringLiteral("Unlimited")};
    return names;
}

const QStringList &InstallationMethodFilterNames()
{
    static const QStringList names = [] {
        QStringList list = InstallationMethodNames();
        list[0] = QStringLiteral("All");
        return list;
    }();
    return names;
}

QString InstallationMethodName(int aMethod)
{
    return nameAt(InstallationMethodNames(), aMethod);
}

QString CablewayShapeName(int aShape)
{
    return nameAt(CablewayShapeNames(), aShape);
}

QString RawDataDescription(int aId)
{
    switch (aId) {
    case 1: return QStringLiteral("LOGO");
    case 2: return QStringLiteral("STARTUP TEXT");
    case 4: return QStringLiteral("INST. DRAWING");
    case 5: return QStringLiteral("CROCC SECTION");
    default: return QStringLiteral("USER DATA");
    }
}

QString TextToOneLine(const QString &aText)
{
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    return text;
}

QStringList TextToLines(const QString &aText)
{
    QStringList lines = aText.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString GetNodeNoBySeqNo(const QSqlDatabase &aCon, int aSeqNo)
{
    if (aSeqNo <= 0)
        return {};
    return TrimText(
        TQvxSQLQuery::GetString(aCon, QStringLiteral("SELECT NODE_NO FROM NODE WHERE NODE_SEQ_NO = :KEY"), aSeqNo));
}

// --- terminal points and wires ---------------------------------------------------------------------

void TTermPointInfo::AddTpData(const TDBTermPoint &ATp)
{
    TermRowSeqNo = ATp.TERM_ROW_SEQ_NO;
    TermSeqNo = ATp.TERM_SEQ_NO;
    TermNo = ATp.TERM_NO;
    TermAlpha = ATp.TERM_ALPHA_CODE;
    TermDesc = ATp.TERM_NO_DESC;
}

void TTermPointInfo::AddTrData(const TDBTermRow &ATr)
{
    TagSeqNo = ATr.TAG_SEQ_NO;
    TermRowSeqNo = ATr.TERM_ROW_SEQ_NO;
    Id1 = ATr.TERM_ROW_ID1;
    Id2 = ATr.TERM_ROW_ID2;
    Id3 = ATr.TERM_ROW_ID3;
}

void TTermPointInfo::AddTgData(const TDbTag &ATg)
{
    TagSeqNo = ATg.TAG_SEQ_NO;
    TagNo = ATg.TAG_NO;
}

QString TTermPointInfo::GetTermNoAndDesc() const
{
    return TermDesc.isEmpty() ? TermNo : TermNo + QStringLiteral(" (") + TermDesc + QLatin1Char(')');
}

void TWireInfo::AddData(const TDbCableWire &AWire)
{
    CableSeqNo = AWire.TAG_SEQ_NO;
    CableWireSeqNo = AWire.CABLE_WIRE_SEQ_NO;
    WireGroup = AWire.WIRE_GROUP;
    WireNo = AWire.WIRE_NO;
    WireColor = AWire.WIRE_COLOR;
}

int TWireInfo::GetIntGroupNo() const
{
    bool ok = false;
    const int group = TrimText(WireGroup).toInt(&ok);
    return ok ? group : -1;
}

void TTpConnInfo::ClearFromData()
{
    TpFrom.ClearData();
    FromWire.ClearData();
    FromDirection.clear();
}

void TTpConnInfo::ClearToData()
{
    TpTo.ClearData();
    ToWire.ClearData();
    ToDirection.clear();
}

void TTpConnInfo::AddCable(const QString &aCableName)
{
    const auto place = std::lower_bound(Cables.begin(), Cables.end(), aCableName);
    if (place == Cables.end() || *place != aCableName)
        Cables.insert(place, aCableName);
}

// --- cableway offsets ---------------------------------------------------------------------------------

void ClearCablewayOffset(TCablewayOffset &aOffset)
{
    aOffset = TCablewayOffset();
}

TCablewayOffset MakeCablewayOffset(float aFromX, float aFromY, float aFromZ, float aToX, float aToY, float aToZ)
{
    return TCablewayOffset{aFromX, aFromY, aFromZ, aToX, aToY, aToZ};
}

TCablewayOffset AddCablewayOffsets(const TCablewayOffset &a, const TCablewayOffset &b)
{
    return TCablewayOffset{a.FromX + b.FromX, a.FromY + b.FromY, a.FromZ + b.FromZ,
                           a.ToX + b.ToX,     a.ToY + b.ToY,     a.ToZ + b.ToZ};
}

QString CablewayOffsetToStr(const TCablewayOffset &aOffset, int aMode)
{
    struct TPart {
        const char *label;
        float value;
    };
    std::vector<TPart> parts;
    if (aMode == 0)
        parts = {{"FromX:", aOffset.FromX}, {"FromY:", aOffset.FromY}, {"FromZ:", aOffset.FromZ},
                 {"ToX:", aOffset.ToX},     {"ToY:", aOffset.ToY},     {"ToZ:", aOffset.ToZ}};
    else if (aMode == 1)
        parts = {{"X:", aOffset.FromX}, {"Y:", aOffset.FromY}, {"Z:", aOffset.FromZ}};
    else
        parts = {{"X:", aOffset.ToX}, {"Y:", aOffset.ToY}, {"Z:", aOffset.ToZ}};
    QStringList shown;
    for (const TPart &part : parts)
        if (std::fabs(part.value) > 0.001f)
            shown << QString::fromLatin1(part.label) + FormatFloatPattern(part.value, QStringLiteral("0.###"));
    return shown.isEmpty() ? QStringLiteral("-") : shown.join(QLatin1Char(' '));
}

// --- terminal order -------------------------------------------------------------------------------------

void SortTermPoints(std::vector<TDBTermPoint *> &aList)
{
    const auto before = [](TDBTermPoint *a, TDBTermPoint *b) {
        const int na = a->GetIntTermNo();
        const int nb = b->GetIntTermNo();
        return na != nb ? na < nb : a->TERM_ALPHA_CODE < b->TERM_ALPHA_CODE;
    };
    for (size_t i = 1; i < aList.size(); ++i)
        for (size_t j = i; j > 0 && before(aList[j], aList[j - 1]); --j)
            std::swap(aList[j], aList[j - 1]);
}

// --- route chain ------------------------------------------------------------------------------------------

bool OrderRouteFromNode(const QString &aStartNodeNo, TObjList<TDbQvxCableRoute> &aRouteList)
{
    TObjList<TDbQvxCableRoute> chain;
    QString current = aStartNodeNo;
    for (;;) {
        const auto next = std::find_if(aRouteList.begin(), aRouteList.end(), [&](const auto &entry) {
            return sameNode(entry->FROM_NODE_NO, current) || sameNode(entry->TO_NODE_NO, current);
        });
        if (next == aRouteList.end())
            break;
        TDbQvxCableRoute &entry = **next;
        const QString otherEnd = sameNode(entry.FROM_NODE_NO, current) ? entry.TO_NODE_NO : entry.FROM_NODE_NO;
        entry.OrderFromNodeNo = current;
        entry.OrderToNodeNo = otherEnd;
        current = otherEnd;
        chain.push_back(std::move(*next));
        aRouteList.erase(next);
    }
    const bool unbroken = aRouteList.empty();
    if (!unbroken && !chain.empty())
        chain.back()->OrderToNodeNo += kErrorMark;
    for (auto &leftOver : aRouteList)
        chain.push_back(std::move(leftOver));
    aRouteList = std::move(chain);
    return unbroken;
}

QStringList GetCableRouteStrings(const QSqlDatabase &aCon, int aCableSeqNo, int aMode,
                                 const TObjList<TDbQvxCableRoute> *aRouteList, int &aCount, bool &aUnbroken,
                                 double &aTotalLength)
{
    aCount = 0;
    aUnbroken = true;
    aTotalLength = 0;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT N.NODE_NO FROM CABLE C JOIN NODE N ON N.NODE_SEQ_NO = C.FROM_NODE_SEQ_NO "
                                "WHERE C.CABLE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.open();
    if (query.eof())
        return {};
    const QString fromNodeNo = query.asString(0);
    TObjList<TDbQvxCableRoute> route;
    if (aRouteList) {
        for (const auto &entry : *aRouteList)
            if (entry->CABLE_SEQ_NO == aCableSeqNo)
                route.push_back(std::make_unique<TDbQvxCableRoute>(*entry));
    } else {
        query.setSql(kRouteRowsSql + QStringLiteral(" WHERE CABLE_SEQ_NO = :KEY ORDER BY ORDER_NO"));
        query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
        for (query.open(); !query.eof(); query.next())
            route.push_back(readRouteRow(query));
    }
    return routeStrings(route, fromNodeNo, aMode, aCount, aUnbroken, aTotalLength);
}

// Two statements for the whole project: the cables with their from nodes, and every route row.
QStringList CheckCableRoutes(const QSqlDatabase &aCon, const std::function<void()> &aStep)
{
    std::unordered_map<int, TObjList<TDbQvxCableRoute>> routes;
    TQvxSQLQuery query(aCon);
    query.setSql(kRouteRowsSql + QStringLiteral(" ORDER BY CABLE_SEQ_NO, ORDER_NO"));
    for (query.open(); !query.eof(); query.next()) {
        auto row = readRouteRow(query);
        routes[row->CABLE_SEQ_NO].push_back(std::move(row));
    }
    QStringList broken;
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, FROM_NODE_NO FROM QVX_CABLE_TAG ORDER BY CABLE_NAME"));
    for (query.open(); !query.eof(); query.next()) {
        if (aStep)
            aStep();
        const auto found = routes.find(query.asInteger(QStringLiteral("CABLE_SEQ_NO")));
        if (query.isNull(QStringLiteral("FROM_NODE_NO")) || found == routes.end())
            continue;
        int count = 0;
        bool unbroken = true;
        double length = 0;
        const QStringList nodes = routeStrings(found->second, query.asString(QStringLiteral("FROM_NODE_NO")), 1, count,
                                               unbroken, length);
        if (unbroken)
            continue;
        QString line = query.asString(QStringLiteral("CABLE_NAME")) + QStringLiteral(" : ");
        for (const QString &node : nodes)
            if (!TrimText(node).isEmpty())
                line += QLatin1Char('#') + node;
        broken << line;
    }
    return broken;
}
