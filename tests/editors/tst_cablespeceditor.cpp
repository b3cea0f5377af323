// Guards the cable specification editor on both engines: the wire list generated from groups,
// wires and screens, replaced whole or not at all; specifications in use kept; edits written
// from a copy so a refused number or a failed write leaves database and cache as they were.
#include "CableSpecWires.h"
#include "DbObj.h"
#include "EditorsFixture.h"
#include "ExcelIOdb.h"
#include "XlsxPackage.h"
#include "GlobalData.h"
#include "LookUpDlg.h"
#include "TestClassRegistry.h"
#include "TextInputDialog.h"
#include "uFrmCableSpec.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTreeWidget>

namespace {
// The editor as its menu entry opens it, with the list filled.
struct TOpenSpecEditor
{
    explicit TOpenSpecEditor(const QString &aInitial = {})
    {
        editor.InitialSpec = aInitial;
        editor.ShowList();
    }
    QStringList selectedCodes() const
    {
        QStringList codes;
        for (QTreeWidgetItem *item : editor.List->selectedItems())
            codes << item->text(0);
        return codes;
    }
    TfrmCableSpec editor;
};

// The wire list the editor shows after generating is closed at once.
void CloseWireList()
{
    WhenModal<TLookUpDialog>([](TLookUpDialog *aList) { aList->reject(); });
}

const QString kScreened = QStringLiteral("2x2x0.75"); // 2 pairs, common screen
} // namespace

class TestCableSpecEditor : public QObject
{
    Q_OBJECT
private slots:
    void wireRows_data();
    void wireRows();
    void generatingTwiceGivesOneSet_data() { AddEngineRows(); }
    void generatingTwiceGivesOneSet();
    void failedReplacementKeepsOldList_data() { AddEngineRows(); }
    void failedReplacementKeepsOldList();
    void specInUseIsKept_data() { AddEngineRows(); }
    void specInUseIsKept();
    void editsWrittenFromACopy_data() { AddEngineRows(); }
    void editsWrittenFromACopy();
    void newAndCopy_data() { AddEngineRows(); }
    void newAndCopy();
    void panelShowsStoredValues();
    void buttonsFollowRights();
    void exportListsEverySpec();
    void screenshot();
};

void TestCableSpecEditor::wireRows_data()
{
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("wires");
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("individual");
    QTest::addColumn<QStringList>("expected"); // group/colour/no
    QTest::newRow("2x3 both screens") << 2 << 3 << true << true
                                      << QStringList{"000/S/0", "001/S/0", "001/NA/1", "001/NA/2", "001/NA/3",
                                                     "002/S/0", "002/NA/1", "002/NA/2", "002/NA/3"};
    QTest::newRow("1x4 no screen") << 1 << 4 << false << false
                                   << QStringList{"001/NA/1", "001/NA/2", "001/NA/3", "001/NA/4"};
    QTest::newRow("no groups") << 0 << 4 << true << false << QStringList{"000/S/0"};
}

void TestCableSpecEditor::wireRows()
{
    QFETCH(int, groups);
    QFETCH(int, wires);
    QFETCH(bool, common);
    QFETCH(bool, individual);
    QFETCH(QStringList, expected);
    QStringList rows;
    for (const TSpecWireRow &row : SpecWireRows(groups, wires, common, individual))
        rows << row.Group + u'/' + row.Color + u'/' + row.WireNo;
    QCOMPARE(rows, expected);
    // Groups past 9 and 99 keep three characters.
    const QList<TSpecWireRow> many = SpecWireRows(123, 1, false, false);
    QCOMPARE(many.at(11).Group, QStringLiteral("012"));
    QCOMPARE(many.last().Group, QStringLiteral("123"));
}

void TestCableSpecEditor::generatingTwiceGivesOneSet()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenSpecEditor open(kScreened);
    QCOMPARE(open.selectedCodes(), QStringList{kScreened});
    const QStringList expected{"000/S/0", "001/NA/1", "001/NA/2", "002/NA/1", "002/NA/2"};
    for (int run = 0; run < 2; ++run) {
        CloseWireList();
        open.editor.GenerateWiresClick();
        QCOMPARE(f.wires(kScreened), expected);
    }
    // Other specifications keep their wires.
    QCOMPARE(f.wires(QStringLiteral("4x2.5")).size(), f.count("SELECT COUNT(*) FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = '4x2.5'"));
}

