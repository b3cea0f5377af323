// Guards the cable catalogue and gland gateways on both engines: cross sections listed once in
// order of first appearance, drum values rounded, counts of used and unused types, text order of
// specification wires, glands used at either cable end, and the cable wires made from a
// specification found again by colour.
#include "CableWire.h"
#include "Cable_Spec.h"
#include "DbCableGlandTable.h"
#include "DbCableSpecTable.h"
#include "DbCableSpecWireTable.h"
#include "DbCableTypeTable.h"
#include "NotImplemented.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

namespace {
int addSpec(TDbObj &aDb, const QString &aCode, float aCrossSection, int aGroups = 1, int aWires = 3)
{
    TCable_Spec spec;
    spec.Cable_Spec_Code = aCode;
    spec.Cross_Sec_Size = aCrossSection;
    spec.Nbr_Groups = aGroups;
    spec.Nbr_Wires = aWires;
    spec.SaveNewToDatabase(aDb.SDACCon());
    return spec.Cable_Spec_Seq_No;
}
} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void crossSections_data() { AddEngineRows(); }
    void crossSections();
    void cableTypes_data() { AddEngineRows(); }
    void cableTypes();
    void specificationWires_data() { AddEngineRows(); }
    void specificationWires();
    void cableWiresFollowTheirSpecification_data() { AddEngineRows(); }
    void cableWiresFollowTheirSpecification();
    void glands_data() { AddEngineRows(); }
    void glands();

private:
    TProjectFixture m_fixture;
};

void TestCatalogue::crossSections()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addSpec(*db, QStringLiteral("C"), 1.5f);
    addSpec(*db, QStringLiteral("A"), 1.5f);
    addSpec(*db, QStringLiteral("B"), 0.75f);
    addSpec(*db, QStringLiteral("D"), 2.5f);
    addSpec(*db, QStringLiteral("E"), 2.50f);
    QCOMPARE(db->Table<TDbCableSpecTable>().LoadCrossSections(),
             QStringList({QStringLiteral("1.5"), QStringLiteral("0.75"), QStringLiteral("2.5")}));
    const auto specs = db->Table<TDbCableSpecTable>().LoadTable();
    QCOMPARE(specs.front()->CABLE_SPEC_CODE, QStringLiteral("A"));
    QCOMPARE(specs.front()->NBR_WIRES, 3);
    QCOMPARE(specs.front()->Modify.INSERTED_BY, QStringLiteral("TESTER"));
}

