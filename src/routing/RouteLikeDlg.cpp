/*
 * Offers the routed cables that share both end nodes and the segregation of one cable, and stores
 * the chosen cable's segments as that cable's own route. CableSeqNo must be set before SetData,
 * which loads the cable into FCObj and fills the list. Each change of selection runs
 * ShowSelectedRoute, which compares installation methods, fills SegWarnings and decides whether
 * the button is enabled. RouteLikeClick checks the same state again before it stores anything,
 * then leaves the new length in FCObj and sets Ok for ShowRouteLikeDialog to read.
 */
#include "RouteLikeDlg.h"

#include "CableRouteStore.h"
#include "Cable_Route.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "RoutingWidgets.h"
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

#include <algorithm>

TRouteLikeDialog::TRouteLikeDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("RouteLikeDialog"));
    setWindowTitle(QStringLiteral("Route like"));
    EditFromNode = new QLineEdit(this);
    EditCable = new QLineEdit(this);
    EditToNode = new QLineEdit(this);
    for (QLineEdit *edit : {EditFromNode, EditCable, EditToNode})
        edit->setReadOnly(true);
    GridCables = NewRoutingGrid({QStringLiteral("Cables")}, this);
    GridRoute = NewRoutingGrid({QStringLiteral("From node"), QStringLiteral("Segment"), QStringLiteral("To node")}, this);
    GridRoute->setColumnWidth(0, 100);
    GridRoute->setColumnWidth(1, 130);
    GridRoute->setColumnWidth(2, 100);
    LabelWarning = new QLabel(this);
    LabelWarning->setStyleSheet(QStringLiteral("color: red"));
    BtnRouteLike = new QPushButton(QStringLiteral("Route like"), this);
    // Stays off until ShowSelectedRoute finds a route that fits.
    BtnRouteLike->setEnabled(false);
    BtnRouteLike->setAutoDefault(false);

    auto *ends = new QHBoxLayout;
    for (const auto &[caption, edit] : {std::pair{QStringLiteral("From node"), EditFromNode},
                                        std::pair{QStringLiteral("Cable"), EditCable},
                                        std::pair{QStringLiteral("To node"), EditToNode}}) {
        auto *form = new QFormLayout;
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        form->addRow(caption, edit);
        ends->addLayout(form);
    }
    auto *cables = new QGroupBox(QStringLiteral("Routed cables with same from/to node"), this);
    (new QVBoxLayout(cables))->addWidget(GridCables);
    auto *route = new QGroupBox(QStringLiteral("Route"), this);
    (new QVBoxLayout(route))->addWidget(GridRoute);
    auto *grids = new QHBoxLayout;
    grids->addWidget(cables, 1);
    grids->addWidget(route, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelWarning, 1);
    bottom->addWidget(BtnRouteLike);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(ends);
    layout->addLayout(grids, 1);
    layout->addLayout(bottom);
    resize(640, 420);

    // Selecting a row from code fires this as well, so SetData also triggers it when it selects
    // the first cable.
    connect(GridCables, &QTableWidget::itemSelectionChanged, this, &TRouteLikeDialog::ShowSelectedRoute);
    connect(BtnRouteLike, &QPushButton::clicked, this, &TRouteLikeDialog::RouteLikeClick);
}

TRouteLikeDialog::~TRouteLikeDialog() = default;

void TRouteLikeDialog::SetData()
{
    TDbCableTagTable &cables = GlobalData->Db->Table<TDbCableTagTable>();
    // FCObj owns the loaded cable for the life of the dialog. It stays null when the key is not
    // found, and the other methods test for that.
    FCObj = cables.GetBySeqNo(CableSeqNo);
    if (!FCObj) {
        UserInterface().message(CableGoneText(), TMsgKind::Information);
        return;
    }
    EditCable->setText(FCObj->CABLE_NAME);
    EditFromNode->setText(FCObj->FROM_NODE_NO);
    EditToNode->setText(FCObj->TO_NODE_NO);
    // The name is left open with "%"; the filters that narrow the search are segregation, from
    // node and to node.
    TObjList<TDbCableTag> found = cables.LoadTableFullSearch(
        QStringLiteral("%"), QString(), FCObj->SEGREGATION_CODE, QString(), QString(), QString(), QString(), QString(),
        FCObj->FROM_NODE_NO, QString(), FCObj->TO_NODE_NO, QString(), QString(), QString(), QString(), {}, {});
    // A stable list whatever order the server answers in.
    std::stable_sort(found.begin(), found.end(), [](const auto &aLeft, const auto &aRight) {
        return QString::compare(aLeft->CABLE_NAME, aRight->CABLE_NAME, Qt::CaseInsensitive) < 0;
    });
    QStringList names;
    for (const auto &cable : found)
        if (cable->CABLE_SEQ_NO != CableSeqNo && !cable->StRoutedBy.isEmpty())
            names << cable->CABLE_NAME;
    GridCables->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row)
        GridCables->setItem(row, 0, new QTableWidgetItem(names.at(row)));
    if (!names.isEmpty())
        GridCables->selectRow(0);
    // With no names nothing gets selected and no signal comes, so this call puts the route side
    // into its empty state.
    ShowSelectedRoute();
}

