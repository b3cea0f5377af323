// Guards the code-table list editor with its row editor and cable type editor on both engines:
// every table listed, added, changed and deleted; codes in use refused with where they are used;
// a code existing in another letter case refused; bad texts refused with nothing written; the
// rights of the buttons; the editor as a picker handing back the chosen code.
#include "CableTypeDlg.h"
#include "Cable_Code.h"
#include "CodeTableAccess.h"
#include "DbCableTypeTable.h"
#include "ItemDialogsFixture.h"
#include "ListSelectDialog.h"
#include "LookUpDlg.h"
#include "LookUpModel.h"
#include "MultiEditDlg.h"
#include "TestClassRegistry.h"
#include "uFrmCableSpec.h"
#include "ufrmReport.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>

namespace {
// The first letter is plain ASCII and is the one everyCodeTable later turns into a small letter.
// The Ö stays as it is there, so the refusal of another letter case does not rest on how an engine
// folds letters outside ASCII.
const QString kNewCode = QStringLiteral("QÖ-\"7\"");
const QString kNewDesc = QStringLiteral("Pump \"A\" #1, Ölpumpe");

// The list editor of one type, filled as ShowLookUpDialog fills it.
struct TOpenLookUp
{
    // Build the fixture before this object in every test. Locals are destroyed in reverse order,
    // so the dialog then goes away while the project is still open.
    explicit TOpenLookUp(TLookUpDialogType aType, const QString &aSelect = {}, const QString &aParent = {})
        : dialog(aType, aSelect, aParent)
    {
        // The dialog is never run modally here, so both calls are made by hand. Tests call
        // SetDialogData again when they want the list read afresh from the database.
        dialog.SetDialogText();
        dialog.SetDialogData();
    }
    int rows() const { return dialog.Model->rowCount(); }
    // Gives -1 when no row has the caption. A row number holds only until the list is sorted or
    // its rows change, so look it up again after such a step.
    int rowOf(const QString &aCaption) const { return dialog.Model->FindCaption(aCaption); }
    TLookUpDialog dialog;
};

// Queues a step on the row editor that types aCode and aDesc and presses OK; the editor is
// cancelled when it stays open (a refusal).
void TypeRow(const QString &aCode, const QString &aDesc, const QString &aExtra = {})
{
    // The texts are captured by value because the step runs later, when the click under test has
    // opened the editor and TypeRow has long returned. Call TypeRow before NewClick or EditClick,
    // since those return only after the editor has closed.
    WhenModal<TMultiEditDialog>([aCode, aDesc, aExtra](TMultiEditDialog *aEditor) {
        // A null code leaves the field alone, which is what the editing tests pass. A text of
        // blanks is not null and is typed, as the "blank code" row needs.
        if (!aCode.isNull())
            aEditor->CodeEdit->setText(aCode);
        aEditor->DescEdit->setText(aDesc);
        // The position is overwritten even with an empty text, while the segregation's combo box
        // is touched only for a non-empty one. That difference lets segregationKeepsCableCode see
        // the preset sort order of a new row.
        if (aEditor->DlgType == ludt_location)
            aEditor->PositionEdit->setText(aExtra);
        if (aEditor->DlgType == ludt_segregation && !aExtra.isEmpty())
            aEditor->Combo->setCurrentText(aExtra);
        aEditor->OkBtn->click();
        // A refused OK leaves the editor open. Without this Cancel its modal loop would go on and
        // the test would never get back from the click.
        if (aEditor->isVisible())
            aEditor->CancelBtn->click();
    });
}
} // namespace

// Qt Test runs the private slots as test functions and takes the slot named after one with _data
// added as the source of its rows. The order of the declarations does not pair them. Each test
// builds its own fixture, so no test relies on what another has written, and the two without a
// _data slot run once on SQLite.
class TestCodeTableDialogs : public QObject
{
    Q_OBJECT
private slots:
    void everyCodeTable_data();
    void everyCodeTable();
    void badTextsWriteNothing_data();
    void badTextsWriteNothing();
    void severalRowsDeletedTogether_data() { AddEngineRows(); }
    void severalRowsDeletedTogether();
    void segregationKeepsCableCode_data() { AddEngineRows(); }
    void segregationKeepsCableCode();
    void cableTypes_data() { AddEngineRows(); }
    void cableTypes();
    void cableTypeJumpAndReport_data();
    void columnTitlesAreWhole_data();
    void columnTitlesAreWhole();
    void cableTypeJumpAndReport();
    void cableCodesAndWires_data() { AddEngineRows(); }
    void cableCodesAndWires();
    void buttonsFollowRights_data();
    void buttonsFollowRights();
    void sortKeepsTheSelectedRecord();
    void pickerHandsBackCode_data() { AddEngineRows(); }
    void pickerHandsBackCode();
    void screenshots();
};

