/*
 * Runs the equipment page: searches tags by name and location, shows the chosen one with its
 * codes, cables, terminals and connections, and edits, copies and deletes it. A search fills the
 * list model, and the row made current there loads its record through ShowEquData, so most actions
 * end by choosing a row or by calling ShowEquData again. FTagSeqNo holds the key of the shown tag;
 * it is 0 when nothing is shown, and saving, deleting and the connection query depend on it. Field
 * edits stay in the panel until SaveEqu hands them to the writer, while terminal changes are
 * written at once and the tree is then rebuilt from the database. Init has to run before a search
 * text is set, because it clears the search fields.
 */
#include "uFrmEquipment.h"

#include "AccessRights.h"
#include "ChangeNameDlg.h"
#include "CommentDialog.h"
#include "CopyEquipmentDlg.h"
#include "DbCableTagTable.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbProjectTable.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "DbTypesRoutines.h"
#include "DblEditDlg.h"
#include "EquipmentReports.h"
#include "EquipmentSearchListModel.h"
#include "EquipmentTerminals.h"
#include "EquipmentWriter.h"
#include "GlobalData.h"
#include "GM.h"
#include "GlobalUnitGui.h"
#include "MemDataSet.h"
#include "NewItemDlg.h"
#include "ObjectInspectorDlg.h"
#include "SpreadsheetRoutines.h"
#include "StringUtils.h"
#include "Tag.h"
#include "TagDocDlg.h"
#include "TermPointsAddDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "ufrmReport.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The position in this array is the code's index across the page: CodeItems, the code list in
// ShowEquData and GetEquDataFromPanel all use the same order. Index 2 is the system in each of
// them, so a reordering here has to be repeated there, or codes are shown and saved under the
// wrong caption.
const char *const kCodeCaptions[] = {"Location", "Project", "System", "Discipline", "Contractor"};
const char *const kAuditCaptions[] = {"Created date", "Created by", "Updated date", "Updated by"};
const char *const kCableColumns[] = {"Cable name", "Status", "Segregation", "Node name", "Tara length [m]"};
const char *const kConnectionColumns[] = {"Row : terminal : connection", "Cable : group : wire"};
constexpr int kNoDocImage = 20;
constexpr int kDocImage = 21;
// Depth of a tree node: 0 the equipment itself, 1 a termrow, 2 a termpoint. The terminal menu and
// its handlers decide by this value what they may do.
constexpr int LevelRole = Qt::UserRole;
// The database key of a node. Its meaning follows the level: TAG_SEQ_NO at 0, TERM_ROW_SEQ_NO at 1
// and TERM_SEQ_NO at 2, so a key must not be used without checking the level first.
constexpr int KeyRole = Qt::UserRole + 1;

// Tests the pointer before the connection, so it can be called before GlobalData exists. Methods
// that read the database call it first and do nothing when it is false.
bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

// Dereferences GlobalData without a test, so the caller must have checked Connected(). Index 4,
// and anything else outside 0 to 3, gives the contractors.
QStringList CodeItems(int aIndex)
{
    TDbObj &db = *GlobalData->Db;
    switch (aIndex) {
    case 0: return db.Table<TDbLocationTable>().LoadTableToCb(true);
    case 1: return db.Table<TDbProjectTable>().LoadTableToCb(true);
    case 2: return db.Table<TDbFuncSystemTable>().LoadTableToCb(true);
    case 3: return db.Table<TDbDisciplineTable>().LoadTableToCb(true);
    default: return db.Table<TDbContractorTable>().LoadTableToCb(true);
    }
}

// Puts an empty entry at index 0 that stands for "no code"; ClearData, ShowEquData and
// JumpToEquipment rely on finding it there. aKeep is matched again after the refill, because
// clearing the combo loses the old choice.
void FillCodes(QComboBox *aCombo, const QStringList &aItems, const QString &aKeep)
{
    aCombo->clear();
    aCombo->addItem(QString());
    aCombo->addItems(aItems);
    aCombo->setCurrentIndex(0);
    if (!aKeep.isEmpty())
        SelectComboItemByText(aCombo, aKeep);
}

// aTitles must hold at least aColumns entries, since the loop reads that many without a length to
// check against. The grid is read-only and selects whole rows.
QTableWidget *Grid(const char *aName, const char *const *aTitles, int aColumns, int aRows)
{
    QStringList titles;
    for (int column = 0; column < aColumns; ++column)
        titles << QString::fromLatin1(aTitles[column]);
    auto *grid = new QTableWidget(aRows, aColumns);
    grid->setObjectName(QString::fromLatin1(aName));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setWordWrap(false);
    // Row height follows the font, with 6 pixels to spare, so rows stay compact whatever font size
    // is in use.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    return grid;
}

QToolButton *ReportButton(const char *aName, QWidget *aParent)
{
    auto *button = new QToolButton(aParent);
    button->setObjectName(QString::fromLatin1(aName));
    button->setText(QStringLiteral("Report"));
    button->setToolTip(QStringLiteral("Create report"));
    return button;
}

// Every node of the terminal tree is made here, so CurrentLevel and CurrentKey can count on both
// roles being set.
QTreeWidgetItem *TreeItem(const QString &aText, int aLevel, int aKey)
{
    auto *item = new QTreeWidgetItem({aText});
    item->setData(0, LevelRole, aLevel);
    item->setData(0, KeyRole, aKey);
    return item;
}
} // namespace

