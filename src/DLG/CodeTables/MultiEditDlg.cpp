/*
 * Edits one row of a code table in a small form that is shared by the row editor types and shows
 * only the fields the type needs. OkClick either stores a wire colour or checks the texts and
 * passes them to the table's Add or Update function. Success shows as IsOk for an edited record
 * and as FNewObject for a new one, and only then does the dialog accept. The two
 * ShowMultiEditDialog functions are the entries for editing and for creating.
 */
#include "MultiEditDlg.h"

#include "DbCableSpecWireTable.h"
#include "DbCableWireColorTable.h"
#include "DbError.h"
#include "DialogButtons.h"
#include "DialogTexts.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "LogonWidgets.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

TDbObj &Db()
{
    return *GlobalData->Db;
}

// Runs in the constructor's initializer list, so an unsuitable type throws before any widget
// exists.
const TCodeTableAccess &CheckedAccess(TLookUpDialogType aType)
{
    if (!IsRowEditorType(aType))
        throw std::runtime_error("Procedure called with unknown dialog type");
    return CodeTableAccess(aType);
}

} // namespace

TMultiEditDialog::TMultiEditDialog(TLookUpDialogType aType, bool aNew, TBaseDbObject *aObject,
                                   const QString &aCodeType, QWidget *aParent)
    : QDialog(aParent), DlgType(aType), ANew(aNew), AObject(aObject), CodeType(aCodeType),
      FAccess(CheckedAccess(aType))
{
    // The form must stand first, since FillFromRecord writes into its fields and searches the
    // entries of Combo.
    LayOut();
    if (!ANew && AObject)
        FillFromRecord();
}

