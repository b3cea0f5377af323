#include "uFrmCableRouting.h"

#include "UserInterface.h"

TfrmCableRouting::TfrmCableRouting(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("FrmCableRouting"));
}

bool TfrmCableRouting::HasRoute() const
{
    return false;    // the panel shows no route until the cable page loads one
}

void TfrmCableRouting::CableRouteReport()
{
    if (!HasRoute()) {
        UserInterface().message(QStringLiteral("Cable is not routed"), TMsgKind::Information);
        return;
    }
}
