// Guards the node-connection editor and the split on both engines: every refusal of a new
// connection (names and node pairs in any letter case and direction, a node that is gone) writes
// nothing; a copy lands whole with its chosen cableways or not at all; a split of two trays of
// three lanes gives six new lanes, puts each partner into every route beside the old lane in
// order and recomputes the routed lengths; a refused or failing split leaves every row as it was.
#include "NetworkFixture.h"
#include "NodeConnectionEdit.h"
#include "NodeConnectionSplit.h"
#include "SegmentSplitDlg.h"
#include "TestClassRegistry.h"
#include "uFrmNodeConnection.h"
#include "CablewayLoadModel.h"
#include "uFrmCableWaySegmentList.h"

#include "Node.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Builds the answers of the split dialog for a test. The lengths stay text because reading them is
// part of what the split checks: "3m" must reach it as typed to be refused. The defaults of 3 and
// 5 are both valid, so a test that passes only the from length can be refused for that length
// alone.
TSplitRequest Request(int aNode, const QString &aFrom, const QString &aTo, const QString &aFromLength = QStringLiteral("3"),
                      const QString &aToLength = QStringLiteral("5"))
{
    TSplitRequest request;
    request.newNode = aNode;
    request.fromSideName = aFrom;
    request.toSideName = aTo;
    request.fromSideLength = aFromLength;
    request.toSideLength = aToLength;
    return request;
}
} // namespace

// Qt Test runs the private slots in order of declaration and calls the matching _data slot first
// to get the rows. Each test builds its own TRoutingUiFixture per row, so no row depends on what
// another wrote. Most tests work the same way: take a NetworkDump, provoke a refusal or failure,
// then compare a second dump with the first, which catches a stray change that a check of single
// fields would miss.
class TestNodeConnection : public QObject
{
    Q_OBJECT
private slots:
    void newRefusals_data();
    void newRefusals();
    void copyLandsWhole_data() { AddEngineRows(); }
    void copyLandsWhole();
    void updateRefusesStale_data() { AddEngineRows(); }
    void updateRefusesStale();
    void splitRoutes_data() { AddEngineRows(); }
    void splitRoutes();
    void splitRefusals_data();
    void splitRefusals();
    void splitFailureChangesNothing_data() { AddEngineRows(); }
    void splitFailureChangesNothing();
    void editorNaming_data();
    void editorNaming();
    void editorShowsWholePositions_data() { AddEngineRows(); }
    void editorShowsWholePositions();
    void splitDialog_data() { AddEngineRows(); }
    void splitDialog();
    void editorCopyMode_data() { AddEngineRows(); }
    void editorCopyMode();
};

// Each row breaks one rule for a new connection, and its expected text is compared whole, line
// breaks included. The values streamed into a row must follow the order of the addColumn calls, as
// Qt Test matches them by position and type.
void TestNodeConnection::newRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString between = QStringLiteral("Cannot create or update Node connection\r\nA Connection between the given "
                                           "nodes: ");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase, const char *aFrom, const char *aTo, const char *aName, const QString &aExpected) {
            QTest::addRow("%s: %s", qPrintable(engine), aCase)
                << engine << QString::fromUtf8(aFrom) << QString::fromUtf8(aTo) << QString::fromUtf8(aName) << aExpected;
        };
        // A single blank counts as no node at all, just as the empty text in the next row does.
        row("no from node", " ", "B", "X", QStringLiteral("Please choose a \"From Node\""));
        row("no to node", "A", "", "X", QStringLiteral("Please choose a \"To Node\""));
        // A and N have no connection yet, so the blank name is the only thing left to refuse. The
        // row for the name in other case uses the same free pair for the same reason.
        row("blank name", "A", "N", "  ", QStringLiteral("Please choose a Connection name"));
        row("to node gone", "A", "GONE", "X", QStringLiteral("The node: GONE is not found."));
        row("from node gone", "GONE", "A", "X", QStringLiteral("The node: GONE is not found."));
        row("same node", "a", "A", "X", QStringLiteral("Please choose two different nodes"));
        // The message repeats the node names as they were typed but gives the connection name as
        // stored. In the switched row the user typed b and a, while the last line still reads A-B.
        // The two blanks after "(switched)" belong to the text and must stay for the comparison to
        // match.
        row("pair exists", "A", "B", "X", between + QStringLiteral("A and B already exists:\r\nA-B"));
        row("pair exists switched", "b", "a", "X", between + QStringLiteral("b and a (switched)  already exists:\r\nA-B"));
        row("name in other case", "A", "N", "b-c",
            QStringLiteral("Cannot create or update Node connection\r\nA Connection with the name: b-c already exists"));
    }
}

