/*
 * Lets a user browse, create, edit, copy and delete cableway types through a sortable list and a
 * panel of fields. A selection in the list runs SelectionChanged, which looks the type up in the
 * shared cache, fills the panel and sets which actions are open. Saving checks the panel, reads it
 * into a copy of the cached record and writes that to the database; then the cache is refreshed
 * and the list rebuilt from it. FCWT_ID and FIsNewCableWayType together tell what a save means: an
 * update of that type, or an insert whose starting values may come from it. Code that changes the
 * list blocks its signals and calls SelectionChanged itself afterwards, so the panel is filled
 * from a finished list.
 */
#include "uFrmCableWayType.h"

#include "AccessRights.h"
#include "CableWay.h"
#include "DbTypesRoutines.h"
#include "EditorFrame.h"
#include "FrmCableWaySpecDefaultValueChange.h"
#include "GlobalData.h"
#include "LogonWidgets.h"
#include "CablewayTypeExport.h"
#include "ReportHelpUnit.h"
#include "StringUtils.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "ufrmReport.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

namespace {
// The order is that of the headings given to NewEditorList in LayOut. The four number columns must
// stay together at the end, because LayOut aligns them with a loop from colSpan to colWeight.
enum TColumn { colName, colDescription, colShape, colSize, colSpan, colLoad, colFill, colWeight };
// Stored on column 0 next to Qt::UserRole, which holds the type's sequence number.
constexpr int kShapeRole = Qt::UserRole + 1;
// Stored on each number column itself: the plain value behind the formatted text.
constexpr int kNumberRole = Qt::UserRole + 2;

TCableWayTypeCache &Cache()
{
    return GlobalData->DicCableWayTypeCache();
}

QSqlDatabase Con()
{
    return GlobalData->Db->SDACCon();
}

// Name and description without regard to case, the shape by its code, the numbers by value;
// the size column keeps the order.
class TCablewayTypeItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // An item outside a tree has no sort column and is compared by name.
    bool operator<(const QTreeWidgetItem &aOther) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (column) {
        case colName:
        case colDescription: return text(column).compare(aOther.text(column), Qt::CaseInsensitive) < 0;
        case colShape: return data(0, kShapeRole).toInt() < aOther.data(0, kShapeRole).toInt();
        // No item is less than another here, so all sizes count as equal; the texts mix different
        // shapes and have no common order.
        case colSize: return false;
        // The stored values are compared, not the texts: as text "1000" would come before "200".
        default: return data(column, kNumberRole).toDouble() < aOther.data(column, kNumberRole).toDouble();
        }
    }
};

// Builds the pattern from the number of decimals: 3 gives "0.###", while 0 gives a plain "0"
// without a decimal point.
QString Decimals(double aValue, int aDecimals)
{
    return FormatFloatPattern(aValue, aDecimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(aDecimals, u'#'));
}

// On failure the user is told which field is wrong and aValue keeps what it had.
bool ReadFactor(const QLineEdit *aEdit, const QString &aLabel, float &aValue)
{
    const auto value = TCableWayDefaultChange::ReadFactor(aEdit->text());
    if (!value) {
        ErrorDlg(QStringLiteral("'%1' is not a factor between 0 and 1 (%2)").arg(aEdit->text().trimmed(), aLabel));
        return false;
    }
    aValue = float(*value);
    return true;
}
} // namespace

TfrmCablewayType::TfrmCablewayType(QWidget *aParent) : QDialog(aParent)
{
    // Set before anything can be saved, since OfferChangedFactors calls it without testing for an
    // empty function. A caller may replace it after construction.
    OfferDefaultChange = [](int aCwtSeqNo, TShowMode aMode, float aNewFactor, float aOldFactor) {
        ShowDefaultValueChange(aCwtSeqNo, aMode, aNewFactor, aOldFactor);
    };
    // Must come before SetEditMode, which uses the buttons, the panel, the list and the actions
    // made here.
    LayOut();
    SetEditMode(false, false, false);
}