void TestCodeTableDialogs::everyCodeTable_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("codeColumn");
    QTest::addColumn<QString>("useSql");   // makes :CODE used
    QTest::addColumn<QString>("unuseSql");
    QTest::addColumn<QString>("usedIn");
    // Only the column name goes in through %1; :CODE stays in the statement and is bound by
    // exec(). For "project" the result is INSERT INTO TAG (TAG_NO, TAG_CATEGORY, PROJECT_CODE)
    // VALUES ('USE-1', 'PL', :CODE).
    const QString tag = QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY, %1) VALUES ('USE-1', 'PL', :CODE)");
    const QString untag = QStringLiteral("DELETE FROM TAG WHERE TAG_NO = 'USE-1'");
    const QString cable = QStringLiteral("INSERT INTO CABLE (CABLE_NAME, %1) VALUES ('USE-1', :CODE)");
    const QString uncable = QStringLiteral("DELETE FROM CABLE WHERE CABLE_NAME = 'USE-1'");
    struct TCase { int type; const char *table, *column, *use, *unuse, *usedIn; };
    // Nine tables on two engines give 18 rows. The engine is part of the row's name, so a failure
    // shows which of the two it came from.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        auto row = [&](const char *aName, int aType, const QString &aTable, const QString &aColumn, const QString &aUse,
                       const QString &aUnuse, const QString &aUsedIn) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName)))
                << engine << aType << aTable << aColumn << aUse << aUnuse << aUsedIn;
        };
        row("project", ludt_project, "PROJECT", "PROJECT_CODE", tag.arg("PROJECT_CODE"), untag, "equipment");
        row("location", ludt_location, "LOCATION", "LOCATION_CODE", cable.arg("LOCATION_CODE"), uncable, "cables");
        row("system", ludt_funcsystem, "FUNC_SYSTEM", "SYSTEM_NO", tag.arg("SYSTEM_NO"), untag, "equipment");
        row("discipline", ludt_discipline, "DISCIPLINE", "DISCIPLINE_CODE", cable.arg("DISCIPLINE_CODE"), uncable, "cables");
        row("contractor", ludt_contractor, "CONTRACTOR", "CONTRACTOR_CODE", tag.arg("CONTRACTOR_CODE"), untag, "equipment");
        // A wire colour is used by wires of a specification, not by cables or equipment, so it
        // brings its own statements. The delete finds its row by WIRE_GROUP '9' alone, so that
        // group must stay reserved for this case.
        row("wire colour", ludt_cable_wire_color, "CABLE_WIRE_COLOR", "WIRE_COLOR",
            "INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES ('4x2.5', '9', '9', :CODE)",
            "DELETE FROM CABLE_SPEC_WIRE WHERE WIRE_GROUP = '9'", "cable specification wires");
        // The shared template cannot serve here: it already fills TAG_CATEGORY with 'PL', and
        // putting the same column in for %1 would name it twice.
        row("tag category", ludt_tag_cat, "TAG_CATEGORY", "TAG_CATEGORY",
            "INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('USE-1', :CODE)", untag, "equipment");
        // The size 'M99' is the mark by which the second statement finds and removes the gland
        // again.
        row("gland type", ludt_gland_type, "CABLE_GLAND_TYPE", "GLAND_TYPE",
            "INSERT INTO CABLE_GLAND (GLAND_TYPE, GLAND_SIZE) VALUES (:CODE, 'M99')",
            "DELETE FROM CABLE_GLAND WHERE GLAND_SIZE = 'M99'", "glands");
        row("segregation", ludt_segregation, "SEGREGATION", "SEGREGATION_CODE", cable.arg("SEGREGATION_CODE"), uncable,
            "cables");
    }
}

// Takes one code through its whole life in a single list: added, refused as a duplicate, edited,
// refused for deletion while in use, then deleted. The steps build on each other, as the row and
// its selection are carried from one to the next.
void TestCodeTableDialogs::everyCodeTable()
{
    QFETCH(QString, engine);
    QFETCH(int, type);
    QFETCH(QString, table);
    QFETCH(QString, codeColumn);
    QFETCH(QString, useSql);
    QFETCH(QString, unuseSql);
    QFETCH(QString, usedIn);
    TItemDialogsFixture f(engine);
    // Table and column names cannot be bound as parameters, so they are put into the text; the
    // code itself is bound, which keeps its quotes from mattering.
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    const QString descSql = QStringLiteral("SELECT DESCRIPTION FROM %1 WHERE %2 = :CODE").arg(table, codeColumn);
    const int before = f.count(countSql);
    // The braces matter: with round brackets the line would declare a function with a parameter
    // named type instead of creating the object.
    TOpenLookUp lookUp{TLookUpDialogType(type)};
    QCOMPARE(lookUp.rows(), before);
    QCOMPARE(lookUp.dialog.StatusLine->text(), QStringLiteral("Count : %1").arg(before));

    // Added with blanks around, quotes, "#" and letters outside ASCII: stored and shown as typed, trimmed.
    TypeRow(u' ' + kNewCode + QStringLiteral("  "), kNewDesc + u' ', QStringLiteral("Hall 2"));
    // Returns only after the queued step has closed the row editor, so the result can be checked
    // on the next line.
    lookUp.dialog.NewClick();
    // On failure the last message shown to the user is printed, which tells why the row was
    // refused.
    QVERIFY2(lookUp.dialog.Changed, qPrintable(f.lastMessage()));
    QCOMPARE(f.count(countSql), before + 1);
    QCOMPARE(f.text(descSql, kNewCode), kNewDesc);
    QCOMPARE(lookUp.rows(), before + 1);
    int row = lookUp.rowOf(kNewCode);
    // Guards the Field() call below against the -1 that rowOf() gives for a missing caption.
    QVERIFY(row >= 0);
    QCOMPARE(lookUp.dialog.Model->Field(row, 1), kNewDesc);
    // The new row must be the only one selected. The EditClick further down relies on this, as no
    // row is selected by hand before it.
    QCOMPARE(lookUp.dialog.SelectedRows(), QList<int>{row});

    // The same code in another letter case is refused, nothing written.
    f.ui().messages.clear();
    QString otherCase = kNewCode;
    // Turns QÖ-"7" into qÖ-"7", so the two codes differ in one ASCII letter only.
    otherCase[0] = u'q';
    TypeRow(otherCase, QStringLiteral("second"));
    lookUp.dialog.NewClick();
    // The list was cleared just before, so comparing it whole also proves that no second message
    // appeared.
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("The name is already used")});
    QCOMPARE(f.count(countSql), before + 1);

    // Edited: the description changes, the code stays.
    TypeRow(QString(), QStringLiteral("Changed text"), QStringLiteral("Hall 3"));
    lookUp.dialog.EditClick();
    QCOMPARE(f.text(descSql, kNewCode), QStringLiteral("Changed text"));
    row = lookUp.rowOf(kNewCode);
    QCOMPARE(lookUp.dialog.Model->Field(row, 1), QStringLiteral("Changed text"));

    // In use: refused with where it is used, the row stays.
    f.exec(useSql, {kNewCode});
    f.ui().messages.clear();
    lookUp.dialog.SelectRow(row);
    lookUp.dialog.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Can not delete item, item is used\nUsed in: ") + usedIn);
    QCOMPARE(f.count(countSql), before + 1);
    // The refused row must not only remain but keep its place, since the same row number is used
    // again for the second delete.
    QCOMPARE(lookUp.rowOf(kNewCode), row);

    // No longer used: deleted from list and table.
    f.exec(unuseSql);
    lookUp.dialog.SelectRow(row);
    lookUp.dialog.DeleteClick();
    // Table, list and status line are checked separately, because a row could vanish from one and
    // stay in another.
    QCOMPARE(f.count(countSql), before);
    QCOMPARE(lookUp.rowOf(kNewCode), -1);
    QCOMPARE(lookUp.dialog.StatusLine->text(), QStringLiteral("Count : %1").arg(before));
}