void TestCableSpecEditor::failedReplacementKeepsOldList()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenSpecEditor open(kScreened);
    CloseWireList();
    open.editor.GenerateWiresClick();
    f.exec(QStringLiteral("UPDATE CABLE_SPEC_WIRE SET WIRE_COLOR = 'BK' WHERE CABLE_SPEC_CODE = :CODE AND WIRE_NO = '1'"),
           {kScreened});
    const QStringList before = f.wires(kScreened);
    QCOMPARE(before.size(), 5);
    // The third row ("001", wire 2) is refused after the old list was deleted and two rows added.
    f.failWhen(QStringLiteral("CABLE_SPEC_WIRE"), QStringLiteral("INSERT"), QStringLiteral("NEW.WIRE_NO = '2'"));
    f.ui().messages.clear();
    open.editor.GenerateWiresClick();
    QVERIFY2(f.lastMessage().contains(QLatin1String("forced failure")), qPrintable(f.lastMessage()));
    QCOMPARE(f.wires(kScreened), before);
    // The connection is usable afterwards and the next attempt replaces the list.
    f.stopFailing(QStringLiteral("CABLE_SPEC_WIRE"));
    CloseWireList();
    open.editor.GenerateWiresClick();
    QVERIFY(!f.wires(kScreened).join(u' ').contains(QLatin1String("BK")));
}

void TestCableSpecEditor::specInUseIsKept()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM CABLE_SPEC");
    const int before = f.count(countSql);
    TOpenSpecEditor open(QStringLiteral("4x2.5"));
    f.ui().messages.clear();
    open.editor.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Cable spec is in use, and cannot be deleted."));
    QCOMPARE(f.count(countSql), before);
    QCOMPARE(open.selectedCodes(), QStringList{"4x2.5"});
    QVERIFY(!open.editor.Changed);

    // Several at once: the unused one goes, the used one is counted.
    f.exec(QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, NBR_GROUPS, NBR_WIRES) VALUES ('SPARE-1', 1, 2)"));
    open.editor.RefreshClick();
    for (int row = 0; row < open.editor.List->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = open.editor.List->topLevelItem(row);
        item->setSelected(item->text(0) == QLatin1String("4x2.5") || item->text(0) == QLatin1String("SPARE-1"));
    }
    QCOMPARE(open.selectedCodes().size(), 2);
    open.editor.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("1 cable specs could not be deleted, because they are in use."));
    QCOMPARE(f.count(countSql), before);
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = '4x2.5'"), 1);
    QVERIFY(!GlobalData->DicCable_Spec().CableSpecCodeExists(QStringLiteral("SPARE-1")));
    QVERIFY(open.editor.Changed);
}

