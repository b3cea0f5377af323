// Guards the node page on both engines: a save writes only what the user changed (an untouched
// position is never rounded), refuses a position within 1 cm of another node, text that is no
// position and positions beyond the limits, and lands whole or not at all, also with the lengths
// that follow a moved node; deletes refuse nodes in use (also as via nodes); copies refuse a
// taken name or position; the grids list the segments and neighbours of a node.
#include "NodeSearchListModel.h"
#include "StringUtils.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"
#include "uFrmNode.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {
// The static cast has no runtime check, so it relies on the window keeping a TFrmNode under
// TPageKind::Nodes.
TFrmNode &NodePage(TLoggedOnMain &aMain)
{
    return *static_cast<TFrmNode *>(aMain.window().Page(TPageKind::Nodes));
}

// Lists aName on the node page and starts editing it.
void EditNode(TLoggedOnMain &aMain, const QString &aName)
{
    TFrmNode &page = NodePage(aMain);
    // The jump comes first because editing applies to the node the page has loaded. A key of 0 or
    // less means that the name was not found, and the check then leaves this helper before edit
    // mode is switched on.
    page.JumpToNode(aName);
    QVERIFY(page.NodeKey() > 0);
    // The window and the page each hold their own mode, so both are switched, the window first.
    aMain.window().SetMode(true, true);
    page.SetEditMode(true);
}

// Reads one stored coordinate past the page, so a test sees what the table holds and not what the
// field shows. The axis is a column name, which SQL cannot take as a bound parameter, so it is put
// into the text; callers pass literals such as "X".
double Coordinate(const char *aAxis, const QString &aNode)
{
    return RealOf(QStringLiteral("SELECT %1 FROM NODE WHERE NODE_NO = '%2'").arg(QLatin1String(aAxis), aNode));
}

// An entry's index in the result equals its grid row. QTableWidget::item returns null for a cell
// that was never filled, and such a cell becomes an empty string instead of being skipped.
QStringList GridColumn(const QTableWidget *aGrid, int aColumn)
{
    QStringList texts;
    for (int row = 0; row < aGrid->rowCount(); ++row)
        texts << (aGrid->item(row, aColumn) ? aGrid->item(row, aColumn)->text() : QString());
    return texts;
}
} // namespace

class TestNodePage : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesWhatWasChanged_data();
    void saveWritesWhatWasChanged();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void movedNodeRecomputesLengths_data();
    void movedNodeRecomputesLengths();
    void deleteRefusesNodesInUse_data();
    void deleteRefusesNodesInUse();
    void copyChecksNameAndPosition_data();
    void copyChecksNameAndPosition();
    void renameIsCheckedAndWrittenBySave();
    void searchAndGrids_data();
    void searchAndGrids();
};

void TestNodePage::saveWritesWhatWasChanged_data()
{
    // EngineRow fills the engine column, so the values streamed below start with the second
    // column. An empty description, x or z means that the test leaves that field untouched;
    // storedX and storedZ are what the table must hold afterwards, whether the save went through
    // or not.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("z");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<double>("storedX");
    QTest::addColumn<double>("storedZ");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The field shows 1.23 for the stored 1.234. A save that wrote the shown text back would
        // store 1.23, so this row fails as soon as an untouched position is written.
        EngineRow(engine, "description only keeps X = 1.234") << "Moved tray" << "" << "" << true << 1.234 << 7.0 << "";
        EngineRow(engine, "typed comma decimal") << "" << "2,5" << "" << true << 2.5 << 7.0 << "";
        // T-2 lies at 20 / 0 / 10, so the typed 20.005 / 0 / 9.995 is half a centimetre off in X
        // and in Z, about 0.7 cm in all. The description typed along with it must not be saved
        // either.
        EngineRow(engine, "within 1 cm of T-2 refused")
            << "Moved tray" << "20.005" << "9.995" << false << 1.234 << 7.0
            << "Node with same coordinates (within 1 cm) already exists\nNode : T-2 Location : ";
        // Y and Z equal those of T-2 and X differs by 2 cm: a distance on one axis is enough to
        // make a position its own.
        EngineRow(engine, "2 cm away on one axis accepted") << "" << "20.02" << "10" << true << 20.02 << 10.0 << "";
        // The number at the start of the text must not be taken for the whole: X stays 1.234 and
        // does not become 1.5.
        EngineRow(engine, "not a number refused") << "" << "1.5m" << "" << false << 1.234 << 7.0
                                                  << "Error in value: 1.5m\nA node position lies between -999999999 and "
                                                     "999999999 m.";
        // One below the lowest value allowed, so the row tests the limit itself.
        EngineRow(engine, "beyond the limit refused")
            << "" << "" << "-1000000000" << false << 1.234 << 7.0
            << "Error in value: -1000000000\nA node position lies between -999999999 and 999999999 m.";
    }
}