void TestCodeTableDialogs::badTextsWriteNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        auto row = [&](const char *aName, int aType, const QString &aCode, const QString &aDesc, const QString &aMessage) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName))) << engine << aType << aCode << aDesc << aMessage;
        };
        // The blanks are trimmed away before the check, so they count as no code at all.
        row("blank code", ludt_project, QStringLiteral("   "), QStringLiteral("x"), QStringLiteral("Please enter Project code"));
        // One character over the limit: 21 against 20. The next case does the same for the
        // description with 256 against 255.
        row("long code", ludt_cable_wire_color, QString(21, u'R'), QStringLiteral("x"),
            QStringLiteral("Cable wire color: the text is too long (at most 20 characters)"));
        row("long description", ludt_discipline, QStringLiteral("EL"), QString(256, u'd'),
            QStringLiteral("Description: the text is too long (at most 255 characters)"));
        // The project has the location SUB, so the small letters also show that the comparison
        // ignores case.
        row("existing code", ludt_location, QStringLiteral("sub"), QStringLiteral("x"), QStringLiteral("The name is already used"));
    }
}

void TestCodeTableDialogs::badTextsWriteNothing()
{
    QFETCH(QString, engine);
    QFETCH(int, type);
    QFETCH(QString, code);
    QFETCH(QString, desc);
    QFETCH(QString, message);
    TItemDialogsFixture f(engine);
    TOpenLookUp lookUp{TLookUpDialogType(type)};
    const int before = lookUp.rows();
    TypeRow(code, desc);
    lookUp.dialog.NewClick();
    // Exactly one message is expected, so a text with a single fault must not set off further
    // complaints.
    QCOMPARE(f.ui().messages, QStringList{message});
    QVERIFY(!lookUp.dialog.Changed);
    // Fills the list again from the table. Without it the count would only show that the list in
    // memory had not grown.
    lookUp.dialog.SetDialogData();
    QCOMPARE(lookUp.rows(), before);
}

// Deletes three selected rows of which the middle one is in use: the free ones go, the used one
// stays and is counted in the closing message.
void TestCodeTableDialogs::severalRowsDeletedTogether()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    for (const char *code : {"D1", "D2", "D3"})
        f.exec(QStringLiteral("INSERT INTO DISCIPLINE (DISCIPLINE_CODE, DESCRIPTION) VALUES (:C, 'x')"), {QLatin1String(code)});
    // The tag makes D2 used while D1 and D3 stay free.
    f.exec(QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY, DISCIPLINE_CODE) VALUES ('USE-2', 'PL', 'D2')"));
    TOpenLookUp lookUp(ludt_discipline);
    QItemSelection selection;
    for (const char *code : {"D1", "D2", "D3"}) {
        const QModelIndex index = lookUp.dialog.Model->index(lookUp.rowOf(QLatin1String(code)), 0);
        selection.select(index, index);
    }
    // Only cells of the first column were collected; the Rows flag widens the selection to whole
    // rows, as a user's click would, and ClearAndSelect drops whatever was selected before.
    lookUp.dialog.ListView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QVERIFY(lookUp.dialog.DeleteAct->isEnabled());
    // Editing needs a single row, while deleting takes several.
    QVERIFY(!lookUp.dialog.EditAct->isEnabled());
    lookUp.dialog.DeleteClick();
    // The question comes first and the outcome second. Confirmations are recorded in the same list
    // as messages, which is why tests that delete a single row look at the last entry only.
    QCOMPARE(f.ui().messages, (QStringList{QStringLiteral("Delete 3 items?"),
                                           QStringLiteral("1 item can't be deleted, because it is in use")}));
    // One of the three is left, and the row lookups below show that it is D2.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DISCIPLINE WHERE DISCIPLINE_CODE IN ('D1', 'D2', 'D3')")), 1);
    QVERIFY(lookUp.rowOf(QStringLiteral("D2")) >= 0);
    QCOMPARE(lookUp.rowOf(QStringLiteral("D1")), -1);

    // Answering No deletes nothing.
    f.ui().confirmAnswer = TMsgAnswer::No;
    lookUp.dialog.SelectRow(lookUp.rowOf(QStringLiteral("D2")));
    // D2 is set free before the second attempt. Otherwise it would be kept for being in use and
    // the answer No would prove nothing.
    f.exec(QStringLiteral("DELETE FROM TAG WHERE TAG_NO = 'USE-2'"));
    lookUp.dialog.DeleteClick();
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DISCIPLINE WHERE DISCIPLINE_CODE = 'D2'")), 1);
}