void TestCatalogue::cableTypes()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &types = db->Table<TDbCableTypeTable>();
    const int spec = addSpec(*db, QStringLiteral("NYY 3x2.5"), 2.5f);
    for (const QString &name : {QStringLiteral("T10"), QStringLiteral("T2"), QStringLiteral("T3")})
        QCOMPARE(types.Add(name, QString(), QString(), QStringLiteral("Kabelwerk"), QString(), QString(), spec,
                           500.12345, 10.0004),
                 0);
    const auto t2 = types.Get(QStringLiteral("t2"));
    QVERIFY(t2);
    QCOMPARE(t2->MAX_DRUM_LENGTH, 500.123);
    QCOMPARE(t2->DRUM_LENGTH_MARGIN_PCT, 10.0);
    QCOMPARE(t2->SUPPLIER, QStringLiteral("Kabelwerk"));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE_TYPE"), QStringLiteral("DESCRIPTION IS NULL AND SHEATH_COLOR IS NULL")), 3);
    QCOMPARE(types.LoadTableToCb(), QStringList({QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T10")}));
    QCOMPARE(types.LoadTableBySpec(QStringLiteral("nyy 3x2.5")).size(), size_t(3));

    // A type must point to a specification.
    QCOMPARE(types.Add(QStringLiteral("T4"), QString(), QString(), QString(), QString(), QString(), 0, 0, 0), -2);
    QVERIFY(LastDbError().startsWith(QStringLiteral("Add : ")));

    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE) VALUES ('W-1', 't2')"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE) VALUES ('W-2', 'T2')"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-3')"));
    QCOMPARE(types.GetCableTypeCount(), 3);
    QCOMPARE(types.GetCableTypeUsedCount(), 1);
    QCOMPARE(types.GetCableTypeUnusedCount(), 2);
    QVERIFY(types.Used(QStringLiteral("T2")));
    QVERIFY(!types.Delete(QStringLiteral("T2")));
    QVERIFY(LastDbError().contains(QStringLiteral("is in use")));
    QVERIFY(types.Exists(QStringLiteral("T2")));
    QVERIFY(types.Delete(QStringLiteral("T3")));
    QCOMPARE(types.GetCableTypeCount(), 2);
    QCOMPARE(types.Update(QStringLiteral("T10"), QStringLiteral("Ten"), QStringLiteral("black"), QString(), QString(),
                          QString(), spec, 250, 5),
             0);
    QCOMPARE(types.Get(QStringLiteral("T10"))->SHEATH_COLOR, QStringLiteral("black"));
}

void TestCatalogue::specificationWires()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &wires = db->Table<TDbCableSpecWireTable>();
    QVERIFY(!wires.HasSpecWires(QStringLiteral("S1")));
    for (const QString &group : {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1")})
        QCOMPARE(wires.Add(QStringLiteral("S1"), group, QStringLiteral("1"), QStringLiteral("BK")), 0);
    QCOMPARE(wires.Add(QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("1"), QString()), 0);
    QCOMPARE(wires.Add(QStringLiteral("S2"), QString(), QStringLiteral("2"), QStringLiteral("RD")), -2);
    QStringList groups;
    for (const auto &wire : wires.LoadTable(QStringLiteral("s1")))
        groups << wire->WIRE_GROUP;
    QCOMPARE(groups, QStringList({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2")}));
    QCOMPARE(wires.LoadTable(QString()).size(), size_t(4));
    QVERIFY(wires.HasSpecWires(QStringLiteral("S1")));
    const auto wire = wires.Get(QStringLiteral("S1"), QStringLiteral("10"), QStringLiteral("1"));
    QVERIFY(wire && !wires.Used(wire->CAB_SPEC_W_SEQ_NO));
    QCOMPARE(wires.Update(wire->CAB_SPEC_W_SEQ_NO, QStringLiteral("BU")), 0);
    QCOMPARE(wires.GetBySeqNo(wire->CAB_SPEC_W_SEQ_NO)->WIRE_COLOR, QStringLiteral("BU"));
    QVERIFY(wires.Delete(wire->CAB_SPEC_W_SEQ_NO));
    QVERIFY(!wires.Exists(QStringLiteral("S1"), QStringLiteral("10"), QStringLiteral("1")));
    QVERIFY(wires.DeleteAll(QStringLiteral("S1")));
    QVERIFY(!wires.HasSpecWires(QStringLiteral("S1")));
    QVERIFY(wires.HasSpecWires(QStringLiteral("S2")));
}

void TestCatalogue::cableWiresFollowTheirSpecification()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int spec = addSpec(*db, QStringLiteral("NYY 4x1.5"), 1.5f, 1, 4);
    auto &specWires = db->Table<TDbCableSpecWireTable>();
    const QStringList colours{QStringLiteral("BN"), QStringLiteral("BK"), QStringLiteral("GY"), QStringLiteral("BU")};
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(specWires.Add(QStringLiteral("NYY 4x1.5"), QStringLiteral("1"), QString::number(i + 1), colours.at(i)), 0);
    QCOMPARE(db->Table<TDbCableTypeTable>().Add(QStringLiteral("NYY-J 4x1.5"), QString(), QString(), QString(), QString(),
                                                QString(), spec, 0, 0),
             0);
    const int cable = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE) VALUES ('W-7', 'NYY-J 4x1.5')"),
                                    QStringLiteral("CABLE_SEQ_NO"));
    // The wires of the cable as the synchronisation writes them: one per wire of its specification.
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                                   "SELECT C.CABLE_SEQ_NO, W.WIRE_GROUP, W.WIRE_NO, W.WIRE_COLOR FROM CABLE C "
                                   "JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE "
                                   "JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO "
                                   "JOIN CABLE_SPEC_WIRE W ON W.CABLE_SPEC_CODE = S.CABLE_SPEC_CODE"));

    const auto specification = TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), spec);
    QCOMPARE(TCableWire::GetCablewireCount(db->SDACCon(), cable), specification->Nbr_Groups * specification->Nbr_Wires);
    for (const auto &specWire : specWires.LoadTable(QStringLiteral("NYY 4x1.5"))) {
        const auto wire = TCableWire::Get(db->SDACCon(), cable, specWire->WIRE_COLOR.toLower());
        QVERIFY2(wire, qPrintable(specWire->WIRE_COLOR));
        QCOMPARE(wire->WIRE_GROUP, specWire->WIRE_GROUP);
        QCOMPARE(wire->WIRE_NO, specWire->WIRE_NO);
        QCOMPARE(wire->TAG_SEQ_NO, cable);
    }
    QVERIFY(!TCableWire::Get(db->SDACCon(), cable, QStringLiteral("YE")));
    QCOMPARE(TCableWire::GetCablewireCount(db->SDACCon(), cable + 1), 0);
}

