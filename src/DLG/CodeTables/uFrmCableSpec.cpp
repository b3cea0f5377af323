/*
 * Shows the cable specifications in a list beside a panel for one of them, where they can be
 * added, edited, copied and deleted. Each row carries a sequence number that finds its record in
 * the cache held by GlobalData, and FActiveCableSpec borrows a pointer into that cache. A new
 * selection runs through SelectionChanged to ShowSelectedSpec, which fills the panel and returns
 * to browsing. New and Edit switch on edit mode; SaveClick then reads the panel and writes to the
 * database before it touches the cache. Changed tells the caller that a specification was saved,
 * copied or removed.
 */
#include "uFrmCableSpec.h"

#include "AccessRights.h"
#include "CableSpecWires.h"
#include "CableTypeDlg.h"
#include "DbCableSpecWireTable.h"
#include "DbTypesRoutines.h"
#include "EditorFrame.h"
#include "GlobalData.h"
#include "NaturalTreeItem.h"
#include "ReportHelpUnit.h"
#include "LogonWidgets.h"
#include "LookUpDlg.h"
#include "StringUtils.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {
const QString kCodeExists = QStringLiteral("A cable spec. with that Cable spec. code already exists.");

// Maps the sequence number to a record that the cache owns. It is asked for at each use instead of
// being kept, because RefreshClick resets the caches while the dialog is open.
TCable_SpecCache &Cache()
{
    return GlobalData->DicCable_Spec();
}

QSqlDatabase Con()
{
    return GlobalData->Db->SDACCon();
}

// "0.###": trailing zeros and a lone point dropped.
QString ThreeDecimals(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}

// Blank text counts as 0 and succeeds. Text such as 3.5 or 4x is reported with the field's label
// and gives false, and the caller must then drop the value.
bool ReadWholeNumber(const QLineEdit *aEdit, const QString &aLabel, int &aValue)
{
    bool ok = false;
    aValue = aEdit->text().trimmed().isEmpty() ? 0 : aEdit->text().trimmed().toInt(&ok);
    if (!ok && !aEdit->text().trimmed().isEmpty()) {
        ErrorDlg(QStringLiteral("'%1' is not a valid whole number (%2)").arg(aEdit->text().trimmed(), aLabel));
        return false;
    }
    return true;
}
} // namespace

// The panel must exist before the lists are filled and the mode is set. The list of specifications
// is loaded later, in showEvent, so that the caller can still set InitialSpec after construction.
TfrmCableSpec::TfrmCableSpec(QWidget *aParent) : QDialog(aParent)
{
    LayOut();
    FillLists();
    SetEditMode(false, false, false);
    InitialSpec.clear();
}

void TfrmCableSpec::LayOut()
{
    setWindowTitle(TranslateText(QStringLiteral("Cable Spec")));
    auto *bar = new QToolBar(this);
    AddTools(bar);
    List = NewEditorList(this, {QStringLiteral("Code"), QStringLiteral("Description")});
    connect(List, &QTreeWidget::itemSelectionChanged, this, &TfrmCableSpec::SelectionChanged);
    LayOutEditor(this, bar, List, BuildPanel(), Qt::Horizontal);
    resize(900, 560);
}

void TfrmCableSpec::AddTools(QToolBar *aBar)
{
    const auto add = [this, aBar](const char *aText, void (TfrmCableSpec::*aSlot)()) {
        return AddEditorTool(aBar, aText, [this, aSlot] { (this->*aSlot)(); });
    };
    acRefresh = add("Refresh", &TfrmCableSpec::RefreshClick);
    acNew = add("New", &TfrmCableSpec::NewClick);
    // SaveClick returns a bool and so does not fit the void member pointer that the helper takes;
    // it needs a lambda of its own.
    acSave = AddEditorTool(aBar, "Save", [this] { SaveClick(); });
    acDelete = add("Delete", &TfrmCableSpec::DeleteClick);
    acCopy = add("Copy", &TfrmCableSpec::CopyClick);
    acEdit = add("Edit", &TfrmCableSpec::EditClick);
    acExcel = add("Send result to Excel", &TfrmCableSpec::ExcelClick);
    acShowWires = add("  Show wires", &TfrmCableSpec::ShowWiresClick);
    acGenWires = add("  Generate wires", &TfrmCableSpec::GenerateWiresClick);
    acGenType = add("  Generate type", &TfrmCableSpec::GenerateTypeClick);
}

