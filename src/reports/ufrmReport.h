#pragma once
// The dataset report window: any dataset in a read-only grid with a status line and an export
// button. The window does not own the dataset.
#include <QDialog>

class QAbstractItemModel;
class QLabel;
class QTableView;
class QToolButton;

class TfrmReport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReport(QAbstractItemModel &aDs, QWidget *aParent = nullptr);

    QTableView *grid = nullptr;
    QToolButton *ToolButtonExport = nullptr;
    QLabel *LabelStatus = nullptr;

public slots:
    void ToolButtonExportClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void formatColumns();
    QAbstractItemModel &FDs;
};

// Shows aDs modally, or with aExportOnly writes it at once to a workbook (aFileName, or a
// temporary .xlsx when empty) and opens that instead.
void ShowDataSetReport(QAbstractItemModel &aDs, const QString &aCaption, const QString &aStatusText, bool aExportOnly,
                       const QString &aFileName);