void TfrmCablewayType::LayOut()
{
    setWindowTitle(TranslateText(QStringLiteral("Cableway Type")));
    auto *bar = new QToolBar(this);
    AddTools(bar);
    List = NewEditorList(this, {QStringLiteral("Type"), QStringLiteral("Description"), QStringLiteral("Shape"),
                                QStringLiteral("Size [mm]"), QStringLiteral("Normal span [m]"), QStringLiteral("Normal load [kg/m]"),
                                QStringLiteral("Def. fill factor"), QStringLiteral("Def. weight factor")});
    for (int column = colSpan; column <= colWeight; ++column)
        List->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    connect(List, &QTreeWidget::itemSelectionChanged, this, &TfrmCablewayType::SelectionChanged);
    LayOutEditor(this, bar, List, BuildPanel(), Qt::Vertical);
    resize(980, 680);
}

void TfrmCablewayType::AddTools(QToolBar *aBar)
{
    // Takes only members that return void. SaveClick returns bool and therefore gets its own
    // lambda below.
    const auto add = [this, aBar](const char *aText, void (TfrmCablewayType::*aSlot)()) {
        return AddEditorTool(aBar, aText, [this, aSlot] { (this->*aSlot)(); });
    };
    acNew = add("New", &TfrmCablewayType::NewClick);
    acSave = AddEditorTool(aBar, "Save", [this] { SaveClick(); });
    acDelete = add("Delete", &TfrmCablewayType::DeleteClick);
    acCopy = add("Copy", &TfrmCablewayType::CopyClick);
    acEdit = add("Edit", &TfrmCablewayType::EditClick);
    acExcel = add("Send result to Excel", &TfrmCablewayType::ExcelClick);
    acUsageSelected = add("  Usage report for selected type", &TfrmCablewayType::UsageReportClick);
    acUsageAll = add("  Usage report for all types", &TfrmCablewayType::UsageReportClick);
}

QWidget *TfrmCablewayType::BuildPanel()
{
    Panel = new QWidget(this);
    auto *form = new QFormLayout(Panel);
    NameEdit = new QLineEdit(Panel);
    SetUpperCaseInput(NameEdit);
    DescEdit = new QLineEdit(Panel);
    form->addRow(TranslateText(QStringLiteral("Type")), NameEdit);
    form->addRow(TranslateText(QStringLiteral("Description")), DescEdit);
    RoutingGroup = new QGroupBox(TranslateText(QStringLiteral("Routing")), Panel);
    auto *routing = new QFormLayout(RoutingGroup);
    ShapeCombo = new QComboBox(RoutingGroup);
    // The item's data is the shape code, and its index is the code plus 1: code -1 sits at index
    // 0, code 3 at index 4.
    for (int shape = -1; shape <= 4; ++shape)
        ShapeCombo->addItem(CablewayShapeName(shape), shape);
    // Connected after the items are added: the first addItem makes index 0 current and would
    // otherwise call ShapeChanged while SizePages is still null.
    connect(ShapeCombo, &QComboBox::currentIndexChanged, this, &TfrmCablewayType::ShapeChanged);
    routing->addRow(TranslateText(QStringLiteral("Cableway shape")), ShapeCombo);
    ShapeLabel = new QLabel(TranslateText(QStringLiteral("Shape - definition")), RoutingGroup);
    routing->addRow(ShapeLabel);
    routing->addRow(BuildSizePages());
    CalculatedLabel = new QLabel(RoutingGroup);
    routing->addRow(TranslateText(QStringLiteral("Calculated size")), CalculatedLabel);
    const auto edit = [this, routing](const char *aLabel) {
        auto *line = new QLineEdit(RoutingGroup);
        routing->addRow(TranslateText(QString::fromUtf8(aLabel)), line);
        return line;
    };
    SpanEdit = edit("Normal span [m]");
    LoadEdit = edit("Normal load [kg/m]");
    FillEdit = edit("Def. fill factor");
    WeightEdit = edit("Def. weight factor");
    form->addRow(RoutingGroup);
    std::tie(SaveBtn, CancelBtn) = AddEditorButtons(form, Panel, [this] { SaveClick(); }, [this] { CancelClick(); });
    return Panel;
}

