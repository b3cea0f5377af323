// Guards the fill and weight rows of segments on both engines against values worked out by hand
// on the fixture network: single lanes, parallel lanes combined within and across installation
// methods, connections that contribute no rows, refreshing listed rows, and a bad segment list.
#include "KeyList.h"
#include "ObjectsFixture.h"
#include "PreparedStatementCache.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingHelpUnit.h"
#include "SegmentUsageSql.h"
#include "Segregation.h"
#include "TestRegistry.h"

#include <QtTest>

#include <set>

namespace {
struct TExpectedUsage {
    int count;
    float available;
    float used;
    float sumDiameter;
    float weight;
    float maxWeight;
    int method;
};

void compareUsage(const TQvx_Segment_Usage &aRow, const TExpectedUsage &aExpected)
{
    QCOMPARE(aRow.Cable_Count, aExpected.count);
    QVERIFY2(qAbs(aRow.Segment_Available_Area_Width - aExpected.available) < 0.01f,
             qPrintable(QString::number(aRow.Segment_Available_Area_Width)));
    QVERIFY2(qAbs(aRow.Used_Area_Width - aExpected.used) < 0.001f, qPrintable(QString::number(aRow.Used_Area_Width)));
    QVERIFY(qAbs(aRow.Sum_Cable_Diameter - aExpected.sumDiameter) < 0.001f);
    QVERIFY2(qAbs(aRow.Total_Weight - aExpected.weight) < 0.001f, qPrintable(QString::number(aRow.Total_Weight)));
    QVERIFY(qAbs(aRow.Max_Weight - aExpected.maxWeight) < 0.001f);
    QCOMPARE(aRow.Installation_Reference_Method, aExpected.method);
}

// Every figure of a usage row, as text, for comparing rows read two ways.
QString usageText(const TQvx_Segment_Usage &aRow)
{
    QStringList figures;
    for (const double figure : {double(aRow.Length), double(aRow.Max_Cable_Diameter), double(aRow.Min_Cable_Diameter),
                                double(aRow.Max_Weight), double(aRow.Segment_Available_Area_Width),
                                double(aRow.Segment_Max_Area_Width), double(aRow.Sum_Block_Area),
                                double(aRow.Sum_Cable_Diameter), double(aRow.Sum_Cable_Diameter_Area),
                                double(aRow.Sum_Double_Cablediameter), double(aRow.Total_Weight), double(aRow.Used_Area_Width),
                                aRow.From_dx, aRow.From_dy, aRow.From_dz, aRow.To_dx, aRow.To_dy, aRow.To_dz})
        figures << QString::number(figure, 'g', 17);
    for (const int number : {aRow.cwy_seq_no, aRow.Shape, aRow.Cable_Count, aRow.Installation_Reference_Method,
                             aRow.From_Node_Seq_No, aRow.To_Node_Seq_no})
        figures << QString::number(number);
    figures << aRow.Segment_Name << aRow.NodeConnection_Name << aRow.Cableway_Type << aRow.Segregation_Code;
    return figures.join(QLatin1Char('|'));
}

QString segmentList(std::initializer_list<int> aKeys)
{
    QStringList keys;
    for (const int key : aKeys)
        keys << QString::number(key);
    return keys.join(QLatin1Char(','));
}
} // namespace

class TestSegmentUsage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void segregationCodesCompareAlike_data();
    void segregationCodesCompareAlike();
    void fillAndWeight_data() { AddEngineRows(); }
    void fillAndWeight();
    void refreshListedRows_data() { AddEngineRows(); }
    void refreshListedRows();
    void listedRowsAnswerAsTheView_data() { AddEngineRows(); }
    void listedRowsAnswerAsTheView();
    void listsOfAnyShapeAnswerInChunkOrder_data();
    void listsOfAnyShapeAnswerInChunkOrder();

private:
    // The network with W1 on S1 then S5, W2 on S2, W3 and W4 on S3, W5 (IC) on S4.
    TNetwork routedNetwork(const QSqlDatabase &aCon);
    TProjectPerEngine m_projects;
    std::set<QString> m_routed;
};