TFrmEquipment::TFrmEquipment(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmEquipment"));
    // The order matters: BuildSearch gives the list its model, and setting a model also gives the
    // view a new selection model. A connection made before that would listen to the old one and no
    // record would ever be shown.
    BuildSearch();
    BuildDataPanel();
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &aRow) {
        // The index is invalid when the list loses its current row, for instance when it is
        // emptied; there is no row to read a key from then.
        if (aRow.isValid())
            ShowEquData(FEquipment->RowAt(aRow.row()).TagSeqNo);
    });
    // ClearData and SetEditMode touch widgets of both panels, so they can run only after both have
    // been built.
    ClearData(true);
    SetEditMode(false);
}

void TFrmEquipment::BuildSearch()
{
    SearchGroup()->setTitle(QStringLiteral("Search equipment"));
    EquSearchEd = new QLineEdit;
    EquSearchEd->setObjectName(QStringLiteral("EquSearchEd"));
    cbSearchLocation = new QComboBox;
    cbSearchLocation->setObjectName(QStringLiteral("cbSearchLocation"));
    SearchFields()->addRow(CaptionLabel("Equipment name"), EquSearchEd);
    SearchFields()->addRow(CaptionLabel("Location"), cbSearchLocation);
    OfferSearch(EquSearchEd);
    OfferSearch(cbSearchLocation);
    FEquipment = new TEquipmentSearchListModel(this);
    List()->setModel(FEquipment);
    // The sort starts on the first column, ascending. EquSearch reads the indicator back from the
    // header, so this is the order of the first search.
    List()->header()->setSortIndicator(0, Qt::AscendingOrder);
}

void TFrmEquipment::BuildDataPanel()
{
    auto *group = new QGroupBox(QStringLiteral("Equipment data"));
    auto *form = new QFormLayout(group);
    EquTagNoEd = new QLineEdit;
    EquTagNoEd->setObjectName(QStringLiteral("EquTagNoEd"));
    // The name cannot be typed over; it changes only through ChangeNameBtnClick, which checks
    // length and duplicates.
    EquTagNoEd->setReadOnly(true);
    tbChangeTagName = new QToolButton;
    tbChangeTagName->setObjectName(QStringLiteral("tbChangeTagName"));
    tbChangeTagName->setText(QStringLiteral("..."));
    tbChangeTagName->setToolTip(QStringLiteral("Change name"));
    connect(tbChangeTagName, &QToolButton::clicked, this, [this] { ChangeNameBtnClick(); });
    tbEquTagDoc = new QToolButton;
    tbEquTagDoc->setObjectName(QStringLiteral("tbEquTagDoc"));
    tbEquTagDoc->setText(QStringLiteral("Docs"));
    tbEquTagDoc->setToolTip(QStringLiteral("Show attached documents"));
    connect(tbEquTagDoc, &QToolButton::clicked, this, [this] { EquTagDocBtnClick(); });
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(EquTagNoEd, 1);
    nameRow->addWidget(tbChangeTagName);
    nameRow->addWidget(tbEquTagDoc);
    TagNoLb = CaptionLabel("Equipment name");
    TagNoLb->setObjectName(QStringLiteral("TagNoLb"));
    // A label has no double-click signal of its own, so eventFilter watches it and calls
    // TagNoLbDblClick.
    TagNoLb->installEventFilter(this);
    form->addRow(TagNoLb, nameRow);
    EquDescEd = new QLineEdit;
    EquDescEd->setObjectName(QStringLiteral("EquDescEd"));
    EquDescEd->setMaxLength(MaxTagTextLength);
    form->addRow(CaptionLabel("Description"), EquDescEd);
    EquRemarkEd = new QLineEdit;
    EquRemarkEd->setObjectName(QStringLiteral("EquRemarkEd"));
    // Read-only in edit mode too: the text comes from the dialog that TagRemarkClick opens.
    EquRemarkEd->setReadOnly(true);
    tbTagRemark = new QToolButton;
    tbTagRemark->setObjectName(QStringLiteral("tbTagRemark"));
    tbTagRemark->setText(QStringLiteral("..."));
    connect(tbTagRemark, &QToolButton::clicked, this, [this] { TagRemarkClick(); });
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(EquRemarkEd, 1);
    remarkRow->addWidget(tbTagRemark);
    form->addRow(CaptionLabel("Remark"), remarkRow);
    for (int i = 0; i < 5; ++i) {
        Codes[i] = new QComboBox;
        // The object name is built from the untranslated caption, giving cbLocation for index 0
        // and cbContractor for index 4. Changing a caption therefore renames the widget for
        // anything that looks it up.
        Codes[i]->setObjectName(QStringLiteral("cb") + QString::fromLatin1(kCodeCaptions[i]));
        form->addRow(CaptionLabel(kCodeCaptions[i]), Codes[i]);
    }
    for (const char *caption : kAuditCaptions) {
        auto *value = new QLabel;
        // The labels are added in the order of kAuditCaptions, and ShowAudit fills them by the
        // same index.
        FAuditLabels << value;
        form->addRow(CaptionLabel(caption), value);
    }
    DataLayout()->addWidget(group);
    BuildTabs();
}

