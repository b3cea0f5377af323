/*
 * Runs one list window for whichever code table the caller names; the differences between tables
 * come from a TCodeTableAccess entry and a few checks on DialogType. ShowLookUpDialog builds the
 * dialog, sets its texts, loads the rows and then blocks in exec. Toolbar, double click and keys
 * end in the same click handlers, which call a row editor or the table's own functions, then bring
 * Model up to date and set Changed. A change of selection runs EnableDisableBtn, and the New, Edit
 * and Delete handlers test the resulting action state again before they write.
 */
#include "LookUpDlg.h"

#include "AccessRights.h"
#include "CableTypeDlg.h"
#include "DbCableWireColorTable.h"
#include "DbTransaction.h"
#include "DbTypesUnit.h"
#include "DialogButtons.h"
#include "DialogTexts.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "ListViewRoutines.h"
#include "LookUpModel.h"
#include "MultiEditDlg.h"
#include "ReportHelpUnit.h"
#include "SpreadsheetRoutines.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "uFrmCableSpec.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// Dereferences without a check, so GlobalData and its Db must be set before a dialog is built.
TDbObj &Db()
{
    return *GlobalData->Db;
}

// Handed to the model's context as a plain function, so field builders can turn a specification
// number into its code. A number that is not in the cache gives an empty text instead of an error.
QString SpecCodeOf(int aSeqNo)
{
    const auto &cache = GlobalData->DicCable_Spec();
    const auto found = cache.find(aSeqNo);
    return found != cache.end() ? found->second->Cable_Spec_Code : QString();
}

} // namespace

// Only builds the widgets; the list stays empty and untitled until SetDialogText and SetDialogData
// have run. FAccess is a reference, so the table entry has to outlive the dialog.
TLookUpDialog::TLookUpDialog(TLookUpDialogType aType, const QString &aSelectName, const QString &aParentCode,
                             bool aPicker, QWidget *aParent)
    : QDialog(aParent), DialogType(aType), DbParentCode(aParentCode), SelectName(aSelectName), Picker(aPicker),
      FAccess(CodeTableAccess(aType))
{
    ToolBar = new QToolBar(this);
    RefreshAct = AddToolAction(ToolBar, "Refresh", "Refresh", [this] { SetDialogData(); });
    NewAct = AddToolAction(ToolBar, "New", "New", [this] { NewClick(); });
    DeleteAct = AddToolAction(ToolBar, "Delete", "Delete", [this] { DeleteClick(); });
    EditAct = AddToolAction(ToolBar, "Edit", "Edit", [this] { EditClick(); });
    ExcelAct = AddToolAction(ToolBar, "Excel", "Show list in spreadsheet", [this] { ExcelClick(); });
    // Cable types only: their usage and the specification behind the chosen one.
    TypeReportAct = AddToolAction(ToolBar, "   Report for all types", "   Report for all types",
                                  [] { ShowCableTypeReport(); });
    JumpAct = AddToolAction(ToolBar, "Jump to spec", "Jump to spec", [this] { JumpToSpecClick(); });
    TypeReportAct->setVisible(aType == ludt_cable_type);
    JumpAct->setVisible(aType == ludt_cable_type);

    Model = new TLookUpModel(FAccess, TCodeTableContext{Db(), DbParentCode, &SpecCodeOf}, this);
    ListView = new QTreeView(this);
    ListView->setModel(Model);
    // Rows come in the table's own order; a header click sorts.
    TVirtualTreeUtil::SetupVirtualStringTree(ListView, false);
    ListView->header()->setSectionsClickable(true);
    connect(ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int aColumn) { SortListViewByColumn(FSort, aColumn, ListView); });
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Has to follow setModel, because the view gets a new selection model there and a connection
    // to the earlier one would no longer report anything.
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TLookUpDialog::EnableDisableBtn);
    connect(ListView, &QTreeView::doubleClicked, this, [this] { Picker ? SelectClick() : EditClick(); });

    StatusLine = new QLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(ListView, 1);
    if (Picker) {
        auto *buttons = new QDialogButtonBox(this);
        SelectBtn = buttons->addButton(TranslateText(QStringLiteral("Select")), QDialogButtonBox::AcceptRole);
        buttons->addButton(TranslateText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
        // Only SelectClick may accept the dialog, since it stores PickedCode first; the accepted
        // signal of the button box is therefore left unconnected.
        connect(SelectBtn, &QPushButton::clicked, this, &TLookUpDialog::SelectClick);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
    }
    layout->addWidget(StatusLine);
}