// Editing a segregation must leave its link to a cable code untouched, although the test's row
// editor step changes only the description and the sort order.
void TestCodeTableDialogs::segregationKeepsCableCode()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    // Runs its own query instead of f.exec() because the number the database gives the new row is
    // needed. Both %1 places are filled by the one arg() call with the engine's expression for the
    // current time.
    const int cableCode = [&] {
        TQvxSQLQuery query(f.db().SDACCon());
        query.setSql(QStringLiteral("INSERT INTO CABLE_CODE (CCO_CODE, CCO_DESCRIPTION, CCO_INSERTED_DATE, CCO_INSERTED_BY, "
                                    "CCO_UPDATED_DATE, CCO_UPDATED_BY) VALUES ('HV', 'High', %1, 'T', %1, 'T')")
                         .arg(f.db().dialect().now()));
        return int(query.execInsertReturning(QStringLiteral("CCO_SEQ_NO")));
    }();
    f.exec(QStringLiteral("UPDATE SEGREGATION SET CCO_SEQ_NO = %1 WHERE SEGREGATION_CODE = 'LV'").arg(cableCode));
    TOpenLookUp lookUp(ludt_segregation, QStringLiteral("LV"));
    // The second constructor argument names the record to select on opening, so EditClick below
    // works without a SelectRow.
    QCOMPARE(lookUp.dialog.SelectedRows(), QList<int>{lookUp.rowOf(QStringLiteral("LV"))});
    TypeRow(QString(), QStringLiteral("Low voltage"), QStringLiteral("7"));
    lookUp.dialog.EditClick();
    // The number set by the UPDATE above must survive the edit. An editor that wrote back a
    // default would leave -1 here.
    QCOMPARE(f.count(QStringLiteral("SELECT CCO_SEQ_NO FROM SEGREGATION WHERE SEGREGATION_CODE = 'LV'")), cableCode);
    QCOMPARE(f.count(QStringLiteral("SELECT SORT_ORDER FROM SEGREGATION WHERE SEGREGATION_CODE = 'LV'")), 7);
    // The third column of the list shows the sort order, so the list is checked along with the
    // table.
    QCOMPARE(lookUp.dialog.Model->Field(lookUp.rowOf(QStringLiteral("LV")), 2), QStringLiteral("7"));

    // A new segregation starts "Undefined" (-1) with the sort order 99 unless chosen.
    TypeRow(QStringLiteral("HV"), QStringLiteral("High voltage"));
    lookUp.dialog.NewClick();
    // The cable code HV created above has the same text but is a different table's record; the new
    // segregation must not be linked to it by name.
    QCOMPARE(f.count(QStringLiteral("SELECT CCO_SEQ_NO FROM SEGREGATION WHERE SEGREGATION_CODE = 'HV'")), -1);
    QCOMPARE(f.count(QStringLiteral("SELECT SORT_ORDER FROM SEGREGATION WHERE SEGREGATION_CODE = 'HV'")), 99);
}

