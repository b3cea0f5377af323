#include "DbTypesRoutines.h"

#include "DbCableSpecWireTable.h"
#include "DbCableTable.h"
#include "DbUnit.h"
#include "DbTransaction.h"
#include "DbCableTagTable.h"
#include "DbCableTypeTable.h"
#include "DbCableWireTable.h"
#include "DbConnTable.h"
#include "DbNodeTable.h"
#include "DbModify.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTagTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "NameCounter.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "UserInterface.h"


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

QString GetNodeNoBySeqNo(TDbObj &aDb, int aSeqNo)
{
    if (aSeqNo <= 0)
        return {};
    const std::unique_ptr<TDbNode> node = aDb.Table<TDbNodeTable>().GetBySeqNo(aSeqNo);
    return node ? node->NODE_NO : QString();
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
    std::stable_sort(aList.begin(), aList.end(), before);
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

QStringList RouteStringsFromNode(TObjList<TDbQvxCableRoute> &aRoute, const QString &aFromNodeNo, int aMode, int &aCount,
                                 bool &aUnbroken, double &aTotalLength)
{
    aCount = 0;
    aUnbroken = true;
    aTotalLength = 0;
    if (aFromNodeNo.isEmpty())
        return {};
    return routeStrings(aRoute, aFromNodeNo, aMode, aCount, aUnbroken, aTotalLength);
}

QStringList GetCableRouteStrings(TDbObj &aDb, int aCableSeqNo, int aMode, const TObjList<TDbQvxCableRoute> *aRouteList,
                                 int &aCount, bool &aUnbroken, double &aTotalLength)
{
    aCount = 0;
    aUnbroken = true;
    aTotalLength = 0;
    const std::unique_ptr<TDbCable> cable = aDb.Table<TDbCableTable>().GetBySeqNo(aCableSeqNo);
    const QString fromNodeNo = cable ? GetNodeNoBySeqNo(aDb, cable->FROM_NODE_SEQ_NO) : QString();
    if (fromNodeNo.isEmpty())
        return {};
    TObjList<TDbQvxCableRoute> route;
    if (aRouteList) {
        for (const auto &entry : *aRouteList)
            if (entry->CABLE_SEQ_NO == aCableSeqNo)
                route.push_back(std::make_unique<TDbQvxCableRoute>(*entry));
    } else {
        route = aDb.Table<TDbQvxCableRouteTable>().LoadTableByTag(aCableSeqNo);
    }
    return routeStrings(route, fromNodeNo, aMode, aCount, aUnbroken, aTotalLength);
}

// Two statements for the whole project: every route row, and the cables with their from nodes.
QStringList CheckCableRoutes(TDbObj &aDb)
{
    std::unordered_map<int, TObjList<TDbQvxCableRoute>> routes;
    for (auto &row : aDb.Table<TDbQvxCableRouteTable>().LoadTableByTag(0)) {
        const int cable = row->CABLE_SEQ_NO;
        routes[cable].push_back(std::move(row));
    }
    struct TCableStart {
        int key;
        QString name;
        QString fromNodeNo;
    };
    std::vector<TCableStart> cables;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, FROM_NODE_NO FROM QVX_CABLE_TAG ORDER BY CABLE_NAME"));
    for (query.open(); !query.eof(); query.next())
        cables.push_back({query.asInteger(QStringLiteral("CABLE_SEQ_NO")), query.asString(QStringLiteral("CABLE_NAME")),
                          query.asString(QStringLiteral("FROM_NODE_NO"))});
    QStringList broken;
    ShowProgress(QStringLiteral("Checking routes data"), QStringLiteral("Please wait"), int(cables.size()));
    for (const TCableStart &cable : cables) {
        StepProgress();
        const auto found = routes.find(cable.key);
        if (cable.fromNodeNo.isEmpty() || found == routes.end())
            continue;
        int count = 0;
        bool unbroken = true;
        double length = 0;
        const QStringList nodes = routeStrings(found->second, cable.fromNodeNo, 1, count, unbroken, length);
        if (unbroken)
            continue;
        QString line = cable.name + QStringLiteral(" : ");
        for (const QString &node : nodes)
            if (!TrimText(node).isEmpty())
                line += QLatin1Char('#') + node;
        broken << line;
    }
    CloseProgress();
    return broken;
}

// --- wires and terminal rows -------------------------------------------------------------------------------

namespace {
// A gateway answered its failure value: undo the whole routine.
void require(bool aDone)
{
    if (!aDone)
        throw TDbError(TDbErrorKind::Statement, QStringLiteral("A write failed."));
}

// The connections of every point of a terminal row, each with its wire and the wire's cable,
// from-side ones before to-side ones per point, each side in connection order.
QString termRowConnectionsSql()
{
    const QString side = QStringLiteral(
        "SELECT P.TERM_SEQ_NO AS POINT, %1 AS SIDE, CN.CONN_SEQ_NO, CN.DIRECTION, CN.CABLE_WIRE_SEQ_NO AS CONN_WIRE, "
        "W.CABLE_WIRE_SEQ_NO, W.TAG_SEQ_NO, W.WIRE_GROUP, W.WIRE_NO, W.WIRE_COLOR, C.CABLE_NAME "
        "FROM TERMPOINT P JOIN CONN CN ON CN.%2 = P.TERM_SEQ_NO "
        "LEFT JOIN CABLE_WIRE W ON W.CABLE_WIRE_SEQ_NO = CN.CABLE_WIRE_SEQ_NO "
        "LEFT JOIN CABLE C ON C.CABLE_SEQ_NO = W.TAG_SEQ_NO WHERE P.TERM_ROW_SEQ_NO = :ROW");
    return side.arg(QStringLiteral("0"), QStringLiteral("FROM_TERM_SEQ_NO")) + QStringLiteral(" UNION ALL ")
           + side.arg(QStringLiteral("1"), QStringLiteral("TO_TERM_SEQ_NO")) + QStringLiteral(" ORDER BY 1, 2, 3");
}

// The wire of one connection row into one side of the point's entry.
void addWireData(const TQvxSQLQuery &aRow, TWireInfo &aWire, QString &aDirection, TTpConnInfo &aInfo)
{
    aDirection = aRow.asString(QStringLiteral("DIRECTION"));
    if (aRow.asInteger(QStringLiteral("CONN_WIRE")) <= 0 || aRow.isNull(QStringLiteral("CABLE_WIRE_SEQ_NO")))
        return;
    TDbCableWire wire;
    wire.CABLE_WIRE_SEQ_NO = aRow.asInteger(QStringLiteral("CABLE_WIRE_SEQ_NO"));
    wire.TAG_SEQ_NO = aRow.asInteger(QStringLiteral("TAG_SEQ_NO"));
    wire.WIRE_GROUP = aRow.asString(QStringLiteral("WIRE_GROUP"));
    wire.WIRE_NO = aRow.asString(QStringLiteral("WIRE_NO"));
    wire.WIRE_COLOR = aRow.asString(QStringLiteral("WIRE_COLOR"));
    aWire.AddData(wire);
    aWire.CableName = aRow.asString(QStringLiteral("CABLE_NAME"));
    aInfo.AddCable(aWire.CableName);
}
} // namespace

namespace {
// The wires of the specification of the cable type of the cable CABLE_WIRE.TAG_SEQ_NO, and
// those of the cable C for an insert.
const QString kSpecWiresOfCable = QStringLiteral(
    "FROM CABLE C JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO "
    "JOIN CABLE_SPEC_WIRE SW ON SW.CABLE_SPEC_CODE = S.CABLE_SPEC_CODE");

// The colours compared letter for letter, as the program compares them, NULL as empty.
QString coloursDiffer(const TSqlDialect &aDialect)
{
    const QString binary = aDialect.isPostgres() ? QString() : QStringLiteral(" COLLATE BINARY");
    return QStringLiteral("CAST(COALESCE(CABLE_WIRE.WIRE_COLOR, '') AS text)%1 <> CAST(COALESCE(SW.WIRE_COLOR, '') AS text)%1")
        .arg(binary);
}
} // namespace

bool SyncCableWiresWithSpec(TDbObj &aDb, int aCableSeqNo)
{
    const std::unique_ptr<TDbCable> cable = aDb.Table<TDbCableTable>().GetBySeqNo(aCableSeqNo);
    if (!cable || !aDb.Table<TDbCableTypeTable>().Get(cable->CABLE_TYPE))
        return false;
    try {
        SyncCablesWiresWithSpec(aDb, {aCableSeqNo});
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void SyncCablesWiresWithSpec(TDbObj &aDb, const QList<int> &aCables)
{
    const QString now = aDb.dialect().now();
    const QString sameWire = QStringLiteral("SW.WIRE_GROUP = CABLE_WIRE.WIRE_GROUP AND SW.WIRE_NO = CABLE_WIRE.WIRE_NO");
    TDbTransaction::run(aDb.SDACCon(), [&] {
        RunOverKeys(aDb.SDACCon(), QStringLiteral("DELETE FROM CABLE_WIRE WHERE %K AND NOT EXISTS "
                                          "(SELECT 1 FROM CONN C WHERE C.CABLE_WIRE_SEQ_NO = CABLE_WIRE.CABLE_WIRE_SEQ_NO)"),
                      QStringLiteral("TAG_SEQ_NO"), aCables);
        RunOverKeys(aDb.SDACCon(),
                      QStringLiteral("UPDATE CABLE_WIRE SET WIRE_COLOR = (SELECT NULLIF(TRIM(SW.WIRE_COLOR), '') %1 WHERE "
                                     "C.CABLE_SEQ_NO = CABLE_WIRE.TAG_SEQ_NO AND %2 ORDER BY SW.CAB_SPEC_W_SEQ_NO%3), "
                                     "UPDATED_DATE = %4, UPDATED_BY = :pUSER WHERE %K AND EXISTS "
                                     "(SELECT 1 %1 WHERE C.CABLE_SEQ_NO = CABLE_WIRE.TAG_SEQ_NO AND %2 AND %5)")
                          .arg(kSpecWiresOfCable, sameWire, aDb.dialect().limit(1), now, coloursDiffer(aDb.dialect())),
                      QStringLiteral("TAG_SEQ_NO"), aCables);
        RunOverKeys(aDb.SDACCon(),
                      QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR, INSERTED_DATE, INSERTED_BY, "
                                     "UPDATED_DATE, UPDATED_BY) SELECT C.CABLE_SEQ_NO, TRIM(SW.WIRE_GROUP), TRIM(SW.WIRE_NO), "
                                     "NULLIF(TRIM(SW.WIRE_COLOR), ''), %2, :pUSER, %2, :pUSER %1 WHERE %K AND "
                                     "NOT EXISTS (SELECT 1 FROM CABLE_WIRE WHERE CABLE_WIRE.TAG_SEQ_NO = C.CABLE_SEQ_NO AND %3) "
                                     "ORDER BY C.CABLE_SEQ_NO, SW.WIRE_GROUP, SW.WIRE_NO")
                          .arg(kSpecWiresOfCable, now,
                               QStringLiteral("CABLE_WIRE.WIRE_GROUP = SW.WIRE_GROUP AND CABLE_WIRE.WIRE_NO = SW.WIRE_NO")),
                      QStringLiteral("C.CABLE_SEQ_NO"), aCables);
    });
}

int SpecWireCountOfCable(TDbObj &aDb, int aCableSeqNo)
{
    return TQvxSQLQuery::GetInt(aDb.SDACCon(),
                                QStringLiteral("SELECT COUNT(*) FROM CABLE C JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE "
                                               "JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO "
                                               "JOIN CABLE_SPEC_WIRE W ON W.CABLE_SPEC_CODE = S.CABLE_SPEC_CODE "
                                               "WHERE C.CABLE_SEQ_NO = :KEY"),
                                aCableSeqNo);
}

TObjList<TTpConnInfo> LoadTermRowConnections(TDbObj &aDb, int aTermRowSeqNo)
{
    TObjList<TTpConnInfo> infos;
    const std::unique_ptr<TDBTermRow> row = aDb.Table<TDbTermrowTable>().GetBySeqNo(aTermRowSeqNo);
    if (!row)
        return infos;
    const std::unique_ptr<TDbTag> tag = aDb.Table<TDbTagTable>().GetBySeqNo(row->TAG_SEQ_NO);
    TObjList<TDBTermPoint> points = aDb.Table<TDbTermpointTable>().LoadTableByTermrowSeqNo(aTermRowSeqNo);
    std::vector<TDBTermPoint *> ordered;
    for (const auto &point : points)
        ordered.push_back(point.get());
    SortTermPoints(ordered);
    std::unordered_map<int, TTpConnInfo *> byPoint;
    for (TDBTermPoint *point : ordered) {
        auto info = std::make_unique<TTpConnInfo>();
        info->Tp.AddTpData(*point);
        info->Tp.AddTrData(*row);
        if (tag)
            info->Tp.AddTgData(*tag);
        byPoint.emplace(point->TERM_SEQ_NO, info.get());
        infos.push_back(std::move(info));
    }
    TQvxSQLQuery connections(aDb.SDACCon());
    connections.setSql(termRowConnectionsSql());
    connections.setIntParam(QStringLiteral("ROW"), aTermRowSeqNo);
    for (connections.open(); !connections.eof(); connections.next()) {
        const auto found = byPoint.find(connections.asInteger(QStringLiteral("POINT")));
        if (found == byPoint.end())
            continue;
        TTpConnInfo &info = *found->second;
        if (connections.asInteger(QStringLiteral("SIDE")) == 0)
            addWireData(connections, info.FromWire, info.FromDirection, info);
        else
            addWireData(connections, info.ToWire, info.ToDirection, info);
    }
    return infos;
}

int CopyTermRowToTag(TDbObj &aDb, int aTermRowSeqNo, int aTagSeqNo, QString &aNewId)
{
    const TDbTermrowTable &rows = aDb.Table<TDbTermrowTable>();
    const std::unique_ptr<TDBTermRow> row = rows.GetBySeqNo(aTermRowSeqNo);
    if (!row)
        return -1;
    if (!aDb.Table<TDbTagTable>().GetBySeqNo(aTagSeqNo))
        return -2;
    constexpr int kMaxTries = 500;
    aNewId = row->TERM_ROW_ID1;
    int tries = 0;
    while (rows.Exists(aTagSeqNo, aNewId, QString(), QString())) {
        if (++tries > kMaxTries)
            return -3;
        IncrementNameCounter(aNewId);
    }
    try {
        TDbTransaction::run(aDb.SDACCon(), [&] {
            require(rows.Add(aTagSeqNo, aNewId, QString(), QString(), QString(), 1) == 0);
            const std::unique_ptr<TDBTermRow> copy = rows.GetById(aTagSeqNo, aNewId, QString(), QString());
            require(copy != nullptr);
            // All points in one statement, whatever their number.
            TQvxSQLQuery points(aDb.SDACCon());
            points.setSql(QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE, TERM_NO_DESC, "
                                         "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                         "SELECT :COPY, TERM_NO, TERM_ALPHA_CODE, TERM_NO_DESC, %1, :pUSER, %1, :pUSER "
                                         "FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW ORDER BY TERM_SEQ_NO")
                              .arg(points.dialect().now()));
            points.setIntParam(QStringLiteral("COPY"), copy->TERM_ROW_SEQ_NO);
            points.setIntParam(QStringLiteral("ROW"), aTermRowSeqNo);
            points.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
            points.exec();
        });
    } catch (const std::exception &) {
        return -4;
    }
    return 0;
}
