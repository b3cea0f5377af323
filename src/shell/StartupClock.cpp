#include "StartupClock.h"

#include <QTimer>

void TStartupClock::Start()
{
    FTimer.start();
}

qint64 TStartupClock::ElapsedMs() const
{
    return FTimer.isValid() ? FTimer.elapsed() : 0;
}

void TStartupClock::CallAfter(int aMs, QObject *aContext, std::function<void()> aThen)
{
    QTimer::singleShot(aMs, aContext, std::move(aThen));
}
