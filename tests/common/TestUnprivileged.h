#pragma once
// Permission checks do not apply to root; inside this scope file access is checked as the
// user "nobody", so read-only folders and files refuse writes as they would for a user.
#include <sys/fsuid.h>
#include <unistd.h>

class TUnprivilegedScope
{
public:
    TUnprivilegedScope()
    {
        if (geteuid() == 0) {
            setfsgid(NobodyId);
            setfsuid(NobodyId);
            m_switched = true;
        }
    }
    ~TUnprivilegedScope()
    {
        if (m_switched) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    TUnprivilegedScope(const TUnprivilegedScope &) = delete;
    TUnprivilegedScope &operator=(const TUnprivilegedScope &) = delete;

private:
    static constexpr uid_t NobodyId = 65534;
    bool m_switched = false;
};
