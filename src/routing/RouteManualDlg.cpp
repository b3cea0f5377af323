/*
 * Builds a cable route one segment at a time in a modal dialog. Two lists hold the path:
 * FRouteSegments, and FRouteNodes, which is one entry longer because it begins with the cable's
 * from node. Adding or removing a segment changes both and then calls Refresh, which rebuilds the
 * grids, the choices and the button states from them. ShowRouteManualDialog sets CableSeqNo, calls
 * Init and only then runs the dialog; RouteClick stores the path and sets Ok, which decides the
 * length handed back.
 */
#include "RouteManualDlg.h"

#include "AssertionError.h"
#include "CableRouteStore.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "RoutingWidgets.h"
#include "Node.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString SegmentText(const TRouteSegment &aSegment)
{
    return aSegment.NCO_NAME + QStringLiteral(", ") + aSegment.Segment_Name;
}

// The end of the segment that is not aNode, with its name.
int FarNode(const TRouteSegment &aSegment, int aNode, QString *aName = nullptr)
{
    // For a segment between nodes 7 and 9, aNode 7 gives 9 and aNode 9 gives 7; another node
    // throws, and aName is then left as it was.
    if (aSegment.FromNodeSeqNo == aNode) {
        if (aName)
            *aName = aSegment.ToNodeName;
        return aSegment.ToNodeSeqNo;
    }
    if (aSegment.ToNodeSeqNo == aNode) {
        if (aName)
            *aName = aSegment.FromNodeName;
        return aSegment.FromNodeSeqNo;
    }
    throw TAssertionError(QStringLiteral("Opposite node error"));
}
} // namespace

TRouteManualDialog::TRouteManualDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("RouteManualDialog"));
    setWindowTitle(QStringLiteral("Manual route"));
    EditFromNode = new QLineEdit(this);
    EditCable = new QLineEdit(this);
    EditToNode = new QLineEdit(this);
    EditCurrentNode = new QLineEdit(this);
    for (QLineEdit *edit : {EditFromNode, EditCable, EditToNode, EditCurrentNode})
        edit->setReadOnly(true);
    GridChoices = NewRoutingGrid({QStringLiteral("Segment"), QStringLiteral("Node")}, this);
    GridChoices->setColumnWidth(0, 250);
    GridRoute = NewRoutingGrid({QStringLiteral("Segment name"), QStringLiteral("Node")}, this);
    GridRoute->setColumnWidth(0, 250);
    BtnAdd = new QPushButton(QStringLiteral("Add to route"), this);
    BtnRemoveLast = new QPushButton(QStringLiteral("Remove last"), this);
    BtnRoute = new QPushButton(QStringLiteral("Route"), this);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one. They start disabled until Refresh has looked at the path.
    for (QPushButton *button : {BtnAdd, BtnRemoveLast, BtnRoute}) {
        button->setEnabled(false);
        button->setAutoDefault(false);
    }
    LabelGuidance = new QLabel(this);
    LabelGuidance->setWordWrap(true);
    LabelWarning = new QLabel(this);
    LabelWarning->setStyleSheet(QStringLiteral("color: red"));

    auto *ends = new QFormLayout;
    ends->addRow(QStringLiteral("From node"), EditFromNode);
    ends->addRow(QStringLiteral("Cable"), EditCable);
    ends->addRow(QStringLiteral("To node"), EditToNode);
    ends->addRow(QStringLiteral("Current node"), EditCurrentNode);
    auto *choices = new QGroupBox(QStringLiteral("Connected segments"), this);
    auto *choicesLayout = new QVBoxLayout(choices);
    choicesLayout->addWidget(GridChoices);
    choicesLayout->addWidget(BtnAdd, 0, Qt::AlignRight);
    GroupRoute = new QGroupBox(QStringLiteral("Route segments"), this);
    auto *routeLayout = new QVBoxLayout(GroupRoute);
    routeLayout->addWidget(GridRoute);
    auto *routeButtons = new QHBoxLayout;
    routeButtons->addWidget(BtnRemoveLast);
    routeButtons->addStretch();
    routeButtons->addWidget(BtnRoute);
    routeLayout->addLayout(routeButtons);
    auto *grids = new QHBoxLayout;
    grids->addWidget(choices, 1);
    grids->addWidget(GroupRoute, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ends);
    layout->addWidget(LabelGuidance);
    layout->addLayout(grids, 1);
    layout->addWidget(LabelWarning);
    resize(820, 480);

    connect(GridChoices, &QTableWidget::itemSelectionChanged, this, &TRouteManualDialog::ChoiceSelected);
    connect(GridChoices, &QTableWidget::cellDoubleClicked, this, [this] {
        if (FSelectedSegmentSeqNo > 0)
            AddClick();
    });
    connect(BtnAdd, &QPushButton::clicked, this, &TRouteManualDialog::AddClick);
    connect(BtnRemoveLast, &QPushButton::clicked, this, &TRouteManualDialog::RemoveLastClick);
    connect(BtnRoute, &QPushButton::clicked, this, &TRouteManualDialog::RouteClick);
}