QWidget *TfrmCablewayType::BuildSizePages()
{
    // One page per shape code + 1, all on the same spot.
    SizePages = new QStackedWidget(RoutingGroup);
    // Makes one page and stores each new edit in the member whose address is passed.
    // editingFinished comes from the user's input and not from setText, so filling the panel from
    // code does not recalculate at every field.
    const auto page = [this](std::initializer_list<std::pair<const char *, QLineEdit **>> aEdits) {
        auto *widget = new QWidget(SizePages);
        auto *form = new QFormLayout(widget);
        form->setContentsMargins(0, 0, 0, 0);
        for (const auto &[label, edit] : aEdits) {
            *edit = new QLineEdit(widget);
            form->addRow(TranslateText(QString::fromLatin1(label)), *edit);
            connect(*edit, &QLineEdit::editingFinished, this, &TfrmCablewayType::ShapeChanged);
        }
        SizePages->addWidget(widget);
        return form;
    };
    // The pages are added in the order of the shape codes -1 to 4, which ShapeChanged relies on
    // when it picks a page by code + 1. A new shape needs its page at the matching place and an
    // item in ShapeCombo.
    page({})->addRow(new QLabel(TranslateText(QStringLiteral("Shape is undefined."))));
    page({{"Diameter", &DiameterEdit}});
    page({{"Width", &WidthEdit}, {"Height", &HeightEdit}});
    page({{"Frame width", &FrameWidthEdit}, {"Frame height", &FrameHeightEdit}, {"Frame count", &FrameCountEdit}});
    // A widget can sit on one page only, so shape 3 has a width edit of its own. ShowType fills
    // both width edits, and Sizes and ReadPanel choose between them by shape.
    page({{"Width", &OnlyWidthEdit}});
    page({});
    return SizePages;
}

// aHasSelection stands for one usable type and aSeveral for more than one selected row. While
// aEdit is true neither matters, because every action that asks for them also asks for edit mode
// to be off.
void TfrmCablewayType::SetEditMode(bool aEdit, bool aHasSelection, bool aSeveral)
{
    FEditMode = aEdit;
    const bool tag = HasTagAccess();
    SaveBtn->setVisible(aEdit);
    CancelBtn->setVisible(aEdit);
    // The search goes through all nested children, so the edits in the routing group and on the
    // size pages are covered too.
    for (QLineEdit *line : Panel->findChildren<QLineEdit *>())
        line->setReadOnly(!aEdit);
    // Disabling the group also locks the shape combo, which has no read-only state.
    RoutingGroup->setEnabled(aEdit);
    // The list is locked while editing, so that the selection cannot move away from the type in
    // the panel.
    List->setEnabled(!aEdit);
    acNew->setEnabled(!aEdit && !aSeveral && tag);
    acSave->setEnabled(aEdit && tag);
    acCopy->setEnabled(!aEdit && aHasSelection && !aSeveral && tag);
    acEdit->setEnabled(!aEdit && aHasSelection && !aSeveral && tag);
    // Delete is the one action that stays open for several rows; DeleteClick then hands over to
    // DeleteSeveral.
    acDelete->setEnabled(!aEdit && (aSeveral || aHasSelection) && tag);
    acExcel->setEnabled(!aEdit && !aSeveral);
    acUsageAll->setEnabled(!aEdit && !aSeveral);
    acUsageSelected->setEnabled(!aEdit && aHasSelection && !aSeveral);
}

void TfrmCablewayType::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Fills the list at the first show; later shows find rows in it and leave list and selection
    // alone.
    if (List->topLevelItemCount() == 0)
        ShowList();
}

void TfrmCablewayType::ShowList()
{
    // Must be read before the clear below, which drops the selection together with the items.
    const QList<int> selected = SelectedSeqNos();
    {
        // Without the blocker, clearing and reselecting would run SelectionChanged on a half-built
        // list. The block ends before the single call at the bottom.
        const QSignalBlocker blocker(List);
        List->clear();
        for (const auto &[seqNo, type] : Cache())
            AddNode(*type);
        List->sortItems(List->sortColumn(), List->header()->sortIndicatorOrder());
        for (int column = 0; column < List->columnCount(); ++column)
            List->resizeColumnToContents(column);
        for (int row = 0; row < List->topLevelItemCount(); ++row)
            List->topLevelItem(row)->setSelected(selected.contains(List->topLevelItem(row)->data(0, Qt::UserRole).toInt()));
        if (List->selectedItems().isEmpty() && List->topLevelItemCount() > 0)
            List->topLevelItem(0)->setSelected(true);
        if (!List->selectedItems().isEmpty())
            List->setCurrentItem(List->selectedItems().constFirst());
    }
    SelectionChanged();
}

