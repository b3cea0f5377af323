#include "uFrmCableWaySegmentList.h"

#include "AccessRights.h"
#include "CableWay.h"
#include "CableWayType.h"
#include "CablewayEdit.h"
#include "CablewayLoadModel.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "GuardedCall.h"
#include "Node_Connection.h"
#include "Segregation.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "uFrmCablewayOffset.h"
#include "uFrmCablewaySegment.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {
QSqlDatabase Con()
{
    return DomainSettings().Db->SDACCon();
}

const char *const kCaptions[] = {"Cableway type", "Segregation code", "Cable count", "Fill %",
                                 "Reference installation method", "Fill factor", "Available area/width",
                                 "Allowed area/width", "Length [m]", "Offset from [m]", "Offset to [m]"};
} // namespace

TfrmCablewaySegmentList::TfrmCablewaySegmentList(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("frmCablewaySegmentList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FButtonBar = new QWidget(this);
    auto *buttons = new QHBoxLayout(FButtonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnAddCableway = new QPushButton(QStringLiteral("Add CableWay"), FButtonBar);
    btnAddSegment = new QPushButton(QStringLiteral("Add Segment"), FButtonBar);
    btnEdit = new QPushButton(QStringLiteral("Edit"), FButtonBar);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), FButtonBar);
    for (QPushButton *button : {btnAddCableway, btnAddSegment, btnEdit, btnDelete}) {
        buttons->addWidget(button);
        button->setEnabled(false);
    }
    FDebugLabel = new QLabel(FButtonBar);
    FDebugLabel->setVisible(qEnvironmentVariableIsSet("QUILLON_DEBUG"));
    buttons->addWidget(FDebugLabel);
    buttons->addStretch();
    layout->addWidget(FButtonBar);
    FModel = new TCablewayLoadModel(this);
    FList = new QTreeView(this);
    FList->setModel(FModel);
    TVirtualTreeUtil::KeepTitlesWhole(FList->header());
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setContextMenuPolicy(Qt::CustomContextMenu);
    FList->installEventFilter(this);
    layout->addWidget(FList);
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("Show cables"), this, [this] {
        if (ShowCables)
            RunGuarded([&] { ShowCables(FPopupSegment); });
    });
    RunEditor = [](TfrmCablewaySegment &aEditor) { return aEditor.exec() == QDialog::Accepted; };
    AskOffset = [this](const QString &aQuestion, const QString &aLabel, float &aX, float &aY, float &aZ, bool aCancel) {
        return ShowCwyOffsetDialog(aQuestion, aLabel, aX, aY, aZ, aCancel, this);
    };
    connect(btnAddCableway, &QPushButton::clicked, this, [this] { RunGuarded([&] { AddCableWay(); }); });
    connect(btnAddSegment, &QPushButton::clicked, this, [this] { RunGuarded([&] { AddSegment(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunGuarded([&] { EditSelected(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([&] { DeleteClick(); }); });
    connect(FList, &QTreeView::customContextMenuRequested, this, [this](const QPoint &aPos) { ContextMenu(aPos); });
    connect(FList, &QTreeView::doubleClicked, this, [this] {
        if (!NCCopyMode && HasNormalAccess())
            RunGuarded([&] { EditSelected(); });
    });
}

void TfrmCablewaySegmentList::Init()
{
    QStringList captions;
    for (const char *caption : kCaptions)
        captions << TranslateText(QString::fromLatin1(caption));
    FModel->SetCaptions(captions);
    FModel->SetCheckable(NCCopyMode);
    if (NCCopyMode) {
        FList->setColumnHidden(3, true);
        FList->setColumnHidden(9, true);
        FButtonBar->hide();
    }
    connect(FList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowSelected(); });
}

void TfrmCablewaySegmentList::ShowLoad(int aNCO_SEQ_NO, int aCWT_SEQ_NO)
{
    QHash<int, TCableWayType> types;
    for (const auto &type : TCableWayTypeUtils::LoadAllCableWayTypes(Con(), QString()))
        types.insert(type->CWT_SEQ_NO, *type);
    FModel->SetRows(TCablewayLoadRows::Load(Con(), aNCO_SEQ_NO, aCWT_SEQ_NO), std::move(types));
    FList->expandAll();
    FList->resizeColumnToContents(0);
    FDebugLabel->clear();
    EnableButtons();
}

void TfrmCablewaySegmentList::EnableButtons()
{
    const bool allowed = HasNormalAccess();
    for (QPushButton *button : {btnAddCableway, btnAddSegment, btnEdit, btnDelete})
        button->setEnabled(allowed);
}

const TLoadData *TfrmCablewaySegmentList::SelectedRow() const
{
    return FModel->Data(FList->currentIndex());
}

void TfrmCablewaySegmentList::RowSelected()
{
    const TLoadData *row = SelectedRow();
    if (!row)
        return;
    SelectedCablewaySeqNo = row->CWY_Seq_NO;
    SelectedSegmentSeqNo = row->Segment_Seq_No;
    FDebugLabel->setText(QStringLiteral("NC: %1  CW: %2  Seg: %3")
                             .arg(Node_Connection ? Node_Connection->NCO_SEQ_NO : 0)
                             .arg(SelectedCablewaySeqNo)
                             .arg(SelectedSegmentSeqNo));
}

void TfrmCablewaySegmentList::SelectRow(int aCwySeqNo, int aSegmentSeqNo)
{
    for (int top = 0; top < FModel->rowCount(); ++top) {
        const QModelIndex cableway = FModel->index(top, 0);
        if (FModel->Data(cableway)->CWY_Seq_NO != aCwySeqNo)
            continue;
        QModelIndex target = cableway;
        for (int child = 0; aSegmentSeqNo > 0 && child < FModel->rowCount(cableway); ++child)
            if (FModel->Data(FModel->index(child, 0, cableway))->Segment_Seq_No == aSegmentSeqNo)
                target = FModel->index(child, 0, cableway);
        FList->setCurrentIndex(target);
        return;
    }
}

int TfrmCablewaySegmentList::CablewayPosition(int aCwySeqNo) const
{
    const auto &rows = FModel->Rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).cableway.CWY_Seq_NO == aCwySeqNo)
            return i;
    return -1;
}

QList<int> TfrmCablewaySegmentList::FollowingCableways(int aCwySeqNo) const
{
    QList<int> keys;
    const auto &rows = FModel->Rows();
    for (int i = CablewayPosition(aCwySeqNo) + 1; i > 0 && i < rows.size(); ++i)
        keys << rows.at(i).cableway.CWY_Seq_NO;
    return keys;
}

void TfrmCablewaySegmentList::Refresh()
{
    if (ShowCablewayData)
        ShowCablewayData();
    else if (Node_Connection)
        ShowLoad(Node_Connection->NCO_SEQ_NO, CablewayType);
}

void TfrmCablewaySegmentList::AddCableWay()
{
    if (!Node_Connection)
        return;
    TfrmCablewaySegment editor(this);
    editor.openMode = TOpenMode::omNew;
    editor.EditType = TEditType::sgCableway;
    editor.NCO_Seq_No = Node_Connection->NCO_SEQ_NO;
    editor.AutomaticLength = AutomaticLength;
    const TLoadData *row = SelectedRow();
    if (row && row->RowType == TLoadRowType::enumCableway) {
        editor.BaseOffset = row->Offset;
        editor.SubsequentCableways = FollowingCableways(row->CWY_Seq_NO);
        float x = 0, y = 0, z = float(DefCablewayDistance);
        if (!AskOffset(QStringLiteral("Add new cableway below Cableway") + QString::number(row->CablewayCount)
                           + QStringLiteral("?"),
                       QStringLiteral("New and subsequent cableways will be offset by:"), x, y, z, true))
            return;
        editor.AddToOffset = MakeCablewayOffset(x, y, z, x, y, z);
        const auto &segments = FModel->Rows().at(CablewayPosition(row->CWY_Seq_NO)).segments;
        if (!segments.isEmpty() && segments.first().Segment_Seq_No > 0) {
            editor.NewInstallationReferenceMethod = segments.first().IRM;
            editor.NewSegregationCode = TSegregation_Utils::GetSegregationSeqNo(Con(), segments.first().Segregation_code);
            editor.NewCablewayType = row->CWT_SEQ_NO;
        }
    }
    if (RunEditor(editor))
        AfterAdd(editor.CWY_Seq_No, editor.Seg_Seq_No);
}

void TfrmCablewaySegmentList::AddSegment()
{
    const TLoadData *row = SelectedRow();
    if (!row) {
        InfoDlg(QStringLiteral("Please choose a cableway to create a segment for"));
        return;
    }
    if (row->Shape != 1 && row->Shape != 3) {
        InfoDlg(QStringLiteral("It is only possible to divide the cableway into several segments\r\nfor cableways with "
                               "shape: width or width/height"));
        return;
    }
    TfrmCablewaySegment editor(this);
    editor.openMode = TOpenMode::omNew;
    editor.EditType = TEditType::sgSegment;
    editor.CWY_Seq_No = row->CWY_Seq_NO;
    editor.NCO_Seq_No = Node_Connection ? Node_Connection->NCO_SEQ_NO : -1;
    if (row->RowType == TLoadRowType::enumSegment && row->Segment_Seq_No > 0) {
        editor.NewInstallationReferenceMethod = row->IRM;
        editor.NewSegregationCode = TSegregation_Utils::GetSegregationSeqNo(Con(), row->Segregation_code);
    }
    if (RunEditor(editor))
        AfterAdd(editor.CWY_Seq_No, editor.Seg_Seq_No);
    FList->setFocus();
}

void TfrmCablewaySegmentList::AfterAdd(int aCwySeqNo, int aSegmentSeqNo)
{
    SelectedCablewaySeqNo = aCwySeqNo;
    SelectedSegmentSeqNo = aSegmentSeqNo;
    Refresh();
    if (vtCableWayUpdateSelected)
        vtCableWayUpdateSelected();
}

void TfrmCablewaySegmentList::EditSelected()
{
    const TLoadData *row = SelectedRow();
    if (!row) {
        InfoDlg(QStringLiteral("Please choose a cableway or segment to edit"));
        return;
    }
    TfrmCablewaySegment editor(this);
    editor.openMode = TOpenMode::omEdit;
    editor.CWY_Seq_No = row->CWY_Seq_NO;
    editor.NCO_Seq_No = Node_Connection ? Node_Connection->NCO_SEQ_NO : -1;
    editor.AutomaticLength = AutomaticLength;
    if (row->RowType == TLoadRowType::enumCableway) {
        editor.EditType = TEditType::sgCableway;
        editor.CablewayNo = row->CablewayCount;
    } else {
        if (row->Segment_Seq_No <= 0)
            return;
        editor.EditType = TEditType::sgSegment;
        editor.Seg_Seq_No = row->Segment_Seq_No;
    }
    if (!RunEditor(editor))
        return;
    if (Node_Connection)
        ShowLoad(Node_Connection->NCO_SEQ_NO, CablewayType);
    FList->setFocus();
}

void TfrmCablewaySegmentList::DeleteClick()
{
    const TLoadData *row = SelectedRow();
    if (!row) {
        InfoDlg(QStringLiteral("Please choose a cableway or segment"));
        return;
    }
    const TLoadData chosen = *row;
    if (chosen.RowType == TLoadRowType::enumSegment && chosen.Segment_Seq_No > 0)
        DeleteSegment(chosen.Segment_Seq_No, chosen.Segment_Name, chosen.CWY_Seq_NO);
    else
        DeleteCableWay(chosen.CWY_Seq_NO, true);
    if (vtCableWayUpdateSelected)
        vtCableWayUpdateSelected();
}

bool TfrmCablewaySegmentList::AskDeleteOffset(int aCwySeqNo, bool aConfirm, QList<int> &aSubsequent,
                                              TCablewayOffset &aOffset)
{
    const int position = CablewayPosition(aCwySeqNo);
    const auto &rows = FModel->Rows();
    aSubsequent = FollowingCableways(aCwySeqNo);
    const QString question = QStringLiteral("Are you sure you want to delete Cableway")
                             + QString::number(position >= 0 ? rows.at(position).cableway.CablewayCount : 0)
                             + QStringLiteral("?");
    if (aSubsequent.isEmpty()) {
        aOffset = {};
        return !aConfirm || ConfirmDlg(question);
    }
    const TCablewayOffset deleted = rows.at(position).cableway.Offset;
    const TCablewayOffset next = rows.at(position + 1).cableway.Offset;
    float x = deleted.FromX - next.FromX, y = deleted.FromY - next.FromY, z = deleted.FromZ - next.FromZ;
    if (!AskOffset(aConfirm ? question : QString(), QStringLiteral("Subsequent cableways will be offset by:"), x, y, z,
                   aConfirm))
        return false;
    aOffset = MakeCablewayOffset(x, y, z, x, y, z);
    return true;
}

void TfrmCablewaySegmentList::DeleteCableWay(int aCWY_Seq_No, bool aConfirm)
{
    const QString refusal = TCablewayEdit::CheckDeleteCableway(Con(), aCWY_Seq_No);
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    QList<int> subsequent;
    TCablewayOffset offset;
    if (!AskDeleteOffset(aCWY_Seq_No, aConfirm, subsequent, offset))
        return;
    SelectedCablewaySeqNo = 0;
    SelectedSegmentSeqNo = 0;
    TCablewayEdit::DeleteCableway(Con(), aCWY_Seq_No, subsequent, offset);
    AfterDelete();
}

void TfrmCablewaySegmentList::DeleteSegment(int aSegment_Seq_No, const QString &aSegment_Name, int aCWY_Seq_No)
{
    const QString refusal = TCablewayEdit::CheckDeleteSegment(Con(), aSegment_Seq_No);
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    const bool only = TCableWayUtils::GetSegmentCount(Con(), aCWY_Seq_No) == 1;
    QString question = QStringLiteral("Are you sure you want to delete the segment: ") + aSegment_Name + QStringLiteral("?");
    if (only)
        question += QStringLiteral("\r\n\r\nAs it is the only segment on the cableway, the cableway will also be deleted");
    if (!ConfirmDlg(question))
        return;
    QList<int> subsequent;
    TCablewayOffset offset;
    // The gap question comes before anything is written; without Cancel, as the segment question was answered.
    if (only && !AskDeleteOffset(aCWY_Seq_No, false, subsequent, offset))
        return;
    SelectedCablewaySeqNo = 0;
    SelectedSegmentSeqNo = 0;
    TCablewayEdit::DeleteSegment(Con(), aSegment_Seq_No, only, subsequent, offset);
    if (only)
        AfterDelete();
    else
        Refresh();
}

void TfrmCablewaySegmentList::AfterDelete()
{
    Refresh();
    if (FModel->rowCount() > 0 || !Node_Connection)
        return;
    if (ConfirmDlg(QStringLiteral("There are no cableways on Node connection. Delete Node connection: ")
                   + Node_Connection->NCO_NAME + QStringLiteral("?"))
        && DeleteNodeConnection)
        DeleteNodeConnection(false);
}

QList<int> TfrmCablewaySegmentList::GetSelectedCableWays() const
{
    return FModel->CheckedCableways();
}

void TfrmCablewaySegmentList::ContextMenu(const QPoint &aPos)
{
    const QModelIndex index = FList->indexAt(aPos);
    if (!index.isValid())
        return;
    FList->setCurrentIndex(index);
    const TLoadData *row = FModel->Data(index);
    if (!row || row->Segment_Seq_No <= 0 || !ShowCables)
        return;
    FPopupSegment = row->Segment_Seq_No;
    PopupMenu->popup(FList->viewport()->mapToGlobal(aPos));
}

bool TfrmCablewaySegmentList::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == FList && aEvent->type() == QEvent::KeyPress && !NCCopyMode) {
        auto *key = static_cast<QKeyEvent *>(aEvent);
        if (key->key() == Qt::Key_Delete && btnDelete->isEnabled()) {
            RunGuarded([&] { DeleteClick(); });
            return true;
        }
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier) && btnAddCableway->isEnabled()) {
            const TLoadData *row = SelectedRow();
            RunGuarded([&] {
                if (row && row->RowType == TLoadRowType::enumSegment)
                    AddSegment();
                else
                    AddCableWay();
            });
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