QString TRouteLikeDialog::SelectedCableName() const
{
    const QList<QTableWidgetItem *> selected = GridCables->selectedItems();
    // An empty text stands for no selection, and both callers treat it that way.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TRouteLikeDialog::ShowSelectedRoute()
{
    RunGuarded([this] {
        // Switched off first, so each early return and a failed load leave the button disabled. It
        // comes back on at the end of a complete check.
        BtnRouteLike->setEnabled(false);
        GridRoute->setRowCount(0);
        // Holds one flag per row of GridRoute, in the same order, and is rebuilt with the grid.
        SegWarnings.clear();
        const QString name = SelectedCableName();
        if (name.isEmpty() || !FCObj) {
            LabelWarning->clear();
            return;
        }
        TDbObj &db = *GlobalData->Db;
        const auto other = db.Table<TDbCableTagTable>().GetByName(name);
        if (!other)
            return;
        const TObjList<TDbQvxCableRoute> route = db.QvxCableRoute().LoadTableByTag(other->CABLE_SEQ_NO);
        GridRoute->setRowCount(int(route.size()));
        const int method = FCObj->INSTALLATION_REFERENCE_METHOD;
        for (int row = 0; row < int(route.size()); ++row) {
            const TDbQvxCableRoute &position = *route[std::size_t(row)];
            // A method of -1 on the cable turns the comparison off. Otherwise a segment must have
            // exactly the cable's method: with method 2 and segments of 2, 0 and 2 the flags are
            // false, true, false, and the middle segment turns red.
            const bool warning = method != -1 && position.installation_reference_method != method;
            SegWarnings << warning;
            GridRoute->setItem(row, 0, new QTableWidgetItem(position.FROM_NODE_NO));
            auto *segment = new QTableWidgetItem(position.SEGMENT_NAME);
            segment->setBackground(warning ? QColor(Qt::red) : QColor(Qt::white));
            GridRoute->setItem(row, 1, segment);
            GridRoute->setItem(row, 2, new QTableWidgetItem(position.TO_NODE_NO));
        }
        if (!SegWarnings.contains(true)) {
            LabelWarning->clear();
            // A route without rows has no warnings either, so emptiness is tested separately;
            // there would be nothing to copy.
            BtnRouteLike->setEnabled(!route.empty());
        } else {
            LabelWarning->setText(QStringLiteral("Incompatible with ") + TranslateText(QStringLiteral("Reference installation method"))
                                  + QStringLiteral(" of the cable"));
        }
    });
}

void TRouteLikeDialog::RouteLikeClick()
{
    RunGuarded([this] {
        const QString name = SelectedCableName();
        // The slot is public and can be called without the button, so the conditions that enable
        // it are tested again.
        if (name.isEmpty() || !FCObj || SegWarnings.contains(true))
            return;
        if (!ConfirmDlg(QStringLiteral("Route cable like ") + name + QStringLiteral(" ?")))
            return;
        TDbObj &db = *GlobalData->Db;
        // Looked up again by name, because the cable may have been deleted or renamed since the
        // list was filled. The throw comes before anything is stored, and the dialog stays open.
        const auto other = db.Table<TDbCableTagTable>().GetByName(name);
        if (!other)
            throw TObjectError(QStringLiteral("The cable %1 no longer exists.").arg(name));
        // The segment keys are read from the other cable's stored route, not from the grid, which
        // shows names only. They keep the order in which GetCableRoute returns them.
        QList<int> segments;
        for (const auto &position : TCable_Route::GetCableRoute(db.SDACCon(), other->CABLE_SEQ_NO))
            segments << position->Segment_Seq_No;
        // The route is stored under the key of the cable being routed; the other cable serves as
        // the source.
        const TStoredRouting stored = TCableRouteStore::StoreRoute(db, CableSeqNo, segments, false);
        FCObj->ROUTED_LEN = stored.RoutedLen;
        // Reached only when storing did not throw, so Ok being true means that the route was
        // stored.
        Ok = true;
        accept();
    });
}

bool ShowRouteLikeDialog(int aCableSeqNo, double &aRoutedLen, QWidget *aParent)
{
    TRouteLikeDialog dialog(aParent);
    dialog.CableSeqNo = aCableSeqNo;
    dialog.SetData();
    aRoutedLen = 0;
    // SetData has already told the user that the cable is gone, so the dialog is not shown.
    if (!dialog.FCObj)
        return false;
    dialog.exec();
    // After a cancel FCObj still has the length it was loaded with, so the caller gets that length
    // together with false. The new length comes with true.
    aRoutedLen = dialog.FCObj->ROUTED_LEN;
    return dialog.Ok;
}
