#pragma once
// The rights tests on the logged-on user; each answers false while nobody is logged on.
bool HasAdminAccess();
bool HasTagAccess();
bool HasNormalAccess();
bool HasServiceAccess();
// Service access while the project lets service users change cable lengths and statuses.
bool HasServiceEditAccess();
