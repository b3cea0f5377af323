#pragma once
// What the cable batch Action menu needs of the window it works in, so that the menu does not
// depend on the window that builds it.
#include <QStringList>

#include <vector>

class QWidget;
class TDbCableTag;

class TCableBatchMenuHost
{
public:
    // The parent of the menu and of the windows its entries open.
    virtual QWidget *HostWindow() = 0;
    // The ticked cables in list order; they stay the host's.
    virtual std::vector<TDbCableTag *> GetSelectedCableList() const = 0;
    // The names of the highlighted rows, in list order.
    virtual QStringList HighlightedCableNames() const = 0;
    // After a change to the cables: the results emptied and the filter lists filled again.
    virtual void RefreshAfterChange() = 0;
    // The window closes as with Ok.
    virtual void Finish() = 0;

protected:
    ~TCableBatchMenuHost() = default;
};
