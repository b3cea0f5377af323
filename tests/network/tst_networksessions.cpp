// Two users on one network at once, each with a session of their own: a delete of a cableway
// that is already gone is refused and moves no other cableway; a cableway, segment or node
// connection saved over a change or delete another session made since it was loaded is refused
// with who and when; and two overlapping saves of one record (held behind a third session's row
// lock on PostgreSQL, so that both pass every check before either writes) leave exactly one.
#include "CablewayEdit.h"
#include "DbTransaction.h"
#include "NetworkFixture.h"
#include "NodeConnectionChange.h"
#include "NodeConnectionEdit.h"
#include "NodeConnectionListModel.h"
#include "NodeConnectionSplit.h"
#include "OtherSession.h"
#include "Segment.h"
#include "TestClassRegistry.h"
#include "uFrmCableWaySegmentList.h"
#include "uFrmCableWays.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {
const QString kWhen = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// F-A with three conduits 0.2 m apart, one lane each, and cable W-FB routed through the lowest
// and on along the first lane of A-B, so that a jump at A is part of its routed length.
struct TConduits
{
    int fa = 0;
    QList<int> ways, lanes;
    int cable = 0;
};

TConduits AddConduits(const QSqlDatabase &aCon, const TSplitNetwork &aNet)
{
    TConduits c;
    c.fa = AddConnection(aCon, QStringLiteral("F-A"), aNet.F, aNet.A);
    const int conduit = TypeKey(aCon, QStringLiteral("Conduit50"));
    for (int i = 0; i < 3; ++i) {
        c.ways << AddCableway(aCon, c.fa, conduit, 9, 1, MakeCablewayOffset(0, 0, 0.4f - 0.2f * i, 0, 0, 0.4f - 0.2f * i));
        c.lanes << AddLane(aCon, c.ways.last(), QStringLiteral("C%1").arg(i + 1), QStringLiteral("LV"), 0, 100);
    }
    c.cable = AddCable(aCon, QStringLiteral("W-FB"), QStringLiteral("CT10"), QStringLiteral("LV"), aNet.F, aNet.B);
    TCable_Route::SaveNewRoute(aCon, c.cable, {c.lanes.at(2), aNet.lanes.at(0)});
    TCableWayUtils::UpdateCableRoutedLength(aCon, c.ways.at(2));
    return c;
}

// The segment list panel in a window of its own, showing one node connection.
struct TListWindow
{
    TListWindow(const QSqlDatabase &aCon, int aNco)
        : connection(TNode_ConnectionUtils::Load(aCon, aNco))
    {
        panel = new TfrmCablewaySegmentList(&window);
        (new QVBoxLayout(&window))->addWidget(panel);
        panel->Init();
        panel->Node_Connection = connection.get();
        panel->AskOffset = [](const QString &, const QString &, float &, float &, float &aZ, bool) {
            aZ = 0.2f;
            return true;
        };
        window.show();
        panel->ShowLoad(aNco, -1);
    }
    QWidget window;
    TfrmCablewaySegmentList *panel = nullptr;
    std::unique_ptr<TNode_Connection> connection;
};

// A second node on the line A-B, for a second split.
int AddMiddleNode(const QSqlDatabase &aCon)
{
    return AddNode(aCon, QStringLiteral("M"), 7, 0, 0);
}

TSplitRequest SplitAt(int aNode, const QString &aSuffix)
{
    TSplitRequest request;
    request.newNode = aNode;
    request.fromSideName = QStringLiteral("A-") + aSuffix;
    request.toSideName = aSuffix + QStringLiteral("-B");
    request.fromSideLength = QStringLiteral("4");
    request.toSideLength = QStringLiteral("6");
    return request;
}

TEndNodeChange ToEndAt(int aNode, const QString &aNodeNo)
{
    TEndNodeChange change;
    change.fromEnd = false;
    change.nodeSeqNo = aNode;
    change.nodeNo = aNodeNo;
    change.otherNodeNo = QStringLiteral("F");
    return change;
}

