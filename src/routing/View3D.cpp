#include "View3D.h"

TView3D::TView3D(QWidget *aOwner)
    : QWidget(aOwner, Qt::Window)
{
    setObjectName(QStringLiteral("View3D"));
    setWindowTitle(QStringLiteral("3D View"));
    resize(900, 700);
}

void TView3D::Init()
{
    // The network model arrives with the view's drawing code; until then there is nothing to load.
}
