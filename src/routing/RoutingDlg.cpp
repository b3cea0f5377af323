/*
 * Shows one cable, searches for routes between its end nodes and stores the chosen one. SetData
 * loads the cable into CObj, its via nodes and the segment usage, which the later steps read.
 * FindRouteClick checks the input, has NewFinder build a fresh FFinder, runs one of two searches
 * and lists the result. FListed holds pointers into the finder's FinalRouteList in the order of
 * the list widget, so a row number there is an index into FListed, and it must be emptied before
 * the finder goes. RouteCableClick stores the selected route, sets Ok and closes the dialog.
 */
#include "RoutingDlg.h"

#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "CableRouteStore.h"
#include "Cable_Via.h"
#include "DbCableTagTable.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "RouteSearchProgressDlg.h"
#include "RoutingWidgets.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {
// Lengths closer than this, in metres, count as equal when routes are sorted, so that rounding
// noise does not reorder them.
constexpr double kSameLength = 1e-9;

QLineEdit *ReadOnlyEdit(QWidget *aParent)
{
    auto *edit = new QLineEdit(aParent);
    edit->setReadOnly(true);
    return edit;
}

QString MethodName(int aMethod)
{
    // The list index is the method number: 1 gives One layer, a negative number a dash, and a
    // number past the end, such as 5, an empty text. The order must therefore stay.
    static const QStringList names{QStringLiteral("Area"), QStringLiteral("One layer"),
                                   QStringLiteral("One layer with spacing"), QStringLiteral("One layer triplex"),
                                   QStringLiteral("One layer incl. Cable spacing")};
    return aMethod < 0 ? QStringLiteral("-") : names.value(aMethod);
}

TDbObj &Project()
{
    return *GlobalData->Db;
}
} // namespace

TRoutingDialog::TRoutingDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("RoutingDialog"));
    // Nine columns with blank titles; ShowRoute sets titles and widths, and its loop and width
    // table count on nine.
    GridDetails = NewRoutingGrid(QStringList(9, QString()), this);
    GridDetails->horizontalHeader()->setStretchLastSection(false);
    GridDetails->setMinimumHeight(180);
    auto *top = new QHBoxLayout;
    top->addWidget(BuildCableInfo(), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(BuildRouteOptions());
    right->addWidget(BuildRoutes(), 1);
    top->addLayout(right, 1);
    auto *details = new QGroupBox(QStringLiteral("Route details"), this);
    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->addWidget(GridDetails);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(details, 1);
    resize(980, 720);

    // The two radio buttons exclude each other, so the toggled signal of one reports every change
    // of mode. The connections come after the widgets are built, which keeps the initial
    // setChecked from calling ModeChanged.
    connect(RbShortest, &QRadioButton::toggled, this, &TRoutingDialog::ModeChanged);
    connect(BtnFindRoute, &QPushButton::clicked, this, &TRoutingDialog::FindRouteClick);
    connect(BtnRouteCable, &QPushButton::clicked, this, &TRoutingDialog::RouteCableClick);
    // The current row also changes when code clears the list or selects row 0, so ShowRoute runs
    // then too and needs no separate call.
    connect(ListRoutes, &QListWidget::currentRowChanged, this, [this] { RunGuarded([this] { ShowRoute(); }); });
    connect(GridDetails, &QTableWidget::cellDoubleClicked, this,
            [] { UserInterface().message(QStringLiteral("Used to show segment for row"), TMsgKind::Information); });
}

TRoutingDialog::~TRoutingDialog() = default;

