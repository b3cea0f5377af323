/*
 * Lets the user split a node connection in two at a chosen node. ShowSegmentSplitDialog sets the
 * connection and the naming and length options, then calls Init and SetData in that order and runs
 * the dialog. ChooseNewNode accepts a node only if TNodeConnectionSplit has no objection, and
 * SplitClick gathers the fields into a TSplitRequest, has it checked and then carried out.
 * Refusals come back as texts, empty meaning none, while a failing split throws. The dialog works
 * on the caller's TNode_Connection through the plain pointer NC, which must stay valid while it is
 * open.
 */
#include "SegmentSplitDlg.h"

#include "DbNodeTable.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "NodeConnectionSplit.h"
#include "NodeSelectDlg.h"
#include "Node_Connection.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UpperCaseEdit.h"
#include "UserInterface.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QSqlDatabase Con()
{
    return DomainSettings().Db->SDACCon();
}

QLineEdit *Field(QWidget *aParent, bool aReadOnly)
{
    auto *edit = new QLineEdit(aParent);
    edit->setReadOnly(aReadOnly);
    return edit;
}
} // namespace

TSegmentSplitDialog::TSegmentSplitDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("SegmentSplitDlg"));
    setWindowTitle(QStringLiteral("Node connection split"));
    auto *grid = new QGridLayout(this);
    int row = 0;
    // Places a label and up to three widgets in columns 0 to 3, then moves on. It captures row by
    // reference, so the order of the calls is the order on screen.
    const auto addRow = [&](QLabel *aLabel, QLineEdit *aOne, QLineEdit *aTwo = nullptr, QWidget *aThree = nullptr) {
        grid->addWidget(aLabel, row, 0);
        grid->addWidget(aOne, row, 1);
        if (aTwo)
            grid->addWidget(aTwo, row, 2);
        if (aThree)
            grid->addWidget(aThree, row, 3);
        ++row;
    };
    edFromNode = Field(this, true);
    edFromLocation = Field(this, true);
    addRow(new QLabel(QStringLiteral("From node"), this), edFromNode, edFromLocation);
    edToNode = Field(this, true);
    edToLocation = Field(this, true);
    addRow(new QLabel(QStringLiteral("To node"), this), edToNode, edToLocation);
    edOldName = Field(this, true);
    lblOldName = new QLabel(this);
    addRow(lblOldName, edOldName);
    edNewNode = Field(this, true);
    edNewLocation = Field(this, true);
    btnChoose = new QPushButton(QStringLiteral("..."), this);
    btnChoose->setToolTip(QStringLiteral("Find node"));
    addRow(new QLabel(QStringLiteral("New node"), this), edNewNode, edNewLocation, btnChoose);
    edFromSideName = NewUpperCaseEdit(this);
    edFromSideDescription = Field(this, false);
    lblFromSideName = new QLabel(this);
    addRow(lblFromSideName, edFromSideName);
    addRow(new QLabel(QStringLiteral("Description"), this), edFromSideDescription);
    edFromSideLength = Field(this, false);
    lblFromSideLength = new QLabel(QStringLiteral("New length [m]"), this);
    addRow(lblFromSideLength, edFromSideLength);
    edToSideName = NewUpperCaseEdit(this);
    edToSideDescription = Field(this, false);
    lblToSideName = new QLabel(this);
    addRow(lblToSideName, edToSideName);
    addRow(new QLabel(QStringLiteral("Description"), this), edToSideDescription);
    edToSideLength = Field(this, false);
    lblToSideLength = new QLabel(QStringLiteral("New length [m]"), this);
    addRow(lblToSideLength, edToSideLength);
    btnSplit = new QPushButton(QStringLiteral("Split"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // The ten addRow calls have left row at 10, so the buttons land just below the last length
    // field.
    grid->addWidget(btnSplit, row, 2);
    grid->addWidget(btnCancel, row, 3);
    connect(btnChoose, &QPushButton::clicked, this, [this] { RunGuarded([&] { ChooseClick(); }); });
    connect(btnSplit, &QPushButton::clicked, this, [this] { RunGuarded([&] { SplitClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSegmentSplitDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Choosing the new node is the first step, so the focus starts on its button.
    btnChoose->setFocus();
}

void TSegmentSplitDialog::Init()
{
    // Finds the fields through their parent, which is this dialog. It empties all of them, so
    // SetData has to come after Init.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->clear();
    edFromSideLength->setText(QStringLiteral("0"));
    edToSideLength->setText(QStringLiteral("0"));
    // The casts give the braced list one common type, since it mixes edits and labels.
    // AutomaticLength must be set before Init; when it is on, the length fields are hidden but
    // keep the "0" set above, and that still goes into the request.
    for (QWidget *widget : {static_cast<QWidget *>(edFromSideLength), static_cast<QWidget *>(edToSideLength),
                            static_cast<QWidget *>(lblFromSideLength), static_cast<QWidget *>(lblToSideLength)})
        widget->setVisible(!AutomaticLength);
    const QString word = TranslateText(QStringLiteral("Node connection name"));
    lblOldName->setText(word);
    lblFromSideName->setText(QStringLiteral("New ") + word + QStringLiteral(", from side"));
    lblToSideName->setText(QStringLiteral("New ") + word + QStringLiteral(", to side"));
}

void TSegmentSplitDialog::SetData()
{
    const TDbNodeTable &nodes = DomainSettings().Db->Table<TDbNodeTable>();
    const auto from = nodes.GetBySeqNo(NC->NCO_FROM_NODE_SEQ_NO);
    const auto to = nodes.GetBySeqNo(NC->NCO_TO_NODE_SEQ_NO);
    // If an end node is not found, its two fields stay empty as Init left them.
    if (from) {
        edFromNode->setText(from->NODE_NO);
        edFromLocation->setText(from->LOCATION_CODE);
    }
    if (to) {
        edToNode->setText(to->NODE_NO);
        edToLocation->setText(to->LOCATION_CODE);
    }
    edOldName->setText(NC->NCO_NAME);
    // Both halves start with the old connection's description, and the user can change each one
    // separately.
    edFromSideDescription->setText(NC->NCO_DESCRIPTION);
    edToSideDescription->setText(NC->NCO_DESCRIPTION);
    edFromSideName->clear();
    // With automatic naming the two names cannot be typed; FillNewNamesFromNodes supplies them
    // once a node is chosen. AutomaticNaming must therefore be set before SetData.
    edFromSideName->setReadOnly(AutomaticNaming);
    edToSideName->setReadOnly(AutomaticNaming);
}

bool TSegmentSplitDialog::ChooseNewNode(const QString &aNodeNo)
{
    const auto node = DomainSettings().Db->Table<TDbNodeTable>().Get(aNodeNo);
    // A name that matches no node is passed on as key 0. The lines below use node without testing
    // it, so they rely on CheckNewNode refusing 0.
    const QString refusal = TNodeConnectionSplit::CheckNewNode(Con(), *NC, node ? node->NODE_SEQ_NO : 0);
    if (!refusal.isEmpty()) {
        ErrorDlg(refusal);
        return false;
    }
    // Reached only after the check, so a refused node leaves the earlier choice and its names in
    // place.
    New_node_seq_no = node->NODE_SEQ_NO;
    edNewNode->setText(node->NODE_NO);
    edNewLocation->setText(node->LOCATION_CODE);
    if (AutomaticNaming)
        FillNewNamesFromNodes();
    return true;
}

void TSegmentSplitDialog::ChooseClick()
{
    QString name = edNewNode->text();
    QString location;
    // The picker starts from the current node's name and returns the choice in the same variable.
    // Only the name is used; ChooseNewNode reads the location from the node table.
    if (ShowNodeSelectDialog(name, location, this))
        ChooseNewNode(name);
}

void TSegmentSplitDialog::FillNewNamesFromNodes()
{
    const QString node = TrimText(edNewNode->text());
    // The new node is the far end of the first half and the near end of the second: splitting A to
    // B at N makes names from A and N, then from N and B.
    edFromSideName->setText(MakeConnectionName(TrimText(edFromNode->text()), node, Naming));
    edToSideName->setText(MakeConnectionName(node, TrimText(edToNode->text()), Naming));
}

void TSegmentSplitDialog::SplitClick()
{
    TSplitRequest request;
    // Still 0 when no node has been chosen. Names are trimmed, while descriptions and lengths are
    // passed exactly as typed.
    request.newNode = New_node_seq_no;
    request.fromSideName = TrimText(edFromSideName->text());
    request.fromSideDescription = edFromSideDescription->text();
    request.toSideName = TrimText(edToSideName->text());
    request.toSideDescription = edToSideDescription->text();
    request.fromSideLength = edFromSideLength->text();
    request.toSideLength = edToSideLength->text();
    const QString refusal = TNodeConnectionSplit::Check(Con(), *NC, request, AutomaticLength);
    if (!refusal.isEmpty()) {
        ErrorDlg(refusal);
        // The dialog stays open with the input intact, so the user can correct it and press Split
        // again.
        return;
    }
    try {
        TNodeConnectionSplit::Split(Con(), *NC, request, AutomaticLength);
    } catch (const std::exception &error) {
        // Nothing was written; the caller reloads its list as after a split.
        ErrorDlg(ErrorText(error));
        reject();
        return;
    }
    // Set only after Split returned without an exception, and before accept closes the dialog,
    // because ShowSegmentSplitDialog reads it afterwards.
    Split = true;
    InfoDlg(QStringLiteral("Node connection has been split"));
    accept();
}

bool ShowSegmentSplitDialog(TNode_Connection *aNC, QWidget *aParent)
{
    if (!aNC)
        return false;
    TSegmentSplitDialog dialog(aParent);
    dialog.NC = aNC;
    dialog.New_node_seq_no = 0;
    // Without GlobalData the naming members keep their defaults.
    if (GlobalData) {
        dialog.AutomaticNaming = GlobalData->ConnectionNaming;
        dialog.Naming = TConnectionNaming{GlobalData->ConnectionNamingSeparator, GlobalData->ConnectionNamingSpaced};
    }
    dialog.AutomaticLength = DomainSettings().AutomaticSegmentLength;
    // The options above must be in place by now: Init reads AutomaticLength, and SetData reads NC
    // and AutomaticNaming.
    dialog.Init();
    dialog.SetData();
    return dialog.exec() == QDialog::Accepted && dialog.Split;
}
