// Guards the cable object on both engines: a cable goes in, loads back equal, changes and goes
// out with its wires, connections, route, documents and via nodes (no row left in any table that
// refers to cables); writers land whole or not at all when a later statement fails; bad input
// (a name that exists in another letter case, negative lengths, a power factor above 1) is
// refused with a clear error and nothing written.
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
const QString kOtherCategory = QStringLiteral("PL");

TCable sampleCable(const TNetwork &aNet, int aFromTag, int aToTag)
{
    TCable cable;
    cable.CABLE_NAME = QStringLiteral("W-100");
    cable.CABLE_TYPE = QStringLiteral("CT10");
    cable.SEGREGATION_CODE = QStringLiteral("LV");
    cable.FROM_TAG_SEQ_NO = aFromTag;
    cable.TO_TAG_SEQ_NO = aToTag;
    cable.FROM_NODE_SEQ_NO = aNet.A;
    cable.TO_NODE_SEQ_NO = aNet.C;
    cable.ESTIMATED_LEN = 17.25;
    cable.FROM_TARA_LEN = 1.5;
    cable.PHASES = 3;
    cable.POWER_FACTOR = 0.85;
    cable.VOLTAGE = 400;
    cable.CURRENT = 16;
    cable.SHEATH_COLOR = QStringLiteral("Black");
    cable.CONN_REMARK = QStringLiteral("  spare pair  ");
    cable.INSTALLATION_REFERENCE_METHOD = 1;
    cable.DESCRIPTION = QStringLiteral("Pump feeder");
    cable.REMARK = QStringLiteral("line 1\r\nline 2");
    return cable;
}

int rowsOf(const QSqlDatabase &aCon, const QString &aTable, const QString &aCondition, int aKey)
{
    return IntOf(aCon, QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(aTable, aCondition.arg(aKey)));
}

// The tables whose foreign keys point at CABLE, read from the engine's catalogue.
QStringList tablesReferringToCable(const QSqlDatabase &aCon)
{
    QSqlQuery query(aCon);
    if (TSqlDialect::forConnection(aCon).isPostgres())
        query.exec(QStringLiteral("SELECT upper(rel.relname) FROM pg_constraint c JOIN pg_class rel ON rel.oid = c.conrelid "
                                  "JOIN pg_class ref ON ref.oid = c.confrelid WHERE c.contype = 'f' AND ref.relname = 'cable'"));
    else
        query.exec(QStringLiteral("SELECT upper(m.name) FROM sqlite_master m, pragma_foreign_key_list(m.name) p "
                                  "WHERE m.type = 'table' AND upper(p.\"table\") = 'CABLE'"));
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    tables.sort();
    tables.removeDuplicates();
    return tables;
}

int addTag(const QSqlDatabase &aCon, const QString &aNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES (:NO, 'PL')"));
    query.setStringParam(QStringLiteral("NO"), aNo);
    return int(query.execInsertReturning(QStringLiteral("TAG_SEQ_NO")));
}

} // namespace

class TestCable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lifecycle_data() { AddEngineRows(); }
    void lifecycle();
    void dependantsAreRemoved_data();
    void dependantsAreRemoved();
    void badInputIsRefused_data() { AddEngineRows(); }
    void badInputIsRefused();
    void writersLandWholeOrNotAtAll_data() { AddEngineRows(); }
    void writersLandWholeOrNotAtAll();
    void equalToTolerance();

private:
    TProjectPerEngine m_projects;
};