void TestNodePage::saveWritesWhatWasChanged()
{
    QFETCH(QString, engine);
    QFETCH(QString, description);
    QFETCH(QString, x);
    QFETCH(QString, z);
    QFETCH(bool, saved);
    QFETCH(double, storedX);
    QFETCH(double, storedZ);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // T-1 has a third decimal in X that the page does not show, and T-2 is the neighbour the
    // distance rows are measured against. Both must be stored before the page looks T-1 up.
    AddNode(ProjectCon(), QStringLiteral("T-1"), 1.234, 0, 7);
    AddNode(ProjectCon(), QStringLiteral("T-2"), 20, 0, 10);
    EditNode(main, QStringLiteral("T-1"));
    TFrmNode &page = NodePage(main);
    // Makes sure that shown and stored value really differ; without this the row about the
    // untouched position would prove nothing.
    QCOMPARE(page.NodePosX->text(), QStringLiteral("1.23"));
    if (!description.isEmpty())
        page.NodeDescEd->setText(description);
    if (!x.isEmpty())
        page.NodePosX->setText(x);
    if (!z.isEmpty())
        page.NodePosZ->setText(z);
    page.SaveButton()->click();
    // Leaving edit mode is the page's sign of a successful save; after a refusal it has to stay in
    // it.
    QCOMPARE(page.EditMode(), !saved);
    // The whole list is compared, so a successful save must be silent and a refused one must give
    // exactly one message.
    QCOMPARE(main.fixture.ui->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(Coordinate("X", QStringLiteral("T-1")), storedX);
    QCOMPARE(Coordinate("Z", QStringLiteral("T-1")), storedZ);
    if (!saved) {
        // After a refusal the field keeps the text as typed, for example "1.5m", so that the user
        // can correct it.
        QCOMPARE(page.NodePosX->text(), x.isEmpty() ? QStringLiteral("1.23") : x);
        // COALESCE makes a NULL and an empty description read alike. In the 1 cm row this shows
        // that the valid description was held back together with the refused position.
        QVERIFY(TextOf(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') FROM NODE WHERE NODE_NO = 'T-1'")).isEmpty());
    }
}

void TestNodePage::failedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("autoLength");
    QTest::addColumn<QString>("failingTable");
    QTest::addColumn<QString>("failingEvent");
    // The rows let the save fail at three successive steps: the node's position, the cableway
    // lengths and the routed cable lengths. The later the failure, the more has been written that
    // must be taken back.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // UPDATE OF x is the SQL trigger event for an update that sets column x, so an update of
        // the node's texts alone does not set it off.
        EngineRow(engine, "position after the texts") << false << "NODE" << "UPDATE OF x";
        // Automatic lengths must be on in this row and the next: without them a moved node leaves
        // CABLEWAY and CABLE alone, and the forced failure would never be met.
        EngineRow(engine, "cableway length after the node") << true << "CABLEWAY" << "UPDATE";
        EngineRow(engine, "routed length after the cableways") << true << "CABLE" << "UPDATE";
    }
}

void TestNodePage::failedSaveWritesNothing()
{
    QFETCH(QString, engine);
    QFETCH(bool, autoLength);
    QFETCH(QString, failingTable);
    QFETCH(QString, failingEvent);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    GlobalData->AutomaticSegmentLength = autoLength;
    // Picks a node at the from end of a connection that has a cableway, a segment and a cable
    // routed over it, so moving it touches all three tables. The ORDER BY makes the choice the
    // same on each run and engine.
    const QString node = TextOf(QStringLiteral(
        "SELECT N.NODE_NO FROM NODE N JOIN NODE_CONNECTION NC ON NC.NCO_FROM_NODE_SEQ_NO = N.NODE_SEQ_NO "
        "JOIN CABLEWAY W ON W.CWY_NCO_SEQ_NO = NC.NCO_SEQ_NO JOIN SEGMENT S ON S.CWY_SEQ_NO = W.CWY_SEQ_NO "
        "JOIN CABLE_ROUTE R ON R.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO ORDER BY N.NODE_SEQ_NO"));
    QVERIFY(!node.isEmpty());
    const double x = Coordinate("X", node);
    const QString lengths = QStringLiteral("SELECT SUM(CWY_LENGTH) FROM CABLEWAY");
    const QString routed = QStringLiteral("SELECT SUM(ROUTED_LEN) FROM CABLE");
    // Sums over the whole tables are taken so that a change to other cableways or cables than
    // those at this node can show up too.
    const double cablewaysBefore = RealOf(lengths);
    const double routedBefore = RealOf(routed);
    EditNode(main, node);
    TFrmNode &page = NodePage(main);
    page.NodeDescEd->setText(QStringLiteral("Raised"));
    // The new position is 1.5 m away, far more than the rounding to two decimals could hide, so
    // the save has lengths to recompute.
    page.NodePosX->setText(FormatFloatPattern(x + 1.5, QStringLiteral("0.00")));
    // The failure is set up after the page has loaded the node and removed right after the click,
    // so it hits the save under test and neither the set-up nor the checks.
    FailOn(ProjectCon(), failingTable, failingEvent);
    page.SaveButton()->click();
    StopFailing(ProjectCon(), failingTable);
    // The page keeps both edit mode and the typed text, so the user can save again without typing
    // anything anew.
    QVERIFY(page.EditMode());
    QCOMPARE(page.NodeDescEd->text(), QStringLiteral("Raised"));
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    QVERIFY(main.fixture.ui->messages.constFirst().contains(QStringLiteral("forced failure")));
    QCOMPARE(Coordinate("X", node), x);
    // The node comes from the demo data and may have a description of its own, so the check is
    // that the new text did not arrive, not that the column is empty.
    QVERIFY(TextOf(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') FROM NODE WHERE NODE_NO = '%1'").arg(node))
            != QStringLiteral("Raised"));
    // In the CABLE row the node and its cableways had been updated before the failure; equal sums
    // show that those earlier steps were rolled back as well.
    QCOMPARE(RealOf(lengths), cablewaysBefore);
    QCOMPARE(RealOf(routed), routedBefore);
}

void TestNodePage::movedNodeRecomputesLengths_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("autoLength");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "automatic lengths") << true;
        EngineRow(engine, "lengths kept") << false;
    }
}

