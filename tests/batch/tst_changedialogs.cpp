// Guards the five change dialogs on both engines as a person uses them: a value out of range
// or not a number is refused with its message and nothing written, a status change refused for
// every cable shows the table and asks nothing more, a type that is not chosen is refused while
// the dialog still answers Ok, and the nodes dialog with "Set node" but no node keeps that end.
#include "BatchFixture.h"
#include "CableStatus.h"
#include "ChangeNodesDlg.h"
#include "ChangeNumericalDlg.h"
#include "ChangeStatusDlg.h"
#include "ChangeSystemDlg.h"
#include "ChangeTypeDlg.h"
#include "DbCableTagTable.h"
#include "TableResultDlg.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Owned keeps the cable records alive and List holds plain pointers to the same records, the form
// the dialogs take. A TTicked therefore has to outlive the dialogs that were given its List.
struct TTicked
{
    std::vector<std::unique_ptr<TDbCableTag>> Owned;
    std::vector<TDbCableTag *> List;
};

TTicked TwoCables(TRoutingUiFixture &aProject, const TNetwork &aNetwork)
{
    TTicked ticked;
    for (const QString &name : {QStringLiteral("Y-1"), QStringLiteral("Y-2")}) {
        const int key = AddCable(aProject.con(), name, QStringLiteral("CT10"), QStringLiteral("LV"), aNetwork.A, aNetwork.C);
        ticked.Owned.push_back(aProject.db().Table<TDbCableTagTable>().GetBySeqNo(key));
        // Safe to store while Owned still grows: a reallocation moves the unique_ptrs, not the
        // records they point to.
        ticked.List.push_back(ticked.Owned.back().get());
    }
    return ticked;
}

// Counts the cables still at 0.9, the value both test cables start with. A result of "2" means
// that a refused entry wrote nothing.
QString PowerFactors(TRoutingUiFixture &aProject)
{
    return QString::number(IntOf(aProject.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE POWER_FACTOR = 0.9")));
}
} // namespace

class TestChangeDialogs : public QObject
{
    Q_OBJECT
private slots:
    void numericalRefusesAndWrites_data() { AddEngineRows(); }
    void numericalRefusesAndWrites();
    void statusAllRefused_data() { AddEngineRows(); }
    void statusAllRefused();
    void typeSystemAndNodes_data() { AddEngineRows(); }
    void typeSystemAndNodes();
};

// Walks one dialog through three attempts: no parameter chosen, a value out of range, then a valid
// one. takeLast removes each message it returns, so a later check cannot be satisfied by an
// earlier message.
void TestChangeDialogs::numericalRefusesAndWrites()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TTicked ticked = TwoCables(project, BuildNetwork(project.con()));
    TChangeNumericalDialog dialog;
    // The list is handed over before SetData, here and in the other dialogs.
    dialog.AList = ticked.List;
    dialog.SetData();
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Numerical Value"));
    QCOMPARE(dialog.ComboBoxParameter->count(), 15);
    QCOMPARE(dialog.ComboBoxParameter->currentIndex(), -1);
    // No parameter is selected yet, so the complaint has to be about the parameter although a
    // value has been typed.
    dialog.EditValue->setText(QStringLiteral("0,5"));
    dialog.OkClick();
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("Choose a parameter"));
    // Item 11 is Cos(phi), as the message below shows; 1.5 reads as a number but is out of range
    // for it.
    dialog.ComboBoxParameter->setCurrentIndex(11);
    dialog.EditValue->setText(QStringLiteral("1.5"));
    dialog.OkClick();
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("Error in value:  Cos(phi)"));
    QCOMPARE(PowerFactors(project), QStringLiteral("2"));
    // A short detour to another item shows that the unit label follows the selection; the next
    // line goes back to Cos(phi).
    dialog.ComboBoxParameter->setCurrentIndex(13);
    QCOMPARE(dialog.LabelUnit->text(), QStringLiteral("%"));
    dialog.ComboBoxParameter->setCurrentIndex(11);
    // A decimal comma is accepted: "0,85" must arrive in the table as 0.85.
    dialog.EditValue->setText(QStringLiteral("0,85"));
    if (engine == kSQLiteEngine)
        SaveScreenshot(&dialog, QStringLiteral("batch-change-numerical.png"));
    dialog.OkClick();
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("2 cables changed."));
    // A narrow band instead of an equality, because the column's floating-point value need not
    // equal the literal 0.85 exactly.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE POWER_FACTOR > 0.849 AND POWER_FACTOR < 0.851")), 2);
}

