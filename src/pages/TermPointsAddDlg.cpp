/*
 * Asks how many terminal points to add to a row and has them written. ShowTermPointsAddDialog
 * first checks that the row exists, then runs the dialog. There the checked radio button decides
 * which number fields are enabled and which count is used. OkClick hands the typed texts unparsed
 * to TEquipmentWriter::AddTermPoints, and only an empty answer from it closes the dialog.
 */
#include "TermPointsAddDlg.h"

#include "DbObj.h"
#include "DbTermrowTable.h"
#include "DialogButtons.h"
#include "EquipmentWriter.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The limit is on characters, not on their kind: a text that is no number can still be typed and
// reaches the writer as it stands.
QLineEdit *NumberField(const QString &aName)
{
    auto *field = new QLineEdit(QStringLiteral("1"));
    field->setObjectName(aName);
    field->setMaxLength(6);
    return field;
}
} // namespace

TTermPointsAddDialog::TTermPointsAddDialog(TDbObj &aDb, int aTermRowSeqNo, QWidget *aParent)
    : QDialog(aParent), FDb(aDb), FTermRowSeqNo(aTermRowSeqNo)
{
    setObjectName(QStringLiteral("TermPointsAddDialog"));
    setWindowTitle(TranslateText(QStringLiteral("Add points")));
    auto *layout = new QVBoxLayout(this);
    rbFromPoint = new QRadioButton(TranslateText(QStringLiteral("From point")));
    rbFromPoint->setObjectName(QStringLiteral("rbFromPoint"));
    rbAddAtEnd = new QRadioButton(TranslateText(QStringLiteral("Add at end")));
    rbAddAtEnd->setObjectName(QStringLiteral("rbAddAtEnd"));
    edFromPointNo = NumberField(QStringLiteral("edFromPointNo"));
    edFromCount = NumberField(QStringLiteral("edFromCount"));
    edEndCount = NumberField(QStringLiteral("edEndCount"));
    auto *from = new QGroupBox;
    auto *fromForm = new QFormLayout(from);
    fromForm->addRow(rbFromPoint);
    fromForm->addRow(TranslateText(QStringLiteral("From point no")), edFromPointNo);
    fromForm->addRow(TranslateText(QStringLiteral("Points count")), edFromCount);
    auto *atEnd = new QGroupBox;
    auto *endForm = new QFormLayout(atEnd);
    endForm->addRow(rbAddAtEnd);
    endForm->addRow(TranslateText(QStringLiteral("Points count")), edEndCount);
    layout->addWidget(from);
    layout->addWidget(atEnd);
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    // The call fills in ok, so the object name can only be given after it. The dialog is accepted
    // through OkClick, not by the button itself.
    layout->addWidget(OkCancelButtons(this, ok, cancel, [this] { OkClick(); }));
    ok->setObjectName(QStringLiteral("OkButton"));
    // The two choices sit in separate groups: they exclude each other by hand.
    connect(rbFromPoint, &QRadioButton::toggled, this, [this](bool aOn) {
        // Each handler sets the other button to the opposite state. This ends by itself, since
        // setChecked emits toggled only on a change: checking this one unchecks the other, whose
        // handler then finds this one already checked.
        rbAddAtEnd->setChecked(!aOn);
        EnableFields();
    });
    connect(rbAddAtEnd, &QRadioButton::toggled, this, [this](bool aOn) {
        rbFromPoint->setChecked(!aOn);
        EnableFields();
    });
    // Both buttons start unchecked. Setting one after the handlers are connected leaves exactly
    // one choice on.
    rbFromPoint->setChecked(true);
    EnableFields();
    // The height comes from the finished layout, so this stays after the last widget has been
    // added.
    setFixedSize(300, sizeHint().height());
}

void TTermPointsAddDialog::EnableFields()
{
    const bool fromPoint = rbFromPoint->isChecked();
    edFromPointNo->setEnabled(fromPoint);
    edFromCount->setEnabled(fromPoint);
    edEndCount->setEnabled(!fromPoint);
}

void TTermPointsAddDialog::OkClick()
{
    const bool atEnd = rbAddAtEnd->isChecked();
    // The point number is passed in both cases, and atEnd tells the writer whether it counts. With
    // "Add at end" checked and 3 in its count field, the writer gets true and "3", whatever the
    // disabled count field holds.
    const QString failure = TEquipmentWriter::AddTermPoints(FDb, FTermRowSeqNo, atEnd, edFromPointNo->text(),
                                                            atEnd ? edEndCount->text() : edFromCount->text());
    if (!failure.isEmpty()) {
        ErrorDlg(TranslateText(failure));
        // Without accept() the dialog stays open with the typed texts, ready to be corrected.
        return;
    }
    accept();
}

bool ShowTermPointsAddDialog(int aTermRowSeqNo, QWidget *aParent)
{
    // Needs an open project: the database is taken from GlobalData without a test.
    TDbObj &db = *GlobalData->Db;
    if (!db.Table<TDbTermrowTable>().GetBySeqNo(aTermRowSeqNo)) {
        ErrorDlg(QStringLiteral("Error, termrow does not exists (%1)").arg(aTermRowSeqNo));
        return false;
    }
    TTermPointsAddDialog dialog(db, aTermRowSeqNo, aParent);
    // Accepted is reached through OkClick after a successful write, so true means that points were
    // created.
    return dialog.exec() == QDialog::Accepted;
}
