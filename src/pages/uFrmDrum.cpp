/*
 * Searches cable drums, shows the chosen one with its cables, length balance and status stamps,
 * and edits, renames, copies and deletes drums. A search fills the list model, and a change of the
 * current row loads that drum into FDrum and the form. Edits stay in the form, and cables taken
 * off the drum are queued in FCablesToBeMoved, until SaveCableDrum hands both to the writer and
 * loads the drum again. Status stamps are different: they are written as soon as the question is
 * confirmed. Loading another drum or cancelling drops the queue.
 */
#include "uFrmDrum.h"

#include "AccessRights.h"
#include "Cable_Type.h"
#include "CommentDialog.h"
#include "DbUnit.h"
#include "DrumReports.h"
#include "DrumSelectDlg.h"
#include "DrumSearchListModel.h"
#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "LookUpDlg.h"
#include "NewItemDlg.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {
// Indexed by status number minus one: 1 is Closed, 2 Released, 3 Finished. Creation has no entry
// because it cannot be set by hand.
const char *const kStatusNames[] = {"Closed", "Released", "Finished"};
// The order must match the cells array in ShowCablesOnDrum, which fills the columns by position; a
// new column needs a change in both places.
const char *const kCableColumns[] = {"Name", "Segregation code", "Routed length [m]", "Tara length [m]", "Status",
                                     "Description"};

bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

QString Metres(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.00"));
}

QString DateOnly(const QDateTime &aDate)
{
    return aDate.isValid() ? aDate.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Returns null without a connection, for an empty name and for a type the cache does not hold. The
// cache keeps ownership, so the pointer is for immediate use and must not be stored across a
// RefreshCache.
const TCable_Type *CachedType(const QString &aName)
{
    if (!Connected() || aName.isEmpty())
        return nullptr;
    const TCable_TypeCache &cache = GlobalData->DicCableTypeCache();
    const auto found = cache.find(TCable_TypeCache::KeyOf(aName));
    return found == cache.end() ? nullptr : found->second.get();
}

// Gives an empty list without a connection, so the comboboxes can be filled at any time. The names
// are sorted here rather than shown in the order the cache yields them.
QStringList CableTypeNames()
{
    QStringList names;
    if (Connected())
        for (const auto &entry : GlobalData->DicCableTypeCache())
            names << entry.second->Cable_Type;
    SortStringsNatural(names);
    return names;
}

// aStatus runs from 1 to 3; 0 would index before the array. The stamp is the user text, not the
// date: a text of blanks only counts as unsigned.
bool IsSigned(const TDrum &aDrum, int aStatus)
{
    const QString stamps[] = {aDrum.ST_CLOSED, aDrum.ST_RELEASED, aDrum.ST_FINISHED};
    return !TrimText(stamps[aStatus - 1]).isEmpty();
}
} // namespace

TFrmDrum::TFrmDrum(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmDrum"));
    BuildSearch();
    BuildDataPanel();
    // Connected after BuildSearch because setModel gives the view a new selection model; a
    // connection made earlier would hang on the old one. An invalid row, as when the list is
    // emptied, is ignored, so clearing the form is left to the code that empties the list.
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &aRow) {
        if (aRow.isValid())
            ShowCableDrumData(FDrums->RowAt(aRow.row()).DrumSeqNo);
    });
    // Needs both Build methods to have run, since it writes to the fields they create.
    ClearData(true);
    SetEditMode(false);
}

void TFrmDrum::BuildSearch()
{
    SearchGroup()->setTitle(QStringLiteral("Search cable drums"));
    EditSearchCableDrumNo = new QLineEdit;
    EditSearchCableDrumNo->setObjectName(QStringLiteral("EditSearchCableDrumNo"));
    EditSearchCableName = new QLineEdit;
    EditSearchCableName->setObjectName(QStringLiteral("EditSearchCableName"));
    ComboBoxSearchCableType = new QComboBox;
    ComboBoxSearchCableType->setObjectName(QStringLiteral("ComboBoxSearchCableType"));
    ComboBoxSearchDrumStatus = new QComboBox;
    ComboBoxSearchDrumStatus->setObjectName(QStringLiteral("ComboBoxSearchDrumStatus"));
    cbOverloaded = new QCheckBox(QStringLiteral("Overloaded"));
    cbOverloaded->setObjectName(QStringLiteral("cbOverloaded"));
    const std::pair<const char *, QWidget *> fields[] = {{"Cable drum no", EditSearchCableDrumNo},
                                                         {"Cable name", EditSearchCableName},
                                                         {"Cable type", ComboBoxSearchCableType},
                                                         {"Status", ComboBoxSearchDrumStatus}};
    for (const auto &[caption, field] : fields) {
        SearchFields()->addRow(CaptionLabel(caption), field);
        OfferSearch(field);
    }
    SearchFields()->addRow(QString(), cbOverloaded);
    AddSearchControl(cbOverloaded);
    // Typed text is turned to upper case. setText puts the cursor at the end, so its position is
    // saved and restored; otherwise typing in the middle of a number would jump after each key.
    // setText does not emit textEdited, so the handler does not call itself, and text set by code,
    // as in JumpToCableDrum, keeps its case.
    connect(EditSearchCableDrumNo, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = EditSearchCableDrumNo->cursorPosition();
        EditSearchCableDrumNo->setText(aText.toUpper());
        EditSearchCableDrumNo->setCursorPosition(cursor);
    });
    FDrums = new TDrumSearchListModel(this);
    List()->setModel(FDrums);
    // CableDrumSearch reads the sort column and direction back from this header, so this sets the
    // order of the first result.
    List()->header()->setSortIndicator(TDrumSearchListModel::colName, Qt::AscendingOrder);
}

