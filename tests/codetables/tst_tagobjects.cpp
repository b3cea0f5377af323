// Guards tags, terminal rows and points, connections and cable wires as objects on both engines:
// a tag saved without category, the terminal connections of an equipment (both ends of a wire,
// text order), deletes that take their dependants along or nothing at all, and the operations
// that were never filled in failing at once.
#include "AssertionError.h"
#include "CableWire.h"
#include "Conn.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "NotImplemented.h"
#include "ProjectFixture.h"
#include "Tag.h"
#include "TermPoint.h"
#include "TermRow.h"
#include "TestRegistry.h"

#include <functional>

namespace {
int saveTag(TDbObj &aDb, const QString &aTagNo)
{
    TTag tag;
    tag.TAG_NO = aTagNo;
    tag.Save(aDb.SDACCon());
    return tag.TAG_SEQ_NO;
}

int saveRow(TDbObj &aDb, int aTag, const QString &aName, const QString &aDescription = QString())
{
    TTermRow row;
    row.TAG_SEQ_NO = aTag;
    row.TERM_ROW_ID1 = aName;
    row.DESCRIPTION = aDescription;
    row.Save(aDb.SDACCon());
    return row.TERM_ROW_SEQ_NO;
}

int savePoint(TDbObj &aDb, int aRow, const QString &aNumber)
{
    TTermPoint point;
    point.TERM_ROW_SEQ_NO = aRow;
    point.TERM_NO = aNumber;
    point.Save(aDb.SDACCon());
    return point.TERM_SEQ_NO;
}

int saveWire(TDbObj &aDb, int aCable, const QString &aNumber, const QString &aColour)
{
    return InsertFixture(aDb, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                                             "VALUES (%1, '1', :NO, :COLOR)").arg(aCable),
                         QStringLiteral("CABLE_WIRE_SEQ_NO"), {aNumber, aColour});
}

int saveConn(TDbObj &aDb, int aWire, int aFrom, int aTo)
{
    TConn conn;
    conn.CABLE_WIRE_SEQ_NO = aWire;
    conn.FROM_TERM_SEQ_NO = aFrom;
    conn.TO_TERM_SEQ_NO = aTo;
    conn.FROM_CONN_POINT = QStringLiteral("L");
    conn.TO_CONN_POINT = QStringLiteral("R");
    conn.Save(aDb.SDACCon());
    return conn.CONN_SEQ_NO;
}

// What the connection list shows of each row.
QStringList connectionLines(const TObjList<TTermConnection> &aRows)
{
    QStringList lines;
    for (const auto &row : aRows)
        lines << QStringLiteral("%1/%2 %3 %4.%5 %6")
                     .arg(row->GetTermRowAndDesc(), row->GetTermNoAndDesc(), row->CABLE_SIDE, row->CABLE_NAME,
                          row->WIRE_NO, row->CONNECTION_POINT);
    return lines;
}
} // namespace

class TestTagObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagSavedAndCompared_data() { AddEngineRows(); }
    void tagSavedAndCompared();
    void terminalConnections_data() { AddEngineRows(); }
    void terminalConnections();
    void terminalsAndConnections_data() { AddEngineRows(); }
    void terminalsAndConnections();
    void deleteTagTakesItsDocumentsOrNothing_data() { AddEngineRows(); }
    void deleteTagTakesItsDocumentsOrNothing();
    void neverFilledInFailAtOnce_data();
    void neverFilledInFailAtOnce();

private:
    TProjectFixture m_fixture;
};

