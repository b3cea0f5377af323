#pragma once
// The segment load report window: the load of every segment (cable count, fill and weight
// against what is allowed, length) with filters, a sortable list and the same rows exported to
// a workbook. The column layout is kept per user.
#include "SegmentLoadQuery.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;
class QTreeView;
class TSegmentLoadModel;

class TFrmSegmentLoad : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSegmentLoad(QWidget *aParent = nullptr);
    ~TFrmSegmentLoad() override;

    // The filters as chosen.
    TSegmentLoadFilter Filter() const;
    void Search();
    void ToolButtonExportClick();
    TSegmentLoadModel &Model() const { return *FModel; }

    QComboBox *ComboBoxFromLocation = nullptr;
    QComboBox *ComboBoxSegregation = nullptr;
    QComboBox *ComboBoxCWType = nullptr;
    QComboBox *ComboBoxIRM = nullptr;
    QLineEdit *EditNodeConnectionName = nullptr;
    QLineEdit *EditSegmentName = nullptr;
    QComboBox *ComboBoxFillPctOp = nullptr;
    QLineEdit *EditFillPct = nullptr;
    QToolButton *ToolButtonSearch = nullptr;
    QToolButton *ToolButtonExport = nullptr;
    QTreeView *vt = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void done(int aResult) override;

private:
    QWidget *BuildFilters();
    void FillChoices();
    void ComboBoxFillPctOpChange();
    QString GridFile() const;
    QStringList Titles() const;

    TSegmentLoadModel *FModel = nullptr;
    bool FSearched = false;
};
