// Guards the main-menu commands that carry logic of their own: the route check, the wire
// cross-section list, the node reports and the refresh after imports, on both engines.
#include "CommentDialog.h"
#include "DbCableSpecTable.h"
#include "ExcelIOdb.h"
#include "LogonFixture.h"
#include "MainMenuCommands.h"
#include "MainWindowOnProject.h"
#include "ModalDriver.h"
#include "TestClassRegistry.h"
#include "uFrmCableWays.h"
#include "uFrmNode.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>

namespace {
// Page() hands out the general page type; the cast gives the tests access to ShowNodeData() and
// NodeNodeSegmentsCount(). The page stays with the main window, and callers just borrow it.
TFrmNode &nodePage(const TMainWindowOnProject &aMain)
{
    return *dynamic_cast<TFrmNode *>(aMain.window->Page(TPageKind::Nodes));
}

// Reads the list back from the database over the given link, under the same number 5 it is saved
// with. The tests thus see what was really stored and not what the dialog or the program still
// holds.
QStringList storedCrossSections(TLogonFixture &aFixture, const TDBSQLConnection &aLink)
{
    QStringList stored;
    aFixture.runOn(aLink, [&stored](TDbObj &aDb) { aDb.RawData_LoadToStrList(5, stored); });
    return stored;
}
} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT
private slots:
    void routeCheck_data();
    void routeCheck();
    void removedUsedCrossSection_data();
    void removedUsedCrossSection();
    void crossSectionListThroughTheMenu_data();
    void crossSectionListThroughTheMenu();
    void reportTableStopsAtTheFirstEmptyRow();
    void nodeReports_data();
    void nodeReports();
    void refreshAfterImportsEmptiesThePages();
    void cablesOnCablewayReport();
};

void TestMenuCommands::routeCheck_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("broken");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" whole"))) << engine << false;
        QTest::newRow(qPrintable(engine + QStringLiteral(" broken"))) << engine << true;
    }
}

// The whole project must give a message and no file, the broken one a read only list and a file
// with the same content.
void TestMenuCommands::routeCheck()
{
    QFETCH(QString, engine);
    QFETCH(bool, broken);
    TLogonFixture fixture;
    // The main window is declared after the fixture and is therefore destroyed before it, so the
    // fixture outlives everything the window uses. The other tests here keep this order too.
    TMainWindowOnProject main(fixture, engine);
    if (broken) // the route of the first cable no longer starts at its from node
        fixture.exec(main.link, QStringLiteral("DELETE FROM CABLE_ROUTE WHERE TAG_SEQ_NO = 1 AND ORDER_NO = 1"));
    const QString cableName = TQvxSQLQuery::GetString(
        GlobalData->Db->SDACCon(), QStringLiteral("SELECT CABLE_NAME FROM CABLE WHERE CABLE_SEQ_NO = :KEY"), 1);
    QString caption, shown;
    bool readOnly = false;
    if (broken)
        WhenModal<TCommentDialog>([&](TCommentDialog *aDialog) {
            // The step is set up for the broken row alone, since a whole project ends in a plain
            // message. reject() closes the list, which lets trigger() return.
            caption = aDialog->windowTitle();
            shown = aDialog->memo()->toPlainText();
            readOnly = aDialog->memo()->isReadOnly();
            aDialog->reject();
        });
    // Messages from opening the project are dropped, so the comparison below sees just what the
    // command reports.
    fixture.ui->messages.clear();
    main.entry(QStringLiteral("mnuCheckCableRoutes"))->trigger();
    const QString file = TMainMenuCommands::RouteErrorFile(GlobalData->HomeDir);
    if (!broken) {
        QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("No errors found")});
        QVERIFY(!QFile::exists(file));
        return;
    }
    QCOMPARE(caption, QStringLiteral("Cable route error"));
    QVERIFY(readOnly);
    QVERIFY2(shown.startsWith(cableName + QStringLiteral(" : ")), qPrintable(shown));
    // One broken cable gives one line, so the shown text has no line feed. The file ends its line
    // with one, which is why the last check adds it to the shown text.
    QCOMPARE(shown.count(QLatin1Char('\n')), 0);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), shown + QLatin1Char('\n'));
}

