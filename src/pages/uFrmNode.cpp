#include "uFrmNode.h"

#include "AccessRights.h"
#include "CopyNodeDlg.h"
#include "DbLocationTable.h"
#include "DbNodeTable.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "NewItemDlg.h"
#include "Node.h"
#include "NodeSearchListModel.h"
#include "NodeWriter.h"
#include "SegmentExtended.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QFormLayout>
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

#include <array>

namespace {
const char *const kSegmentColumns[] = {"Node connection", "From node", "To node", "Offset from [m]",
                                       "Offset to [m]",   "Cableway type", "Segment name"};
const char *const kAuditCaptions[] = {"Created date", "Created by", "Updated date", "Updated by"};

bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

QString PositionText(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.00"));
}

QTableWidget *NewGrid(const QString &aName, const QStringList &aTitles)
{
    auto *grid = new QTableWidget(1, int(aTitles.size()));
    grid->setObjectName(aName);
    grid->setHorizontalHeaderLabels(aTitles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Empties a grid to its header and one empty row.
void EmptyGrid(QTableWidget *aGrid)
{
    aGrid->clearContents();
    aGrid->setRowCount(1);
}

void SetCell(QTableWidget *aGrid, int aRow, int aColumn, const QString &aText)
{
    aGrid->setItem(aRow, aColumn, new QTableWidgetItem(aText));
}

QString CellText(const QTableWidget *aGrid, int aRow, int aColumn)
{
    const QTableWidgetItem *item = aGrid->item(aRow, aColumn);
    return item ? item->text() : QString();
}

void FillLocations(QComboBox *aCombo, const QStringList &aItems, const QString &aKeep)
{
    aCombo->clear();
    aCombo->addItem(QString());
    aCombo->addItems(aItems);
    SelectComboItemByText(aCombo, aKeep);
    if (aKeep.isEmpty() || aCombo->currentIndex() < 0)
        aCombo->setCurrentIndex(0);
}

QString ShownError(const TNodeWriteResult &aResult)
{
    if (aResult.Outcome == TNodeWriteResult::SamePosition)
        return QStringLiteral("Node with same coordinates (within 1 cm) already exists\nNode : %1 Location : %2")
            .arg(aResult.OtherNodeNo, aResult.OtherLocation);
    return aResult.Message;
}
} // namespace

TFrmNode::TFrmNode(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmNode"));
    BuildSearch();
    BuildDataPanel();
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowSelectedRow(); });
    ClearData(true);
    SetEditMode(false);
}

void TFrmNode::BuildSearch()
{
    SearchGroup()->setTitle(QStringLiteral("Search nodes"));
    NodeSearchEd = new QLineEdit;
    NodeSearchEd->setObjectName(QStringLiteral("NodeSearchEd"));
    cbSearchLocation = new QComboBox;
    cbSearchLocation->setObjectName(QStringLiteral("cbSearchLocation"));
    DescSearchEd = new QLineEdit;
    DescSearchEd->setObjectName(QStringLiteral("DescSearchEd"));
    const std::pair<const char *, QWidget *> fields[] = {
        {"Node name", NodeSearchEd}, {"Location", cbSearchLocation}, {"Description", DescSearchEd}};
    for (const auto &[caption, field] : fields) {
        SearchFields()->addRow(CaptionLabel(caption), field);
        OfferSearch(field);
    }
    connect(NodeSearchEd, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = NodeSearchEd->cursorPosition();
        NodeSearchEd->setText(aText.toUpper());
        NodeSearchEd->setCursorPosition(cursor);
    });
    SearchButton()->setObjectName(QStringLiteral("btnNodeSearch"));
    FNodes = new TNodeSearchListModel(this);
    List()->setModel(FNodes);
    List()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView *header = List()->header();
    header->setSectionsMovable(true);
    header->setSortIndicator(TNodeSearchListModel::colName, Qt::AscendingOrder);
    const int widths[] = {100, 150, 80, 80, 80, 70};
    for (int column = 0; column < TNodeSearchListModel::ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
}

void TFrmNode::BuildPositionRows(QFormLayout *aForm)
{
    aForm->addRow(CaptionLabel("Node position [m]"));
    const std::pair<const char *, QLineEdit **> fields[] = {{"X", &NodePosX}, {"Y", &NodePosY}, {"Z", &NodePosZ}};
    for (const auto &[axis, field] : fields) {
        *field = new QLineEdit;
        (*field)->setObjectName(QStringLiteral("NodePos") + QLatin1String(axis));
        (*field)->setAlignment(Qt::AlignRight);
        aForm->addRow(QStringLiteral("    ") + QLatin1String(axis), *field);
    }
}

