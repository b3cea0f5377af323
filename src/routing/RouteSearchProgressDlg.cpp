/*
 * Shows a busy window, with the range 0 to 0, during a route search; each Continue call updates
 * the text, lets Qt handle pending events and reports whether to go on.
 */
#include "RouteSearchProgressDlg.h"

#include <QCoreApplication>
#include <QProgressDialog>

TRouteSearchProgressDlg::TRouteSearchProgressDlg(QWidget *aParent)
    : FWindow(new QProgressDialog(QStringLiteral("Searching routes..."), QStringLiteral("Cancel"), 0, 0, aParent))
{
    FWindow->setObjectName(QStringLiteral("RouteSearchProgress"));
    FWindow->setWindowTitle(QStringLiteral("Find Routes"));
    FWindow->setWindowModality(Qt::ApplicationModal);
    FWindow->setMinimumDuration(0);
    FWindow->setAutoClose(false);
    FWindow->setAutoReset(false);
    FWindow->show();
    QCoreApplication::processEvents();
}

TRouteSearchProgressDlg::~TRouteSearchProgressDlg()
{
    delete FWindow.data();
}

bool TRouteSearchProgressDlg::Continue(qint64 aSteps, int aRoutesFound)
{
    // FWindow becomes null if the window's parent deletes it first, which counts as cancelled.
    if (!FWindow)
        return false;
    FWindow->setLabelText(QStringLiteral("Searching routes... %1 found, %2 steps").arg(aRoutesFound).arg(aSteps));
    // A click on Cancel takes effect while events are processed, so this precedes the test.
    QCoreApplication::processEvents();
    return !FWindow->wasCanceled();
}

bool TRouteSearchProgressDlg::Cancelled() const
{
    return !FWindow || FWindow->wasCanceled();
}