void TestCatalogue::glands()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &glands = db->Table<TDbCableGlandTable>();
    for (const QString &size : {QStringLiteral("M25"), QStringLiteral("M16"), QStringLiteral("M20"), QStringLiteral("M9"),
                                QStringLiteral("M12")})
        QCOMPARE(glands.Add(QStringLiteral("EX"), size, QString(), QString(), QString(), QString(), QString(), QString()), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE_GLAND"),
                       QStringLiteral("THREAD_SIZE_METR IS NULL AND THREAD_SIZE_INCH IS NULL AND I_DIAM_MIN IS NULL "
                                      "AND I_DIAM_MAX IS NULL AND O_DIAM_MIN IS NULL AND O_DIAM_MAX IS NULL")),
             5);
    QStringList sizes;
    for (const auto &gland : glands.LoadTable(QStringLiteral("ex")))
        sizes << gland->GLAND_SIZE;
    QCOMPARE(sizes, QStringList({"M12", "M16", "M20", "M25", "M9"}));
    QCOMPARE(glands.LoadTableToCb(QStringLiteral("EX")), QStringList({"M9", "M12", "M16", "M20", "M25"}));

    const auto m20 = glands.Get(QStringLiteral("EX"), QStringLiteral("m20"));
    QVERIFY(m20);
    QCOMPARE(glands.Update(m20->GLAND_SEQ_NO, QStringLiteral("M20x1.5"), QString(), QStringLiteral("6"),
                           QStringLiteral("12"), QString(), QString()),
             0);
    QCOMPARE(glands.GetBySeqNo(m20->GLAND_SEQ_NO)->I_DIAM_MAX, QStringLiteral("12"));
    QVERIFY(!glands.Used(m20->GLAND_SEQ_NO));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, TO_GLAND_SEQ_NO) VALUES ('W-1', %1)").arg(m20->GLAND_SEQ_NO));
    QVERIFY(glands.Used(m20->GLAND_SEQ_NO));
    QVERIFY(!glands.Delete(m20->GLAND_SEQ_NO));
    QVERIFY(glands.Exists(QStringLiteral("EX"), QStringLiteral("M20")));
    QCOMPARE(glands.Update(99999, QStringLiteral("x"), QString(), QString(), QString(), QString(), QString()), 0);
    QVERIFY(glands.Delete(99999));
}

static TTestRegistration<TestCatalogue> registration;
#include "tst_catalogue.moc"