void TFrmEquipment::BuildTabs()
{
    auto *main = new QWidget;
    auto *mainLayout = new QVBoxLayout(main);
    EquCablesGrid = Grid("EquCablesGrid", kCableColumns, 5, 1);
    connect(EquCablesGrid, &QTableWidget::cellDoubleClicked, this, [this](int aRow) {
        // A jump would leave unsaved edits behind, so it is refused in edit mode. The item test
        // covers the blank last row, which has no cells.
        if (!FEditMode && JumpToCableProc && EquCablesGrid->item(aRow, 0))
            JumpToCableProc(EquCablesGrid->item(aRow, 0)->text());
    });
    tbCablesFromToRep = ReportButton("tbCablesFromToRep", main);
    connect(tbCablesFromToRep, &QToolButton::clicked, this, [this] { CablesFromToReport(); });
    mainLayout->addWidget(new QLabel(QStringLiteral("Cables from/to")));
    mainLayout->addWidget(EquCablesGrid, 1);
    mainLayout->addWidget(tbCablesFromToRep, 0, Qt::AlignRight);
    EquDataPageControl = new QTabWidget;
    EquDataPageControl->addTab(main, QStringLiteral("Main"));
    EquDataPageControl->addTab(BuildTerminalsTab(), QStringLiteral("Terminals"));
    DataLayout()->addWidget(EquDataPageControl, 1);
}

QWidget *TFrmEquipment::BuildTerminalsTab()
{
    EquTermrowTreeView = new QTreeWidget;
    EquTermrowTreeView->setObjectName(QStringLiteral("EquTermrowTreeView"));
    EquTermrowTreeView->setHeaderLabel(QStringLiteral("Termrows"));
    EquTermrowTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    EquTermrowTreeView->setUniformRowHeights(true);
    // Fires for mouse, keyboard and code alike, so the connections follow the current node.
    // UpdateTermrowTreeView blocks it while it rebuilds the tree.
    connect(EquTermrowTreeView, &QTreeWidget::currentItemChanged, this, [this] { UpdateTermConnections(); });
    EquTermPopupMenu = new QMenu(this);
    acTermAdd = EquTermPopupMenu->addAction(QStringLiteral("Add..."), this, [this] { AddTrTp(); });
    acTermEdit = EquTermPopupMenu->addAction(QStringLiteral("Edit..."), this, [this] { EditTrTp(); });
    acTermDelete = EquTermPopupMenu->addAction(QStringLiteral("Delete..."), this, [this] { DeleteTrTp(); });
    acTermCopy = EquTermPopupMenu->addAction(QStringLiteral("Copy"), this, [this] { CopyTr(); });
    acTermPaste = EquTermPopupMenu->addAction(QStringLiteral("Paste"), this, [this] { PasteTr(); });
    connect(EquTermrowTreeView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &aAt) {
        // The menu and its actions work on the current item, so the node under the mouse is made
        // current first. A click on empty space keeps the node that was current before.
        if (QTreeWidgetItem *item = EquTermrowTreeView->itemAt(aAt))
            EquTermrowTreeView->setCurrentItem(item);
        UpdateTermMenu();
        const QList<QAction *> entries = EquTermPopupMenu->actions();
        // With no entry left visible, as without access rights or without a current node, the menu
        // is not opened, instead of popping up empty.
        if (std::any_of(entries.begin(), entries.end(), [](const QAction *aEntry) { return aEntry->isVisible(); }))
            EquTermPopupMenu->popup(EquTermrowTreeView->viewport()->mapToGlobal(aAt));
    });
    auto *connections = new QWidget;
    auto *connectionsLayout = new QVBoxLayout(connections);
    connectionsLayout->setContentsMargins(0, 0, 0, 0);
    TpConnGrid = Grid("TpConnGrid", kConnectionColumns, 2, 0);
    tbWireringToRep = ReportButton("tbWireringToRep", connections);
    connect(tbWireringToRep, &QToolButton::clicked, this, [this] { tbWiringToRepClick(); });
    connectionsLayout->addWidget(new QLabel(QStringLiteral("Connections")));
    connectionsLayout->addWidget(TpConnGrid, 1);
    connectionsLayout->addWidget(tbWireringToRep, 0, Qt::AlignRight);
    auto *splitter = new QSplitter;
    splitter->addWidget(EquTermrowTreeView);
    splitter->addWidget(connections);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({200, 400});
    return splitter;
}

// Runs its body once; later calls return at once, so JumpToEquipment may call it freely without
// losing what the page shows.
void TFrmEquipment::Init()
{
    if (FormInitialized)
        return;
    ClearData(true);
    LoadDataToComboboxes(false);
    FormInitialized = true;
}

void TFrmEquipment::LoadDataToComboboxes(bool aKeepOld)
{
    if (!Connected())
        return;
    // The kept text is read before FillCodes clears the combo. Only the part before the tab, the
    // code, is kept, so the choice survives a changed description.
    const QString searchKeep = aKeepOld ? GetComboTextBeforeTab(cbSearchLocation) : QString();
    FillCodes(cbSearchLocation, CodeItems(0), searchKeep);
    // The kept code is an argument and so is evaluated before FillCodes empties the same combo.
    // The location list fills both the search combo and Codes[0].
    for (int i = 0; i < 5; ++i)
        FillCodes(Codes[i], CodeItems(i), aKeepOld ? GetComboTextBeforeTab(Codes[i]) : QString());
}

QWidget *TFrmEquipment::SearchBox() const
{
    return EquSearchEd;
}