void TFrmNode::BuildDataPanel()
{
    auto *group = new QGroupBox(QStringLiteral("Node data"));
    group->setObjectName(QStringLiteral("NodeDataGroup"));
    auto *form = new QFormLayout(group);
    NodeNoEd = new QLineEdit;
    NodeNoEd->setObjectName(QStringLiteral("NodeNoEd"));
    NodeNoEd->setReadOnly(true);
    tbChangeNodeNo = new QToolButton;
    tbChangeNodeNo->setObjectName(QStringLiteral("tbChangeNodeNo"));
    tbChangeNodeNo->setText(QStringLiteral("..."));
    tbChangeNodeNo->setToolTip(QStringLiteral("Change name"));
    connect(tbChangeNodeNo, &QToolButton::clicked, this, [this] { ChangeNodeNo(); });
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(NodeNoEd, 1);
    nameRow->addWidget(tbChangeNodeNo);
    form->addRow(CaptionLabel("Node name"), nameRow);
    NodeDescEd = new QLineEdit;
    NodeDescEd->setObjectName(QStringLiteral("NodeDescEd"));
    NodeDescEd->setMaxLength(MaxNodeTextLength);
    form->addRow(CaptionLabel("Description"), NodeDescEd);
    cbLocation = new QComboBox;
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    form->addRow(CaptionLabel("Location"), cbLocation);
    BuildPositionRows(form);
    for (const char *caption : kAuditCaptions) {
        auto *value = new QLabel;
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FAuditLabels << value;
        form->addRow(CaptionLabel(caption), value);
    }
    DataLayout()->addWidget(group);
    BuildGrids();
}

void TFrmNode::BuildGrids()
{
    QStringList titles;
    for (const char *title : kSegmentColumns)
        titles << QString::fromLatin1(title);
    NodeSegmentsGrid = NewGrid(QStringLiteral("NodeSegmentsGrid"), titles);
    NodeNodeGrid = NewGrid(QStringLiteral("NodeNodeGrid"), {QStringLiteral("Node")});
    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("NodeTabs"));
    Tabs->addTab(NodeSegmentsGrid, QStringLiteral("Attached to segments"));
    Tabs->addTab(NodeNodeGrid, QStringLiteral("Attached to nodes"));
    for (QTableWidget *grid : {NodeSegmentsGrid, NodeNodeGrid})
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid] { NodeSegmentsGridDblClick(grid); });
    DataLayout()->addWidget(Tabs, 1);
}

void TFrmNode::Init()
{
    if (FormInitialized)
        return;
    ClearData(true);
    LoadDataToComboboxes(false);
    FormInitialized = true;
}

void TFrmNode::LoadTexts()
{
    TObjectPage::LoadTexts();
    SearchGroup()->setTitle(TranslateText(QStringLiteral("Search nodes")));
}

void TFrmNode::LoadDataToComboboxes(bool aKeepOld)
{
    QStringList items;
    if (Connected())
        items = GlobalData->Db->Table<TDbLocationTable>().LoadTableToCb(true);
    const QString searchKeep = aKeepOld ? GetComboTextBeforeTab(cbSearchLocation) : QString();
    const QString dataKeep = aKeepOld ? GetComboTextBeforeTab(cbLocation) : QString();
    FillLocations(cbSearchLocation, items, searchKeep);
    FillLocations(cbLocation, items, dataKeep);
}

QWidget *TFrmNode::SearchBox() const
{
    return NodeSearchEd;
}

QList<QLineEdit *> TFrmNode::PositionFields() const
{
    return {NodePosX, NodePosY, NodePosZ};
}

void TFrmNode::SetEditMode(bool aValue)
{
    TObjectPage::SetEditMode(aValue);
    const bool writable = aValue && HasNormalAccess();
    NodeDescEd->setReadOnly(!writable);
    for (QLineEdit *field : PositionFields())
        field->setReadOnly(!writable);
    cbLocation->setEnabled(writable);
    tbChangeNodeNo->setEnabled(writable);
}

void TFrmNode::EmptyGrids()
{
    EmptyGrid(NodeSegmentsGrid);
    EmptyGrid(NodeNodeGrid);
    FNodeNodeSegmentsCount = 0;
}