// Checks the cable type list and its editor in turn: refused entries, a good one, deletion, a
// preset specification, the specification picker and a type whose specification is unknown. Later
// parts use the same list, so its row count is brought back to the start before they begin.
void TestCodeTableDialogs::cableTypes()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    TOpenLookUp lookUp(ludt_cable_type);
    const int before = lookUp.rows();
    // The demonstration project is expected to hold exactly five cable types; a change to its data
    // has to be followed here.
    QCOMPARE(before, 5);
    QCOMPARE(lookUp.dialog.Model->columnCount(), 9);
    // Column 7 holds the drum length, a number, and so has its title on the right. Column 6, read
    // further down, holds the specification's code.
    QCOMPARE(lookUp.dialog.Model->headerData(7, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));

    // Lengths read with either decimal sign; a text that is no number is refused, nothing written.
    const auto typeNew = [](const QString &aName, const QString &aMax, int aSpecIndex) {
        // Everything is captured by value since the step runs only at the next NewClick. Each
        // typeNew must be followed by one, or the step would stay waiting for a later editor.
        WhenModal<TCableTypeDialog>([=](TCableTypeDialog *aEditor) {
            aEditor->TypeEdit->setText(aName);
            aEditor->DescEdit->setText(QStringLiteral("Test \"type\""));
            aEditor->MaxLengthEdit->setText(aMax);
            aEditor->SpareEdit->setText(QStringLiteral("2.5"));
            // Entry 0 of the box stands for no specification, and 1 is the first real one.
            aEditor->SpecCombo->setCurrentIndex(aSpecIndex);
            aEditor->OkBtn->click();
            if (aEditor->isVisible())
                aEditor->CancelBtn->click();
        });
    };
    typeNew(QStringLiteral("NYY 4X2.5 B"), QStringLiteral("abc"), 1);
    lookUp.dialog.NewClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Max. cable drum length [m]: not a valid number \"abc\""));
    // The comma is accepted, so the check moves on from the length to the missing specification.
    typeNew(QStringLiteral("NYY 4X2.5 B"), QStringLiteral("12,5"), 0);
    lookUp.dialog.NewClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Cable spec. not selected!"));
    // Unlike TypeRow, this step sets the name even when it is null, which leaves the field empty.
    typeNew(QString(), QStringLiteral("12,5"), 1);
    lookUp.dialog.NewClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Cable type missing!"));
    // Covers the three refusals above together: none of them has added a row.
    QCOMPARE(lookUp.rows(), before);
    typeNew(QStringLiteral("NYY 4X2.5 B"), QStringLiteral("12,5"), 1);
    lookUp.dialog.NewClick();
    QCOMPARE(lookUp.rows(), before + 1);
    // Compared as a number, so the way an engine writes out the value does not matter; "12,5"
    // typed must be 12.5 stored.
    QCOMPARE(f.text(QStringLiteral("SELECT MAX_DRUM_LENGTH FROM CABLE_TYPE WHERE CABLE_TYPE = :T"),
                    QStringLiteral("NYY 4X2.5 B")).toDouble(), 12.5);
    const int row = lookUp.rowOf(QStringLiteral("NYY 4X2.5 B"));
    QVERIFY(!lookUp.dialog.Model->Field(row, 6).isEmpty()); // the specification's code
    QCOMPARE(lookUp.dialog.Model->Field(row, 7), QStringLiteral("12.5"));

    // An existing name in another case is refused.
    typeNew(QStringLiteral("nyy 4x2.5 b"), QStringLiteral("1"), 1);
    lookUp.dialog.NewClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("The name is already used"));

    // A type used by a cable cannot be deleted and says so.
    const QString used = f.text(QStringLiteral("SELECT MIN(CABLE_TYPE) FROM CABLE WHERE CABLE_TYPE <> :X"), QStringLiteral("-"));
    lookUp.dialog.SelectRow(lookUp.rowOf(used));
    lookUp.dialog.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Can not delete item, item is used\nUsed in: cables"));
    // The type added above is used by no cable, so it can go, which also restores the starting
    // count.
    lookUp.dialog.SelectRow(lookUp.rowOf(QStringLiteral("NYY 4X2.5 B")));
    lookUp.dialog.DeleteClick();
    QCOMPARE(lookUp.rows(), before);

    // Editing keeps the name; a generated type opens preset to its specification.
    const auto record = f.db().Table<TDbCableTypeTable>().Get(used);
    // With a record the editor changes that type; with nullptr, as below, it starts a new one and
    // the second argument names the specification to preset. The record is declared first and so
    // outlives the editor that is handed its pointer.
    TCableTypeDialog editor(record.get(), 0);
    // The name identifies the type, so it is shown but cannot be changed.
    QVERIFY(editor.TypeEdit->isReadOnly());
    QCOMPARE(editor.TypeEdit->text(), used);
    const int spec = f.count(QStringLiteral("SELECT MAX(CABLE_SPEC_SEQ_NO) FROM CABLE_SPEC"));
    TCableTypeDialog generated(nullptr, spec);
    QCOMPARE(generated.SpecCombo->currentData().toInt(), spec);
    QVERIFY(generated.TypeEdit->text().isEmpty());
    generated.TypeEdit->setText(QStringLiteral("LONG ARTICLE"));
    // 31 characters against a limit of 30. Name and specification are already valid, so the
    // article is the only thing left to refuse.
    generated.ArticleEdit->setText(QString(31, u'A'));
    f.ui().messages.clear();
    // Called directly, as this editor is not run modally and no queued step is needed.
    generated.OkClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Article: the text is too long (at most 30 characters)")});
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE = 'LONG ARTICLE'")), 0);
    // "..." chooses the specification from the table of all specifications.
    int specColumns = 0;
    // Capturing by reference is fine here: the step runs inside ChooseSpecClick below, while
    // specColumns still exists.
    WhenModal<TListSelectDialog>([&specColumns](TListSelectDialog *aPicker) {
        specColumns = aPicker->ListView->model()->columnCount();
        const QAbstractItemModel *rows = aPicker->ListView->model();
        // Looks for the row by its shown text, so the test does not depend on the order of the
        // specifications.
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row, 0).data().toString() == QLatin1String("4x95"))
                aPicker->ListView->setCurrentIndex(rows->index(row, 0));
        aPicker->grab().save(QStringLiteral("/tmp/quillon-cabletype-specpicker.png"));
        aPicker->ChooseSelectedRow();
    });
    generated.ChooseSpecClick();
    QCOMPARE(specColumns, 18);
    // The choice in the picker must arrive in the editor's box.
    QCOMPARE(generated.SpecCombo->currentText(), QStringLiteral("4x95"));

    // A type whose specification the program does not know (added since the cache was read): the
    // list shows no specification, and saving it asks for one, writing nothing.
    f.exec(QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, DESCRIPTION, NBR_GROUPS, NBR_WIRES, INSERTED_DATE, "
                          "INSERTED_BY, UPDATED_DATE, UPDATED_BY) VALUES ('LATE', 'late', 1, 3, %now, 'T', %now, 'T')"));
    // Takes the number from the specification just inserted, so the two statements must keep this
    // order.
    f.exec(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, DESCRIPTION, CABLE_SPEC_SEQ_NO) SELECT 'LATE TYPE', 'old', "
                          "CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'LATE'"));
    // The list picks up the new type from the table, while the specifications known to the program
    // stay as they were.
    lookUp.dialog.SetDialogData();
    const int late = lookUp.rowOf(QStringLiteral("LATE TYPE"));
    QCOMPARE(lookUp.dialog.Model->Field(late, 6), QString());
    f.ui().messages.clear();
    // Starts at -1 so that the 0 expected below can only come from the step having run.
    int specShown = -1;
    WhenModal<TCableTypeDialog>([&specShown](TCableTypeDialog *aEditor) {
        specShown = aEditor->SpecCombo->currentIndex();
        aEditor->DescEdit->setText(QStringLiteral("new"));
        aEditor->OkBtn->click();
        if (aEditor->isVisible())
            aEditor->CancelBtn->click();
    });
    lookUp.dialog.SelectRow(late);
    lookUp.dialog.EditClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Cable spec. not selected!")});
    QCOMPARE(specShown, 0);
    // The edited text "new" must not have been saved along with the refusal.
    QCOMPARE(f.text(QStringLiteral("SELECT DESCRIPTION FROM CABLE_TYPE WHERE CABLE_TYPE = :T"), QStringLiteral("LATE TYPE")),
             QStringLiteral("old"));
}