// Values are compared as numbers with either decimal sign: a new "2.50" covers a used "2,5". With
// the new list {2.5} and the used values {1.5, 2.5}, the result is "1.5". Used values of 0 or
// blanks do not block anything, and "four" does not stand for 4.
void TestMenuCommands::removedUsedCrossSection_data()
{
    QTest::addColumn<QStringList>("newList");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QString>("removed");
    QTest::newRow("all kept") << QStringList{"1.5", "2.5", "4"} << QStringList{"1.5", "4"} << "";
    QTest::newRow("used value removed") << QStringList{"2.5"} << QStringList{"1.5", "2.5"} << "1.5";
    QTest::newRow("2.50 keeps 2,5") << QStringList{"2.50"} << QStringList{"2,5"} << "";
    QTest::newRow("2,50 keeps 2.5") << QStringList{"2,50"} << QStringList{"2.5"} << "";
    QTest::newRow("0 and blank may go") << QStringList{"4"} << QStringList{"0", " ", "", "4"} << "";
    QTest::newRow("text is no number") << QStringList{"four"} << QStringList{"4"} << "4";
    QTest::newRow("empty list") << QStringList{} << QStringList{"10"} << "10";
}

void TestMenuCommands::removedUsedCrossSection()
{
    QFETCH(QStringList, newList);
    QFETCH(QStringList, used);
    QFETCH(QString, removed);
    QCOMPARE(TMainMenuCommands::RemovedUsedCrossSection(newList, used), removed);
}

void TestMenuCommands::crossSectionListThroughTheMenu_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("rights");
    QTest::newRow("SQLite administrator") << kSQLiteEngine << "FA";
    QTest::newRow("PostgreSQL administrator") << kPostgresEngine << "FA";
    QTest::newRow("SQLite normal user reads only") << kSQLiteEngine << "NA";
}

void TestMenuCommands::crossSectionListThroughTheMenu()
{
    QFETCH(QString, engine);
    QFETCH(QString, rights);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture, engine, rights);
    const QStringList used = TDbCableSpecTable(*GlobalData->Db).LoadCrossSections();
    QVERIFY(!used.isEmpty());
    // The value 99 is added as one that no cable specification uses, so there is something in the
    // list that may be removed.
    const QStringList stored = used + QStringList{QStringLiteral("99")};
    // The start list is written directly and not through the menu, so it is also there for the
    // user who may only read.
    fixture.runOn(main.link, [&stored](TDbObj &aDb) { QCOMPARE(aDb.RawData_SaveStrList(5, stored), 0); });

    // The step is set up before the menu entry is triggered, because the open dialog blocks that
    // call. The lines are captured by copy.
    const auto editTo = [&main](const QStringList &aLines, bool *aReadOnly = nullptr) {
        WhenModal<TCommentDialog>([aLines, aReadOnly](TCommentDialog *aDialog) {
            if (aReadOnly)
                *aReadOnly = aDialog->memo()->isReadOnly();
            // setPlainText() works on a read only memo as well. The normal user's run therefore
            // ends with changed text and OK, and the list must still not be saved.
            aDialog->memo()->setPlainText(aLines.join(QLatin1Char('\n')));
            aDialog->OkClick();
        });
        main.entry(QStringLiteral("mnuCableWireCrossSection"))->trigger();
    };
    bool readOnly = false;
    // mid(1) drops the first used value. If 1.5 and 2.5 are in use, the edit leaves 2.5 and 99,
    // and the stored 1.5, 2.5, 99 must survive: the change is refused as a whole.
    editTo(used.mid(1) + QStringList{QStringLiteral("99")}, &readOnly);
    QCOMPARE(readOnly, rights != QLatin1String("FA"));
    QCOMPARE(storedCrossSections(fixture, main.link), stored);
    if (readOnly)
        return;
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("Can't remove cross section value, when it is being used."));
    // This time just the unused 99 is missing, so the edit is accepted and the stored list becomes
    // equal to the used one, in the same order.
    editTo(used);
    QCOMPARE(storedCrossSections(fixture, main.link), used);
}

