#pragma once
// The one window in which many cables are found by filter and ticked: as the cable batch action
// window, as the cable filter of the cable page (the ticked keys go back to it), as the picker of
// the cable list report, or embedded without its buttons in a host window that reads the ticked
// cables. The advanced filter is a list of conditions on the columns of QVX_CABLE_BATCH, each a
// column and a comparison from fixed lists and a value that is bound, never pasted.
#include "CableBatchMenuHost.h"
#include "DbCable.h"
#include "ObjList.h"
#include "SearchCondition.h"

#include <QDialog>
#include <QList>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeView;
class TCableBatchActionMenu;
class TCableBatchModel;
struct TBatchChoice;

class TCableBatchDialog : public QDialog, public TCableBatchMenuHost
{
    Q_OBJECT
public:
    explicit TCableBatchDialog(QWidget *aParent = nullptr);
    ~TCableBatchDialog() override;

    // Sets the mode; aEmbedded first, then aCableListReport, then aFilter, else batch actions.
    void SetData(bool aFilter, bool aEmbedded, bool aCableListReport);
    // Fills the filter lists again, keeping each choice whose code is still there.
    void UpdateFilterList();
    // Runs the search of the present filters and lists the cables found, all ticked.
    void Search();
    void ClearAll();
    // Empties the result list ("Count : 0"), keeping the filters.
    void ClearResults();
    // The records of the ticked rows (GetSelectedCableList) or of all rows, in list order; they
    // stay the dialog's.
    std::vector<TDbCableTag *> GetSelectedCableList() const override;
    std::vector<TDbCableTag *> GetListviewCableList() const;
    // The ticked rows as a dataset written to a workbook; "No data to export" without one.
    void ExportToSpreadsheet();
    // The advanced filter's conditions; false (with a message) when a value does not fit its column.
    bool AdvancedConditions(TSearchConditions &aConditions) const;
    // Adds a row to the advanced filter (aColumn without the "B." of the view's alias).
    void AddCondition(const QString &aColumn = {}, const QString &aOperator = QStringLiteral("="),
                      const QString &aValue = {}, bool aOr = false);

    TObjList<TDbCableTag> CablesDataList;
    bool IsOk = false;

    QToolBar *ToolBar = nullptr;
    QTabWidget *FilterTabs = nullptr;
    QLineEdit *edCableName = nullptr;
    QComboBox *cbCableType = nullptr;
    QComboBox *cbSegregation = nullptr;
    QComboBox *cbMainStatus = nullptr;
    QComboBox *cbProject = nullptr;
    QComboBox *cbContractor = nullptr;
    QComboBox *cbDiscipline = nullptr;
    QComboBox *cbSystem = nullptr;
    QComboBox *cbHasStatus = nullptr;
    QTableWidget *AdvancedFilter = nullptr;
    QTreeView *ResultList = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClearAll = nullptr;
    QPushButton *btnCheckAll = nullptr;
    QPushButton *btnCheckNone = nullptr;
    QPushButton *btnAction = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnListReportOk = nullptr;
    QPushButton *btnCancel = nullptr;
    TCableBatchActionMenu *ActionMenu = nullptr;
    TCableBatchModel *Results() const { return FResults; }

    QWidget *HostWindow() override { return this; }
    QStringList HighlightedCableNames() const override;
    void RefreshAfterChange() override;
    void Finish() override { accept(); }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QWidget *BuildFilterTab();
    QWidget *BuildAdvancedTab();
    QWidget *BuildResults();
    QWidget *BuildButtons();
    void FillCombo(QComboBox *aCombo, const QList<TBatchChoice> &aChoices);
    void ShowCount();
    QString LayoutFile() const;

    TCableBatchModel *FResults = nullptr;
};

// Shows the dialog modally (filter mode when aFilterList is given); after Ok in filter mode the
// keys of the ticked cables are appended to aFilterList and the answer is 1, else -1.
int ShowCableBatchDialog(QList<int> *aFilterList, bool aCableListReport, QWidget *aParent = nullptr);