QWidget *TfrmCableSpec::BuildPanel()
{
    Panel = new QWidget(this);
    Panel->setAutoFillBackground(true);
    auto *form = new QFormLayout(Panel);
    const auto edit = [this, form](const char *aLabel) {
        auto *line = new QLineEdit(Panel);
        form->addRow(QString::fromUtf8(aLabel), line);
        return line;
    };
    const auto combo = [this] { return new QComboBox(Panel); };
    // Editable, so a block size that is not among the offered ones can be typed and shown. Such a
    // box holds a line edit of its own, which the searches for QLineEdit children of Panel also
    // find.
    const auto sizeCombo = [this] {
        auto *box = new QComboBox(Panel);
        box->setEditable(true);
        return box;
    };
    CodeEdit = edit("Cable spec. code");
    SetUpperCaseInput(CodeEdit);
    DescEdit = edit("Description");
    GroupsEdit = edit("Number of groups");
    WiresEdit = edit("Wires pr. group");
    CrossSecCombo = combo();
    form->addRow(QStringLiteral("Wire cross section [mm²]"), CrossSecCombo);
    CommonScrBox = new QCheckBox(QStringLiteral("Common Screen"), Panel);
    IndScrBox = new QCheckBox(QStringLiteral("Individual Screen"), Panel);
    auto *screens = new QHBoxLayout;
    screens->addWidget(CommonScrBox);
    screens->addWidget(IndScrBox);
    form->addRow(QString(), screens);
    BlockWidthCombo = sizeCombo();
    BlockDepthCombo = sizeCombo();
    auto *block = new QHBoxLayout;
    block->addWidget(BlockWidthCombo);
    block->addWidget(BlockDepthCombo);
    form->addRow(QStringLiteral("Block size (W x D) [mm]"), block);
    WeightEdit = edit("Weight [kg/m]");
    RatingEdit = edit("Current Rating [A]");
    MaxTempEdit = edit("Max. temp [˚C]");
    ODiamEdit = edit("Overall dia. [mm]");
    UDiamEdit = edit("Underbraid dia. [mm]");
    SpacingEdit = edit("Spacing [mm]");
    ResistanceEdit = edit("Resistance [Ω/km]");
    ReactanceEdit = edit("Reactance [Ω/km]");
    TempCoEdit = edit("Temp. coefficient (α)");
    MethodCombo = combo();
    form->addRow(QStringLiteral("Reference installation method"), MethodCombo);
    UpdatedDateEdit = edit("Updated date");
    UpdatedByEdit = edit("Updated by");
    std::tie(SaveBtn, CancelBtn) = AddEditorButtons(form, Panel, [this] { SaveClick(); }, [this] { CancelClick(); });
    return Panel;
}

// The blank first entry of the section and block size boxes stands for no value. ClearPanel resets
// to index 0 and ShowSelectedSpec looks for a section from index 1 on, so that entry must stay
// first.
void TfrmCableSpec::FillLists()
{
    QStringList sections;
    GlobalData->Db->RawData_LoadToStrList(5, sections);
    CrossSecCombo->addItem(QString());
    for (QString line : std::as_const(sections))
        if (!line.trimmed().isEmpty())
            CrossSecCombo->addItem(line.trimmed());
    for (QComboBox *box : {BlockWidthCombo, BlockDepthCombo}) {
        box->addItem(QString());
        for (int size = 5; size <= 100; size += 5)
            box->addItem(QString::number(size));
    }
    const QStringList &methods = InstallationMethodNames();
    // The stored method number starts at -1 and is kept as item data, one less than the position
    // in the list. With three names the data are -1, 0 and 1.
    for (int method = -1; method < methods.size() - 1; ++method)
        MethodCombo->addItem(methods.at(method + 1), method);
}

