// Guards the equipment and node batch dialogs: a search ticks every row found, a delete lists
// the refused rows as "n of m", asks for the rest and counts what it deleted, a coordinate
// typed with "," changes every ticked node while a number with a unit changes none, and
// "Check none" leaves nothing to act on.
#include "CheckRowsModel.h"
#include "DbTagTable.h"
#include "EquBatchDlg.h"
#include "NodeBatchDlg.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

class TestBatchDialogs : public QObject
{
    Q_OBJECT
private slots:
    void equipmentDeleteListsRefusals_data();
    void equipmentDeleteListsRefusals();
    void nodeCoordinates_data();
    void nodeCoordinates();
};

void TestBatchDialogs::equipmentDeleteListsRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("permissions");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "three ticked, one used") << "TA";
        EngineRow(engine, "without tag access nothing happens") << "NA";
    }
}

void TestBatchDialogs::equipmentDeleteListsRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, permissions);
    TLoggedOnMain main(engine, permissions);
    QVERIFY(main.ok());
    for (const char *name : {"MSB-90", "MSB-91"})
        GlobalData->Db->Table<TDbTagTable>().Add(QLatin1String(name), QString(), QStringLiteral("PL"), QString(), QString(),
                                                 QString(), QString(), QString(), QString());
    const int tags = IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG"));
    TEquBatchDialog dialog;
    dialog.edName->setText(QStringLiteral("msb"));
    dialog.btnSearch->click();
    QCOMPARE(dialog.CountLabel->text(), QStringLiteral("Count : 3"));
    QCOMPARE(dialog.GetSelectedList().size(), 3);
    QString caption;
    QStringList lines;
    dialog.ShowResult = [&](const QString &aCaption, const QStringList &aLines) {
        caption = aCaption;
        lines = aLines;
    };
    QAction *remove = dialog.ActionMenu->actions().constFirst();
    QCOMPARE(remove->isEnabled(), permissions == QStringLiteral("TA"));
    if (!remove->isEnabled()) {
        dialog.DeleteEquipment();
        QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG")), tags);
        return;
    }
    remove->trigger();
    QCOMPARE(caption, QStringLiteral("Equipment batch delete. Some equipments can not be deleted. 1 of 3"));
    QCOMPARE(lines, QStringList{QStringLiteral("MSB-01#Equipment is used.")});
    QCOMPARE(main.fixture.ui->messages,
             QStringList({QStringLiteral("Delete rest of the equipment? "), QStringLiteral("2 equipment deleted.")}));
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG")), tags - 2);
    QCOMPARE(dialog.Rows()->rowCount(), 0);
}

void TestBatchDialogs::nodeCoordinates_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "two ticked nodes");
}

void TestBatchDialogs::nodeCoordinates()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("TA"));
    QVERIFY(main.ok());
    AddNode(ProjectCon(), QStringLiteral("T-A"), 80, 0, 0);
    AddNode(ProjectCon(), QStringLiteral("T-C"), 90, 0, 0);
    TNodeBatchDialog dialog;
    dialog.edName->setText(QStringLiteral("T-"));
    dialog.btnSearch->click();
    QCOMPARE(dialog.GetSelectedList().size(), 2);
    QStringList answers{QStringLiteral("1,5"), QStringLiteral("1.5m"), QStringLiteral("7")};
    dialog.AskText = [&](const QString &, const QString &) { return std::optional<QString>(answers.takeFirst()); };
    QStringList lines;
    dialog.ShowResult = [&](const QString &, const QStringList &aLines) { lines = aLines; };
    dialog.ChangeCoordinate(2);
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    dialog.ChangeCoordinate(2);
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Error in value: 1.5m")});
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    // One X for both afterwards: the second would lie on the first and keeps its place; Z stays.
    dialog.ChangeCoordinate(0);
    QCOMPARE(lines, QStringList{QStringLiteral("T-C#Node T-A lies at the same position (within 1 cm).")});
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(X) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 97.0);
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    QCOMPARE(dialog.Rows()->rowCount(), 2);
    dialog.resize(956, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(SaveScreenshot(dialog, QStringLiteral("/tmp/objpages-node-batch-%1.png").arg(engine)));
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == QStringLiteral("Check none"))
            button->click();
    dialog.ChangeCoordinate(1);
    QCOMPARE(main.fixture.ui->messages.constLast(), QStringLiteral("No nodes selected"));
}

#include "tst_batchdialogs.moc"
static TTestRegistration<TestBatchDialogs> registration;
