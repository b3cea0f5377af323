/*
 * Shows the cables of one node connection in a tree by cableway and segment, and unroutes them or
 * moves them to another segment. ShowCables sets the connection and loads the tree; the unroute
 * and move actions then work from the rows loaded and the stored connection number. Each action
 * asks for confirmation, has the whole list of cables checked, writes, and loads the tree again so
 * that it matches the database. A refusal text from a check ends the action before anything is
 * written.
 */
#include "uFrmCablesOnSegment.h"

#include "CablesOnSegmentModel.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "GuardedCall.h"
#include "UserInterface.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
QSqlDatabase Con()
{
    return DomainSettings().Db->SDACCon();
}
} // namespace

TfrmCablesOnSegment::TfrmCablesOnSegment(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("frmCablesOnSegment"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *buttons = new QHBoxLayout;
    btnUnrouteAll = new QPushButton(QStringLiteral("Unroute all"), this);
    btnUnroute = new QPushButton(QStringLiteral("Unroute"), this);
    btnMove = new QPushButton(QStringLiteral("Move to segment"), this);
    btnReport = new QPushButton(QStringLiteral("Workbook"), this);
    btnReport->setToolTip(QStringLiteral("Cables on the node connection as a workbook"));
    for (QPushButton *button : {btnUnrouteAll, btnUnroute, btnMove, btnReport})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Shown by the host that writes the workbook.
    btnReport->hide();
    FModel = new TCablesOnSegmentModel(this);
    FList = new QTreeView(this);
    FList->setModel(FModel);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FList);
    MoveMenu = new QMenu(this);
    connect(btnUnrouteAll, &QPushButton::clicked, this, [this] { RunGuarded([&] { UnrouteAllClick(); }); });
    connect(btnUnroute, &QPushButton::clicked, this, [this] { RunGuarded([&] { UnrouteClick(); }); });
    connect(btnMove, &QPushButton::clicked, this, [this] { RunGuarded([&] { MoveClick(); }); });
    connect(FList, &QTreeView::doubleClicked, this, [this](const QModelIndex &aIndex) {
        // The double click may land in any column, so the cable is looked up through column 0 of
        // the same row. Rows without a cable give null and do nothing, and jumping is blocked
        // during editing.
        const TCableOnSegment *cable = FModel->Cable(aIndex.siblingAtColumn(0));
        if (cable && !FEditMode && JumpToCableProc)
            RunGuarded([&] { JumpToCableProc(cable->name); });
    });
}

void TfrmCablesOnSegment::ShowCables(int aNCO_Seq_No)
{
    FNCO_Seq_no = aNCO_Seq_No;
    FModel->SetRows(TCablesOnSegment::Load(Con(), aNCO_Seq_No));
    FList->expandAll();
    FList->resizeColumnToContents(0);
}

// FNCO_Seq_no keeps its last value; with no rows left, the three actions stop at their "no cables"
// messages before they use it.
void TfrmCablesOnSegment::ClearAll()
{
    FModel->SetRows({});
}

// Cables are gathered per segment without removing repeats, so a cable listed under two segments
// appears twice in the result.
QList<int> TfrmCablesOnSegment::AllCables() const
{
    QList<int> cables;
    for (const auto &cableway : FModel->Rows())
        for (const auto &segment : cableway.segments)
            for (const auto &cable : segment.cables)
                cables << cable.cableSeqNo;
    return cables;
}

// Only selected rows that are cables themselves count; selecting a parent row does not add the
// cables beneath it. aNames, when given, is filled in the same order as the returned keys.
QList<int> TfrmCablesOnSegment::SelectedCables(QStringList *aNames) const
{
    QList<int> cables;
    for (const QModelIndex &index : FList->selectionModel()->selectedRows())
        if (const TCableOnSegment *cable = FModel->Cable(index)) {
            cables << cable->cableSeqNo;
            if (aNames)
                *aNames << cable->name;
        }
    return cables;
}

// The check runs after the question is answered, directly before the write, and covers the whole
// list: one refusal leaves every cable routed.
void TfrmCablesOnSegment::Unroute(const QList<int> &aCables, const QString &aQuestion)
{
    if (!ConfirmDlg(aQuestion))
        return;
    const QString refusal = TCablesOnSegment::CheckUnroute(Con(), aCables);
    if (!refusal.isEmpty()) {
        ErrorDlg(refusal);
        return;
    }
    TCablesOnSegment::Unroute(*DomainSettings().Db, aCables);
    ShowCables(FNCO_Seq_no);
}

void TfrmCablesOnSegment::UnrouteAllClick()
{
    const QList<int> cables = AllCables();
    if (cables.isEmpty()) {
        InfoDlg(QStringLiteral("Cannot remove cables.\r\nNo Cables exists for segment"));
        return;
    }
    Unroute(cables, QStringLiteral("Remove all cables from segments and reset their status?"));
}

void TfrmCablesOnSegment::UnrouteClick()
{
    const QList<int> cables = SelectedCables();
    if (cables.isEmpty()) {
        InfoDlg(QStringLiteral("No cables selected"));
        return;
    }
    Unroute(cables, QStringLiteral("Remove the selected cables from segments and reset their status?"));
}

void TfrmCablesOnSegment::MoveClick()
{
    if (SelectedCables().isEmpty()) {
        InfoDlg(QStringLiteral("No cables selected"));
        return;
    }
    // The targets are read again on each click, so the menu fits the connection now shown;
    // clearing first keeps old entries from piling up.
    MoveMenu->clear();
    FSegments.clear();
    for (const TMoveTarget &target : TCablesOnSegment::MoveTargets(Con(), FNCO_Seq_no)) {
        FSegments << target.segmentSeqNo;
        // target is captured by value because popup returns at once and the entry is triggered
        // long after the loop variable is gone.
        MoveMenu->addAction(target.caption, this, [this, target] {
            RunGuarded([&] { MoveTo(target.segmentSeqNo, target.caption); });
        });
    }
    MoveMenu->popup(btnMove->mapToGlobal(QPoint(btnMove->width() + 10, 0)));
}

void TfrmCablesOnSegment::MoveTo(int aSegmentSeqNo, const QString &aCaption)
{
    QStringList names;
    // The selection is read anew here, since it is not carried over from MoveClick; an empty one
    // ends the move silently.
    const QList<int> cables = SelectedCables(&names);
    if (cables.isEmpty())
        return;
    const QString refusal = TCablesOnSegment::CheckMove(Con(), cables, aSegmentSeqNo, FNCO_Seq_no);
    if (!refusal.isEmpty()) {
        ErrorDlg(refusal);
        return;
    }
    // One cable is asked about by name, several by their number; names.first() is valid because
    // the empty case has already returned.
    const QString question = cables.size() > 1
                                 ? QStringLiteral("Move %1 cables to %2 ?").arg(cables.size()).arg(aCaption)
                                 : QStringLiteral("Move %1 to segment %2 ?").arg(names.first(), aCaption);
    if (!ConfirmDlg(question))
        return;
    TCablesOnSegment::Move(Con(), cables, aSegmentSeqNo, FNCO_Seq_no);
    ShowCables(FNCO_Seq_no);
}
