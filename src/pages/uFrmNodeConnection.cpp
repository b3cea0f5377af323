#include "uFrmNodeConnection.h"

#include "DbObj.h"
#include "DomainSettings.h"
#include "GuardedCall.h"
#include "Node.h"
#include "NodeConnectionEdit.h"
#include "NodeSelectDlg.h"
#include "Node_Connection.h"
#include "StringUtils.h"
#include "UpperCaseEdit.h"
#include "UserInterface.h"
#include "uFrmCableWaySegmentList.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QSqlDatabase Con()
{
    return DomainSettings().Db->SDACCon();
}

} // namespace

TfrmNodeConnection::TfrmNodeConnection(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("frmNodeConnection"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral(" Connection"), this);
    auto *grid = new QGridLayout(group);
    const auto addEnd = [&](int aRow, const QString &aCaption, QLineEdit *&aNode, QLineEdit *&aLocation,
                            QPushButton *&aPick, QLabel *&aPosition) {
        grid->addWidget(new QLabel(aCaption, group), aRow, 0);
        aNode = NewUpperCaseEdit(group);
        aLocation = NewUpperCaseEdit(group);
        aLocation->setReadOnly(true);
        aPick = new QPushButton(QStringLiteral("..."), group);
        aPick->setToolTip(QStringLiteral("Find node"));
        aPosition = new QLabel(group);
        // Room for the heading and the X, Y and Z lines before a node is chosen, so that the
        // dialog opens tall enough to show them all.
        aPosition->setMinimumHeight(aPosition->fontMetrics().lineSpacing() * PositionLineCount);
        grid->addWidget(aNode, aRow, 1);
        grid->addWidget(aLocation, aRow, 2);
        grid->addWidget(aPick, aRow, 3);
        grid->addWidget(aPosition, aRow + 1, 1, 1, 3);
    };
    addEnd(0, QStringLiteral("From Node"), edFrom_Node, edFromLocation, btnPickFrom, lblPosFrom);
    addEnd(2, QStringLiteral("To Node"), edTo_Node, edToLocation, btnPickTo, lblPosTo);
    layout->addWidget(group);
    auto *names = new QFormLayout;
    edName = new QLineEdit(this);
    edDescription = new QLineEdit(this);
    names->addRow(QStringLiteral("Name"), edName);
    names->addRow(QStringLiteral("Description"), edDescription);
    layout->addLayout(names);
    FLowerPanel = new QWidget(this);
    FLowerPanel->setLayout(new QVBoxLayout);
    FLowerPanel->layout()->setContentsMargins(0, 0, 0, 0);
    FLowerPanel->hide();
    layout->addWidget(FLowerPanel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnPickFrom, &QPushButton::clicked, this, [this] { RunGuarded([&] { PickNode(true); }); });
    connect(btnPickTo, &QPushButton::clicked, this, [this] { RunGuarded([&] { PickNode(false); }); });
    connect(edFrom_Node, &QLineEdit::editingFinished, this, [this] { RunGuarded([&] { NodeFieldLeft(true); }); });
    connect(edTo_Node, &QLineEdit::editingFinished, this, [this] { RunGuarded([&] { NodeFieldLeft(false); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunGuarded([&] { SaveClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmNodeConnection::~TfrmNodeConnection() = default;

void TfrmNodeConnection::showEvent(QShowEvent *aEvent)
{
    edName->setReadOnly(AutomaticNaming);
    const QString word = TNodeConnectionEdit::ConnectionWord();
    setWindowTitle((CopyMode ? QStringLiteral("Copy ") : QStringLiteral("New ")) + word);
    btnSave->setText(CopyMode ? QStringLiteral("Copy") : QStringLiteral("Save"));
    FLowerPanel->setVisible(CopyMode);
    if (CopyMode && Node_Connection && !FSegmentList)
        RunGuarded([&] {
            FSegmentList = new TfrmCablewaySegmentList(FLowerPanel);
            FSegmentList->NCCopyMode = true;
            FSegmentList->Init();
            FSegmentList->Node_Connection = Node_Connection;
            FSegmentList->ShowLoad(Node_Connection->NCO_SEQ_NO, 0);
            FSegmentList->SelectedCablewaySeqNo = 0;
            FSegmentList->SelectedSegmentSeqNo = 0;
            FSegmentList->CablewayType = -1;
            FLowerPanel->layout()->addWidget(FSegmentList);
            if (!SelectedCableways)
                SelectedCableways = [this] { return FSegmentList->GetSelectedCableWays(); };
        });
    edFrom_Node->setFocus();
    QDialog::showEvent(aEvent);
}

void TfrmNodeConnection::RebuildName()
{
    if (AutomaticNaming)
        edName->setText(MakeConnectionName(TrimText(edFrom_Node->text()), TrimText(edTo_Node->text()), Naming));
}

void TfrmNodeConnection::ShowNode(bool aFromEnd, int aNodeSeqNo, const QString &aLocation)
{
    (aFromEnd ? edFromLocation : edToLocation)->setText(aLocation);
    (aFromEnd ? lblPosFrom : lblPosTo)->setText(TNode_Utils::GetLabelPositionForNode(Con(), aNodeSeqNo, -1));
    RebuildName();
}

void TfrmNodeConnection::PickNode(bool aFromEnd)
{
    if (!FNodeSelectDialog)
        FNodeSelectDialog = new TNodeSelectDialog(this);
    if (FNodeSelectDialog->exec() != QDialog::Accepted)
        return;
    (aFromEnd ? edFrom_Node : edTo_Node)->setText(FNodeSelectDialog->SelectedNode_No);
    ShowNode(aFromEnd, FNodeSelectDialog->SelectedNodeSeqNo, FNodeSelectDialog->SelectedLocation);
}

void TfrmNodeConnection::NodeFieldLeft(bool aFromEnd)
{
    // A message box shown from here makes the field report its leaving a second time.
    if (FLeaving)
        return;
    QLineEdit *field = aFromEnd ? edFrom_Node : edTo_Node;
    const QString text = TrimText(field->text());
    if (text.isEmpty()) {
        (aFromEnd ? edFromLocation : edToLocation)->clear();
        (aFromEnd ? lblPosFrom : lblPosTo)->clear();
        RebuildName();
        return;
    }
    const int node = TNode_Utils::GetNodeSeqNo(Con(), text);
    if (node > 0) {
        ShowNode(aFromEnd, node, TNode_Utils::GetLocationForNode(Con(), node));
        return;
    }
    FLeaving = true;
    InfoDlg(TNodeConnectionEdit::NodeNotFoundMessage(text));
    field->clear();
    (aFromEnd ? edFromLocation : edToLocation)->clear();
    (aFromEnd ? lblPosFrom : lblPosTo)->clear();
    FLeaving = false;
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

void TfrmNodeConnection::SaveClick()
{
    const TNodeConnectionDraft draft{edFrom_Node->text(), edTo_Node->text(), edName->text(), edDescription->text()};
    int from = 0, to = 0;
    const QString refusal = TNodeConnectionEdit::CheckNew(Con(), draft, from, to);
    if (!refusal.isEmpty()) {
        InfoDlg(refusal);
        return;
    }
    QList<int> cableways;
    if (CopyMode && Node_Connection)
        cableways = SelectedCableways ? SelectedCableways() : QList<int>();
    iNCO_SEQ_No = TNodeConnectionEdit::SaveNew(Con(), draft, CopyMode && Node_Connection ? Node_Connection->NCO_SEQ_NO : 0,
                                               cableways, AutomaticLength);
    CablewaysToCopy = cableways;
    accept();
}