void TestTagObjects::tagSavedAndCompared()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    TTag tag;
    tag.TAG_NO = QStringLiteral("P-1");
    tag.DESCRIPTION = QStringLiteral("Main panel");
    tag.OP_STATUS_HIST = QStringLiteral("created");
    tag.Save(db->SDACCon());
    QCOMPARE(tag.TAG_CATEGORY, QStringLiteral("PL"));
    QVERIFY(tag.TAG_SEQ_NO > 0);
    QCOMPARE(CountRows(*db, QStringLiteral("TAG"),
                       QStringLiteral("TAG_CATEGORY = 'PL' AND SYSTEM_NO IS NULL AND PROJECT_CODE = '' AND REMARK = ''")),
             1);

    const auto loaded = TTag_Utils::GetTagFromDb(db->SDACCon(), tag.TAG_SEQ_NO);
    QVERIFY(loaded->EqualTo(tag));
    QCOMPARE(loaded->OP_STATUS_HIST, QStringLiteral("created"));
    QCOMPARE(loaded->INSERTED_BY, QStringLiteral("TESTER"));
    auto copy = loaded->Copy();
    QVERIFY(copy->EqualTo(*loaded));
    QVERIFY(copy->OP_STATUS_HIST.isEmpty()); // Assign leaves the history
    copy->DESCRIPTION = QStringLiteral("main panel");
    QVERIFY(!copy->EqualTo(*loaded));

    copy->SYSTEM_NO = QString();
    copy->TAG_CATEGORY = QStringLiteral("JB"); // not written by an update
    TTag_Utils::UpdateTag(db->SDACCon(), *copy);
    const auto updated = TTag_Utils::GetTagFromDb(db->SDACCon(), tag.TAG_SEQ_NO);
    QCOMPARE(updated->DESCRIPTION, QStringLiteral("main panel"));
    QCOMPARE(updated->TAG_CATEGORY, QStringLiteral("PL"));

    // Lookups by number see the tags of cables too.
    RunFixture(*db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('W-1', 'CABLE')"));
    QVERIFY(TTag_Utils::DoesTagExistInDb(db->SDACCon(), QStringLiteral("w-1")));
    QVERIFY(TTag_Utils::GetTagSeqNo(db->SDACCon(), QStringLiteral("W-1")) > tag.TAG_SEQ_NO);
    QCOMPARE(TTag_Utils::GetTagSeqNo(db->SDACCon(), QStringLiteral("W-2")), -1);
    QString missing;
    try {
        TTag_Utils::GetTagFromDb(db->SDACCon(), 999);
    } catch (const TObjectError &error) {
        missing = error.message();
    }
    QCOMPARE(missing, QStringLiteral("No tag found for Seq. no: 999"));
}

void TestTagObjects::terminalConnections()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int panel = saveTag(*db, QStringLiteral("P-1"));
    const int x1 = saveRow(*db, panel, QStringLiteral("X1"), QStringLiteral("Main"));
    const int x2 = saveRow(*db, panel, QStringLiteral("X2"));
    const int t2 = savePoint(*db, x1, QStringLiteral("2"));
    const int t10 = savePoint(*db, x1, QStringLiteral("10"));
    const int t5 = savePoint(*db, x2, QStringLiteral("5"));
    RunFixture(*db, QStringLiteral("UPDATE TERMPOINT SET TERM_NO_DESC = 'PE' WHERE TERM_SEQ_NO = %1").arg(t5));
    const int cable = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-1')"), QStringLiteral("CABLE_SEQ_NO"));
    saveConn(*db, saveWire(*db, cable, QStringLiteral("1"), QStringLiteral("BK")), t2, t10); // both ends on P-1
    saveConn(*db, saveWire(*db, cable, QStringLiteral("2"), QStringLiteral("BU")), t5, 0);

    QCOMPARE(connectionLines(TTag_Utils::GetTermConnections(db->SDACCon(), panel, -1, -1)),
             QStringList({"X1 (Main)/10 To W-1.1 R", "X1 (Main)/2 From W-1.1 L", "X2/5 (PE) From W-1.2 L"}));
    QCOMPARE(connectionLines(TTag_Utils::GetTermConnections(db->SDACCon(), panel, x2, -1)),
             QStringList({"X2/5 (PE) From W-1.2 L"}));
    QCOMPARE(connectionLines(TTag_Utils::GetTermConnections(db->SDACCon(), panel, -1, t2)),
             QStringList({"X1 (Main)/2 From W-1.1 L"}));
    QVERIFY(TTag_Utils::GetTermConnections(db->SDACCon(), panel + 1, -1, -1).empty());

    // The gateway's test agrees: the cable is connected to this equipment and to no other.
    const int box = saveTag(*db, QStringLiteral("JB-1"));
    QVERIFY(db->Table<TDbTagTable>().UsedConnected(panel, cable));
    QVERIFY(!db->Table<TDbTagTable>().UsedConnected(box, cable));
}

