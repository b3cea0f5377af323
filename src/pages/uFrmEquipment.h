#pragma once
// The equipment page: tags with their terminal rows, points and the cables that end at them.
#include "ObjectPage.h"

class TFrmEquipment : public TObjectPage
{
    Q_OBJECT
public:
    explicit TFrmEquipment(QWidget *aParent = nullptr);

    void ClearData(bool aAll);
    void JumpToEquipment(const QString &aName);
    void AddEqu();
    void CopySelectedEquipment();
    void DelEqu();
    bool SaveEqu();
    void ButtonEquCancelClick();
    void ShowEquData(int aTagSeqNo);
    // Key of the equipment shown, 0 when none.
    int EquKey() const { return FTagSeqNo; }

    void ClearPageData() override { ClearData(true); }
    void JumpToObject(const QString &aName) override { JumpToEquipment(aName); }
    void NewObject() override { AddEqu(); }
    void CopyObject() override { CopySelectedEquipment(); }
    void DeleteObject() override { DelEqu(); }
    bool SaveObject() override { return SaveEqu(); }
    void CancelEdit() override { ButtonEquCancelClick(); }
    void RefreshObject() override { ShowEquData(FTagSeqNo); }
    bool IsObjectShown() const override { return FTagSeqNo > 0; }

    TJumpProc JumpToCableProc;
    TJumpProc JumpToNode;
    // Terminal row on the copy clipboard; 0 when none.
    int CopyTrSeqNo = 0;

private:
    int FTagSeqNo = 0;
};