void TestMenuCommands::reportTableStopsAtTheFirstEmptyRow()
{
    // Row 1 has an empty first cell but text in the second, so it is kept. Row 2 is empty
    // throughout and ends the table, so row 3 is left out although it has text: two rows remain.
    QStandardItemModel grid(4, 2);
    const QString longCell(300, QLatin1Char('x'));
    grid.setItem(0, 0, new QStandardItem(QStringLiteral("N-1")));
    grid.setItem(0, 1, new QStandardItem(longCell));
    grid.setItem(1, 1, new QStandardItem(QStringLiteral("S-2")));
    grid.setItem(3, 0, new QStandardItem(QStringLiteral("after the gap")));
    QStandardItemModel table;
    TMainMenuCommands::FillReportTable(grid, {QStringLiteral("Node"), QStringLiteral("Segment name"),
                                              QStringLiteral("To node")}, table);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.headerData(2, Qt::Horizontal).toString(), QStringLiteral("To node"));
    // The cell of 300 characters must be cut to its first 255.
    QCOMPARE(table.item(0, 1)->text(), longCell.left(255));
    QCOMPARE(table.item(1, 0)->text(), QString());
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("S-2"));
    // The grid has two columns but three headings are given. The third column must still hold an
    // item with empty text, since the check reads through the item pointer.
    QCOMPARE(table.item(1, 2)->text(), QString());
}

void TestMenuCommands::nodeReports_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("entry");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *entry : {"mnuAttachedToSegments", "mnuAttachedToNodes"})
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(entry))) << engine << QString::fromLatin1(entry);
}

void TestMenuCommands::nodeReports()
{
    QFETCH(QString, engine);
    QFETCH(QString, entry);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture, engine);
    QStringList opened;
    // The opener is replaced so that a report is noted here instead of being started in another
    // program.
    TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
    // LONE gets no connection, so both reports have nothing to list and must answer with a message
    // and no file.
    fixture.exec(main.link, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('LONE', 0, 0, 0)"));
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    const int lone = TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = 'LONE'"));
    const int attached = TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT MIN(NCO_FROM_NODE_SEQ_NO) FROM NODE_CONNECTION"));

    main.window->PageAction(TPageKind::Nodes)->trigger();
    nodePage(main).ShowNodeData(lone);
    fixture.ui->messages.clear();
    main.entry(entry)->trigger();
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("Node attached to nothing")});
    QVERIFY(opened.isEmpty());

    nodePage(main).ShowNodeData(attached);
    QVERIFY(nodePage(main).NodeNodeSegmentsCount() > 0);
    fixture.ui->messages.clear();
    main.entry(entry)->trigger();
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(u'|')));
    QCOMPARE(opened.size(), 1);
    QVERIFY(QFileInfo(opened.constFirst()).size() > 0);
    // The replaced opener refers to the local list opened, so it is taken out again before that
    // list goes out of scope.
    TExcelExporter::SetDocumentOpener({});
}

void TestMenuCommands::refreshAfterImportsEmptiesThePages()
{
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture);
    const int attached = TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(),
                                              QStringLiteral("SELECT MIN(NCO_FROM_NODE_SEQ_NO) FROM NODE_CONNECTION"));
    nodePage(main).ShowNodeData(attached);
    // The page must hold segments first; otherwise the 0 after the refresh would prove nothing.
    QVERIFY(nodePage(main).NodeNodeSegmentsCount() > 0);
    main.window->RefreshAfterImports();
    QCOMPARE(nodePage(main).NodeNodeSegmentsCount(), 0);
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(u'|')));
}

void TestMenuCommands::cablesOnCablewayReport()
{
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture);
    QStringList opened;
    TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
    // The cableway is taken from the route of cable 1, so the report is sure to have at least one
    // cable to list.
    const QString routed = TQvxSQLQuery::GetString(
        GlobalData->Db->SDACCon(), QStringLiteral("SELECT MIN(NCO_NAME) FROM QVX_CABLE_ROUTE WHERE CABLE_SEQ_NO = :KEY"), 1);
    QVERIFY(!routed.isEmpty());
    main.window->JumpToNCProc(routed);
    auto *page = dynamic_cast<TfrmCableWays *>(main.window->Page(TPageKind::Cableways));
    auto *list = page->findChild<QTreeView *>(QStringLiteral("SearchList"));
    // The jump has to leave a filled list behind, and the menu entry has to be enabled for it,
    // before the report is started.
    QVERIFY2(list && list->model()->rowCount() > 0, qPrintable(routed));
    QVERIFY(main.entry(QStringLiteral("mnuCablesOnCableway"))->isEnabled());
    main.entry(QStringLiteral("mnuCablesOnCableway"))->trigger();
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(u'|')));
    QCOMPARE(opened.size(), 1);
    TExcelExporter::SetDocumentOpener({});
}

static TTestRegistration<TestMenuCommands> registration;
#include "tst_menucommands.moc"
