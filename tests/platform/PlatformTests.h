#pragma once
// The platform tests share one executable: each test class registers itself in the shared
// registry and main() runs them all on a private HOME.
#include "TestClassRegistry.h"
#include "TestFiles.h"

#include <QObject>
#include <QString>

// Permission checks do not apply to root; inside this scope file access is checked as the
// user "nobody", so read-only folders and files refuse writes as they would for a user.
class TUnprivilegedScope
{
public:
    TUnprivilegedScope();
    ~TUnprivilegedScope();
    TUnprivilegedScope(const TUnprivilegedScope &) = delete;
    TUnprivilegedScope &operator=(const TUnprivilegedScope &) = delete;

private:
    bool m_switched = false;
};
