#pragma once
// The order in which a person may sign and remove a cable's statuses: a status needs the one
// before it, and cannot be removed while a later one that rests on it is signed. Routing signs
// and removes "Routed" itself; the combined statuses and "Deleted" are never set by hand.
#include "DbCable.h"

#include <QString>

class TCableStatusRules
{
public:
    // True when the change is allowed; otherwise false with the reason in aMessage.
    static bool CanChangeStatus(const TDbCable &aCable, int aStatusIndex, bool aRemove, QString &aMessage);
};
