#pragma once
// The progress window of an all-routes search: shows how many routes were found so far and
// offers Cancel; input to the other windows waits while it is open.
#include "RoutingUnit.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

class TRouteSearchProgressDlg : public TRouteSearchProgress
{
public:
    explicit TRouteSearchProgressDlg(QWidget *aParent);
    ~TRouteSearchProgressDlg() override;

    bool Continue(qint64 aSteps, int aRoutesFound) override;
    bool Cancelled() const;

private:
    QPointer<QProgressDialog> FWindow;
};
