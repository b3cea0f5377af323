// Guards the equipment and node batch actions on both engines: refused rows listed with their
// reason and never touched, counts of what was really done, a coordinate that is no number
// changing nothing, a coordinate that would make two nodes coincide refused for that node, and
// the lengths at moved nodes following them.
#include "DbTagTable.h"
#include "EquipmentWriter.h"
#include "ObjBatchActions.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"

namespace {
// Gives the key and name pair that the batch actions take. An equipment the project already has,
// such as MSB-01, keeps its row and whatever uses it; a name not yet there, such as E#1, is added
// first, so the lookup of its key finds a row.
TBatchItem Equipment(const QString &aName)
{
    TDbTagTable &tags = GlobalData->Db->Table<TDbTagTable>();
    if (!tags.Exists(aName))
        tags.Add(aName, QString(), QStringLiteral("PL"), QString(), QString(), QString(), QString(), QString(), QString());
    return {tags.Get(aName)->TAG_SEQ_NO, aName};
}

// Reads the stored height back through RealOf, which gives -1 when no row matches, so a node that
// is gone does not pass for one at height 0. The name goes into the SQL as it stands and must not
// contain an apostrophe.
double Z(const QString &aNode)
{
    return RealOf(QStringLiteral("SELECT Z FROM NODE WHERE NODE_NO = '%1'").arg(aNode));
}
} // namespace

// Calls the batch actions directly, without a dialog. A test logs on to a project of the row's
// engine, adds its own rows beside the demonstration's, runs the check or the action, and compares
// both the outcome returned and the rows left in the database.
class TestBatchActions : public QObject
{
    Q_OBJECT
private slots:
    void deleteEquipment_data();
    void deleteEquipment();
    void changeCoordinate_data();
    void changeCoordinate();
    void deleteNodes_data();
    void deleteNodes();
};

void TestBatchActions::deleteEquipment_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "one used, one connected, two free");
}

// The check gets all four items, the delete just the three that pass it, so the refusal of E-2 has
// to come from the delete itself.
void TestBatchActions::deleteEquipment()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const QList<TBatchItem> items{Equipment(QStringLiteral("MSB-01")), Equipment(QStringLiteral("E#1")),
                                  Equipment(QStringLiteral("E-2")), Equipment(QStringLiteral("E-3"))};
    // Counted before the loop adds terminal points, so that the final count can be given relative
    // to the demonstration's own.
    const int demoPoints = IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TERMPOINT"));
    // Starts at 1 because item 0 is MSB-01, which needs no help to be refused. The range "1" to
    // "2" gives two points per equipment, six in all; an empty string returned means success.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(TEquipmentWriter::AddTermRow(*GlobalData->Db, items.at(i).Key, QStringLiteral("X1"), QStringLiteral("1"),
                                              QStringLiteral("2")),
                 QString());
    // E-2 carries a connection on one of its points, which the check of used equipment does not see.
    RunSql(ProjectCon(), QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO) SELECT MIN(P.TERM_SEQ_NO) FROM TERMPOINT P "
                                        "JOIN TERMROW R ON R.TERM_ROW_SEQ_NO = P.TERM_ROW_SEQ_NO WHERE R.TAG_SEQ_NO = %1")
                             .arg(items.at(2).Key));
    // E-2 is missing from this list although it has a connection: the check lets it through, and
    // the delete below must still stop at it.
    QCOMPARE(TObjBatchActions::CheckEquipmentDelete(ProjectCon(), items),
             QStringList{QStringLiteral("MSB-01#Equipment is used.")});
    const int tags = IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG"));
    const TBatchOutcome outcome = TObjBatchActions::DeleteEquipment(ProjectCon(), items.mid(1));
    // E#1 and E-3 go. The refusal of E-2 between them does not end the run or undo the delete
    // before it.
    QCOMPARE(outcome.Done, 2);
    QCOMPARE(outcome.Refused, QStringList{QStringLiteral("E-2#Can not delete item, item is used")});
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG")), tags - 2);
    // Six points were added and the four of E#1 and E-3 went with their equipment, so E-2's two
    // remain above the demonstration's.
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TERMPOINT")), demoPoints + 2);
    // A name with "#" in it is put in quotes, which keeps it apart from the "#" that separates
    // name and reason.
    QCOMPARE(TObjBatchActions::ResultLine(QStringLiteral("E#1"), QStringLiteral("x")), QStringLiteral("\"E#1\"#x"));
}

