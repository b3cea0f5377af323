// Guards the segment list panel on both engines: cableways highest first with their lanes, the
// texts and red marks of the fill (a share sum above 101 %), a cableway without lanes, and the
// add, edit and delete roads: every question before the write, the following cableways closing
// a gap by the offset entered, the last cableway's removal offering the node connection, and a
// read-only copy mode whose check boxes pick the cableways to copy.
#include "CablewayLoadModel.h"
#include "NetworkFixture.h"
#include "TestClassRegistry.h"
#include "uFrmCableWaySegmentList.h"
#include "uFrmCablewaySegment.h"
#include "View3D.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// The panel in a plain window showing one node connection, as a host does.
struct TPanelHost
{
    TPanelHost(const QSqlDatabase &aCon, int aNco, bool aCopyMode = false)
        : connection(TNode_ConnectionUtils::Load(aCon, aNco))
    {
        panel = new TfrmCablewaySegmentList(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        panel->NCCopyMode = aCopyMode;
        panel->Init();
        panel->Node_Connection = connection.get();
        panel->DeleteNodeConnection = [this](bool aConfirm) { deleteCalls << aConfirm; };
        panel->AskOffset = [this](const QString &aQuestion, const QString &aLabel, float &aX, float &aY, float &aZ, bool aCancel) {
            asked << QStringLiteral("%1|%2|%3 %4 %5|%6").arg(aQuestion, aLabel).arg(aX).arg(aY).arg(aZ).arg(aCancel);
            aZ = answerZ;
            return true;
        };
        window.resize(1200, 300);
        window.show();
        panel->ShowLoad(aNco, -1);
    }

    QString text(int aTop, int aChild, int aColumn) const
    {
        const TCablewayLoadModel &m = panel->Model();
        const QModelIndex top = m.index(aTop, 0);
        return m.Text(aChild < 0 ? m.index(aTop, aColumn) : m.index(aChild, aColumn, top));
    }
    bool red(int aTop, int aChild, int aColumn) const
    {
        const TCablewayLoadModel &m = panel->Model();
        const QModelIndex index = aChild < 0 ? m.index(aTop, aColumn) : m.index(aChild, aColumn, m.index(aTop, 0));
        return m.data(index, Qt::ForegroundRole).isValid();
    }

    QWidget window;
    TfrmCablewaySegmentList *panel = nullptr;
    std::unique_ptr<TNode_Connection> connection;
    QList<bool> deleteCalls;
    QStringList asked;
    float answerZ = 0;
};

void SetShares(const QSqlDatabase &aCon, const QList<int> &aLanes, const QList<int> &aShares)
{
    for (int i = 0; i < aLanes.size(); ++i)
        RunSql(aCon, QStringLiteral("UPDATE SEGMENT SET CABLEWAY_FILL_PCT = %1 WHERE SEGMENT_SEQ_NO = %2")
                         .arg(aShares.at(i))
                         .arg(aLanes.at(i)));
}
} // namespace

class TestSegmentList : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndFill_data();
    void rowsAndFill();
    void deleteRoads_data() { AddEngineRows(); }
    void deleteRoads();
    void addRoads_data() { AddEngineRows(); }
    void addRoads();
    void copyMode_data() { AddEngineRows(); }
    void copyMode();
    void inView3D_data() { AddEngineRows(); }
    void inView3D();
};

void TestSegmentList::rowsAndFill_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("third");
    QTest::addColumn<bool>("warning");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: 40 40 22", qPrintable(engine)) << engine << 22 << true;
        QTest::addRow("%s: 40 40 21", qPrintable(engine)) << engine << 21 << false;
    }
}

