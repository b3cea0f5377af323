/*
 * Shows a cable's electrical values and works out its voltage drop while the user edits. The
 * constructor builds the widgets and ties the fields that enter the calculation to Recalculate,
 * which collects their texts and the stored numbers, calls CalculateCable and spreads the result
 * over read-only fields and labels. Fill loads a cable with that reaction held back and calculates
 * once at the end. The cable constants and the lengths given to SetLengths are members, not
 * fields, so a change to them shows only at the next Recalculate. GetTexts hands the fields back
 * as text.
 */
#include "CableCalcPanel.h"

#include "CableEntry.h"
#include "CableVoltageDrop.h"
#include "DbCable.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "PageWidgets.h"
#include "StringUtils.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
QLineEdit *ReadOnlyEdit(const char *aName)
{
    return NewReadOnlyEdit(QString::fromLatin1(aName));
}

QLineEdit *Edit(const char *aName)
{
    return NewEdit(QString::fromLatin1(aName));
}

// The user may type a value that is not in the list, so these boxes are read by their text and not
// by their index.
QComboBox *EditableCombo(const char *aName, const QStringList &aItems)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    combo->setEditable(true);
    combo->addItems(aItems);
    return combo;
}

QStringList PercentItems(int aFirst, int aLast, int aStep)
{
    QStringList items;
    // The last value is included when the step reaches it: 10, 45 and 5 give eight items, "10 %"
    // to "45 %".
    for (int value = aFirst; value <= aLast; value += aStep)
        items << QString::number(value) + QStringLiteral(" %");
    return items;
}

QString F(double aValue, const char *aPattern)
{
    return FormatFloatPattern(aValue, QString::fromLatin1(aPattern));
}

void SetRed(QWidget *aWidget, bool aRed)
{
    // An empty style sheet takes the red away again, so callers pass the current state each time
    // rather than only when it turns bad.
    aWidget->setStyleSheet(aRed ? QStringLiteral("background-color: red;") : QString());
}
} // namespace

TCableCalcPanel::TCableCalcPanel(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("CalcPanel"));
    auto *layout = new QHBoxLayout(ScrollingBody(this));
    layout->addWidget(BuildInputs());
    auto *right = new QVBoxLayout;
    right->addWidget(BuildStartNormal());
    right->addWidget(BuildFormulas());
    right->addStretch(1);
    layout->addLayout(right, 1);
    // Has to run before the connections below, because it creates edCurrent.
    BuildMainGroups();
    // Setting a text from code emits the same signals as typing, so without the flag Fill would
    // calculate after each field.
    const auto recalc = [this] {
        if (!FFilling)
            Recalculate();
    };
    for (QComboBox *combo : {cbPhases, cbVoltage, cbCosPhi, cbCosPhiStart, cbMaxVd, cbMaxStartVd}) {
        connect(combo, &QComboBox::currentTextChanged, this, recalc);
    }
    // edCorrFactor is not connected, since Recalculate does not use it; it enters only the maximum
    // current that Fill works out.
    for (QLineEdit *edit : {edCurrent, edStartFactor})
        connect(edit, &QLineEdit::textChanged, this, recalc);
    // The two radio buttons exclude each other, so the toggled signal of one reports a switch in
    // either direction.
    connect(rbStart, &QRadioButton::toggled, this, recalc);
}

QWidget *TCableCalcPanel::BuildInputs()
{
    auto *box = new QGroupBox;
    auto *form = new QFormLayout(box);
    cbPhases = new QComboBox;
    cbPhases->setObjectName(QStringLiteral("cbPhases"));
    // The order matters: Phases takes the index plus one as the number of phases, and Fill relies
    // on the same relation.
    cbPhases->addItems({QStringLiteral("1 - Phase"), QStringLiteral("2 - Phase"), QStringLiteral("3 - Phase")});
    cbVoltage = EditableCombo("cbVoltage", {QStringLiteral("230"), QStringLiteral("400")});
    edCalcCurrent = ReadOnlyEdit("edCalcCurrent");
    edLength = ReadOnlyEdit("edLength");
    edPower = ReadOnlyEdit("edPower");
    edR20 = ReadOnlyEdit("edR20");
    edX20 = ReadOnlyEdit("edX20");
    edTempCo = ReadOnlyEdit("edTempCo");
    AddFieldRows(form, {{"Phases", cbPhases},
                        {"U - Voltage [V]", cbVoltage},
                        {"I - Current [A]", edCalcCurrent},
                        {"L - Length [m]", edLength},
                        {"Power [W]", edPower},
                        {"R20 - Resistance [\u03a9/km]", edR20},
                        {"X20 - Reactance [\u03a9/km]", edX20},
                        {"Temperature coefficient", edTempCo}});
    return box;
}

