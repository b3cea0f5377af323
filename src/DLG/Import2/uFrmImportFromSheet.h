#pragma once
// "Import/update data from sheet": the road from a workbook to the importer. A generated
// import/update sheet names its data type and mode itself; any other sheet gets them from the
// data type page. The mapping page ties columns to fields, the check pass fills the feedback
// page, the write pass the result page. The steps are a list rebuilt when the data type page
// (or the sheets page) is left, so going back and choosing again replaces the later steps.
// With FromRevit the workbook holds one sheet per data type; each chosen sheet runs through
// mapping, feedback and result in turn, in the mode Insert & Update.
#include "ImportTypes.h"

#include <QDialog>
#include <QList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TDataImporter;
class TDbObj;
class TMapColumns;

class TFrmImportFromSheet : public QDialog
{
    Q_OBJECT
public:
    enum TTabs { sh_File = 0, sh_DataType, sh_MultiSheet, sh_Mapping, sh_FeedBack, sh_Result };
    struct TStep
    {
        TTabs Tab = sh_File;
        int Sheet = -1; // the workbook sheet (from 0) of a Revit step
    };

    explicit TFrmImportFromSheet(TDbObj &aDb, QWidget *aParent = nullptr);
    ~TFrmImportFromSheet() override;

    void btnNextClick();
    void btnBackClick();
    void ShowFeedbackSheet();
    TTabs CurrentTab() const;
    TDataImporter &Importer() { return *fDataImporter; }

    bool ImportDone = false;
    bool FromRevit = false; // set before the wizard is shown
    QList<QCheckBox *> SheetBoxes; // the sheets page's boxes, one per workbook sheet

    QLineEdit *LabeledEditFile = nullptr;
    QButtonGroup *RadioGroupTable = nullptr;
    QCheckBox *CheckBoxNewData = nullptr;
    QCheckBox *CheckBoxUpdateData = nullptr;
    QLabel *LabelHelp1 = nullptr, *LabelHelp2 = nullptr, *Label3 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label1 = nullptr,
           *Label2 = nullptr;
    TMapColumns *MapColumns() const { return fMapColumnsFrm; }
    QPushButton *btnBack = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnClose = nullptr;

private:
    QWidget *BuildFilePage();
    QWidget *BuildDataTypePage();
    QWidget *BuildMappingPage();
    QWidget *BuildFeedbackPage();
    QWidget *BuildResultPage();
    QWidget *BuildMultiSheetPage();
    void showEvent(QShowEvent *aEvent) override;
    void Start();
    QString PlainCaption() const;
    void InitSheetsPage();
    bool ReadSheetsPage();
    void LoadRevitSheet(int aSheet);
    void ChooseFile();
    bool ReadFilePage();
    void DetectTemplate(const QString &aFileName);
    bool LeaveMappingPage();
    void RunPass(const QString &aHeader, const std::function<void()> &aPass);
    bool GoToNextStep();
    void GoToPrevStep();
    void ShowTab(TTabs aTab);
    void UpdateNavigation();
    bool CanImport() const;
    bool IsDirectImport() const;
    bool ReadDataTypePage();
    void InitDataTypePage();
    void UpdateModeBoxes();
    void UpdateModeCaption();
    void InitMappingPage();
    void InitFeedbackPage();
    void InitResultPage();
    QString GetFileInfo() const;
    QString CaptionWithModeAndType() const;

    TDbObj &FDb;
    bool fFromTemplate = false;
    TImportMode fImportMode = unNew;
    TImportTable fImportTable = itSegregation;
    QString fSheetFileName;
    TMapColumns *fMapColumnsFrm = nullptr;
    std::unique_ptr<TDataImporter> fDataImporter;
    int fDataRowCount = 0;
    bool fAllowNext = false;
    QList<TStep> fStepList;
    std::unique_ptr<class TRevitWorkbook> fRevit;
    QList<TImportTable> fRevitSheetList;
    QStringList fTempFiles; // single-sheet copies of a Revit workbook
    QString fSheetName;     // the Revit sheet being imported
    class QGroupBox *GroupBoxSheets = nullptr;
    bool fStarted = false;
    int fStepCount = -1;
    QStackedWidget *pc = nullptr;
};

// Shows the wizard (the Revit import with aFromRevit) on the open project; true when it wrote
// anything (the pages and caches reload).
bool ShowImportFromSheet(bool aFromRevit, QWidget *aParent = nullptr);
