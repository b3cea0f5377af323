#include "uFrmEquipment.h"

TFrmEquipment::TFrmEquipment(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmEquipment"));
}

// The equipment list, data panel and terminal tree come with the equipment page's own contents.
void TFrmEquipment::ClearData(bool) { FTagSeqNo = 0; }
void TFrmEquipment::JumpToEquipment(const QString &) { Init(); }
void TFrmEquipment::AddEqu() {}
void TFrmEquipment::CopySelectedEquipment() {}
void TFrmEquipment::DelEqu() {}
bool TFrmEquipment::SaveEqu() { return true; }
void TFrmEquipment::ButtonEquCancelClick() {}
void TFrmEquipment::ShowEquData(int aTagSeqNo) { FTagSeqNo = aTagSeqNo; }
