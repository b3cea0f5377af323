// Guards the web update client against a fake agent script: command lines, patch and release rules,
// the once-a-day rule, and missing, broken, silent or babbling agents ending in one message or silence.
#include "ShellUiFixture.h"
#include "TestClassRegistry.h"
#include "WebUpDateControl.h"
#include "WebUpdateDlg.h"
#include "WebUpdateModule.h"
#include "WupResultFile.h"
#include "DesktopOpener.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QFile>
#include <QLibrary>
#include <QLocale>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
const QString RunningVersion = QStringLiteral("4.0.0.0");

// The fake agent: appends its arguments (one per line, then "--") to calls.txt beside it, then
// follows plan.txt: lines up to "--" are the new "Kxvwup.ini" (none when the plan has no "--"),
// the lines after it are sent to the client's socket, one by one.
const char *const FakeAgent = R"(#!/usr/bin/python3
import os, socket, sys
here = os.path.dirname(os.path.abspath(__file__))
args = sys.argv[1:]
with open(os.path.join(here, 'calls.txt'), 'a') as calls:
    calls.write('\n'.join(args) + '\n--\n')
if not args or args[0] == '/C':
    sys.exit(0)
folder, server = args[4], args[5]
with open(os.path.join(here, 'plan.txt'), 'rb') as plan:
    text = plan.read()
if b'--\n' in text:
    ini, text = text.split(b'--\n', 1)
    with open(os.path.join(folder, 'Kxvwup.ini'), 'wb') as result:
        result.write(ini)
lines = [line for line in text.split(b'\n') if line]
if lines:
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        client.connect(server)
        for line in lines:
            client.sendall(line + b'\n')
)";

QByteArray offerSection(const char *aSection, const char *aVersion, const char *aProgId = "50",
                        const char *aLangCode = "1033")
{
    return QByteArray("[") + aSection + "]\nVersion=" + aVersion + "\nComment=Fixes\nUrl=https://example.org/" + aSection
           + ".tar.gz\nProgid=" + aProgId + "\nLangCode=" + aLangCode + "\n";
}

class TAgentFixture : public TShellUiFixture
{
public:
    TAgentFixture()
    {
        QDir(folder.path()).mkpath(QStringLiteral("home"));
        QDir(folder.path()).mkpath(QStringLiteral("program"));
        home = path(QStringLiteral("home")) + QLatin1Char('/');
        program = path(QStringLiteral("program"));
    }

    void installAgent(const QByteArray &aPlan, bool aExecutable = true)
    {
        writeFile(QStringLiteral("program/KxvWup"), FakeAgent);
        writeFile(QStringLiteral("program/plan.txt"), aPlan);
        QFile::setPermissions(path(QStringLiteral("program/KxvWup")),
                              aExecutable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                          : QFile::ReadOwner | QFile::WriteOwner);
    }

    // The argument lists of every start of the agent so far.
    QList<QStringList> calls() const
    {
        QList<QStringList> result;
        QStringList current;
        for (const QString &line : QString::fromUtf8(readFile(QStringLiteral("program/calls.txt"))).split(QLatin1Char('\n'))) {
            if (line == QLatin1String("--")) {
                result << current;
                current.clear();
            } else if (!line.isEmpty()) {
                current << line;
            }
        }
        return result;
    }

    void writeResults(const QByteArray &aContent) { writeFile(QStringLiteral("home/Kxvwup.ini"), aContent); }
    QString results() const { return QString::fromUtf8(readFile(QStringLiteral("home/Kxvwup.ini"))); }

    TWupSettings settings() const
    {
        TWupSettings wup;
        wup.HomeDir = home;
        wup.ProgramFolder = program;
        wup.ProgID = QStringLiteral("50");
        wup.LangCode = QStringLiteral("1033");
        wup.Version = RunningVersion;
        wup.CheckUpdates = checkUpdates;
        wup.CheckNews = checkNews;
        wup.ShowUpdates = showUpdates;
        return wup;
    }

    QString home;
    QString program;
    bool checkUpdates = true;
    bool checkNews = true;
    bool showUpdates = true;
};

