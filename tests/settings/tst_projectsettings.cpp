// Guards the settings dialog on both engines: every project and per-user setting it edits
// survives closing and reopening (and a restart for "Quillon.INI"), refused numbers write
// nothing, an untouched OK writes no row, automatic length recalculates the cableways, and a
// removed link comes back on Cancel.
#include "CableWay.h"
#include "SettingsDlg.h"
#include "SettingsFixture.h"
#include "TestClassRegistry.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>

class TestProjectSettings : public QObject
{
    Q_OBJECT
private slots:
    void everySettingSurvivesReopen_data() { AddEngineRows(); }
    void everySettingSurvivesReopen();
    void correctionFactor_data();
    void correctionFactor();
    void factorToAllCables_data();
    void factorToAllCables();
    void untouchedOkWritesNoRow_data() { AddEngineRows(); }
    void untouchedOkWritesNoRow();
    void automaticLengthRecalculates_data() { AddEngineRows(); }
    void automaticLengthRecalculates();
    void missingRowIsCreated();
    void namingExample_data();
    void namingExample();
    void pagesOfEachType_data();
    void pagesOfEachType();
    void removedLinkBackOnCancel();
    void logonFromProjectList();
};

void TestProjectSettings::everySettingSurvivesReopen()
{
    QFETCH(QString, engine);
    TSettingsFixture project(engine);
    {
        TSettingsDialog dialog(0, {});
        dialog.edTemperature->setText(QStringLiteral(" 35,5 "));
        dialog.edMaxNormalVd->setText(QStringLiteral("3"));
        dialog.edMaxStartVd->setText(QStringLiteral("15"));
        dialog.edCorrFactor->setText(QStringLiteral("0.8"));
        dialog.cbServiceEditMode->setChecked(true);
        dialog.cbAutomaticLength->setChecked(false);
        dialog.edCablewayDistance->setValue(-1.25);
        dialog.cbConnectionNaming->setChecked(false);
        dialog.edSeparator->setText(QStringLiteral(" / "));
        dialog.cbSpaced->setChecked(false);
        dialog.edLogo1->setText(QStringLiteral("/tmp/front.bmp"));
        dialog.edLogo2->setText(QStringLiteral("/tmp/footer.bmp"));
        dialog.cbCheckUpdates->setChecked(false);
        dialog.cbCheckNews->setChecked(false);
        dialog.show();
        for (int page = 0; page < dialog.PageButtons->count(); ++page) {
            dialog.PageButtons->setCurrentRow(page);
            dialog.grab().save(QStringLiteral("/tmp/settings-page%1-%2.png").arg(page).arg(engine));
        }
        QVERIFY(dialog.ApplyAndAccept());
        QVERIFY(project.fixture.ui->messages.isEmpty());
    }
    QCOMPARE(project.messageText(2), QStringLiteral("35,5"));
    QCOMPARE(project.messageText(11), QStringLiteral("-1.25"));
    QVERIFY(project.reopen());
    const TGlobalData &g = *project.fixture.state;
    QCOMPARE(g.LocalTemp, 35.5);
    QCOMPARE(g.DefMaxNormalVd, 3);
    QCOMPARE(g.DefMaxStartVd, 15);
    QCOMPARE(g.StdCurrentCorrectionFactor, 0.8);
    QVERIFY(g.ServiceEditMode);
    QVERIFY(!g.AutomaticSegmentLength);
    QCOMPARE(g.DefCablewayDistance, -1.25);
    QVERIFY(!g.ConnectionNaming);
    QCOMPARE(g.ConnectionNamingSeparator, QStringLiteral("/"));
    QVERIFY(!g.ConnectionNamingSpaced);
    // The page shows what was saved.
    TSettingsDialog again(1, {});
    QCOMPARE(again.edTemperature->text(), QStringLiteral("35.5"));
    QCOMPARE(again.edCorrFactor->text(), QStringLiteral("0.8"));
    QCOMPARE(again.edSeparator->text(), QStringLiteral("/"));
    QCOMPARE(again.edCablewayDistance->value(), -1.25);
    // The per-user settings come back after a restart.
    QVERIFY(project.fixture.state->WriteIniFile());
    const TGlobalData restarted(project.fixture.folder(), project.fixture.folder());
    QCOMPARE(restarted.Logo1, QStringLiteral("/tmp/front.bmp"));
    QCOMPARE(restarted.Logo2, QStringLiteral("/tmp/footer.bmp"));
    QVERIFY(!restarted.WupCheckUpdates());
    QVERIFY(!restarted.WupCheckNews());
}