// Registers the field in FValues under aName, which is also its object name. ShowBalance and
// ShowCounts look fields up by these names and use the result without a null check, so a renamed
// or dropped entry must be changed there too.
QLineEdit *TFrmDrum::AddValue(QFormLayout *aForm, const char *aCaption, const QString &aName)
{
    auto *value = new QLineEdit;
    value->setObjectName(aName);
    value->setReadOnly(true);
    value->setAlignment(Qt::AlignRight);
    value->setMinimumWidth(80);
    aForm->addRow(CaptionLabel(aCaption), value);
    FValues.insert(aName, value);
    return value;
}

void TFrmDrum::BuildDataPanel()
{
    auto *group = new QGroupBox(QStringLiteral("Cable drum"));
    auto *form = new QFormLayout(group);
    DrumNoEd = new QLineEdit;
    DrumNoEd->setObjectName(QStringLiteral("DrumNoEd"));
    // The name is not typed here; it changes through ChangeDrumName, which checks it first.
    DrumNoEd->setReadOnly(true);
    btnChangeName = new QToolButton;
    btnChangeName->setObjectName(QStringLiteral("btnChangeName"));
    btnChangeName->setText(QStringLiteral("Change name"));
    connect(btnChangeName, &QToolButton::clicked, this, [this] { ChangeDrumName(); });
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(DrumNoEd, 1);
    nameRow->addWidget(btnChangeName);
    form->addRow(CaptionLabel("Cable drum no"), nameRow);
    DescriptionEd = new QLineEdit;
    DescriptionEd->setObjectName(QStringLiteral("DescriptionEd"));
    DescriptionEd->setMaxLength(255);
    form->addRow(CaptionLabel("Description"), DescriptionEd);
    cbCableType = new QComboBox;
    cbCableType->setObjectName(QStringLiteral("cbCableType"));
    btnShowType = new QToolButton;
    btnShowType->setObjectName(QStringLiteral("btnShowType"));
    btnShowType->setText(QStringLiteral("Show type"));
    connect(btnShowType, &QToolButton::clicked, this, [this] { ShowTypeClick(); });
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(cbCableType, 1);
    typeRow->addWidget(btnShowType);
    form->addRow(CaptionLabel("Cable type"), typeRow);
    StatusEd = new QLineEdit;
    StatusEd->setObjectName(QStringLiteral("StatusEd"));
    StatusEd->setReadOnly(true);
    form->addRow(CaptionLabel("Status"), StatusEd);
    RemarkEd = new QLineEdit;
    RemarkEd->setObjectName(QStringLiteral("RemarkEd"));
    // Read-only in every mode, because the text is edited in the dialog behind the button next to
    // it. SetEditMode switches that button, not this field.
    RemarkEd->setReadOnly(true);
    btnRemark = new QToolButton;
    btnRemark->setObjectName(QStringLiteral("btnRemark"));
    btnRemark->setText(QStringLiteral("..."));
    connect(btnRemark, &QToolButton::clicked, this, [this] { RemarkClick(); });
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(RemarkEd, 1);
    remarkRow->addWidget(btnRemark);
    form->addRow(CaptionLabel("Remark"), remarkRow);
    DataLayout()->addWidget(group);
    BuildLengthGroups();
    WarningLabel = new QLabel;
    WarningLabel->setObjectName(QStringLiteral("WarningLabel"));
    WarningLabel->setStyleSheet(QStringLiteral("color: red"));
    DataLayout()->addWidget(WarningLabel);
    BuildTabs();
}

void TFrmDrum::BuildLengthGroups()
{
    auto *row = new QGridLayout;
    auto *lengths = new QGroupBox(QStringLiteral("Cable lengths [m]"));
    auto *lengthForm = new QFormLayout(lengths);
    AddValue(lengthForm, "Routed", QStringLiteral("Routed"));
    AddValue(lengthForm, "Tara", QStringLiteral("Tara"));
    AddValue(lengthForm, "Spare", QStringLiteral("Spare"));
    AddValue(lengthForm, "Order length", QStringLiteral("Order"));
    AddValue(lengthForm, "Remaining", QStringLiteral("Remaining"));
    AddValue(lengthForm, "Not pulled", QStringLiteral("NotPulledLength"));
    auto *drum = new QGroupBox(QStringLiteral("Cable drum lengths"));
    auto *drumForm = new QFormLayout(drum);
    drumForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    AddValue(drumForm, "Max. cable drum length [m]", QStringLiteral("MaxDrumLength"));
    AddValue(drumForm, "Drum spare length %", QStringLiteral("SparePct"));
    // The only value field that is also kept as a member: SetEditMode opens it for input and
    // saving parses it. It still sits in FValues, so ClearData and ShowBalance write it like the
    // others.
    OrderLengthEd = AddValue(drumForm, "Actual order length [m]", QStringLiteral("OrderLengthEd"));
    auto *counts = new QGroupBox(QStringLiteral("Number of cables"));
    auto *countForm = new QFormLayout(counts);
    AddValue(countForm, "Total", QStringLiteral("Total"));
    AddValue(countForm, "Pulled", QStringLiteral("PulledCount"));
    AddValue(countForm, "Not pulled", QStringLiteral("NotPulledCount"));
    row->addWidget(lengths, 0, 0, 2, 1);
    row->addWidget(drum, 0, 1);
    row->addWidget(counts, 1, 1);
    DataLayout()->addLayout(row);
}