void TFrmNode::ClearData(bool aAll)
{
    if (aAll) {
        NodeSearchEd->clear();
        DescSearchEd->clear();
        cbSearchLocation->setCurrentIndex(0);
        FNodes->Clear();
        Tabs->setCurrentIndex(0);
        SetCount(0);
    }
    FNodeSeqNo = 0;
    NodeNoEd->clear();
    NodeDescEd->clear();
    cbLocation->setCurrentIndex(0);
    FShownPosition.clear();
    for (QLineEdit *field : PositionFields()) {
        field->setText(PositionText(0));
        FShownPosition << field->text();
    }
    for (QLabel *label : FAuditLabels)
        label->clear();
    EmptyGrids();
}

std::unique_ptr<TQvxSQLQuery> TFrmNode::GetNodeSearchQuery(bool aUseLike) const
{
    return getNodeSearchQuery(GlobalData->Db->SDACCon(),
                              {NodeSearchEd->text().toUpper(), GetComboTextBeforeTab(cbSearchLocation).toUpper(),
                               DescSearchEd->text()},
                              aUseLike);
}

void TFrmNode::NodeSearch(bool aUseLike)
{
    if (!Connected())
        return;
    SetEditMode(false);
    List()->setUpdatesEnabled(false);
    try {
        const std::unique_ptr<TQvxSQLQuery> query = GetNodeSearchQuery(aUseLike);
        query->open();
        FNodes->Fill(*query);
    } catch (const std::exception &error) {
        FNodes->Clear();
        ErrorDlg(QStringLiteral("The nodes could not be searched: %1").arg(QString::fromUtf8(error.what())));
    }
    const QHeaderView *header = List()->header();
    FNodes->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    List()->setUpdatesEnabled(true);
    SetCount(FNodes->rowCount());
    if (FNodes->rowCount() == 0) {
        ClearData(false);
        ReportMode(false, false);
        return;
    }
    List()->setCurrentIndex(FNodes->index(0, 0));
}

void TFrmNode::ShowSelectedRow()
{
    const QModelIndex current = List()->currentIndex();
    if (current.isValid())
        ShowNodeData(FNodes->RowAt(current.row()).NodeSeqNo);
}

void TFrmNode::SelectRowOf(int aSeqNo)
{
    const int row = FNodes->RowOf(aSeqNo);
    if (row < 0)
        return;
    List()->setCurrentIndex(FNodes->index(row, 0));
    List()->scrollTo(FNodes->index(row, 0));
}

void TFrmNode::ShowNodeData(int aSeqNo)
{
    SetEditMode(false);
    ClearData(false);
    ReportMode(true, false);
    std::unique_ptr<TDbNode> node;
    if (Connected() && aSeqNo > 0)
        node = GlobalData->Db->Table<TDbNodeTable>().GetBySeqNo(aSeqNo);
    if (!node) {
        ReportMode(false, false);
        return;
    }
    FNodeSeqNo = node->NODE_SEQ_NO;
    FLoadedStamp = node->Modify;
    NodeNoEd->setText(node->NODE_NO);
    NodeDescEd->setText(node->DESCRIPTION);
    SelectComboItemByText(cbLocation, node->LOCATION_CODE);
    if (node->LOCATION_CODE.isEmpty() || cbLocation->currentIndex() < 0)
        cbLocation->setCurrentIndex(0);
    const double position[] = {node->X, node->Y, node->Z};
    FShownPosition.clear();
    for (int axis = 0; axis < 3; ++axis) {
        PositionFields().at(axis)->setText(PositionText(position[axis]));
        FShownPosition << PositionFields().at(axis)->text();
    }
    FillGrids(node->NODE_SEQ_NO);
    ShowAudit(*node);
    LastNodeData = GetNodeDataFromPanel();
    emit nodeShown(FNodeSeqNo);
}

