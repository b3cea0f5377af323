#include "uFrmCableWays.h"

TfrmCableWays::TfrmCableWays(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("frmCableWays"));
}

// The node connection list and its panels come with the cableway page's own contents.
void TfrmCableWays::ClearAll() {}
void TfrmCableWays::ClearSearch() {}
void TfrmCableWays::JumpToCableway(const QString &) { Init(); }
void TfrmCableWays::AddNodeConnection() {}
void TfrmCableWays::CopyNodeConnection() {}
void TfrmCableWays::DeleteNodeConnection(bool) {}
bool TfrmCableWays::UpdateNode_Connection() { return true; }
void TfrmCableWays::ButtonCancelClick() {}
void TfrmCableWays::ShowCablewayData() {}
void TfrmCableWays::ClearNodeDlg() {}
bool TfrmCableWays::HasSelection() const { return false; }

void TfrmCableWays::SetJumpToCableProc(TJumpProc aProc)
{
    FJumpToCableProc = std::move(aProc);
}
