#include "uFrmNode.h"

TFrmNode::TFrmNode(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("FrmNode"));
}

// The node list and data panel come with the node page's own contents.
void TFrmNode::ClearData(bool) { FNodeSeqNo = 0; }
void TFrmNode::JumpToNode(const QString &) { Init(); }
void TFrmNode::AddNode() {}
void TFrmNode::CopySelectedNode() {}
void TFrmNode::DelNode() {}
bool TFrmNode::SaveNode() { return true; }
void TFrmNode::ButtonNodeCancelClick() {}
void TFrmNode::ShowNodeData(int aSeqNo) { FNodeSeqNo = aSeqNo; }