void TestTagObjects::terminalsAndConnections()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int panel = saveTag(*db, QStringLiteral("P-1"));
    const int row = saveRow(*db, panel, QStringLiteral("  X1 "), QStringLiteral(" Main "));
    const auto loadedRow = TTermRow::Get(db->SDACCon(), row);
    QCOMPARE(loadedRow->TERM_ROW_ID1, QStringLiteral("X1"));
    QCOMPARE(loadedRow->DESCRIPTION, QStringLiteral("Main"));
    QCOMPARE(TTermRow::GetByTagAndName(db->SDACCon(), panel, QStringLiteral("x1"))->TERM_ROW_SEQ_NO, row);
    QVERIFY(!TTermRow::GetByTagAndName(db->SDACCon(), panel, QStringLiteral("X9")));
    QCOMPARE(TTermRow::LoadByTagSeqNo(db->SDACCon(), panel).size(), size_t(1));

    const int point = savePoint(*db, row, QStringLiteral(" 7 "));
    QCOMPARE(TQvxSQLQuery::GetString(db->SDACCon(), QStringLiteral("SELECT TERM_ALPHA_CODE FROM TERMPOINT WHERE TERM_SEQ_NO = :K"), point),
             QStringLiteral("A"));
    RunFixture(*db, QStringLiteral("UPDATE TERMPOINT SET TERM_ALPHA_CODE = 'B' WHERE TERM_SEQ_NO = %1").arg(point));
    auto loadedPoint = TTermPoint::Get(db->SDACCon(), point);
    QCOMPARE(loadedPoint->TERM_NO, QStringLiteral("7"));
    loadedPoint->TERM_NO = QStringLiteral("8");
    loadedPoint->TERM_NO_DESC = QStringLiteral("L1");
    TTermPoint::Update(db->SDACCon(), *loadedPoint);
    QCOMPARE(TQvxSQLQuery::GetString(db->SDACCon(), QStringLiteral("SELECT TERM_ALPHA_CODE FROM TERMPOINT WHERE TERM_SEQ_NO = :K"), point),
             QStringLiteral("B"));
    QCOMPARE(TTermPoint::GetByTermrowAndName(db->SDACCon(), row, QStringLiteral("8"))->TERM_NO_DESC, QStringLiteral("L1"));
    QVERIFY(!TTermPoint::GetByTermrowAndName(db->SDACCon(), row, QStringLiteral("7")));
    QCOMPARE(TTermPoint::LoadByTermRowSeqNo(db->SDACCon(), row).size(), size_t(1));

    const int cable = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-1')"), QStringLiteral("CABLE_SEQ_NO"));
    const int wire = saveWire(*db, cable, QStringLiteral("1"), QStringLiteral("BK"));
    const int conn = saveConn(*db, wire, point, 0);
    QCOMPARE(CountRows(*db, QStringLiteral("CONN"), QStringLiteral("TO_TERM_SEQ_NO IS NULL AND DIRECTION = 'N'")), 1);
    auto loadedConn = TConn::GetByWire(db->SDACCon(), wire);
    QCOMPARE(loadedConn->CONN_SEQ_NO, conn);
    QCOMPARE(loadedConn->FROM_TERM_SEQ_NO, point);
    QCOMPARE(loadedConn->TO_TERM_SEQ_NO, 0);
    loadedConn->TO_TERM_SEQ_NO = point;
    loadedConn->FROM_TERM_SEQ_NO = -1;
    loadedConn->Update(db->SDACCon());
    QCOMPARE(CountRows(*db, QStringLiteral("CONN"), QStringLiteral("FROM_TERM_SEQ_NO IS NULL AND TO_TERM_SEQ_NO = %1").arg(point)), 1);
    QVERIFY(!TConn::GetByWire(db->SDACCon(), wire + 1));

    // The row goes with its points; the connection row stays.
    QVERIFY(TTermRow::Delete(db->SDACCon(), row));
    QCOMPARE(CountRows(*db, QStringLiteral("TERMPOINT")), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("TERMROW")), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("CONN")), 1);
    QString missing;
    try {
        TTermRow::Get(db->SDACCon(), row);
    } catch (const TAssertionError &error) {
        missing = error.message();
    }
    QCOMPARE(missing, QStringLiteral("No termRow found for given seq no?"));
    missing.clear();
    try {
        TTermPoint::Get(db->SDACCon(), point);
    } catch (const TAssertionError &error) {
        missing = error.message();
    }
    QCOMPARE(missing, QStringLiteral("No terminal found for given seq no?"));
}