void TestSegmentList::rowsAndFill()
{
    QFETCH(QString, engine);
    QFETCH(int, third);
    QFETCH(bool, warning);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    SetShares(project.con(), n.lanes.mid(3), {40, 40, third});
    // A conduit without lanes at the bottom.
    AddCableway(project.con(), n.AB, TypeKey(project.con(), QStringLiteral("Conduit50")), 10, 1,
                MakeCablewayOffset(0, 0, -0.3f, 0, 0, -0.3f));
    TPanelHost host(project.con(), n.AB);
    const TCablewayLoadModel &m = host.panel->Model();
    QCOMPARE(m.rowCount(), 3);
    // The higher tray first.
    QCOMPARE(host.text(0, -1, 0), QStringLiteral("Cableway1"));
    QCOMPARE(m.Rows().at(0).cableway.CWY_Seq_NO, n.trays.at(1));
    QCOMPARE(host.text(0, -1, 1), QStringLiteral("Tray300"));
    QCOMPARE(host.text(0, -1, 7), QStringLiteral("300 x 60 mm²"));
    QCOMPARE(host.text(0, -1, 9), QStringLiteral("10.00"));
    QCOMPARE(host.text(0, -1, 10), QStringLiteral("Z:0.3"));
    QCOMPARE(host.text(0, 0, 0), QStringLiteral("T2L1"));
    QCOMPARE(host.text(0, 1, 3), QStringLiteral("2"));
    QCOMPARE(host.text(0, 0, 7), QStringLiteral("120 mm (40%)"));
    QCOMPARE(host.text(0, 0, 6), QStringLiteral("1.00"));
    for (int child : {-1, 0, 1, 2})
        QCOMPARE(host.red(0, child, 7), warning);
    QVERIFY(!host.red(1, -1, 7));
    // The conduit without lanes: one empty child and the diameter.
    QCOMPARE(m.rowCount(m.index(2, 0)), 1);
    QCOMPARE(host.text(2, 0, 0), QString());
    QCOMPARE(host.text(2, -1, 7), QStringLiteral("ø 50 mm "));
    if (engine == kSQLiteEngine && warning)
        SaveSizedScreenshot(&host.window, QStringLiteral("network-segment-list.png"), QSize(1250, 330));
}

void TestSegmentList::deleteRoads()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    auto *ui = new TQueuedAnswers;
    SetUserInterface(std::unique_ptr<TUserInterface>(ui));

    // A routed tray is refused before any question.
    {
        TPanelHost host(con, n.AB);
        host.panel->SelectRow(n.trays.at(0), 0);
        host.panel->btnDelete->click();
        QCOMPARE(ui->messages.last(), QStringLiteral("Cannot delete cableway, as it contains routed cables"));
        QVERIFY(host.asked.isEmpty());
    }

    // F-A: three conduits 0.2 m apart; deleting the top one proposes closing the 0.2 m gap.
    const int fa = AddConnection(con, QStringLiteral("F-A"), n.F, n.A);
    const int conduit = TypeKey(con, QStringLiteral("Conduit50"));
    QList<int> ways, lanes;
    for (int i = 0; i < 3; ++i) {
        ways << AddCableway(con, fa, conduit, 9, 1, MakeCablewayOffset(0, 0, 0.4f - 0.2f * i, 0, 0, 0.4f - 0.2f * i));
        lanes << AddLane(con, ways.last(), QStringLiteral("C%1").arg(i + 1), QStringLiteral("LV"), 0, 100);
    }
    TPanelHost host(con, fa);
    host.panel->SelectRow(ways.at(0), 0);
    host.answerZ = -0.125f;
    host.panel->btnDelete->click();
    QCOMPARE(host.asked.last(), QStringLiteral("Are you sure you want to delete Cableway1?|Subsequent cableways will be "
                                               "offset by:|0 0 0.2|1"));
    QCOMPARE(host.panel->Model().rowCount(), 2);
    QVERIFY(qAbs(IntOf(con, QStringLiteral("SELECT CAST(CWY_FROM_DZ * 1000 AS INTEGER) FROM CABLEWAY WHERE CWY_SEQ_NO = %1")
                                .arg(ways.at(1)))
                 - 75) <= 1);

    // The only lane of the last cableway: the segment question, no gap to close, then the
    // connection; Yes hands the delete to the host without a second question.
    // No to the segment question writes nothing.
    const QString kept = NetworkDump(con);
    ui->answers = {TMsgAnswer::No};
    host.panel->SelectRow(ways.at(2), lanes.at(2));
    host.panel->btnDelete->click();
    QCOMPARE(NetworkDump(con), kept);
    host.panel->SelectRow(ways.at(2), lanes.at(2));
    host.panel->btnDelete->click();
    QVERIFY(ui->messages.last().startsWith(QStringLiteral("Are you sure you want to delete the segment: C3?\r\n\r\nAs it is "
                                                          "the only segment")));
    host.panel->SelectRow(ways.at(1), lanes.at(1));
    const int asks = int(host.asked.size());
    host.panel->btnDelete->click();
    QCOMPARE(int(host.asked.size()), asks);
    QCOMPARE(ui->messages.last(), QStringLiteral("There are no cableways on Node connection. Delete Node connection: F-A?"));
    QCOMPARE(host.deleteCalls, QList<bool>{false});
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = %1").arg(fa)), 0);

    // Nothing selected.
    host.panel->List()->setCurrentIndex({});
    host.panel->btnDelete->click();
    QCOMPARE(ui->messages.last(), QStringLiteral("Please choose a cableway or segment"));
    SetUserInterface(nullptr);
}

