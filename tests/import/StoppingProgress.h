#pragma once
// A progress hook that stops the pass after a given number of rows (0: never) and records what
// the pass told it.
#include "ImportProgress.h"

class TStoppingProgress : public TImportProgress
{
public:
    explicit TStoppingProgress(int aStopAfter) : stopAfter(aStopAfter) {}
    void Start(const QString &aHeader, int aCount) override
    {
        header = aHeader;
        count = aCount;
        ++starts;
    }
    bool Step(int aDone) override
    {
        done = aDone;
        return stopAfter == 0 || aDone < stopAfter;
    }
    void Finish() override { ++finishes; }

    int stopAfter = 0, count = 0, done = 0, starts = 0, finishes = 0;
    QString header;
};

