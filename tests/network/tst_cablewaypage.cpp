// Guards the cableway page on both engines: the search by name and cableway type with its
// counts, showing a connection with its nodes, length and direction, saving a rename or a new end
// node with the checks of names and node pairs, a typed node that does not exist put back, and
// deleting refused while cables run through it and otherwise done whole.
#include "CablewayLoadModel.h"
#include "GlobalData.h"
#include "NetworkFixture.h"
#include "NodeConnectionListModel.h"
#include "NodeConnectionEdit.h"
#include "NodeConnectionSearch.h"
#include "TestClassRegistry.h"
#include "uFrmCableWaySegmentList.h"
#include "uFrmCableWays.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
QStringList Listed(const TfrmCableWays &aPage)
{
    QStringList rows;
    for (const auto &row : aPage.Model().Rows())
        rows << QStringLiteral("%1 %2 %3").arg(row.NCO_Name).arg(row.CWYCount).arg(row.SegCount);
    return rows;
}
} // namespace

class TestCablewayPage : public QObject
{
    Q_OBJECT
private slots:
    void search_data() { AddEngineRows(); }
    void search();
    void direction_data();
    void direction();
    void saveAndDelete_data() { AddEngineRows(); }
    void saveAndDelete();
};

void TestCablewayPage::search()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    GlobalData->ConnectionNaming = false;
    TfrmCableWays page;
    page.Init();
    page.resize(1300, 700);
    page.show();
    page.CableWaySearch(true);
    QCOMPARE(Listed(page), QStringList({"A-B 2 6", "B-C 1 1"}));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 2"));
    QCOMPARE(page.ShownConnection()->NCO_SEQ_NO, n.AB);
    QCOMPARE(page.edFrom_Node->text(), QStringLiteral("A"));
    QCOMPARE(page.edNCO_Length->text(), QStringLiteral("10.00"));
    QCOMPARE(page.SegmentList()->Model().rowCount(), 2);

    // A type filter keeps connections with such a cableway and counts only those.
    page.cbCablewayType->setCurrentIndex(page.cbCablewayType->findText(QStringLiteral("Conduit50")));
    page.CableWaySearch(true);
    QCOMPARE(Listed(page), QStringList{"B-C 1 1"});
    page.cbCablewayType->setCurrentIndex(0);
    // The name by its beginning in any case; "_" is no wildcard.
    page.edNCO_SearchName->setText(QStringLiteral("b"));
    page.CableWaySearch(true);
    QCOMPARE(Listed(page), QStringList{"B-C 1 1"});
    page.edNCO_SearchName->setText(QStringLiteral("A_B"));
    page.CableWaySearch(true);
    QCOMPARE(Listed(page), QStringList());
    QCOMPARE(page.CountText(), QStringLiteral("Count : 0"));
    QVERIFY(!page.ShownConnection());

    page.JumpToCableway(QStringLiteral("a-b"));
    QCOMPARE(Listed(page), QStringList{"A-B 2 6"});
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&page, QStringLiteral("network-cableway-page.png"), QSize(1400, 720));
}

void TestCablewayPage::direction_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dz");
    QTest::addColumn<double>("fromZ");
    QTest::addColumn<double>("toZ");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same place") << 0.0 << 0.0 << 1.0 << 1.0 << QStringLiteral("None");
    QTest::newRow("level") << 5.0 << 0.0 << 1.0 << 1.0 << QStringLiteral("Horizontal");
    QTest::newRow("tiny rise") << 5.0 << 0.00005 << 1.0 << 1.00005 << QStringLiteral("Horizontal (Up)");
    QTest::newRow("tiny fall") << 5.0 << -0.00005 << 1.0 << 0.99995 << QStringLiteral("Horizontal (Down)");
    QTest::newRow("riser") << 0.0 << 3.0 << 0.0 << 3.0 << QStringLiteral("Vertical (Up)");
    QTest::newRow("slope down") << 4.0 << -2.0 << 2.0 << 0.0 << QStringLiteral("Diagonal (Down)");
}

