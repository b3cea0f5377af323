#pragma once
// The tabular result dialog: "#"-separated rows in a sortable list with a count in the status
// bar, an export button and a copy-to-clipboard button.
#include "RowList.h"
#include "RowListModel.h"

#include <QDialog>
#include <QSet>

class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeView;

class TTableResultDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTableResultDialog(QWidget *aParent = nullptr);

    // Without columns the first row is the header. A title beginning with "[RightJustify]" gives
    // a right-aligned column titled with the rest.
    void SetData(const TColumnTitles *AColumnsList, const TRowList &ATableList);

    QPushButton *CloseBtn = nullptr;
    QToolButton *tbExcel = nullptr;
    QToolButton *tbCopyToClipBoard = nullptr;
    QTreeView *ListView1 = nullptr;
    QStatusBar *StatusBar = nullptr;
    QString CountLabel;

public slots:
    void ExcelBtnClick();
    void CopyToClipboardClick();
    void ListView1ColumnClick(int aColumn);

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    TRowListModel *mModel = nullptr;
    QSet<int> mRightColumns;
};

void ShowTableResult(const QString &aCaption, const QString &aCountLabel, const QString &aExcelHint, const QString &aCloseCaption,
                     const TColumnTitles *aColumns, const TRowList &aRows);
// The same for rows given as plain texts.
void ShowTableResult(const QString &aCaption, const QString &aCountLabel, const QString &aExcelHint, const QString &aCloseCaption,
                     const TColumnTitles *aColumns, const QStringList &aRows);