struct TNetworkKeys
{
    TSplitNetwork net;
    TConduits conduits;
    int m = 0;
};

// One editor's save of a record: Load reads the record now (aWhich: the first or the second
// user's change) and answers the save of that copy, which raises the refusal.
using TSave = std::function<void()>;
struct TWriter
{
    QString table;     // the table whose row the third session locks
    QString keyColumn;
    QString what;      // as the refusal calls the record
    int key = 0;
    std::function<TSave(const QSqlDatabase &, int aWhich)> load;
};

std::shared_ptr<TNode_Connection> LoadConnection(const QSqlDatabase &aCon, int aKey)
{
    std::shared_ptr<TNode_Connection> loaded = TNode_ConnectionUtils::Load(aCon, aKey);
    if (!loaded)
        throw TObjectError(QStringLiteral("not loaded"));
    return loaded;
}

TWriter Writer(int aWriter, const TNetworkKeys &k)
{
    const QString nco = QStringLiteral("NODE_CONNECTION"), ncoKey = QStringLiteral("NCO_SEQ_NO"),
                  ncoWhat = QStringLiteral("node connection");
    switch (aWriter) {
    case 0:
        return {nco, ncoKey, ncoWhat, k.net.BC, [key = k.net.BC](const QSqlDatabase &aCon, int aWhich) -> TSave {
                    auto loaded = LoadConnection(aCon, key);
                    return [=] {
                        loaded->NCO_DESCRIPTION = QStringLiteral("editor %1").arg(aWhich);
                        TNodeConnectionEdit::Update(aCon, *loaded, false);
                    };
                }};
    case 1:
        return {nco, ncoKey, ncoWhat, k.net.AB, [k](const QSqlDatabase &aCon, int aWhich) -> TSave {
                    auto loaded = LoadConnection(aCon, k.net.AB);
                    const TSplitRequest request =
                        aWhich == 0 ? SplitAt(k.net.N, QStringLiteral("N")) : SplitAt(k.m, QStringLiteral("M"));
                    return [=] { TNodeConnectionSplit::Split(aCon, *loaded, request, false); };
                }};
    case 2:
        return {nco, ncoKey, ncoWhat, k.conduits.fa, [k](const QSqlDatabase &aCon, int aWhich) -> TSave {
                    auto loaded = LoadConnection(aCon, k.conduits.fa);
                    const TEndNodeChange change =
                        aWhich == 0 ? ToEndAt(k.net.C, QStringLiteral("C")) : ToEndAt(k.m, QStringLiteral("M"));
                    return [=] {
                        const QString refusal = TNodeConnectionChange::ChangeEndNode(aCon, *loaded, change);
                        if (!refusal.isEmpty())
                            throw TObjectError(refusal);
                    };
                }};
    case 3:
        return {QStringLiteral("CABLEWAY"), QStringLiteral("CWY_SEQ_NO"), QStringLiteral("cableway"), k.net.trays.at(0),
                [key = k.net.trays.at(0)](const QSqlDatabase &aCon, int aWhich) -> TSave {
                    std::shared_ptr<TCableWay> loaded = TCableWayUtils::Get(aCon, key);
                    return [=] {
                        loaded->CWY_MAX_WEIGHT_FACTOR = aWhich == 0 ? 0.5f : 0.25f;
                        TCablewayEdit::UpdateCableway(aCon, *loaded);
                    };
                }};
    default:
        return {QStringLiteral("SEGMENT"), QStringLiteral("SEGMENT_SEQ_NO"), QStringLiteral("segment"), k.net.lanes.at(0),
                [key = k.net.lanes.at(0)](const QSqlDatabase &aCon, int aWhich) -> TSave {
                    std::shared_ptr<TSegment> loaded = TSegmentUtils::GetSegmentFromDb(aCon, key);
                    return [=] {
                        loaded->DESCRIPTION = QStringLiteral("lane %1").arg(aWhich);
                        TCablewayEdit::UpdateSegment(aCon, *loaded);
                    };
                }};
    }
}