void TestNodePage::movedNodeRecomputesLengths()
{
    QFETCH(QString, engine);
    QFETCH(bool, autoLength);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    GlobalData->AutomaticSegmentLength = autoLength;
    // The first routed cableway and one cable over it; its connection's from node is moved up 2 m.
    const int cableway = IntOf(ProjectCon(), QStringLiteral("SELECT S.CWY_SEQ_NO FROM CABLE_ROUTE R JOIN SEGMENT S "
                                                            "ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO ORDER BY S.CWY_SEQ_NO"));
    // Walks from the cableway through its connection to the from node, the end that is moved
    // below.
    const QString node = TextOf(QStringLiteral("SELECT N.NODE_NO FROM CABLEWAY W JOIN NODE_CONNECTION NC ON "
                                               "NC.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO JOIN NODE N ON N.NODE_SEQ_NO = "
                                               "NC.NCO_FROM_NODE_SEQ_NO WHERE W.CWY_SEQ_NO = %1")
                                    .arg(cableway));
    // The route's TAG_SEQ_NO is used as the cable's key: the same number selects the row in CABLE
    // by CABLE_SEQ_NO below.
    const int cable = IntOf(ProjectCon(), QStringLiteral("SELECT R.TAG_SEQ_NO FROM CABLE_ROUTE R JOIN SEGMENT S ON "
                                                         "S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO WHERE S.CWY_SEQ_NO = %1 "
                                                         "ORDER BY R.TAG_SEQ_NO")
                                              .arg(cableway));
    const QString lengthSql = QStringLiteral("SELECT CWY_LENGTH FROM CABLEWAY WHERE CWY_SEQ_NO = %1").arg(cableway);
    const QString routedSql = QStringLiteral("SELECT ROUTED_LEN FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(cable);
    const double lengthBefore = RealOf(lengthSql);
    const double routedBefore = RealOf(routedSql);
    EditNode(main, node);
    TFrmNode &page = NodePage(main);
    const double z = Coordinate("Z", node);
    // The text has two decimals, so the exact comparison with z + 2 further down needs a demo node
    // whose Z has no more than two.
    page.NodePosZ->setText(FormatFloatPattern(z + 2, QStringLiteral("0.00")));
    page.SaveButton()->click();
    QVERIFY(!page.EditMode());
    QCOMPARE(Coordinate("Z", node), z + 2);
    const double lengthAfter = RealOf(lengthSql);
    // With the setting off the move itself is still saved, as checked above, while both lengths
    // keep their old values.
    if (!autoLength) {
        QCOMPARE(lengthAfter, lengthBefore);
        QCOMPARE(RealOf(routedSql), routedBefore);
        return;
    }
    // Asks for a clear growth instead of an exact length, so the test does not repeat the
    // calculation. By plain geometry a level 10 m run raised 2 m at one end becomes about 10.2 m
    // long.
    QVERIFY(lengthAfter > lengthBefore + 0.1);
    // The cable must grow by what its cableway grew, to within 1 cm. If the cableway goes from
    // 10.0 to 10.2, a routed length of 35.0 has to become 35.2. This relies on no other cableway
    // of the cable's route being changed by the move.
    QVERIFY(qAbs(RealOf(routedSql) - routedBefore - (lengthAfter - lengthBefore)) < 0.01);
}

void TestNodePage::deleteRefusesNodesInUse_data()
{
    QTest::addColumn<QString>("engine");
    // The use column says what refers to the node before the delete: nothing, a via entry of a
    // cable route, or a connection that ends at it.
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("deleted");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "unused node deleted") << "" << false << true;
        EngineRow(engine, "via node kept") << "via" << false << false;
        EngineRow(engine, "connection end kept") << "connection" << false << false;
        EngineRow(engine, "failed delete kept and said") << "" << true << false;
    }
}