void TestTagObjects::deleteTagTakesItsDocumentsOrNothing()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int kept = saveTag(*db, QStringLiteral("P-1"));
    const int gone = saveTag(*db, QStringLiteral("P-2"));
    auto &docs = db->Table<TDbTagDocTable>();
    QCOMPARE(docs.Add(kept, QStringLiteral("p1.pdf"), QString(), QString(), QStringLiteral("PL")), 0);
    QCOMPARE(docs.Add(gone, QStringLiteral("p2.pdf"), QString(), QString(), QStringLiteral("PL")), 0);
    QCOMPARE(docs.Add(gone, QStringLiteral("w.pdf"), QString(), QString(), QStringLiteral("CABLE")), 0);

    QString error;
    QVERIFY(TTag_Utils::DeleteTag(db->SDACCon(), gone, error));
    QVERIFY(error.isEmpty());
    QVERIFY(!TTag_Utils::DoesTagExistInDb(db->SDACCon(), QStringLiteral("P-2")));
    QVERIFY(!docs.HasDoc(gone, QStringLiteral("PL")));
    QVERIFY(docs.HasDoc(gone, QStringLiteral("CABLE"))); // a cable's links share the number, not the owner

    // A tag that cannot be deleted keeps its documents.
    if (engine == kSQLiteEngine) {
        RunFixture(*db, QStringLiteral("CREATE TRIGGER KEEP_TAGS BEFORE DELETE ON TAG BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    } else {
        RunFixture(*db, QStringLiteral("CREATE FUNCTION KEEP_TAGS() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kept'; END $$ "
                                       "LANGUAGE plpgsql"));
        RunFixture(*db, QStringLiteral("CREATE TRIGGER KEEP_TAGS BEFORE DELETE ON TAG FOR EACH ROW EXECUTE FUNCTION KEEP_TAGS()"));
    }
    QVERIFY(!TTag_Utils::DeleteTag(db->SDACCon(), kept, error));
    QCOMPARE(error, QStringLiteral("Cannot delete tag"));
    QVERIFY(TTag_Utils::DoesTagExistInDb(db->SDACCon(), QStringLiteral("P-1")));
    QVERIFY(docs.HasDoc(kept, QStringLiteral("PL")));
}

void TestTagObjects::neverFilledInFailAtOnce_data()
{
    QTest::addColumn<std::function<void()>>("call");
    QTest::addColumn<QString>("message");
    const QSqlDatabase none;
    QTest::newRow("TConn.Get") << std::function<void()>([=] { TConn::Get(none, 1); })
                               << QStringLiteral("TConn.Get not implemented");
    QTest::newRow("TConn.Delete") << std::function<void()>([=] { TConn::Delete(none, 1); })
                                  << QStringLiteral("TConn.Delete not implemented");
    QTest::newRow("TCableWire.Get") << std::function<void()>([=] { TCableWire::Get(none, 1); })
                                    << QStringLiteral("TCableWire.Get not implemented");
    QTest::newRow("TCableWire.Delete") << std::function<void()>([=] { TCableWire::Delete(none, 1); })
                                       << QStringLiteral("TCableWire.Delete not implemented");
    QTest::newRow("TCableWire.Save") << std::function<void()>([=] { TCableWire().Save(none); })
                                     << QStringLiteral("TCableWire.Save not implemented");
}

void TestTagObjects::neverFilledInFailAtOnce()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QString, message);
    QString raised;
    try {
        call();
    } catch (const TNotImplementedError &error) {
        raised = error.message();
    }
    QCOMPARE(raised, message);
}

static TTestRegistration<TestTagObjects> registration;
#include "tst_tagobjects.moc"