// The item carries the sequence number by which selection and cache lookup find the type again,
// and the raw values TCablewayTypeItem sorts by.
void TfrmCablewayType::AddNode(const TCableWayType &aType)
{
    auto *item = new TCablewayTypeItem(List);
    item->setData(0, Qt::UserRole, aType.CWT_SEQ_NO);
    item->setData(0, kShapeRole, aType.CWT_SHAPE_SEQ_NO);
    item->setText(colName, aType.CWT_NAME);
    item->setText(colDescription, aType.CWT_DESCRIPTION);
    item->setText(colShape, TCableWayTypeTexts::ShapeText(aType.CWT_SHAPE_SEQ_NO));
    item->setText(colSize, TCableWayTypeTexts::SizeText(aType));
    const std::pair<int, double> numbers[] = {{colSpan, aType.CWT_NORMAL_SPAN}, {colLoad, aType.CWT_NORMAL_LOAD},
                                              {colFill, aType.CWT_DEF_FILL_FACTOR}, {colWeight, aType.CWT_DEF_WEIGHT_FACTOR}};
    for (const auto &[column, value] : numbers) {
        item->setText(column, TCableWayTypeTexts::GroupedNumber(value));
        item->setData(column, kNumberRole, value);
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

QList<int> TfrmCablewayType::SelectedSeqNos() const
{
    return SelectedEditorKeys(List);
}

// Selects silently: the panel follows only when the caller runs SelectionChanged afterwards, as
// RebuildAndSelect does.
void TfrmCablewayType::SelectType(int aSeqNo)
{
    const QSignalBlocker blocker(List);
    SelectEditorRow(List, aSeqNo);
}

void TfrmCablewayType::SelectionChanged()
{
    const QList<int> keys = SelectedSeqNos();
    // Anything but exactly one selected row gives end(), and so does a key the cache no longer
    // holds; both lead to the empty panel.
    const auto found = keys.size() == 1 ? Cache().find(keys.first()) : Cache().end();
    if (found == Cache().end()) {
        ClearPanel();
        return SetEditMode(false, false, keys.size() > 1);
    }
    ShowType(*found->second);
    SetEditMode(false, true, false);
}

// Leaves FIsNewCableWayType alone, so NewClick and CancelClick set it themselves.
void TfrmCablewayType::ClearPanel()
{
    FCWT_ID = -1;
    NameEdit->clear();
    DescEdit->clear();
    // Leaving a chosen shape runs ShapeChanged, which turns to the "undefined" page and writes the
    // calculated size. That label is therefore cleared at the end.
    ShapeCombo->setCurrentIndex(-1);
    for (QLineEdit *line : {DiameterEdit, WidthEdit, HeightEdit, OnlyWidthEdit, FrameWidthEdit, FrameHeightEdit,
                            FrameCountEdit, SpanEdit, LoadEdit})
        line->setText(QStringLiteral("0"));
    FillEdit->setText(QStringLiteral("1"));
    WeightEdit->setText(QStringLiteral("1"));
    CalculatedLabel->clear();
}

void TfrmCablewayType::ShowType(const TCableWayType &aType)
{
    FCWT_ID = aType.CWT_SEQ_NO;
    // Showing a stored type ends any unfinished new one or copy; CopyClick relies on this after a
    // failed save.
    FIsNewCableWayType = false;
    NameEdit->setText(aType.CWT_NAME);
    DescEdit->setText(aType.CWT_DESCRIPTION);
    DiameterEdit->setText(Decimals(aType.CWT_DIAMETER, 1));
    WidthEdit->setText(Decimals(aType.CWT_WIDTH, 1));
    OnlyWidthEdit->setText(Decimals(aType.CWT_WIDTH, 1));
    HeightEdit->setText(Decimals(aType.CWT_DEPTH, 1));
    FrameWidthEdit->setText(Decimals(aType.CWT_FRAME_WIDTH, 1));
    FrameHeightEdit->setText(Decimals(aType.CWT_FRAME_DEPTH, 1));
    FrameCountEdit->setText(QString::number(aType.CWT_FRAME_COUNT));
    SpanEdit->setText(Decimals(aType.CWT_NORMAL_SPAN, 3));
    LoadEdit->setText(Decimals(aType.CWT_NORMAL_LOAD, 3));
    FillEdit->setText(Decimals(aType.CWT_DEF_FILL_FACTOR, 3));
    WeightEdit->setText(Decimals(aType.CWT_DEF_WEIGHT_FACTOR, 3));
    // A code outside the list leaves no shape chosen.
    ShapeCombo->setCurrentIndex(ShapeCombo->findData(aType.CWT_SHAPE_SEQ_NO));
    // Called directly because the combo sends no signal when the next type has the same shape, and
    // the calculated size would remain that of the previous type. The size edits must be filled by
    // now.
    ShapeChanged();
}

// For the calculated size only: a text that cannot be read counts as 0 here without a message,
// whereas ReadPanel refuses it when saving.
TCablewaySizes TfrmCablewayType::Sizes() const
{
    const auto number = [](const QLineEdit *aEdit) { return ParseNumberTolerant(aEdit->text()).value_or(0); };
    const QLineEdit *width = FAreaMeasurementType == 3 ? OnlyWidthEdit : WidthEdit;
    return {number(width), number(HeightEdit), number(DiameterEdit), number(FrameWidthEdit), number(FrameHeightEdit),
            int(number(FrameCountEdit))};
}

void TfrmCablewayType::ShapeChanged()
{
    FAreaMeasurementType = ShapeCombo->currentIndex() < 0 ? -1 : ShapeCombo->currentData().toInt();
    // The width is carried over only when the combo itself sent the signal, not when ShowType or a
    // size edit led here. For example, with 300 as width of shape 1, choosing shape 3 shows 300
    // there as well.
    if (sender() == ShapeCombo && FAreaMeasurementType == 3)
        OnlyWidthEdit->setText(WidthEdit->text());
    else if (sender() == ShapeCombo && FAreaMeasurementType == 1)
        WidthEdit->setText(OnlyWidthEdit->text());
    // Shape -1 shows page 0 and shape 3 shows page 4.
    SizePages->setCurrentIndex(FAreaMeasurementType + 1);
    ShapeLabel->setText(ShapeCombo->currentIndex() < 0 ? TranslateText(QStringLiteral("Shape - definition"))
                                                       : CablewayShapeName(FAreaMeasurementType));
    CalculatedLabel->setText(TCableWayTypeTexts::CalculatedSizeText(FAreaMeasurementType, Sizes()));
}

// The callers also read aName after a false: if a name is left in it they report the name as
// taken, if it is empty they say nothing more.
bool TfrmCablewayType::AskNewName(const QString &aCaption, const QString &aPrompt, QString &aName) const
{
    aName.clear();
    if (!InputTextDlg(TranslateText(aCaption), TranslateText(aPrompt), TranslateText(QStringLiteral("Ok")),
                      TranslateText(QStringLiteral("Cancel")), aName, false, true, false))
        return false;
    aName = TrimText(aName).toUpper();
    if (aName.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("Name must not be empty")));
        return false;
    }
    // Asks the database, while Validate later compares with the cache.
    return !TCableWayTypeUtils::DoesCablewayTypeName_Exists(Con(), aName);
}