// The columns zA and zC are the heights expected of T-A and T-C afterwards; both start at 0.
void TestBatchActions::changeCoordinate_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zA");
    QTest::addColumn<double>("zC");
    QTest::addColumn<QStringList>("refused");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "comma decimal") << "1,5" << 1.5 << 1.5 << QStringList();
        // The text is refused as a whole, not read as 1.5. The message belongs to no single node,
        // hence nothing stands before its "#".
        EngineRow(engine, "number with unit") << "1.5m" << 0.0 << 0.0 << QStringList{"#Error in value: 1.5m"};
        // T-A would land on T-B at (80, 0, 5) and stays at 0, while T-C at X 90 is free to move to
        // 5.
        EngineRow(engine, "onto another node") << "5" << 0.0 << 5.0
                                               << QStringList{"T-A#Node T-B lies at the same position (within 1 cm)."};
    }
}

void TestBatchActions::changeCoordinate()
{
    QFETCH(QString, engine);
    QFETCH(QString, text);
    QFETCH(double, zA);
    QFETCH(double, zC);
    QFETCH(QStringList, refused);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const QList<TBatchItem> items{{AddNode(ProjectCon(), QStringLiteral("T-A"), 80, 0, 0), QStringLiteral("T-A")},
                                  {AddNode(ProjectCon(), QStringLiteral("T-C"), 90, 0, 0), QStringLiteral("T-C")}};
    // T-B is not among the items; it is there to be in the way of T-A.
    AddNode(ProjectCon(), QStringLiteral("T-B"), 80, 0, 5);
    const TBatchOutcome outcome = TObjBatchActions::ChangeNodeCoordinate(*GlobalData->Db, items, 2, text, false);
    QCOMPARE(outcome.Refused, refused);
    // A bad number gives one message for both nodes, so one more is taken off: 2 - 1 - 1 = 0. The
    // collision gives 2 - 1 = 1 and the good value 2.
    QCOMPARE(outcome.Done, 2 - int(refused.size()) - (text == QStringLiteral("1.5m") ? 1 : 0));
    QCOMPARE(Z(QStringLiteral("T-A")), zA);
    QCOMPARE(Z(QStringLiteral("T-C")), zC);
}

void TestBatchActions::deleteNodes_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "via node, connection end and free node");
}

void TestBatchActions::deleteNodes()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int via = AddNode(ProjectCon(), QStringLiteral("T-V"), 70, 0, 0);
    const int free = AddNode(ProjectCon(), QStringLiteral("T-F"), 71, 0, 0);
    // This row makes T-V a via node of a cable route, the one thing that sets it apart from the
    // free node T-F.
    RunSql(ProjectCon(), QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, "
                                        "INSERTED_DATE, INSERTED_BY) VALUES (1, %1, 1, '2026-01-01', 'T')").arg(via));
    // N-101 is the demonstration's node with key 1, so no row has to be added for it.
    const QList<TBatchItem> items{{via, QStringLiteral("T-V")}, {1, QStringLiteral("N-101")}, {free, QStringLiteral("T-F")}};
    QCOMPARE(TObjBatchActions::CheckNodeDelete(ProjectCon(), items),
             QStringList({QStringLiteral("T-V#Node is used."), QStringLiteral("N-101#Node is used.")}));
    // Unlike the equipment test, the refused items are passed on too: the delete has to refuse
    // them again by itself.
    const TBatchOutcome outcome = TObjBatchActions::DeleteNodes(ProjectCon(), items);
    QCOMPARE(outcome.Done, 1);
    QCOMPARE(outcome.Refused.size(), 2);
    // T-V and N-101 are still stored, so the two refusals really left their rows alone.
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO IN ('T-V', 'N-101', 'T-F')")), 2);
}

#include "tst_batchactions.moc"
// A static object, so its constructor runs before main; no other code here creates a
// TestBatchActions.
static TTestRegistration<TestBatchActions> registration;