// Asks for each refusal twice: CheckNew answers it as text, and SaveNew must raise the very same
// text when called directly. This shows that a caller who skips the check still cannot write a
// refused connection.
void TestNodeConnection::newRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildSplitNetwork(project.con());
    const QString before = NetworkDump(project.con());
    int fromKey = 0, toKey = 0;
    const TNodeConnectionDraft draft{from, to, name, QString()};
    QCOMPARE(TNodeConnectionEdit::CheckNew(project.con(), draft, fromKey, toKey), expected);
    QCOMPARE(errorOf([&] { TNodeConnectionEdit::SaveNew(project.con(), draft, 0, {}, false); }), expected);
    QCOMPARE(NetworkDump(project.con()), before);
}

// Copies part of A-B to a new connection A-F in three steps: a copy that fails midway, the same
// copy unhindered, and a copy with an empty choice of cableways. The first two use the same draft,
// so the second succeeds only if the first left no name or node pair behind that would refuse it.
void TestNodeConnection::copyLandsWhole()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const TNodeConnectionDraft draft{QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("A-F"), QStringLiteral("copy")};

    // A failure at the second lane's copy leaves no connection and no cableway behind.
    const QString before = NetworkDump(project.con());
    // Makes inserts into SEGMENT fail, which lets the copy get past its first checks and break
    // while it writes lanes.
    FailOn(project.con(), QStringLiteral("SEGMENT"), QStringLiteral("INSERT"));
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             TNodeConnectionEdit::SaveNew(project.con(), draft, n.AB, {n.trays.at(1)}, true));
    // The failure has to be lifted before the next copy, which inserts lanes into the same table.
    StopFailing(project.con(), QStringLiteral("SEGMENT"));
    QCOMPARE(NetworkDump(project.con()), before);

    // The second tray alone, with its three lanes and its length from the nodes (9 m).
    const int key = TNodeConnectionEdit::SaveNew(project.con(), draft, n.AB, {n.trays.at(1)}, true);
    QVERIFY(key > 0);
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = %1").arg(key)), 1);
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = "
                                                 "S.CWY_SEQ_NO WHERE C.CWY_NCO_SEQ_NO = %1").arg(key)),
             3);
    const auto copied = TCableWayUtils::GetCablewaysOnNC(project.con(), key);
    // 0.3f * 1.0 is a double that holds the float's value, about 0.30000001. A plain 0.3 would
    // differ from it by more than QCOMPARE allows between doubles, so the offset is compared with
    // the float it was made from. The value also shows that the second tray was copied, as the
    // first one lies at 0.
    QCOMPARE(copied.front()->CWY_FROM_DZ, 0.3f * 1.0);
    QVERIFY(qAbs(copied.front()->CWY_LENGTH - 9) < 1e-4);

    // Copy with nothing chosen: the connection alone.
    const TNodeConnectionDraft bare{QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("N-F"), QString()};
    // The source connection is given here too, but with an empty list of cableways. Empty means
    // that none are copied, not that all are.
    const int bareKey = TNodeConnectionEdit::SaveNew(project.con(), bare, n.AB, {}, true);
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = %1").arg(bareKey)), 0);
}