// The one place that sets which tools and fields are usable. aHasSelection and aSeveral matter
// only while browsing. With three rows selected, for example, Delete is the only tool left on, and
// that only with tag access.
void TfrmCableSpec::SetEditMode(bool aEdit, bool aHasSelection, bool aSeveral)
{
    FEditMode = aEdit;
    const bool tag = HasTagAccess();
    const bool browseOne = !aEdit && !aSeveral;
    acNew->setEnabled(browseOne && tag);
    acDelete->setEnabled(!aEdit && (aSeveral || aHasSelection) && tag);
    acCopy->setEnabled(browseOne && aHasSelection && tag);
    acEdit->setEnabled(browseOne && aHasSelection && tag);
    acSave->setEnabled(aEdit);
    acRefresh->setEnabled(browseOne);
    acExcel->setEnabled(browseOne);
    acShowWires->setEnabled(browseOne);
    acGenWires->setEnabled(browseOne && aHasSelection && tag);
    acGenType->setEnabled(browseOne && aHasSelection && tag);
    SaveBtn->setVisible(aEdit);
    CancelBtn->setVisible(aEdit);
    // The list is locked during an edit so that the selection cannot move. SaveClick relies on
    // this: the current row must still belong to the record being edited.
    List->setEnabled(!aEdit);
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, aEdit ? Qt::white : QApplication::palette().color(QPalette::Button));
    Panel->setPalette(palette);
    // The code is never typed in the panel. AskNewCode checks it for a new record or a copy, and
    // it stays fixed afterwards, as the wires of a specification are found by it.
    CodeEdit->setReadOnly(true);
    for (QLineEdit *line : Panel->findChildren<QLineEdit *>())
        if (line != CodeEdit)
            line->setReadOnly(!aEdit || line == UpdatedDateEdit || line == UpdatedByEdit);
    for (QWidget *widget : std::initializer_list<QWidget *>{CrossSecCombo, BlockWidthCombo, BlockDepthCombo, MethodCombo,
                                                           CommonScrBox, IndScrBox})
        widget->setEnabled(aEdit);
}

void TfrmCableSpec::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    ShowList();
}

void TfrmCableSpec::ShowList()
{
    // Signals are held back while the rows are replaced, or each step could refill the panel from
    // a half-built list. SelectionChanged is called once at the end instead.
    QSignalBlocker blocker(List);
    List->clear();
    ClearPanel();
    for (const auto &[seqNo, spec] : Cache())
        AddNode(*spec);
    // Sorting comes before the choice below, since without InitialSpec the row that ends up on top
    // is the one chosen.
    List->sortItems(List->sortColumn(), List->header()->sortIndicatorOrder());
    QTreeWidgetItem *chosen = nullptr;
    for (int row = 0; row < List->topLevelItemCount(); ++row)
        if (InitialSpec.isEmpty() ? row == 0 : List->topLevelItem(row)->text(0) == InitialSpec)
            chosen = chosen ? chosen : List->topLevelItem(row);
    if (chosen) {
        chosen->setSelected(true);
        List->setCurrentItem(chosen);
    }
    blocker.unblock();
    SelectionChanged();
}

void TfrmCableSpec::AddNode(const TCable_Spec &aSpec)
{
    auto *item = new TNaturalTreeItem(List, QStringList{aSpec.Cable_Spec_Code, aSpec.Description});
    item->setData(0, Qt::UserRole, aSpec.Cable_Spec_Seq_No);
}

QList<int> TfrmCableSpec::SelectedSeqNos() const
{
    return SelectedEditorKeys(List);
}

void TfrmCableSpec::SelectSpec(int aSeqNo)
{
    SelectEditorRow(List, aSeqNo);
}