// Creates all fields for every type and hides the rows that do not apply, so CheckTexts can read
// each of them without asking for the type.
void TMultiEditDialog::LayOut()
{
    setWindowTitle(TranslateText(ANew ? QStringLiteral("New") : QStringLiteral("Edit")) + u' ' + CodeType.toLower());
    CodeLabel = new QLabel(TranslateText(FAccess.CodeLabel), this);
    CodeEdit = new QLineEdit(this);
    SetUpperCaseInput(CodeEdit);
    // The code is fixed once a row exists: ApplyToRecord reads the row back by the code in this
    // field.
    CodeEdit->setEnabled(ANew);
    DescEdit = new QLineEdit(this);
    PositionLabel = new QLabel(TranslateText(QStringLiteral("Position")), this);
    PositionEdit = new QLineEdit(this);
    ComboLabel = new QLabel(this);
    Combo = new QComboBox(this);

    auto *form = new QFormLayout;
    form->addRow(CodeLabel, CodeEdit);
    form->addRow(PositionLabel, PositionEdit);
    form->addRow(new QLabel(TranslateText(QStringLiteral("Description")), this), DescEdit);
    form->addRow(ComboLabel, Combo);
    const bool isLocation = DlgType == ludt_location;
    const bool isWire = DlgType == ludt_cable_spec_wire;
    const bool isSegregation = DlgType == ludt_segregation;
    form->setRowVisible(PositionEdit, isLocation);
    form->setRowVisible(CodeEdit, !isWire);
    form->setRowVisible(DescEdit, !isWire);
    form->setRowVisible(Combo, isWire || isSegregation);
    if (isWire) {
        ComboLabel->setText(TranslateText(QStringLiteral("Wire color code")));
        Combo->setMinimumWidth(300);
        Combo->setEditable(true);
        Combo->addItems(Db().Table<TDbCableWireColorTable>().LoadCodesToStrList());
    } else if (isSegregation) {
        ComboLabel->setText(QStringLiteral("Sort order"));
        for (int order = 1; order <= 99; ++order)
            Combo->addItem(QString::number(order));
        // Default for a new row; when editing, FillFromRecord replaces it with the stored order.
        Combo->setCurrentText(QStringLiteral("99"));
    }

    QDialogButtonBox *buttons = OkCancelButtons(this, OkBtn, CancelBtn, [this] { OkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

void TMultiEditDialog::FillFromRecord()
{
    const TCodeRowValues values = FAccess.Values ? FAccess.Values(*AObject) : TCodeRowValues{};
    CodeEdit->setText(values.Code);
    DescEdit->setText(values.Description);
    PositionEdit->setText(values.Position);
    if (DlgType == ludt_segregation)
        Combo->setCurrentText(QString::number(values.SortOrder));
    if (DlgType == ludt_cable_spec_wire) {
        const QString color = static_cast<const TDbCableSpecWire &>(*AObject).WIRE_COLOR;
        // The comma makes the match cover the whole code: colour "B" finds an entry "B,Blue" but
        // not "BK,Black".
        const QString prefix = color + QLatin1Char(',');
        for (int i = 0; i < Combo->count(); ++i)
            if (Combo->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
                Combo->setCurrentIndex(i);
    }
}

void TMultiEditDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    if (!ANew)
        DescEdit->setFocus();
}

// The window stays open after a refused text, a database refusal or an exception, so the input is
// kept for another try.
void TMultiEditDialog::OkClick()
{
    try {
        if (DlgType == ludt_cable_spec_wire) {
            SaveWireColor();
        } else {
            TCodeRowValues values;
            if (!CheckTexts(values))
                return;
            SaveRow(values);
        }
    } catch (const TDbError &error) {
        if (IsUniqueViolation(error.message()))
            InfoDlg(TranslateText(QStringLiteral("The name is already used")));
        else
            ErrorDlg(error.message());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    // A new row counts as saved only when it could also be read back. For an existing one, SaveRow
    // or SaveWireColor has set the flag.
    IsOk = ANew ? FNewObject != nullptr : IsOk;
    if (IsOk)
        accept();
}

bool TMultiEditDialog::CheckTexts(TCodeRowValues &aValues)
{
    aValues.Code = TrimText(CodeEdit->text());
    aValues.Description = TrimText(DescEdit->text());
    aValues.Position = TrimText(PositionEdit->text());
    // An empty combo, as in types without a sort order, gives 0.
    aValues.SortOrder = Combo->currentText().toInt();
    // The form has no field for CcoSeqNo, so it is carried over from the record; otherwise the
    // update would receive the default value.
    if (!ANew && AObject && FAccess.Values)
        aValues.CcoSeqNo = FAccess.Values(*AObject).CcoSeqNo;
    if (aValues.Code.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("Please enter")) + u' ' + CodeLabel->text());
        CodeEdit->setFocus();
        return false;
    }
    // An empty message means the text fits. The first text that is too long is reported and ends
    // the check.
    for (const QString &refusal : {TooLongMessage(CodeLabel->text(), aValues.Code, FAccess.CodeLength),
                                   TooLongMessage(TranslateText(QStringLiteral("Description")), aValues.Description,
                                           FAccess.DescLength),
                                   TooLongMessage(PositionLabel->text(), aValues.Position, 255)})
        if (!refusal.isEmpty()) {
            InfoDlg(refusal);
            return false;
        }
    return true;
}

// Works on an existing wire only; asking for a new one throws, and OkClick shows the error.
void TMultiEditDialog::SaveWireColor()
{
    if (ANew || !AObject)
        throw std::runtime_error("Cable Spec Wire error?!");
    // Takes the part before the first comma: "BK,Black" gives "BK", and a typed "BK" without a
    // comma stays as it is.
    const QString color = TrimText(Combo->currentText().section(QLatin1Char(','), 0, 0));
    auto &wire = static_cast<TDbCableSpecWire &>(*AObject);
    // Zero means stored. With any other result the record keeps its old colour and IsOk is not
    // touched.
    if (Db().Table<TDbCableSpecWireTable>().Update(wire.CAB_SPEC_W_SEQ_NO, color) != 0)
        return;
    wire.WIRE_COLOR = color;
    IsOk = true;
}

void TMultiEditDialog::SaveRow(const TCodeRowValues &aValues)
{
    if (!ANew) {
        if (FAccess.Update(Db(), aValues) == 0) {
            ApplyToRecord(aValues);
            IsOk = true;
        }
        return;
    }
    // Asks before adding so that a duplicate normally gets a plain message. The unique violation
    // test after Add covers a code that was taken between the two calls.
    if (FAccess.Exists(Db(), aValues.Code)) {
        InfoDlg(TranslateText(QStringLiteral("The name is already used")));
        return;
    }
    const int added = FAccess.Add(Db(), aValues);
    if (added != 0) {
        if (IsUniqueViolation(LastLoggedDbError()))
            InfoDlg(TranslateText(QStringLiteral("The name is already used")));
        return;
    }
    // Read back from the table, so the caller gets the record as stored and not as typed.
    FNewObject = FAccess.Get(Db(), aValues.Code);
}

// Assigns into the existing object instead of replacing it, because the caller's list still points
// to it. If the row cannot be read back, the record stays as it was.
void TMultiEditDialog::ApplyToRecord(const TCodeRowValues &aValues)
{
    // The record takes what the table now holds.
    if (const std::unique_ptr<TBaseDbObject> fresh = AObject ? FAccess.Get(Db(), aValues.Code) : nullptr)
        FAccess.Assign(*AObject, *fresh);
}

// The caller keeps ownership of AObject, which must live until the dialog closes.
bool ShowMultiEditDialog(TLookUpDialogType DlgType, TBaseDbObject &AObject, const QString &CodeType)
{
    TMultiEditDialog dialog(DlgType, false, &AObject, CodeType, DialogOwnerWindow());
    return dialog.exec() == QDialog::Accepted && dialog.IsOk;
}

// Hands the new record over to the caller, or null if the dialog was cancelled.
std::unique_ptr<TBaseDbObject> ShowMultiEditDialog(TLookUpDialogType DlgType, const QString &CodeType)
{
    TMultiEditDialog dialog(DlgType, true, nullptr, CodeType, DialogOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeNewObject();
}
