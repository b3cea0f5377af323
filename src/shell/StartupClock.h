#pragma once
// The stopwatch and the wait of the start-up splash. The program uses the real clock and a
// timer, so the window keeps painting while it waits; tests put in a clock they drive by hand.
#include <QElapsedTimer>
#include <QObject>
#include <functional>

class TStartupClock
{
public:
    virtual ~TStartupClock() = default;

    virtual void Start();
    virtual qint64 ElapsedMs() const;
    // Runs aThen after aMs milliseconds on the event loop, unless aContext is gone by then.
    virtual void CallAfter(int aMs, QObject *aContext, std::function<void()> aThen);

private:
    QElapsedTimer FTimer;
};
