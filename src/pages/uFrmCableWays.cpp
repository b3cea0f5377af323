/*
 * Searches node connections into a list and shows the current one with its end nodes, length,
 * direction arrow and two tabs, one for its load and one for its cables. A change of row runs the
 * handler set in BuildSearch, which calls ShowCablewayData to load the record into
 * FNode_Connection and refresh the tabs. That handler skips a key that is already loaded, so code
 * that needs a fresh load resets FNode_Connection first. The segment list frame borrows a raw
 * pointer to the same record, set on load and cleared in ClearAll. Edits to the end nodes change
 * the loaded record in memory, and UpdateNode_Connection stores them.
 */
#include "uFrmCableWays.h"

#include "AccessRights.h"
#include "CableWayType.h"
#include "CablewayLoadModel.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "MemDataSet.h"
#include "CablesOnSegmentModel.h"
#include "ufrmReport.h"
#include "Node.h"
#include "NodeConnectionEdit.h"
#include "NodeConnectionListModel.h"
#include "NodeSelectDlg.h"
#include "ReportHelpUnit.h"
#include "ReportSegmentLoad.h"
#include "Node_Connection.h"
#include "SegmentSplitDlg.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UpperCaseEdit.h"
#include "UserInterface.h"
#include "uFrmCableWaySegmentList.h"
#include "uFrmCablesOnSegment.h"
#include "uFrmNodeConnection.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Tests the pointer first, so it can be asked while GlobalData is still null.
bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

// Follows GlobalData and Db without testing them, so call it only when Connected() holds.
QSqlDatabase Con()
{
    return GlobalData->Db->SDACCon();
}

TConnectionNaming Naming()
{
    return TConnectionNaming{GlobalData->ConnectionNamingSeparator, GlobalData->ConnectionNamingSpaced};
}

} // namespace

// The row handler connected in BuildSearch uses the segment list frame that BuildDataPanel
// creates, so no row may become current before both have run.
TfrmCableWays::TfrmCableWays(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("frmCableWays"));
    BuildSearch();
    BuildDataPanel();
}

TfrmCableWays::~TfrmCableWays() = default;

void TfrmCableWays::BuildSearch()
{
    SearchGroup()->setTitle(QStringLiteral("Search Cableways"));
    edNCO_SearchName = NewUpperCaseEdit();
    edNCO_SearchName->setObjectName(QStringLiteral("edNCO_SearchName"));
    cbCablewayType = new QComboBox;
    cbCablewayType->setObjectName(QStringLiteral("cbCablewayType"));
    SearchFields()->addRow(QStringLiteral("Node connection name"), edNCO_SearchName);
    SearchFields()->addRow(QStringLiteral("Cableway type"), cbCablewayType);
    OfferSearch(edNCO_SearchName);
    AddSearchControl(cbCablewayType);
    FModel = new TNodeConnectionListModel(this);
    List()->setModel(FModel);
    List()->setSortingEnabled(true);
    List()->header()->setSortIndicator(0, Qt::AscendingOrder);
    // The selection model comes into being with setModel, so this connect has to follow it.
    // Setting another model later would bring a new selection model without this handler.
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        const int key = SelectedKey();
        // The key is 0 when there is no current row. Comparing it with the loaded record avoids a
        // second load when the same connection becomes current again at another row, for example
        // after sorting.
        if (key > 0 && (!FNode_Connection || FNode_Connection->NCO_SEQ_NO != key))
            RunGuarded([&] {
                // The remembered cableway and segment belong to the connection shown before, so
                // they are dropped before the new one is loaded.
                FFrmCablewaySegmentList->SelectedCablewaySeqNo = 0;
                FFrmCablewaySegmentList->SelectedSegmentSeqNo = 0;
                ShowCablewayData();
            });
    });
    SegmentCountLb = new QLabel;
    SegmentCountLb->setObjectName(QStringLiteral("SegmentCountLb"));
    SegmentCountLb->setWordWrap(true); // two lines beside the Search button in a narrow list
    SearchButtons()->insertWidget(0, SegmentCountLb);
}

