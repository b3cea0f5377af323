/*
 * Lets the user name a copy of a piece of equipment and pick its location, starting from the
 * values of the tag passed in. OkClick has the name checked against the database and writes to the
 * caller's tag only after it is accepted, so a cancelled dialog leaves the tag as it was. The tag
 * is held by reference and must outlive the dialog.
 */
#include "CopyEquipmentDlg.h"

#include "DbLocationTable.h"
#include "EquipmentWriter.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "StringUtils.h"
#include "Tag.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFrmCopyEquipmentDlg::TFrmCopyEquipmentDlg(TTag &aTag, QWidget *aParent)
    : QDialog(aParent), FTag(aTag)
{
    setObjectName(QStringLiteral("FrmCopyEquipmentDlg"));
    setWindowTitle(TranslateText(QStringLiteral("Copy Equipment")));
    auto *form = new QFormLayout(this);
    NameEd = new QLineEdit(aTag.TAG_NO);
    NameEd->setObjectName(QStringLiteral("NameEd"));
    // Restoring the cursor keeps typing in the middle of the name possible, since setText would
    // send it to the end.
    connect(NameEd, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = NameEd->cursorPosition();
        NameEd->setText(aText.toUpper());
        NameEd->setCursorPosition(cursor);
    });
    DescEd = new QLineEdit(aTag.DESCRIPTION);
    DescEd->setObjectName(QStringLiteral("DescEd"));
    cbLocation = new QComboBox;
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    // The blank entry lets a copy have no location, and it is the sole choice when there is no
    // connection.
    cbLocation->addItem(QString());
    if (GlobalData && GlobalData->IsConnected())
        cbLocation->addItems(GlobalData->Db->Table<TDbLocationTable>().LoadTableToCb(true));
    cbLocation->setCurrentIndex(0);
    if (!aTag.LOCATION_CODE.isEmpty())
        SelectComboItemByText(cbLocation, aTag.LOCATION_CODE);
    form->addRow(TranslateText(QStringLiteral("Equipment name")), NameEd);
    form->addRow(TranslateText(QStringLiteral("Description")), DescEd);
    form->addRow(TranslateText(QStringLiteral("Location")), cbLocation);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(TranslateText(QStringLiteral("Ok")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(TranslateText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OkClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setFixedSize(420, sizeHint().height());
}

void TFrmCopyEquipmentDlg::OkClick()
{
    const QString name = TrimText(NameEd->text()).toUpper();
    // An empty result means the name is accepted. Otherwise the text is the reason; the dialog
    // then stays open with the focus on the name and FTag unchanged.
    if (const QString refusal = TEquipmentWriter::CheckCopyName(GlobalData->Db->SDACCon(), name); !refusal.isEmpty()) {
        InfoDlg(TranslateText(refusal));
        NameEd->setFocus();
        return;
    }
    FTag.TAG_NO = name;
    FTag.DESCRIPTION = TrimText(DescEd->text());
    // The list entries can carry more text after a tab; just the part before it goes into the tag
    // as the code.
    FTag.LOCATION_CODE = GetComboTextBeforeTab(cbLocation);
    accept();
}

int ShowCopyEquipmentDialog(TTag &aTag, QWidget *aParent)
{
    TFrmCopyEquipmentDlg dialog(aTag, aParent);
    // The result is 1 or 2, not Qt's own code, where a rejected dialog gives 0.
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}
