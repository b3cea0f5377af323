#include "CableBatchRouteDlg.h"

#include "BatchProgress.h"
#include "Cable_Route.h"
#include "DbCableTagTable.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCableBatchRouteDialog::TCableBatchRouteDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Cable batch route")));
    RbShortest = new QRadioButton(TranslateText(QStringLiteral("Route using shortest route")));
    RbLike = new QRadioButton(TranslateText(QStringLiteral("Route like cable...")));
    RbShortest->setChecked(true);
    PanelLike = new QGroupBox(TranslateText(QStringLiteral("Routed cables with same nodes")));
    ListCandidates = new QListWidget;
    EditFromNode = new QLineEdit;
    EditToNode = new QLineEdit;
    EditFromNode->setReadOnly(true);
    EditToNode->setReadOnly(true);
    ListRouteSegments = new QListWidget;
    auto *nodes = new QHBoxLayout;
    nodes->addWidget(new QLabel(TranslateText(QStringLiteral("From node"))));
    nodes->addWidget(EditFromNode);
    nodes->addWidget(new QLabel(TranslateText(QStringLiteral("To node"))));
    nodes->addWidget(EditToNode);
    auto *like = new QVBoxLayout(PanelLike);
    like->addWidget(ListCandidates);
    like->addLayout(nodes);
    like->addWidget(new QLabel(TranslateText(QStringLiteral("Route segments"))));
    like->addWidget(ListRouteSegments);
    PanelLike->setVisible(false);
    BtnRoute = new QPushButton(TranslateText(QStringLiteral("Route")));
    BtnCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnRoute);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RbShortest);
    layout->addWidget(RbLike);
    layout->addWidget(PanelLike, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(RbLike, &QRadioButton::toggled, this, [this] { ModeChanged(); });
    connect(ListCandidates, &QListWidget::currentRowChanged, this, [this] { ShowCandidateRoute(); });
    connect(BtnRoute, &QPushButton::clicked, this, [this] {
        if (RouteClick())
            accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TCableBatchRouteDialog::SetCables(const std::vector<TDbCableTag *> &aCables)
{
    FCableList = aCables;
    Routed = false;
}

void TCableBatchRouteDialog::ModeChanged()
{
    ListCandidates->clear();
    ListRouteSegments->clear();
    EditFromNode->clear();
    EditToNode->clear();
    PanelLike->setVisible(RbLike->isChecked());
    if (RbLike->isChecked())
        FillCandidates();
}

void TCableBatchRouteDialog::FillCandidates()
{
    if (FCableList.empty())
        return;
    const int from = FCableList.front()->FROM_NODE_SEQ_NO;
    const int to = FCableList.front()->TO_NODE_SEQ_NO;
    for (const TDbCableTag *cable : FCableList)
        if (cable->FROM_NODE_SEQ_NO != from || cable->TO_NODE_SEQ_NO != to) {
            UserInterface().message(TranslateText(QStringLiteral("All cables must have the same from-nodes and the same to-nodes")),
                                    TMsgKind::Information);
            return;
        }
    TDbObj &db = *GlobalData->Db;
    const auto nodeName = [&](int aNode) {
        const auto node = aNode > 0 ? db.Table<TDbNodeTable>().GetBySeqNo(aNode) : nullptr;
        return node ? node->NODE_NO : QString();
    };
    EditFromNode->setText(nodeName(from));
    EditToNode->setText(nodeName(to));
    for (const auto &candidate : db.Table<TDbCableTagTable>().GetRoutedCablesByNodeSeqNo(from, to)) {
        auto *item = new QListWidgetItem(candidate->CABLE_NAME, ListCandidates);
        item->setData(Qt::UserRole, candidate->CABLE_SEQ_NO);
    }
}

void TCableBatchRouteDialog::ShowCandidateRoute()
{
    ListRouteSegments->clear();
    const QListWidgetItem *item = ListCandidates->currentItem();
    if (!item)
        return;
    double length = 0;
    ListRouteSegments->addItems(TCable_Route::GetCableRouteText(GlobalData->Db->SDACCon(), item->data(Qt::UserRole).toInt(), length));
}

bool TCableBatchRouteDialog::RouteClick()
{
    TDbObj &db = *GlobalData->Db;
    TRouteSegmentList given;
    if (RbLike->isChecked()) {
        if (ListCandidates->count() == 0) {
            UserInterface().message(TranslateText(QStringLiteral("There are no cables to route like")), TMsgKind::Information);
            return false;
        }
        if (!ListCandidates->currentItem()) {
            UserInterface().message(TranslateText(QStringLiteral("Select a cable to route like")), TMsgKind::Information);
            return false;
        }
        given = TCable_Route::GetCableRoute(db.SDACCon(), ListCandidates->currentItem()->data(Qt::UserRole).toInt());
    }
    {
        TBatchProgress progress(QStringLiteral("Checking cables. Please wait"), int(FCableList.size()), this);
        TCableBatchRouter router(db);
        FResults = router.Run(ToBatch(FCableList), given, progress.Continue());
    }
    Routed = true;
    ShowBatchResult(QStringLiteral("Batch route result"), QStringLiteral("Result"), BatchResultRows(FResults));
    return true;
}

bool ShowCableBatchRouteDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TCableBatchRouteDialog dialog(aParent);
    dialog.SetCables(aCables);
    dialog.exec();
    return dialog.Routed;
}