// Follows one loaded copy, shown, through the name check, a refused save and, after a reload, a
// successful one. The last step shows that the refusal hangs on the age of the copy and not on the
// new name, since the same rename then goes through.
void TestNodeConnection::updateRefusesStale()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    auto shown = TNode_ConnectionUtils::Load(project.con(), n.BC);
    // A change of the shown name in letter case only is refused, as the name exists.
    shown->NCO_NAME = QStringLiteral("b-c");
    // The last argument is the name the connection had when it was shown. Changing B-C to b-c is
    // still met with the name-taken message, because the stored name matches it when letter case
    // is ignored.
    QCOMPARE(TNodeConnectionEdit::CheckUpdate(project.con(), *shown, QStringLiteral("B"), QStringLiteral("C"),
                                              QStringLiteral("B-C")),
             TNodeConnectionEdit::NameTakenMessage(QStringLiteral("b-c")));
    shown->NCO_NAME = QStringLiteral("B-C main");
    QCOMPARE(TNodeConnectionEdit::CheckUpdate(project.con(), *shown, QStringLiteral("B"), QStringLiteral("C"),
                                              QStringLiteral("B-C")),
             QString());

    // Another session saved meanwhile: nothing is written.
    auto other = TNode_ConnectionUtils::Load(project.con(), n.BC);
    // This copy is saved with no field altered, and that alone makes the earlier copy stale.
    // Comparing field values would therefore not be enough to tell whether a record was saved in
    // between.
    TNodeConnectionEdit::Update(project.con(), *other, false);
    const QString before = NetworkDump(project.con());
    QString refusal;
    try {
        TNodeConnectionEdit::Update(project.con(), *shown, false);
    } catch (const std::exception &error) {
        refusal = ErrorText(error);
    }
    QVERIFY2(refusal.startsWith(QStringLiteral("The node connection has been changed by ")), qPrintable(refusal));
    QCOMPARE(NetworkDump(project.con()), before);

    // A fresh load is needed here, as the refused copy stays stale however often it is saved.
    shown = TNode_ConnectionUtils::Load(project.con(), n.BC);
    shown->NCO_NAME = QStringLiteral("B-C main");
    TNodeConnectionEdit::Update(project.con(), *shown, false);
    QCOMPARE(TNode_ConnectionUtils::Load(project.con(), n.BC)->NCO_NAME, QStringLiteral("B-C main"));

    // B-C carries the lane BC1, which the routes of two cables use, so it may not be deleted.
    QCOMPARE(TNodeConnectionEdit::CheckDelete(project.con(), n.BC),
             QStringLiteral("Cannot delete Node connection, as it contains routed cables"));
}

// Splits A-B at N into A-N and N-B and checks the lanes, both connections, the cable routes and
// the routed lengths. The old record keeps its key and becomes the from side, while a new record
// takes the to side.
void TestNodeConnection::splitRoutes()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    QVERIFY(qAbs(project.routedLen(n.WAC) - 15.3) < 1e-4);
    auto connection = TNode_ConnectionUtils::Load(project.con(), n.AB);
    const TSplitResult result = TNodeConnectionSplit::Split(
        project.con(), *connection, Request(n.N, QStringLiteral("A-N"), QStringLiteral("N-B")), false);

    // Old and new lanes are returned as two lists in matching order: the entry at one index in
    // newSegments is the partner of the entry at that index in oldSegments. The check on place 2
    // of the route below relies on this pairing.
    QCOMPARE(result.oldSegments, n.lanes);
    QCOMPARE(result.newSegments.size(), 6);
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = "
                                                 "S.CWY_SEQ_NO WHERE C.CWY_NCO_SEQ_NO = %1").arg(result.newNcoSeqNo)),
             6);
    // The object handed to Split is changed along with its row, so the caller can go on using it
    // without a reload.
    QCOMPARE(connection->NCO_TO_NODE_SEQ_NO, n.N);
    QCOMPARE(TNode_ConnectionUtils::Load(project.con(), n.AB)->NCO_NAME, QStringLiteral("A-N"));
    const auto newSide = TNode_ConnectionUtils::Load(project.con(), result.newNcoSeqNo);
    QCOMPARE(newSide->NCO_FROM_NODE_SEQ_NO, n.N);
    QCOMPARE(newSide->NCO_TO_NODE_SEQ_NO, n.B);

    // Each partner lane beside its old one, on the side it continues.
    QCOMPARE(project.routeRowsInOrder(n.WAB), QStringList({"T1L1:1", "T1L1:2"}));
    QCOMPARE(project.routeRowsInOrder(n.WAC), QStringList({"T2L2:1", "T2L2:2", "BC1:3"}));
    // This cable runs from C to A and so meets A-B from its far end. Its BC1 stays at place 1, and
    // the two halves take places 2 and 3.
    QCOMPARE(project.routeRowsInOrder(n.WCA), QStringList({"BC1:1", "T2L2:2", "T2L2:3"}));
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT SEGMENT_SEQ_NO FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1 AND "
                                                 "ORDER_NO = 2").arg(n.WAB)),
             result.newSegments.at(0));
    // Lengths 3 and 5 of the two sides: the routed lengths follow.
    QCOMPARE(project.routedLen(n.WAB), 8.0);
    QVERIFY(qAbs(project.routedLen(n.WAC) - 13.3) < 1e-4);
    QVERIFY(qAbs(project.routedLen(n.WCA) - 13.3) < 1e-4);
    // All three cables that ran over A-B are reported, each of them once.
    QCOMPARE(result.cables.size(), 3);
}