void TfrmCableWays::BuildDataPanel()
{
    auto *box = new QGroupBox(QStringLiteral("Cableway data"));
    auto *grid = new QGridLayout(box);
    edNCO_Name = new QLineEdit;
    edNCO_Description = new QLineEdit;
    grid->addWidget(new QLabel(QStringLiteral("Node connection name")), 0, 0);
    grid->addWidget(edNCO_Name, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Description")), 1, 0);
    grid->addWidget(edNCO_Description, 1, 1, 1, 4);
    auto *connection = new QGroupBox(QStringLiteral(" Connection"));
    auto *ends = new QGridLayout(connection);
    // The widget pointers are taken by reference, so each call fills the members of one end. The
    // From and To rows thus get the same layout and the same event filter.
    const auto addEnd = [&](int aRow, const QString &aCaption, QLineEdit *&aNode, QLineEdit *&aLocation, QPushButton *&aPick,
                            QPushButton *&aJump, QLabel *&aPosition) {
        aNode = NewUpperCaseEdit();
        // The filter notes the text of the field when it gains focus, which NodeFieldLeft may fall
        // back on.
        aNode->installEventFilter(this);
        aLocation = new QLineEdit;
        aLocation->setReadOnly(true);
        aPick = new QPushButton(QStringLiteral("..."));
        aJump = new QPushButton(QStringLiteral("Go to"));
        aPosition = new QLabel;
        ends->addWidget(new QLabel(aCaption), aRow, 0);
        ends->addWidget(aNode, aRow, 1);
        ends->addWidget(aLocation, aRow, 2);
        ends->addWidget(aPick, aRow, 3);
        ends->addWidget(aJump, aRow, 4);
        ends->addWidget(aPosition, aRow, 5);
    };
    addEnd(0, QStringLiteral("From Node"), edFrom_Node, edFromLocation, btnPickFrom, btnJumpFrom, lblPosFrom);
    addEnd(1, QStringLiteral("To Node"), edTo_Node, edToLocation, btnPickTo, btnJumpTo, lblPosTo);
    edNCO_Length = new QLineEdit;
    edNCO_Length->setReadOnly(true);
    ends->addWidget(new QLabel(QStringLiteral("Calc. distance [m]")), 2, 0);
    ends->addWidget(edNCO_Length, 2, 1);
    LabelVec = new QLabel;
    LabelDirection = new QLabel;
    PaintBoxDir = new QWidget;
    PaintBoxDir->setFixedSize(40, 40);
    // The box is a plain widget with no painting of its own: eventFilter catches its paint event
    // and draws the arrow.
    PaintBoxDir->installEventFilter(this);
    btnSplit = new QPushButton(QStringLiteral("&Split..."));
    ends->addWidget(LabelVec, 3, 1, 1, 2);
    ends->addWidget(LabelDirection, 3, 3, 1, 2);
    ends->addWidget(PaintBoxDir, 3, 5);
    ends->addWidget(btnSplit, 2, 5);
    grid->addWidget(connection, 2, 0, 1, 5);
    DataLayout()->addWidget(box);
    Tabs = new QTabWidget;
    FFrmCablewaySegmentList = new TfrmCablewaySegmentList;
    // The frame reaches this page only through these callbacks, for reloading the connection,
    // refreshing its list row and deleting it. They are in place before Init is called on the
    // frame.
    FFrmCablewaySegmentList->ShowCablewayData = [this] { ShowCablewayData(); };
    FFrmCablewaySegmentList->vtCableWayUpdateSelected = [this] { vtCableWayUpdateSelected(); };
    FFrmCablewaySegmentList->DeleteNodeConnection = [this](bool aConfirm) { DeleteNodeConnection(aConfirm); };
    FFrmCablewaySegmentList->CablewayType = -1;
    FFrmCablewaySegmentList->Init();
    FFrmCablesOnSegment = new TfrmCablesOnSegment;
    FFrmCablesOnSegment->btnReport->show();
    connect(FFrmCablesOnSegment->btnReport, &QPushButton::clicked, this, [this] { RunGuarded([&] { CabOnCablewayReport(); }); });
    Tabs->addTab(FFrmCablewaySegmentList, QStringLiteral("Load"));
    Tabs->addTab(FFrmCablesOnSegment, QStringLiteral("Cables"));
    DataLayout()->addWidget(Tabs, 1);
    // ShowCablewayData loads the cables only while their tab is open, so a switch of tab has to
    // load what it reveals. Index 0 is Load and 1 is Cables, by the order of the addTab calls. The
    // connect comes after those calls because adding the first tab already changes the current
    // index.
    connect(Tabs, &QTabWidget::currentChanged, this, [this](int aTab) {
        const int key = SelectedKey();
        if (key > 0)
            RunGuarded([&] {
                if (aTab == 0)
                    FFrmCablewaySegmentList->ShowLoad(key, -1);
                else
                    FFrmCablesOnSegment->ShowCables(key);
            });
    });
    connect(btnPickFrom, &QPushButton::clicked, this, [this] { RunGuarded([&] { PickNode(true); }); });
    connect(btnPickTo, &QPushButton::clicked, this, [this] { RunGuarded([&] { PickNode(false); }); });
    // JumpToNode is optional, and without it the button does nothing.
    connect(btnJumpFrom, &QPushButton::clicked, this, [this] {
        if (JumpToNode)
            JumpToNode(edFrom_Node->text());
    });
    connect(btnJumpTo, &QPushButton::clicked, this, [this] {
        if (JumpToNode)
            JumpToNode(edTo_Node->text());
    });
    connect(btnSplit, &QPushButton::clicked, this, [this] { RunGuarded([&] { SplitClick(); }); });
    // editingFinished comes both with Enter and with loss of focus, so NodeFieldLeft must cope
    // with being called again for a text it has already dealt with.
    connect(edFrom_Node, &QLineEdit::editingFinished, this, [this] { RunGuarded([&] { NodeFieldLeft(true); }); });
    connect(edTo_Node, &QLineEdit::editingFinished, this, [this] { RunGuarded([&] { NodeFieldLeft(false); }); });
    // Comes last because SetEditMode touches the buttons, fields and frames created above.
    SetEditMode(false);
}

QWidget *TfrmCableWays::SearchBox() const
{
    return edNCO_SearchName;
}

void TfrmCableWays::Init()
{
    // Makes repeated calls harmless: JumpToCableway calls Init each time, and the lists and fields
    // are not reset again once the page is initialized.
    if (FormInitialized)
        return;
    TObjectPage::Init();
    ClearAll();
    if (Connected())
        RunGuarded([&] { LoadDataToComboboxes(false); });
    FModel->SetRows({});
    UpdateCountLabel();
}

void TfrmCableWays::LoadTexts()
{
    TObjectPage::LoadTexts();
    FFrmCablewaySegmentList->Init();
}

void TfrmCableWays::LoadDataToComboboxes(bool aKeepOld)
{
    if (!Connected())
        return;
    // Read before clear() empties the combo. The choice is kept by its name, not by its key.
    const QString kept = cbCablewayType->currentText();
    cbCablewayType->clear();
    // The blank item carries 0, the type number the search receives when no type is chosen.
    cbCablewayType->addItem(QString(), 0);
    for (const auto &type : TCableWayTypeUtils::LoadAllCableWayTypes(Con(), QString()))
        cbCablewayType->addItem(type->CWT_NAME, type->CWT_SEQ_NO);
    // findText gives -1 for a type that no longer exists, and max turns that into 0, the blank
    // item.
    cbCablewayType->setCurrentIndex(aKeepOld ? std::max(0, cbCablewayType->findText(kept)) : 0);
}

void TfrmCableWays::ClearAll()
{
    for (QLineEdit *edit : {edNCO_Name, edNCO_Description, edFrom_Node, edTo_Node, edFromLocation, edToLocation, edNCO_Length})
        edit->clear();
    for (QLabel *label : {lblPosFrom, lblPosTo, LabelVec, LabelDirection})
        label->clear();
    // The frame's borrowed pointer is cleared before the record is released below, so it does not
    // point at a freed object.
    FFrmCablewaySegmentList->Node_Connection = nullptr;
    FFrmCablewaySegmentList->Model().SetRows({}, {});
    FFrmCablesOnSegment->ClearAll();
    FNode_Connection.reset();
    // From here on the arrow box paints only its white background, until a direction has been
    // worked out again.
    FDirValid = false;
    PaintBoxDir->update();
}

void TfrmCableWays::ClearSearch()
{
    edNCO_SearchName->clear();
    // The combo has no items at all if it was never filled, as without a connection. Index -1 then
    // stands for no choice.
    cbCablewayType->setCurrentIndex(cbCablewayType->count() > 0 ? 0 : -1);
    FModel->SetRows({});
    UpdateCountLabel();
}

// Adds up the counts the rows carry: rows with 2 cableways and 5 segments, and 1 and 3, give a row
// count of 2, 3 cableways and 8 segments. Call it after the rows or their counts have changed.
void TfrmCableWays::UpdateCountLabel()
{
    int cableways = 0, segments = 0;
    for (const auto &row : FModel->Rows()) {
        cableways += row.CWYCount;
        segments += row.SegCount;
    }
    SetCount(int(FModel->Rows().size()));
    SegmentCountLb->setText(QStringLiteral("    Cableway count : %1    Segment count : %2").arg(cableways).arg(segments));
}

void TfrmCableWays::CableWaySearch(bool aUseLike)
{
    if (!Connected())
        return;
    FModel->SetRows(TNodeConnectionSearch::Search(Con(), edNCO_SearchName->text(), cbCablewayType->currentData().toInt(),
                                                  aUseLike));
    // Sorted before a row is selected, so that row 0 is the one shown at the top.
    FModel->sort(List()->header()->sortIndicatorSection(), List()->header()->sortIndicatorOrder());
    if (FModel->rowCount() > 0) {
        // Forces the load. If the first hit were the connection already shown, the row handler
        // would find the same key and keep the data read earlier.
        FNode_Connection.reset();
        SelectRow(0);
    } else {
        ReportMode(false, false);
        SetEditMode(false);
        ClearAll();
    }
    UpdateCountLabel();
}

void TfrmCableWays::JumpToCableway(const QString &aName)
{
    Init();
    // Drops a cableway type left from an earlier search, which could otherwise exclude the
    // connection to jump to.
    ClearSearch();
    edNCO_SearchName->setText(aName);
    FNode_Connection.reset();
    CableWaySearch(false);
}

// Returns 0 when there is no current row, which callers treat as no selection. The view row is
// used directly as the index into Rows(), so this holds only while the list shows FModel itself,
// without a proxy in between.
int TfrmCableWays::SelectedKey() const
{
    const QModelIndex current = List()->currentIndex();
    return current.isValid() ? FModel->Rows().at(current.row()).NCO_SEQ_NO : 0;
}

bool TfrmCableWays::HasSelection() const
{
    return SelectedKey() > 0;
}

// Making the row current runs the handler from BuildSearch, so this also loads the connection if
// its key differs from the loaded one.
void TfrmCableWays::SelectRow(int aRow)
{
    List()->setCurrentIndex(FModel->index(aRow, 0));
    List()->scrollTo(FModel->index(aRow, 0));
}

void TfrmCableWays::ShowCablewayData()
{
    const int key = SelectedKey();
    if (key <= 0)
        return;
    // Goes first because it gives the segment list frame its Node_Connection and length settings
    // before the load is shown.
    ShowNodeConnection(key);
    FFrmCablewaySegmentList->ShowLoad(key, -1);
    // The cables are left unread while their tab is hidden. The tab handler reads them when it is
    // opened.
    if (Tabs->currentIndex() == 1)
        FFrmCablesOnSegment->ShowCables(key);
}

// Replaces the loaded record and fills the fields from what is stored, so unsaved changes are
// lost. It throws if there is no record for the key, and callers must be ready for that.
void TfrmCableWays::ShowNodeConnection(int aNCO_SEQ_NO)
{
    SetEditMode(false);
    ReportMode(true, false);
    FNode_Connection = TNode_ConnectionUtils::Load(Con(), aNCO_SEQ_NO);
    if (!FNode_Connection)
        throw TObjectError(QStringLiteral("No Node data found for Seq No: %1").arg(aNCO_SEQ_NO));
    // Keeps the name as stored, so that UpdateNode_Connection can hand CheckUpdate both the old
    // and the edited name.
    FStoredName = FNode_Connection->NCO_NAME;
    // Each load creates a new object, so the frame must be given the new pointer every time.
    FFrmCablewaySegmentList->Node_Connection = FNode_Connection.get();
    FFrmCablewaySegmentList->AutomaticLength = DomainSettings().AutomaticSegmentLength;
    FFrmCablewaySegmentList->DefCablewayDistance = GlobalData->DefCablewayDistance;
    edNCO_Name->setText(FNode_Connection->NCO_NAME);
    edNCO_Description->setText(FNode_Connection->NCO_DESCRIPTION);
    const TConnectionEnds ends = TNodeConnectionSearch::Ends(Con(), aNCO_SEQ_NO);
    edFrom_Node->setText(ends.fromNo);
    edFromLocation->setText(ends.fromLocation);
    edTo_Node->setText(ends.toNo);
    edToLocation->setText(ends.toLocation);
    ShowNodeLabels();
    // Repeated on purpose: the call at the top ran with the previous record or none, while the
    // buttons and node fields depend on whether a record is loaded.
    SetEditMode(false);
}

// Works from the node numbers in the loaded record, not from the stored connection. TakeNode can
// therefore show positions and length for a node that has not been saved yet.
void TfrmCableWays::ShowNodeLabels()
{
    const int from = FNode_Connection->NCO_FROM_NODE_SEQ_NO;
    const int to = FNode_Connection->NCO_TO_NODE_SEQ_NO;
    lblPosFrom->setText(TNode_Utils::GetLabelPositionForNode(Con(), from, -1));
    lblPosTo->setText(TNode_Utils::GetLabelPositionForNode(Con(), to, -1));
    edNCO_Length->setText(FormatFloatPattern(TNode_Utils::GetDistanceBetweenNodes(Con(), from, to), QStringLiteral("0.00")));
    UpdateDirectionLabels();
}

void TfrmCableWays::UpdateDirectionLabels()
{
    const auto from = TNode_Utils::GetNodeFromDb(Con(), FNode_Connection->NCO_FROM_NODE_SEQ_NO);
    const auto to = TNode_Utils::GetNodeFromDb(Con(), FNode_Connection->NCO_TO_NODE_SEQ_NO);
    if (!from || !to)
        return;
    LabelVec->setText(TNode_Utils::GetLabelPositionForNode(Con(), from->node_seq_no, to->node_seq_no));
    // The vector runs from the From node to the To node: from (1, 2, 3) to (4, 2, 1) it is (3, 0,
    // -2). Swapping the ends turns the arrow round.
    FNCDirX = to->x - from->x;
    FNCDirY = to->y - from->y;
    FNCDirZ = to->z - from->z;
    LabelDirection->setText(TNodeConnectionSearch::DirectionText(FNCDirX, FNCDirY, FNCDirZ, from->z, to->z));
    // Set only after all three parts are known, since the paint code uses them as soon as this is
    // true.
    FDirValid = true;
    PaintBoxDir->update();
}

// Must run while aBox handles its paint event, as Qt allows painting on a widget only then. The
// call comes from eventFilter. Elsewhere, use PaintBoxDir->update() to ask for a redraw.
void TfrmCableWays::DrawDirectionArrow(QWidget *aBox)
{
    QPainter painter(aBox);
    painter.fillRect(aBox->rect(), Qt::white);
    if (!FDirValid)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x79, 0xBA, 0xAD), 1.5));
    const std::vector<QPoint> points = TNodeConnectionSearch::ArrowPoints(FNCDirX, FNCDirY, FNCDirZ);
    painter.drawPolyline(points.data(), int(points.size()));
}