// The fields are children of the group and are deleted with it; they stay empty until
// FillCableInfo runs.
QGroupBox *TRoutingDialog::BuildCableInfo()
{
    auto *group = new QGroupBox(QStringLiteral("Cable info"), this);
    group->setMinimumWidth(420);
    EditCableName = ReadOnlyEdit(group);
    EditDescription = ReadOnlyEdit(group);
    EditStatus = ReadOnlyEdit(group);
    EditSegregation = ReadOnlyEdit(group);
    EditCableType = ReadOnlyEdit(group);
    EditCableTypeDesc = ReadOnlyEdit(group);
    LabelCableSize = new QLabel(group);
    EditFromTag = ReadOnlyEdit(group);
    EditToTag = ReadOnlyEdit(group);
    EditFromNode = ReadOnlyEdit(group);
    EditToNode = ReadOnlyEdit(group);
    EditViaNodes = ReadOnlyEdit(group);
    auto *type = new QHBoxLayout;
    type->addWidget(EditCableType);
    type->addWidget(EditCableTypeDesc, 1);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Cable name"), EditCableName);
    form->addRow(QStringLiteral("Description"), EditDescription);
    form->addRow(QStringLiteral("Cable status"), EditStatus);
    form->addRow(QStringLiteral("Segregation"), EditSegregation);
    form->addRow(QStringLiteral("Cable type"), type);
    form->addRow(QStringLiteral("Cable size"), LabelCableSize);
    // Each end: its tag, and beside it the node.
    for (const auto &[caption, tag, node] : {std::tuple{QStringLiteral("From tag"), EditFromTag, EditFromNode},
                                             std::tuple{QStringLiteral("To tag"), EditToTag, EditToNode}}) {
        auto *end = new QHBoxLayout;
        end->addWidget(tag, 1);
        end->addWidget(new QLabel(QStringLiteral("Node"), group));
        end->addWidget(node, 1);
        form->addRow(caption, end);
    }
    form->addRow(QStringLiteral("Via nodes"), EditViaNodes);
    return group;
}

QGroupBox *TRoutingDialog::BuildRouteOptions()
{
    auto *group = new QGroupBox(QStringLiteral("Route options"), this);
    RbShortest = new QRadioButton(QStringLiteral("Shortest path only"), group);
    RbAllPaths = new QRadioButton(QStringLiteral("All paths"), group);
    // Has to agree with the disabled limits and the Find Route caption below, since ModeChanged is
    // not connected yet.
    RbShortest->setChecked(true);
    auto *modes = new QButtonGroup(group);
    modes->addButton(RbShortest);
    modes->addButton(RbAllPaths);
    // Allowing digits alone keeps out signs and decimals; an empty field passes, and ReadLimit
    // takes it as 0. One validator serves both fields.
    const auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), group);
    EditLength = new QLineEdit(QStringLiteral("200"), group);
    EditSegments = new QLineEdit(QStringLiteral("25"), group);
    for (QLineEdit *edit : {EditLength, EditSegments}) {
        edit->setValidator(digits);
        edit->setEnabled(false);
        edit->setMaximumWidth(70);
    }
    BtnFindRoute = new QPushButton(QStringLiteral("Find Route"), group);
    BtnFindRoute->setAutoDefault(false);
    auto *limits = new QHBoxLayout;
    limits->addWidget(new QLabel(QStringLiteral("Length"), group));
    limits->addWidget(EditLength);
    limits->addWidget(new QLabel(QStringLiteral("m"), group));
    limits->addWidget(new QLabel(QStringLiteral("Segments:"), group));
    limits->addWidget(EditSegments);
    limits->addWidget(new QLabel(QStringLiteral("0 = unlimited"), group));
    limits->addStretch();
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(RbShortest);
    layout->addWidget(RbAllPaths);
    layout->addLayout(limits);
    layout->addWidget(BtnFindRoute, 0, Qt::AlignLeft);
    return group;
}