void TestCodeTableDialogs::cableTypeJumpAndReport_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("offered");
    QTest::newRow("cable types") << int(ludt_cable_type) << true;
    QTest::newRow("locations") << int(ludt_location) << false;
    QTest::newRow("wires of a specification") << int(ludt_cable_spec_wire) << false;
}

// Only the cable type list offers the jump to the specification and the type report. Other lists
// must hide both, and their rows end after that check.
void TestCodeTableDialogs::cableTypeJumpAndReport()
{
    QFETCH(int, type);
    QFETCH(bool, offered);
    TItemDialogsFixture f(kSQLiteEngine);
    TOpenLookUp lookUp{TLookUpDialogType(type)};
    QCOMPARE(lookUp.dialog.JumpAct->isVisible(), offered);
    QCOMPARE(lookUp.dialog.TypeReportAct->isVisible(), offered);
    // Nothing is selected yet, so there is no specification to jump to.
    QVERIFY(!lookUp.dialog.JumpAct->isEnabled());
    if (!offered)
        return;
    QCOMPARE(lookUp.dialog.JumpAct->toolTip(), QStringLiteral("Jump to spec"));
    const int row = lookUp.rowOf(QStringLiteral("NYY-J 4x16"));
    lookUp.dialog.SelectRow(row);
    QVERIFY(lookUp.dialog.JumpAct->isEnabled());
    const QString spec = lookUp.dialog.Model->Field(row, 6);
    QVERIFY(!spec.isEmpty());
    QString shownSpec;
    WhenModal<TfrmCableSpec>([&shownSpec](TfrmCableSpec *aEditor) {
        // Read before the window is closed. "none" makes a missing active specification show up as
        // a plain mismatch instead of a crash.
        shownSpec = aEditor->ActiveSpec() ? aEditor->ActiveSpec()->Cable_Spec_Code : QStringLiteral("none");
        aEditor->reject();
    });
    // Triggering a disabled action does nothing, so the row had to be selected first. The call
    // returns after the queued step has closed the specification window.
    lookUp.dialog.JumpAct->trigger();
    QCOMPARE(shownSpec, spec);
    // The report lists every type, the status line counts them.
    QString status;
    // No report can have -1 rows, so a step that never ran is told apart from an empty report.
    int listed = -1;
    WhenModal<TfrmReport>([&](TfrmReport *aReport) {
        status = aReport->LabelStatus->text();
        listed = aReport->grid->model()->rowCount();
        aReport->reject();
    });
    lookUp.dialog.TypeReportAct->trigger();
    QCOMPARE(listed, lookUp.rows());
    QCOMPARE(status, QStringLiteral("Cable type count = %1").arg(lookUp.rows()));
}

void TestCodeTableDialogs::columnTitlesAreWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("cable types") << int(ludt_cable_type);
    QTest::newRow("cable spec wires") << int(ludt_cable_spec_wire);
    QTest::newRow("segregation") << int(ludt_segregation);
    QTest::newRow("wire colours") << int(ludt_cable_wire_color);
}

// Each column must be at least as wide as its header asks for, so that no title is cut off. The
// failing column's title is printed.
void TestCodeTableDialogs::columnTitlesAreWhole()
{
    QFETCH(int, type);
    TItemDialogsFixture f(kSQLiteEngine);
    TOpenLookUp lookUp{TLookUpDialogType(type)};
    const QHeaderView *header = lookUp.dialog.ListView->header();
    for (int column = 0; column < lookUp.dialog.Model->columnCount(); ++column)
        QVERIFY2(lookUp.dialog.ListView->columnWidth(column) >= header->sectionSizeHint(column),
                 qPrintable(lookUp.dialog.Model->headerData(column, Qt::Horizontal).toString()));
}