void TFrmEquipment::SetEditMode(bool aValue)
{
    TObjectPage::SetEditMode(aValue);
    // Writing needs edit mode and normal access together. The button for the name asks for the tag
    // right instead, so the two can differ for one user.
    const bool writable = aValue && HasNormalAccess();
    EquDescEd->setReadOnly(!writable);
    for (QComboBox *combo : Codes)
        combo->setEnabled(writable);
    tbTagRemark->setEnabled(aValue);
    tbChangeTagName->setEnabled(aValue && HasTagAccess());
}

// With aAll false only the shown record is emptied, and the search text, the list and the chosen
// tab stay. ShowEquData uses that form, so moving through the list does not throw the user back to
// the first tab.
void TFrmEquipment::ClearData(bool aAll)
{
    if (aAll) {
        EquSearchEd->clear();
        FEquipment->Clear();
        EquDataPageControl->setCurrentIndex(0);
        SetCount(0);
    }
    // Set to 0 before the tree is cleared: clearing can change the current node and so call
    // ShowTermConnections, which then finds no tag and runs no query.
    FTagSeqNo = 0;
    for (QLineEdit *field : {EquTagNoEd, EquDescEd, EquRemarkEd})
        field->clear();
    // An empty combo, as before the lists are loaded, gets index -1 because it has no blank entry
    // to choose.
    for (QComboBox *combo : Codes)
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    EquCablesGrid->clearContents();
    // One blank row is left, the same one that ShowCables keeps below the last cable.
    EquCablesGrid->setRowCount(1);
    EquTermrowTreeView->clear();
    ShowTermConnections(-1, -1);
    for (QLabel *label : FAuditLabels)
        label->clear();
    FDocImage = kNoDocImage;
    if (GM)
        GM->UpdateSpeedButtonImage(tbEquTagDoc, FDocImage);
}

// Builds the statement from the search fields without opening it. Like CodeItems it needs a
// connected GlobalData, which EquSearch checks beforehand.
std::unique_ptr<TQvxSQLQuery> TFrmEquipment::GetEquipmentSearchQuery(bool aUseLike) const
{
    return TEquipmentSearchListModel::SearchQuery(GlobalData->Db->SDACCon(), EquSearchEd->text(),
                                                  GetComboTextBeforeTab(cbSearchLocation), aUseLike);
}

void TFrmEquipment::EquSearch(bool aUseLike)
{
    if (!Connected())
        return;
    // A search leaves edit mode first, and edits not saved by then are dropped when another record
    // is loaded.
    SetEditMode(false);
    try {
        const auto query = GetEquipmentSearchQuery(aUseLike);
        query->open();
        FEquipment->Fill(*query);
    } catch (const std::exception &error) {
        // A failed search empties the list, so the code below runs on zero rows and clears the
        // panel; the previous hits do not stay beside the new search text.
        FEquipment->Clear();
        ErrorDlg(QStringLiteral("The equipment could not be searched: %1").arg(QString::fromUtf8(error.what())));
    }
    const QHeaderView *header = List()->header();
    // Sorts by the column and direction set in the header, so a sort picked by the user holds for
    // the next search too.
    FEquipment->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    SetCount(FEquipment->rowCount());
    if (FEquipment->rowCount() == 0) {
        ClearData(false);
        ReportMode(false, false);
        return;
    }
    // The record is not loaded here directly: making the first row current raises
    // currentRowChanged, and the handler from the constructor calls ShowEquData. It comes after
    // the sort so that the top row as displayed is the one chosen.
    List()->setCurrentIndex(FEquipment->index(0, 0));
}

// Loads one record into an emptied panel and always ends out of edit mode, which is why save and
// cancel use it as well. The key comes by value, so callers can pass FTagSeqNo although ClearData
// sets that to 0. If the tag is no longer found, the panel stays empty and FTagSeqNo stays 0.
void TFrmEquipment::ShowEquData(int aTagSeqNo)
{
    ReportMode(true, false);
    SetEditMode(false);
    ClearData(false);
    std::unique_ptr<TDbTag> tag;
    if (Connected() && aTagSeqNo > 0)
        tag = GlobalData->Db->Table<TDbTagTable>().GetBySeqNo(aTagSeqNo);
    if (!tag) {
        ReportMode(false, false);
        return;
    }
    FTagSeqNo = tag->TAG_SEQ_NO;
    // Kept from loading until SaveEqu, which passes it to the writer along with the new values.
    FLoadedStamp = tag->Modify;
    EquTagNoEd->setText(tag->TAG_NO.toUpper());
    EquDescEd->setText(tag->DESCRIPTION);
    EquRemarkEd->setText(tag->REMARK);
    const QString codes[] = {tag->LOCATION_CODE, tag->PROJECT_CODE, tag->SYSTEM_NO, tag->DISCIPLINE_CODE,
                             tag->CONTRACTOR_CODE};
    for (int i = 0; i < 5; ++i) {
        Codes[i]->setCurrentIndex(0);
        if (!codes[i].isEmpty())
            SelectComboItemByText(Codes[i], codes[i]);
    }
    ShowCables();
    UpdateTermrowTreeView();
    ShowAudit(*tag);
    SetDocImage(FTagSeqNo);
    // Taken from the panel and not from the record, so it has the same trimming and code cutting
    // as the data SaveEqu collects. It must come after all fields are filled.
    CurEuqData = GetEquDataFromPanel();
}

