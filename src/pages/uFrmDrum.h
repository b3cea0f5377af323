#pragma once
// The drums page: cable drums with the cables on them and their length balance.
#include "ObjectPage.h"

class TFrmDrum : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmDrum(QWidget *aParent = nullptr);

    void ClearData(bool aAll);
    void JumpToCableDrum(const QString &aName);
    void AddCableDrum();
    void CopySelectedCableDrum();
    void DeleteSelectedCableDrum();
    bool SaveCableDrum();
    void ButtonCableDrumCancelClick();
    void ShowCableDrumData(int aSeqNo);
    // The list has a selected row.
    bool HasSelection() const { return false; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToCableDrum(aName); }
    void NewObject() override { AddCableDrum(); }
    void CopyObject() override { CopySelectedCableDrum(); }
    void DeleteObject() override { DeleteSelectedCableDrum(); }
    bool SaveObject() override { return SaveCableDrum(); }
    void CancelEdit() override { ButtonCableDrumCancelClick(); }
    void RefreshObject() override { ShowCableDrumData(CurrentDrumSeqNo); }
    bool IsObjectShown() const override { return HasSelection(); }

    TJumpProc JumpToCable;
    int CurrentDrumSeqNo = 0;
};
