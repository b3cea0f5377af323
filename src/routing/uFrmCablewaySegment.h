#pragma once
// The modal editor of one cableway of a node connection (type, weight factor, length, end
// offsets) or of one segment (name, segregation, method, fill factor, share of the width); it
// creates new ones and edits existing ones. Every value is checked before the one transaction
// that writes; a number field that holds no number is refused by its name.
#include "DbTypesRoutines.h"
#include "ObjList.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TCableWay;
class TCableWayType;
class TSegment;

enum class TOpenMode { omEdit, omNew };
enum class TEditType { sgCableway, sgSegment };

class TfrmCablewaySegment : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCablewaySegment(QWidget *aParent = nullptr);
    ~TfrmCablewaySegment() override;

    TOpenMode openMode = TOpenMode::omEdit;
    TEditType EditType = TEditType::sgCableway;
    int CWY_Seq_No = -1;
    int Seg_Seq_No = -1;
    int NCO_Seq_No = -1;
    int iNode_Seq_NoFrom = 0;
    int iNode_Seq_NoTo = 0;
    TCablewayOffset BaseOffset;
    TCablewayOffset AddToOffset;
    int NewSegregationCode = -1;
    int NewInstallationReferenceMethod = -1;
    int NewCablewayType = -1;
    QList<int> SubsequentCableways;
    int CablewayNo = 0;
    bool AutomaticLength = false;

    // Reads what the fields above name and fills the window (done when first shown).
    void Load();
    void SaveClick();
    // Chooses the type in the type box as the user would; false when refused.
    bool ChangeType(int aIndex);

    QComboBox *cbCablewayType = nullptr;
    QLineEdit *edWeightFactor = nullptr;
    QLineEdit *edLength = nullptr;
    QLabel *lblShapeCableway = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edDescription = nullptr;
    QComboBox *cbSegregation = nullptr;
    QComboBox *cbMethod = nullptr;
    QLabel *lblSegregation = nullptr;
    QLabel *lblMethod = nullptr;
    QLineEdit *edFillFactor = nullptr;
    QLabel *lblShapeSegment = nullptr;
    QLabel *lblSize = nullptr;
    QGroupBox *gbSegmentWidth = nullptr;
    QLineEdit *edWidthMm = nullptr;
    QLineEdit *edWidthPct = nullptr;
    QTableWidget *gridWidth = nullptr;
    QLineEdit *edOffset[6] = {};   // from X, Y, Z, to X, Y, Z
    QLabel *lblNodes = nullptr;
    QLabel *lblNodePos[6] = {};
    QLabel *lblAbsPos[6] = {};
    QGroupBox *gbCableway = nullptr;
    QGroupBox *gbSegment = nullptr;
    QGroupBox *gbPosition = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void BuildCablewayGroup();
    void BuildSegmentGroup();
    void BuildPositionGroup();
    void LoadCableway();
    void OpenSegment();
    void OpenCableway();
    void AskFullCableway();
    void ShowShape(bool aRefillWidth);
    void FillWidthGrid();
    void FillMethods();
    void WidthMmChanged();
    void WidthPctChanged();
    void OffsetsChanged();
    float CableWayWidth() const;
    bool Validate();
    void WriteCableway(TCableWay &aCableway) const;
    void WriteSegment(TSegment &aSegment) const;
    // The number in aEdit, or a message naming aField with the focus on it.
    bool ReadNumber(QLineEdit *aEdit, const QString &aField, double &aValue) const;

    std::unique_ptr<TCableWay> FCableway;
    std::unique_ptr<TSegment> FSegment;
    TObjList<TCableWayType> FTypes;
    const TCableWayType *FCableWayType = nullptr;
    float FWidthSumOfOtherSegments = 0;
    int FCablesInSegmentCount = 0;
    bool FUpdatingWidth = false;
    int FCWTIndex = -1;
    bool FNarrowWidest = false;
    bool FLoaded = false;
    double FNodePos[6] = {};
};