void TestCableSpecEditor::editsWrittenFromACopy()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    const QString weightSql = QStringLiteral("SELECT CAST(WEIGHT * 1000 AS INTEGER) FROM CABLE_SPEC WHERE CABLE_SPEC_SEQ_NO = 2");
    TOpenSpecEditor open(QStringLiteral("4x16"));
    const TCable_Spec *cached = GlobalData->DicCable_Spec().at(2).get();
    QCOMPARE(open.editor.ActiveSpec(), cached);

    // A comma is read as the decimal sign.
    open.editor.EditClick();
    QVERIFY(open.editor.EditMode());
    open.editor.WeightEdit->setText(QStringLiteral("1,25"));
    open.editor.DescEdit->setText(QStringLiteral("Vier Adern 16 mm²"));
    QVERIFY(open.editor.SaveClick());
    QVERIFY(!open.editor.EditMode());
    QCOMPARE(f.count(weightSql), 1250);
    QCOMPARE(cached->Weight, 1.25);
    QCOMPARE(open.editor.List->currentItem()->text(1), QStringLiteral("Vier Adern 16 mm²"));

    // Text that is no number: refused with its field named, nothing written, still editing.
    open.editor.EditClick();
    open.editor.WeightEdit->setText(QStringLiteral("1.5"));
    open.editor.ODiamEdit->setText(QStringLiteral("twelve"));
    f.ui().messages.clear();
    QVERIFY(!open.editor.SaveClick());
    QCOMPARE(f.lastMessage(), QStringLiteral("'twelve' is not a valid number (Overall dia. [mm])"));
    QVERIFY(open.editor.EditMode());
    QCOMPARE(f.count(weightSql), 1250);
    QCOMPARE(cached->Weight, 1.25);

    // A write the database refuses leaves the cache as it was and the user editing.
    open.editor.ODiamEdit->setText(QStringLiteral("22.5"));
    f.failWhen(QStringLiteral("CABLE_SPEC"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    QVERIFY(!open.editor.SaveClick());
    QVERIFY(f.lastMessage().contains(QLatin1String("forced failure")));
    QVERIFY(open.editor.EditMode());
    QCOMPARE(cached->Weight, 1.25);
    f.stopFailing(QStringLiteral("CABLE_SPEC"));
    QVERIFY(open.editor.SaveClick());
    QCOMPARE(f.count(weightSql), 1500);
    QCOMPARE(cached->Weight, 1.5);

    // Cancel drops the edits.
    open.editor.EditClick();
    open.editor.WeightEdit->setText(QStringLiteral("9"));
    open.editor.CancelClick();
    QCOMPARE(open.editor.WeightEdit->text(), QStringLiteral("1.5"));
    QCOMPARE(f.count(weightSql), 1500);
}

void TestCableSpecEditor::newAndCopy()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenSpecEditor open(QStringLiteral("4x16"));
    const auto typeCode = [](const QString &aCode) {
        WhenModal<TTextInputDialog>([aCode](TTextInputDialog *aInput) {
            aInput->Edit1->setText(aCode);
            aInput->OKBtn->click();
        });
    };
    // A code that exists in another letter case, and an empty one, are refused.
    for (const QString &code : {QStringLiteral("4X16"), QStringLiteral("  ")}) {
        typeCode(code);
        f.ui().messages.clear();
        open.editor.NewClick();
        QVERIFY(!open.editor.EditMode());
        QVERIFY(!f.lastMessage().isEmpty());
    }
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLE_SPEC"), 5);

    typeCode(QStringLiteral("5x10"));
    open.editor.NewClick();
    QVERIFY(open.editor.EditMode());
    QCOMPARE(open.editor.CodeEdit->text(), QStringLiteral("5X10"));
    open.editor.GroupsEdit->setText(QStringLiteral("1"));
    open.editor.WiresEdit->setText(QStringLiteral("5"));
    open.editor.WeightEdit->setText(QStringLiteral("0.6"));
    QVERIFY(open.editor.SaveClick());
    QCOMPARE(open.selectedCodes(), QStringList{"5X10"});
    QCOMPARE(f.count("SELECT NBR_WIRES FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = '5X10'"), 5);
    QVERIFY(GlobalData->DicCable_Spec().CableSpecCodeExists(QStringLiteral("5X10")));

    // A copy takes every field but no wires.
    CloseWireList();
    open.editor.GenerateWiresClick();
    typeCode(QStringLiteral("5x10-B"));
    open.editor.CopyClick();
    QCOMPARE(open.selectedCodes(), QStringList{"5X10-B"});
    QCOMPARE(f.count("SELECT NBR_WIRES FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = '5X10-B'"), 5);
    QCOMPARE(f.wires(QStringLiteral("5X10-B")), QStringList());
    QCOMPARE(f.wires(QStringLiteral("5X10")).size(), 5);
}

void TestCableSpecEditor::panelShowsStoredValues()
{
    TEditorsFixture f(kSQLiteEngine);
    QVERIFY(f.db().RawData_SaveStrList(5, {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("16")}) == 0);
    {
        TOpenSpecEditor open(QStringLiteral("4x2.5"));
        QCOMPARE(open.editor.CrossSecCombo->currentText(), QStringLiteral("2.5"));
        QCOMPARE(open.editor.MethodCombo->currentData().toInt(), 1);
        QCOMPARE(open.editor.ODiamEdit->text(), QStringLiteral("13"));
        QVERIFY(open.editor.WeightEdit->isReadOnly());
    }
    {
        // 0.75 is not in the list: the empty item.
        TOpenSpecEditor open(kScreened);
        QCOMPARE(open.editor.CrossSecCombo->currentIndex(), 0);
        QVERIFY(open.editor.CommonScrBox->isChecked());
    }
    {
        TOpenSpecEditor open(QStringLiteral("NO-SUCH-SPEC"));
        QCOMPARE(open.selectedCodes(), QStringList());
        QVERIFY(open.editor.ActiveSpec() == nullptr);
    }
    // Without a code the first row in natural order is chosen.
    TOpenSpecEditor first;
    QCOMPARE(first.selectedCodes(), QStringList{kScreened});
    QCOMPARE(first.editor.List->topLevelItem(2)->text(0), QStringLiteral("4x2.5"));
    QCOMPARE(first.editor.List->topLevelItem(3)->text(0), QStringLiteral("4x16"));
}