// Covers the lists that allow less than the usual editing: cable codes can only be looked at and
// exported, and wires of one specification can only be edited.
void TestCodeTableDialogs::cableCodesAndWires()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    // The "#" in the description must come through unchanged, both in the list and in the
    // selection box.
    f.exec(QStringLiteral("INSERT INTO CABLE_CODE (CCO_CODE, CCO_DESCRIPTION, CCO_INSERTED_DATE, CCO_INSERTED_BY, "
                          "CCO_UPDATED_DATE, CCO_UPDATED_BY) VALUES ('HV', 'High#voltage', %now, 'T', %now, 'T')"));
    TOpenLookUp codes(ludt_cable_code);
    QCOMPARE(codes.rows(), 1); // the -1 "Undefined" row is not listed
    QCOMPARE(codes.dialog.Model->Field(0, 1), QStringLiteral("High#voltage"));
    // The selection box lists the "no cable code" row too, codes padded to four characters.
    const QList<TCableCodeItem> items = TCable_Code_Utils::GetCable_CodesItems(f.db().SDACCon());
    QCOMPARE(items.size(), 2);
    // "HV" is filled up with two blanks to four characters and the description follows directly.
    QCOMPARE(items.at(0).Text, QStringLiteral("HV  High#voltage"));
    QCOMPARE(items.at(1).SeqNo, -1);
    // An unknown number is an error, whereas -1 is a real row that can be read, as the next line
    // shows.
    QVERIFY_THROWS_EXCEPTION(TDbError, TCable_Code_Utils::GetCable_CodeFromDb(f.db().SDACCon(), 4711));
    QCOMPARE(TCable_Code_Utils::GetCable_CodeFromDb(f.db().SDACCon(), -1)->CCO_DESCRIPTION, QStringLiteral("Undefined"));
    QString error;
    QVERIFY(!TCable_Code_Utils::DeleteCableCode(f.db().SDACCon(), -1, error)); // segregations refer to it
    QCOMPARE(error, QStringLiteral("Cannot delete cable code"));
    // A row is selected on purpose: the buttons stay off because of the kind of list, not for want
    // of a selection.
    codes.dialog.SelectRow(0);
    QVERIFY(!codes.dialog.NewAct->isEnabled());
    QVERIFY(!codes.dialog.EditAct->isEnabled());
    QVERIFY(!codes.dialog.DeleteAct->isEnabled());
    QVERIFY(codes.dialog.ExcelAct->isEnabled());

    f.exec(QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES "
                          "('4x2.5', '1', '1', 'BK')"));
    // A wire of a second specification is needed, or the filtered list below could match the
    // unfiltered one and prove little.
    f.exec(QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES "
                          "('OTHER', '1', '1', 'BK')"));
    // An empty parent lists the wires of all specifications; the next list names one and must show
    // only its wires.
    TOpenLookUp wires(ludt_cable_spec_wire, QString(), QString());
    QCOMPARE(wires.rows(), f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_SPEC_WIRE")));
    TOpenLookUp oneSpec(ludt_cable_spec_wire, QString(), QStringLiteral("4x2.5"));
    QCOMPARE(oneSpec.rows(), f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = '4x2.5'")));
    oneSpec.dialog.SelectRow(0);
    QVERIFY(!oneSpec.dialog.NewAct->isEnabled());
    QVERIFY(!oneSpec.dialog.ExcelAct->isEnabled());
    QVERIFY(oneSpec.dialog.EditAct->isEnabled());
    // A colour typed without a comma is stored whole.
    WhenModal<TMultiEditDialog>([](TMultiEditDialog *aEditor) {
        // The blanks around the colour must be gone when it is stored.
        aEditor->Combo->setCurrentText(QStringLiteral(" RD "));
        aEditor->OkBtn->click();
        if (aEditor->isVisible())
            aEditor->reject();
    });
    oneSpec.dialog.EditClick();
    QCOMPARE(oneSpec.dialog.Model->Field(0, 3), QStringLiteral("RD"));
    // Exactly one wire has the new colour, so the edit reached the selected row and no other. This
    // relies on the project having no wire in RD beforehand.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_SPEC_WIRE WHERE WIRE_COLOR = 'RD'")), 1);

    // Tables without rows here show their titles and nothing else.
    TOpenLookUp messages(ludt_message);
    // An empty table must still give a titled window and column headers.
    QCOMPARE(messages.rows(), 0);
    QCOMPARE(messages.dialog.windowTitle(), QStringLiteral("Message"));
    QCOMPARE(messages.dialog.Model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Text"));
}

void TestCodeTableDialogs::buttonsFollowRights_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("canWrite");
    QTest::newRow("administrator") << QStringLiteral("FA") << true;
    QTest::newRow("tag access") << QStringLiteral("TA") << true;
    QTest::newRow("normal access") << QStringLiteral("NA") << false;
    QTest::newRow("read only") << QString() << false;
}

// Checks the rights twice, once on the buttons and once in the handler behind them.
void TestCodeTableDialogs::buttonsFollowRights()
{
    QFETCH(QString, rights);
    QFETCH(bool, canWrite);
    TItemDialogsFixture f(kSQLiteEngine);
    // Comes before the list is opened, so the dialog is built for a user who already has these
    // rights.
    f.setRights(rights);
    // No record refers to this project, so only the rights can stop its deletion.
    f.exec(QStringLiteral("INSERT INTO PROJECT (PROJECT_CODE, DESCRIPTION) VALUES ('FREE', 'unused')"));
    TOpenLookUp lookUp(ludt_project);
    // Adding needs no selected row, so this button is checked before one is selected; Edit and
    // Delete follow the selection and are checked after it.
    QCOMPARE(lookUp.dialog.NewAct->isEnabled(), canWrite);
    lookUp.dialog.SelectRow(lookUp.rowOf(QStringLiteral("FREE")));
    QCOMPARE(lookUp.dialog.EditAct->isEnabled(), canWrite);
    QCOMPARE(lookUp.dialog.DeleteAct->isEnabled(), canWrite);
    QVERIFY(lookUp.dialog.ExcelAct->isEnabled());
    // The handler asks again: a call past the disabled button writes nothing.
    const int before = f.count(QStringLiteral("SELECT COUNT(*) FROM PROJECT"));
    // Switches the button on by force, so that only the handler's own check is left to stop a user
    // without the right.
    lookUp.dialog.DeleteAct->setEnabled(true);
    lookUp.dialog.DeleteClick();
    // With the right to write the row is gone (before - 1); without it the count is unchanged.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM PROJECT")), canWrite ? before - 1 : before);
}

void TestCodeTableDialogs::sortKeepsTheSelectedRecord()
{
    TItemDialogsFixture f(kSQLiteEngine);
    TOpenLookUp lookUp(ludt_location, QStringLiteral("PMP"));
    QHeaderView *header = lookUp.dialog.ListView->header();
    // The first click sorts ascending, the second descending; the selection stays on its record.
    for (int click = 1; click <= 2; ++click) {
        // Emitting the signal stands in for a mouse click and works without the window being
        // shown.
        emit header->sectionClicked(0);
        // By code CTR is the first location and WSH the last, so the top row tells the direction
        // of the sort.
        QCOMPARE(lookUp.dialog.Model->Field(0, 0), click == 1 ? QStringLiteral("CTR") : QStringLiteral("WSH"));
        const QList<int> selected = lookUp.dialog.SelectedRows();
        QCOMPARE(selected.size(), 1);
        // The record's code and the shown text are both compared, as a sort that moved one without
        // the other would leave the wrong record selected.
        QCOMPARE(lookUp.dialog.Model->Code(selected.first()), QStringLiteral("PMP"));
        QCOMPARE(lookUp.dialog.Model->Field(selected.first(), 0), QStringLiteral("PMP"));
    }
}

// Runs the list modally as a picker: once a row is chosen and once the dialog is dismissed.
void TestCodeTableDialogs::pickerHandsBackCode()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    QString picked = QStringLiteral("old");
    qsizetype preselected = 0;
    WhenModal<TLookUpDialog>([&preselected](TLookUpDialog *aDialog) {
        // Counted before the step selects a row itself, to show that the code passed in was
        // already selected.
        preselected = aDialog->SelectedRows().size();
        aDialog->SelectRow(aDialog->Model->FindCaption(QStringLiteral("PMP")));
        // If there is no select button the dialog is rejected, so the test fails on its comparison
        // instead of waiting in the modal loop.
        aDialog->SelectBtn ? aDialog->SelectBtn->click() : aDialog->reject();
    });
    // Merely choosing gives false; the code comes back through the pointer.
    QVERIFY(!ShowLookUpDialog(ludt_location, QStringLiteral("SUB"), QString(), &picked));
    QCOMPARE(picked, QStringLiteral("PMP"));
    QCOMPARE(preselected, 1);
    WhenModal<TLookUpDialog>([](TLookUpDialog *aDialog) { aDialog->reject(); });
    ShowLookUpDialog(ludt_location, QStringLiteral("SUB"), QString(), &picked);
    // Dismissing the picker empties the text instead of leaving PMP from the first round, so a
    // caller must not expect its old value to survive.
    QCOMPARE(picked, QString());
}