// Each row changes one answer of an otherwise valid split at N. An empty expected text stands for
// a request that is accepted.
void TestNodeConnection::splitRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QString>("toName");
    QTest::addColumn<QString>("fromLength");
    QTest::addColumn<QString>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase, const char *aNode, const char *aFrom, const char *aTo, const char *aLength,
                             const char *aExpected) {
            QTest::addRow("%s: %s", qPrintable(engine), aCase) << engine << QString::fromUtf8(aNode) << QString::fromUtf8(aFrom)
                                                              << QString::fromUtf8(aTo) << QString::fromUtf8(aLength)
                                                              << QString::fromUtf8(aExpected);
        };
        row("length not a number", "N", "A-N", "N-B", "3m", "Length is not a number");
        row("negative length", "N", "A-N", "N-B", "-1", "Length must not be negative");
        row("no node", "", "A-N", "N-B", "3", "Please select a new node");
        row("no from name", "N", " ", "N-B", "3", "Please select a new Node connection name (from side)");
        row("no to name", "N", "A-N", "", "3", "Please enter a new Node connection name (to side)");
        // The name of the connection being split counts as used as well, in any letter case, so
        // neither side can simply keep it.
        row("old name kept", "N", "a-b", "N-B", "3", "Node connection name: a-b is used");
        row("to name taken", "N", "A-N", "B-c", "3", "Node connection name: B-c is used");
        // Neither of these names exists in the database yet. They are refused because they equal
        // each other once letter case is ignored.
        row("equal names", "N", "A-N", "a-n", "3", "Node connection name: a-n is used");
        row("from node", "A", "A-N", "N-B", "3", "Cannot use from node as new node");
        row("to node", "B", "A-N", "N-B", "3", "Cannot use to node as new node");
        // Splitting at C would create C-B, but B and C are already joined by B-C. The pair counts
        // as taken in either direction.
        row("node linked to the to end", "C", "A-C", "C-B", "3", "A Node connection between new node and to node exists: B-C");
        // The only row that passes: a comma is accepted as the decimal sign in a length.
        row("comma decimal", "N", "A-N", "N-B", "3,5", "");
    }
}

void TestNodeConnection::splitRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, node);
    QFETCH(QString, fromName);
    QFETCH(QString, toName);
    QFETCH(QString, fromLength);
    QFETCH(QString, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildSplitNetwork(project.con());
    auto connection = TNode_ConnectionUtils::Load(project.con(), TNode_ConnectionUtils::GetNCO_Seq_No_For(project.con(), QStringLiteral("A-B")));
    // An empty node text becomes key 0, which the split treats as no node chosen.
    const int nodeKey = node.isEmpty() ? 0 : TNode_Utils::GetNodeSeqNo(project.con(), node);
    const TSplitRequest request = Request(nodeKey, fromName, toName, fromLength);
    QCOMPARE(TNodeConnectionSplit::Check(project.con(), *connection, request, false), expected);
    // For the accepted request the test ends here, as there is no refusal to provoke by calling
    // Split.
    if (expected.isEmpty())
        return;
    const QString before = NetworkDump(project.con());
    // A copy by value, because Split works on the object itself and a refused split must leave
    // that object unchanged too.
    const TNode_Connection kept = *connection;
    QCOMPARE(errorOf([&] { TNodeConnectionSplit::Split(project.con(), *connection, request, false); }), expected);
    QCOMPARE(NetworkDump(project.con()), before);
    QCOMPARE(connection->NCO_NAME, kept.NCO_NAME);
}

