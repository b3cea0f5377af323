#pragma once
// The cables page: search list and one cable with its ends, lengths, codes, via nodes, drum,
// statuses, route, wiring and electrical data, edited and written as one whole.
// A change of the selected row loads its cable only after LoadCableDataTimer has run out, so
// moving through the list with the arrow keys loads only the row the user rests on.
#include "CableSearchQuery.h"
#include "ObjectPage.h"

#include <QIcon>
#include <QList>

#include <memory>
#include <optional>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTimer;
class TCableCalcPanel;
class TCableListModel;
class TCableStatusPanel;
class TCableWiringPanel;
class TDbCableTag;
class TfrmCableRouting;

// The per-cable PDF reports of the page.
enum TReportType { rt_status, rt_pull, rt_term };

class TfrmCable : public TObjectPage
{
    Q_OBJECT
public:
    explicit TfrmCable(QWidget *aParent = nullptr);
    ~TfrmCable() override;

    void Init() override;
    void LoadTexts() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void ClearAll();
    void ClearSearch();
    void JumpToCable(const QString &aName);
    void NewCable();
    void CopyCable();
    void DeleteCable();
    // Writes the shown cable without checking it; false (page still editing) when it failed.
    bool SaveCable();
    // Checks the entered values, then writes; false without writing on the first refused value.
    bool ValidateAndSaveCable();
    void ButtonCancelClick();
    void ShowCableData(int aCableSeqNo);
    void ShowCurrentCableData();
    void SetEditMode(bool aValue) override;
    bool ValidateObject() override;
    // Copies the entered values into the shown cable's record; false when there is none.
    bool GetCableData(TDbCableTag &aCable) const;
    // "Change name": asks for the new name, written with the next save.
    void ChangeNameClick();
    void FindNodeClick(bool aFrom);
    void ClearTagClick(bool aFrom);
    void ClearGlandClick(bool aFrom);
    // The tag picker (equipment only) for an end; refused while a wire is connected there.
    void SelectTagClick(bool aFrom);
    // The gland editor in select mode for an end.
    void SelectGlandClick(bool aFrom);
    // The drum picker over the open drums of the type in the type combo.
    void SelectDrumClick();
    // The cable-type table with the shown type selected; the type texts shown again after it.
    void ShowTypeClick();
    // The document links of the shown cable; the button's picture says whether there are any.
    void DocumentsClick();
    void ShowDocumentPicture();
    // Writes the status, pull or termination PDF of the shown cable into a file the user picks;
    // the pull and termination reports may first sign their card-sent status.
    void CreateCableReport(TReportType aType);
    // The workbook export of the search list (its name, segregation and status fields), not yet
    // opened; the caller frees it. Its column titles are TCableSearchReport::Titles.
    std::unique_ptr<TQvxSQLQuery> GetCableSearchReportQuery() const;
    // Checks fill, weight, voltage drop and current of every cable of the list.
    void CheckForOverload();
    // Asks for the report file: the folder to start in and the suggested name; empty when
    // cancelled. Tests replace it.
    std::function<QString(const QString &aFolder, const QString &aName)> AskReportFileName;
    void RemarkClick();
    void ConnRemarkClick();
    // The remark dialog over aText; true when the user may edit and changed it.
    bool EditRemark(QString &aText) const;
    void AddViaNodeClick();
    void RemoveViaNodeClick();
    void MoveViaNode(int aStep);
    // Shows a new cable and appends it to the list.
    void ShowNewCable(int aSeqNo);
    // Runs the search statement and fills the list; with a key list only those cables.
    void CableSearch(bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList = std::nullopt);
    // The search statement of the present filters, not yet opened; the caller frees it.
    std::unique_ptr<TQvxSQLQuery> getCableSearchQuery(bool aUseLike,
                                                      const std::optional<QList<int>> &aCableSeqNoList) const;
    // The page holds a current cable record.
    bool HasCurrentCable() const;
    const TDbCableTag *CurrentCable() const { return FCurrentCable.get(); }
    // Picks cables for the filter button: fills the key list and answers a number above 0 when
    // the pick is to be listed. The filter button is shown once a picker is set.
    void SetPickCables(std::function<int(QList<int> &aCableSeqNoList)> aPicker);