void TFrmEquipment::ShowCables()
{
    const TObjList<TDbCableTag> cables = GlobalData->Db->Table<TDbCableTagTable>().LoadTableByFromToTag(FTagSeqNo);
    // Leaves the single blank row that ClearData has set.
    if (cables.empty())
        return;
    EquCablesGrid->setRowCount(int(cables.size()) + 1);
    for (int row = 0; row < int(cables.size()); ++row) {
        const TDbCableTag &cable = *cables.at(size_t(row));
        // Node and tara length are shown for the end at this equipment. With a cable from tag 12
        // to tag 30, the page of tag 12 shows the FROM node and length, and that of tag 30 the TO
        // values. If both ends are at the same tag, the FROM end is shown.
        const bool fromHere = cable.FROM_TAG_SEQ_NO == FTagSeqNo;
        const QString cells[] = {cable.CABLE_NAME, cable.CABLE_STATUS, cable.SEGREGATION_CODE,
                                 fromHere ? cable.FROM_NODE_NO : cable.TO_NODE_NO,
                                 FormatFloatPattern(fromHere ? cable.FROM_TARA_LEN : cable.TO_TARA_LEN, QStringLiteral("0.##"))};
        for (int column = 0; column < 5; ++column)
            EquCablesGrid->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

void TFrmEquipment::ShowAudit(const TDbTag &aTag)
{
    const QString values[] = {aTag.Modify.GetInsertedDateAsStr(), aTag.Modify.INSERTED_BY,
                              aTag.Modify.GetUpdatedDateAsStr(), aTag.Modify.UPDATED_BY};
    for (int i = 0; i < FAuditLabels.size(); ++i)
        FAuditLabels.at(i)->setText(values[i]);
}

void TFrmEquipment::UpdateTermrowTreeView()
{
    // Keeps clear() and setCurrentItem() from raising currentItemChanged, each of which would
    // query the connections. The call at the end does it once, when the tree is complete.
    const QSignalBlocker quiet(EquTermrowTreeView);
    EquTermrowTreeView->clear();
    if (FTagSeqNo > 0) {
        QTreeWidgetItem *root = TreeItem(EquTagNoEd->text(), 0, FTagSeqNo);
        EquTermrowTreeView->addTopLevelItem(root);
        const TEquipmentTerminals terminals = TEquipmentTerminals::Load(*GlobalData->Db, FTagSeqNo);
        for (const TTerminalRow &row : terminals.Rows()) {
            QTreeWidgetItem *rowItem = TreeItem(TEquipmentTerminals::RowText(*row.Row), 1, row.Row->TERM_ROW_SEQ_NO);
            QList<QTreeWidgetItem *> points;
            points.reserve(qsizetype(row.Points.size()));
            for (const TDBTermPoint *point : row.Points)
                points << TreeItem(TEquipmentTerminals::PointText(*point), 2, point->TERM_SEQ_NO);
            // The points are attached to their row, and the row to the root, as ready lists, so
            // the tree does not have to take in each point singly.
            rowItem->addChildren(points);
            root->addChild(rowItem);
        }
        EquTermrowTreeView->expandAll();
        // Every rebuild puts the selection back on the equipment node, so after an edit the
        // connections of the whole equipment are shown and not those of the row just changed.
        EquTermrowTreeView->setCurrentItem(root);
    }
    UpdateTermConnections();
}

void TFrmEquipment::UpdateTermConnections()
{
    const int level = CurrentLevel();
    // A termpoint needs its row's key too, taken from the parent node. Point 7 in row 3 asks for
    // (3, 7), row 3 alone for (3, -1), and the equipment node for (-1, -1), which sets no limit
    // within the tag.
    if (level == 2)
        ShowTermConnections(EquTermrowTreeView->currentItem()->parent()->data(0, KeyRole).toInt(), CurrentKey());
    else if (level == 1)
        ShowTermConnections(CurrentKey(), -1);
    else
        ShowTermConnections(-1, -1);
}

// Fills the grid and also FTpConnLines, which the wiring report prints later; both are emptied
// first, so nothing of the former node remains. Without a shown tag or a connection it just leaves
// one blank row.
void TFrmEquipment::ShowTermConnections(int aTermrowSeqNo, int aTermSeqNo)
{
    TpConnGrid->clearContents();
    TpConnGrid->setRowCount(1);
    FTpConnLines.clear();
    if (FTagSeqNo > 0 && Connected()) {
        try {
            for (const auto &connection : TTag_Utils::GetTermConnections(GlobalData->Db->SDACCon(), FTagSeqNo,
                                                                         aTermrowSeqNo, aTermSeqNo))
                FTpConnLines.push_back(TEquipmentTerminals::ConnectionCells(*connection));
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        }
    }
    FTpConnListCount = int(FTpConnLines.size());
    // One row more than there are lines, so a blank row closes the list: 3 connections give 4
    // rows.
    if (FTpConnListCount > 0)
        TpConnGrid->setRowCount(FTpConnListCount + 1);
    for (int row = 0; row < FTpConnListCount; ++row)
        for (int column = 0; column < 2; ++column)
            TpConnGrid->setItem(row, column, new QTableWidgetItem(FTpConnLines.at(size_t(row)).value(column)));
    if (FTpConnListCount > 0)
        TpConnGrid->resizeColumnToContents(0);
}

// Collects what SaveEqu writes. The indexes into Codes follow kCodeCaptions, and a blank combo
// gives an empty code.
TTagNewData TFrmEquipment::GetEquDataFromPanel() const
{
    TTagNewData data;
    data.TAG_NO = TrimText(EquTagNoEd->text());
    data.DESCRIPTION = TrimText(EquDescEd->text());
    data.REMARK = TrimText(EquRemarkEd->text());
    data.LOCATION_CODE = GetComboTextBeforeTab(Codes[0]);
    data.PROJECT_CODE = GetComboTextBeforeTab(Codes[1]);
    data.SYSTEM_NO = GetComboTextBeforeTab(Codes[2]);
    data.DISCIPLINE_CODE = GetComboTextBeforeTab(Codes[3]);
    data.CONTRACTOR_CODE = GetComboTextBeforeTab(Codes[4]);
    return data;
}

bool TFrmEquipment::SaveEqu()
{
    // Nothing shown means nothing to save, which counts as success, so the caller is not held up.
    if (FTagSeqNo <= 0 || !Connected())
        return true;
    const TTagNewData data = GetEquDataFromPanel();
    const QString failure = TEquipmentWriter::Save(*GlobalData->Db, FTagSeqNo, data, FLoadedStamp);
    if (!failure.isEmpty()) {
        ErrorDlg(TranslateText(failure));
        // The panel and edit mode are left as they are, so the user's input is still there to
        // correct or save again.
        return false;
    }
    // The tag may be absent from the list, and then there is no row to refresh. Otherwise the row
    // is read anew by name, without the location filter, as the saved tag may no longer match the
    // search.
    if (const int row = FEquipment->RowOf(FTagSeqNo); row >= 0) {
        const auto query = TEquipmentSearchListModel::SearchQuery(GlobalData->Db->SDACCon(), data.TAG_NO, QString(), false);
        query->open();
        // The name search may return other tags as well, so the row is picked by key, which is the
        // query's first column.
        for (; !query->eof(); query->next())
            if (query->asInteger(0) == FTagSeqNo)
                FEquipment->Replace(row, TEquipmentSearchListModel::RowFrom(*query));
    }
    CurEuqData = data;
    // Reads the record back, which also fetches the new stamp for the next save and ends edit
    // mode.
    ShowEquData(FTagSeqNo);
    return true;
}

void TFrmEquipment::ButtonEquCancelClick()
{
    // Cancelling reloads the record from the database, and that discards every change made in the
    // panel, a new name and remark included.
    if (FTagSeqNo > 0) {
        ShowEquData(FTagSeqNo);
        return;
    }
    SetEditMode(false);
    ReportMode(false, false);
}

// Changes the name in the panel only; it reaches the database with SaveEqu. The checks run from
// cheap to costly: cancelled, unchanged, empty or too long, and last the query for a duplicate.
void TFrmEquipment::ChangeNameBtnClick()
{
    if (!FEditMode || !HasTagAccess())
        return;
    // No value means cancelled and ends silently, whereas an empty text is an answer and gets the
    // message about choosing a name.
    std::optional<QString> answer;
    if (AskNewName) {
        answer = AskNewName(EquTagNoEd->text());
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, TranslateText(QStringLiteral("New equipment name")),
                                                   TranslateText(QStringLiteral("Please enter new equipment name")),
                                                   QLineEdit::Normal, EquTagNoEd->text(), &ok);
        if (ok)
            answer = text;
    }
    if (!answer)
        return;
    const QString name = TrimText(*answer);
    if (name == EquTagNoEd->text()) {
        InfoDlg(TranslateText(QStringLiteral("The equipment name has not changed")));
        return;
    }
    if (name.isEmpty() || name.size() > MaxTagTextLength) {
        InfoDlg(TranslateText(QStringLiteral("Please choose a name.")));
        return;
    }
    if (GlobalData->Db->Table<TDbTagTable>().Exists(name)) {
        InfoDlg(QStringLiteral("Cannot change name\nThe given name: %1 already exists in the database").arg(name));
        return;
    }
    EquTagNoEd->setText(name.toUpper());
}

void TFrmEquipment::TagRemarkClick()
{
    QString text = EquRemarkEd->text();
    // The dialog works on a copy of the text, and the field takes it over only when the dialog is
    // accepted. Like a new name, it is written on save.
    if (FEditMode && ShowCommentDialog(TranslateText(QStringLiteral("Remark")), false, text, 665))
        EquRemarkEd->setText(text);
}

// New equipment comes from the shared new-item dialog, which is not part of this page yet.
void TFrmEquipment::AddEqu()
{
    if (!Connected())
        return;
    // The dialog gives back the name of the new item, and the jump then searches for it, so the
    // list afterwards holds that search's result and not the former one.
    QString name;
    if (ShowNewItemDialog(nit_Equ, &name) > 0)
        JumpToEquipment(name);
}

// Copies the current list row, read again from the database, not the values in the panel. The
// dialog and the writer work on the same tag object, so what is changed in the dialog is what gets
// copied.
void TFrmEquipment::CopySelectedEquipment()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected()) {
        InfoDlg(TranslateText(QStringLiteral("A tag must be selected")));
        return;
    }
    std::unique_ptr<TTag> tag;
    try {
        tag = TTag_Utils::GetTagFromDb(GlobalData->Db->SDACCon(), FEquipment->RowAt(current.row()).TagSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    if (!tag || ShowCopyEquipmentDialog(*tag, this) != 1)
        return;
    if (const QString failure = TEquipmentWriter::Copy(GlobalData->Db->SDACCon(), *tag); !failure.isEmpty()) {
        ErrorDlg(TranslateText(failure));
        return;
    }
    // Added to the list directly, without a new search, so the copy shows even if it does not
    // match the search fields. The key must be that of the new record by now, since the lookup
    // below uses it; the cells follow the list's column order.
    FEquipment->Append({tag->TAG_SEQ_NO,
                        {tag->TAG_NO, tag->DESCRIPTION, tag->LOCATION_CODE, tag->PROJECT_CODE, tag->SYSTEM_NO,
                         tag->DISCIPLINE_CODE, tag->CONTRACTOR_CODE}});
    SetCount(FEquipment->rowCount());
    // Found by key, so the code does not depend on where the model puts the added row. Making it
    // current loads the copy into the panel.
    const QModelIndex added = FEquipment->index(FEquipment->RowOf(tag->TAG_SEQ_NO), 0);
    List()->setCurrentIndex(added);
    List()->scrollTo(added);
}

void TFrmEquipment::DelEqu()
{
    if (FTagSeqNo <= 0 || !Connected())
        return;
    const QString name = EquTagNoEd->text();
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    // Used equipment is refused before the user is asked, so nobody confirms a deletion that
    // cannot be done.
    if (GlobalData->Db->Table<TDbTagTable>().Used(FTagSeqNo)) {
        InfoDlg(TranslateText(QStringLiteral("Can not delete item, item is used")));
        return;
    }
    // The placeholder is replaced after translation, because the translation is looked up by the
    // text that still contains %s.
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QStringLiteral("%s"), name)))
        return;
    const QString failure = TEquipmentWriter::Delete(con, FTagSeqNo);
    if (!failure.isEmpty()) {
        ErrorDlg(TranslateText(failure));
        return;
    }
    const int row = FEquipment->RowOf(FTagSeqNo);
    FEquipment->Remove(row);
    SetCount(FEquipment->rowCount());
    if (FEquipment->rowCount() == 0) {
        ClearData(false);
        ReportMode(false, false);
        return;
    }
    // Chooses the row that moved up into the gap, or the new last one. With 4 rows, deleting index
    // 1 selects index 1 again, while deleting index 3 leaves 3 rows and selects index 2.
    List()->setCurrentIndex(FEquipment->index(std::max(0, std::min(row, FEquipment->rowCount() - 1)), 0));
}

