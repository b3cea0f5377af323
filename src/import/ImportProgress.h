#pragma once
// How an import pass tells its window how far it has come, and learns that the user wants it to
// stop. A stopped pass writes nothing: a write pass rolls back whole.
#include <QString>

class TImportProgress
{
public:
    virtual ~TImportProgress() = default;
    // A pass over aCount data rows begins (aHeader: "Importing data. Please wait").
    virtual void Start(const QString &aHeader, int aCount) = 0;
    // Called after every row with the rows done so far; false stops the pass.
    virtual bool Step(int aDone) = 0;
    // The pass has ended: completed, stopped or failed.
    virtual void Finish() = 0;
};