// Breaks the split at five kinds of statement in turn and expects the database and the loaded
// object to be as before each time. One object serves all the rounds, so a field left changed by
// one round would spoil the next.
void TestNodeConnection::splitFailureChangesNothing()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    auto connection = TNode_ConnectionUtils::Load(project.con(), n.AB);
    const TNode_Connection kept = *connection;
    const QString before = NetworkDump(project.con());
    const TSplitRequest request = Request(n.N, QStringLiteral("A-N"), QStringLiteral("N-B"));

    // A failure at any of the statements kinds the split runs leaves every row and the object.
    for (const auto &[table, event] : {std::pair{QStringLiteral("NODE_CONNECTION"), QStringLiteral("UPDATE")},
                                       std::pair{QStringLiteral("CABLEWAY"), QStringLiteral("INSERT")},
                                       std::pair{QStringLiteral("SEGMENT"), QStringLiteral("INSERT")},
                                       std::pair{QStringLiteral("CABLE_ROUTE"), QStringLiteral("INSERT")},
                                       std::pair{QStringLiteral("CABLE"), QStringLiteral("UPDATE")}}) {
        FailOn(project.con(), table, event);
        QVERIFY2(!errorOf([&] {
                     try {
                         TNodeConnectionSplit::Split(project.con(), *connection, request, false);
                     } catch (const TObjectError &) {
                         // A TObjectError passes through as it is, and any other exception, such
                         // as one from the database, is turned into a TObjectError with its text.
                         // errorOf then has one type of exception to deal with. This handler has
                         // to stand before the general one, or its case would be wrapped too.
                         throw;
                     } catch (const std::exception &error) {
                         throw TObjectError(ErrorText(error));
                     }
                 }).isEmpty(),
                 qPrintable(table));
        // Lifted in each round, so that the next round fails only at the statement it names.
        StopFailing(project.con(), table);
        QCOMPARE(NetworkDump(project.con()), before);
        QCOMPARE(connection->NCO_NAME, kept.NCO_NAME);
        QCOMPARE(connection->NCO_TO_NODE_SEQ_NO, kept.NCO_TO_NODE_SEQ_NO);
    }

    // A route that cannot be split: a cable from F whose route starts on A-B.
    const int stray = AddCable(project.con(), QStringLiteral("W-FB"), QStringLiteral("CT10"), QStringLiteral("LV"), n.F, n.B);
    // The cable starts at F, which is not an end of A-B, yet its only lane lies on A-B. The split
    // cannot tell which half comes first in such a route, so it is refused as a whole.
    TCable_Route::SaveNewRoute(project.con(), stray, {n.lanes.at(2)});
    const QString withStray = NetworkDump(project.con());
    QVERIFY(errorOf([&] { TNodeConnectionSplit::Split(project.con(), *connection, request, false); })
                .startsWith(QStringLiteral("Cable route split error: route segment nodes do not match")));
    // Compared with the dump taken after the stray cable was added, as that cable and its route
    // are rightly there now.
    QCOMPARE(NetworkDump(project.con()), withStray);
}

// The rows combine separator and spacing for the nodes A and F. With an empty separator and
// spacing on, the name has one blank between the nodes and not two.
void TestNodeConnection::editorNaming_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<QString>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: dash", qPrintable(engine)) << engine << QStringLiteral("-") << false << QStringLiteral("A-F");
        QTest::addRow("%s: dash spaced", qPrintable(engine)) << engine << QStringLiteral("-") << true << QStringLiteral("A - F");
        QTest::addRow("%s: empty spaced", qPrintable(engine)) << engine << QString() << true << QStringLiteral("A F");
    }
}

