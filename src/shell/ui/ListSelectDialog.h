#pragma once
// The list picker: a row list in a sortable list, a find box that jumps to the first row whose
// first column begins with the typed text (trimmed, upper-cased), and the chosen row's first
// column as the answer.
#include "ListViewRoutines.h"
#include "RowList.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeView;

class TListSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TListSelectDialog(QWidget *aParent = nullptr);

    // Shows the rows (with the progress window while filling); the first row is selected.
    void Fill(const TColumnTitles &aTitles, const TRowList &aRows);
    // Selects the first row whose first column begins with aText trimmed and upper-cased; an
    // empty text or no such row leaves the selection.
    void FindRow(const QString &aText);
    // With a row selected: takes its first column and closes with OK.
    void ChooseSelectedRow();

    QLineEdit *FindEd = nullptr;
    QToolBar *ToolBar = nullptr;
    QToolButton *tbExcel = nullptr;
    QTreeView *ListView = nullptr;
    QStatusBar *StatusBar = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    QString AValue;
    bool IsOk = false;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    TListViewSort mSort{0, 0, 1, false};
};

// Lets the user pick a row of aRows; aValue becomes the row's first column only when one was
// chosen. The current aValue preselects its row.
void SelectFromList(const QString &aCaption, QString &aValue, const TColumnTitles &aTitles, const TRowList &aRows);