QWidget *TFrmDrum::BuildStatusTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const char *lines[] = {"Created", "Closed", "Released", "Finished"};
    for (int line = 0; line < 4; ++line) {
        grid->addWidget(CaptionLabel(lines[line]), line, 0);
        FStatusDates[line] = new QLabel;
        FStatusUsers[line] = new QLabel;
        grid->addWidget(FStatusDates[line], line, 1);
        grid->addWidget(FStatusUsers[line], line, 2);
        if (line == 0)
            continue;
        auto *button = new QPushButton(QStringLiteral("Set"));
        button->setObjectName(QStringLiteral("btnStatus") + QString::fromLatin1(kStatusNames[line - 1]));
        connect(button, &QPushButton::clicked, this, [this, line] { DrumStatusBtnClick(line); });
        StatusButtons[line - 1] = button;
        grid->addWidget(button, line, 3);
    }
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TFrmDrum::BuildTabs()
{
    auto *cables = new QWidget;
    auto *layout = new QVBoxLayout(cables);
    QStringList titles;
    for (const char *title : kCableColumns)
        titles << QString::fromLatin1(title);
    vtCablesOnDrum = new QTableWidget(0, int(titles.size()));
    vtCablesOnDrum->setObjectName(QStringLiteral("vtCablesOnDrum"));
    vtCablesOnDrum->setHorizontalHeaderLabels(titles);
    vtCablesOnDrum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtCablesOnDrum->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtCablesOnDrum->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vtCablesOnDrum->verticalHeader()->setVisible(false);
    // Jumping is blocked during editing, since leaving the drum would put unsaved changes at risk.
    // Column 0 holds the cable name that is passed on, whichever cell was clicked.
    connect(vtCablesOnDrum, &QTableWidget::cellDoubleClicked, this, [this](int aRow) {
        if (!FEditMode && JumpToCable && vtCablesOnDrum->item(aRow, 0))
            JumpToCable(vtCablesOnDrum->item(aRow, 0)->text());
    });
    layout->addWidget(vtCablesOnDrum, 1);
    auto *buttons = new QHBoxLayout;
    btnRemoveFromDrum = new QPushButton(QStringLiteral("Remove from drum"));
    btnRemoveFromDrum->setObjectName(QStringLiteral("btnRemoveFromDrum"));
    connect(btnRemoveFromDrum, &QPushButton::clicked, this, [this] { RemoveFromDrumClick(); });
    btnMoveToDrum = new QPushButton(QStringLiteral("Move to drum..."));
    btnMoveToDrum->setObjectName(QStringLiteral("btnMoveToDrum"));
    connect(btnMoveToDrum, &QPushButton::clicked, this, [this] { MoveToDrumClick(); });
    buttons->addWidget(btnRemoveFromDrum);
    buttons->addWidget(btnMoveToDrum);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    Tabs = new QTabWidget;
    Tabs->addTab(cables, QStringLiteral("Cables"));
    Tabs->addTab(BuildStatusTab(), QStringLiteral("Status"));
    DataLayout()->addWidget(Tabs, 1);
}

// Later calls do nothing, so callers such as JumpToCableDrum can call it freely. The flag is set
// last: if loading the lists throws, the next call tries again.
void TFrmDrum::Init()
{
    if (FormInitialized)
        return;
    ClearData(true);
    LoadDataToComboboxes(false);
    FormInitialized = true;
}

void TFrmDrum::LoadTexts()
{
    TObjectPage::LoadTexts();
    SearchGroup()->setTitle(TranslateText(QStringLiteral("Search cable drums")));
}