TRouteManualDialog::~TRouteManualDialog() = default;

bool TRouteManualDialog::Init()
{
    // AtToNode and FillChoices rely on this record, so the dialog is run only after Init returned
    // true.
    FCObj = GlobalData->Db->Table<TDbCableTagTable>().GetBySeqNo(CableSeqNo);
    if (!FCObj) {
        UserInterface().message(CableGoneText(), TMsgKind::Information);
        return false;
    }
    EditCable->setText(FCObj->CABLE_NAME);
    EditFromNode->setText(FCObj->FROM_NODE_NO);
    EditToNode->setText(FCObj->TO_NODE_NO);
    // Refresh takes the last entry of FRouteNodes, so the from node has to be in the list first.
    FRouteNodes = {FCObj->FROM_NODE_SEQ_NO};
    RunGuarded([this] { Refresh(); });
    return true;
}

bool TRouteManualDialog::AtToNode() const
{
    return !FRouteNodes.isEmpty() && FRouteNodes.last() == FCObj->TO_NODE_SEQ_NO;
}

// Rebuilds the whole display from the path. The old choices leave the grid and both lists before
// new ones load, and the selected segment goes back to 0, so a choice made at the previous node
// can't be added at this one.
void TRouteManualDialog::Refresh()
{
    const int current = FRouteNodes.last();
    LabelWarning->clear();
    FCurrNodeName.clear();
    EditCurrentNode->clear();
    FSelectedSegmentSeqNo = 0;
    GridChoices->setRowCount(0);
    FSegmentOptions.clear();
    FChoices.clear();
    FillRoute();
    BtnAdd->setEnabled(false);
    BtnRemoveLast->setEnabled(!FRouteSegments.empty());
    BtnRoute->setEnabled(AtToNode());
    if (AtToNode())
        LabelGuidance->setText(QStringLiteral("To node has been reached."));
    else
        LabelGuidance->setText(QStringLiteral("Showing all connected segments, that have compatible Segregation code and ")
                               + TranslateText(QStringLiteral("Reference installation method"))
                               + QStringLiteral(", and don't lead to used nodes.\nDouble click segment to add to route."));
    // The node lookup comes after the route grid and the buttons are set; if it throws, they
    // already match the path and the choice grid is empty.
    FCurrNodeName = TNode_Utils::GetNodeFromDb(GlobalData->Db->SDACCon(), current)->node_no;
    EditCurrentNode->setText(FCurrNodeName);
    if (!AtToNode())
        FillChoices(current);
}

// Segregation codes compare as the database compares them: without letter case and trailing blanks.
void TRouteManualDialog::FillChoices(int aCurrentNode)
{
    const int method = FCObj->INSTALLATION_REFERENCE_METHOD;
    for (auto &segment : TRouteUtils::GetAdjacentSegments(GlobalData->Db->SDACCon(), aCurrentNode)) {
        QString farName;
        const int far = FarNode(*segment, aCurrentNode, &farName);
        // FRouteNodes includes the current node, so a segment that starts and ends here is dropped
        // too. With path 5, 8 a segment from 8 to 5 is skipped, while one from 8 to 3 goes on to
        // the next tests.
        if (FRouteNodes.contains(far))
            continue;
        // -1 on the cable accepts segments of every method; a cable with 2 takes only segments
        // with 2.
        if (method != -1 && segment->installation_reference_method != method)
            continue;
        if (QString::compare(TrimText(segment->SEGREGATION_CODE), TrimText(FCObj->SEGREGATION_CODE), Qt::CaseInsensitive) != 0)
            continue;
        // The grid row, FSegmentOptions and FChoices grow together, so one index serves all three.
        // The segment is moved last because the lines before still read it.
        const int row = GridChoices->rowCount();
        GridChoices->setRowCount(row + 1);
        GridChoices->setItem(row, 0, new QTableWidgetItem(SegmentText(*segment)));
        GridChoices->setItem(row, 1, new QTableWidgetItem(farName));
        FSegmentOptions << segment->Segment_Seq_No;
        FChoices.push_back(std::move(segment));
    }
}

