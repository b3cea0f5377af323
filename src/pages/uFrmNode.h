#pragma once
// The nodes page: the fixed points of the cable-way network and what is attached to them.
#include "ObjectPage.h"

class TFrmNode : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmNode(QWidget *aParent = nullptr);

    void ClearData(bool aAll);
    void JumpToNode(const QString &aName);
    void AddNode();
    void CopySelectedNode();
    void DelNode();
    bool SaveNode();
    void ButtonNodeCancelClick();
    void ShowNodeData(int aSeqNo);
    // Key of the node shown, 0 when none.
    int NodeKey() const { return FNodeSeqNo; }
    int NodeNodeSegmentsCount() const { return 0; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToNode(aName); }
    void NewObject() override { AddNode(); }
    void CopyObject() override { CopySelectedNode(); }
    void DeleteObject() override { DelNode(); }
    bool SaveObject() override { return SaveNode(); }
    void CancelEdit() override { ButtonNodeCancelClick(); }
    void RefreshObject() override { ShowNodeData(FNodeSeqNo); }
    bool IsObjectShown() const override { return FNodeSeqNo > 0; }

    TJumpProc JumpToNCProc;

private:
    int FNodeSeqNo = 0;
};
