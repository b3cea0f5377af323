// Guards the batch print on both engines: report files never replace one another, an unrouted
// cable gets no report, the pull report signs Released and Pulling card sent only where missing
// and the order rules allow, and a status that cannot be stored leaves the cable as it was with
// no report written.
#include "BatchFixture.h"
#include "CableBatchPrint.h"
#include "CableRouteStore.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "TestClassRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Leaves an empty file at the path, enough to make the name count as taken. A failed QVERIFY in
// here returns from this helper alone: the failure is recorded, but the calling test runs on.
void Touch(const QString &aFile)
{
    QFile file(aFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Three routed cables and one that is not, all of any method.
TNetwork AddPrintCables(TRoutingUiFixture &aProject)
{
    const TNetwork n = BuildNetwork(aProject.con());
    for (const QString &name : {QStringLiteral("P-rou"), QStringLiteral("P-pss"), QStringLiteral("P-fail"), QStringLiteral("P-new")})
        AddCable(aProject.con(), name, QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // With no WHERE clause this reaches all four cables, P-new included.
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    // P-new is left out on purpose: it keeps status CR and is the cable the print must turn down.
    for (const QString &name : {QStringLiteral("P-rou"), QStringLiteral("P-pss"), QStringLiteral("P-fail")})
        TCableRouteStore::StoreRoute(aProject.db(), aProject.cableKey(name), {n.S3, n.S5}, false);
    TDbCableTable &cables = aProject.db().Table<TDbCableTable>();
    // P-pss gets Released and then Pulling card sent, the two statuses a pull report signs. A pull
    // print therefore has nothing to add to it, and a termination print finds the Released it
    // rests on.
    cables.UpdateStatus(aProject.cableKey(QStringLiteral("P-pss")), csREL, false);
    cables.UpdateStatus(aProject.cableKey(QStringLiteral("P-pss")), csPSS, false);
    return n;
}

// The main status and the number of history lines of a cable.
QString StatusAndHistory(TRoutingUiFixture &aProject, const QString &aName)
{
    // Counting the # marks in the history text shows a status signed a second time, which the main
    // status alone would hide: it would read PSS before and after.
    const int key = aProject.cableKey(aName);
    return aProject.status(key) + QStringLiteral(" / ") + QString::number(aProject.history(key).count(QLatin1Char('#')));
}
} // namespace

// Qt Test runs a slot once per row of its _data partner. The two print tests get their rows from
// AddEngineRows and fetch the engine from them; the file name test needs no database and brings
// its own table.
class TestBatchPrint : public QObject
{
    Q_OBJECT
private slots:
    void fileNamesNeverReplaceAReport_data();
    void fileNamesNeverReplaceAReport();
    void pullReportSignsOnlyWhatIsMissing_data() { AddEngineRows(); }
    void pullReportSignsOnlyWhatIsMissing();
    void refusedStatusStillWritesTheReport_data() { AddEngineRows(); }
    void refusedStatusStillWritesTheReport();
};

void TestBatchPrint::fileNamesNeverReplaceAReport_data()
{
    QTest::addColumn<QString>("cable");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << "K1" << int(TCableReportKind::Pull) << QStringList() << "K1_pull.pdf";
    // The plain name and _1 are both taken, so the number goes up to _2.
    QTest::newRow("two taken") << "K1" << int(TCableReportKind::Pull)
                               << QStringList{QStringLiteral("K1_pull.pdf"), QStringLiteral("K1_pull_1.pdf")} << "K1_pull_2.pdf";
    // The kind is part of the name, so a pull report of K1 does not push its termination report to
    // a number.
    QTest::newRow("other kind taken") << "K1" << int(TCableReportKind::Termination) << QStringList{QStringLiteral("K1_pull.pdf")}
                                      << "K1_term.pdf";
    // The first free number wins, not the highest plus one: with the plain name and _2 present,
    // the new report becomes _1.
    QTest::newRow("gap kept") << "K1" << int(TCableReportKind::Status)
                              << QStringList{QStringLiteral("K1_status.pdf"), QStringLiteral("K1_status_2.pdf")} << "K1_status_1.pdf";
    // A cable name may hold path characters. Here the leading dots go and both slashes become
    // underscores, so ../W/1 gives _W_1.
    QTest::newRow("path in the name") << "../W/1" << int(TCableReportKind::Status) << QStringList() << "_W_1_status.pdf";
}

void TestBatchPrint::fileNamesNeverReplaceAReport()
{
    QFETCH(QString, cable);
    QFETCH(int, kind);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    for (const QString &file : existing)
        Touch(folder.filePath(file));
    const QString name = TCableBatchPrint::ReportFileName(folder.path(), cable, TCableReportKind(kind));
    // The folder is checked apart from the name, as a path left in the cable name would put the
    // report elsewhere.
    QCOMPARE(QFileInfo(name).absolutePath(), QDir(folder.path()).absolutePath());
    QCOMPARE(QFileInfo(name).fileName(), expected);
}

void TestBatchPrint::pullReportSignsOnlyWhatIsMissing()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddPrintCables(project);
    // Must be read before the print, as it is the state P-pss is compared with afterwards.
    const QString pssBefore = StatusAndHistory(project, QStringLiteral("P-pss"));
    QTemporaryDir folder;
    // Takes the plain name, so the report of P-rou has to land in P-rou_pull_1.pdf.
    Touch(folder.filePath(QStringLiteral("P-rou_pull.pdf")));
    const TCableBatchPrintJob job{TCableReportKind::Pull, folder.path(), true, QStringLiteral("QA")};

    // The status write of P-fail fails in the database.
    const auto results = TCableBatchPrint::Print(project.db(), BatchOf(project, {QStringLiteral("P-rou"), QStringLiteral("P-pss"),
                                                                                  QStringLiteral("P-fail"), QStringLiteral("P-new")}),
                                                 job, [&](int aDone) {
                                                     // Two cables are done, so P-rou and P-pss are
                                                     // already stored when updates of CABLE begin to
                                                     // fail, and P-fail is next.
                                                     if (aDone == 2)
                                                         FailOn(project.con(), QStringLiteral("CABLE"), QStringLiteral("UPDATE"));
                                                     // Lifted before P-new, so that its result comes from
                                                     // the missing route and not from the forced fault.
                                                     if (aDone == 3)
                                                         StopFailing(project.con(), QStringLiteral("CABLE"));
                                                     return true;
                                                 });
    QCOMPARE(CountDone(results), 2);
    QCOMPARE(QFileInfo(results.at(0).Result).fileName(), QStringLiteral("P-rou_pull_1.pdf"));
    // A size above 1000 bytes rules out an empty or barely started file.
    QVERIFY(QFileInfo(results.at(0).Result).size() > 1000);
    // P-rou began at ROU with neither status, so both were signed in one print and the later one
    // shows.
    QCOMPARE(project.status(project.cableKey(QStringLiteral("P-rou"))), QStringLiteral("PSS"));
    QCOMPARE(StatusAndHistory(project, QStringLiteral("P-pss")), pssBefore);
    QVERIFY2(results.at(2).Failed && results.at(2).Result.startsWith(QStringLiteral("No report. ")), qPrintable(results.at(2).Result));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("P-fail"))), QStringLiteral("ROU"));
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("P-fail_pull.pdf"))));
    QCOMPARE(results.at(3).Result, QStringLiteral("Cable is not routed!"));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("P-new"))), QStringLiteral("CR"));
    // The three are the file made beforehand and the reports of P-rou and P-pss; P-fail and P-new
    // must leave nothing behind, under whatever name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3);
}