void TestCableSpecEditor::buttonsFollowRights()
{
    TEditorsFixture f(kSQLiteEngine);
    f.setRights(QStringLiteral("NA"));
    TOpenSpecEditor open(QStringLiteral("4x16"));
    for (QAction *action : {open.editor.acNew, open.editor.acEdit, open.editor.acDelete, open.editor.acCopy,
                            open.editor.acGenWires, open.editor.acGenType})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(open.editor.acRefresh->isEnabled());
    QVERIFY(open.editor.acShowWires->isEnabled());
    f.setRights(QStringLiteral("TA"));
    open.editor.ShowSelectedSpec();
    QVERIFY(open.editor.acEdit->isEnabled());
    open.editor.EditClick();
    QVERIFY(!open.editor.List->isEnabled());
    QVERIFY(!open.editor.acNew->isEnabled());
    QVERIFY(open.editor.SaveBtn->isVisibleTo(&open.editor));
}

void TestCableSpecEditor::exportListsEverySpec()
{
    TEditorsFixture f(kSQLiteEngine);
    f.setRights(QStringLiteral("NA"));
    TOpenSpecEditor open(QStringLiteral("4x16"));
    QVERIFY(open.editor.acExcel->isEnabled());
    QStringList opened;
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    open.editor.acExcel->trigger();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened.size(), 1);
    const TWorkbook book = TXlsxPackage(opened.at(0)).read();
    const TWorksheet &sheet = book.active();
    QCOMPARE(sheet.name(), QStringLiteral("Cable Spec report"));
    // The head line, the record count, then the titles.
    QCOMPARE(sheet.cell(1, 1)->text, QStringLiteral("Cable Spec report"));
    QStringList titles;
    for (int col = 1; sheet.cell(3, col) && !sheet.cell(3, col)->text.isEmpty(); ++col)
        titles << sheet.cell(3, col)->text;
    QCOMPARE(titles.size(), 19);
    QCOMPARE(titles.value(4), QStringLiteral("Wire cross section [mm²]"));
    QCOMPARE(titles.value(18), QStringLiteral("Temp. coefficient (α)"));
    // One row per specification, by code, numbers as numbers.
    QCOMPARE(sheet.rowCount(), 3 + f.count("SELECT COUNT(*) FROM CABLE_SPEC"));
    QStringList codes;
    for (int row = 4; row <= sheet.rowCount(); ++row)
        codes << sheet.cell(row, 1)->text;
    QStringList sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(codes, sorted);
    QVERIFY(codes.contains(kScreened));
    const int row = 4 + int(codes.indexOf(QStringLiteral("4x2.5")));
    QVERIFY(row >= 4);
    QCOMPARE(sheet.cell(row, 4)->number, 4.0);
    QCOMPARE(sheet.cell(row, 5)->text, QStringLiteral("2.5"));
    QCOMPARE(sheet.cell(row, 11)->number, 13.0);
    QVERIFY(f.ui().messages.isEmpty());
}

void TestCableSpecEditor::screenshot()
{
    TEditorsFixture f(kSQLiteEngine);
    QVERIFY(f.db().RawData_SaveStrList(5, {QStringLiteral("0.75"), QStringLiteral("1.5"), QStringLiteral("2.5"),
                                            QStringLiteral("16"), QStringLiteral("95")}) == 0);
    TOpenSpecEditor open(QStringLiteral("4x16"));
    open.editor.show();
    open.editor.EditClick();
    SaveWindowShot(&open.editor, QStringLiteral("quillon-cablespec-editor.png"));
}

static TTestRegistration<TestCableSpecEditor> registration;
#include "tst_cablespeceditor.moc"