void TestNodePage::deleteRefusesNodesInUse()
{
    QFETCH(QString, engine);
    QFETCH(QString, use);
    QFETCH(bool, failing);
    QFETCH(bool, deleted);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = AddNode(ProjectCon(), QStringLiteral("T-1"), 70, 70, 70);
    // The via entry refers to the node without any connection, the case that a check of the
    // connections alone would miss.
    if (use == QStringLiteral("via"))
        RunSql(ProjectCon(), QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, "
                                            "INSERTED_DATE, INSERTED_BY) VALUES (1, %1, 1, '2026-01-01', 'T')")
                                 .arg(key));
    // Joins the new node to the node with key 1, so that it is one end of a connection.
    if (use == QStringLiteral("connection"))
        AddConnection(ProjectCon(), QStringLiteral("T-1-N-101"), key, 1);
    TFrmNode &page = NodePage(main);
    page.JumpToNode(QStringLiteral("T-1"));
    // Set up after the jump, so that reading and listing the node are not affected and the DELETE
    // itself is what fails.
    if (failing)
        FailOn(ProjectCon(), QStringLiteral("NODE"), QStringLiteral("DELETE"));
    page.DelNode();
    if (failing)
        StopFailing(ProjectCon(), QStringLiteral("NODE"));
    // The table, the list and the count text must agree: a node that was not deleted may not
    // vanish from the page either.
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO = 'T-1'")), deleted ? 0 : 1);
    QCOMPARE(page.Nodes()->rowCount(), deleted ? 0 : 1);
    QCOMPARE(page.CountText(), deleted ? QStringLiteral("Count : 0") : QStringLiteral("Count : 1"));
    const QStringList &messages = main.fixture.ui->messages;
    // A node in use is refused before the user is asked: the refusal is the only message.
    // Otherwise the confirmation question comes first.
    if (!use.isEmpty())
        QCOMPARE(messages, QStringList{QStringLiteral("Can not delete item, item is used")});
    else
        QCOMPARE(messages.constFirst(), QStringLiteral("Delete this item : T-1 ?"));
    // After the confirmed question the failure must reach the user as the last message instead of
    // being swallowed.
    if (failing)
        QVERIFY(messages.constLast().contains(QStringLiteral("forced failure")));
}

