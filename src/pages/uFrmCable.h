#pragma once
// The cables page: search list and one cable with its ends, lengths, statuses and route.
#include "ObjectPage.h"

class TfrmCableRouting;

class TfrmCable : public TObjectPage
{
    Q_OBJECT
public:
    explicit TfrmCable(QWidget *aParent = nullptr);

    void ClearAll();
    void ClearSearch();
    void JumpToCable(const QString &aName);
    void NewCable();
    void CopyCable();
    void DeleteCable();
    bool SaveCable();
    void ButtonCancelClick();
    void ShowCableData(int aCableSeqNo);
    // The page holds a current cable record.
    bool HasCurrentCable() const;

    void ClearPageData() override { ClearAll(); }
    void ClearPageSearch() override { ClearSearch(); }
    void JumpToObject(const QString &aName) override { JumpToCable(aName); }
    void NewObject() override { NewCable(); }
    void CopyObject() override { CopyCable(); }
    void DeleteObject() override { DeleteCable(); }
    bool SaveObject() override { return SaveCable(); }
    void CancelEdit() override { ButtonCancelClick(); }
    void RefreshObject() override;
    bool IsObjectShown() const override { return HasCurrentCable(); }
    void FreeCurrent() override;

    TJumpProc JumpToEquipProc;
    TJumpProc JumpToNode;
    TJumpProc JumpToDrum;
    TNotify LoadCodeTablesData;
    TfrmCableRouting *FrmCableRouting = nullptr;

private:
    int FCurrentCableSeqNo = 0;
};