// One selected row shows its record. None or several leave the panel empty and FActiveCableSpec
// null, so the tools that work on a single record have nothing to act on.
void TfrmCableSpec::SelectionChanged()
{
    const QList<int> keys = SelectedSeqNos();
    if (keys.size() == 1)
        return ShowSelectedSpec();
    ClearPanel();
    SetEditMode(false, false, keys.size() > 1);
}

// Also drops the active record. A save in edit mode after this call therefore adds a new record
// instead of updating one, which is how NewClick uses it.
void TfrmCableSpec::ClearPanel()
{
    FActiveCableSpec = nullptr;
    for (QLineEdit *line : Panel->findChildren<QLineEdit *>())
        line->clear();
    for (QComboBox *box : {CrossSecCombo, BlockWidthCombo, BlockDepthCombo})
        box->setCurrentIndex(0);
    MethodCombo->setCurrentIndex(0);
    CommonScrBox->setChecked(false);
    IndScrBox->setChecked(false);
}

// Fills the panel from the cache, not from the database, and ends in browse mode. CancelClick uses
// this to throw away typed values, and SaveClick to show what was stored.
void TfrmCableSpec::ShowSelectedSpec()
{
    const QList<int> keys = SelectedSeqNos();
    const auto found = keys.isEmpty() ? Cache().end() : Cache().find(keys.first());
    if (found == Cache().end()) {
        ClearPanel();
        return SetEditMode(false, false, false);
    }
    const TCable_Spec &spec = *found->second;
    FActiveCableSpec = found->second.get();
    CodeEdit->setText(spec.Cable_Spec_Code);
    DescEdit->setText(spec.Description);
    GroupsEdit->setText(QString::number(spec.Nbr_Groups));
    WiresEdit->setText(QString::number(spec.Nbr_Wires));
    CrossSecCombo->setCurrentIndex(0);
    for (int index = 1; index < CrossSecCombo->count(); ++index) {
        const auto value = ParseNumberTolerant(CrossSecCombo->itemText(index));
        // The size is matched by value, since the list holds text and ReadPanel narrows the number
        // to float, which cannot hold 0.14 exactly. Without a match the blank entry stays chosen.
        if (value && std::abs(*value - spec.Cross_Sec_Size) < 0.002) {
            CrossSecCombo->setCurrentIndex(index);
            break;
        }
    }
    CommonScrBox->setChecked(spec.Commen_Scr == 1);
    IndScrBox->setChecked(spec.Ind_Scr == 1);
    BlockWidthCombo->setCurrentText(spec.Block_Width > 0 ? ThreeDecimals(spec.Block_Width) : QString());
    BlockDepthCombo->setCurrentText(spec.Block_Depth > 0 ? ThreeDecimals(spec.Block_Depth) : QString());
    const std::pair<QLineEdit *, double> numbers[] = {
        {WeightEdit, spec.Weight},   {RatingEdit, spec.Current_Rating},     {MaxTempEdit, spec.Max_Temp},
        {ODiamEdit, spec.O_diam},    {UDiamEdit, spec.U_diam},              {SpacingEdit, spec.Spacing},
        {ResistanceEdit, spec.Resistance_80}, {ReactanceEdit, spec.Reactance}, {TempCoEdit, spec.Temp_Co}};
    for (const auto &[line, value] : numbers)
        line->setText(ThreeDecimals(value));
    // findData gives -1 for a number that is not in the list; max turns that into index 0, the
    // first entry. The cast to int fits the type stored as item data.
    MethodCombo->setCurrentIndex(std::max(0, MethodCombo->findData(int(spec.Installation_Reference_Method))));
    UpdatedDateEdit->setText(QLocale().toString(spec.Updated_Date.date(), QLocale::ShortFormat));
    UpdatedByEdit->setText(spec.Updated_By);
    SetEditMode(false, true, false);
}