bool TfrmCableWays::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == PaintBoxDir && aEvent->type() == QEvent::Paint) {
        DrawDirectionArrow(PaintBoxDir);
        // Returning true ends the event here, so the widget's own paint handler does not run after
        // the arrow is drawn.
        return true;
    }
    // Only notes the text. The event is passed on below, so the field still takes the focus as
    // usual.
    if ((aWatched == edFrom_Node || aWatched == edTo_Node) && aEvent->type() == QEvent::FocusIn)
        FOldNodeNo = static_cast<QLineEdit *>(aWatched)->text();
    return TObjectPage::eventFilter(aWatched, aEvent);
}

// Asks the database on each call and answers false when no connection is loaded.
bool TfrmCableWays::HasRoutedCables() const
{
    return FNode_Connection && TNode_ConnectionUtils::GetCableCountInNC(Con(), FNode_Connection->NCO_SEQ_NO) > 0;
}

// Sets what can be edited or clicked from the mode, the access right and the loaded record. In
// edit mode with normal access, a connection with 3 routed cables has an editable description but
// locked node fields.
void TfrmCableWays::SetEditMode(bool aValue)
{
    TObjectPage::SetEditMode(aValue);
    const bool normal = Connected() && HasNormalAccess();
    const bool shown = FNode_Connection != nullptr;
    // The cable count is asked last, so the database is queried only when the other conditions
    // already allow the nodes to change.
    const bool nodesFree = aValue && normal && shown && !HasRoutedCables();
    // Under ConnectionNaming the name is built from the two nodes, so it cannot be typed.
    // GlobalData is tested for null because the constructor also comes through here.
    edNCO_Name->setReadOnly(!(aValue && normal && !(GlobalData && GlobalData->ConnectionNaming)));
    edNCO_Description->setReadOnly(!(aValue && normal));
    for (QLineEdit *edit : {edFrom_Node, edTo_Node})
        edit->setReadOnly(!nodesFree);
    btnPickFrom->setEnabled(nodesFree);
    btnPickTo->setEnabled(nodesFree);
    btnJumpFrom->setEnabled(!aValue && shown);
    btnJumpTo->setEnabled(!aValue && shown);
    // Jump and split leave or change the shown connection, so they are available only outside edit
    // mode.
    btnSplit->setEnabled(!aValue && normal && shown);
    FFrmCablesOnSegment->btnUnrouteAll->setEnabled(normal);
    FFrmCablesOnSegment->btnMove->setEnabled(normal);
    FFrmCablesOnSegment->btnUnroute->setEnabled(normal && shown);
    FFrmCablesOnSegment->SetEditMode(aValue);
}

