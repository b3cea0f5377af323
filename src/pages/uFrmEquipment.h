#pragma once
// The equipment page: every TAG row but cables, searched by name and location, shown with the
// cables that end at it and its terminal rows and points, edited, renamed and deleted, each
// write in one transaction. Terminal rows are added with their points, copied to other equipment,
// rows and points renamed (never to an empty or taken id) and deleted while no connection lands
// on them; the connections grid lists the wires on the chosen equipment, row or point.
#include "DbTypesUnit.h"
#include "ObjectPage.h"
#include "QvxSQLQuery.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TEquipmentSearchListModel;

class TFrmEquipment : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmEquipment(QWidget *aParent = nullptr);

    void Init() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void SetEditMode(bool aValue) override;
    void ClearData(bool aAll);
    void EquSearch(bool aUseLike);
    // The statement of the search fields, not opened: the search and the search-list export.
    std::unique_ptr<TQvxSQLQuery> GetEquipmentSearchQuery(bool aUseLike) const;
    void JumpToEquipment(const QString &aName);
    void AddEqu();
    void CopySelectedEquipment();
    void DelEqu();
    bool SaveEqu();
    void ButtonEquCancelClick();
    void ShowEquData(int aTagSeqNo);
    TTagNewData GetEquDataFromPanel() const;
    void UpdateTermrowTreeView();
    void ChangeNameBtnClick();
    void TagRemarkClick();
    void EquTagDocBtnClick();
    // Image 21 when the equipment has document links, else 20.
    void SetDocImage(int aTagSeqNo);
    // The terminal menu's commands on the current tree node.
    void AddTrTp();
    void EditTrTp();
    void DeleteTrTp();
    void CopyTr();
    void PasteTr();
    // The connections of the current tree node: all of the equipment, of one row or one point.
    void UpdateTermConnections();
    // aTermrowSeqNo and aTermSeqNo -1 for no restriction.
    void ShowTermConnections(int aTermrowSeqNo, int aTermSeqNo);
    // The cables from or to the equipment in the dataset window, and the connections grid as a workbook.
    void CablesFromToReport();
    void tbWiringToRepClick();
    // The stored columns of the shown equipment in the object inspector.
    void TagNoLbDblClick();
    // Shows the terminal menu's entries for the current tree node.
    void UpdateTermMenu();

    // Key of the equipment shown, 0 when none.
    int EquKey() const { return FTagSeqNo; }
    TEquipmentSearchListModel *Equipment() const { return FEquipment; }
    int TpConnListCount() const { return FTpConnListCount; }
    int DocImageIndex() const { return FDocImage; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToEquipment(aName); }
    void NewObject() override { AddEqu(); }
    void CopyObject() override { CopySelectedEquipment(); }
    void DeleteObject() override { DelEqu(); }
    bool SaveObject() override { return SaveEqu(); }
    void CancelEdit() override { ButtonEquCancelClick(); }
    void RefreshObject() override { ShowEquData(FTagSeqNo); }
    bool IsObjectShown() const override { return FTagSeqNo > 0; }
    QWidget *SearchBox() const override;

    TJumpProc JumpToCableProc;
    TJumpProc JumpToNode;
    // Terminal row on the copy clipboard; 0 when none.
    int CopyTrSeqNo = 0;
    // Asks for the new equipment name; no value when cancelled. A modal input box unless set.
    std::function<std::optional<QString>(const QString &aCurrent)> AskNewName;

    QLineEdit *EquSearchEd = nullptr;
    QComboBox *cbSearchLocation = nullptr;
    QLabel *TagNoLb = nullptr;
    QLineEdit *EquTagNoEd = nullptr;
    QLineEdit *EquDescEd = nullptr;
    QLineEdit *EquRemarkEd = nullptr;
    QComboBox *Codes[5] = {}; // location, project, system, discipline, contractor
    QToolButton *tbChangeTagName = nullptr;
    QToolButton *tbTagRemark = nullptr;
    QToolButton *tbEquTagDoc = nullptr;
    QToolButton *tbCablesFromToRep = nullptr;
    QToolButton *tbWireringToRep = nullptr;
    QTableWidget *EquCablesGrid = nullptr;
    QTreeWidget *EquTermrowTreeView = nullptr;
    QTableWidget *TpConnGrid = nullptr;
    QTabWidget *EquDataPageControl = nullptr;
    QMenu *EquTermPopupMenu = nullptr;
    QAction *acTermAdd = nullptr;
    QAction *acTermEdit = nullptr;
    QAction *acTermDelete = nullptr;
    QAction *acTermCopy = nullptr;
    QAction *acTermPaste = nullptr;

protected:
    void RunSearch() override { EquSearch(true); }
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void BuildSearch();
    void BuildDataPanel();
    void BuildTabs();
    QWidget *BuildTerminalsTab();
    void ShowCables();
    void ShowAudit(const TDbTag &aTag);
    // 0 equipment, 1 row, 2 point; -1 without a current node.
    int CurrentLevel() const;
    int CurrentKey() const;
    void ReportTerminalResult(const QString &aFailure);

    TEquipmentSearchListModel *FEquipment = nullptr;
    int FTagSeqNo = 0;
    TDbModify FLoadedStamp;   // what the shown equipment carried when it was loaded
    int FTpConnListCount = 0;
    std::vector<QStringList> FTpConnLines;
    int FDocImage = 20;
    TTagNewData CurEuqData;
    QList<QLabel *> FAuditLabels;
};