void TfrmCablewayType::NewClick()
{
    QString name;
    if (!AskNewName(QStringLiteral("New cableway type"), QStringLiteral("Please enter name of new Cableway type:"), name)) {
        if (!name.isEmpty())
            InfoDlg(QStringLiteral("A cableway with the name: ") + name + QStringLiteral(" already exists in the database"));
        return;
    }
    {
        // Otherwise clearing the selection would run SelectionChanged in the middle of setting up
        // the new type.
        const QSignalBlocker blocker(List);
        List->clearSelection();
    }
    ClearPanel();
    // Set together with FCWT_ID = -1, so that SaveClick finds no cached type and starts from an
    // empty record.
    FIsNewCableWayType = true;
    FCWT_ID = -1;
    NameEdit->setText(name);
    // Chooses the list's own entry for "undefined", at index 0. That differs from index -1,
    // nothing chosen, which Validate refuses.
    ShapeCombo->setCurrentIndex(ShapeCombo->findData(-1));
    SetEditMode(true, true, false);
    DescEdit->setFocus();
}

void TfrmCablewayType::EditClick()
{
    if (FCWT_ID > 0 || FIsNewCableWayType)
        SetEditMode(true, true, false);
}

// Saves the copy at once, without going through edit mode. FCWT_ID stays that of the source, so
// SaveClick starts from the source's record and keeps the fields the panel does not show.
void TfrmCablewayType::CopyClick()
{
    if (SelectedSeqNos().size() != 1 || FCWT_ID <= 0) {
        InfoDlg(TranslateText(QStringLiteral("Please choose a Cableway type")));
        return;
    }
    QString name;
    if (!AskNewName(QStringLiteral("Please enter name for new Cableway type"), QStringLiteral("Name of new Cableway type:"), name)) {
        if (!name.isEmpty())
            InfoDlg(TranslateText(QStringLiteral("Cannot create a copy")) + u'\n'
                    + TranslateText(QStringLiteral("Cableway type name already exists in database")));
        return;
    }
    // The name goes through the panel because Validate and ReadPanel take it from there.
    NameEdit->setText(name);
    FIsNewCableWayType = true;
    // After a failed save the panel still holds the new name and the new flag is still set;
    // showing the selection again puts both back.
    if (!SaveClick())
        SelectionChanged();
}