// Does nothing unless ConnectionNaming is on. It reads the node fields, so they must hold the new
// numbers before the call.
void TfrmCableWays::RenameFromNodes()
{
    if (GlobalData && GlobalData->ConnectionNaming)
        edNCO_Name->setText(MakeConnectionName(TrimText(edFrom_Node->text()), TrimText(edTo_Node->text()), Naming()));
}

// Puts a node at one end of the loaded record, in memory only, until UpdateNode_Connection stores
// it. An unknown number is ignored without a message, so NodeFieldLeft checks the number itself
// first.
void TfrmCableWays::TakeNode(bool aFromEnd, const QString &aNodeNo)
{
    const int node = TNode_Utils::GetNodeSeqNo(Con(), aNodeNo);
    if (!FNode_Connection || node <= 0)
        return;
    (aFromEnd ? edFrom_Node : edTo_Node)->setText(TrimText(aNodeNo).toUpper());
    (aFromEnd ? edFromLocation : edToLocation)->setText(TNode_Utils::GetLocationForNode(Con(), node));
    (aFromEnd ? FNode_Connection->NCO_FROM_NODE_SEQ_NO : FNode_Connection->NCO_TO_NODE_SEQ_NO) = node;
    // The name is built from the field texts and the labels from the record's node numbers, so
    // both calls come after the assignments above.
    RenameFromNodes();
    ShowNodeLabels();
}

