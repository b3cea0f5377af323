// Guards cableways, node connections and segments on both engines: computed lengths, the
// duplicate-place check to the centimetre, moving offsets and back, finding connections by name
// in any case and by nodes in either direction, lanes copied, narrowed and repaired, and the
// offset texts and direction words of extended segments.
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

#include <cmath>

class TestCableway : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lengthsAndPlaces_data() { AddEngineRows(); }
    void lengthsAndPlaces();
    void connections_data() { AddEngineRows(); }
    void connections();
    void lanes_data() { AddEngineRows(); }
    void lanes();
    void offsetText_data();
    void offsetText();
    void direction_data();
    void direction();

private:
    TProjectPerEngine m_projects;
};

void TestCableway::lengthsAndPlaces()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const int e = AddNode(con, QStringLiteral("E"), 0, 0, 0);
    const int f = AddNode(con, QStringLiteral("F"), 3, 4, 0);
    const int ef = AddConnection(con, QStringLiteral("E-F"), e, f);
    const int tray = TypeKey(con, QStringLiteral("Tray300"));

    DomainSettings().AutomaticSegmentLength = true;
    const int raised = AddCableway(con, ef, tray, 0, 1, MakeCablewayOffset(0, 0, 0.5f, 0, 0, 0.5f));
    const int sloped = AddCableway(con, ef, tray, 0, 1, MakeCablewayOffset(0, 0, 0.5f, 0, 0, 0));
    DomainSettings().AutomaticSegmentLength = false;
    QVERIFY(std::fabs(TCableWayUtils::Get(con, raised)->CWY_LENGTH - 5) < 1e-5);
    QVERIFY(std::fabs(TCableWayUtils::Get(con, sloped)->CWY_LENGTH - std::sqrt(25.25)) < 1e-5);

    // The same place is refused (either direction, to the centimetre); nothing is inserted.
    TCableWay twin;
    twin.CWY_NCO_SEQ_NO = ef;
    twin.CWY_CWT_SEQ_NO = tray;
    twin.CWY_FROM_DZ = 0.504;
    twin.CWY_TO_DZ = 0.496;
    const int cableways = IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY"));
    QVERIFY(!TCableWayUtils::SaveNewCableway(con, twin, true));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY")), cableways);
    QCOMPARE(TCableWayUtils::GetByNodesOffs(con, f, e, 0, 0, 0.5, 0, 0, 0.5), raised);
    QCOMPARE(TCableWayUtils::GetByNodesOffs(con, f, e, 0, 0, 0, 0, 0, 0.5), sloped);
    QCOMPARE(TCableWayUtils::GetByNodesOffs(con, e, f, 0, 0, 0.506, 0, 0, 0.5), -1);
    twin.CWY_LENGTH = -2;
    QVERIFY_THROWS_EXCEPTION(TObjectError, TCableWayUtils::SaveNewCableway(con, twin, false));

    // Moving a group of cableways and back.
    TCableWayUtils::OffsetCableways(con, {raised, sloped}, MakeCablewayOffset(0, 0, 0.12345f, 0, 0, 0.12345f), false);
    QVERIFY(std::fabs(TCableWayUtils::Get(con, raised)->CWY_FROM_DZ - 0.623) < 1e-6);
    QVERIFY(std::fabs(TCableWayUtils::Get(con, sloped)->CWY_TO_DZ - 0.123) < 1e-6);
    TCableWayUtils::OffsetCableways(con, {raised, sloped}, MakeCablewayOffset(0, 0, 0.12345f, 0, 0, 0.12345f), true);
    QVERIFY(std::fabs(TCableWayUtils::Get(con, raised)->CWY_FROM_DZ - 0.5) < 1e-6);
    TCableWayUtils::OffsetCableways(con, {}, MakeCablewayOffset(1, 1, 1, 1, 1, 1), false);

    // Every cableway recomputed at once; the network's A-B tray then measures 10 m.
    TCableWayUtils::SetCalculatedSegmentlength(con, 0);
    QVERIFY(std::fabs(TCableWayUtils::Get(con, net.CW2)->CWY_LENGTH - 10) < 1e-5);
    QCOMPARE(TCableWayUtils::GetCablewaysOnNC(con, ef).size(), size_t(2));
    QVERIFY(TCableWayUtils::CablewayTypeIsUsed(con, tray));
    QVERIFY(TCableWayUtils::Delete(con, sloped));
    QVERIFY_THROWS_EXCEPTION(TObjectError, TCableWayUtils::Get(con, sloped));

    const std::unique_ptr<TCableWay> copy = TCableWayUtils::Get(con, raised)->Copy();
    QCOMPARE(copy->CWY_SEQ_NO, 0);
    QCOMPARE(copy->CWY_NCO_SEQ_NO, ef);
    QCOMPARE(copy->CWY_FROM_DZ, 0.5);
}