void TFrmDrum::LoadDataToComboboxes(bool aKeepOld)
{
    // The old choices are read before clear(), which would lose them. They are restored by text,
    // because a type added or removed in between shifts the positions.
    const QString searchType = aKeepOld ? GetComboTextBeforeTab(ComboBoxSearchCableType) : QString();
    const QString dataType = aKeepOld ? GetComboTextBeforeTab(cbCableType) : QString();
    const QStringList names = CableTypeNames();
    ComboBoxSearchCableType->clear();
    ComboBoxSearchCableType->addItem(QString());
    ComboBoxSearchCableType->addItems(names);
    SelectComboItem(ComboBoxSearchCableType, searchType);
    cbCableType->clear();
    cbCableType->addItems(names);
    SelectComboItemByText(cbCableType, dataType);
    // The status list is fixed, so its position can be kept instead of its text. A combobox not
    // filled yet has no valid data and gives 0, the entry for all drums.
    const int status = ComboBoxSearchDrumStatus->currentData().isValid() ? ComboBoxSearchDrumStatus->currentIndex() : 0;
    ComboBoxSearchDrumStatus->clear();
    ComboBoxSearchDrumStatus->addItem(QString(), int(dsAll));
    const char *statuses[] = {"Open", "Closed", "Released", "Finished"};
    // The code is stored as item data and lies one below the position, since the entry for all
    // drums comes first: Released has code 2 at index 3.
    for (int code = 0; code < 4; ++code)
        ComboBoxSearchDrumStatus->addItem(QString::fromLatin1(statuses[code]), code);
    ComboBoxSearchDrumStatus->setCurrentIndex(aKeepOld ? status : 0);
}

QWidget *TFrmDrum::SearchBox() const
{
    return EditSearchCableDrumNo;
}

// Needs both a current row and a loaded drum; a row whose drum could not be read on an empty form
// does not count.
bool TFrmDrum::HasSelection() const
{
    return List()->currentIndex().isValid() && CurrentDrumSeqNo > 0;
}

void TFrmDrum::SetEditMode(bool aValue)
{
    TObjectPage::SetEditMode(aValue);
    const bool writable = aValue && HasNormalAccess();
    DescriptionEd->setReadOnly(!writable);
    OrderLengthEd->setReadOnly(!writable);
    cbCableType->setEnabled(writable);
    btnChangeName->setEnabled(writable);
    btnRemark->setEnabled(writable);
    // Taking cables off also requires that the drum had no closing stamp when it was loaded.
    // CurrentDrumOpen must therefore be set before this method runs, which is why
    // ShowCableDrumData calls it again at its end.
    btnRemoveFromDrum->setEnabled(writable && CurrentDrumOpen);
    btnMoveToDrum->setEnabled(writable && CurrentDrumOpen);
}

// With aAll false only the drum's data goes and the search fields and result list stay, which lets
// ShowCableDrumData use it while a row is selected. Queued cable moves are dropped in both cases.
void TFrmDrum::ClearData(bool aAll)
{
    if (aAll) {
        EditSearchCableDrumNo->clear();
        EditSearchCableName->clear();
        ComboBoxSearchCableType->setCurrentIndex(0);
        ComboBoxSearchDrumStatus->setCurrentIndex(0);
        FDrums->Clear();
        SetCount(0);
    }
    for (QLineEdit *field : {DrumNoEd, DescriptionEd, StatusEd, RemarkEd})
        field->clear();
    cbCableType->setCurrentIndex(-1);
    WarningLabel->clear();
    vtCablesOnDrum->setRowCount(0);
    FCables.clear();
    FCablesToBeMoved.clear();
    FBalance = {};
    // FValues also holds the three counters, so they first get 0.00 here and then whole numbers
    // from ShowCounts; the order matters.
    for (QLineEdit *value : FValues)
        value->setText(Metres(0));
    ShowCounts(0, 0);
    for (int line = 0; line < 4; ++line) {
        FStatusDates[line]->clear();
        FStatusUsers[line]->clear();
    }
    for (QPushButton *button : StatusButtons)
        button->setEnabled(false);
    FDrum.reset();
    // No drum is shown as -1; code that needs a stored drum tests for a number above 0.
    CurrentDrumSeqNo = -1;
    CurrentDrumName.clear();
    CurrentDrumOpen = false;
}

// Builds the query from the search fields without opening it; the caller opens it and owns it.
std::unique_ptr<TQvxSQLQuery> TFrmDrum::GetDrumSearchReportQuery() const
{
    TDrumSearchFilter filter;
    filter.DrumName = EditSearchCableDrumNo->text();
    filter.CableName = EditSearchCableName->text();
    filter.CableType = GetComboTextBeforeTab(ComboBoxSearchCableType);
    filter.Status = qint8(ComboBoxSearchDrumStatus->currentData().toInt());
    filter.Overloaded = cbOverloaded->isChecked();
    return TDrumWriter::SearchQuery(GlobalData->Db->SDACCon(), filter);
}

void TFrmDrum::CableDrumSearch()
{
    if (!Connected())
        return;
    SetEditMode(false);
    try {
        const auto query = GetDrumSearchReportQuery();
        query->open();
        FDrums->Fill(*query);
    } catch (const std::exception &error) {
        // A failed search goes on as an empty result: the list is cleared and the code below then
        // clears the form as well, so no drum of the previous search stays on screen.
        FDrums->Clear();
        ErrorDlg(QStringLiteral("The drums could not be searched: %1").arg(QString::fromUtf8(error.what())));
    }
    const QHeaderView *header = List()->header();
    FDrums->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    SetCount(FDrums->rowCount());
    if (FDrums->rowCount() == 0) {
        ReportMode(false, false);
        ClearData(false);
        return;
    }
    // Making the first row current lets the handler from the constructor load its drum; nothing is
    // loaded directly here.
    List()->setCurrentIndex(FDrums->index(0, 0));
}

