#pragma once
// Opens the progress of one pass of the importer and closes it however the pass ends.
#include "DataImporter.h"

class TDataImporter::TPassProgress
{
public:
    TPassProgress(TDataImporter &aImporter, int aCount) : mImporter(aImporter)
    {
        mImporter.FRowsDone = 0;
        mImporter.Progress().Start(QStringLiteral("Importing data. Please wait"), aCount);
    }
    ~TPassProgress() { mImporter.Progress().Finish(); }
    TPassProgress(const TPassProgress &) = delete;
    TPassProgress &operator=(const TPassProgress &) = delete;

private:
    TDataImporter &mImporter;
};