    void ClearPageData() override { ClearAll(); }
    void ClearPageSearch() override { ClearSearch(); }
    void JumpToObject(const QString &aName) override { JumpToCable(aName); }
    void NewObject() override { NewCable(); }
    void CopyObject() override { CopyCable(); }
    void DeleteObject() override { DeleteCable(); }
    bool SaveObject() override { return SaveCable(); }
    // New cables come from the new-item dialog, which the page does not have yet.
    void CancelEdit() override { ButtonCancelClick(); }
    void RefreshObject() override;
    bool IsObjectShown() const override { return HasCurrentCable(); }
    QWidget *SearchBox() const override;
    void FreeCurrent() override;

    TJumpProc JumpToEquipProc;
    TJumpProc JumpToNode;
    TJumpProc JumpToDrum;
    TNotify LoadCodeTablesData;
    TfrmCableRouting *FrmCableRouting = nullptr;
    QTimer *LoadCableDataTimer = nullptr;
    QLineEdit *CablesSearchEd = nullptr;
    QComboBox *cbSegregation = nullptr;
    QComboBox *cbCableStatus = nullptr;
    QPushButton *AdvGlowButtonFilter = nullptr;
    TCableListModel *Cables() const { return FCables; }
    QTabWidget *Tabs = nullptr;
    QLineEdit *edCableName = nullptr;
    QLineEdit *edDescription = nullptr;
    QLineEdit *edStatus = nullptr;
    QLineEdit *edSegregation = nullptr;
    QComboBox *cbCableType = nullptr;
    QLabel *lblTypeDescription = nullptr;
    QLabel *lblCableSize = nullptr;
    QComboBox *cbProject = nullptr;
    QComboBox *cbContractor = nullptr;
    QComboBox *cbDiscipline = nullptr;
    QComboBox *cbSystem = nullptr;
    QLineEdit *edRemark = nullptr;
    QComboBox *cbInstallationMethod = nullptr;
    QLabel *lblInstallationMethod = nullptr;
    QLabel *lblFillLoad = nullptr;
    QLabel *lblWeightLoad = nullptr;
    QPushButton *btnChangeName = nullptr;
    QPushButton *btnRemark = nullptr;
    QPushButton *btnShowType = nullptr;
    QPushButton *btnDocuments = nullptr;
    // Per end (0 from, 1 to).
    struct TEndFields {
        QLineEdit *Node = nullptr;
        QPushButton *FindNode = nullptr;
        QPushButton *JumpNode = nullptr;
        QLineEdit *TaraLen = nullptr;
        QLineEdit *GlandType = nullptr;
        QLineEdit *GlandSize = nullptr;
        QPushButton *ClearGland = nullptr;
        QPushButton *SelectGland = nullptr;
        QLineEdit *Tag = nullptr;
        QLineEdit *TagLocation = nullptr;
        QLineEdit *TagDescription = nullptr;
        QPushButton *ClearTag = nullptr;
        QPushButton *SelectTag = nullptr;
        QPushButton *JumpTag = nullptr;
    };
    TEndFields Ends[2];
    QLineEdit *edMaxLen = nullptr;
    QLineEdit *edEstimatedLen = nullptr;
    QLineEdit *edRoutedLen = nullptr;
    QLineEdit *edRoutedTaraLen = nullptr;
    QLineEdit *edPulledLen = nullptr;
    QLineEdit *edInstalledLen = nullptr;
    QLineEdit *edCreatedDate = nullptr;
    QLineEdit *edCreatedBy = nullptr;
    QLineEdit *edUpdatedDate = nullptr;
    QLineEdit *edUpdatedBy = nullptr;
    QListWidget *lstViaNodes = nullptr;
    QPushButton *btnViaAdd = nullptr;
    QPushButton *btnViaRemove = nullptr;
    QPushButton *btnViaUp = nullptr;
    QPushButton *btnViaDown = nullptr;
    QLineEdit *edDrum = nullptr;
    QPushButton *btnDrumClear = nullptr;
    QPushButton *btnDrumSelect = nullptr;
    QPushButton *btnDrumJump = nullptr;
    TCableCalcPanel *CalcPanel = nullptr;
    TCableStatusPanel *StatusPanel = nullptr;
    TCableWiringPanel *WiringPanel = nullptr;
    bool FIsRouted = false;
    int FFromTag = 0;
    int FToTag = 0;
    int FFromGland = -1;
    int FToGland = -1;
    int FCableDrum = -1;
    int FWireListCount = 0;
    bool FFromWireConnected = false;
    bool FToWireConnected = false;

signals:
    // A cable was read from the database and shown.
    void cableLoaded(int aCableSeqNo);

protected:
    void RunSearch() override { CableSearch(true); }

private:
    void BuildSearch();
    void BuildDataPanel();
    QWidget *BuildCableDataGroup();
    QWidget *BuildMainTab();
    QGroupBox *BuildEndGroup(int aEnd, const QString &aTitle);
    QGroupBox *BuildLengthsGroup();
    QGroupBox *BuildAuditGroup();
    QGroupBox *BuildViaNodesGroup();
    QGroupBox *BuildDrumGroup();
    void ConnectRoutingPanel();
    void LoadCodeCombos(bool aKeepOld);
    void FillCableData();
    void FillEnds();
    void FillLengths();
    void FillRouteLoad(bool aFillExceeded, bool aWeightExceeded);
    void FillViaNodes();
    void FillWiring();
    void UpdateRoutedLengthFields();
    void ShowCableTypeTexts();
    void SetRouted(bool aValue);
    void SetEditModeRouted();
    bool InstallationMethodChanged() const;
    void SaveInstallationMethod();
    int SelectedMethod() const;
    void UpdateSelectedRow();
    // Brings the list row of the cable in step with what is stored; a cable deleted meanwhile
    // leaves the list, saying so. False when it is gone. Raises when the look-up fails.
    bool RefreshListRow(int aCableSeqNo);
    // The cable of aCableSeqNo is still stored; raises when the look-up fails.
    static bool CableStored(int aCableSeqNo);
    // Edit mode may begin: the shown cable is still stored (else it goes, saying so) and could be looked up.
    bool MayEditCurrentCable();
    bool EndHasConnectedWire(int aEnd) const;
    void ShowGland(int aEnd, int aGlandSeqNo);
    const QIcon &DocumentIcon(bool aLinked);
    // Offers to sign the card-sent status the report stands for; true when it was signed.
    bool OfferCardSentStatus(TReportType aType);
    QString ReportFileName(TReportType aType);
    // The folder of a written report becomes the one the next report starts in.
    void RememberReportFolder(const QString &aFile);
    QString AskReportFileNameDialog(const QString &aFolder, const QString &aName);
    void ShowRowAfterDelete(int aRow);
    void LoadSegregations(const QString &aKeep);
    void LoadStatuses(const QString &aKeep);
    void LoadSelectedCable();
    void FilterButtonClick();
    void ShowEmptySearch();
    void FillDataPanel();
    TCableSearchFilter Filter() const;

    TCableListModel *FCables = nullptr;
    std::unique_ptr<TDbCableTag> FCurrentCable;
    QList<int> FViaNodes;
    QStringList FViaNodeNames;   // as loaded, by position in FViaNodes
    std::function<int(QList<int> &)> FPickCables;
    QIcon FDocumentIcons[2];   // without and with linked documents
};