void TFrmDrum::ShowCableDrumData(int aSeqNo)
{
    if (aSeqNo <= 0 || !Connected())
        return;
    SetEditMode(false);
    std::unique_ptr<TDrum> drum;
    try {
        drum = TDrumWriter::ReadDrum(GlobalData->Db->SDACCon(), aSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    if (!drum) {
        vtCablesOnDrum->setRowCount(0);
        return;
    }
    ClearData(false);
    // Moved in only after ClearData, which resets FDrum; the local variable keeps the new drum
    // alive until then.
    FDrum = std::move(drum);
    // ClearData has just set the member to -1. aSeqNo is a copy, so reloading with
    // ShowCableDrumData(CurrentDrumSeqNo) still has the right number here.
    CurrentDrumSeqNo = aSeqNo;
    CurrentDrumName = FDrum->DRUM_NAME;
    CurrentDrumOpen = TrimText(FDrum->ST_CLOSED).isEmpty();
    DrumNoEd->setText(FDrum->DRUM_NAME);
    DescriptionEd->setText(FDrum->DESCRIPTION);
    SelectDrumType(FDrum->CABLE_TYPE);
    RemarkEd->setText(FDrum->Remark);
    // The cables must be read first, because ShowBalance computes from FCables.
    ShowCablesOnDrum();
    ShowBalance(*FDrum);
    ShowCableDrumStatusData();
    ReportMode(true, false);
    SetEditMode(false);
}

// Tries the list as it is, then rebuilds it from the cache in case the type was added since it was
// filled, and at last adds the name itself. An empty type ends with nothing selected and no
// reload.
void TFrmDrum::SelectDrumType(const QString &aType)
{
    SelectComboItemByText(cbCableType, aType);
    if (cbCableType->currentIndex() >= 0 || aType.isEmpty())
        return;
    LoadDataToComboboxes(true);
    SelectComboItemByText(cbCableType, aType);
    // A type without a row stays the drum's type: saving must not blank it.
    if (cbCableType->currentIndex() < 0) {
        cbCableType->addItem(aType);
        cbCableType->setCurrentIndex(cbCableType->count() - 1);
    }
}

void TFrmDrum::ShowCablesOnDrum()
{
    FCables = TDrumWriter::CablesOnDrum(GlobalData->Db->SDACCon(), CurrentDrumSeqNo);
    vtCablesOnDrum->setRowCount(int(FCables.size()));
    for (int row = 0; row < int(FCables.size()); ++row) {
        const TDrumCableRow &cable = FCables.at(size_t(row));
        const QString cells[] = {cable.CableName, cable.SegregationCode, Metres(cable.RoutedLen), Metres(cable.Tara()),
                                 cable.CableStatus, cable.Description};
        for (int column = 0; column < 6; ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            // Each cell carries the cable's key, since rows move up when others are removed and
            // then no longer match the positions in FCables.
            item->setData(Qt::UserRole, cable.CableSeqNo);
            vtCablesOnDrum->setItem(row, column, item);
        }
    }
}

// What is not pulled is derived: 12 cables with 5 pulled show 7.
void TFrmDrum::ShowCounts(int aTotal, int aPulled)
{
    FValues.value(QStringLiteral("Total"))->setText(QString::number(aTotal));
    FValues.value(QStringLiteral("PulledCount"))->setText(QString::number(aPulled));
    FValues.value(QStringLiteral("NotPulledCount"))->setText(QString::number(aTotal - aPulled));
}

// A type missing from the cache counts with a margin and maximum length of 0. It runs when a drum
// is loaded, so cables taken off in the table affect the figures only after saving.
void TFrmDrum::ShowBalance(const TDrum &aDrum)
{
    const TCable_Type *type = CachedType(aDrum.CABLE_TYPE);
    const double margin = type ? type->Drum_length_margin_pct : 0;
    FBalance = ComputeDrumBalance(FCables, margin, aDrum.LENGTH);
    const std::pair<const char *, double> values[] = {
        {"Routed", FBalance.Routed},       {"Tara", FBalance.Tara},
        {"Spare", FBalance.Spare},         {"Order", FBalance.Order},
        {"Remaining", FBalance.Remaining}, {"NotPulledLength", FBalance.NotPulled},
        {"MaxDrumLength", type ? type->Max_drum_length : 0}, {"SparePct", margin},
        {"OrderLengthEd", aDrum.LENGTH}};
    for (const auto &[name, value] : values)
        FValues.value(QLatin1String(name))->setText(Metres(value));
    ShowCounts(FBalance.Count, FBalance.PulledCount);
    // The style is set on each call, so the red of an overdrawn drum disappears when the next one
    // has a remainder of 0 or more.
    FValues.value(QStringLiteral("Remaining"))
        ->setStyleSheet(FBalance.Remaining < 0 ? QStringLiteral("color: red") : QString());
    WarningLabel->setText(TranslateText(FBalance.Warning));
}

void TFrmDrum::ShowCableDrumStatusData()
{
    const TDrum &drum = *FDrum;
    FStatusDates[0]->setText(DateOnly(drum.INSERTED_DATE));
    FStatusUsers[0]->setText(drum.INSERTED_BY);
    const QDateTime dates[] = {drum.ST_CLOSED_DATE, drum.ST_RELEASED_DATE, drum.ST_FINISHED_DATE};
    const QString users[] = {drum.ST_CLOSED, drum.ST_RELEASED, drum.ST_FINISHED};
    for (int status = 1; status <= 3; ++status) {
        // The date is shown only with its user stamp; a date left without a user stays hidden.
        const bool isSigned = IsSigned(drum, status);
        FStatusDates[status]->setText(isSigned ? DateOnly(dates[status - 1]) : QString());
        FStatusUsers[status]->setText(isSigned ? users[status - 1] : QString());
        StatusButtons[status - 1]->setText(isSigned ? QStringLiteral("X") : QStringLiteral("Set"));
    }
    const bool closed = IsSigned(drum, 1), released = IsSigned(drum, 2), finished = IsSigned(drum, 3);
    // Stamps are set in order and removed in reverse. An unsigned drum offers only Closed; a
    // closed one Closed and Released; a released one Released and Finished; a finished one only
    // Finished, which must be removed before Released can be.
    StatusButtons[0]->setEnabled(!closed || !released);
    StatusButtons[1]->setEnabled(released ? !finished : closed);
    StatusButtons[2]->setEnabled(finished || released);
    StatusEd->setText(TranslateText(drum.StatusText()));
}

void TFrmDrum::RefreshSelectedRow()
{
    // The drum may not be in the current result list; then there is no row to renew.
    const int row = FDrums->RowOf(CurrentDrumSeqNo);
    if (row < 0)
        return;
    if (const auto drum = TDrumWriter::ReadDrum(GlobalData->Db->SDACCon(), CurrentDrumSeqNo))
        FDrums->Replace(row, TDrumSearchListModel::RowFor(*drum));
}

void TFrmDrum::DrumStatusBtnClick(int aStatus)
{
    if (!FDrum || !HasNormalAccess())
        return;
    // One button does both: it sets a missing stamp and removes an existing one, as its caption
    // "Set" or "X" shows.
    const bool set = !IsSigned(*FDrum, aStatus);
    const QString question = QStringLiteral("Do you want to %1 the %2 status?")
                                 .arg(set ? QStringLiteral("set") : QStringLiteral("remove"),
                                      TranslateText(QString::fromLatin1(kStatusNames[aStatus - 1])));
    if (!ConfirmDlg(question))
        return;
    try {
        TDrum_Utils::UpdateStatus(GlobalData->Db->SDACCon(), CurrentDrumSeqNo, aStatus, set);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    // Read back because the user and date of the stamp come from the database. FDrum must be
    // renewed too, as the next click decides from it and SaveCableDrum starts from a copy of it.
    if (auto drum = TDrumWriter::ReadDrum(GlobalData->Db->SDACCon(), CurrentDrumSeqNo)) {
        FDrum = std::move(drum);
        ShowCableDrumStatusData();
    }
    RefreshSelectedRow();
}

// Tells the user when nothing is selected, so callers just return on an empty list.
QList<int> TFrmDrum::ChosenCableRows()
{
    QList<int> rows;
    for (const QModelIndex &index : vtCablesOnDrum->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty())
        InfoDlg(TranslateText(QStringLiteral("Please choose one or more cables")));
    // Highest row first, because TakeRows removes while it walks: with rows 1 and 3, removing 1
    // first would turn row 3 into row 2 and the wrong cable would be taken.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    return rows;
}

// Queues the moves and takes the rows out of the table only; the database and FCables stay as they
// are until saving. The key must be read before removeRow deletes its item. aRows must be in
// descending order.
void TFrmDrum::TakeRows(const QList<int> &aRows, int aTargetDrum)
{
    for (const int row : aRows) {
        FCablesToBeMoved << TMoveCable{vtCablesOnDrum->item(row, 0)->data(Qt::UserRole).toInt(), aTargetDrum};
        vtCablesOnDrum->removeRow(row);
    }
}

void TFrmDrum::RemoveFromDrumClick()
{
    const QList<int> rows = ChosenCableRows();
    if (rows.isEmpty() || !ConfirmDlg(QStringLiteral("Remove %1 cables from drum?").arg(rows.size())))
        return;
    // A target of -1 stands for no drum.
    TakeRows(rows, -1);
}

void TFrmDrum::MoveToDrumClick()
{
    if (!FEditMode || !CurrentDrumOpen || !HasNormalAccess())
        return;
    const QList<int> rows = ChosenCableRows();
    if (rows.isEmpty())
        return;
    const QString type = GetComboTextBeforeTab(cbCableType);
    std::optional<int> target;
    // When PickDrum is set it takes the place of the dialog. Either way an empty result means that
    // no drum was chosen.
    if (PickDrum) {
        target = PickDrum(type);
    } else {
        TDrumSelectDialog picker(this);
        picker.CableType = type;
        if (picker.exec() == QDialog::Accepted && picker.DrumSeqNo > 0)
            target = picker.DrumSeqNo;
    }
    // Moving to the drum already shown would change nothing, so it ends here with the rows left in
    // the table.
    if (!target || *target <= 0 || *target == CurrentDrumSeqNo)
        return;
    TakeRows(rows, *target);
}

void TFrmDrum::ShowTypeClick()
{
    const QString type = GetComboTextBeforeTab(cbCableType);
    if (type.isEmpty() || !Connected())
        return;
    if (ShowLookUpDialog(ludt_cable_type, type, QString())) {
        // The cache comes first, as the comboboxes are filled from it. The reload keeps the types
        // chosen in both of them.
        GlobalData->DicCableTypeCache().RefreshCache();
        LoadDataToComboboxes(true);
    }
}

// Checks the form's name and length on a copy, so a refusal leaves FDrum as loaded. Without a drum
// there is nothing to refuse and the result is true.
bool TFrmDrum::ValidateObject()
{
    if (!FDrum)
        return true;
    if (!ParseNumberTolerant(OrderLengthEd->text())) {
        ErrorDlg(QStringLiteral("Error in value: %1").arg(OrderLengthEd->text()));
        return false;
    }
    TDrum drum = *FDrum;
    drum.DRUM_NAME = DrumNoEd->text();
    drum.LENGTH = *ParseNumberTolerant(OrderLengthEd->text());
    if (const QString refusal = TDrumWriter::CheckDrum(drum); !refusal.isEmpty()) {
        ErrorDlg(refusal);
        return false;
    }
    return true;
}

bool TFrmDrum::SaveCableDrum()
{
    if (!FDrum || !Connected())
        return true;
    const std::optional<double> length = ParseNumberTolerant(OrderLengthEd->text());
    if (!length) {
        ErrorDlg(QStringLiteral("Error in value: %1").arg(OrderLengthEd->text()));
        return false;
    }
    // Starts from the loaded drum, so values that the form does not edit keep what was read, and
    // FDrum itself stays unchanged if saving fails.
    TDrum drum = *FDrum;
    drum.DRUM_NAME = TrimText(DrumNoEd->text());
    drum.DESCRIPTION = TrimText(DescriptionEd->text());
    drum.CABLE_TYPE = GetComboTextBeforeTab(cbCableType);
    drum.LENGTH = *length;
    drum.Remark = RemarkEd->text();
    const QString failure = TDrumWriter::Save(GlobalData->Db->SDACCon(), drum, FCablesToBeMoved);
    // A failure keeps the form and the queued moves, so the user can correct the entry and save
    // again.
    if (!failure.isEmpty()) {
        ErrorDlg(failure);
        return false;
    }
    FCablesToBeMoved.clear();
    // The list row is renewed separately, since ShowCableDrumData loads only the form.
    RefreshSelectedRow();
    ShowCableDrumData(CurrentDrumSeqNo);
    return true;
}

void TFrmDrum::ButtonCableDrumCancelClick()
{
    SetEditMode(false);
    ReportMode(CurrentDrumSeqNo > 0, false);
    FCablesToBeMoved.clear();
    // Reading the drum again undoes the edits and brings back cables taken off the table. With no
    // drum the number is -1 and the call returns at once.
    ShowCableDrumData(CurrentDrumSeqNo);
}

// An empty optional means cancelled, which differs from an empty text that was confirmed. AskText,
// when set, answers in place of the input dialog.
std::optional<QString> TFrmDrum::Ask(const QString &aCaption, const QString &aPrompt, const QString &aText)
{
    if (AskText)
        return AskText(aCaption, aPrompt, aText);
    bool ok = false;
    const QString text = QInputDialog::getText(this, aCaption, aPrompt, QLineEdit::Normal, aText, &ok);
    return ok ? std::optional<QString>(text) : std::nullopt;
}

void TFrmDrum::ChangeDrumName()
{
    if (!FEditMode || !HasNormalAccess())
        return;
    const std::optional<QString> answer = Ask(TranslateText(QStringLiteral("New drum name")),
                                              TranslateText(QStringLiteral("Please enter new drum name")),
                                              DrumNoEd->text());
    if (!answer)
        return;
    const QString name = TrimText(*answer);
    if (name == DrumNoEd->text()) {
        InfoDlg(TranslateText(QStringLiteral("The drum name has not changed")));
        return;
    }
    // The probe carries just the name, so the rules are tested without the other values of the
    // form.
    TDrum probe;
    probe.DRUM_NAME = name;
    if (const QString refusal = TDrumWriter::CheckDrum(probe); !refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    if (TDrum_Utils::DrumExistsInDb(GlobalData->Db->SDACCon(), name)) {
        InfoDlg(QStringLiteral("Cannot change name\nThe given name: %1 already exists in the database").arg(name));
        return;
    }
    // Only the field changes here; the new name reaches the database with SaveCableDrum, and
    // cancelling brings the old one back.
    DrumNoEd->setText(name);
}

void TFrmDrum::RemarkClick()
{
    // The dialog works on a local copy, so the field keeps its text unless the dialog is accepted.
    QString text = RemarkEd->text();
    if (ShowCommentDialog(TranslateText(QStringLiteral("Remark")), !(HasNormalAccess() || HasServiceAccess()), text, 665))
        RemarkEd->setText(text);
}

// New drums come from the shared new-item dialog, which is not part of this page yet.
void TFrmDrum::AddCableDrum()
{
    if (!Connected())
        return;
    QString name;
    // A result of 0 or less means that no drum was created. Otherwise the name is searched for,
    // which lists the new drum and loads it.
    if (ShowNewItemDialog(nit_CableDrum, &name) > 0)
        JumpToCableDrum(name);
}

void TFrmDrum::CopySelectedCableDrum()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected()) {
        InfoDlg(TranslateText(QStringLiteral("A cable drum must be selected")));
        return;
    }
    const TDrumSearchRow row = FDrums->RowAt(current.row());
    const std::optional<QString> answer = Ask(TranslateText(QStringLiteral("Copy cable drum")),
                                              TranslateText(QStringLiteral("Please enter a new name for the cable drum")),
                                              row.DrumName);
    if (!answer || TrimText(*answer).isEmpty())
        return;
    // Built from an empty drum with four values taken over, so status stamps, remark and cables of
    // the source do not come along.
    TDrum copy;
    copy.DRUM_NAME = TrimText(*answer);
    copy.DESCRIPTION = row.Description;
    copy.CABLE_TYPE = row.CableType;
    copy.LENGTH = row.Length;
    // The length is preferably read from the database; the list's value stays when the source can
    // no longer be found.
    if (const auto source = TDrumWriter::ReadDrum(GlobalData->Db->SDACCon(), row.DrumSeqNo))
        copy.LENGTH = source->LENGTH;
    const QString failure = TDrumWriter::Copy(GlobalData->Db->SDACCon(), copy);
    if (!failure.isEmpty()) {
        InfoDlg(failure);
        return;
    }
    FDrums->Append(TDrumSearchListModel::RowFor(copy));
    SetCount(FDrums->rowCount());
    // Found by the key held in copy after the write, because the model decides where the row goes.
    // Making it current loads the new drum.
    const QModelIndex added = FDrums->index(FDrums->RowOf(copy.DRUM_SEQ_NO), 0);
    List()->setCurrentIndex(added);
    List()->scrollTo(added);
}

void TFrmDrum::DeleteSelectedCableDrum()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected())
        return;
    const TDrumSearchRow row = FDrums->RowAt(current.row());
    // The text is translated with its %s still in place, since the translation is looked up by the
    // whole sentence; the name goes in afterwards.
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QStringLiteral("%s"), row.DrumName)))
        return;
    const QString failure = TDrumWriter::Delete(GlobalData->Db->SDACCon(), row.DrumSeqNo);
    if (!failure.isEmpty()) {
        ErrorDlg(failure);
        return;
    }
    FDrums->Remove(current.row());
    SetCount(FDrums->rowCount());
    if (FDrums->rowCount() == 0) {
        ClearData(false);
        ReportMode(false, false);
        return;
    }
    // The row that moved up becomes current, or the new last one: deleting row 4 of five leaves
    // four rows, and min(4, 3) selects row 3.
    List()->setCurrentIndex(FDrums->index(std::min(current.row(), FDrums->rowCount() - 1), 0));
}