// Takes the editor from an unknown node to a saved connection. The generated name is compared both
// in the field and in the stored row, so the name shown is the name saved.
void TestNodeConnection::editorNaming()
{
    QFETCH(QString, engine);
    QFETCH(QString, separator);
    QFETCH(bool, spaced);
    QFETCH(QString, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildSplitNetwork(project.con());
    TfrmNodeConnection editor;
    editor.AutomaticNaming = true;
    editor.Naming = TConnectionNaming{separator, spaced};
    editor.show();
    QVERIFY(editor.edName->isReadOnly());
    QCOMPARE(editor.windowTitle(), QStringLiteral("New Node connection"));

    // A typed node that does not exist empties the field; saving then asks for it.
    editor.edFrom_Node->setText(QStringLiteral("GONE"));
    // Setting the text from code does not emit editingFinished, so the test calls the handler for
    // leaving the field itself. True stands for the from node and false for the to node.
    editor.NodeFieldLeft(true);
    QCOMPARE(editor.edFrom_Node->text(), QString());
    QCOMPARE(project.ui().messages.last(), QStringLiteral("The node: GONE is not found."));
    editor.btnSave->click();
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Please choose a \"From Node\""));
    // A refused save leaves the editor open, so the user can correct the entry. Further down, the
    // window closing is the sign that the save succeeded.
    QVERIFY(editor.isVisible());

    editor.edFrom_Node->setText(QStringLiteral("A"));
    editor.NodeFieldLeft(true);
    editor.edTo_Node->setText(QStringLiteral("F"));
    editor.NodeFieldLeft(false);
    QCOMPARE(editor.edName->text(), expected);
    QVERIFY(editor.lblPosTo->text().contains(QStringLiteral("9")));
    // Narrows the screenshot to one row, the spaced dash on SQLite, so the other rows do not
    // overwrite the picture.
    if (engine == kSQLiteEngine && spaced && !separator.isEmpty())
        SaveSizedScreenshot(&editor, QStringLiteral("network-nodeconnection-editor.png"), QSize(520, 260));
    editor.btnSave->click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(TNode_ConnectionUtils::Load(project.con(), editor.iNCO_SEQ_No)->NCO_NAME, expected);
}

// At the size it opens with, the editor shows every line of both positions; a node field
// emptied again empties its location and position too.
void TestNodeConnection::editorShowsWholePositions()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildSplitNetwork(project.con());
    TfrmNodeConnection editor;
    editor.show();
    // Lets the pending layout work finish before the size is noted. The same is done after the
    // texts are set, as a label that grows would change the window only once its events have been
    // handled.
    QCoreApplication::processEvents();
    const QSize opened = editor.size();
    editor.edFrom_Node->setText(QStringLiteral("A"));
    editor.NodeFieldLeft(true);
    editor.edTo_Node->setText(QStringLiteral("F"));
    editor.NodeFieldLeft(false);
    QCoreApplication::processEvents();
    QCOMPARE(editor.size(), opened);
    for (QLabel *position : {editor.lblPosFrom, editor.lblPosTo}) {
        QVERIFY(position->text().contains(QStringLiteral("Z: ")));
        // A label lower than its size hint would cut off lines of the position, even though its
        // text is complete.
        QVERIFY2(position->height() >= position->sizeHint().height(), qPrintable(position->text()));
    }
    QVERIFY(editor.grab().save(QStringLiteral("/tmp/network-nodeconnection-opened-%1.png").arg(engine)));
    // Puts a text in the field first, so that the check for an empty field below shows that it was
    // cleared and not that it had been empty all along.
    editor.edFromLocation->setText(QStringLiteral("L1"));   // as a node with a location shows it
    editor.edFrom_Node->clear();
    editor.NodeFieldLeft(true);
    QCOMPARE(editor.edFromLocation->text(), QString());
    QCOMPARE(editor.lblPosFrom->text(), QString());
}