// Fills aSpec field by field and stops at the first bad input, so on false the record may be
// partly changed. Callers must pass a copy, as SaveClick does, and not the cached record.
bool TfrmCableSpec::ReadPanel(TCable_Spec &aSpec) const
{
    aSpec.Updated_By = CurrentDbUserId;
    aSpec.Updated_Date = QDateTime::currentDateTime();
    aSpec.Description = DescEdit->text();
    aSpec.Cable_Spec_Code = CodeEdit->text();
    if (!ReadWholeNumber(GroupsEdit, QStringLiteral("Number of groups"), aSpec.Nbr_Groups)
        || !ReadWholeNumber(WiresEdit, QStringLiteral("Wires pr. group"), aSpec.Nbr_Wires))
        return false;
    const std::pair<QLineEdit *, double *> numbers[] = {
        {WeightEdit, &aSpec.Weight},     {ODiamEdit, &aSpec.O_diam},         {UDiamEdit, &aSpec.U_diam},
        {SpacingEdit, &aSpec.Spacing},   {ResistanceEdit, &aSpec.Resistance_80}, {ReactanceEdit, &aSpec.Reactance},
        {TempCoEdit, &aSpec.Temp_Co}};
    for (const auto &[line, field] : numbers)
        if (!ReadEditorNumber(line, static_cast<QFormLayout *>(Panel->layout())->labelForField(line)->property("text").toString(),
                              *field))
            return false;
    // These values are read into doubles first and copied to the record only when all four have
    // parsed; the rating and the temperature are narrowed to float on the way.
    double rating = 0, maxTemp = 0, width = 0, depth = 0;
    if (!ReadEditorNumber(RatingEdit, QStringLiteral("Current Rating [A]"), rating)
        || !ReadEditorNumber(MaxTempEdit, QStringLiteral("Max. temp [˚C]"), maxTemp))
        return false;
    const auto blockSize = [](const QComboBox *aBox, double &aValue) {
        const auto value = ParseNumberTolerant(aBox->currentText());
        if (!aBox->currentText().trimmed().isEmpty() && !value) {
            ErrorDlg(QStringLiteral("'%1' is not a valid number (Block size)").arg(aBox->currentText().trimmed()));
            return false;
        }
        aValue = value.value_or(0);
        return true;
    };
    if (!blockSize(BlockWidthCombo, width) || !blockSize(BlockDepthCombo, depth))
        return false;
    aSpec.Current_Rating = float(rating);
    aSpec.Max_Temp = float(maxTemp);
    aSpec.Block_Width = width;
    aSpec.Block_Depth = depth;
    aSpec.Cross_Sec_Size = float(ParseNumberTolerant(CrossSecCombo->currentText()).value_or(0));
    aSpec.Commen_Scr = CommonScrBox->isChecked() ? 1 : 0;
    aSpec.Ind_Scr = IndScrBox->isChecked() ? 1 : 0;
    aSpec.Installation_Reference_Method = qint8(MethodCombo->currentData().toInt());
    return true;
}

// Shared by New and Copy. Gives true only for a trimmed code that is not blank and not yet in the
// cache; a cancelled input returns false without a message.
bool TfrmCableSpec::AskNewCode(const QString &aCaption, QString &aCode) const
{
    aCode.clear();
    if (!InputTextDlg(TranslateText(aCaption), TranslateText(QStringLiteral("Cable spec. code:")),
                      TranslateText(QStringLiteral("Ok")), TranslateText(QStringLiteral("Cancel")), aCode, false, true, false))
        return false;
    aCode = aCode.trimmed();
    if (aCode.isEmpty()) {
        ErrorDlg(TranslateText(QStringLiteral("Cable spec. code missing")));
        return false;
    }
    if (Cache().CableSpecCodeExists(aCode)) {
        InfoDlg(TranslateText(kCodeExists));
        return false;
    }
    return true;
}

// The selection is cleared first, so cancelling the code prompt leaves an empty panel and not the
// row that was selected before.
void TfrmCableSpec::NewClick()
{
    List->clearSelection();
    ClearPanel();
    QString code;
    if (!AskNewCode(QStringLiteral("New cable spec."), code))
        return SetEditMode(false, false, false);
    CodeEdit->setText(code);
    SetEditMode(true, true, false);
}