void TLookUpDialog::SetDialogText()
{
    // FCodeType also goes into the delete question and to the row editor, so this method must run
    // before the user can act.
    FCodeType = TranslateText(FAccess.Caption);
    setWindowTitle(FCodeType);
    resize(FAccess.Width, 420);
    // A column is never narrower than its title, in any language.
    for (int column = 0; column < FAccess.Columns.size(); ++column)
        ListView->setColumnWidth(column, std::max(ListView->header()->sectionSizeHint(column),
                                                  4 * (FAccess.Columns.at(column).WidthChars > 0
                                                           ? FAccess.Columns.at(column).WidthChars
                                                           : 10)));
}

// Serves the first load, the Refresh action and F5 alike. Each time the selection returns to
// SelectName, the name given at construction, and not to the row the user was on.
void TLookUpDialog::SetDialogData()
{
    ShowProgress(TranslateText(QStringLiteral("Loading data")), TranslateText(QStringLiteral("Please wait")), 1);
    try {
        Model->Reload();
    } catch (const std::exception &error) {
        // The progress window is closed before the error box opens; the early return leaves count
        // and buttons as they were.
        CloseProgress();
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    ListView->clearSelection();
    const int row = SelectName.isEmpty() ? -1 : Model->FindCaption(SelectName);
    if (row >= 0)
        SelectRow(row);
    CloseProgress();
    ShowCount();
    // Needed although selection changes call it too: when nothing was selected before and no row
    // matches SelectName, no change is signalled and the buttons would keep their old state.
    EnableDisableBtn();
}

void TLookUpDialog::ShowCount()
{
    StatusLine->setText(QStringLiteral("Count : %1").arg(Model->rowCount()));
}

QList<int> TLookUpDialog::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ListView->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model gives no promise about order. Rows picked as 5, then 2 come back as 2,
    // 5, so first() is the topmost row, which DeleteClick relies on when it chooses the next
    // selection.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TLookUpDialog::SelectRow(int aRow)
{
    const QModelIndex index = Model->index(aRow, 0);
    ListView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView->setCurrentIndex(index);
    ListView->scrollTo(index);
}

// Derives every state from the number of selected rows, the tag right and the table type. With no
// row selected in a writable table, Refresh, Excel and New are on while Edit and Delete are off;
// with three selected only Delete remains.
void TLookUpDialog::EnableDisableBtn()
{
    const int selected = int(SelectedRows().size());
    const bool tag = HasTagAccess();
    const bool wires = DialogType == ludt_cable_spec_wire;
    const bool many = selected > 1;
    const bool one = selected == 1;
    // Cable codes are shown, not written, here.
    const bool writable = tag && DialogType != ludt_cable_code;
    // Export and Refresh work on the whole list, so they go off while several rows are marked; for
    // specification wires a single marked row is enough to switch them off.
    ExcelAct->setEnabled(!many && !(one && wires));
    RefreshAct->setEnabled(ExcelAct->isEnabled());
    // Wires can be edited and deleted but not added from this list.
    NewAct->setEnabled(writable && !wires && selected <= 1);
    EditAct->setEnabled(writable && one);
    DeleteAct->setEnabled(writable && selected > 0 && DialogType != ludt_message);
    JumpAct->setEnabled(one && !wires);
    if (SelectBtn)
        SelectBtn->setEnabled(one);
}

void TLookUpDialog::JumpToSpecClick()
{
    const QList<int> rows = SelectedRows();
    // EnableDisableBtn enables the action for one row in other tables as well, so visibility is
    // what limits the jump to cable types.
    if (!JumpAct->isVisible() || rows.size() != 1)
        return;
    // The specification code is the third column from the end of a cable type row.
    ShowCableSpecDialog(Model->Field(rows.first(), Model->columnCount() - 3));
}

// The result is null when the editor was left without a new record; otherwise the caller owns it
// and passes it on to the model.
std::unique_ptr<TBaseDbObject> TLookUpDialog::NewRecord()
{
    if (DialogType == ludt_cable_type)
        return ShowCableTypeDialog(0);
    return ShowMultiEditDialog(DialogType, FCodeType);
}

bool TLookUpDialog::EditRecord(TBaseDbObject &aRecord)
{
    // The cast holds because the rows of a ludt_cable_type list are cable type records; a
    // different record type under this value would break it.
    if (DialogType == ludt_cable_type)
        return ShowCableTypeDialog(static_cast<TDbCableType &>(aRecord));
    return ShowMultiEditDialog(DialogType, aRecord, FCodeType);
}

void TLookUpDialog::NewClick()
{
    // The keypad plus calls this directly, past the disabled action, so the state is tested here
    // again. Edit and Delete do the same for their keys.
    if (!NewAct->isEnabled() || !HasTagAccess())
        return;
    try {
        std::unique_ptr<TBaseDbObject> record = NewRecord();
        if (!record)
            return;
        // Append takes ownership and puts the row at the end, whatever the current sort. SelectRow
        // then moves the selection there, which also updates the buttons.
        const int row = Model->Append(std::move(record));
        Changed = true;
        SelectRow(row);
        ShowCount();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TLookUpDialog::EditClick()
{
    const QList<int> rows = SelectedRows();
    if (!EditAct->isEnabled() || !HasTagAccess() || rows.size() != 1)
        return;
    try {
        // The editor changes the record in place, so the model only has to rebuild the texts of
        // that one row. The row comes from the current selection, hence Record is not null here.
        if (EditRecord(*Model->Record(rows.first()))) {
            Model->Refresh(rows.first());
            Changed = true;
        }
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

// Needs at least one row. A single item is named by its second column, or by its first if the
// table has just one; a wire is named by columns 1 and 2, so the fields 3 and BK read as "3/BK".
QString TLookUpDialog::DeleteQuestion(const QList<int> &aRows) const
{
    if (aRows.size() > 1)
        return QStringLiteral("Delete %1 items?").arg(aRows.size());
    const int row = aRows.first();
    const QString item = DialogType == ludt_cable_spec_wire
                             ? Model->Field(row, 1) + u'/' + Model->Field(row, 2)
                             : Model->Field(row, FAccess.Columns.size() > 1 ? 1 : 0);
    return TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QLatin1String("%s"), FCodeType + QStringLiteral(", ") + item);
}

void TLookUpDialog::DeleteClick()
{
    const QList<int> rows = SelectedRows();
    if (!DeleteAct->isEnabled() || !HasTagAccess() || rows.isEmpty())
        return;
    if (!ConfirmDlg(DeleteQuestion(rows)))
        return;
    try {
        // Both functions must exist: without UsedIn there is no way to tell whether a code is
        // still referenced, so nothing is deleted.
        if (FAccess.Delete && FAccess.UsedIn) {
            if (rows.size() == 1)
                DeleteOne(rows.first());
            else
                DeleteMany(rows);
        }
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    // Keeps the selection near the old place. If rows 7, 8 and 9 of ten are deleted, seven remain
    // and min(7, 6) selects row 6, the last one; after deleting row 2 alone, row 2 is the row that
    // followed it.
    if (Model->rowCount() > 0)
        SelectRow(std::min(rows.first(), Model->rowCount() - 1));
    ShowCount();
    Changed = true;
    EnableDisableBtn();
}

// Checks for use first and shows where the code is used instead of deleting it. On success just
// this row leaves the model, so the others keep their order without a reload.
void TLookUpDialog::DeleteOne(int aRow)
{
    const QString code = Model->Code(aRow);
    const QStringList usedIn = FAccess.UsedIn(Db(), code);
    if (!usedIn.isEmpty()) {
        ErrorDlg(InUseMessage(usedIn));
        return;
    }
    if (FAccess.Delete(Db(), code))
        Model->RemoveRows({aRow});
}

// Codes in use are counted and skipped, while a failed delete throws and so leaves before the
// commit. With five rows of which two are in use, three are deleted and the message speaks of 2
// items.
void TLookUpDialog::DeleteMany(const QList<int> &aRows)
{
    int used = 0;
    // The rows that can go, go together or not at all.
    TDbTransaction transaction(Db().SDACCon());
    for (int row : aRows) {
        const QString code = Model->Code(row);
        if (!FAccess.UsedIn(Db(), code).isEmpty())
            ++used;
        else if (!FAccess.Delete(Db(), code))
            throw std::runtime_error(QStringLiteral("The item %1 could not be deleted; nothing was deleted.")
                                         .arg(code)
                                         .toStdString());
    }
    transaction.commit();
    if (used == 1)
        ErrorDlg(QStringLiteral("1 item can't be deleted, because it is in use"));
    else if (used > 1)
        ErrorDlg(QStringLiteral("%1 items can't be deleted, because they are in use").arg(used));
    // Reads the table again instead of removing single rows, so the skipped ones stay listed
    // without keeping track of them.
    Model->Reload();
}

void TLookUpDialog::ExcelClick()
{
    try {
        ExportListViewToExcel(*Model, windowTitle());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TLookUpDialog::SelectClick()
{
    // The list allows several marked rows even in picker mode, so anything but exactly one is
    // ignored and the window stays open.
    const QList<int> rows = SelectedRows();
    if (rows.size() != 1)
        return;
    PickedCode = Model->Field(rows.first(), 0);
    accept();
}

int TLookUpDialog::ColumnsWidth() const
{
    int width = 0;
    for (int column = 0; column < Model->columnCount(); ++column)
        width += ListView->columnWidth(column);
    return width;
}

void TLookUpDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Wide enough for every column, as far as the screen allows.
    const int columns = ColumnsWidth();
    // The window only grows. Columns of 700 pixels in a 500 pixel window ask for 750; columns of
    // 2500 on a 1920 pixel screen stop at 1900. The inner max keeps a window that is already wider
    // than the room from shrinking.
    const int room = screen() ? screen()->availableGeometry().width() - 20 : 1000;
    if (width() < columns + 50)
        resize(std::min(columns + 50, std::max(room, width())), height());
}

void TLookUpDialog::keyPressEvent(QKeyEvent *aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_Plus:
        // Only the plus of the numeric keypad means New; the one on the main keyboard goes on to
        // QDialog.
        if (aEvent->modifiers() & Qt::KeypadModifier)
            return NewClick();
        break;
    case Qt::Key_Delete: return DeleteClick();
    case Qt::Key_F5: return SetDialogData();
    case Qt::Key_Return:
    // Handled here so that Enter acts on the selected row and does not reach QDialog, which would
    // press its default button.
    case Qt::Key_Enter: return Picker ? SelectClick() : EditClick();
    default: break;
    }
    QDialog::keyPressEvent(aEvent);
}

// Passing aPicked is what turns the window into a picker. The return value tells about changes to
// the table only, so it can be true after Cancel and false after a successful pick.
bool ShowLookUpDialog(TLookUpDialogType DialogType, const QString &SelectName, const QString &DbParentCode,
                      QString *aPicked)
{
    TLookUpDialog dialog(DialogType, SelectName, DbParentCode, aPicked != nullptr, DialogOwnerWindow());
    dialog.SetDialogText();
    dialog.SetDialogData();
    dialog.Changed = false;
    const bool picked = dialog.exec() == QDialog::Accepted;
    if (aPicked)
        *aPicked = picked ? dialog.PickedCode : QString();
    // The shared colour lists are filled again after the window closes, whether or not Changed is
    // set, so that other users of GlobalData see the table's present codes.
    if (DialogType == ludt_cable_wire_color)
        Db().Table<TDbCableWireColorTable>().LoadCodeAndDescToStrLists(GlobalData->WireColorCodeList,
                                                                       GlobalData->WireColorDescList);
    return dialog.Changed;
}
