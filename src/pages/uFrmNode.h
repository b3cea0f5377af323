#pragma once
// The nodes page: the fixed points of the cable-way network, searched by name, location and
// description, shown with the segments and nodes attached to them, moved, renamed, copied and
// deleted. A position field that the user did not touch never rounds the stored coordinate.
#include "DbTypesUnit.h"
#include "NodeSearchQuery.h"
#include "ObjectPage.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TNode;
class TNodeSearchListModel;

class TFrmNode : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmNode(QWidget *aParent = nullptr);

    void Init() override;
    void LoadTexts() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void SetEditMode(bool aValue) override;
    bool ValidateObject() override;
    void ClearData(bool aAll);
    void NodeSearch(bool aUseLike);
    std::unique_ptr<TQvxSQLQuery> GetNodeSearchQuery(bool aUseLike) const;
    void JumpToNode(const QString &aName);
    void AddNode();
    void CopySelectedNode();
    void DelNode();
    // False when the entered values were refused or could not be written (the page stays editing).
    bool SaveNode();
    void ButtonNodeCancelClick();
    void ShowNodeData(int aSeqNo);
    // The NODE row shown, or nullptr.
    std::unique_ptr<TDbNode> GetShownNode() const;
    TNodeNewData GetNodeDataFromPanel() const;
    void AddNodeToList(const TNode &aNode);
    // 1 = OK (aNode then holds the copy's values), 2 = cancelled.
    int ShowCopyNodeDialog(TNode &aNode);
    void ChangeNodeNo();
    void NodeSegmentsGridDblClick(QTableWidget *aGrid);

    // Key of the node shown, 0 when none.
    int NodeKey() const { return FNodeSeqNo; }
    int NodeNodeSegmentsCount() const { return FNodeNodeSegmentsCount; }
    TNodeSearchListModel *Nodes() const { return FNodes; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToNode(aName); }
    void NewObject() override { AddNode(); }
    void CopyObject() override { CopySelectedNode(); }
    void DeleteObject() override { DelNode(); }
    bool SaveObject() override { return SaveNode(); }
    void CancelEdit() override { ButtonNodeCancelClick(); }
    void RefreshObject() override { ShowNodeData(FNodeSeqNo); }
    bool IsObjectShown() const override { return FNodeSeqNo > 0; }
    QWidget *SearchBox() const override;

    TJumpProc JumpToNCProc;
    // Asks for the new name of the rename button; no value when cancelled. A modal input box unless set.
    std::function<std::optional<QString>(const QString &aCurrent)> AskNewNodeName;

    QLineEdit *NodeSearchEd = nullptr;
    QComboBox *cbSearchLocation = nullptr;
    QLineEdit *DescSearchEd = nullptr;
    QLineEdit *NodeNoEd = nullptr;
    QLineEdit *NodeDescEd = nullptr;
    QComboBox *cbLocation = nullptr;
    QLineEdit *NodePosX = nullptr;
    QLineEdit *NodePosY = nullptr;
    QLineEdit *NodePosZ = nullptr;
    QToolButton *tbChangeNodeNo = nullptr;
    QTabWidget *Tabs = nullptr;
    QTableWidget *NodeSegmentsGrid = nullptr;
    QTableWidget *NodeNodeGrid = nullptr;

signals:
    void nodeShown(int aSeqNo);

protected:
    void RunSearch() override { NodeSearch(true); }

private:
    void BuildSearch();
    void BuildDataPanel();
    void BuildPositionRows(QFormLayout *aForm);
    void BuildGrids();
    void ShowSelectedRow();
    void FillGrids(int aSeqNo);
    void ShowAudit(const TDbNode &aNode);
    void EmptyGrids();
    QList<QLineEdit *> PositionFields() const;
    // The position fields read; no value (and a message) for a field that is not a position.
    std::optional<std::array<double, 3>> ReadPosition(bool aShowError) const;
    bool PositionTyped() const;
    void SelectRowOf(int aSeqNo);

    TNodeSearchListModel *FNodes = nullptr;
    int FNodeSeqNo = 0;
    TDbModify FLoadedStamp;   // what the shown node carried when it was loaded
    int FNodeNodeSegmentsCount = 0;
    TNodeNewData LastNodeData;
    QStringList FShownPosition; // the position texts as shown, to tell a typed change
    QList<QLabel *> FAuditLabels;
};