bool TfrmCablewayType::Validate() const
{
    const QString name = TrimText(NameEdit->text());
    if (name.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("Name must not be empty")));
        return false;
    }
    for (const auto &[seqNo, type] : Cache())
        if ((FIsNewCableWayType || seqNo != FCWT_ID) && TrimText(type->CWT_NAME).compare(name, Qt::CaseInsensitive) == 0) {
            InfoDlg(TranslateText(QStringLiteral("Name already in use")));
            return false;
        }
    // The combo is at -1 when the stored shape code is not among its items.
    if (ShapeCombo->currentIndex() < 0) {
        InfoDlg(TranslateText(QStringLiteral("Please select shape")));
        ShapeCombo->setFocus();
        return false;
    }
    return true;
}

bool TfrmCablewayType::ReadPanel(TCableWayType &aType) const
{
    // All fields are read into a second copy, so a field that fails halfway leaves aType as it
    // was.
    TCableWayType read = aType;
    read.CWT_NAME = NameEdit->text();
    read.CWT_DESCRIPTION = DescEdit->text();
    read.CWT_SHAPE_SEQ_NO = ShapeCombo->currentData().toInt();
    // Read as float like the other numbers and turned into an int after the check below.
    float frameCount = 0;
    const QLineEdit *width = read.CWT_SHAPE_SEQ_NO == 3 ? OnlyWidthEdit : WidthEdit;
    const std::tuple<const QLineEdit *, const char *, float *> numbers[] = {
        {width, "Width", &read.CWT_WIDTH},
        {HeightEdit, "Height", &read.CWT_DEPTH},
        {DiameterEdit, "Diameter", &read.CWT_DIAMETER},
        {FrameWidthEdit, "Frame width", &read.CWT_FRAME_WIDTH},
        {FrameHeightEdit, "Frame height", &read.CWT_FRAME_DEPTH},
        {FrameCountEdit, "Frame count", &frameCount},
        {SpanEdit, "Normal span [m]", &read.CWT_NORMAL_SPAN},
        {LoadEdit, "Normal load [kg/m]", &read.CWT_NORMAL_LOAD}};
    // The edits on hidden pages are read as well, so sizes that belong to another shape are kept
    // in the record.
    for (const auto &[edit, label, field] : numbers)
        if (!ReadEditorNumber(edit, QString::fromLatin1(label), *field))
            return false;
    // 2.5 is refused because its floor is 2; 0 and 3 pass.
    if (frameCount != std::floor(frameCount) || frameCount < 0) {
        ErrorDlg(QStringLiteral("'%1' is not a valid whole number (Frame count)").arg(FrameCountEdit->text().trimmed()));
        return false;
    }
    if (!ReadFactor(FillEdit, QStringLiteral("Def. fill factor"), read.CWT_DEF_FILL_FACTOR)
        || !ReadFactor(WeightEdit, QStringLiteral("Def. weight factor"), read.CWT_DEF_WEIGHT_FACTOR))
        return false;
    read.CWT_FRAME_COUNT = int(frameCount);
    read.CWT_UPDATED_DATE = QDateTime::currentDateTime();
    read.CWT_UPDATED_BY = CurrentDbUserId;
    aType = read;
    return true;
}