void TestCable::lifecycle()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    CurrentDbUserId = QStringLiteral("ENG1");
    const int fromTag = addTag(con, QStringLiteral("MSB-1"));
    const int toTag = addTag(con, QStringLiteral("P-1"));

    TCable cable = sampleCable(net, fromTag, toTag);
    TCable_Utils::SaveNewCable(con, cable, true);
    QVERIFY(cable.CABLE_SEQ_NO > 0);
    QCOMPARE(TCable_Utils::GetCableSeqNo(con, QStringLiteral("w-100")), cable.CABLE_SEQ_NO);

    std::unique_ptr<TCable> loaded = TCable_Utils::GetCableFromDb(con, QStringLiteral("W-100"));
    QVERIFY(loaded);
    TCable expected = cable;
    expected.CONN_REMARK = QStringLiteral("spare pair");
    QVERIFY(loaded->EqualTo(expected));
    QCOMPARE(loaded->INSERTED_BY, QStringLiteral("ENG1"));
    QVERIFY(loaded->INSERTED_DATE.isValid());
    QCOMPARE(loaded->CALC_VD_START, 20.0); // the project default of a new cable
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_SEQ_NO = %1 AND SYSTEM_NO IS NULL "
                                       "AND DRUM_SEQ_NO IS NULL AND CABLE_STATUS = 'CR'")
                            .arg(cable.CABLE_SEQ_NO)),
             1);

    loaded->ESTIMATED_LEN = 21;
    loaded->CABLE_TYPE = QStringLiteral("CT20");
    loaded->DESCRIPTION = QString();
    loaded->CABLE_NAME = QStringLiteral("renamed"); // not written by an update
    TCable_Utils::UpdateCable(con, *loaded, true);
    const std::unique_ptr<TCable> changed = TCable_Utils::GetCableFromDb(con, cable.CABLE_SEQ_NO);
    QCOMPARE(changed->CABLE_NAME, QStringLiteral("W-100"));
    loaded->CABLE_NAME = QStringLiteral("W-100");
    QVERIFY(changed->EqualTo(*loaded));

    QString error;
    QVERIFY(TCable_Utils::DeleteCable(con, cable.CABLE_SEQ_NO, error));
    QVERIFY(error.isEmpty());
    QVERIFY(!TCable_Utils::GetCableFromDb(con, QStringLiteral("W-100")));
    QCOMPARE(errorOf([&] { TCable_Utils::GetCableFromDb(con, cable.CABLE_SEQ_NO); }),
             QStringLiteral("No cable found for Seq. no: %1").arg(cable.CABLE_SEQ_NO));
}

void TestCable::dependantsAreRemoved_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        QTest::newRow(qPrintable(engine)) << engine;
}

void TestCable::dependantsAreRemoved()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const int cable = AddCable(con, QStringLiteral("W-DEL"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.C);
    TCable_Route::SaveNewRoute(con, cable, {net.S1, net.S5});
    RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, '1', '1', 'BK')").arg(cable));
    RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, '1', '2', 'BU')").arg(cable));
    RunSql(con, QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, DIRECTION) SELECT CABLE_WIRE_SEQ_NO, 'F' FROM CABLE_WIRE "
                               "WHERE TAG_SEQ_NO = %1").arg(cable));
    RunSql(con, QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, "
                               "INSERTED_BY) VALUES (%1, %2, 1, %3, 'T')").arg(cable).arg(net.B).arg(TSqlDialect::forConnection(con).now()));
    RunSql(con, QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, FILE_NAME, TAG_CATEGORY) VALUES (%1, 1, 'a.pdf', 'CABLE')").arg(cable));
    RunSql(con, QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, FILE_NAME, TAG_CATEGORY) VALUES (%1, 2, 'b.pdf', '%2')")
                    .arg(cable).arg(kOtherCategory));

    // Every table that points at cables (by its foreign keys, or by the cable key it carries).
    QCOMPARE(tablesReferringToCable(con),
             (QStringList{QStringLiteral("CABLE_ROUTE"), QStringLiteral("CABLE_ROUTE_VIA"), QStringLiteral("CABLE_WIRE")}));
    const std::pair<QString, QString> holders[] = {
        {QStringLiteral("CABLE"), QStringLiteral("CABLE_SEQ_NO = %1")},
        {QStringLiteral("CABLE_WIRE"), QStringLiteral("TAG_SEQ_NO = %1")},
        {QStringLiteral("CONN"), QStringLiteral("CABLE_WIRE_SEQ_NO IN (SELECT CABLE_WIRE_SEQ_NO FROM CABLE_WIRE WHERE TAG_SEQ_NO = %1)")},
        {QStringLiteral("CABLE_ROUTE"), QStringLiteral("TAG_SEQ_NO = %1")},
        {QStringLiteral("CABLE_ROUTE_VIA"), QStringLiteral("ROV_TAG_SEQ_NO = %1")},
        {QStringLiteral("TAG_DOC"), QStringLiteral("TAG_SEQ_NO = %1 AND TAG_CATEGORY = 'CABLE'")}};
    for (const auto &[table, condition] : holders)
        QVERIFY2(rowsOf(con, table, condition, cable) > 0, qPrintable(table));
    const int connections = IntOf(con, QStringLiteral("SELECT count(*) FROM CONN"));

    QString error;
    QVERIFY(TCable_Utils::DeleteCable(con, cable, error));
    for (const auto &[table, condition] : holders)
        QVERIFY2(rowsOf(con, table, condition, cable) == 0, qPrintable(table));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CONN")), connections - 2);
    QCOMPARE(rowsOf(con, QStringLiteral("TAG_DOC"), QStringLiteral("TAG_SEQ_NO = %1 AND TAG_CATEGORY = 'PL'"), cable), 1);
}

