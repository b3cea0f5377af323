#include "uFrmCable.h"

#include "uFrmCableRouting.h"

#include <QVBoxLayout>

TfrmCable::TfrmCable(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("frmCable"));
    DataLayout()->addStretch(1);
    FrmCableRouting = new TfrmCableRouting(this);
    DataLayout()->addWidget(FrmCableRouting);
}

// The cable record and its panels come with the cable page's own contents.
void TfrmCable::ClearAll() { FCurrentCableSeqNo = 0; }
void TfrmCable::ClearSearch() {}
void TfrmCable::JumpToCable(const QString &) { Init(); }
void TfrmCable::NewCable() {}
void TfrmCable::CopyCable() {}
void TfrmCable::DeleteCable() {}
bool TfrmCable::SaveCable() { return true; }
void TfrmCable::ButtonCancelClick() {}
void TfrmCable::ShowCableData(int aCableSeqNo) { FCurrentCableSeqNo = aCableSeqNo; }
bool TfrmCable::HasCurrentCable() const { return FCurrentCableSeqNo > 0; }
void TfrmCable::FreeCurrent() { FCurrentCableSeqNo = 0; }

void TfrmCable::RefreshObject()
{
    if (HasCurrentCable())
        ShowCableData(FCurrentCableSeqNo);
}