// The split network with the conduits (their cable unrouted, so that an end may move) and M.
TNetworkKeys BuildKeys(const QSqlDatabase &aCon)
{
    TNetworkKeys keys;
    keys.net = BuildSplitNetwork(aCon);
    keys.conduits = AddConduits(aCon, keys.net);
    keys.m = AddMiddleNode(aCon);
    RunSql(aCon, QStringLiteral("DELETE FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1").arg(keys.conduits.cable));
    return keys;
}

const QStringList kWriterNames{QStringLiteral("connection editor"), QStringLiteral("split"), QStringLiteral("end node"),
                               QStringLiteral("cableway editor"), QStringLiteral("segment editor")};

QString TextOf(const std::function<void()> &aWork)
{
    try {
        aWork();
    } catch (const std::exception &error) {
        return ErrorText(error);
    }
    return {};
}
} // namespace

class TestNetworkSessions : public QObject
{
    Q_OBJECT
private slots:
    void staleCablewayDeleteMovesNothing_data();
    void staleCablewayDeleteMovesNothing();
    void staleCablewayAndSegmentSaveRefused_data();
    void staleCablewayAndSegmentSaveRefused();
    void laterSaveRefused_data();
    void laterSaveRefused();
    void overlappingSavesLeaveOne_data();
    void overlappingSavesLeaveOne();
    void pageSaveAfterOtherSession_data() { AddEngineRows(); }
    void pageSaveAfterOtherSession();
};

void TestNetworkSessions::staleCablewayDeleteMovesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("secondSession"); // else a second panel of the same session
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const bool second : {false, true})
            QTest::addRow("%s %s", qPrintable(engine), second ? "second session" : "second panel") << engine << second;
}

void TestNetworkSessions::staleCablewayDeleteMovesNothing()
{
    QFETCH(QString, engine);
    QFETCH(bool, secondSession);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TSplitNetwork net = BuildSplitNetwork(con);
    const TConduits c = AddConduits(con, net);
    const double routedBefore = project.routedLen(c.cable);
    TListWindow first(con, c.fa);
    TListWindow second(con, c.fa);

    first.panel->SelectRow(c.ways.at(0), 0);
    first.panel->btnDelete->click();
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = %1").arg(c.fa)), 2);
    QVERIFY(project.routedLen(c.cable) != routedBefore);
    const QString afterFirst = NetworkDump(con);

    // The same delete with the same shift, from a list that still shows the cableway.
    if (secondSession) {
        TDbObj other;
        other.DbConnect(project.link);
        QCOMPARE(errorOf([&] {
                     TCablewayEdit::DeleteCableway(other.SDACCon(), c.ways.at(0), {c.ways.at(1), c.ways.at(2)},
                                                   MakeCablewayOffset(0, 0, 0.2f, 0, 0, 0.2f));
                 }),
                 TCableWayUtils::GoneMessage());
    } else {
        second.panel->SelectRow(c.ways.at(0), 0);
        second.panel->btnDelete->click();
        QCOMPARE(project.ui().messages.value(project.ui().messages.size() - 1), TCableWayUtils::GoneMessage());
    }
    QCOMPARE(NetworkDump(con), afterFirst);
}

void TestNetworkSessions::staleCablewayAndSegmentSaveRefused_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("segment"); // the segment editor's save, else the cableway editor's
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const bool segment : {false, true})
            QTest::addRow("%s %s", qPrintable(engine), segment ? "segment" : "cableway") << engine << segment;
}