void TestProjectSettings::correctionFactor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("factor");
    QTest::newRow("comma") << QStringLiteral("0,5") << true << 0.5;
    QTest::newRow("point") << QStringLiteral("0.5") << true << 0.5;
    QTest::newRow("upper bound") << QStringLiteral("1.001") << true << 1.001;
    QTest::newRow("above") << QStringLiteral("1.002") << false << 0.0;
    QTest::newRow("zero") << QStringLiteral("0") << false << 0.0;
    QTest::newRow("text") << QStringLiteral("abc") << false << 0.0;
}

void TestProjectSettings::correctionFactor()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, factor);
    TSettingsFixture project(kSQLiteEngine);
    const QStringList before = project.messageRows();
    TSettingsDialog dialog(1, {});
    dialog.edCorrFactor->setText(typed);
    // A valid temperature typed beside a refused factor is not written either.
    dialog.edTemperature->setText(QStringLiteral("25"));
    QCOMPARE(dialog.ApplyAndAccept(), accepted);
    if (!accepted) {
        QCOMPARE(project.fixture.ui->messages,
                 QStringList{QStringLiteral("Error in value: Standard Current Correction Factor")});
        QCOMPARE(project.messageRows(), before);
        return;
    }
    QCOMPARE(project.messageText(6), typed);
    QCOMPARE(project.fixture.state->StdCurrentCorrectionFactor, factor);
    // Read back whatever the decimal sign.
    QVERIFY(project.reopen());
    QCOMPARE(project.fixture.state->StdCurrentCorrectionFactor, factor);
}

void TestProjectSettings::factorToAllCables_data()
{
    AddEngineRows();
}

void TestProjectSettings::factorToAllCables()
{
    QFETCH(QString, engine);
    TSettingsFixture project(engine);
    const auto cablesWith = [&](const QString &aCondition) {
        return TQvxSQLQuery::GetInt(project.db().SDACCon(),
                                    QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE ") + aCondition);
    };
    const int cables = cablesWith(QStringLiteral("1 = 1"));
    QVERIFY(cables > 0);
    TSettingsDialog dialog(1, {});
    dialog.cbApplyToAllCables->setChecked(true);
    // A blank factor would give every cable 0: refused.
    dialog.edCorrFactor->setText(QString());
    QVERIFY(!dialog.ApplyAndAccept());
    QCOMPARE(project.fixture.ui->messages.last(), QStringLiteral("Error in value: Standard Current Correction Factor"));
    QCOMPARE(cablesWith(QStringLiteral("CURR_CORR_FACTOR = 0")), 0);
    dialog.edCorrFactor->setText(QStringLiteral("0,7"));
    QVERIFY(dialog.ApplyAndAccept());
    QCOMPARE(cablesWith(QStringLiteral("ABS(CURR_CORR_FACTOR - 0.7) < 0.0001")), cables);
    QCOMPARE(project.fixture.state->StdCurrentCorrectionFactor, 0.7);
}

void TestProjectSettings::untouchedOkWritesNoRow()
{
    QFETCH(QString, engine);
    TSettingsFixture project(engine);
    const QStringList before = project.messageRows();
    TSettingsDialog dialog(0, {});
    QVERIFY(dialog.ApplyAndAccept());
    QCOMPARE(project.messageRows(), before);
}

void TestProjectSettings::automaticLengthRecalculates()
{
    QFETCH(QString, engine);
    TSettingsFixture project(engine);
    const auto lengths = [&] {
        return TQvxSQLQuery::GetInt(project.db().SDACCon(),
                                    QStringLiteral("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_LENGTH = 999"));
    };
    project.fixture.state->AutomaticSegmentLength = false;
    project.db().RunQuery(QStringLiteral("UPDATE CABLEWAY SET CWY_LENGTH = 999"));
    const int cableways = lengths();
    QVERIFY(cableways > 0);
    {
        TSettingsDialog dialog(1, {});
        QVERIFY(!dialog.cbAutomaticLength->isChecked());
        QVERIFY(dialog.ApplyAndAccept()); // unticked stays unticked: nothing recalculated
    }
    QCOMPARE(lengths(), cableways);
    TSettingsDialog dialog(1, {});
    dialog.cbAutomaticLength->setChecked(true);
    QVERIFY(dialog.ApplyAndAccept());
    QCOMPARE(lengths(), 0);
    QVERIFY(project.fixture.state->AutomaticSegmentLength);
    QCOMPARE(project.messageText(7), QStringLiteral("YES"));
}

void TestProjectSettings::missingRowIsCreated()
{
    TSettingsFixture project(kPostgresEngine);
    project.db().RunQuery(QStringLiteral("DELETE FROM MESSAGE WHERE ID IN (3, 9)"));
    TSettingsDialog dialog(1, {});
    dialog.edMaxNormalVd->setText(QStringLiteral("5"));
    dialog.edSeparator->setText(QStringLiteral("_"));
    QVERIFY(dialog.ApplyAndAccept());
    QCOMPARE(project.messageText(3), QStringLiteral("5"));
    QCOMPARE(project.messageText(9), QStringLiteral("_"));
    QVERIFY(project.messageRows().filter(QStringLiteral("3|5|Def. max. normal voltage drop|")).size() == 1);
    QVERIFY(project.reopen());
    QCOMPARE(project.fixture.state->DefMaxNormalVd, 5);
}

void TestProjectSettings::namingExample_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<QString>("example");
    QTest::newRow("slash spaced") << QStringLiteral("/") << true << QStringLiteral("Example: N1 / N2");
    QTest::newRow("slash") << QStringLiteral(" / ") << false << QStringLiteral("Example: N1/N2");
    QTest::newRow("empty spaced") << QString() << true << QStringLiteral("Example: N1 N2");
    QTest::newRow("empty") << QString() << false << QStringLiteral("Example: N1N2");
}