void TestCableway::connections()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    QCOMPARE(TNode_ConnectionUtils::GetNCO_Seq_No_For(con, QStringLiteral("  a-b ")), net.AB);
    QVERIFY(TNode_ConnectionUtils::NameExists(con, QStringLiteral("b-c")));
    QVERIFY(!TNode_ConnectionUtils::NameExists(con, QStringLiteral("A-C")));
    QVERIFY(!TNode_ConnectionUtils::GetByName(con, QStringLiteral("nothing")));
    bool switched = true;
    QCOMPARE(TNode_ConnectionUtils::GetNCO_Seq_No_For(con, net.A, net.B, switched), net.AB);
    QVERIFY(!switched);
    QCOMPARE(TNode_ConnectionUtils::GetNCO_Seq_No_For(con, net.C, net.B, switched), net.BC);
    QVERIFY(switched);
    QCOMPARE(TNode_ConnectionUtils::GetNCO_Seq_No_For(con, net.A, net.C, switched), -1);
    QCOMPARE(TNode_ConnectionUtils::GetNodeConnectionName(con, net.B, net.A, 0, switched), QStringLiteral("A-B"));
    QVERIFY(switched);
    QVERIFY(TNode_ConnectionUtils::GetNodeConnectionName(con, net.A, net.B, net.AB, switched).isEmpty());
    QVERIFY(TNode_ConnectionUtils::DoCableWaysExistsForNodeConnection(con, net.AB));

    std::unique_ptr<TNode_Connection> connection = TNode_ConnectionUtils::Load(con, net.AB);
    connection->NCO_DESCRIPTION = QStringLiteral("  main tray run  ");
    connection->NCO_UPDATED_DATE = QDateTime::currentDateTime();
    connection->NCO_UPDATED_BY = QStringLiteral("ENG2");
    TNode_ConnectionUtils::Update(con, *connection);
    const std::unique_ptr<TNode_Connection> updated = TNode_ConnectionUtils::Load(con, net.AB);
    QCOMPARE(updated->NCO_DESCRIPTION, QStringLiteral("main tray run"));
    QCOMPARE(updated->NCO_UPDATED_BY, QStringLiteral("ENG2"));
    QCOMPARE(TSegmentExtendedUtils::GetSegmentExtendedByNode(con, net.A).size(), size_t(4));
    QCOMPARE(TSegmentExtendedUtils::GetSegmentExtendedByNode(con, net.D).size(), size_t(1));
}