// Makes pictures for a person to judge; the checks cover only that fonts exist and that each file
// could be saved.
void TestCodeTableDialogs::screenshots()
{
    TItemDialogsFixture f(kSQLiteEngine);
    TOpenLookUp lookUp(ludt_cable_type, QStringLiteral("NYY-J 4x16"));
    SaveWindowShot(&lookUp.dialog, QStringLiteral("quillon-lookup-cabletypes.png"));
    TOpenLookUp locations(ludt_location, QStringLiteral("PMP"));
    SaveWindowShot(&locations.dialog, QStringLiteral("quillon-lookup-locations.png"));
    // The editor gets its record from the model of the open list, so that list has to stay alive
    // as long as the editor.
    TMultiEditDialog editor(ludt_location, false, locations.dialog.Model->Record(locations.rowOf(QStringLiteral("PMP"))),
                            QStringLiteral("Location code"));
    SaveWindowShot(&editor, QStringLiteral("quillon-rowedit-location.png"));
    // Shows the other way to open the row editor: true and no record, for a row that does not
    // exist yet.
    TMultiEditDialog segregation(ludt_segregation, true, nullptr, QStringLiteral("Segregation code"));
    SaveWindowShot(&segregation, QStringLiteral("quillon-rowedit-segregation.png"));
    auto record = f.db().Table<TDbCableTypeTable>().Get(QStringLiteral("NYY-J 4x16"));
    TCableTypeDialog typeEditor(record.get(), 0);
    SaveWindowShot(&typeEditor, QStringLiteral("quillon-cabletype-editor.png"));
}

// Constructing this object before main() starts is what registers the class, so it has to stay
// even though nothing here refers to it.
static TTestRegistration<TestCodeTableDialogs> registration;
#include "tst_codetabledialogs.moc"