void TfrmCableWays::PickNode(bool aFromEnd)
{
    // The dialog is created on first use and reused until ClearNodeDlg deletes it.
    if (!FNodeSelectDialog)
        FNodeSelectDialog = new TNodeSelectDialog(this);
    if (FNodeSelectDialog->exec() == QDialog::Accepted)
        TakeNode(aFromEnd, FNodeSelectDialog->SelectedNode_No);
}

void TfrmCableWays::NodeFieldLeft(bool aFromEnd)
{
    QLineEdit *field = aFromEnd ? edFrom_Node : edTo_Node;
    // FLeaving blocks the second call that comes when the message below takes the focus from the
    // field and editingFinished is raised again.
    if (FLeaving || field->isReadOnly() || !FNode_Connection)
        return;
    // The node the shown connection holds at this end, which a failed entry puts back.
    const auto held = TNode_Utils::GetNodeFromDb(
        Con(), aFromEnd ? FNode_Connection->NCO_FROM_NODE_SEQ_NO : FNode_Connection->NCO_TO_NODE_SEQ_NO);
    // If the held node cannot be read, the text noted when the field gained focus is used.
    const QString heldNo = held ? held->node_no : FOldNodeNo;
    const QString text = TrimText(field->text());
    // Case does not count as a change: with N12 held, typing n12 ends here without a lookup or a
    // message.
    if (text.compare(heldNo, Qt::CaseInsensitive) == 0)
        return;
    if (TNode_Utils::GetNodeSeqNo(Con(), text) > 0) {
        TakeNode(aFromEnd, text);
        return;
    }
    FLeaving = true;
    InfoDlg(QStringLiteral("The node: ") + text + QStringLiteral(" is not found."));
    field->setText(heldNo);
    FLeaving = false;
    // Waits for the event loop, because the focus is still on its way to another widget and would
    // move on after a direct call. With the field as context, the call is dropped if the field is
    // destroyed first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

// Checks and stores the edits, returning true only when they were written. After a refusal or an
// error the message is shown and the entries stay in the fields.
bool TfrmCableWays::UpdateNode_Connection()
{
    if (!FNode_Connection)
        return false;
    // Edits go into a copy, so a refused or failed update leaves the loaded record's name and
    // description as they were.
    TNode_Connection changed = *FNode_Connection;
    changed.NCO_NAME = TrimText(edNCO_Name->text());
    changed.NCO_DESCRIPTION = edNCO_Description->text();
    const QString refusal =
        TNodeConnectionEdit::CheckUpdate(Con(), changed, TrimText(edFrom_Node->text()), TrimText(edTo_Node->text()), FStoredName);
    // An empty text means the update is allowed. Otherwise the text is the reason to show.
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return false;
    }
    try {
        TNodeConnectionEdit::Update(Con(), changed, DomainSettings().AutomaticSegmentLength);
    } catch (const std::exception &error) {
        ErrorDlg(ErrorText(error));
        return false;
    }
    *FNode_Connection = changed;
    // The row may be missing from the list. If it is there, only its name is replaced and its
    // cableway and segment counts are kept.
    const int row = FModel->RowOf(changed.NCO_SEQ_NO);
    if (row >= 0) {
        TNodeConnectionRow value = FModel->Rows().at(row);
        value.NCO_Name = changed.NCO_NAME;
        FModel->Replace(row, value);
    }
    // Reads the record back, which also leaves edit mode and renews FStoredName for the next
    // update.
    ShowNodeConnection(changed.NCO_SEQ_NO);
    return true;
}