void TestCablewayPage::direction()
{
    QFETCH(double, dx);
    QFETCH(double, dz);
    QFETCH(double, fromZ);
    QFETCH(double, toZ);
    QFETCH(QString, expected);
    QCOMPARE(TNodeConnectionSearch::DirectionText(dx, 0, dz, fromZ, toZ), QStringLiteral("Direction: \r\n") + expected);
    // The arrow's tip: right when level, up when rising, down when falling.
    const QPoint tip = TNodeConnectionSearch::ArrowPoints(dx, 0, dz).at(3);
    if (dz == 0)
        QCOMPARE(tip, QPoint(39, 20));
    else if (dx == 0)
        QCOMPARE(tip, dz > 0 ? QPoint(20, 1) : QPoint(20, 39));
}

void TestCablewayPage::saveAndDelete()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    GlobalData->ConnectionNaming = false;
    const int fa = AddConnection(con, QStringLiteral("F-A"), n.F, n.A);
    TfrmCableWays page;
    page.Init();
    page.show();
    page.CableWaySearch(true);
    page.ListView()->setCurrentIndex(page.Model().index(page.Model().RowOf(fa), 0));
    QCOMPARE(page.ShownConnection()->NCO_SEQ_NO, fa);

    // A routed connection keeps its nodes read-only; F-A has none.
    page.SetEditMode(true);
    QVERIFY(!page.edFrom_Node->isReadOnly());
    QVERIFY(page.btnPickFrom->isEnabled());
    QVERIFY(!page.btnSplit->isEnabled());

    // A typed node that does not exist is put back.
    page.edTo_Node->setFocus();
    page.edTo_Node->setText(QStringLiteral("NOPE"));
    page.NodeFieldLeft(false);
    QCOMPARE(project.ui().messages.last(), QStringLiteral("The node: NOPE is not found."));
    QCOMPARE(page.edTo_Node->text(), QStringLiteral("A"));

    // F to B is a new pair, but another connection's name in other letter case is refused.
    page.TakeNode(false, QStringLiteral("b"));
    QCOMPARE(page.edTo_Node->text(), QStringLiteral("B"));
    page.edNCO_Name->setText(QStringLiteral("b-c"));
    const QString before = NetworkDump(con);
    QVERIFY(!page.UpdateNode_Connection());
    QCOMPARE(project.ui().messages.last(), TNodeConnectionEdit::NameTakenMessage(QStringLiteral("b-c")));
    QCOMPARE(NetworkDump(con), before);
    // With a name of its own the new end node is saved.
    page.edNCO_Name->setText(QStringLiteral("F-B"));
    QVERIFY(page.UpdateNode_Connection());
    const auto stored = TNode_ConnectionUtils::Load(con, fa);
    QCOMPARE(stored->NCO_NAME, QStringLiteral("F-B"));
    QCOMPARE(stored->NCO_TO_NODE_SEQ_NO, n.B);
    QCOMPARE(page.Model().Rows().at(page.Model().RowOf(fa)).NCO_Name, QStringLiteral("F-B"));

    // A-B carries cables: refused; F-B goes whole.
    page.ListView()->setCurrentIndex(page.Model().index(page.Model().RowOf(n.AB), 0));
    page.SetEditMode(true);
    QVERIFY(page.edFrom_Node->isReadOnly());
    page.SetEditMode(false);
    page.DeleteNodeConnection(true);
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Cannot delete Node connection, as it contains routed cables"));
    page.ListView()->setCurrentIndex(page.Model().index(page.Model().RowOf(fa), 0));
    page.DeleteNodeConnection(true);
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Do you want to delete connection: F-B?"));
    QVERIFY(!TNode_ConnectionUtils::Load(con, fa));
    QCOMPARE(page.Model().RowOf(fa), -1);
}

static TTestRegistration<TestCablewayPage> registration;
#include "tst_cablewaypage.moc"
