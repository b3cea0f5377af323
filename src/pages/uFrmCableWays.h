#pragma once
// The cableways page: node connections with their cableways, load and routed cables.
#include "ObjectPage.h"

class TfrmCableWays : public TObjectPage
{
    Q_OBJECT
public:
    explicit TfrmCableWays(QWidget *aParent = nullptr);

    void ClearAll();
    void ClearSearch();
    void JumpToCableway(const QString &aName);
    void AddNodeConnection();
    void CopyNodeConnection();
    void DeleteNodeConnection(bool aConfirm);
    bool UpdateNode_Connection();
    void ButtonCancelClick();
    void ShowCablewayData();
    // Drops the page's cached node picker so that it is built again from the new lists.
    void ClearNodeDlg();
    // The jump-to-cable handler, handed on to the page's list of cables on a node connection.
    void SetJumpToCableProc(TJumpProc aProc);
    // The list has a selected row.
    bool HasSelection() const;

    void ClearPageData() override { ClearAll(); }
    void ClearPageSearch() override { ClearSearch(); }
    void JumpToObject(const QString &aName) override { JumpToCableway(aName); }
    void NewObject() override { AddNodeConnection(); }
    void CopyObject() override { CopyNodeConnection(); }
    void DeleteObject() override { DeleteNodeConnection(true); }
    bool SaveObject() override { return UpdateNode_Connection(); }
    void CancelEdit() override { ButtonCancelClick(); }
    void RefreshObject() override { ShowCablewayData(); }
    bool IsObjectShown() const override { return HasSelection(); }

    TJumpProc JumpToNode;

private:
    TJumpProc FJumpToCableProc;
};