void TFrmDrum::JumpToCableDrum(const QString &aName)
{
    // Must come first: the search reads the status from the combobox data, and an unfilled
    // combobox would yield 0, the code of Open, instead of all drums.
    Init();
    EditSearchCableDrumNo->setText(aName);
    EditSearchCableName->clear();
    CableDrumSearch();
}

void TFrmDrum::CableDrumBOQReport()
{
    if (!Connected())
        return;
    try {
        // The translation is handed over as a function, so the report code decides which texts go
        // through it.
        const auto set = TDrumReports::BoqDataSet(GlobalData->Db->SDACCon(), [](const QString &aText) { return TranslateText(aText); });
        TExcelExporter::ExportReport(*set, QStringLiteral("Cable Drum BOQ Report"));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TFrmDrum::CableDrumSingleReport()
{
    // The rows as the list shows them, cables taken off while editing left out.
    std::vector<TDrumCableRow> shown;
    for (int row = 0; row < vtCablesOnDrum->rowCount(); ++row) {
        const int key = vtCablesOnDrum->item(row, 0)->data(Qt::UserRole).toInt();
        // Matched by key, as positions differ once rows were taken off: with row 1 of three
        // removed, table row 1 shows the cable at index 2 of FCables.
        const auto found = std::find_if(FCables.begin(), FCables.end(),
                                        [key](const TDrumCableRow &aCable) { return aCable.CableSeqNo == key; });
        if (found != FCables.end())
            shown.push_back(*found);
    }
    try {
        const auto set = TDrumReports::SingleDrumDataSet(shown);
        TExcelExporter::ExportReport(*set, TDrumReports::SingleDrumTitle(CurrentDrumName, cbCableType->currentText()));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}