bool TfrmCablewayType::SaveClick()
{
    // The right is tested again here because CopyClick and MayClose call this directly, not
    // through the Save action.
    if (!HasTagAccess() || !Validate())
        return false;
    // A copy starts from the type it was made of; New from an empty one.
    const auto cached = Cache().find(FCWT_ID);
    // The edited type is no longer in the cache, so there is no record to start from.
    if (!FIsNewCableWayType && cached == Cache().end())
        return false;
    // A copy of the cached record: the cache itself stays unchanged if reading or writing fails.
    TCableWayType edited = cached != Cache().end() ? *cached->second : TCableWayType();
    if (FIsNewCableWayType) {
        edited.CWT_SEQ_NO = 0;
        edited.CWT_INSERTED_DATE = QDateTime::currentDateTime();
        edited.CWT_INSERTED_BY = CurrentDbUserId;
    }
    // Must be taken before ReadPanel overwrites the factors, for the comparison after the write.
    const float oldFill = edited.CWT_DEF_FILL_FACTOR, oldWeight = edited.CWT_DEF_WEIGHT_FACTOR;
    if (!ReadPanel(edited))
        return false;
    // When the write throws, the function leaves before any state is reset, so the new flag and
    // the input remain for another try.
    try {
        if (FIsNewCableWayType)
            TCableWayTypeUtils::SaveNewCablewayType(Con(), edited);
        else
            TCableWayTypeUtils::UpdateCableWayType(Con(), edited);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return false;
    }
    const bool wasNew = FIsNewCableWayType;
    FIsNewCableWayType = false;
    Changed = true;
    SetEditMode(false, true, false);
    // For a new type the old factors come from an empty record or from the source of the copy, not
    // from the type itself, so there is no change to offer.
    if (!wasNew)
        OfferChangedFactors(edited, oldFill, oldWeight);
    RebuildAndSelect(edited.CWT_SEQ_NO);
    return true;
}

void TfrmCablewayType::OfferChangedFactors(const TCableWayType &aSaved, float aOldFill, float aOldWeight)
{
    // The panel shows factors with up to three decimals, and the limit is half of the last one. A
    // stored 0.3333 that comes back as 0.333 differs by about 0.0003 and is no change; 0.85 to
    // 0.851 is one.
    const auto differs = [](float aNew, float aOld) { return std::abs(double(aNew) - double(aOld)) > 0.0005; };
    // The two factors are tested separately, so one save can lead to two offers, the fill factor
    // first.
    if (differs(aSaved.CWT_DEF_FILL_FACTOR, aOldFill))
        OfferDefaultChange(aSaved.CWT_SEQ_NO, smFillFactor, aSaved.CWT_DEF_FILL_FACTOR, aOldFill);
    if (differs(aSaved.CWT_DEF_WEIGHT_FACTOR, aOldWeight))
        OfferDefaultChange(aSaved.CWT_SEQ_NO, smWeightFactor, aSaved.CWT_DEF_WEIGHT_FACTOR, aOldWeight);
}

// With aSeqNo of 0 or less the first row stays chosen, as after a delete.
void TfrmCablewayType::RebuildAndSelect(int aSeqNo)
{
    // Must come first, as ShowList builds its rows from the cache.
    Cache().RefreshCache();
    {
        const QSignalBlocker blocker(List);
        // Emptying the list beforehand leaves ShowList no old selection to keep, so it chooses the
        // first row.
        List->clear();
    }
    ShowList();
    if (aSeqNo > 0) {
        SelectType(aSeqNo);
        SelectionChanged();
    }
}

void TfrmCablewayType::CancelClick()
{
    FIsNewCableWayType = false;
    ClearPanel();
    SetEditMode(false, true, false);
    // NewClick has cleared the selection, so without this a cancelled new type would leave the
    // panel empty.
    if (List->topLevelItemCount() > 0 && List->selectedItems().isEmpty()) {
        const QSignalBlocker blocker(List);
        List->topLevelItem(0)->setSelected(true);
    }
    // Fills the panel from the cache again, which throws away what was typed.
    SelectionChanged();
}