void TfrmCableWays::ButtonCancelClick()
{
    const int key = SelectedKey();
    // Clearing the fields would not be enough, since TakeNode may have changed the loaded record.
    // Loading it again discards those node numbers too.
    if (key > 0)
        RunGuarded([&] { ShowNodeConnection(key); });
    SetEditMode(false);
    ReportMode(true, false);
}

void TfrmCableWays::vtCableWayUpdateSelected()
{
    const int key = SelectedKey();
    if (key <= 0)
        return;
    // The name is blank and the type 0, so the key alone selects the row. It is found even if it
    // no longer matches the filters on the page.
    const QList<TNodeConnectionRow> rows = TNodeConnectionSearch::Search(Con(), QString(), 0, false, key);
    const int row = FModel->RowOf(key);
    if (!rows.isEmpty() && row >= 0)
        FModel->Replace(row, rows.first());
}

void TfrmCableWays::AddNodeConnection()
{
    if (!Connected() || !HasNormalAccess())
        return;
    TfrmNodeConnection editor(this);
    editor.AutomaticNaming = GlobalData->ConnectionNaming;
    editor.Naming = Naming();
    editor.AutomaticLength = DomainSettings().AutomaticSegmentLength;
    if (editor.exec() == QDialog::Accepted) {
        const auto stored = TNode_ConnectionUtils::Load(Con(), editor.iNCO_SEQ_No);
        // The new row starts with both counts at 0. The name is read back from the database and
        // left empty if the record cannot be loaded.
        FModel->Append({editor.iNCO_SEQ_No, stored ? stored->NCO_NAME : QString(), 0, 0});
        // Also loads the new connection through the row handler, giving the segment list frame the
        // Node_Connection it needs before AddCableWay.
        SelectRow(FModel->RowOf(editor.iNCO_SEQ_No));
        // Takes away the current segment row, so AddCableWay starts with none selected.
        FFrmCablewaySegmentList->List()->setCurrentIndex({});
        FFrmCablewaySegmentList->AddCableWay();
    }
    UpdateCountLabel();
}