TNetwork TestSegmentUsage::routedNetwork(const QSqlDatabase &aCon)
{
    const QString engine = TSqlDialect::forConnection(aCon).isPostgres() ? kPostgresEngine : kSQLiteEngine;
    const TNetwork n = m_projects.network(engine);
    if (!m_routed.insert(engine).second)
        return n;
    const auto route = [&](const QString &aName, const QString &aType, const QString &aSeg, QList<int> aSegments) {
        const int cable = AddCable(aCon, aName, aType, aSeg, n.A, n.B);
        TCable_Route::SaveNewRoute(aCon, cable, aSegments);
    };
    route(QStringLiteral("W1"), QStringLiteral("CT10"), QStringLiteral("LV"), {n.S1, n.S5});
    route(QStringLiteral("W2"), QStringLiteral("CT20"), QStringLiteral("LV"), {n.S2});
    route(QStringLiteral("W3"), QStringLiteral("CT10"), QStringLiteral("LV"), {n.S3});
    route(QStringLiteral("W4"), QStringLiteral("CT20"), QStringLiteral("LV"), {n.S3});
    route(QStringLiteral("W5"), QStringLiteral("CT10"), QStringLiteral("IC"), {n.S4});
    return n;
}

void TestSegmentUsage::fillAndWeight()
{
    QFETCH(QString, engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const TNetwork n = routedNetwork(con);
    const float conduitArea = float(3.14159265358979 * 25 * 25);

    // One row per lane: tray lanes are 150 mm of the 300 mm width; S2 lays one 20 mm cable with
    // spacing (3 x 20 - 2 x 20 = 20 mm); the conduit's area holds one 10 mm cable (10 x 10 mm2).
    TQvx_Segment_Usage_List lanes;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, lanes, QString(), false, false);
    QCOMPARE(int(lanes.size()), 5); // the D-D connection gives none
    QVERIFY(!lanes.GetBySeqNo(n.S6));
    compareUsage(*lanes.GetBySeqNo(n.S1), {1, 150, 10, 10, 0.2f, 80, 1});
    compareUsage(*lanes.GetBySeqNo(n.S2), {1, 150, 20, 20, 0.9f, 80, 2});
    compareUsage(*lanes.GetBySeqNo(n.S3), {2, 150, 30, 30, 1.1f, 100, 1});
    compareUsage(*lanes.GetBySeqNo(n.S4), {1, 150, 10, 10, 0.2f, 100, 1});
    compareUsage(*lanes.GetBySeqNo(n.S5), {1, conduitArea, 100, 10, 0.2f, 20, 0});
    QCOMPARE(lanes.GetBySeqNo(n.S5)->NodeConnection_Name, QStringLiteral("B-C"));
    QCOMPARE(lanes.GetBySeqNo(n.S1)->To_dz, 0.5);

    // Parallel LV lanes of the tray between A and B: across methods all three are one row.
    TQvx_Segment_Usage_List across;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, across, QString(), true, true);
    QCOMPARE(int(across.size()), 3);
    const TQvx_Segment_Usage &tray = *across.GetBySeqNo(n.S2);
    QCOMPARE(&tray, across.GetBySeqNo(n.S3));
    QCOMPARE(tray.Segment_Seq_No, (QList<int>{n.S1, n.S2, n.S3}));
    compareUsage(tray, {4, 450, 60, 60, 2.2f, 80, -1});
    QCOMPARE(tray.cwy_seq_no, n.CW1);
    compareUsage(*across.GetBySeqNo(n.S4), {1, 150, 10, 10, 0.2f, 100, 1});

    // Within one method only: S1 and S3 (method 1) combine, S2 (method 2) stays alone.
    TQvx_Segment_Usage_List within;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, within, QString(), true, false);
    QCOMPARE(int(within.size()), 4);
    QCOMPARE(within.GetBySeqNo(n.S1)->Segment_Seq_No, (QList<int>{n.S1, n.S3}));
    compareUsage(*within.GetBySeqNo(n.S1), {3, 300, 40, 40, 1.3f, 80, 1});
    compareUsage(*within.GetBySeqNo(n.S2), {1, 150, 20, 20, 0.9f, 80, 2});
}