// The counterpart of the database fault above: when the order rules refuse the status, the report
// is still written and the cable counts as done, with the refusal told in its result.
void TestBatchPrint::refusedStatusStillWritesTheReport()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddPrintCables(project);
    QTemporaryDir folder;
    // Termination card sent rests on Released, which P-rou lacks.
    const TCableBatchPrintJob job{TCableReportKind::Termination, folder.path(), true, QStringLiteral("QA")};
    const auto results = TCableBatchPrint::Print(project.db(), BatchOf(project, {QStringLiteral("P-rou"), QStringLiteral("P-pss")}), job);
    // P-rou is counted here and is also marked Failed below, so the two flags do not exclude each
    // other.
    QCOMPARE(CountDone(results), 2);
    QVERIFY2(results.at(0).Failed && results.at(0).Result.startsWith(QStringLiteral("Status not set: ")), qPrintable(results.at(0).Result));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("P-rou"))), QStringLiteral("ROU"));
    QVERIFY(!results.at(1).Failed);
    // P-pss already has Released, so the same job moves it on to TSS.
    QCOMPARE(project.status(project.cableKey(QStringLiteral("P-pss"))), QStringLiteral("TSS"));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("P-rou_term.pdf"))));
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("P-pss_term.pdf"))));
}

static TTestRegistration<TestBatchPrint> registration;
#include "tst_batchprint.moc"