void TfrmCableWays::CopyNodeConnection()
{
    if (!Connected() || !HasNormalAccess() || !FNode_Connection)
        return;
    TfrmNodeConnection editor(this);
    editor.CopyMode = true;
    editor.Node_Connection = FNode_Connection.get();
    editor.AutomaticNaming = GlobalData->ConnectionNaming;
    editor.Naming = Naming();
    editor.AutomaticLength = DomainSettings().AutomaticSegmentLength;
    // The editor writes the connection and the checked cableways in one transaction.
    if (editor.exec() == QDialog::Accepted) {
        // Added with no name and zero counts as a placeholder. The refresh below fills in the
        // stored values, and it must follow SelectRow because it works on the selected key.
        FModel->Append({editor.iNCO_SEQ_No, QString(), 0, 0});
        SelectRow(FModel->RowOf(editor.iNCO_SEQ_No));
        vtCableWayUpdateSelected();
    }
    UpdateCountLabel();
}

// Deletes the selected connection unless CheckDelete gives a reason against it. Passing aConfirm
// as false skips only the question, not that check.
void TfrmCableWays::DeleteNodeConnection(bool aConfirm)
{
    if (!Connected() || !HasNormalAccess())
        return;
    const int key = SelectedKey();
    if (key <= 0) {
        InfoDlg(QStringLiteral("Please choose a ") + TNodeConnectionEdit::ConnectionWord());
        return;
    }
    const QString refusal = TNodeConnectionEdit::CheckDelete(Con(), key);
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    const QString name = FModel->Rows().at(FModel->RowOf(key)).NCO_Name;
    if (aConfirm && !ConfirmDlg(QStringLiteral("Do you want to delete connection: ") + name + QStringLiteral("?")))
        return;
    // The database comes first, so if the delete throws, the row stays in the list.
    TNode_ConnectionUtils::DeleteNodeConnection(Con(), key);
    FNode_Connection.reset();
    FModel->Remove(FModel->RowOf(key));
    UpdateCountLabel();
    if (FModel->rowCount() > 0) {
        SelectRow(0);
        // Called directly because row 0 may already be current, in which case SelectRow raises no
        // change and the handler would not run.
        ShowCablewayData();
    } else {
        ClearAll();
        ReportMode(false, false);
        SetEditMode(false);
    }
}

