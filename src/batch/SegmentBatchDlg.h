#pragma once
// "Cableway/Segment batch action": segments found by node connection and segment name,
// segregation, cableway type and the from node's location; the ticked ones deleted (with a
// cableway or node connection they leave empty), their fill and weight factors checked against
// their type's defaults, or exported. In the Revit mode the ticked segments' dimensions go to a
// workbook the user names; in the list-report mode the ticked segments go to the cableway list PDF.
#include "ObjBatchDlg.h"

class QComboBox;
class QToolBar;
class TSegmentBatchModel;

class TSegmentBatchDialog : public TObjBatchDialog
{
    Q_OBJECT
public:
    explicit TSegmentBatchDialog(QWidget *aParent = nullptr);
    // Keeps the column layout under "CablewayBatch".
    ~TSegmentBatchDialog() override;

    void SetData(bool aEmbedded, bool aSegmentListReport, bool aExport);
    void Search() override;
    void ClearAll() override;
    // Fills the three choice lists again, keeping each chosen code that is still there.
    void UpdateFilterList();
    void DeleteSegments();
    void CheckFactors();
    // The tool bar's export to a temporary workbook; in the Revit mode to the file asked for,
    // closing the window after it was written.
    void Export();
    // The cableway list PDF of the ticked segments; the window closes once it is written.
    void ListReport();

    QList<int> GetSelectedSeqNoList() const;
    QString GetSelectedSeqNoListAsText() const;
    TSegmentBatchModel *Segments() const { return FSegments; }

    // The workbook the Revit export writes; empty when cancelled. A save dialog unless set.
    std::function<QString()> AskExportFile;

    QComboBox *cbSegregation = nullptr, *cbCablewayType = nullptr, *cbFromLocation = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnListReport = nullptr;
    QAction *acDelete = nullptr, *acCheckFactors = nullptr;

private:
    TSegmentBatchModel *FSegments = nullptr;
    bool fExport = false;
};

// aSegmentListReport: pick the segments of the cableway list PDF; aExport: the Revit export mode;
// neither: the batch actions.
void ShowSegmentBatchDialog(bool aSegmentListReport, bool aExport);
