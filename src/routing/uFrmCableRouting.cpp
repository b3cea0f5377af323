#include "uFrmCableRouting.h"

#include "AccessRights.h"
#include "CableRouteStore.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "MemDataSet.h"
#include "RouteLikeDlg.h"
#include "RouteLoadModel.h"
#include "RouteManualDlg.h"
#include "RoutingDlg.h"
#include "TextUnit.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TfrmCableRouting::TfrmCableRouting(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("FrmCableRouting"));
    FModel = new TRouteLoadModel(this);
    Tree = new QTreeView(this);
    Tree->setModel(FModel);
    Tree->setRootIsDecorated(false);
    Tree->setUniformRowHeights(true);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->header()->setStretchLastSection(false);
    BtnRemove = new QPushButton(QStringLiteral("Remove from route"), this);
    BtnAutoRoute = new QPushButton(QStringLiteral("Auto route..."), this);
    BtnRouteManual = new QPushButton(QStringLiteral("Route manual..."), this);
    BtnRouteLike = new QPushButton(QStringLiteral("Route like..."), this);
    BtnOptimize = new QPushButton(QStringLiteral("Optimize..."), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {BtnRemove, BtnAutoRoute, BtnRouteManual, BtnRouteLike, BtnOptimize})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Tree, 1);
    layout->addLayout(buttons);

    connect(BtnRemove, &QPushButton::clicked, this, &TfrmCableRouting::RemoveFromRouteClick);
    connect(BtnAutoRoute, &QPushButton::clicked, this, &TfrmCableRouting::AutoRouteClick);
    connect(BtnRouteManual, &QPushButton::clicked, this, &TfrmCableRouting::RouteManualClick);
    connect(BtnRouteLike, &QPushButton::clicked, this, &TfrmCableRouting::RouteLikeClick);
    connect(BtnOptimize, &QPushButton::clicked, this, &TfrmCableRouting::OptimizeClick);
    connect(Tree, &QTreeView::doubleClicked, this, &TfrmCableRouting::TreeDoubleClick);
    EnableButtons();
}

bool TfrmCableRouting::HasRoute() const
{
    return FModel->rowCount() > 0;
}

void TfrmCableRouting::ShowRouting(int ATag_Seq_No, bool &aFLoad, bool &aWLoad)
{
    FTag_Seq_No = ATag_Seq_No;
    FModel->setRows({});
    std::vector<TRouteData> rows = TRouteLoad::Load(GlobalData->Db->SDACCon(), ATag_Seq_No);
    TRouteLoad::TestLoad(rows, aFLoad, aWLoad);
    FModel->setRows(std::move(rows));
    TVirtualTreeUtil::FitColumnsToLongestTexts(Tree);
    EnableButtons();
}

bool TfrmCableRouting::OverLoaded(int ATag_Seq_No) const
{
    return TRouteLoad::OverLoaded(GlobalData->Db->SDACCon(), ATag_Seq_No);
}

void TfrmCableRouting::ClearAll()
{
    FModel->setRows({});
    FTag_Seq_No = 0;
    EnableButtons();
}

void TfrmCableRouting::EnableButtons()
{
    const bool mayEdit = HasNormalAccess() && FCurrentDbCableData;
    const bool routed = HasRoute();
    BtnRemove->setEnabled(mayEdit && routed);
    BtnAutoRoute->setEnabled(mayEdit && !routed);
    BtnRouteManual->setEnabled(mayEdit && !routed);
    BtnRouteLike->setEnabled(mayEdit && !routed);
    BtnOptimize->setEnabled(mayEdit && routed && FCurrentDbCableData->StReleasedBy.isEmpty());
}

// The checks before any of the three roads; false stops it.
bool TfrmCableRouting::MayRoute()
{
    if (!FCurrentDbCableData || !HasNormalAccess())
        return false;
    if (CableIRMChanged && CableIRMChanged()) {
        if (UserInterface().message(QStringLiteral("Do you want to save and use the new Reference Installtion Method?"),
                                    TMsgKind::Confirmation) != TMsgAnswer::Yes) {
            UserInterface().message(QStringLiteral("Cannot continue\nCancel changes and try to route again\n"
                                                   "or save the Reference Installtion Method"),
                                    TMsgKind::Information);
            return false;
        }
        if (SaveCableIRM)
            SaveCableIRM();
    }
    if (HasRoute()) {
        UserInterface().message(QStringLiteral("Cable already routed"), TMsgKind::Information);
        return false;
    }
    if (FCurrentDbCableData->StatusSet[csPW]) {
        UserInterface().message(QStringLiteral("Can not route a pre-wired cable"), TMsgKind::Information);
        return false;
    }
    return true;
}

void TfrmCableRouting::AutoRouteClick()
{
    Route(TRoad::Auto);
}

void TfrmCableRouting::RouteManualClick()
{
    Route(TRoad::Manual);
}