QGroupBox *TCableCalcPanel::BuildStartNormal()
{
    auto *box = new QGroupBox(QStringLiteral("Start / Normal"));
    auto *grid = new QFormLayout(box);
    rbStart = new QRadioButton(QStringLiteral("Start"));
    rbStart->setObjectName(QStringLiteral("rbStart"));
    rbNormal = new QRadioButton(QStringLiteral("Normal"));
    rbNormal->setObjectName(QStringLiteral("rbNormal"));
    // Checked before the constructor connects its signals, so this starts no calculation on
    // half-built widgets.
    rbNormal->setChecked(true);
    auto *radios = new QHBoxLayout;
    radios->addWidget(rbStart);
    radios->addWidget(rbNormal);
    grid->addRow(radios);
    QStringList cosItems;
    // Counting whole tenths avoids rounding: 10 gives "1.0", 9 gives "0.9" and 4 ends the list
    // with "0.4".
    for (int tenth = 10; tenth >= 4; --tenth)
        cosItems << QString::number(tenth / 10) + QLatin1Char('.') + QString::number(tenth % 10);
    cbCosPhiStart = EditableCombo("cbCosPhiStart", cosItems);
    cbCosPhi = EditableCombo("cbCosPhi", cosItems);
    edStartFactor = Edit("edStartFactor");
    edStartCurrent = ReadOnlyEdit("edStartCurrent");
    edNormalCurrent = ReadOnlyEdit("edNormalCurrent");
    edStartVd = ReadOnlyEdit("edStartVd");
    edNormalVd = ReadOnlyEdit("edNormalVd");
    edStartVdPercent = ReadOnlyEdit("edStartVdPercent");
    edNormalVdPercent = ReadOnlyEdit("edNormalVdPercent");
    cbMaxStartVd = EditableCombo("cbMaxStartVd", PercentItems(10, 45, 5));
    cbMaxVd = EditableCombo("cbMaxVd", PercentItems(1, 8, 1));
    // Puts the start value on the left and the normal value on the right, the same in every row
    // that uses it.
    const auto pair = [](QWidget *aStart, QWidget *aNormal) {
        auto *row = new QHBoxLayout;
        row->addWidget(aStart);
        row->addWidget(aNormal);
        return row;
    };
    grid->addRow(QStringLiteral("cos(\u03c6)"), pair(cbCosPhiStart, cbCosPhi));
    grid->addRow(QStringLiteral("SF - Start factor"), edStartFactor);
    grid->addRow(QStringLiteral("I - Current [A]"), pair(edStartCurrent, edNormalCurrent));
    grid->addRow(QStringLiteral("Voltage drop"), pair(edStartVd, edNormalVd));
    grid->addRow(QStringLiteral("Voltage drop %"), pair(edStartVdPercent, edNormalVdPercent));
    grid->addRow(QStringLiteral("Max voltage drop"), pair(cbMaxStartVd, cbMaxVd));
    return box;
}

QGroupBox *TCableCalcPanel::BuildFormulas()
{
    auto *box = new QGroupBox(QStringLiteral("Voltage drop"));
    auto *column = new QVBoxLayout(box);
    // Each call appends its label to the column at once, so the order of the calls is the order on
    // the screen. The labels stay empty until Recalculate fills them.
    const auto label = [column](const char *aName) {
        auto *text = new QLabel;
        text->setObjectName(QString::fromLatin1(aName));
        column->addWidget(text);
        return text;
    };
    // Fixed text of the formula; the label below it receives the line for the current cable.
    column->addWidget(new QLabel(QStringLiteral("R = R20 * (1 + \u03b1 * (t - 20))")));
    lblRLine = label("lblRLine");
    column->addWidget(new QLabel(QStringLiteral("X = X20 * (1 + \u03b1 * (t - 20))")));
    lblXLine = label("lblXLine");
    lblFormulaCaption = label("lblFormulaCaption");
    lblFormula = label("lblFormula");
    lblDropResult = label("lblDropResult");
    lblPercentCaption = label("lblPercentCaption");
    lblPercentFormula = label("lblPercentFormula");
    lblPercentVoltage = label("lblPercentVoltage");
    lblPercentResult = label("lblPercentResult");
    auto *end = new QFormLayout;
    edEndVoltage = ReadOnlyEdit("edEndVoltage");
    end->addRow(QStringLiteral("Voltage at endpoint [V]"), edEndVoltage);
    column->addLayout(end);
    return box;
}