// Counts the module's callbacks.
struct TWupEvents
{
    explicit TWupEvents(TWup &aWup)
    {
        aWup.onNewPatch = [this](TWup *) { ++patches; };
        aWup.onNewRelease = [this](TWup *) { ++releases; };
        aWup.onNewInfo = [this](TWup *) { ++news; };
    }
    int patches = 0;
    int releases = 0;
    int news = 0;
};

QString todayInLocaleFormat()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}
} // namespace

class TestWebUpdate : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void offers_data();
    void offers();
    void checkedToday_data();
    void checkedToday();
    void commandLines();
    void proxySettings();
    void reportLines_data();
    void reportLines();
    void patchFromTheAgent();
    void releaseBeyondTheMajorVersion();
    void newsFromTheAgent();
    void onceADay();
    void noUpdateFoundOnlyWhenAsked();
    void missingAgentSaysSoOnce();
    void agentThatCannotStart();
    void silentAgentTimesOut();
    void nonsenseFromTheAgent();
    void resultFileOfTheLastRun();
    void updateWindow();
    void downloadOfAProgramAsksFirst_data();
    void downloadOfAProgramAsksFirst();
    void showUpdatesFollowsTheSetting();
    void missingNewsLibraryShowsNothing();
    void newsLibrary();
};

void TestWebUpdate::cleanup()
{
    SetUrlOpener({});
    TWebUpdateDialog::CloseProgram() = []() { QApplication::closeAllWindows(); };
}

void TestWebUpdate::offers_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("langCode");
    QTest::addColumn<bool>("asPatch");
    QTest::addColumn<bool>("asRelease");
    QTest::newRow("newer build") << "4.0.0.7" << "50" << "1033" << true << true;
    QTest::newRow("newer major") << "5.0.0.0" << "50" << "1033" << false << true;
    QTest::newRow("same version") << "4.0.0.0" << "50" << "1033" << false << false;
    QTest::newRow("older") << "3.9.9.9" << "50" << "1033" << false << false;
    QTest::newRow("other product") << "4.0.0.7" << "52" << "1033" << false << false;
    QTest::newRow("other language") << "4.0.0.7" << "50" << "1031" << false << false;
    QTest::newRow("any language") << "4.0.0.7" << "50" << "" << true << true;
    QTest::newRow("garbled version") << "four.x" << "50" << "1033" << false << false;
}

void TestWebUpdate::offers()
{
    QFETCH(QString, version);
    QFETCH(QString, progId);
    QFETCH(QString, langCode);
    QFETCH(bool, asPatch);
    QFETCH(bool, asRelease);
    const TWupOffer offer{version, {}, {}, progId, langCode};
    QCOMPARE(TWupResultFile::OfferApplies(offer, "50", "1033", RunningVersion, true), asPatch);
    QCOMPARE(TWupResultFile::OfferApplies(offer, "50", "1033", RunningVersion, false), asRelease);
}

void TestWebUpdate::checkedToday_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("today");
    const QString now = QDateTime::currentDateTime().toString(Qt::ISODate);
    const QString yesterday = QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODate);
    QTest::newRow("ISO today") << "LastAccess=" + now << true;
    QTest::newRow("locale today") << "LastAccess=" + todayInLocaleFormat() << true;
    QTest::newRow("yesterday") << "LastAccess=" + yesterday << false;
    QTest::newRow("forced") << "LastAccess=" + now + "\nForceCheck=1" << false;
    QTest::newRow("garbled") << QStringLiteral("LastAccess=yesterday-ish") << false;
    QTest::newRow("missing") << QStringLiteral("Result=ok") << false;
}

void TestWebUpdate::checkedToday()
{
    QFETCH(QString, section);
    QFETCH(bool, today);
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("Kxvwup.ini"), "[WebUpdate]\n" + section.toUtf8() + "\n");
    QCOMPARE(TWupResultFile(fixture.folder.path()).checkedOn(QStringLiteral("WebUpdate"), QDate::currentDate()), today);
}

