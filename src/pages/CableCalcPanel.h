#pragma once
// The cable page's electrical values: the tab "Calculations" (phases, voltage, cos(phi) at full
// load and at start, start factor, maximum voltage drops and the worked voltage-drop formulas)
// and the groups "Correction factor" and "Current [A]" that the page puts on its tab "Main".
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDbCableTag;
struct TCableNumberTexts;

class TCableCalcPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCableCalcPanel(QWidget *aParent = nullptr);

    // Shows the cable's values (a missing maximum drop becomes the project default in the record)
    // and works out the drops over them.
    void Fill(TDbCableTag &aCable, double aCurrentRating);
    void Clear();
    // The typed electrical texts into aTexts.
    void GetTexts(TCableNumberTexts &aTexts) const;
    int Phases() const;
    void SetEditable(bool aValue);
    // The lengths the calculation picks L from, as the page shows them.
    void SetLengths(const QString &aEstimated, const QString &aPulled, const QString &aInstalled, double aRoutedTara);
    void Recalculate();

    QGroupBox *CorrectionGroup = nullptr;
    QGroupBox *CurrentGroup = nullptr;
    QLineEdit *edCorrFactor = nullptr;
    QLineEdit *edCurrentRating = nullptr;
    QLineEdit *edMaxCurrent = nullptr;
    QLineEdit *edCurrent = nullptr;
    QComboBox *cbPhases = nullptr;
    QComboBox *cbVoltage = nullptr;
    QLineEdit *edCalcCurrent = nullptr;
    QLineEdit *edLength = nullptr;
    QLineEdit *edPower = nullptr;
    QLineEdit *edR20 = nullptr;
    QLineEdit *edX20 = nullptr;
    QLineEdit *edTempCo = nullptr;
    QRadioButton *rbStart = nullptr;
    QRadioButton *rbNormal = nullptr;
    QComboBox *cbCosPhiStart = nullptr;
    QComboBox *cbCosPhi = nullptr;
    QLineEdit *edStartFactor = nullptr;
    QLineEdit *edStartCurrent = nullptr;
    QLineEdit *edNormalCurrent = nullptr;
    QLineEdit *edStartVd = nullptr;
    QLineEdit *edNormalVd = nullptr;
    QLineEdit *edStartVdPercent = nullptr;
    QLineEdit *edNormalVdPercent = nullptr;
    QComboBox *cbMaxStartVd = nullptr;
    QComboBox *cbMaxVd = nullptr;
    QLabel *lblFormulaCaption = nullptr;
    QLabel *lblFormula = nullptr;
    QLabel *lblDropResult = nullptr;
    QLabel *lblPercentCaption = nullptr;
    QLabel *lblPercentFormula = nullptr;
    QLabel *lblPercentVoltage = nullptr;
    QLabel *lblPercentResult = nullptr;
    QLabel *lblRLine = nullptr;
    QLabel *lblXLine = nullptr;
    QLineEdit *edEndVoltage = nullptr;
    // The cable's type values: R20, X20, alpha.
    double Resistance = 0, Reactance = 0, TempCo = 0;

private:
    QWidget *BuildInputs();
    QGroupBox *BuildStartNormal();
    QGroupBox *BuildFormulas();
    void BuildMainGroups();

    QString FEstimated, FPulled, FInstalled;
    double FRoutedTara = 0;
    bool FFilling = false;
};