void TCableCalcPanel::BuildMainGroups()
{
    // Both groups are created without a parent and are not added to this panel's layout. A search
    // through the panel's children does not reach them until they are placed inside it, which is
    // why Clear also names their fields.
    CorrectionGroup = new QGroupBox(QStringLiteral("Correction factor"));
    auto *correction = new QFormLayout(CorrectionGroup);
    edCorrFactor = Edit("edCorrFactor");
    correction->addRow(QStringLiteral("Current correction"), edCorrFactor);
    CurrentGroup = new QGroupBox(QStringLiteral("Current [A]"));
    auto *current = new QFormLayout(CurrentGroup);
    edCurrentRating = ReadOnlyEdit("edCurrentRating");
    edMaxCurrent = ReadOnlyEdit("edMaxCurrent");
    edCurrent = Edit("edCurrent");
    AddFieldRows(current, {{"Current rating", edCurrentRating}, {"Max. current", edMaxCurrent}, {"Current", edCurrent}});
}

void TCableCalcPanel::Fill(TDbCableTag &aCable, double aCurrentRating)
{
    {
        // Worked out once over all the values rather than after each field.
        const QScopedValueRollback filling(FFilling, true);
        edCorrFactor->setText(F(aCable.CURR_CORR_FACTOR, "0.###"));
        edCurrentRating->setText(F(aCurrentRating, "0.###"));
        // A rating of 100 with a correction factor of 0.8 allows 80, so a current of 90 is marked
        // red.
        const double maxCurrent = aCable.CURR_CORR_FACTOR * aCurrentRating;
        edMaxCurrent->setText(F(maxCurrent, "0.###"));
        edCurrent->setText(F(aCable.CURRENT, "0.###"));
        // Values up to 0.01 count as not given: a cable without a rating or a current is not
        // marked.
        SetRed(edCurrent, aCable.CURRENT > 0.01 && maxCurrent > 0.01 && aCable.CURRENT > maxCurrent);
        // Three phases select index 2. A number outside 1 to 3 falls back to the first item, and
        // Phases then returns 1.
        cbPhases->setCurrentIndex(aCable.PHASES >= 1 && aCable.PHASES <= 3 ? aCable.PHASES - 1 : 0);
        cbCosPhi->setEditText(F(aCable.POWER_FACTOR, "0.##"));
        cbCosPhiStart->setEditText(F(aCable.START_POWER_FACTOR, "0.##"));
        edStartFactor->setText(F(aCable.START_CURRENT_FACTOR, "0.##"));
        cbVoltage->setEditText(F(aCable.VOLTAGE, "0.##"));
        // A limit below 0.1 counts as unset. The default is stored in the caller's cable and not
        // merely displayed, which is why aCable is not const.
        if (aCable.MAX_VD < 0.1)
            aCable.MAX_VD = DomainSettings().DefMaxNormalVd;
        if (aCable.MAX_START_VD < 0.1)
            aCable.MAX_START_VD = DomainSettings().DefMaxStartVd;
        cbMaxVd->setEditText(F(aCable.MAX_VD, "0.##") + QStringLiteral(" %"));
        cbMaxStartVd->setEditText(F(aCable.MAX_START_VD, "0.##") + QStringLiteral(" %"));
    }
    // Called directly, since the changes above were held back and equal texts would have sent no
    // signal at all.
    Recalculate();
}

void TCableCalcPanel::Clear()
{
    // The search goes through all levels, so it also empties the line edits inside the editable
    // combo boxes.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->clear();
    for (QLineEdit *edit : {edCorrFactor, edCurrentRating, edMaxCurrent, edCurrent})
        edit->clear();
    // The labels come after the edits because emptying a connected edit runs Recalculate, which
    // writes labels.
    for (QLabel *label : {lblRLine, lblXLine, lblFormulaCaption, lblFormula, lblDropResult, lblPercentCaption,
                          lblPercentFormula, lblPercentVoltage, lblPercentResult})
        label->clear();
    Resistance = Reactance = TempCo = 0;
    FEstimated.clear();
    FPulled.clear();
    FInstalled.clear();
    FRoutedTara = 0;
}

void TCableCalcPanel::GetTexts(TCableNumberTexts &aTexts) const
{
    // Texts are passed on as they stand, so a limit may carry its " %". The two calculated
    // percentages are read from the result fields and thus date from the last Recalculate.
    aTexts.CurrCorrFactor = edCorrFactor->text();
    aTexts.PowerFactor = cbCosPhi->currentText();
    aTexts.StartPowerFactor = cbCosPhiStart->currentText();
    aTexts.Voltage = cbVoltage->currentText();
    aTexts.Current = edCurrent->text();
    aTexts.StartCurrentFactor = edStartFactor->text();
    aTexts.MaxVd = cbMaxVd->currentText();
    aTexts.MaxStartVd = cbMaxStartVd->currentText();
    aTexts.CalcVdNormal = edNormalVdPercent->text();
    aTexts.CalcVdStart = edStartVdPercent->text();
}