void TFrmNode::FillGrids(int aSeqNo)
{
    TObjList<TSegmentExtended> segments;
    try {
        segments = TSegmentExtendedUtils::GetSegmentExtendedByNode(GlobalData->Db->SDACCon(), aSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QStringLiteral("The segments at the node could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    FNodeNodeSegmentsCount = int(segments.size());
    if (segments.empty())
        return;
    NodeSegmentsGrid->setRowCount(int(segments.size()) + 1);
    int nodeRows = 0;
    QString lastNode;
    for (int row = 0; row < int(segments.size()); ++row) {
        const TSegmentExtended &segment = *segments.at(size_t(row));
        const QString cells[] = {segment.NCO_Name, segment.From_Node_No, segment.To_Node_No, segment.OffSetFrom,
                                 segment.OffSetTo,  segment.CWT_Name,     segment.SEGMENT_NAME};
        for (int column = 0; column < 7; ++column)
            SetCell(NodeSegmentsGrid, row, column, cells[column]);
        const QString other = segment.From_Node_Seq_No != aSeqNo ? segment.From_Node_No : segment.To_Node_No;
        if (other == lastNode)
            continue;
        lastNode = other;
        NodeNodeGrid->setRowCount(std::max(NodeNodeGrid->rowCount(), nodeRows + 2));
        SetCell(NodeNodeGrid, nodeRows++, 0, other);
    }
}

void TFrmNode::ShowAudit(const TDbNode &aNode)
{
    const QString values[] = {aNode.Modify.GetInsertedDateAsStr(), aNode.Modify.INSERTED_BY,
                              aNode.Modify.GetUpdatedDateAsStr(), aNode.Modify.UPDATED_BY};
    for (int i = 0; i < FAuditLabels.size(); ++i)
        FAuditLabels.at(i)->setText(values[i]);
}

std::unique_ptr<TDbNode> TFrmNode::GetShownNode() const
{
    if (FNodeSeqNo <= 0 || !Connected())
        return nullptr;
    return GlobalData->Db->Table<TDbNodeTable>().GetBySeqNo(FNodeSeqNo);
}

std::optional<std::array<double, 3>> TFrmNode::ReadPosition(bool aShowError) const
{
    std::array<double, 3> position{};
    for (int axis = 0; axis < 3; ++axis) {
        const QLineEdit *field = PositionFields().at(axis);
        const std::optional<double> value = ReadNodeCoordinate(field->text());
        if (!value) {
            if (aShowError)
                ErrorDlg(QStringLiteral("Error in value: %1\nA node position lies between -999999999 and 999999999 m.")
                             .arg(field->text()));
            return std::nullopt;
        }
        position[size_t(axis)] = *value;
    }
    return position;
}

bool TFrmNode::PositionTyped() const
{
    for (int axis = 0; axis < 3; ++axis)
        if (PositionFields().at(axis)->text() != FShownPosition.value(axis))
            return true;
    return false;
}

TNodeNewData TFrmNode::GetNodeDataFromPanel() const
{
    TNodeNewData data;
    data.NODE_NO = TrimText(NodeNoEd->text());
    data.DESCRIPTION = TrimText(NodeDescEd->text());
    data.LOCATION_CODE = GetComboTextBeforeTab(cbLocation);
    if (const auto position = ReadPosition(false)) {
        data.X = (*position)[0];
        data.Y = (*position)[1];
        data.Z = (*position)[2];
    }
    return data;
}

bool TFrmNode::ValidateObject()
{
    if (FNodeSeqNo <= 0)
        return true;
    if (const QString refusal = TNodeWriter::CheckTexts(GetNodeDataFromPanel()); !refusal.isEmpty()) {
        ErrorDlg(refusal);
        return false;
    }
    return !PositionTyped() || ReadPosition(true).has_value();
}

bool TFrmNode::SaveNode()
{
    if (FNodeSeqNo <= 0 || !Connected())
        return true;
    const bool moved = PositionTyped();
    if (moved && !ReadPosition(true))
        return false;
    const TNodeNewData data = GetNodeDataFromPanel();
    const TNodeWriteResult result =
        TNodeWriter::Save(*GlobalData->Db, FNodeSeqNo, data, moved, GlobalData->AutomaticSegmentLength, FLoadedStamp);
    if (!result.ok()) {
        ErrorDlg(ShownError(result));
        return false;
    }
    LastNodeData = data;
    if (const int row = FNodes->RowOf(FNodeSeqNo); row >= 0) {
        TNodeSearchRow values = FNodes->RowAt(row);
        const std::unique_ptr<TDbNode> stored = GetShownNode();
        values.Description = data.DESCRIPTION;
        values.LocationCode = data.LOCATION_CODE;
        if (stored) {
            values.X = float(stored->X);
            values.Y = float(stored->Y);
            values.Z = float(stored->Z);
        }
        FNodes->Replace(row, values);
    }
    ShowNodeData(FNodeSeqNo);
    return true;
}

void TFrmNode::ButtonNodeCancelClick()
{
    if (FNodeSeqNo > 0) {
        ShowNodeData(FNodeSeqNo);
        return;
    }
    SetEditMode(false);
    ReportMode(false, false);
}

void TFrmNode::ChangeNodeNo()
{
    if (!FEditMode || !HasNormalAccess())
        return;
    const QString current = NodeNoEd->text();
    std::optional<QString> answer;
    if (AskNewNodeName) {
        answer = AskNewNodeName(current);
    } else {
        bool ok = false;
        const QString text = QInputDialog::getText(this, TranslateText(QStringLiteral("New node name")),
                                                   TranslateText(QStringLiteral("Please enter new node name")),
                                                   QLineEdit::Normal, current, &ok);
        if (ok)
            answer = text;
    }
    if (!answer)
        return;
    const QString name = TrimText(*answer).toUpper();
    if (name == current) {
        InfoDlg(TranslateText(QStringLiteral("The node name has not changed")));
        return;
    }
    if (const QString refusal = TNodeWriter::CheckTexts({name}); !refusal.isEmpty()) {
        ErrorDlg(refusal);
        return;
    }
    if (GlobalData->Db->Table<TDbNodeTable>().Exists(name)) {
        ErrorDlg(QStringLiteral("Cannot change name\nThe given name: %1 already exists in the database").arg(name));
        return;
    }
    NodeNoEd->setText(name);
}

void TFrmNode::AddNodeToList(const TNode &aNode)
{
    FNodes->Append({aNode.node_seq_no, aNode.node_no, aNode.description, aNode.location_code, float(aNode.x),
                    float(aNode.y), float(aNode.z)});
    SetCount(FNodes->rowCount());
    SelectRowOf(aNode.node_seq_no);
}

int TFrmNode::ShowCopyNodeDialog(TNode &aNode)
{
    TFrmCopyNodeDlg dialog(aNode, this);
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

// New nodes come from the shared new-item dialog, which is not part of this page yet.
void TFrmNode::AddNode()
{
    if (!Connected())
        return;
    QString name;
    if (ShowNewItemDialog(nit_Node, &name) > 0)
        JumpToNode(name);
}

void TFrmNode::CopySelectedNode()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected()) {
        InfoDlg(TranslateText(QStringLiteral("A node must be selected")));
        return;
    }
    std::unique_ptr<TNode> node;
    try {
        node = TNode_Utils::GetNodeFromDb(GlobalData->Db->SDACCon(), FNodes->RowAt(current.row()).NodeSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    if (ShowCopyNodeDialog(*node) != 1)
        return;
    node->node_seq_no = 0;
    const TNodeWriteResult result = TNodeWriter::Copy(GlobalData->Db->SDACCon(), *node);
    if (!result.ok()) {
        ErrorDlg(result.Message);
        return;
    }
    AddNodeToList(*node);
}

void TFrmNode::DelNode()
{
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !Connected())
        return;
    const TNodeSearchRow row = FNodes->RowAt(current.row());
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    if (TNodeWriter::IsNodeInUse(con, row.NodeSeqNo)) {
        InfoDlg(TranslateText(QStringLiteral("Can not delete item, item is used")));
        return;
    }
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QStringLiteral("%s"), row.NodeNo)))
        return;
    const TNodeWriteResult result = TNodeWriter::Delete(con, row.NodeSeqNo);
    if (!result.ok()) {
        ErrorDlg(result.Message);
        return;
    }
    FNodes->Remove(FNodes->RowOf(row.NodeSeqNo));
    SetCount(FNodes->rowCount());
    if (FNodes->rowCount() == 0) {
        ClearData(false);
        ReportMode(false, false);
        return;
    }
    List()->setCurrentIndex(FNodes->index(std::min(current.row(), FNodes->rowCount() - 1), 0));
    ShowSelectedRow();
}

void TFrmNode::JumpToNode(const QString &aName)
{
    Init();
    NodeSearchEd->setText(aName);
    cbSearchLocation->setCurrentIndex(0);
    DescSearchEd->clear();
    NodeSearch(false);
}

void TFrmNode::NodeSegmentsGridDblClick(QTableWidget *aGrid)
{
    const int row = aGrid->currentRow();
    if (FEditMode || row < 0 || CellText(aGrid, row, 0).isEmpty())
        return;
    if (aGrid == NodeSegmentsGrid) {
        if (JumpToNCProc)
            JumpToNCProc(CellText(aGrid, row, 0));
        return;
    }
    JumpToNode(CellText(aGrid, row, 0));
}