void TestWebUpdate::commandLines()
{
    TAgentFixture fixture;
    fixture.writeResults("[WebInfo]\nLastInfoID=17\n");
    TkxvWebUpdate client;
    client.ProgId = QStringLiteral("50");
    client.LangCode = QStringLiteral("1033");
    client.Version = RunningVersion;
    client.OutPutPath = fixture.home;
    const QString server = client.Handle();
    QVERIFY(!server.isEmpty());
    QCOMPARE(client.AgentArguments(wup_update),
             (QStringList{"/U", "50", "1033", RunningVersion, fixture.home, server, "49409"}));
    QCOMPARE(client.AgentArguments(wup_info),
             (QStringList{"/N", "50", "1033", RunningVersion, fixture.home, server, "49410", "17", "0"}));
    client.InfoLangCode = QStringLiteral("1035");
    QCOMPARE(client.AgentArguments(TWupChecks(wup_update) | wup_info),
             (QStringList{"/UN", "50", "1033,1035", RunningVersion, fixture.home, server, "49409", "49410", "17"}));
    QCOMPARE(client.AgentArguments(wup_info).at(2), QStringLiteral("1035"));

    client.ProgramFolder = fixture.program;
    QCOMPARE(client.AgentFile(), fixture.program + "/KxvWup");
    client.KxvWebUpdateExeFile = QStringLiteral("other-agent");
    QCOMPARE(client.AgentFile(), fixture.program + "/other-agent");
    client.KxvWebUpdateExeFile = QStringLiteral("/opt/agent/bin/agent");
    QCOMPARE(client.AgentFile(), QStringLiteral("/opt/agent/bin/agent"));
    client.OutPutPath.clear();
    QCOMPARE(client.ResultFolder(), fixture.program);
}

void TestWebUpdate::proxySettings()
{
    TAgentFixture fixture;
    TkxvWebUpdate client;
    client.ProgramFolder = fixture.program;
    QVERIFY(!client.ProxyConfig()); // no agent yet
    fixture.installAgent("");
    QVERIFY(client.ProxyConfig());
    QTRY_COMPARE(fixture.calls(), QList<QStringList>{QStringList{"/C"}});
}

void TestWebUpdate::reportLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("update by name") << "KxvWebUpdateMsg 1 1" << true;
    QTest::newRow("update by number") << "49409 1 0\n" << true;
    QTest::newRow("news by name") << "KxvWebInfoMsg 1 4" << true;
    QTest::newRow("other message") << "KxvInfoViewerMsg 1 1" << false;
    QTest::newRow("not numbers") << "KxvWebUpdateMsg one 1" << false;
    QTest::newRow("too many words") << "KxvWebUpdateMsg 1 1 1" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("lower case name") << "kxvwebupdatemsg 1 1" << false;
}

void TestWebUpdate::reportLines()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    TShellUiFixture fixture;
    TkxvWebUpdate client;
    client.OutPutPath = fixture.folder.path();
    QSignalSpy completed(&client, &TkxvWebUpdate::OnCheckCompleted);
    QCOMPARE(client.HandleReport(line), accepted);
    QCOMPARE(completed.count(), accepted ? 1 : 0);
}