// Anna loads, Bert shifts (or changes) and saves, Anna saves her copy; then Bert deletes.
void TestNetworkSessions::staleCablewayAndSegmentSaveRefused()
{
    QFETCH(QString, engine);
    QFETCH(bool, segment);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TSplitNetwork net = BuildSplitNetwork(con);
    const TConduits c = AddConduits(con, net);
    TDbObj bertsDb;
    bertsDb.DbConnect(project.link);
    const QSqlDatabase berts = bertsDb.SDACCon();
    const int key = segment ? c.lanes.at(1) : c.ways.at(1);
    const QString what = segment ? QStringLiteral("segment") : QStringLiteral("cableway");

    std::unique_ptr<TCableWay> annasWay = TCableWayUtils::Get(con, c.ways.at(1));
    std::unique_ptr<TSegment> annasLane = TSegmentUtils::GetSegmentFromDb(con, c.lanes.at(1));
    CurrentDbUserId = QStringLiteral("BERT");
    if (segment) {
        std::unique_ptr<TSegment> lane = TSegmentUtils::GetSegmentFromDb(berts, key);
        lane->DESCRIPTION = QStringLiteral("Bert's lane");
        TCablewayEdit::UpdateSegment(berts, *lane);
    } else {
        TCablewayEdit::ShiftCableways(berts, {key}, MakeCablewayOffset(0, 0, 0.1f, 0, 0, 0.1f));
    }
    const QDateTime bertsStamp = segment ? TSegmentUtils::GetSegmentFromDb(con, key)->UPDATED_DATE
                                         : TCableWayUtils::Get(con, key)->CWY_UPDATED_DATE;
    const QString afterBert = NetworkDump(con);

    CurrentDbUserId = QStringLiteral("ANNA");
    const auto annaSaves = [&] {
        return TextOf([&] {
            if (segment) {
                annasLane->DESCRIPTION = QStringLiteral("Anna's lane");
                TCablewayEdit::UpdateSegment(con, *annasLane);
            } else {
                annasWay->CWY_MAX_WEIGHT_FACTOR = 0.5f;
                TCablewayEdit::UpdateCableway(con, *annasWay);
            }
        });
    };
    const QString refusal = annaSaves();
    QVERIFY2(refusal.startsWith(QStringLiteral("The %1 has been changed by BERT on %2 since it was loaded.")
                                    .arg(what, bertsStamp.toString(kWhen))),
             qPrintable(refusal));
    QCOMPARE(NetworkDump(con), afterBert);

    // Deleted by Bert: Anna's save says so and brings nothing back.
    CurrentDbUserId = QStringLiteral("BERT");
    if (segment)
        TCablewayEdit::DeleteSegment(berts, key, false, {}, {});
    else
        TCablewayEdit::DeleteCableway(berts, key, {}, {});
    const QString afterDelete = NetworkDump(con);
    CurrentDbUserId = QStringLiteral("ANNA");
    QCOMPARE(annaSaves(), QStringLiteral("The %1 has been deleted by another user since it was loaded.").arg(what));
    QCOMPARE(NetworkDump(con), afterDelete);
}

void TestNetworkSessions::laterSaveRefused_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("writer");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (int w = 0; w < kWriterNames.size(); ++w)
            QTest::addRow("%s %s", qPrintable(engine), qPrintable(kWriterNames.at(w))) << engine << w;
}

// Both load the record; Bert saves first, Anna's save of what she loaded is refused.
void TestNetworkSessions::laterSaveRefused()
{
    QFETCH(QString, engine);
    QFETCH(int, writer);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TWriter w = Writer(writer, BuildKeys(con));
    TDbObj bertsDb;
    bertsDb.DbConnect(project.link);
    const TSave annas = w.load(con, 0);
    const TSave berts = w.load(bertsDb.SDACCon(), 1);
    CurrentDbUserId = QStringLiteral("BERT");
    berts();
    const QString afterBert = NetworkDump(con);
    CurrentDbUserId = QStringLiteral("ANNA");
    const QString refusal = TextOf(annas);
    QVERIFY2(refusal.startsWith(QStringLiteral("The %1 has been changed by BERT on ").arg(w.what)), qPrintable(refusal));
    QCOMPARE(NetworkDump(con), afterBert);
}

