/*
 * Edits the name, description, location and position of a node that is to be copied. The
 * constructor fills the fields from the caller's node, and OkClick reads them into a local copy,
 * which goes through the coordinate parsing and then the database check. Only when both succeed is
 * the caller's node overwritten and the dialog closed. The node is held by reference and must
 * outlive the dialog.
 */
#include "CopyNodeDlg.h"

#include "DbLocationTable.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "Node.h"
#include "NodeWriter.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCopyNodeDlg::TFrmCopyNodeDlg(TNode &aNode, QWidget *aParent)
    : QDialog(aParent), FNode(aNode)
{
    setObjectName(QStringLiteral("FrmCopyNodeDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Copy Node")));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    NameEd = new QLineEdit(aNode.node_no);
    NameEd->setObjectName(QStringLiteral("NameEd"));
    // Limits typing and also cuts a text already in the field, so a longer name from the node is
    // shortened here.
    NameEd->setMaxLength(MaxNodeTextLength);
    connect(NameEd, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = NameEd->cursorPosition();
        NameEd->setText(aText.toUpper());
        NameEd->setCursorPosition(cursor);
    });
    DescEd = new QLineEdit(aNode.description);
    DescEd->setObjectName(QStringLiteral("DescEd"));
    DescEd->setMaxLength(MaxNodeTextLength);
    cbLocation = new QComboBox;
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    cbLocation->addItem(QString());
    if (GlobalData && GlobalData->IsConnected())
        cbLocation->addItems(GlobalData->Db->Table<TDbLocationTable>().LoadTableToCb(true));
    // An empty code, or one that leaves the combo without a selection, falls back to the blank
    // first entry.
    SelectComboItemByText(cbLocation, aNode.location_code);
    if (aNode.location_code.isEmpty() || cbLocation->currentIndex() < 0)
        cbLocation->setCurrentIndex(0);
    form->addRow(TranslateText(QStringLiteral("Node name")), NameEd);
    form->addRow(TranslateText(QStringLiteral("Description")), DescEd);
    form->addRow(TranslateText(QStringLiteral("Location")), cbLocation);
    layout->addLayout(form);
    auto *position = new QGroupBox(TranslateText(QStringLiteral("Node position [m]")));
    auto *row = new QHBoxLayout(position);
    // Holds the addresses of the member pointers, so the loop can create each field and store it
    // in its member. For axis 1 it creates PosY, names it "PosY" and fills it from aNode.y. The
    // three arrays must keep the same axis order.
    const std::pair<const char *, QLineEdit **> fields[] = {{"X", &PosX}, {"Y", &PosY}, {"Z", &PosZ}};
    const double values[] = {aNode.x, aNode.y, aNode.z};
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit *&field = *fields[axis].second;
        field = new QLineEdit(FormatFloatPattern(values[axis], QStringLiteral("0.00")));
        field->setObjectName(QStringLiteral("Pos") + QLatin1String(fields[axis].first));
        field->setAlignment(Qt::AlignRight);
        row->addWidget(new QLabel(QLatin1String(fields[axis].first)));
        row->addWidget(field);
    }
    layout->addWidget(position);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(TranslateText(QStringLiteral("Ok")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(TranslateText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OkClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

void TFrmCopyNodeDlg::OkClick()
{
    // Starts from the whole node, so the members without a field here are carried over. Working on
    // a copy means a bad Z value leaves the caller's node untouched even though X and Y were
    // already read.
    TNode copy = FNode;
    copy.node_no = TrimText(NameEd->text()).toUpper();
    copy.description = TrimText(DescEd->text());
    copy.location_code = GetComboTextBeforeTab(cbLocation);
    double *targets[] = {&copy.x, &copy.y, &copy.z};
    QLineEdit *positionFields[] = {PosX, PosY, PosZ};
    for (int axis = 0; axis < 3; ++axis) {
        // No value means the text could not be read as a coordinate; the loop stops at the first
        // such field, reports its text and puts the focus there.
        const std::optional<double> value = ReadNodeCoordinate(positionFields[axis]->text());
        if (!value) {
            ErrorDlg(QStringLiteral("Error in value: %1").arg(positionFields[axis]->text()));
            positionFields[axis]->setFocus();
            return;
        }
        *targets[axis] = *value;
    }
    // CheckCopy can set this to tell which input it refuses: 0 puts the focus on the name, any
    // other value on the X position.
    int field = 0;
    const TNodeWriteResult check = TNodeWriter::CheckCopy(GlobalData->Db->SDACCon(), copy, &field);
    if (!check.ok()) {
        InfoDlg(check.Message);
        (field == 0 ? static_cast<QWidget *>(NameEd) : PosX)->setFocus();
        return;
    }
    // Must come before accept, so that the caller finds the new values once the dialog has closed.
    FNode = copy;
    accept();
}