void TestNodePage::copyChecksNameAndPosition_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Typed in lower case, but the test looks for T-3: the name is stored in upper case.
        EngineRow(engine, "new name and position") << "t-3" << "41" << "";
        // An empty x leaves the dialog's preset position, which is that of T-1 itself, so the copy
        // collides with its own source.
        EngineRow(engine, "position of the source") << "T-3" << "" << "Node: T-1 Location :  has same coordinates "
                                                                         "(within 1 cm). Choose different coordinates.";
        // The lower-case name must be recognised as the existing N-101, so the comparison has to
        // use the upper-case form.
        EngineRow(engine, "name taken") << "n-101" << "41" << "The name is already used.";
        EngineRow(engine, "name of blanks") << "   " << "41" << "Please choose a name.";
        // 256 characters are one more than the longest name allowed.
        EngineRow(engine, "over-long name") << QString(256, QLatin1Char('A')) << "41"
                                            << "The node name is longer than 255 characters.";
    }
}

void TestNodePage::copyChecksNameAndPosition()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QString, x);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    AddNode(ProjectCon(), QStringLiteral("T-1"), 40, 40, 40);
    TFrmNode &page = NodePage(main);
    page.JumpToNode(QStringLiteral("T-1"));
    bool shot = false;
    // The handler must be in place before CopySelectedNode opens the dialog. It works on the
    // test's locals by reference, which is fine because it runs while that call is still in
    // progress.
    OnNextDialog([&](QDialog &aDialog) {
        auto *nameEd = aDialog.findChild<QLineEdit *>(QStringLiteral("NameEd"));
        // QLineEdit cuts text to its maximum length. The limit is raised so that the over-long
        // name reaches the check behind the OK button in full.
        nameEd->setMaxLength(1000);
        nameEd->setText(name);
        if (!x.isEmpty())
            aDialog.findChild<QLineEdit *>(QStringLiteral("PosX"))->setText(x);
        aDialog.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        shot = SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages-copy-node.png"));
        // A refused copy leaves the dialog open. It has to be closed here, or CopySelectedNode
        // would not return.
        if (aDialog.isVisible())
            aDialog.reject();
    });
    page.CopySelectedNode();
    // Set inside the handler, so it also proves that the dialog came up at all.
    QVERIFY(shot);
    const bool copied = message.isEmpty();
    QCOMPARE(main.fixture.ui->messages, copied ? QStringList() : QStringList{message});
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO = 'T-3'")), copied ? 1 : 0);
    // The jump listed T-1 alone, so a successful copy makes two rows.
    QCOMPARE(page.Nodes()->rowCount(), copied ? 2 : 1);
    if (copied) {
        QCOMPARE(page.NodeNoEd->text(), QStringLiteral("T-3"));
        // X is the typed value and Y is taken over from the source: one changed axis is enough for
        // a copy.
        QCOMPARE(Coordinate("X", QStringLiteral("T-3")), 41.0);
        QCOMPARE(Coordinate("Y", QStringLiteral("T-3")), 40.0);
    }
}

void TestNodePage::renameIsCheckedAndWrittenBySave()
{
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        TLoggedOnMain main(engine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        EditNode(main, QStringLiteral("N-101"));
        TFrmNode &page = NodePage(main);
        // One answer per click. The first equals the current name; the second is trimmed and put
        // in upper case to N-102, which is taken; the third brings no message; the fourth becomes
        // N-900 and replaces it. That is why four clicks leave two messages.
        QStringList answers{QStringLiteral("N-101"), QStringLiteral(" n-102 "), QStringLiteral("N 101 A"),
                            QStringLiteral(" n-900 ")};
        // Stands in for the name dialog. Each call uses up one answer, so the number of clicks
        // below must not exceed the number of answers.
        page.AskNewNodeName = [&](const QString &) { return std::optional<QString>(answers.takeFirst()); };
        for (int i = 0; i < 4; ++i)
            page.tbChangeNodeNo->click();
        QCOMPARE(main.fixture.ui->messages,
                 QStringList({QStringLiteral("The node name has not changed"),
                              QStringLiteral("Cannot change name\nThe given name: N-102 already exists in the database")}));
        QCOMPARE(page.NodeNoEd->text(), QStringLiteral("N-900"));
        page.SaveButton()->click();
        QVERIFY(!page.EditMode());
        QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO = 'N-900'")), 1);
        // The list row is expected to still carry the name it was read with, even though the table
        // now holds the new one.
        QCOMPARE(page.Nodes()->RowAt(0).NodeNo, QStringLiteral("N-101"));
    }
}