void TfrmCableSpec::EditClick()
{
    if (FActiveCableSpec)
        SetEditMode(true, true, false);
}

bool TfrmCableSpec::SaveClick()
{
    if (!FEditMode)
        return false;
    // The panel is read into a copy, so a bad number or a failed write leaves the cached record as
    // it was.
    std::unique_ptr<TCable_Spec> edited = FActiveCableSpec ? FActiveCableSpec->Copy() : std::make_unique<TCable_Spec>();
    if (!ReadPanel(*edited))
        return false;
    try {
        if (FActiveCableSpec) {
            // The database comes first; if it throws, the assignment below is skipped. Assigning
            // into the existing object keeps FActiveCableSpec and the cache entry valid, and only
            // the description needs a new list text because the code cannot change.
            edited->UpdateDatabase(Con());
            *FActiveCableSpec = *edited;
            List->currentItem()->setText(1, edited->Description);
        } else {
            edited->SaveNewToDatabase(Con());
            StoreNew(std::move(edited));
        }
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return false;
    }
    Changed = true;
    ShowSelectedSpec();
    return true;
}

// Takes over a record that has already been saved, since its sequence number becomes the cache
// key. The selection signal is blocked here, so the caller must call ShowSelectedSpec afterwards
// to fill the panel and set FActiveCableSpec.
void TfrmCableSpec::StoreNew(std::unique_ptr<TCable_Spec> aSpec)
{
    const int seqNo = aSpec->Cable_Spec_Seq_No;
    {
        const QSignalBlocker blocker(List);
        // The row is built before the move, after which aSpec is null.
        AddNode(*aSpec);
        Cache()[seqNo] = std::move(aSpec);
        SelectSpec(seqNo);
    }
    Changed = true;
}

void TfrmCableSpec::CancelClick()
{
    ShowSelectedSpec();
}

void TfrmCableSpec::CopyClick()
{
    if (!FActiveCableSpec) {
        InfoDlg(TranslateText(QStringLiteral("Please choose a Cable Spec")));
        return;
    }
    QString code;
    if (!AskNewCode(QStringLiteral("Copy cable spec."), code))
        return;
    // All other values come from the source record; the code, the users and the dates are replaced
    // before the copy is saved as a new row.
    std::unique_ptr<TCable_Spec> copy = FActiveCableSpec->Copy();
    copy->Cable_Spec_Code = code;
    copy->Inserted_By = copy->Updated_By = CurrentDbUserId;
    copy->Inserted_Date = copy->Updated_Date = QDateTime::currentDateTime();
    copy->SaveNewToDatabase(Con());
    StoreNew(std::move(copy));
    ShowSelectedSpec();
}

// Removes the record from the database and then from the cache, but leaves the list row to the
// caller. On false the cache is unchanged.
bool TfrmCableSpec::RemoveSpec(int aSeqNo)
{
    const auto found = Cache().find(aSeqNo);
    if (found == Cache().end() || !found->second->RemoveFromDatabase(Con()))
        return false;
    // Erasing the entry destroys the record, so a pointer to it has to be cleared first.
    if (FActiveCableSpec == found->second.get())
        FActiveCableSpec = nullptr;
    Cache().erase(found);
    Changed = true;
    return true;
}

void TfrmCableSpec::DeleteClick()
{
    const QList<int> keys = SelectedSeqNos();
    if (keys.size() > 1)
        return DeleteSeveral(keys);
    if (!FActiveCableSpec) {
        InfoDlg(TranslateText(QStringLiteral("Please choose a Cable spec")));
        return;
    }
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QLatin1String("%s"),
                                                                                      FActiveCableSpec->Cable_Spec_Code)))
        return;
    if (!RemoveSpec(FActiveCableSpec->Cable_Spec_Seq_No)) {
        InfoDlg(TranslateText(QStringLiteral("Cable spec is in use, and cannot be deleted.")));
        return;
    }
    {
        // Deleting the item takes its row out of the tree. Signals are blocked meanwhile, and
        // SelectionChanged is called below, once row, cache and panel agree again.
        const QSignalBlocker blocker(List);
        delete List->currentItem();
    }
    ClearPanel();
    SelectionChanged();
}