void TFrmEquipment::JumpToEquipment(const QString &aName)
{
    // Must come first: on its first run Init clears the search fields and would wipe the name set
    // on the next line.
    Init();
    EquSearchEd->setText(aName);
    // Index 0 is the blank location, so a filter left from an earlier search cannot hide the
    // equipment looked for.
    cbSearchLocation->setCurrentIndex(0);
    EquSearch(false);
}

// Gives -1 without a current node, which no terminal action accepts.
int TFrmEquipment::CurrentLevel() const
{
    const QTreeWidgetItem *item = EquTermrowTreeView->currentItem();
    return item ? item->data(0, LevelRole).toInt() : -1;
}

int TFrmEquipment::CurrentKey() const
{
    const QTreeWidgetItem *item = EquTermrowTreeView->currentItem();
    return item ? item->data(0, KeyRole).toInt() : 0;
}

// Adding is offered on the equipment (a termrow) and on a termrow (termpoints), editing and
// deleting on rows and points, and deleting on the equipment too, where it means all termrows.
// Paste shows on the equipment and is greyed until a row has been copied.
void TFrmEquipment::UpdateTermMenu()
{
    const int level = CurrentLevel();
    const bool allowed = HasNormalAccess() && EquTermrowTreeView->selectedItems().size() <= 1;
    acTermAdd->setVisible(allowed && (level == 0 || level == 1));
    acTermEdit->setVisible(allowed && level > 0);
    acTermDelete->setVisible(allowed && level >= 0);
    acTermCopy->setVisible(allowed && level == 1);
    acTermPaste->setVisible(allowed && level == 0);
    acTermPaste->setEnabled(CopyTrSeqNo > 0);
}

