#pragma once
// Root passes every permission check: inside this scope files are opened as the user "nobody".
#include <sys/fsuid.h>
#include <unistd.h>

class TOpenAsNobody
{
public:
    TOpenAsNobody()
        : m_switched(geteuid() == 0)
    {
        if (m_switched) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~TOpenAsNobody()
    {
        if (m_switched) {
            setfsuid(0);
            setfsgid(0);
        }
    }
    TOpenAsNobody(const TOpenAsNobody &) = delete;
    TOpenAsNobody &operator=(const TOpenAsNobody &) = delete;

private:
    bool m_switched;
};