void TestProjectSettings::namingExample()
{
    QFETCH(QString, separator);
    QFETCH(bool, spaced);
    QFETCH(QString, example);
    TLogonFixture fixture;
    TSettingsDialog dialog(1, {});
    dialog.edSeparator->setText(separator);
    dialog.cbSpaced->setChecked(spaced);
    QCOMPARE(dialog.lblNamingExample->text(), example);
}

void TestProjectSettings::pagesOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("0") << 0 << QStringList{"System settings", "Project list", "File paths", "Project settings", "Language"};
    QTest::newRow("1") << 1 << QStringList{"Project settings"};
    QTest::newRow("3") << 3 << QStringList{"System settings"};
    QTest::newRow("4") << 4 << QStringList{"File paths"};
    QTest::newRow("5") << 5 << QStringList{"Project list"};
    QTest::newRow("6") << 6 << QStringList{"Language"};
}

void TestProjectSettings::pagesOfEachType()
{
    QFETCH(int, type);
    QFETCH(QStringList, pages);
    TLogonFixture fixture;
    TSettingsDialog dialog(type, {});
    QStringList shown;
    for (int i = 0; i < dialog.PageButtons->count(); ++i)
        shown << dialog.PageButtons->item(i)->text();
    QCOMPARE(shown, pages);
    QCOMPARE(dialog.Pages->currentIndex(), 0);
    // Without a project the project page is empty and cannot be edited.
    if (type == 1) {
        QVERIFY(dialog.edTemperature->text().isEmpty() && !dialog.edTemperature->isEnabled());
        QVERIFY(dialog.ApplyAndAccept());
    }
}

void TestProjectSettings::removedLinkBackOnCancel()
{
    TSettingsFixture project(kSQLiteEngine);
    project.fixture.state->SaveDbLinkList();
    const int links = project.fixture.state->dbList.count();
    TSettingsDialog dialog(5, {});
    QCOMPARE(dialog.gridLinks->rowCount(), links);
    dialog.gridLinks->selectRow(project.index);
    project.fixture.ui->confirmAnswer = TMsgAnswer::Yes;
    dialog.DeleteLinkClick();
    QCOMPARE(project.fixture.ui->messages.last(),
             QStringLiteral("Remove database link : ") + project.link.name() + QStringLiteral(" ?"));
    QCOMPARE(project.fixture.state->dbList.count(), links - 1);
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/settings-projects.png"));
    dialog.CancelClick();
    QCOMPARE(project.fixture.state->dbList.count(), links);
    QCOMPARE(project.fixture.state->dbList.indexOfName(project.link.name()), project.index);
}

void TestProjectSettings::logonFromProjectList()
{
    TLogonFixture fixture;
    const int index = fixture.addLink(fixture.newProject(kSQLiteEngine));
    QList<int> opened;
    TSettingsDialogHooks hooks;
    hooks.TryLogon = [&](int aIndex) {
        opened << aIndex;
        return true;
    };
    TSettingsDialog dialog(5, hooks);
    dialog.LogonClick(); // no row selected: nothing
    QVERIFY(opened.isEmpty());
    dialog.gridLinks->selectRow(index);
    dialog.LogonClick();
    QCOMPARE(opened, QList<int>{index});
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

static TTestRegistration<TestProjectSettings> registration;
#include "tst_projectsettings.moc"
