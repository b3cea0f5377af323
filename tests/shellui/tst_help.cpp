// Guards the help documents: entries follow the PDFs that exist, a missing file gives the
// (translated) "File not found: <path>" and a missing viewer says so with the file's place.
#include "DesktopOpener.h"
#include "HelpMenuUnit.h"
#include "ShellUiFixture.h"
#include "TestClassRegistry.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void fileNames_data();
    void fileNames();
    void missingManual();
    void presentManualOpens();
    void sharedDataFolderIsFound();
    void noViewerIsReported();
    void builtManualsLieBesideTheProgram_data();
    void builtManualsLieBesideTheProgram();
};

void TestHelp::cleanup()
{
    SetUrlOpener({});
    THelpMenu::SetTranslator({});
}

void TestHelp::fileNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("manual") << int(hft_Manual) << "QnMan_UK.pdf";
    QTest::newRow("database manual") << int(hft_ManualSql) << "QnSqlMan_UK.pdf";
    QTest::newRow("demo project") << int(hft_GetStarted) << "Quillon demo project.pdf";
    QTest::newRow("news") << int(hft_News) << "QnNews_UK.pdf";
}

void TestHelp::fileNames()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QCOMPARE(THelpMenu::HelpFileName(THelpFiletype(kind)), name);
}

void TestHelp::missingManual()
{
    TShellUiFixture fixture;
    QList<QUrl> opened;
    SetUrlOpener([&](const QUrl &aUrl) { opened << aUrl; return true; });
    THelpMenu::SetTranslator([](const QString &aText) {
        return aText == QLatin1String("File not found") ? QStringLiteral("Tiedostoa ei löydy") : aText;
    });
    const QString program = fixture.folder.path() + QLatin1Char('/');
    QVERIFY(!THelpMenu::HelpFileExists(hft_Manual, program));
    QVERIFY(!THelpMenu::OpenManual(program));
    QVERIFY(opened.isEmpty());
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("Tiedostoa ei löydy: ") + program + "QnMan_UK.pdf"});
}

void TestHelp::presentManualOpens()
{
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("Quillon demo project.pdf"), "%PDF-1.4\n");
    QList<QUrl> opened;
    SetUrlOpener([&](const QUrl &aUrl) { opened << aUrl; return true; });
    const QString program = fixture.folder.path();
    QVERIFY(THelpMenu::HelpFileExists(hft_GetStarted, program));
    QVERIFY(!THelpMenu::HelpFileExists(hft_News, program));
    QVERIFY(THelpMenu::OpenGetStarted(program));
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(fixture.path(QStringLiteral("Quillon demo project.pdf")))});
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestHelp::sharedDataFolderIsFound()
{
    TShellUiFixture fixture;
    QDir(fixture.folder.path()).mkpath(QStringLiteral("bin"));
    QDir(fixture.folder.path()).mkpath(QStringLiteral("share/quillon"));
    fixture.writeFile(QStringLiteral("share/quillon/QnNews_UK.pdf"), "%PDF-1.4\n");
    const QString program = fixture.path(QStringLiteral("bin"));
    QVERIFY(THelpMenu::HelpFileExists(hft_News, program));
    QCOMPARE(THelpMenu::HelpFilePath(hft_News, program), fixture.path(QStringLiteral("share/quillon/QnNews_UK.pdf")));
}

void TestHelp::noViewerIsReported()
{
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("QnMan_UK.pdf"), "%PDF-1.4\n");
    SetUrlOpener([](const QUrl &) { return false; });
    QVERIFY(!THelpMenu::OpenManual(fixture.folder.path()));
    QCOMPARE(fixture.ui->messages, QStringList{"No program is set to open .pdf files\n\nThe file is:\n"
                                               + fixture.path(QStringLiteral("QnMan_UK.pdf"))});
}



void TestHelp::builtManualsLieBesideTheProgram_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("heading");
    QTest::newRow("manual") << int(hft_Manual) << "Quillon user manual";
    QTest::newRow("database manual") << int(hft_ManualSql) << "setting up a PostgreSQL";
}

void TestHelp::builtManualsLieBesideTheProgram()
{
    // The build makes them from their sources into the program's folder, where the menu looks.
    QFETCH(int, kind);
    QFETCH(QString, heading);
    const QString program = QCoreApplication::applicationDirPath();
    QVERIFY(THelpMenu::HelpFileExists(THelpFiletype(kind), program));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {THelpMenu::HelpFilePath(THelpFiletype(kind), program), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    const QString body = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(body.contains(heading), qPrintable(body.left(200)));
    QVERIFY(body.count(QLatin1Char('\f')) >= 2); // more than one page
}

static TTestRegistration<TestHelp> registration;
#include "tst_help.moc"