void TfrmCableWays::SplitClick()
{
    if (!FNode_Connection || !HasNormalAccess())
        return;
    // When the dialog reports success, the list is searched again with the filters on the page, so
    // the first hit becomes current, not necessarily the connection that was split.
    if (ShowSegmentSplitDialog(FNode_Connection.get(), this))
        CableWaySearch(true);
}

void TfrmCableWays::SegmentLoadReport()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    TFrmSegmentLoad report(window());
    report.EditNodeConnectionName->setText(edNCO_SearchName->text());
    report.exec();
}

void TfrmCableWays::CablewaySearchListReport()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    // The report is built from the filter fields, not from the listed rows. If a filter was
    // changed after the last search, the two can differ.
    TReports::CreateCableWayReport(GlobalData->Db->SDACCon(), TrimText(edNCO_SearchName->text()),
                                   cbCablewayType->currentData().toInt());
}

void TfrmCableWays::CabOnCablewayReport()
{
    const int key = SelectedKey();
    if (key <= 0)
        return;
    // The cables are loaded here because their tab may never have been opened for this connection,
    // and the count and the report both read that frame's model.
    FFrmCablesOnSegment->ShowCables(key);
    const int count = FFrmCablesOnSegment->Model().CableCount();
    if (count == 0) {
        InfoDlg(QStringLiteral("No cables on segment"));
        return;
    }
    TMemDataSet report;
    TCablesOnSegment::FillReport(FFrmCablesOnSegment->Model().Rows(), report);
    ShowDataSetReport(report, QStringLiteral("Cables on ") + TNodeConnectionEdit::ConnectionWord(),
                      QStringLiteral("Cable count = %1").arg(count), true, QString());
}

void TfrmCableWays::ClearNodeDlg()
{
    delete FNodeSelectDialog;
    // Set to null so that PickNode creates a new dialog next time instead of using the deleted
    // one.
    FNodeSelectDialog = nullptr;
}

void TfrmCableWays::SetJumpToCableProc(TJumpProc aProc)
{
    // Copied first and moved second. In the reverse order this member would receive the emptied
    // function.
    FJumpToCableProc = aProc;
    FFrmCablesOnSegment->JumpToCableProc = std::move(aProc);
}
