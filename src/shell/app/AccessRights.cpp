#include "AccessRights.h"

#include "GlobalData.h"

namespace {
const TDbUser *LoggedOnUser()
{
    return GlobalData ? GlobalData->User.get() : nullptr;
}
} // namespace

bool HasAdminAccess()
{
    const TDbUser *user = LoggedOnUser();
    return user && user->HasAdminAc();
}

bool HasTagAccess()
{
    const TDbUser *user = LoggedOnUser();
    return user && (user->HasTagAc() || user->HasAdminAc());
}

bool HasNormalAccess()
{
    const TDbUser *user = LoggedOnUser();
    return user && (user->HasNormalAc() || user->HasTagAc() || user->HasAdminAc());
}

bool HasServiceAccess()
{
    const TDbUser *user = LoggedOnUser();
    return user && user->HasServiceAc();
}

bool HasServiceEditAccess()
{
    return HasServiceAccess() && GlobalData->ServiceEditMode;
}