void TestChangeDialogs::statusAllRefused()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TTicked ticked = TwoCables(project, BuildNetwork(project.con()));
    TChangeStatusDialog dialog;
    dialog.AList = ticked.List;
    dialog.SetData();
    dialog.show();
    QCOMPARE(dialog.ComboStatus->count(), 14);
    // Item texts are the status code, a tab between blanks, and the description. Released is
    // already selected, so OkClick below asks for that status without a choice being made.
    QCOMPARE(dialog.ComboStatus->currentText(), QStringLiteral("REL \t Released"));
    if (engine == kSQLiteEngine)
        SaveScreenshot(&dialog, QStringLiteral("batch-change-status.png"));
    // Stays 0 if the result table never opens, which makes the comparison with 2 fail.
    int rows = 0;
    QString caption;
    // Has to be arranged before OkClick, which opens the table. The lambda reads what it needs
    // while the table exists and then closes it, leaving the values in the locals it captured by
    // reference.
    WhenModal<TTableResultDialog>([&](TTableResultDialog *aResult) {
        rows = aResult->ListView1->model()->rowCount();
        caption = aResult->windowTitle();
        if (engine == kSQLiteEngine)
            SaveSizedScreenshot(aResult, QStringLiteral("batch-change-status-refused.png"), QSize(700, 260));
        aResult->CloseBtn->click();
    });
    // Emptied just before the click, so the isEmpty check below speaks for this click alone.
    project.ui().messages.clear();
    dialog.OkClick();
    QCOMPARE(rows, 2);
    QCOMPARE(caption, QStringLiteral("Cable batch. Some cable statuses can not be changed. 2 of 2"));
    QVERIFY(project.ui().messages.isEmpty());    // nothing more asked
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_STATUS = 'CR'")), 2);
}

void TestChangeDialogs::typeSystemAndNodes()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const TTicked ticked = TwoCables(project, n);

    TChangeTypeDialog type;
    type.AList = ticked.List;
    type.SetData();
    QCOMPARE(type.ComboType->count(), 3);    // the empty item, CT10, CT20
    // Clicking the real button also tests its connection to the dialog's result, which a direct
    // call of OkClick would bypass.
    QPushButton *ok = type.findChild<QPushButton *>(QStringLiteral("btnOk"));
    type.show();
    ok->click();
    // Accepted says only that the dialog was closed with Ok; the refusal shows in the message
    // alone.
    QCOMPARE(type.result(), int(QDialog::Accepted));
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("Type \"\" does not exists"));
    // Item 2 is CT20, after the empty item and CT10. Both cables start as CT10, so the count below
    // proves a real change.
    type.ComboType->setCurrentIndex(2);
    type.OkClick();
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("2 cables changed."));
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_TYPE = 'CT20'")), 2);

    TChangeNodesDialog nodes;
    nodes.CableList = ticked.List;
    nodes.SetData();
    nodes.show();
    QVERIFY(!nodes.From.EditNode->isEnabled());
    // The node field is disabled until "Set node" is chosen. No node is picked afterwards, which
    // is the case under test.
    nodes.From.RbSet->setChecked(true);
    QVERIFY(nodes.From.BtnPick->isEnabled());
    nodes.To.RbRemove->setChecked(true);
    if (engine == kSQLiteEngine)
        SaveScreenshot(&nodes, QStringLiteral("batch-change-nodes.png"));
    nodes.OkClick();
    // Both cables ran from A to C: the From end keeps A because no node was given, while the To
    // end becomes NULL through RbRemove.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE FROM_NODE_SEQ_NO = %1 AND TO_NODE_SEQ_NO IS NULL").arg(n.A)), 2);

    TChangeSystemDialog system;
    system.AList = ticked.List;
    system.SetData();
    QCOMPARE(system.ComboSystem->itemText(0), QString());
}

static TTestRegistration<TestChangeDialogs> registration;
#include "tst_changedialogs.moc"