QGroupBox *TRoutingDialog::BuildRoutes()
{
    auto *group = new QGroupBox(QStringLiteral("Routes"), this);
    LabelRouteCount = new QLabel(group);
    LabelRouteCount->setToolTip(QStringLiteral("List all"));
    LabelSearchEnd = new QLabel(group);
    LabelSearchEnd->setStyleSheet(QStringLiteral("color: #a00000"));
    ListRoutes = new QListWidget(group);
    BtnRouteCable = new QPushButton(QStringLiteral("Route cable"), group);
    BtnRouteCable->setAutoDefault(false);
    // SetData turns it on when UsedRouted is false for the cable.
    BtnRouteCable->setEnabled(false);
    auto *count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Routes found:"), group));
    count->addWidget(LabelRouteCount);
    count->addWidget(LabelSearchEnd, 1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(count);
    layout->addWidget(ListRoutes, 1);
    layout->addWidget(BtnRouteCable, 0, Qt::AlignRight);
    return group;
}

void TRoutingDialog::SetText()
{
    setWindowTitle(QStringLiteral("Cable routing"));
}

// TagSeqNo must be set first. Without a cable the rest is skipped and CObj stays null, which the
// click handlers test.
void TRoutingDialog::SetData()
{
    if (!LoadCable())
        return;
    TDbObj &db = Project();
    // FillCableInfo and the search code dereference via_nodes, so the list is created before them,
    // even when it is empty.
    CObj->via_nodes = std::make_unique<QList<int>>(TCable_Via_Utils::GetViaNodes(db.SDACCon(), TagSeqNo));
    SegmentUsageList = std::make_unique<TQvx_Segment_Usage_List>();
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(db.SDACCon(), *SegmentUsageList, QString(), true,
                                                           CObj->INSTALLATION_REFERENCE_METHOD == -1);
    FillCableInfo();
    for (QWidget *edit : {EditFromTag, EditToTag, EditFromNode, EditToNode, EditViaNodes})
        edit->setEnabled(false);
    BtnFindRoute->setEnabled(true);
    RbShortest->setEnabled(true);
    RbAllPaths->setEnabled(true);
    // The button can be on while no route is listed; RouteCableClick then asks for a selection.
    BtnRouteCable->setEnabled(!db.Table<TDbCableTagTable>().UsedRouted(TagSeqNo));
}

bool TRoutingDialog::LoadCable()
{
    CObj = Project().Table<TDbCableTagTable>().GetBySeqNo(TagSeqNo);
    if (!CObj) {
        UserInterface().message(CableGoneText(), TMsgKind::Information);
        BtnFindRoute->setEnabled(false);
        return false;
    }
    return true;
}

void TRoutingDialog::FillCableInfo()
{
    EditCableName->setText(CObj->CABLE_NAME);
    EditDescription->setText(CObj->DESCRIPTION);
    EditCableType->setText(CObj->CABLE_TYPE);
    EditStatus->setText(CObj->CABLE_STATUS);
    EditSegregation->setText(CObj->SEGREGATION_CODE);
    const TCable_Type &type = GlobalData->DicCableTypeCache().Get(CObj->CABLE_TYPE);
    EditCableTypeDesc->setText(type.Description);
    // A type without a known spec leaves both the size and its tooltip empty.
    const auto spec = GlobalData->DicCable_Spec().find(type.Cable_Spec_Seq_No);
    LabelCableSize->setText(spec != GlobalData->DicCable_Spec().end()
                                ? spec->second->GetDimensionAsStr() + QStringLiteral(" mm") : QString());
    LabelCableSize->setToolTip(CableSizeHint());
    EditFromTag->setText(CObj->FROM_TAG_NO);
    EditToTag->setText(CObj->TO_TAG_NO);
    EditFromNode->setText(CObj->FROM_NODE_NO);
    EditToNode->setText(CObj->TO_NODE_NO);
    QStringList via;
    for (const int node : *CObj->via_nodes) {
        // A via node that can't be found keeps its place in the text: for nodes 12 and 57, with 57
        // gone, the field shows the NODE_NO of 12 followed by (node 57 no longer exists).
        const auto found = Project().Table<TDbNodeTable>().GetBySeqNo(node);
        via << (found ? found->NODE_NO : QStringLiteral("(node %1 no longer exists)").arg(node));
    }
    EditViaNodes->setText(via.join(QStringLiteral(", ")));
}

// Looks the spec up again, as FillCableInfo does, and puts one property on each line; a block of
// 30 by 12 shows as 30x12.
QString TRoutingDialog::CableSizeHint() const
{
    const TCable_Type &type = GlobalData->DicCableTypeCache().Get(CObj->CABLE_TYPE);
    const auto spec = GlobalData->DicCable_Spec().find(type.Cable_Spec_Seq_No);
    if (spec == GlobalData->DicCable_Spec().end())
        return {};
    const TCable_Spec &s = *spec->second;
    const auto number = [](double aValue) { return FormatFloatPattern(aValue, QStringLiteral("0.###")); };
    return QStringList{QStringLiteral("Cable Spec Code: ") + s.Cable_Spec_Code,
                       QStringLiteral("Overall diam(mm): ") + number(s.O_diam),
                       QStringLiteral("Spacing(mm): ") + number(s.Spacing),
                       QStringLiteral("Block size(mm): ") + number(s.Block_Width) + QLatin1Char('x') + number(s.Block_Depth),
                       QStringLiteral("Weight(kg/m): ") + number(s.Weight)}
        .join(QStringLiteral("\r\n"));
}

// The limits go to the all-paths search alone, so they can be edited only in that mode.
void TRoutingDialog::ModeChanged()
{
    const bool all = RbAllPaths->isChecked();
    BtnFindRoute->setText(all ? QStringLiteral("Find Routes") : QStringLiteral("Find Route"));
    EditLength->setEnabled(all);
    EditSegments->setEnabled(all);
}

bool TRoutingDialog::SearchEnds(int &aStart, int &aEnd) const
{
    TDbNodeTable &nodes = Project().Table<TDbNodeTable>();
    // The ids stored with the cable are the fallback; a node found by the text of the field takes
    // their place. With stored id 40 and a text that finds node 41, the search starts at 41. An id
    // of 0 or less that remains counts as no node and ends the search before it starts.
    aStart = CObj->FROM_NODE_SEQ_NO;
    aEnd = CObj->TO_NODE_SEQ_NO;
    if (const auto from = nodes.Get(EditFromNode->text()))
        aStart = from->NODE_SEQ_NO;
    if (const auto to = nodes.Get(EditToNode->text()))
        aEnd = to->NODE_SEQ_NO;
    if (aStart <= 0 || aEnd <= 0) {
        UserInterface().message(QStringLiteral("From or To node does not exists"), TMsgKind::Information);
        return false;
    }
    return true;
}

// Empty counts as 0 (unlimited); digits beyond what a limit can hold are refused.
bool TRoutingDialog::ReadLimit(QLineEdit *aEdit, const QString &aName, int &aValue) const
{
    const QString text = TrimText(aEdit->text());
    bool number = true;
    // toInt clears number on overflow, so 99999999999 is refused although the validator lets it
    // through; 0200 reads as 200, and 1000001 fails the upper bound.
    aValue = text.isEmpty() ? 0 : text.toInt(&number);
    if (!number || aValue < 0 || aValue > 1000000) {
        ErrorDlg(QStringLiteral("%1 \"%2\" is not a whole number from 0 to 1000000.").arg(aName, aEdit->text()));
        aEdit->setFocus();
        return false;
    }
    return true;
}

void TRoutingDialog::NewFinder()
{
    // FListed points into the old finder's routes, so it goes first. Clearing the widget can call
    // ShowRoute, which finds FListed empty and reads no route, and only then is the finder
    // destroyed.
    FListed.clear();
    ListRoutes->clear();
    FFinder.reset();
    TDbObj &db = Project();
    FFinder = std::make_unique<TAlgorithm>(db);
    // Only a bare pointer is passed; SegmentUsageList stays the owner and must outlive the
    // finder's use of it.
    FFinder->SegmentUsageList = SegmentUsageList.get();
    FFinder->IRM = std::int8_t(CObj->INSTALLATION_REFERENCE_METHOD);
    FFinder->NewCableData = NewCableDataFromDb(db.SDACCon(), CObj->CABLE_TYPE);
    // ShowSearchEnd names the same RouteLimit when the search reports that it was reached.
    FFinder->MaxRoutes = RouteLimit;
    FFinder->SetSegregation(CObj->SEGREGATION_CODE);
}

void TRoutingDialog::FindRouteClick()
{
    RunGuarded([this] {
        if (!CObj)
            return;
        int start = 0;
        int end = 0;
        if (!SearchEnds(start, end))
            return;
        const bool all = RbAllPaths->isChecked();
        int maxLen = 0;
        int maxSeg = 0;
        // The questions are put before anything is cleared, so a refused limit or a No leaves the
        // earlier result on screen.
        if (all) {
            if (!ReadLimit(EditLength, QStringLiteral("Length"), maxLen) || !ReadLimit(EditSegments, QStringLiteral("Segments:"), maxSeg))
                return;
            // 0 means no limit. With 200 and 25 the search starts at once; with 200 and 0 the user
            // has to confirm.
            if ((maxLen == 0 || maxSeg == 0)
                && UserInterface().message(QStringLiteral("You have chosen an unlimted search, are you sure you want to proceed?"),
                                           TMsgKind::Confirmation) != TMsgAnswer::Yes)
                return;
        }
        GridDetails->setRowCount(0);
        LabelSearchEnd->clear();
        NewFinder();
        if (all) {
            TRouteSearchProgressDlg progress(this);
            FFinder->SearchProgress = &progress;
            // Unlike the shortest path search, this one is not given the via nodes;
            // ListRoutesFound filters by them afterwards.
            FFinder->FindRouteBr(start, end, maxLen, maxSeg);
            FFinder->SearchProgress = nullptr;
        } else {
            bool warnings = false;
            QString warningText;
            FFinder->FindRouteDijkstra(start, end, warnings, warningText, *CObj->via_nodes);
        }
        ListRoutesFound();
        ShowSearchEnd();
    });
}

// Sorts while inserting, shortest first. Addresses are stored, so FinalRouteList must not change
// while FListed is in use.
void TRoutingDialog::ListRoutesFound()
{
    const QList<int> &via = *CObj->via_nodes;
    for (const TRoute &route : FFinder->FinalRouteList) {
        if (!via.isEmpty() && !route.HasViaNodes(via))
            continue;
        const double length = route.GetLen();
        // upper_bound places a route after those of equal length, so ties keep the order of
        // FinalRouteList. With 10 and 12 listed, a new 10 passes the first, as 10 is not below 10
        // less the tolerance, and goes in before 12.
        const auto place = std::upper_bound(FListed.begin(), FListed.end(), length, [](double aLength, const TRoute *aRoute) {
            return aLength < aRoute->GetLen() - kSameLength;
        });
        FListed.insert(place, &route);
    }
    QStringList items;
    items.reserve(int(FListed.size()));
    for (const TRoute *route : FListed)
        items << FormatFloatPattern(route->GetLen(), QStringLiteral("0.###")) + QStringLiteral(" m  -  ")
                     + QString::number(route->size()) + QStringLiteral(" segments");
    ListRoutes->addItems(items);
    const int found = int(FFinder->FinalRouteList.size());
    const int listed = int(FListed.size());
    // When the via filter left routes out, both numbers show: 3 listed of 5 found reads as 3 (5),
    // while 5 of 5 reads as 5.
    LabelRouteCount->setText(listed < found ? QStringLiteral("%1 (%2)").arg(listed).arg(found) : QString::number(listed));
    // Selecting row 0 makes ShowRoute fill the details.
    if (listed > 0)
        ListRoutes->setCurrentRow(0);
    else
        UserInterface().message(QStringLiteral("No routes found with current search criteria"), TMsgKind::Information);
}

void TRoutingDialog::ShowSearchEnd()
{
    // A shortest path search, or one that ended in another way than the two below, leaves the
    // label blank, as FindRouteClick cleared it.
    if (!RbAllPaths->isChecked())
        return;
    if (FFinder->SearchEnd == TRouteSearchEnd::Cancelled)
        LabelSearchEnd->setText(QStringLiteral("Search cancelled: only the routes found until then are listed"));
    else if (FFinder->SearchEnd == TRouteSearchEnd::RouteLimitReached)
        LabelSearchEnd->setText(QStringLiteral("Search stopped after %1 routes: more routes may exist").arg(RouteLimit));
}

void TRoutingDialog::ShowRoute()
{
    const int current = ListRoutes->currentRow();
    GridDetails->setRowCount(0);
    const QStringList headers{QStringLiteral("Node connection"), QStringLiteral("From node"), QStringLiteral("To node"),
                              QStringLiteral("Segment count"),   QStringLiteral("Cable count"), QStringLiteral("Fill %"),
                              QStringLiteral("Cableway type"),   QStringLiteral("Length"),
                              QStringLiteral("Reference installation method")};
    QStringList translated;
    for (const QString &header : headers)
        translated << TranslateText(header);
    GridDetails->setHorizontalHeaderLabels(translated);
    const int widths[] = {90, 70, 70, 70, 60, 60, 90, 60, 90};
    // Never narrower than the title, in any language.
    for (int column = 0; column < 9; ++column)
        GridDetails->setColumnWidth(column, std::max(widths[column], GridDetails->horizontalHeader()->sectionSizeHint(column)));
    // No selection gives -1, and FListed is already empty while NewFinder clears the list widget;
    // the grid then keeps its titles and has no rows.
    if (current < 0 || current >= int(FListed.size()))
        return;
    const TRoute &route = *FListed[std::size_t(current)];
    GridDetails->setRowCount(int(route.size()));
    for (int row = 0; row < int(route.size()); ++row) {
        const TRouteSegment &segment = *route[std::size_t(row)];
        // Usage is looked up by segment id; a segment without usage keeps a blank row, so rows
        // still match positions in the route.
        const TQvx_Segment_Usage *usage = SegmentUsageList->GetBySeqNo(segment.Segment_Seq_No);
        if (!usage)
            continue;
        // The threshold avoids a division by zero or by almost nothing: 30 used of 120 available
        // gives 25, while 0.005 available shows 0.
        const double available = usage->Segment_Available_Area_Width;
        const QString fill = available > 0.01 ? FormatFloatPattern(usage->Used_Area_Width / available * 100, QStringLiteral(",0"))
                                              : QStringLiteral("0");
        // The order must match headers and widths above. The segment count is the size of the
        // usage entry's own id list, not of the route.
        const QStringList cells{usage->NodeConnection_Name,
                                segment.FromNode ? segment.FromNode->NodeNo : QString(),
                                segment.ToNode ? segment.ToNode->NodeNo : QString(),
                                QString::number(usage->Segment_Seq_No.size()),
                                QString::number(usage->Cable_Count),
                                fill,
                                usage->Cableway_Type,
                                FormatFloatPattern(usage->Length, QStringLiteral("0.#")),
                                MethodName(usage->Installation_Reference_Method)};
        for (int column = 0; column < cells.size(); ++column)
            GridDetails->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
}

void TRoutingDialog::RouteCableClick()
{
    RunGuarded([this] {
        const int current = ListRoutes->currentRow();
        if (!CObj || current < 0 || current >= int(FListed.size())) {
            UserInterface().message(QStringLiteral("Please select route"), TMsgKind::Information);
            return;
        }
        QList<int> segments;
        for (const TRouteSegment *segment : *FListed[std::size_t(current)])
            segments << segment->Segment_Seq_No;
        TStoredRouting stored;
        try {
            stored = TCableRouteStore::StoreRoute(Project(), TagSeqNo, segments, true);
        } catch (...) {
            // After a failed store the button is set from a new UsedRouted query, as the cable may
            // have been routed meanwhile; the exception then goes on to RunGuarded, and Ok is not
            // set.
            BtnRouteCable->setEnabled(!Project().Table<TDbCableTagTable>().UsedRouted(TagSeqNo));
            throw;
        }
        // The route is already stored at this point, so the message informs and does not ask.
        if (stored.Overloaded)
            UserInterface().message(QStringLiteral("The route is overloaded."), TMsgKind::Information);
        // CObj was loaded before the store, so the stored results are copied into it instead of
        // reading the cable again.
        CObj->ROUTED_LEN = stored.RoutedLen;
        CObj->CABLE_STATUS = stored.CableStatus;
        CObj->StRoutedBy = stored.RoutedBy;
        CObj->StatusSet[csROU] = true;
        BtnRouteCable->setEnabled(false);
        Ok = true;
        accept();
    });
}
