#include "CableTypeDlg.h"

#include "DbCableSpecTable.h"
#include "DbCableTypeTable.h"
#include "DbError.h"
#include "DialogButtons.h"
#include "DialogTexts.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "ListSelectDialog.h"
#include "LogonWidgets.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TDbCableTypeTable &Gateway()
{
    return GlobalData->Db->Table<TDbCableTypeTable>();
}

struct TTextLimit
{
    QLineEdit *Edit;
    QString Label;
    int Limit;
};

} // namespace

TCableTypeDialog::TCableTypeDialog(TDbCableType *aCableType, int aInitSpecSeqNo, QWidget *aParent)
    : QDialog(aParent), CableType(aCableType), Init_CABLE_SPEC_SEQ_NO(aInitSpecSeqNo)
{
    LayOut();
    if (CableType)
        FillFromRecord();
    else
        SelectSpec(Init_CABLE_SPEC_SEQ_NO);
}

void TCableTypeDialog::LayOut()
{
    setWindowTitle(TranslateText(QStringLiteral("Cable type")));
    auto edit = [this](bool aUpper) {
        auto *line = new QLineEdit(this);
        if (aUpper)
            SetUpperCaseInput(line);
        return line;
    };
    TypeEdit = edit(true);
    DescEdit = edit(false);
    ColorEdit = edit(true);
    SupplierEdit = edit(true);
    SuppTypeNoEdit = edit(true);
    ArticleEdit = edit(true);
    MaxLengthEdit = edit(true);
    SpareEdit = edit(true);
    SpecCombo = new QComboBox(this);
    TKeyedItems specs = GlobalData->DicCable_Spec().AddToCombo();
    SortKeyedItems(specs);
    SpecCombo->addItem(QString(), 0);
    for (const TKeyedItem &item : specs)
        SpecCombo->addItem(item.Text, item.Key);
    SpecBtn = new QToolButton(this);
    SpecBtn->setText(QStringLiteral("..."));
    connect(SpecBtn, &QToolButton::clicked, this, &TCableTypeDialog::ChooseSpecClick);
    auto *specRow = new QHBoxLayout;
    specRow->addWidget(SpecCombo, 1);
    specRow->addWidget(SpecBtn);

    auto *form = new QFormLayout;
    auto row = [&](const char *aLabel, QWidget *aField) { form->addRow(TranslateText(QLatin1String(aLabel)), aField); };
    row("Type", TypeEdit);
    row("Description", DescEdit);
    row("Color", ColorEdit);
    row("Supplier", SupplierEdit);
    row("Supplier type no", SuppTypeNoEdit);
    row("Article", ArticleEdit);
    row("Max. cable drum length [m]", MaxLengthEdit);
    row("Drum spare length %", SpareEdit);
    form->addRow(TranslateText(QStringLiteral("Cable spec")), specRow);

    QDialogButtonBox *buttons = OkCancelButtons(this, OkBtn, CancelBtn, [this] { OkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

void TCableTypeDialog::FillFromRecord()
{
    TypeEdit->setText(CableType->CABLE_TYPE);
    TypeEdit->setReadOnly(true);
    SetEditReadOnly(TypeEdit, true);
    DescEdit->setText(CableType->DESCRIPTION);
    ColorEdit->setText(CableType->SHEATH_COLOR);
    SupplierEdit->setText(CableType->SUPPLIER);
    SuppTypeNoEdit->setText(CableType->SUPP_TYPE_NO);
    ArticleEdit->setText(CableType->ARTICLE_NUMBER);
    MaxLengthEdit->setText(FormatFloatPattern(CableType->MAX_DRUM_LENGTH, QStringLiteral("0.00")));
    SpareEdit->setText(FormatFloatPattern(CableType->DRUM_LENGTH_MARGIN_PCT, QStringLiteral("0.00")));
    SelectSpec(CableType->CABLE_SPEC_SEQ_NO);
}

void TCableTypeDialog::SelectSpec(int aSeqNo)
{
    // A key the cache does not hold (a missing specification) selects nothing.
    const int index = aSeqNo > 0 ? SpecCombo->findData(aSeqNo) : -1;
    SpecCombo->setCurrentIndex(index < 0 ? 0 : index);
}

void TCableTypeDialog::ChooseSpecClick()
{
    TRowList rows;
    for (const auto &spec : GlobalData->Db->Table<TDbCableSpecTable>().LoadTable())
        AddRow(rows, spec->GetShowStr(TranslateText(QStringLiteral("Yes")), TranslateText(QStringLiteral("No"))));
    TColumnTitles titles;
    for (const QString &title : CableSpecColumnTitles())
        titles << TColumnTitle{title, 0};
    QString code = SpecCombo->currentText();
    SelectFromList(TranslateText(QStringLiteral("Cable spec")), code, titles, rows);
    const int index = SpecCombo->findText(code);
    if (index > 0)
        SpecCombo->setCurrentIndex(index);
}

bool TCableTypeDialog::ReadLength(QLineEdit *aEdit, const QString &aLabel, double &aValue) const
{
    const QString text = TrimText(aEdit->text());
    aValue = 0;
    if (text.isEmpty())
        return true;
    const std::optional<double> value = ParseNumberTolerant(text);
    if (!value || *value < 0) {
        ErrorDlg(TranslateText(aLabel) + QStringLiteral(": ") + TranslateText(QStringLiteral("not a valid number")) +
                 QStringLiteral(" \"") + text + u'"');
        aEdit->setFocus();
        return false;
    }
    aValue = *value;
    return true;
}

bool TCableTypeDialog::CheckTexts() const
{
    const QList<TTextLimit> limits{{TypeEdit, QStringLiteral("Type"), 255},
                                   {DescEdit, QStringLiteral("Description"), 255},
                                   {ColorEdit, QStringLiteral("Color"), 30},
                                   {SupplierEdit, QStringLiteral("Supplier"), 255},
                                   {SuppTypeNoEdit, QStringLiteral("Supplier type no"), 255},
                                   {ArticleEdit, QStringLiteral("Article"), 30}};
    for (const TTextLimit &limit : limits) {
        const QString refusal = TooLongMessage(TranslateText(limit.Label), TrimText(limit.Edit->text()), limit.Limit);
        if (!refusal.isEmpty()) {
            ErrorDlg(refusal);
            limit.Edit->setFocus();
            return false;
        }
    }
    return true;
}

void TCableTypeDialog::OkClick()
{
    const QString type = TrimText(TypeEdit->text());
    double maxLength = 0, spare = 0;
    if (!ReadLength(MaxLengthEdit, QStringLiteral("Max. cable drum length [m]"), maxLength)
        || !ReadLength(SpareEdit, QStringLiteral("Drum spare length %"), spare) || !CheckTexts())
        return;
    if (type.isEmpty()) {
        ErrorDlg(QStringLiteral("Cable type missing!"));
        return;
    }
    const int specSeqNo = SpecCombo->currentData().toInt();
    if (specSeqNo <= 0) {
        ErrorDlg(QStringLiteral("Cable spec. not selected!"));
        return;
    }
    try {
        Save(type, maxLength, spare, specSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    IsOk = CableType ? IsOk : FNewType != nullptr;
    if (IsOk)
        accept();
}

void TCableTypeDialog::Save(const QString &aType, double aMaxLength, double aSpare, int aSpecSeqNo)
{
    const QString desc = TrimText(DescEdit->text()), color = TrimText(ColorEdit->text()),
                  supplier = TrimText(SupplierEdit->text()), suppTypeNo = TrimText(SuppTypeNoEdit->text()),
                  article = TrimText(ArticleEdit->text());
    if (CableType) {
        if (Gateway().Update(aType, desc, color, supplier, suppTypeNo, article, aSpecSeqNo, aMaxLength, aSpare) != 0)
            return;
        if (auto fresh = Gateway().Get(aType))
            *CableType = *fresh;
        IsOk = true;
        return;
    }
    if (Gateway().Exists(aType)) {
        InfoDlg(TranslateText(QStringLiteral("The name is already used")));
        return;
    }
    if (Gateway().Add(aType, desc, color, supplier, suppTypeNo, article, aSpecSeqNo, aMaxLength, aSpare) == 0)
        FNewType = Gateway().Get(aType);
    else if (IsUniqueViolation(LastLoggedDbError()))
        InfoDlg(TranslateText(QStringLiteral("The name is already used")));
}

bool ShowCableTypeDialog(TDbCableType &CableType)
{
    TCableTypeDialog dialog(&CableType, 0, DialogOwnerWindow());
    return dialog.exec() == QDialog::Accepted && dialog.IsOk;
}

std::unique_ptr<TDbCableType> ShowCableTypeDialog(int InitSpecSeqNo)
{
    TCableTypeDialog dialog(nullptr, InitSpecSeqNo, DialogOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return dialog.TakeNewType();
}