void TestNodePage::searchAndGrids_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "demo network");
}

void TestNodePage::searchAndGrids()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // In SQL LIKE an underscore matches any single character. Taken as a pattern, "n_" would also
    // find NA1 and N-101; the single hit below shows that it is searched as plain text, and
    // regardless of case.
    AddNode(ProjectCon(), QStringLiteral("N_1"), 90, 0, 0);
    AddNode(ProjectCon(), QStringLiteral("NA1"), 91, 0, 0);
    TFrmNode &page = NodePage(main);
    page.Init();
    page.NodeSearchEd->setText(QStringLiteral("n_"));
    page.SearchButton()->click();
    QCOMPARE(page.CountText(), QStringLiteral("Count : 1"));
    QCOMPARE(page.Nodes()->RowAt(0).NodeNo, QStringLiteral("N_1"));
    // An empty search text means no restriction: the list must be as long as the table, the two
    // nodes added above included.
    page.NodeSearchEd->clear();
    page.SearchButton()->click();
    const int all = page.Nodes()->rowCount();
    QCOMPARE(all, IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM NODE")));
    QCOMPARE(page.Nodes()->RowAt(0).NodeNo, QStringLiteral("N-101"));
    // The node without segments: both grids a header and one empty row.
    page.JumpToNode(QStringLiteral("NA1"));
    QCOMPARE(page.NodeNodeSegmentsCount(), 0);
    // rowCount does not include the header, so the 1 is the empty row, while the segment count
    // itself is 0.
    QCOMPARE(page.NodeSegmentsGrid->rowCount(), 1);
    QCOMPARE(page.NodeNodeGrid->rowCount(), 1);
    // A demo node between two connections: one node row per connection.
    page.JumpToNode(QStringLiteral("N-102"));
    // The 2 is the key of N-102 in the demo data. The node may be at either end of a connection,
    // hence the OR.
    const int segments = IntOf(ProjectCon(), QStringLiteral(
        "SELECT count(*) FROM SEGMENT S JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO JOIN NODE_CONNECTION NC ON "
        "NC.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO WHERE NC.NCO_FROM_NODE_SEQ_NO = 2 OR NC.NCO_TO_NODE_SEQ_NO = 2"));
    QCOMPARE(page.NodeNodeSegmentsCount(), segments);
    QCOMPARE(page.NodeSegmentsGrid->rowCount(), segments + 1);
    QStringList neighbours = GridColumn(page.NodeNodeGrid, 0);
    // The grid ends in an empty row and may have other blank cells; they are dropped so that only
    // names are compared.
    neighbours.removeAll(QString());
    QVERIFY(neighbours.contains(QStringLiteral("N-101")));
    QVERIFY(neighbours.contains(QStringLiteral("N-103")));
    // removeDuplicates returns how many entries it removed, so 0 means that a neighbour is listed
    // once even where its connection carries several segments.
    QCOMPARE(neighbours.removeDuplicates(), 0);
    QString jumped;
    // Replaces the jump to the connection page by a recorder, so the double click can be checked
    // by the name it hands over.
    page.JumpToNCProc = [&](const QString &aName) { jumped = aName; };
    page.NodeSegmentsGrid->setCurrentCell(0, 0);
    page.NodeSegmentsGridDblClick(page.NodeSegmentsGrid);
    QCOMPARE(jumped, page.NodeSegmentsGrid->item(0, 0)->text());
    main.window().resize(1280, 800);
    main.window().show();
    // The window must be on screen before the picture is taken, and the node page must be the one
    // in front, hence the page action after it.
    QVERIFY(QTest::qWaitForWindowExposed(&main.window()));
    main.window().PageAction(TPageKind::Nodes)->trigger();
    page.JumpToNode(QStringLiteral("N-102"));
    // The engine is part of the file name, so the second run does not overwrite the picture of the
    // first.
    QVERIFY(SaveScreenshot(page, QStringLiteral("/tmp/objpages-node-page-%1.png").arg(engine)));
}

#include "tst_nodepage.moc"
// Nothing refers to this object; it is there for its constructor, which runs at program start.
static TTestRegistration<TestNodePage> registration;