void TestSegmentList::addRoads()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    TPanelHost host(con, n.AB);

    // Below the higher tray (Cableway1): the lower one moves by -0.3, defaults from its first lane.
    host.panel->SelectRow(n.trays.at(1), 0);
    host.answerZ = -0.3f;
    QString editorTitle;
    host.panel->RunEditor = [&](TfrmCablewaySegment &aEditor) -> bool {
        aEditor.show();
        editorTitle = aEditor.windowTitle() + QLatin1Char('|') + aEditor.cbCablewayType->currentText() + QLatin1Char('|')
                      + aEditor.edOffset[2]->text();
        aEditor.btnSave->click();
        return aEditor.result() == QDialog::Accepted;
    };
    host.panel->btnAddCableway->click();
    QCOMPARE(editorTitle, QStringLiteral("New Cableway|Tray300|0"));
    QCOMPARE(host.asked.last(), QStringLiteral("Add new cableway below Cableway1?|New and subsequent cableways will be "
                                               "offset by:|0 0 -0.3|1"));
    QCOMPARE(host.panel->Model().rowCount(), 3);
    QVERIFY(host.panel->SelectedCablewaySeqNo > 0);
    QVERIFY(qAbs(IntOf(con, QStringLiteral("SELECT CAST(CWY_FROM_DZ * 1000 - 0.5 AS INTEGER) FROM CABLEWAY WHERE CWY_SEQ_NO = %1")
                                .arg(n.trays.at(0)))
                 + 300) <= 1);
    // W-AB runs in the lower tray, now 0.3 m further down: its route length is still 10 m (one lane).
    QVERIFY(qAbs(project.routedLen(n.WAB) - 10) < 1e-4);

    // A lane on the conduit of B-C is refused.
    TPanelHost bc(con, n.BC);
    bc.panel->SelectRow(bc.panel->Model().Rows().at(0).cableway.CWY_Seq_NO, 0);
    bc.panel->btnAddSegment->click();
    QCOMPARE(project.ui().messages.last(), QStringLiteral("It is only possible to divide the cableway into several "
                                                          "segments\r\nfor cableways with shape: width or width/height"));
}

void TestSegmentList::copyMode()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QString before = NetworkDump(project.con());
    TPanelHost host(project.con(), n.AB, true);
    QCOMPARE(host.panel->GetSelectedCableWays(), QList<int>({n.trays.at(1), n.trays.at(0)}));
    QVERIFY(host.panel->List()->isColumnHidden(3));
    QVERIFY(!host.panel->btnDelete->isVisible());
    host.panel->SelectRow(n.trays.at(1), 0);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(host.panel->List(), &del);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    QApplication::sendEvent(host.panel->List(), &plus);
    QVERIFY(project.ui().messages.isEmpty());
    QVERIFY(host.asked.isEmpty());
    host.panel->Model().setData(host.panel->Model().index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    QCOMPARE(host.panel->GetSelectedCableWays(), QList<int>{n.trays.at(0)});
    QCOMPARE(NetworkDump(project.con()), before);
}

// In the 3D view the panel shows the clicked connection, lists the cables of a lane and hands the
// deletion of an emptied connection to the view.
void TestSegmentList::inView3D()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    // The view draws the nodes of the chosen locations.
    RunSql(project.con(), QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES ('HALL', 'Hall')"));
    RunSql(project.con(), QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'HALL'"));
    TView3D view(nullptr);
    view.SetSession({&project.db(), true, false, {}, QString()});
    view.resize(1300, 800);
    view.show();
    view.Init();
    const auto lineOf = [&](int aNco) {
        for (size_t i = 0; i < view.Model().FLines.size(); ++i)
            if (view.Model().FLines[i].NCSeqNo == aNco)
                return int(i);
        return -1;
    };
    view.ShowConnection(lineOf(n.AB));
    QCOMPARE(view.SegmentList()->Model().rowCount(), 2);
    QVERIFY(view.SegmentList()->btnAddCableway->isEnabled());
    view.ShowCablesOnSegment(n.lanes.at(4));
    QCOMPARE(view.StatusText(1), QStringLiteral(" Cablecount: 2"));

    // F-A with one lane: deleting the lane offers the connection, which the view deletes.
    const int fa = AddConnection(project.con(), QStringLiteral("F-A"), n.F, n.A);
    const int way = AddCableway(project.con(), fa, TypeKey(project.con(), QStringLiteral("Conduit50")), 9, 1);
    const int lane = AddLane(project.con(), way, QStringLiteral("FA1"), QStringLiteral("LV"), 0, 100);
    view.Init();
    view.ShowConnection(lineOf(fa));
    view.SegmentList()->SelectRow(way, lane);
    view.SegmentList()->btnDelete->click();
    QVERIFY(!TNode_ConnectionUtils::Load(project.con(), fa));
    QVERIFY(!view.ShownConnection());
}

static TTestRegistration<TestSegmentList> registration;
#include "tst_segmentlist.moc"