// Drives the split through its dialog: a refused node, an accepted one, a length that is no number
// and then the split itself. The connection is declared before the dialog and so outlives it,
// which matters because the dialog holds only a plain pointer to it.
void TestNodeConnection::splitDialog()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    auto connection = TNode_ConnectionUtils::Load(project.con(), n.AB);
    TSegmentSplitDialog dialog;
    dialog.NC = connection.get();
    dialog.AutomaticNaming = true;
    dialog.Naming = TConnectionNaming{QStringLiteral("-"), false};
    dialog.Init();
    dialog.SetData();
    dialog.show();
    QCOMPARE(dialog.edFromNode->text(), QStringLiteral("A"));
    QCOMPARE(dialog.edFromSideLength->text(), QStringLiteral("0"));
    // A refused node is reported at once through the return value and a message, before the split
    // button is pressed. The next choice, N, fills in both side names.
    QVERIFY(!dialog.ChooseNewNode(QStringLiteral("B")));
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Cannot use to node as new node"));
    QVERIFY(dialog.ChooseNewNode(QStringLiteral("N")));
    QCOMPARE(dialog.edFromSideName->text(), QStringLiteral("A-N"));
    QCOMPARE(dialog.edToSideName->text(), QStringLiteral("N-B"));
    dialog.edFromSideLength->setText(QStringLiteral("abc"));
    dialog.btnSplit->click();
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Length is not a number"));
    dialog.edFromSideLength->setText(QStringLiteral("4"));
    dialog.edToSideLength->setText(QStringLiteral("6"));
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&dialog, QStringLiteral("network-split-dialog.png"), QSize(560, 420));
    dialog.btnSplit->click();
    QVERIFY(dialog.Split);
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Node connection has been split"));
    // The two sides are 4 and 6 long, so the cable that lies on A-B alone gets 4 + 6 = 10.
    QCOMPARE(project.routedLen(n.WAB), 10.0);
}

// Opens the editor on A-B as a copy, unticks one of its two trays and saves under new nodes and a
// new name. Only the tray that is still ticked may arrive on the new connection.
void TestNodeConnection::editorCopyMode()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    auto source = TNode_ConnectionUtils::Load(project.con(), n.AB);
    TfrmNodeConnection editor;
    editor.CopyMode = true;
    editor.Node_Connection = source.get();
    editor.show();
    QCOMPARE(editor.windowTitle(), QStringLiteral("Copy Node connection"));
    QCOMPARE(editor.btnSave->text(), QStringLiteral("Copy"));
    // The list of cableways is found by type inside the editor's lower panel. findChild answers
    // null when there is none, so the pointer is verified before it is used.
    auto *list = editor.LowerPanel()->findChild<TfrmCablewaySegmentList *>();
    QVERIFY(list);
    // Both trays start checked; the higher one is unticked and not copied.
    QCOMPARE(list->GetSelectedCableWays(), QList<int>({n.trays.at(1), n.trays.at(0)}));
    // Row 0 is the higher tray, trays.at(1), as the list runs from top to bottom. Unticking it
    // leaves trays.at(0) as the only one to copy.
    list->Model().setData(list->Model().index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    editor.edFrom_Node->setText(QStringLiteral("N"));
    editor.edTo_Node->setText(QStringLiteral("F"));
    editor.edName->setText(QStringLiteral("N-F"));
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&editor, QStringLiteral("network-nodeconnection-copy.png"), QSize(900, 520));
    editor.btnSave->click();
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.CablewaysToCopy, QList<int>{n.trays.at(0)});
    const auto copied = TCableWayUtils::GetCablewaysOnNC(project.con(), editor.iNCO_SEQ_No);
    QCOMPARE(int(copied.size()), 1);
    // The two trays differ in height, 0 against 0.3, so an offset of 0 shows that the lower one
    // was copied.
    QCOMPARE(copied.front()->CWY_FROM_DZ, 0.0);
}

// Constructing this object at program start enters the test class in the registry. The moc file
// has to be included below it, because the class with Q_OBJECT is defined in this source file and
// not in a header.
static TTestRegistration<TestNodeConnection> registration;
#include "tst_nodeconnection.moc"
