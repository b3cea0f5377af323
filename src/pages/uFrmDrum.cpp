#include "uFrmDrum.h"

TFrmDrum::TFrmDrum(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmDrum"));
}

// The drum list and data panel come with the drum page's own contents.
void TFrmDrum::ClearData(bool) { CurrentDrumSeqNo = 0; }
void TFrmDrum::JumpToCableDrum(const QString &) { Init(); }
void TFrmDrum::AddCableDrum() {}
void TFrmDrum::CopySelectedCableDrum() {}
void TFrmDrum::DeleteSelectedCableDrum() {}
bool TFrmDrum::SaveCableDrum() { return true; }
void TFrmDrum::ButtonCableDrumCancelClick() {}
void TFrmDrum::ShowCableDrumData(int aSeqNo) { CurrentDrumSeqNo = aSeqNo; }