void TestWebUpdate::patchFromTheAgent()
{
    TAgentFixture fixture;
    fixture.installAgent(offerSection("Patch", "4.0.1.0") + "[WebUpdate]\nResult=Patch found\n--\nKxvWebUpdateMsg 1 1\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.CheckUpdate(true);
    QVERIFY(completed.wait(20000));
    QCOMPARE(events.patches, 1);
    QCOMPARE(events.releases, 0);
    QCOMPARE(wup.WebUpdate->PatchVersion(), QStringLiteral("4.0.1.0"));
    QCOMPARE(wup.WebUpdate->PatchUrl(), QStringLiteral("https://example.org/Patch.tar.gz"));
    QCOMPARE(wup.WebUpdate->CheckResult(), 1);
    const QList<QStringList> calls = fixture.calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), (QStringList{"/U", "50", "1033", RunningVersion, fixture.home, wup.WebUpdate->Handle(), "49409"}));
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestWebUpdate::releaseBeyondTheMajorVersion()
{
    TAgentFixture fixture;
    fixture.installAgent(offerSection("LatestRelease", "5.0.0.0") + "--\nKxvWebUpdateMsg 1 2\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.CheckUpdate(true);
    QVERIFY(completed.wait(20000));
    QCOMPARE(events.patches, 0);
    QCOMPARE(events.releases, 1);
    QVERIFY(wup.WebUpdate->NewReleaseReady());
    QCOMPARE(wup.WebUpdate->ReleaseVersion(), QStringLiteral("5.0.0.0"));
}

void TestWebUpdate::newsFromTheAgent()
{
    TAgentFixture fixture;
    fixture.checkUpdates = false;
    fixture.installAgent("KxvWebInfoMsg 1 3\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.AutoCheck(false, true);
    QVERIFY(completed.wait(20000));
    QCOMPARE(events.news, 1);
    QCOMPARE(wup.WebUpdate->InfoCount(), 3);
    QCOMPARE(fixture.calls().value(0).value(0), QStringLiteral("/N"));
    QCOMPARE(fixture.calls().value(0).size(), 9); // MaxInfoMessages travels with /N only
}

void TestWebUpdate::onceADay()
{
    TAgentFixture fixture;
    fixture.installAgent("KxvWebUpdateMsg 1 0\nKxvWebInfoMsg 1 0\n");
    const QByteArray today = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
    fixture.writeResults("[WebUpdate]\nLastAccess=" + today + "\nForceCheck=0\n[WebInfo]\nLastAccess=" + today + "\n");
    TWup wup([&]() { return fixture.settings(); });
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.AutoCheck(false, true);
    QVERIFY(wup.WebUpdate->CommandLine().isEmpty());
    QVERIFY(fixture.calls().isEmpty());
    QCOMPARE(completed.count(), 0);

    // Only the news were looked for today: the updates are asked for alone.
    fixture.writeResults("[WebUpdate]\nLastAccess=2001-01-01T10:00:00\n[WebInfo]\nLastAccess=" + today + "\n");
    wup.AutoCheck(false, true);
    QVERIFY(completed.wait(20000));
    QCOMPARE(fixture.calls().value(0).value(0), QStringLiteral("/U"));
}

void TestWebUpdate::noUpdateFoundOnlyWhenAsked()
{
    TAgentFixture fixture;
    fixture.checkNews = false;
    fixture.installAgent("KxvWebUpdateMsg 1 0\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.AutoCheck(true, true);
    QVERIFY(completed.wait(20000));
    QVERIFY(fixture.ui->messages.isEmpty());
    wup.CheckUpdate(true);
    QVERIFY(completed.wait(20000));
    QCOMPARE(fixture.ui->messages, QStringList{"No update found!"});
    QCOMPARE(events.patches + events.releases, 0);
}

void TestWebUpdate::missingAgentSaysSoOnce()
{
    TAgentFixture fixture;
    fixture.writeResults("[Other]\nKeep=1\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    wup.AutoCheck(true, true);
    QVERIFY(fixture.ui->messages.isEmpty());
    const QString agent = fixture.program + "/KxvWup";
    QCOMPARE(wup.WebUpdate->LastError(), int(TkxvWebUpdate::AgentNotFound));
    QCOMPARE(wup.WebUpdate->WebCheckResult(), "File not found : " + agent);
    QVERIFY(fixture.results().contains(QStringLiteral("[Other]\nKeep=1")));

    wup.CheckUpdate(true);
    QCOMPARE(fixture.ui->messages, QStringList{"Check for update failed!\nFile not found : " + agent});
    QCOMPARE(events.patches + events.releases + events.news, 0);
}

void TestWebUpdate::agentThatCannotStart()
{
    TAgentFixture fixture;
    fixture.installAgent("KxvWebUpdateMsg 1 1\n", false);
    TWup wup([&]() { return fixture.settings(); });
    wup.CheckUpdate(true);
    QCOMPARE(wup.WebUpdate->LastError(), int(TkxvWebUpdate::AgentNotStarted));
    QCOMPARE(wup.WebUpdate->CheckResult(), 0);
    QCOMPARE(fixture.ui->messages,
             QStringList{"Check for update failed!\nCan't execute : " + fixture.program + "/KxvWup"});
}

void TestWebUpdate::silentAgentTimesOut()
{
    TAgentFixture fixture;
    fixture.installAgent("");
    TWup wup([&]() { return fixture.settings(); });
    wup.AnswerTimeout = 300;
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    // The check at start waits silently, as before.
    wup.AutoCheck(true, false);
    QTest::qWait(1000);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(wup.WebUpdate->CheckResult(), -1);
    QVERIFY(fixture.ui->messages.isEmpty());

    wup.CheckUpdate(true);
    QCOMPARE(wup.WebUpdate->CheckResult(), -1);
    QVERIFY(completed.wait(20000));
    QCOMPARE(wup.WebUpdate->LastError(), int(TkxvWebUpdate::AgentSilent));
    QCOMPARE(fixture.ui->messages,
             QStringList{"Check for update failed!\nNo answer from : " + fixture.program + "/KxvWup"});
    QCOMPARE(fixture.calls().size(), 2);
}

void TestWebUpdate::nonsenseFromTheAgent()
{
    TAgentFixture fixture;
    // A result file that is not one, and report lines that are not reports.
    fixture.installAgent("\xff\xfe garbage [Patch\nVersion=\n--\nhello\nKxvWebUpdateMsg x y\n"
                         + QByteArray(600, 'z') + "\nKxvWebUpdateMsg 1 12\n");
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    wup.AnswerTimeout = 5000;
    QSignalSpy completed(wup.WebUpdate, &TkxvWebUpdate::OnCheckCompleted);
    wup.CheckUpdate(true);
    QVERIFY(completed.wait(20000));
    // Only the last line is a report; its unknown bits find nothing.
    QCOMPARE(wup.WebUpdate->LastError(), int(TkxvWebUpdate::NoError));
    QCOMPARE(wup.WebUpdate->UpdateResult(), 0);
    QCOMPARE(fixture.ui->messages, QStringList{"No update found!"});
    QCOMPARE(events.patches + events.releases, 0);
}

void TestWebUpdate::resultFileOfTheLastRun()
{
    TAgentFixture fixture;
    fixture.checkNews = false;
    // No agent: what the last run left must still be offered.
    fixture.writeResults(offerSection("Patch", "4.0.2.0") + offerSection("LatestRelease", "5.1.0.0"));
    TWup wup([&]() { return fixture.settings(); });
    TWupEvents events(wup);
    wup.AutoCheck(false, true);
    QCOMPARE(events.patches, 1);
    QCOMPARE(events.releases, 1);

    fixture.writeResults(offerSection("Patch", "4.0.2.0", "52") + offerSection("LatestRelease", "5.1.0.0"));
    TWupEvents releaseOnly(wup);
    wup.AutoCheck(false, true);
    QCOMPARE(releaseOnly.patches, 0);
    QCOMPARE(releaseOnly.releases, 1);
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestWebUpdate::updateWindow()
{
    QVERIFY(FontsAreFound());
    TAgentFixture fixture;
    fixture.writeResults(offerSection("Patch", "4.0.1.0") + offerSection("LatestRelease", "5.0.0.0"));
    TkxvWebUpdate client;
    client.OutPutPath = fixture.home;
    client.ProgId = QStringLiteral("50");
    client.LangCode = QStringLiteral("1033");
    client.Version = RunningVersion;
    client.Check(false);
    TWebUpdateDialog dialog(&client);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Updates"));
    QCOMPARE(dialog.Patchbtn->text(), QStringLiteral("Update to Ver. 4.0.1.0"));
    QCOMPARE(dialog.Patchbtn->toolTip(), QStringLiteral("Update your software version to lates release."));
    QCOMPARE(dialog.UpgradeBtn->text(), QStringLiteral("Upgrade to Ver. 5.0.0.0"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.Patchbtn->isVisible());
    QVERIFY(dialog.grab().save(QStringLiteral("/tmp/shellui_updates.png")));

    fixture.writeResults(offerSection("LatestRelease", "5.0.0.0"));
    client.Check(false);
    TWebUpdateDialog releaseOnly(&client);
    releaseOnly.show();
    QVERIFY(QTest::qWaitForWindowExposed(&releaseOnly));
    QVERIFY(!releaseOnly.Patchbtn->isVisible());
    QCOMPARE(releaseOnly.Patchbtn->text(), QStringLiteral("No Updates found "));
    QVERIFY(releaseOnly.UpgradeBtn->isVisible());
}

void TestWebUpdate::downloadOfAProgramAsksFirst_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("closes");
    QTest::newRow("program, yes") << "HTTPS://example.org/SETUP.EXE" << true << int(TMsgAnswer::Yes) << true << true;
    QTest::newRow("program, no") << "https://example.org/setup.exe" << true << int(TMsgAnswer::No) << false << false;
    QTest::newRow("archive") << "http://example.org/quillon.tar.gz" << false << int(TMsgAnswer::Yes) << true << false;
    QTest::newRow("not a web address") << "file:///etc/passwd" << false << int(TMsgAnswer::Yes) << false << false;
    QTest::newRow("program, not a web address") << "ftp://example.org/setup.exe" << true << int(TMsgAnswer::Yes)
                                                << false << true;
}

void TestWebUpdate::downloadOfAProgramAsksFirst()
{
    QFETCH(QString, url);
    QFETCH(bool, asks);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, closes);
    TAgentFixture fixture;
    fixture.writeResults("[Patch]\nVersion=4.0.1.0\nProgid=50\nUrl=" + url.toUtf8() + "\n");
    TkxvWebUpdate client;
    client.OutPutPath = fixture.home;
    client.ProgId = QStringLiteral("50");
    client.Version = RunningVersion;
    client.Check(false);
    QList<QUrl> openedUrls;
    SetUrlOpener([&](const QUrl &aUrl) { openedUrls << aUrl; return true; });
    bool closed = false;
    TWebUpdateDialog::CloseProgram() = [&]() { closed = true; };
    fixture.ui->confirmAnswer = TMsgAnswer(answer);
    TWebUpdateDialog dialog(&client);
    dialog.PatchbtnClick();
    QCOMPARE(fixture.ui->messages.size(), asks ? 1 : 0);
    if (asks)
        QCOMPARE(fixture.ui->messages.first(),
                 QStringLiteral("This will close Quillon and start downloading the update\n\nDo you want to continue?"));
    QCOMPARE(openedUrls, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
    QCOMPARE(closed, closes);
}

void TestWebUpdate::showUpdatesFollowsTheSetting()
{
    TAgentFixture fixture;
    fixture.writeResults(offerSection("Patch", "4.0.1.0"));
    fixture.showUpdates = false;
    TWup wup([&]() { return fixture.settings(); });
    wup.AutoCheck(false, true); // finds the patch; there is no agent
    QSignalSpy changed(&wup, &TWup::ShowUpdatesChanged);
    wup.State = wsbackgroud;
    wup.ShowUpdates();
    QCOMPARE(changed.count(), 0); // the user does not want to be told

    wup.State = wsUser;
    bool shownTicked = false;
    QTimer::singleShot(0, [&]() {
        auto *dialog = qobject_cast<TWebUpdateDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        shownTicked = dialog->chkHideUpdates->isChecked();
        dialog->chkHideUpdates->setChecked(false);
        dialog->CloseBtn->click();
    });
    wup.ShowUpdates();
    QVERIFY(shownTicked);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toBool(), true);
}

void TestWebUpdate::missingNewsLibraryShowsNothing()
{
    TAgentFixture fixture;
    TWup wup([&]() { return fixture.settings(); });
    wup.ShowInfo(0);
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestWebUpdate::newsLibrary()
{
    TAgentFixture fixture;
    QVERIFY(QFile::copy(QStringLiteral(FAKE_NEWS_LIBRARY), fixture.path(QStringLiteral("program/libKxvwup.so"))));
    QLibrary library(fixture.path(QStringLiteral("program/libKxvwup.so")));
    QVERIFY(library.load());
    const auto setAnswer = reinterpret_cast<void (*)(int)>(library.resolve("FakeSetAnswer"));
    const auto lastCall = reinterpret_cast<const char16_t *(*)()>(library.resolve("FakeLastCall"));
    const auto freed = reinterpret_cast<int (*)()>(library.resolve("FakeFreed"));
    QVERIFY(setAnswer && lastCall && freed);
    {
        TWup wup([&]() { return fixture.settings(); });
        wup.ShowInfo(5);
        QCOMPARE(QString::fromUtf16(lastCall()), fixture.home + "|Quillon news|wup_info.xml|5");
        QVERIFY(fixture.ui->messages.isEmpty());
        setAnswer(1);
        wup.ShowInfo(0);
        QCOMPARE(fixture.ui->messages, QStringList{"Can not show news, new feed is locked, try again later "});
    }
    QVERIFY(freed() >= 1); // the news window is let go with the module
}

static TTestRegistration<TestWebUpdate> registration;

#include "tst_webupdate.moc"