int TCableCalcPanel::Phases() const
{
    return cbPhases->currentIndex() + 1;
}

void TCableCalcPanel::SetEditable(bool aValue)
{
    // The radio buttons are left out on purpose of neither list: they stay usable while the values
    // are locked, so both cases can still be viewed.
    for (QLineEdit *edit : {edCorrFactor, edCurrent, edStartFactor})
        SetEditReadOnly(edit, !aValue);
    for (QComboBox *combo : {cbPhases, cbVoltage, cbCosPhi, cbCosPhiStart, cbMaxVd, cbMaxStartVd})
        combo->setEnabled(aValue);
}

void TCableCalcPanel::SetLengths(const QString &aEstimated, const QString &aPulled, const QString &aInstalled,
                                 double aRoutedTara)
{
    // Only stores the values. Called before Fill, they are part of the calculation that Fill ends
    // with.
    FEstimated = aEstimated;
    FPulled = aPulled;
    FInstalled = aInstalled;
    FRoutedTara = aRoutedTara;
}

void TCableCalcPanel::Recalculate()
{
    // Field contents go in as text, unparsed; turning them into numbers is left to CalculateCable.
    TCableCalcInput input;
    input.CosPhi = cbCosPhi->currentText();
    input.CosPhiStart = cbCosPhiStart->currentText();
    input.Voltage = cbVoltage->currentText();
    input.Current = edCurrent->text();
    input.StartFactor = edStartFactor->text();
    input.MaxVd = cbMaxVd->currentText();
    input.MaxStartVd = cbMaxStartVd->currentText();
    input.Estimated = FEstimated;
    input.Pulled = FPulled;
    input.Installed = FInstalled;
    input.RoutedTara = FRoutedTara;
    input.Phases = Phases();
    input.R20 = Resistance;
    input.X20 = Reactance;
    input.TempCo = TempCo;
    // Without global data the temperature is 20. By the formula on the panel the factor is then 1
    // + α * 0 = 1, so R equals R20; at 40 degrees and α = 0.004 it would be 1.08.
    input.Ambient = GlobalData ? GlobalData->LocalTemp : 20.0;
    input.DefaultMaxVd = DomainSettings().DefMaxNormalVd;
    input.DefaultMaxStartVd = DomainSettings().DefMaxStartVd;
    input.Start = rbStart->isChecked();
    const TCableCalcResult result = CalculateCable(input);
    // None of the widgets written from here on is connected to recalc, so filling in the results
    // does not start another calculation.
    edStartCurrent->setText(result.StartCurrent);
    edNormalCurrent->setText(edCurrent->text());
    edCalcCurrent->setText(edCurrent->text());
    lblRLine->setText(result.RLine);
    lblXLine->setText(result.XLine);
    edStartVd->setText(result.StartDrop);
    edStartVdPercent->setText(result.StartPercent);
    edNormalVd->setText(result.NormalDrop);
    edNormalVdPercent->setText(result.NormalPercent);
    lblFormulaCaption->setText(result.FormulaCaption);
    lblFormula->setText(result.Formula);
    lblDropResult->setText(result.DropText);
    lblPercentCaption->setText(result.PercentCaption);
    lblPercentFormula->setText(result.PercentFormula);
    lblPercentVoltage->setText(result.PercentVoltage);
    lblPercentResult->setText(result.PercentText);
    // Both percentages are marked on every run, whichever radio button is chosen, and a value back
    // within its limit loses its red.
    SetRed(edNormalVdPercent, result.NormalExceeded);
    SetRed(edStartVdPercent, result.StartExceeded);
    // The result line follows the limit of the selected radio button.
    SetRed(lblPercentResult, input.Start ? result.StartExceeded : result.NormalExceeded);
    edPower->setText(result.PowerText);
    // The length is the one CalculateCable returns from the stored lengths, not a typed value.
    edLength->setText(F(result.Length, "0.###"));
    // These three show the stored constants, so the fields always match the numbers just used.
    edR20->setText(F(Resistance, "0.###"));
    edX20->setText(F(Reactance, "0.###"));
    edTempCo->setText(F(TempCo, "0.###"));
    edEndVoltage->setText(result.EndVoltage);
}