// Common end of the terminal actions; an empty text means success. The tree is rebuilt after a
// failure as well, so it shows what the database holds, for instance when another user has deleted
// the row.
void TFrmEquipment::ReportTerminalResult(const QString &aFailure)
{
    if (!aFailure.isEmpty())
        ErrorDlg(TranslateText(aFailure));
    UpdateTermrowTreeView();
}

// On a termrow the dialog gets the row's key and the tree is reloaded whatever the user did there.
// On the equipment the new row's name, start number and count go to the writer as the texts typed.
void TFrmEquipment::AddTrTp()
{
    const int level = CurrentLevel();
    if ((level != 0 && level != 1) || !HasNormalAccess())
        return;
    if (level == 1) {
        ShowTermPointsAddDialog(CurrentKey(), this);
        UpdateTermrowTreeView();
        return;
    }
    QString name, start = QStringLiteral("1"), count;
    if (!ShowDblEditDialog(TranslateText(QStringLiteral("Add termrow to ")) + EquTagNoEd->text(),
                           TranslateText(QStringLiteral("Add termrow")), TranslateText(QStringLiteral("Name")),
                           TranslateText(QStringLiteral("Start number")), TranslateText(QStringLiteral("Count")), name,
                           start, count, this))
        return;
    ReportTerminalResult(TEquipmentWriter::AddTermRow(*GlobalData->Db, FTagSeqNo, name, start, count));
}