void TestCableway::lanes()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const int cw = AddCableway(con, net.BC, TypeKey(con, QStringLiteral("Tray300")), 5, 1,
                               MakeCablewayOffset(0, 0, 0.9f, 0, 0, 0.9f));
    const int wide = AddLane(con, cw, QStringLiteral("wide"), QStringLiteral("LV"), 0, 60);
    AddLane(con, cw, QStringLiteral("narrow"), QStringLiteral("IC"), 1, 40);

    // 1 mm of a 300 mm tray is 0.3333 per cent of its width.
    TSegmentUtils::DecrementLargestSegmentBy1mm(con, cw, 300);
    QVERIFY(std::fabs(TSegmentUtils::GetSegmentFromDb(con, wide)->CABLEWAY_FILL_PCT - 59.6667f) < 1e-4f);
    QVERIFY_THROWS_EXCEPTION(TObjectError, TSegmentUtils::DecrementLargestSegmentBy1mm(con, cw, 0));

    const int copyCw = AddCableway(con, net.BC, TypeKey(con, QStringLiteral("Tray300")), 5, 1,
                                   MakeCablewayOffset(0, 0, 1.2f, 0, 0, 1.2f));
    QList<int> olds;
    QList<int> news;
    TSegmentUtils::CopySegmentsForCableway(con, cw, copyCw, &olds, &news);
    QCOMPARE(olds.size(), 2);
    QCOMPARE(news.size(), 2);
    std::unique_ptr<TSegment> original = TSegmentUtils::GetSegmentFromDb(con, olds.first());
    std::unique_ptr<TSegment> copied = TSegmentUtils::GetSegmentFromDb(con, news.first());
    QCOMPARE(copied->CWY_SEQ_NO, copyCw);
    copied->SEGMENT_SEQ_NO = original->SEGMENT_SEQ_NO;
    copied->CWY_SEQ_NO = original->CWY_SEQ_NO;
    copied->UPDATED_BY = QStringLiteral("someone else");
    QVERIFY(copied->EqualTo(*original));
    copied->SEGMENT_NAME = QStringLiteral("other");
    QVERIFY(!copied->EqualTo(*original));

    // Area on the tray is kept (shape 1 allows every method); the count by segregation is trimmed.
    TSegmentUtils::ValidateSegmentInstallationReferenceMethod(con);
    QCOMPARE(TSegmentUtils::GetSegmentFromDb(con, wide)->INSTALLATION_REFERENCE_METHOD, 0);
    QCOMPARE(TSegmentUtils::GetSegmentCount(con, QStringLiteral(" ic ")),
             IntOf(con, QStringLiteral("SELECT count(*) FROM SEGMENT WHERE SEGREGATION_CODE = 'IC'")));
    const QStringList unused = TSegmentUtils::GetSegmentsNotUsed(con);
    QCOMPARE(unused.first(), QStringLiteral("segment_seq_no#Nodeconnection name#Segment name#Cableway type#Segregation#From node#To node"));
    QVERIFY(unused.size() > 2);
    QCOMPARE(TSegmentUtils::InstallationMethodsForShape(3).size(), 4);
    QCOMPARE(TSegmentUtils::InstallationMethodsForShape(0).first().first, QStringLiteral("Area"));
    QVERIFY(TSegmentUtils::InstallationMethodsForShape(-1).isEmpty());
    QVERIFY_THROWS_EXCEPTION(TObjectError, TSegmentUtils::UpdateToDefaultFillAndWeightFactors(con));

    TSegmentUtils::Delete(con, news.last());
    QVERIFY_THROWS_EXCEPTION(TObjectError, TSegmentUtils::GetSegmentFromDb(con, news.last()));
    QVERIFY_THROWS_EXCEPTION(TObjectError, TSegmentExtendedUtils::LoadSegmentExtended(con, news.last()));
}

void TestCableway::offsetText_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<double>("dz");
    QTest::addColumn<QString>("text");
    QTest::newRow("z alone") << 0.0 << 0.005 << -0.3 << QStringLiteral("Z:-0.3");
    QTest::newRow("x and z") << 0.25 << 0.0 << 0.3 << QStringLiteral("X:0.25 Z:0.3");
    QTest::newRow("within 1 cm") << 0.01 << -0.01 << 0.0 << QString();
}

void TestCableway::offsetText()
{
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(double, dz);
    QFETCH(QString, text);
    QCOMPARE(TSegmentExtendedUtils::OffsetText(dx, dy, dz), text);
}

void TestCableway::direction_data()
{
    QTest::addColumn<double>("toX");
    QTest::addColumn<double>("toY");
    QTest::addColumn<double>("toZ");
    QTest::addColumn<QString>("direction");
    QTest::newRow("level along x and y") << 3.0 << 4.0 << 0.005 << QStringLiteral("Horizontal");
    QTest::newRow("riser") << 0.004 << -0.004 << 3.0 << QStringLiteral("Vertical");
    QTest::newRow("slope") << 3.0 << 0.0 << 3.0 << QStringLiteral("Diagonal");
}

void TestCableway::direction()
{
    QFETCH(double, toX);
    QFETCH(double, toY);
    QFETCH(double, toZ);
    QFETCH(QString, direction);
    TSegmentExtended segment;
    segment.ToX = toX;
    segment.ToY = toY;
    segment.ToZ = toZ;
    QCOMPARE(TSegmentExtendedUtils::DirectionOf(segment), direction);
}

static TTestRegistration<TestCableway> registration;
#include "tst_cableway.moc"
