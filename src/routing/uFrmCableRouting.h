#pragma once
// The routing panel that the cable page embeds below its detail fields: the shown cable's route
// with its load. The main window sets its jump callback and asks it for the route load report.
#include <QWidget>
#include <functional>

using TJumpToNCProc = std::function<void(const QString &aNCName)>;

class TfrmCableRouting : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCableRouting(QWidget *aParent = nullptr);

    // Shows the "Route load" report of the route on the panel; "Cable is not routed" without one.
    void CableRouteReport();

    TJumpToNCProc JumpToNCProc;

private:
    bool HasRoute() const;
};