void TFrmEquipment::EditTrTp()
{
    const int level = CurrentLevel();
    const int key = CurrentKey();
    if (level < 1 || !HasNormalAccess())
        return;
    TDbObj &db = *GlobalData->Db;
    QString name, description;
    if (level == 1) {
        // Read afresh and not taken from the node, whose text is composed for display and may be
        // out of date. A missing record is reported, and the reload then removes its node.
        const auto row = db.Table<TDbTermrowTable>().GetBySeqNo(key);
        if (!row)
            return ReportTerminalResult(QStringLiteral("The termrow has been deleted by another user."));
        name = row->TERM_ROW_ID1;
        description = row->DESCRIPTION;
    } else {
        const auto point = db.Table<TDbTermpointTable>().GetBySeqNo(key);
        if (!point)
            return ReportTerminalResult(QStringLiteral("The termpoint has been deleted by another user."));
        name = point->TERM_NO;
        description = point->TERM_NO_DESC;
    }
    if (!ShowChangeNameDialog(name, description, this))
        return;
    ReportTerminalResult(level == 1 ? TEquipmentWriter::EditTermRow(db, key, name, description)
                                    : TEquipmentWriter::EditTermPoint(db, key, name, description));
}

void TFrmEquipment::DeleteTrTp()
{
    const int level = CurrentLevel();
    if (level < 0 || !HasNormalAccess())
        return;
    // Indexed by level, so the test for a negative level above must stay in front of it.
    const char *questions[] = {"Delete all termrows?", "Delete termrow?", "Delete termpoint?"};
    if (!ConfirmDlg(TranslateText(QString::fromLatin1(questions[level]))))
        return;
    const int key = CurrentKey();
    // The two keys narrow the deletion, and 0 means no limit: row 3 passes (3, 0), point 7 passes
    // (0, 7), and the equipment node passes (0, 0) for all its termrows.
    ReportTerminalResult(TEquipmentWriter::DeleteTerminals(GlobalData->Db->SDACCon(), FTagSeqNo,
                                                           level == 1 ? key : 0, level == 2 ? key : 0));
}

void TFrmEquipment::CopyTr()
{
    if (CurrentLevel() == 1 && HasNormalAccess())
        CopyTrSeqNo = CurrentKey();
}

void TFrmEquipment::PasteTr()
{
    if (CurrentLevel() != 0 || CopyTrSeqNo <= 0 || !HasNormalAccess())
        return;
    ReportTerminalResult(TEquipmentWriter::PasteTermRow(*GlobalData->Db, CopyTrSeqNo, FTagSeqNo));
}

void TFrmEquipment::SetDocImage(int aTagSeqNo)
{
    const bool hasDocs = aTagSeqNo > 0 && Connected() &&
                         GlobalData->Db->Table<TDbTagDocTable>().HasDoc(aTagSeqNo, TagDocCategory(TCategory::caEqu));
    FDocImage = hasDocs ? kDocImage : kNoDocImage;
    // GM may not exist, and the state is therefore also kept in FDocImage.
    if (GM)
        GM->UpdateSpeedButtonImage(tbEquTagDoc, FDocImage);
}

void TFrmEquipment::EquTagDocBtnClick()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected())
        return;
    // Takes the key from the list row and holds it locally, then checks again after the dialog,
    // since documents may have been added or removed there.
    const int key = FEquipment->RowAt(current.row()).TagSeqNo;
    ShowTagDocDialog(TCategory::caEqu, key);
    SetDocImage(key);
}

// Finds the cables by the equipment name in the panel, not by key, and opens no report when the
// result has no rows.
void TFrmEquipment::CablesFromToReport()
{
    const QString name = TrimText(EquTagNoEd->text());
    if (name.isEmpty() || !Connected())
        return;
    const auto set = TEquipmentReports::CablesFromTo(GlobalData->Db->SDACCon(), name,
                                                     [](const QString &aText) { return TranslateText(aText); });
    if (set->rowCount() == 0) {
        InfoDlg(TranslateText(QStringLiteral("No data found")));
        return;
    }
    ShowDataSetReport(*set, QStringLiteral("Cables from/to ") + name, QStringLiteral("Count = %1").arg(set->rowCount()),
                      false, QString());
}

void TFrmEquipment::tbWiringToRepClick()
{
    if (FTpConnListCount == 0) {
        InfoDlg(TranslateText(QStringLiteral("No termrow connections")));
        return;
    }
    QStringList titles;
    for (const char *title : kConnectionColumns)
        titles << TranslateText(QString::fromLatin1(title));
    // Prints the lines already fetched for the grid, so the report covers just the node chosen in
    // the tree and needs no query of its own.
    const auto set = TEquipmentReports::Connections(FTpConnLines, titles);
    ShowStringGridReport(*set, TranslateText(QStringLiteral("Termrow connections")));
}

void TFrmEquipment::TagNoLbDblClick()
{
    if (FTagSeqNo > 0)
        ShowObjectInspectorDialog(FTagSeqNo, 0, 0, 0, this);
}

bool TFrmEquipment::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == TagNoLb && aEvent->type() == QEvent::MouseButtonDblClick) {
        TagNoLbDblClick();
        // Returning true ends the handling of the double click here; all other events go on to the
        // base class.
        return true;
    }
    return TObjectPage::eventFilter(aWatched, aEvent);
}
