#pragma once
// The "Check data" window: one of the eight checks chosen from a list runs at once, its findings
// are listed, exported, and for four of the checks deleted by users with tag access.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QToolButton;
class QTreeView;

class TCheckDataDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCheckDataDialog(QWidget *aParent = nullptr);

    void RunCheck(int aCheck);
    void SelectAllClick();
    void DeleteClick();
    void ExportClick();

    QComboBox *CheckCombo = nullptr;
    QPushButton *DeleteBtn = nullptr;
    QPushButton *SelectAllBtn = nullptr;
    QToolButton *ExportBtn = nullptr;
    QTreeView *List = nullptr;
    QStandardItemModel *Findings = nullptr;
    QLabel *StatusLine = nullptr;

private:
    void Fill(const struct TCheckFindings &aFindings);
    QList<int> SelectedKeys() const;

    QSortFilterProxyModel *FSorted = nullptr;
};

void ShowCheckDataDialog();