void TestCable::badInputIsRefused()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    AddCable(con, QStringLiteral("W-DUP"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.B);
    const int cables = IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE"));

    const auto saveFails = [&](TCable aCable, const QString &aSecondLine) {
        const QString message = errorOf([&] { TCable_Utils::SaveNewCable(con, aCable, true); });
        QVERIFY2(message.startsWith(QStringLiteral("Save new cable failed.\r\n") + aSecondLine), qPrintable(message));
        QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE")), cables);
    };
    TCable duplicate = sampleCable(net, 0, 0);
    duplicate.CABLE_NAME = QStringLiteral("w-dup ");
    saveFails(duplicate, QStringLiteral("The name is already used."));

    // Letters outside ASCII fold too, on both engines; "_" and "%" in a name are no wildcards.
    AddCable(con, QStringLiteral("Ölpumpe_1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.B);
    const int withUmlaut = IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE"));
    TCable folded = sampleCable(net, 0, 0);
    folded.CABLE_NAME = QStringLiteral("ÖLPUMPE_1");
    QVERIFY(errorOf([&] { TCable_Utils::SaveNewCable(con, folded, true); }).contains(QStringLiteral("already used")));
    folded.CABLE_NAME = QStringLiteral("ÖLPUMPEX1");
    TCable_Utils::SaveNewCable(con, folded, true);
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE")), withUmlaut + 1);
    QString error;
    QVERIFY(TCable_Utils::DeleteCable(con, folded.CABLE_SEQ_NO, error));
    QVERIFY(TCable_Utils::DeleteCable(con, TCable_Utils::GetCableSeqNo(con, QStringLiteral("Ölpumpe_1")), error));

    TCable negative = sampleCable(net, 0, 0);
    negative.CABLE_NAME = QStringLiteral("W-NEG");
    negative.ESTIMATED_LEN = -0.5;
    saveFails(negative, QStringLiteral("The estimated length of cable \"W-NEG\" must not be negative"));

    TCable unnamed = sampleCable(net, 0, 0);
    unnamed.CABLE_NAME = QStringLiteral("   ");
    saveFails(unnamed, QString()); // the schema refuses it at the insert

    TCable overPowered = sampleCable(net, 0, 0);
    overPowered.CABLE_NAME = QStringLiteral("W-PF");
    overPowered.POWER_FACTOR = 1.5;
    saveFails(overPowered, QString()); // the schema refuses it at the insert, which writes every column

    // A writer told to join a transaction that nobody opened refuses to run alone.
    TCable loose = sampleCable(net, 0, 0);
    loose.CABLE_NAME = QStringLiteral("W-LOOSE");
    QVERIFY(errorOf([&] { TCable_Utils::SaveNewCable(con, loose, false); }).contains(QStringLiteral("transaction")));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE")), cables);
}

void TestCable::writersLandWholeOrNotAtAll()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();

    // The insert of a new cable fails after its name check: nothing stays.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("INSERT"));
    TCable cable = sampleCable(net, 0, 0);
    cable.CABLE_NAME = QStringLiteral("W-HALF");
    const QString message = errorOf([&] { TCable_Utils::SaveNewCable(con, cable, true); });
    StopFailing(con, QStringLiteral("CABLE"));
    QVERIFY2(message.startsWith(QStringLiteral("Save new cable failed.\r\n")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("forced failure")));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_NAME = 'W-HALF'")), 0);

    // An update whose write fails leaves every column as it was, the stamp included.
    TCable_Utils::SaveNewCable(con, cable, true);
    std::unique_ptr<TCable> loaded = TCable_Utils::GetCableFromDb(con, cable.CABLE_SEQ_NO);
    TCable changed = *loaded;
    changed.REMARK = QStringLiteral("new remark");
    changed.ESTIMATED_LEN = 99;
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE OF REMARK"));
    const QString updateMessage = errorOf([&] { TCable_Utils::UpdateCable(con, changed, true); });
    StopFailing(con, QStringLiteral("CABLE"));
    QVERIFY2(updateMessage.startsWith(QStringLiteral("Cable update failed.\r\n")), qPrintable(updateMessage));
    const std::unique_ptr<TCable> kept = TCable_Utils::GetCableFromDb(con, cable.CABLE_SEQ_NO);
    QVERIFY(kept->EqualTo(*loaded));
    QCOMPARE(kept->UPDATED_DATE, loaded->UPDATED_DATE);
    QString removed;
    QVERIFY(TCable_Utils::DeleteCable(con, cable.CABLE_SEQ_NO, removed));

    // The last statement of a delete fails: wires and route stay.
    const int routed = AddCable(con, QStringLiteral("W-KEEP"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.B);
    TCable_Route::SaveNewRoute(con, routed, {net.S1});
    RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO) VALUES (%1, '1', '1')").arg(routed));
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("DELETE"));
    QString error;
    const bool deleted = TCable_Utils::DeleteCable(con, routed, error);
    StopFailing(con, QStringLiteral("CABLE"));
    QVERIFY(!deleted);
    QCOMPARE(error, QStringLiteral("Cannot delete cable"));
    QCOMPARE(rowsOf(con, QStringLiteral("CABLE_WIRE"), QStringLiteral("TAG_SEQ_NO = %1"), routed), 1);
    QCOMPARE(rowsOf(con, QStringLiteral("CABLE_ROUTE"), QStringLiteral("TAG_SEQ_NO = %1"), routed), 1);

    // A segment saved with a new cableway: when the segment fails the cableway goes too.
    const int cableways = IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY"));
    TSegmentExtended segment;
    segment.NCO_Seq_no = net.BC;
    segment.CWT_Seq_no = TypeKey(con, QStringLiteral("Tray300"));
    segment.CWY_Length = 5;
    segment.MAX_WEIGHT_FACTOR = 1;
    segment.SEGMENT_NAME = QStringLiteral("S-new");
    segment.SEGREGATION_CODE = QStringLiteral("LV");
    segment.CABLEWAY_FILL_PCT = 100;
    segment.MAX_FILL_FACTOR = 1;
    FailOn(con, QStringLiteral("SEGMENT"), QStringLiteral("INSERT"));
    const QString segmentError = errorOf([&] { TSegmentExtendedUtils::SaveNewSegmentExtended(con, segment, 0); });
    StopFailing(con, QStringLiteral("SEGMENT"));
    QVERIFY2(segmentError.startsWith(QStringLiteral("Save new cableway / segment failed.\r\n")), qPrintable(segmentError));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY")), cableways);

    // Without the failure the same call creates exactly one cableway and one segment.
    TSegmentExtendedUtils::SaveNewSegmentExtended(con, segment, 0);
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY")), cableways + 1);
    const std::unique_ptr<TSegmentExtended> saved = TSegmentExtendedUtils::LoadSegmentExtended(con, segment.SEGMENT_SEQ_NO);
    QCOMPARE(saved->NCO_Name, QStringLiteral("B-C"));
    QCOMPARE(saved->CWT_Name, QStringLiteral("Tray300"));
    QCOMPARE(saved->Direction, QStringLiteral("Horizontal"));

    // An update of segment and cableway whose segment write fails keeps the old cableway length.
    saved->CWY_Length = 7;
    CurrentDbUserId = QStringLiteral("ENG2");
    FailOn(con, QStringLiteral("SEGMENT"), QStringLiteral("UPDATE"));
    const QString updateError = errorOf([&] { TSegmentExtendedUtils::UpdateSegmentExtended(con, *saved); });
    StopFailing(con, QStringLiteral("SEGMENT"));
    QVERIFY(updateError.startsWith(QStringLiteral("Update cableway / segment failed.\r\n")));
    QCOMPARE(TCableWayUtils::Get(con, saved->CWY_SEQ_NO)->CWY_LENGTH, 5.0f);
    TSegmentExtendedUtils::UpdateSegmentExtended(con, *saved);
    QCOMPARE(TCableWayUtils::Get(con, saved->CWY_SEQ_NO)->CWY_LENGTH, 7.0f);
}

void TestCable::equalToTolerance()
{
    TCable a;
    a.ESTIMATED_LEN = 10;
    TCable b = a;
    b.UPDATED_DATE = QDateTime::currentDateTime();
    b.EDITING_BY = QStringLiteral("someone");
    QVERIFY(a.EqualTo(b));
    b.ESTIMATED_LEN = 10.00005;
    QVERIFY(a.EqualTo(b));
    b.ESTIMATED_LEN = 10.001;
    QVERIFY(!a.EqualTo(b));
    b = a;
    b.DESCRIPTION = QStringLiteral("x");
    QVERIFY(!a.EqualTo(b));
}

static TTestRegistration<TestCable> registration;
#include "tst_cable.moc"
