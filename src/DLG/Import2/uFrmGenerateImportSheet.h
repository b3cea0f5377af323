#pragma once
// "Generate import/update sheet": the kind of sheet and the data type, then the columns (the
// mandatory ones always, the optional ones ticked), and for update sheets of nodes, equipment
// and cables the records, picked in the batch dialog embedded in the last page. The template
// generator writes the workbook.
#include "ImportTypes.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;
class TDataTemplateGenerator;
class TDbObj;

class TfrmGenerateImportSheet : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmGenerateImportSheet(TDbObj &aDb, QWidget *aParent = nullptr);
    ~TfrmGenerateImportSheet() override;

    void btnNextClick();
    void btnBackClick();
    int CurrentPage() const;
    TDataTemplateGenerator *Generator() const { return FDataTemplateGenerator.get(); }
    QWidget *BatchDialog() const { return FBatchDlg; }
    const QList<int> &RecordsToUpdate() const { return FRecordsToUpdate; }

    // The workbook's name; by default a save dialog. Empty: nothing is written.
    std::function<QString()> AskFileName;
    QString WrittenFile; // the workbook written last

    QButtonGroup *RadioGroupUpdateNew = nullptr;
    QButtonGroup *RadioGroupTable = nullptr;
    QTreeWidget *vtMandatoryColumns = nullptr;
    QTreeWidget *vtOptionalColumns = nullptr;
    QCheckBox *CheckBoxDBFieldNames = nullptr;
    QLabel *LabelSelectRecords = nullptr;
    QPushButton *btnBack = nullptr, *btnNext = nullptr, *btnClose = nullptr;

private:
    QWidget *BuildKindPage();
    QWidget *BuildColumnPage();
    QWidget *BuildRecordPage();
    void apcChange();
    void BuildColumnTrees();
    void RefreshColumnTexts();
    void BuildRecordPagePicker();
    void CollectRecords();
    void ReadColumnChoices();
    void Generate(bool aWithRecords);
    bool HasRecordPage() const;
    bool IsMandatory(const class TImportField &aField) const;

    TDbObj &FDb;
    TImportMode FSheetMode = unUpdate;
    TImportTable FImportTable = itSegregation;
    std::unique_ptr<TDataTemplateGenerator> FDataTemplateGenerator;
    QWidget *FBatchDlg = nullptr;
    QList<int> FRecordsToUpdate;
    QStackedWidget *apc = nullptr;
    QVBoxLayout *PanelSelectRecords = nullptr;
};

void ShowGenerateImportSheet(QWidget *aParent = nullptr);