void TfrmCablewayType::DeleteClick()
{
    if (!HasTagAccess())
        return;
    const QList<int> keys = SelectedSeqNos();
    if (keys.size() > 1)
        return DeleteSeveral(keys);
    const QString name = TrimText(NameEdit->text());
    // The name replaces %s after the translation, so a translated text must keep that placeholder.
    if (name.isEmpty()
        || !ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QLatin1String("%s"), name)))
        return;
    // A type not yet stored has no row to delete; dropping the input is enough.
    if (FIsNewCableWayType || FCWT_ID <= 0)
        return CancelClick();
    // Asked first, but the delete below can still return false, and the user then gets the same
    // message.
    if (TCableWayUtils::CablewayTypeIsUsed(Con(), FCWT_ID)) {
        InfoDlg(TranslateText(QStringLiteral("Cannot delete. Cableway type is being used.")));
        return;
    }
    if (!TCableWayTypeUtils::DeleteCableWayType(Con(), FCWT_ID)) {
        InfoDlg(TranslateText(QStringLiteral("Cannot delete. Cableway type is being used.")));
        return;
    }
    Changed = true;
    RebuildAndSelect(-1);
}

void TfrmCablewayType::DeleteSeveral(const QList<int> &aSeqNos)
{
    if (!ConfirmDlg(QStringLiteral("Delete %1 cableway types?").arg(aSeqNos.size())))
        return;
    int inUse = 0;
    for (int seqNo : aSeqNos) {
        // A type in use is not passed to the delete at all, and a delete that returns false is
        // counted as in use too. Of five types with two in use, three are deleted and the message
        // names 2.
        const bool deleted = !TCableWayUtils::CablewayTypeIsUsed(Con(), seqNo) && TCableWayTypeUtils::DeleteCableWayType(Con(), seqNo);
        inUse += deleted ? 0 : 1;
        // Once true it stays true, also when a later type cannot be deleted.
        Changed = Changed || deleted;
    }
    // Emptied before the message appears, so that no deleted type is left in the panel behind it.
    ClearPanel();
    SetEditMode(false, false, false);
    if (inUse > 0)
        InfoDlg(QStringLiteral("%1 cableway types could not be deleted, because they are in use.").arg(inUse));
    RebuildAndSelect(-1);
}

void TfrmCablewayType::ExcelClick()
{
    try {
        // The data comes from the database, not from the list, so the list's selection and sorting
        // play no part.
        const auto set = CablewayTypeExportDataSet(Con());
        ShowDataSetReport(*set, TranslateText(QStringLiteral("Cableway type")), QString(), true, QString());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TfrmCablewayType::UsageReportClick()
{
    try {
        ShowCablewayTypeUsageReport();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TfrmCablewayType::keyPressEvent(QKeyEvent *aEvent)
{
    const TEditorKeys keys{[this] { CancelClick(); }, acDelete, [this] { DeleteClick(); }, acNew, [this] { NewClick(); }};
    // Keys the shared handler does not take go on to QDialog, whose own handling of Escape ends in
    // reject.
    if (!HandleEditorKey(aEvent, FEditMode, keys))
        QDialog::keyPressEvent(aEvent);
}

bool TfrmCablewayType::MayClose()
{
    if (!FEditMode)
        return true;
    switch (UserInterface().askYesNoCancel(TranslateText(QStringLiteral("Save changes?")))) {
    case TMsgAnswer::Yes:
        // The window closes only if the save went through; after a failed one it stays open with
        // the input.
        return SaveClick();
    case TMsgAnswer::No:
        CancelClick();
        return true;
    // Cancel, or any other answer, keeps both the window and edit mode.
    default:
        return false;
    }
}

// The close box and Escape both come here; a refusal keeps the window open.
void TfrmCablewayType::reject()
{
    if (MayClose())
        QDialog::reject();
}

bool ShowCablewayTypeDialog()
{
    TfrmCablewayType dialog(QApplication::activeWindow());
    dialog.exec();
    // The flag is returned and not the result of exec, because closing goes through reject even
    // after successful saves.
    return dialog.Changed;
}