// Carries on past records that cannot be removed and reports their number at the end: with five
// selected and two refused, three are gone. The list is rebuilt from the cache, so the refused
// ones remain in it.
void TfrmCableSpec::DeleteSeveral(const QList<int> &aSeqNos)
{
    if (!ConfirmDlg(QStringLiteral("Delete %1 items?").arg(aSeqNos.size())))
        return;
    int inUse = 0;
    for (int seqNo : aSeqNos)
        inUse += RemoveSpec(seqNo) ? 0 : 1;
    ClearPanel();
    ShowList();
    if (inUse > 0)
        InfoDlg(QStringLiteral("%1 cable specs could not be deleted, because they are in use.").arg(inUse));
}

void TfrmCableSpec::RefreshClick()
{
    // The keys are read before the list is rebuilt, because ShowList empties it and then selects
    // the first row. The pointer into the old cache is dropped before anything can use it.
    const QList<int> keys = SelectedSeqNos();
    GlobalData->ResetCaches();
    FActiveCableSpec = nullptr;
    InitialSpec.clear();
    ShowList();
    if (!keys.isEmpty())
        SelectSpec(keys.first());
}

// Works from the stored record, not from the panel. Both counts must be at least 1, so a
// specification with 0 groups is turned away before any wires are touched. After success the wires
// are shown.
void TfrmCableSpec::GenerateWiresClick()
{
    if (!FActiveCableSpec)
        return;
    const TCable_Spec &spec = *FActiveCableSpec;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Do you want to generate wires for cable spec code : %s ?"))
                        .replace(QLatin1String("%s"), spec.Cable_Spec_Code)))
        return;
    if (spec.Nbr_Groups < 1)
        return ErrorDlg(QStringLiteral("Number of groups < 1"));
    if (spec.Nbr_Wires < 1)
        return ErrorDlg(QStringLiteral("Wires pr. group < 1"));
    try {
        ReplaceSpecWires(Con(), spec.Cable_Spec_Code,
                         SpecWireRows(spec.Nbr_Groups, spec.Nbr_Wires, spec.Commen_Scr > 0, spec.Ind_Scr > 0));
    } catch (const std::exception &error) {
        return ErrorDlg(QString::fromUtf8(error.what()));
    }
    ShowWiresClick();
}

void TfrmCableSpec::ShowWiresClick()
{
    if (FActiveCableSpec && !FActiveCableSpec->Cable_Spec_Code.isEmpty())
        ShowLookUpDialog(ludt_cable_spec_wire, QString(), FActiveCableSpec->Cable_Spec_Code);
}

void TfrmCableSpec::GenerateTypeClick()
{
    if (FActiveCableSpec && ShowCableTypeDialog(FActiveCableSpec->Cable_Spec_Seq_No))
        Changed = true;
}

void TfrmCableSpec::ExcelClick()
{
    try {
        ExportCableSpecReport();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

// Keys that the shared editor handler does not take go on to QDialog. The handler is given the
// current mode along with the Delete and New actions and their callbacks.
void TfrmCableSpec::keyPressEvent(QKeyEvent *aEvent)
{
    const TEditorKeys keys{[this] { CancelClick(); }, acDelete, [this] { DeleteClick(); }, acNew, [this] { NewClick(); }};
    if (!HandleEditorKey(aEvent, FEditMode, keys))
        QDialog::keyPressEvent(aEvent);
}

bool ShowCableSpecDialog(const QString &aInitialSpec)
{
    TfrmCableSpec dialog(QApplication::activeWindow());
    // Must be set between construction and exec: the constructor clears it, and showEvent reads it
    // through ShowList.
    dialog.InitialSpec = aInitialSpec;
    dialog.exec();
    return dialog.Changed;
}