void TestSegmentUsage::refreshListedRows()
{
    QFETCH(QString, engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const TNetwork n = routedNetwork(con);
    TQvx_Segment_Usage_List rows;
    const QString listed = segmentList({n.S1, n.S5});
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, rows, listed, false, false);
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, rows, listed, false, false);
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows.GetBySeqNo(n.S1)->Segment_Seq_No, QList<int>{n.S1});

    // A route change shows after a refresh of the one row.
    const int extra = AddCable(con, QStringLiteral("W-extra-") + engine, QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.B);
    TCable_Route::SaveNewRoute(con, extra, {n.S1});
    TQvx_Segment_Usage_Utils::LoadSegmentUsage(con, *rows.GetBySeqNo(n.S1));
    compareUsage(*rows.GetBySeqNo(n.S1), {2, 150, 30, 30, 1.1f, 80, 1});
    QString error;
    TCable_Utils::DeleteCable(con, extra, error);

    // Only whole numbers reach the statement.
    for (const QString &bad : {QStringLiteral("1,2,x"), QStringLiteral("1;DELETE FROM CABLE"), QStringLiteral("1,,2")}) {
        try {
            TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, rows, bad, false, false);
            QFAIL("a bad segment list was accepted");
        } catch (const TObjectError &refusal) {
            QVERIFY(refusal.message().contains(QStringLiteral("is not a segment number")));
        }
    }
}

// A lookup of listed lanes answers what the whole view answers for them, and on SQLite finds the
// route rows of its lanes by their index instead of grouping every route row of the project.
void TestSegmentUsage::listedRowsAnswerAsTheView()
{
    QFETCH(QString, engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const TNetwork n = routedNetwork(con);
    TQvx_Segment_Usage_List whole;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, whole, QString(), false, false);
    QVERIFY(whole.size() >= 5);
    for (const auto &row : whole) {
        TQvx_Segment_Usage_List listed;
        TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, listed, QString::number(row->Segment_Seq_No.first()), false, false);
        QCOMPARE(int(listed.size()), 1);
        QCOMPARE(usageText(*listed.front()), usageText(*row));
        TQvx_Segment_Usage single;
        single.Segment_Seq_No << row->Segment_Seq_No.first();
        TQvx_Segment_Usage_Utils::LoadSegmentUsage(con, single);
        QCOMPARE(usageText(single), usageText(*row));
    }
    TQvx_Segment_Usage_List all;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, all, segmentList({n.S1, n.S2, n.S3, n.S4, n.S5, n.S6}), false, false);
    QCOMPARE(all.size(), whole.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        QCOMPARE(usageText(*all[i]), usageText(*whole[i]));

    if (engine != kSQLiteEngine)
        return;
    TQvxSQLQuery plan(con);
    plan.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + TSegmentUsageSql::Keyed(TDbEngine::SQLite));
    plan.setParam(QStringLiteral("KEYS"), TSegmentUsageSql::KeysValue(TDbEngine::SQLite, {n.S1}));
    QStringList steps;
    for (plan.open(); !plan.eof(); plan.next())
        steps << plan.asRawString(QStringLiteral("detail"));
    const QRegularExpression routeScan(QStringLiteral("^SCAN R( |$)"));
    QVERIFY2(steps.filter(routeScan).isEmpty() && !steps.filter(QRegularExpression(QStringLiteral("^SEARCH R USING"))).isEmpty(),
             qPrintable(steps.join(QLatin1Char('\n'))));
}

// Lists in any order, with repeats, keys without a row and more keys than one statement takes:
// each chunk of KeysPerStatement keys answers its new segments in segment order, and every list
// runs the one statement the connection prepared for the first.
void TestSegmentUsage::listsOfAnyShapeAnswerInChunkOrder_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("shape");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *shape : {"single", "reversed", "repeats", "unknown keys", "two chunks"})
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(shape))) << engine << QString::fromLatin1(shape);
}