void TfrmCableRouting::RouteLikeClick()
{
    Route(TRoad::Like);
}

bool TfrmCableRouting::RunRoad(TRoad aRoad, double &aRoutedLen)
{
    const int cable = FCurrentDbCableData->CABLE_SEQ_NO;
    if (aRoad == TRoad::Manual)
        return ShowRouteManualDialog(cable, aRoutedLen, this);
    if (aRoad == TRoad::Like)
        return ShowRouteLikeDialog(cable, aRoutedLen, this);
    TRoutingDialog dialog(this);
    dialog.TagSeqNo = cable;
    dialog.SetText();
    dialog.SetData();
    if (!dialog.CObj)
        return false;
    dialog.exec();
    aRoutedLen = dialog.CObj->ROUTED_LEN;
    return dialog.Ok;
}

// The dialogs store the route, the Routed signature with its history line and the routed length
// in one transaction; the record takes what was stored.
void TfrmCableRouting::Route(TRoad aRoad)
{
    RunGuarded([&] {
        if (!MayRoute())
            return;
        double routedLen = 0;
        if (!RunRoad(aRoad, routedLen))
            return;
        FCurrentDbCableData->ROUTED_LEN = routedLen;
        if (SetCableRouted)
            SetCableRouted(true);
        AfterRouteChange(true);
    });
}

void TfrmCableRouting::AfterRouteChange(bool aRefreshStatus)
{
    TDbCableTag &cable = *FCurrentDbCableData;
    if (aRefreshStatus) {
        GlobalData->Db->Table<TDbCableTagTable>().LoadCableStatus(cable);
        cable.CABLE_STATUS = cable.GetMainStatus();
    }
    if (EditMode || !ShowCableData) {
        bool area = false;
        bool weight = false;
        ShowRouting(cable.CABLE_SEQ_NO, area, weight);
        if (EditMode && aRefreshStatus && ShowCableStatusData)
            ShowCableStatusData(cable.CABLE_SEQ_NO);
        EnableButtons();
        if (EditMode && UpdateParentCableLength)
            UpdateParentCableLength();
    } else {
        ShowCableData();
    }
}

void TfrmCableRouting::RemoveFromRouteClick()
{
    RunGuarded([this] {
        if (!FCurrentDbCableData || !HasNormalAccess())
            return;
        if (!FCurrentDbCableData->StReleasedBy.isEmpty()) {
            UserInterface().message(QStringLiteral("Can not remove a released cable from a route"), TMsgKind::Information);
            return;
        }
        if (!ConfirmDlg(QStringLiteral("Remove cable from route ?")))
            return;
        const TStoredRouting stored = TCableRouteStore::RemoveRoute(*GlobalData->Db, FCurrentDbCableData->CABLE_SEQ_NO);
        FCurrentDbCableData->ROUTED_LEN = stored.RoutedLen;
        if (SetCableRouted)
            SetCableRouted(false);
        AfterRouteChange(true);
    });
}

void TfrmCableRouting::OptimizeClick()
{
    RunGuarded([this] {
        if (!FCurrentDbCableData || !HasRoute() || !HasNormalAccess() || !FCurrentDbCableData->StReleasedBy.isEmpty())
            return;
        const QString question = QStringLiteral("Optimize cable route? For every route segment, the cable will be moved to the "
                                                "highest cableway with the correct Segregation, ")
                                 + TranslateText(QStringLiteral("Reference installation method"))
                                 + QStringLiteral(" and sufficient space.");
        if (UserInterface().message(question, TMsgKind::Confirmation) != TMsgAnswer::Yes)
            return;
        const TStoredRouting stored = TCableRouteStore::OptimiseRoute(*GlobalData->Db, FCurrentDbCableData->CABLE_SEQ_NO);
        FCurrentDbCableData->ROUTED_LEN = stored.RoutedLen;
        AfterRouteChange(false);
    });
}

void TfrmCableRouting::TreeDoubleClick(const QModelIndex &aIndex)
{
    if (EditMode || !aIndex.isValid() || !JumpToNCProc)
        return;
    const TRouteData &row = FModel->rows().at(std::size_t(aIndex.row()));
    if (!row.Segment_Name.isEmpty())
        JumpToNCProc(row.Nco_name);
}

void TfrmCableRouting::CableRouteReport()
{
    if (!HasRoute()) {
        UserInterface().message(QStringLiteral("Cable is not routed"), TMsgKind::Information);
        return;
    }
    TMemDataSet table;
    for (const QString &title : TRouteLoad::ColumnTitles())
        table.addField({title, title, QMetaType::fromType<QString>(), 255});
    for (const TRouteData &row : FModel->rows()) {
        QVariantList values;
        for (int column = 0; column < rlColumnCount; ++column)
            values << TRouteLoad::CellText(row, column);
        table.appendRecord(values);
    }
    ShowDataSetReport(table, QStringLiteral("Route load"), QString(), false, QString());
}