void TestNetworkSessions::overlappingSavesLeaveOne_data()
{
    QTest::addColumn<int>("writer");
    for (int w = 0; w < kWriterNames.size(); ++w)
        QTest::newRow(qPrintable(kWriterNames.at(w))) << w;
}

// PostgreSQL lets two saves read the same row at once: a third session locks the row, both
// saves load, check and reach their UPDATE behind the lock; once it is let go one of them lands.
void TestNetworkSessions::overlappingSavesLeaveOne()
{
    QFETCH(int, writer);
    TRoutingUiFixture project(kPostgresEngine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TWriter w = Writer(writer, BuildKeys(con));
    const int key = w.key;
    const int connectionsBefore = IntOf(con, QStringLiteral("SELECT count(*) FROM NODE_CONNECTION"));

    TDbObj lockHolder;
    lockHolder.DbConnect(project.link);
    QString first, second;
    {
        TDbTransaction lock(lockHolder.SDACCon());
        RunSql(lockHolder.SDACCon(),
               QStringLiteral("SELECT * FROM %1 WHERE %2 = %3 FOR UPDATE").arg(w.table, w.keyColumn).arg(key));
        TOtherSession one(project.link, [&](TDbObj &aDb) { w.load(aDb.SDACCon(), 0)(); });
        TOtherSession two(project.link, [&](TDbObj &aDb) { w.load(aDb.SDACCon(), 1)(); });
        WaitForBlockedSession(con, 2);
        lock.rollback();
        first = one.join();
        second = two.join();
    }
    QVERIFY2(first.isEmpty() != second.isEmpty(), qPrintable(first + QLatin1Char('|') + second));
    const QString refusal = first + second;
    QVERIFY2(refusal.startsWith(QStringLiteral("The %1 has been changed by %2 on ").arg(w.what, CurrentDbUserId)),
             qPrintable(refusal));
    // A split that lost made no connection of its own.
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM NODE_CONNECTION")), connectionsBefore + (writer == 1 ? 1 : 0));
}

// The cableway page saves a connection another session changed since the page showed it.
void TestNetworkSessions::pageSaveAfterOtherSession()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TSplitNetwork net = BuildSplitNetwork(con);
    const int fa = AddConnection(con, QStringLiteral("F-A"), net.F, net.A);
    TfrmCableWays page;
    page.Init();
    page.show();
    page.CableWaySearch(true);
    page.ListView()->setCurrentIndex(page.Model().index(page.Model().RowOf(fa), 0));
    page.SetEditMode(true);

    CurrentDbUserId = QStringLiteral("BERT");
    {
        TDbObj berts;
        berts.DbConnect(project.link);
        std::unique_ptr<TNode_Connection> shown = TNode_ConnectionUtils::Load(berts.SDACCon(), fa);
        shown->NCO_DESCRIPTION = QStringLiteral("Bert's");
        TNodeConnectionEdit::Update(berts.SDACCon(), *shown, false);
    }
    const QString when = TNode_ConnectionUtils::Load(con, fa)->NCO_UPDATED_DATE.toString(kWhen);
    CurrentDbUserId = QStringLiteral("ANNA");
    page.edNCO_Description->setText(QStringLiteral("Anna's"));
    QVERIFY(!page.UpdateNode_Connection());
    QVERIFY2(project.ui().messages.last().startsWith(
                 QStringLiteral("The node connection has been changed by BERT on %1 since it was loaded.").arg(when)),
             qPrintable(project.ui().messages.last()));
    QCOMPARE(TNode_ConnectionUtils::Load(con, fa)->NCO_DESCRIPTION, QStringLiteral("Bert's"));
}

static TTestRegistration<TestNetworkSessions> registration;
#include "tst_networksessions.moc"