void TestSegmentUsage::listsOfAnyShapeAnswerInChunkOrder()
{
    QFETCH(QString, engine);
    QFETCH(QString, shape);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const TNetwork n = routedNetwork(con);
    QList<int> keys;
    if (shape == QLatin1String("single"))
        keys = {n.S3};
    else if (shape == QLatin1String("reversed"))
        keys = {n.S5, n.S4, n.S3, n.S2, n.S1};
    else if (shape == QLatin1String("repeats"))
        keys = {n.S2, n.S1, n.S2, n.S6, n.S1};
    else if (shape == QLatin1String("unknown keys"))
        keys = {-4, n.S4, 999999, n.S1};
    else {
        // S5 and S2 in the first chunk, S4, S1 and S5 again in the second.
        keys = {n.S5, n.S2};
        while (keys.size() < KeysPerStatement)
            keys << 1000000 + int(keys.size());
        keys << n.S4 << n.S1 << n.S5;
    }
    TQvx_Segment_Usage_List whole;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, whole, QString(), false, false);
    QList<int> expected;
    for (qsizetype start = 0; start < keys.size(); start += KeysPerStatement) {
        QList<int> chunk = keys.mid(start, KeysPerStatement);
        std::sort(chunk.begin(), chunk.end());
        for (const int key : chunk)
            if (whole.GetBySeqNo(key) && !expected.contains(key))
                expected << key;
    }
    QStringList keyTexts;
    for (const int key : keys)
        keyTexts << QString::number(key);
    const QString list = keyTexts.join(QLatin1Char(','));
    TQvx_Segment_Usage_List listed;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, listed, segmentList({n.S1}), false, false);
    const int kept = TPreparedStatementCache::Size(con);
    listed.clear();
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, listed, list, false, false);
    QCOMPARE(TPreparedStatementCache::Size(con), kept);
    QList<int> answered;
    for (const auto &row : listed) {
        answered << row->Segment_Seq_No.first();
        QCOMPARE(usageText(*row), usageText(*whole.GetBySeqNo(row->Segment_Seq_No.first())));
    }
    QCOMPARE(answered, expected);
}

// The route finder takes a lane of a segregation as the database does: "lv" carries an "LV"
// cable, and so does " Lv " (stored codes are trimmed on write, but not every file was).
void TestSegmentUsage::segregationCodesCompareAlike_data()
{
    QTest::addColumn<QString>("laneCode");
    QTest::addColumn<QString>("cableCode");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << "LV" << "LV" << true;
    QTest::newRow("lower lane") << "lv" << "LV" << true;
    QTest::newRow("mixed cable") << "LV" << "Lv" << true;
    QTest::newRow("blanks") << " lv " << "LV" << true;
    QTest::newRow("umlaut") << "ÖL" << "öl" << true;
    QTest::newRow("other") << "IC" << "LV" << false;
    QTest::newRow("prefix") << "LV" << "LV2" << false;
}

void TestSegmentUsage::segregationCodesCompareAlike()
{
    QFETCH(QString, laneCode);
    QFETCH(QString, cableCode);
    QFETCH(bool, same);
    QCOMPARE(TSegregation_Utils::SameCode(laneCode, cableCode), same);
    TQvx_Segment_Usage_List lanes;
    auto lane = std::make_unique<TQvx_Segment_Usage>();
    lane->Segment_Seq_No = {7};
    lane->Segment_Name = QStringLiteral("S7");
    lane->Segregation_Code = laneCode;
    lane->Length = 4;
    lanes.push_back(std::move(lane));
    TSegmentList graph;
    graph.LoadList(cableCode, lanes);
    QCOMPARE(graph.size(), same ? 1 : 0);
}

static TTestRegistration<TestSegmentUsage> registration;
#include "tst_segmentusage.moc"