void TRouteManualDialog::FillRoute()
{
    GridRoute->setRowCount(int(FRouteSegments.size()));
    Len = 0;
    for (int row = 0; row < int(FRouteSegments.size()); ++row) {
        const TRouteSegment &segment = *FRouteSegments[std::size_t(row)];
        QString reached;
        // Segment n leaves node n of FRouteNodes and reaches node n + 1: with nodes 5, 8, 3, row 0
        // goes from 5 to 8 and row 1 from 8 to 3.
        FarNode(segment, FRouteNodes.at(row), &reached);
        GridRoute->setItem(row, 0, new QTableWidgetItem(SegmentText(segment)));
        GridRoute->setItem(row, 1, new QTableWidgetItem(reached));
        Len += segment.CWY_LENGTH;
    }
    GroupRoute->setTitle(QStringLiteral("Chosen route. %1 segments. Length = %2 m.")
                             .arg(FRouteSegments.size())
                             .arg(FormatFloatPattern(Len, QStringLiteral("0.##"))));
}

void TRouteManualDialog::ChoiceSelected()
{
    const QList<QTableWidgetItem *> selected = GridChoices->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    // 0 stands for no selection. The range test matters because Refresh and FillChoices change the
    // grid before FSegmentOptions.
    FSelectedSegmentSeqNo = row >= 0 && row < FSegmentOptions.size() ? FSegmentOptions.at(row) : 0;
    BtnAdd->setEnabled(FSelectedSegmentSeqNo > 0);
}

void TRouteManualDialog::AddClick()
{
    RunGuarded([this] {
        const int row = int(FSegmentOptions.indexOf(FSelectedSegmentSeqNo));
        if (row < 0)
            return;
        // Worked out before either list changes, so a throw here leaves the path intact.
        const int far = FarNode(*FChoices[std::size_t(row)], FRouteNodes.last());
        // Refresh clears FChoices, so the route keeps a copy of its own.
        FRouteSegments.push_back(std::make_unique<TRouteSegment>(*FChoices[std::size_t(row)]));
        FRouteNodes << far;
        Refresh();
    });
}

void TRouteManualDialog::RemoveLastClick()
{
    RunGuarded([this] {
        // Testing the segments, not the nodes, keeps the from node in FRouteNodes for good.
        if (FRouteSegments.empty())
            return;
        FRouteSegments.pop_back();
        FRouteNodes.removeLast();
        Refresh();
    });
}

void TRouteManualDialog::RouteClick()
{
    RunGuarded([this] {
        // FCObj is tested first because AtToNode dereferences it, and the question comes last so
        // that it is asked only for a complete path.
        if (!FCObj || !AtToNode() || !ConfirmDlg(QStringLiteral("Route cable on selected route?")))
            return;
        QList<int> segments;
        for (const auto &segment : FRouteSegments)
            segments << segment->Segment_Seq_No;
        // If storing throws, Ok stays false and the dialog is not accepted.
        const TStoredRouting stored = TCableRouteStore::StoreRoute(*GlobalData->Db, CableSeqNo, segments, false);
        Len = stored.RoutedLen;
        FCObj->ROUTED_LEN = stored.RoutedLen;
        Ok = true;
        accept();
    });
}

bool ShowRouteManualDialog(int aCableSeqNo, double &aRoutedLen, QWidget *aParent)
{
    TRouteManualDialog dialog(aParent);
    dialog.CableSeqNo = aCableSeqNo;
    aRoutedLen = 0;
    if (!dialog.Init())
        return false;
    dialog.exec();
    // After a cancel Len still holds the sum of the unfinished path, so it counts only together
    // with Ok.
    aRoutedLen = dialog.Ok ? dialog.Len : 0;
    return dialog.Ok;
}
