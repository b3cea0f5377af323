#include "BatchCable.h"

#include "AccessRights.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "StringUtils.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// Cables written under one commit: a failure or a kill loses at most the group being written,
// and another session waits for the write lock no longer than one group takes.
constexpr int kGroupCables = 200;
constexpr qint64 kGroupMilliseconds = 500;

// Thrown out of the cable's savepoint to roll back a refused cable.
struct TRefused
{
    QString Text;
};

// The cable under a savepoint of its own: a failure undoes this cable alone.
void RunOne(TDbObj &aDb, const TBatchCableWork &aWork, TBatchCableResult &aResult)
{
    aResult.Result = TDbTransaction::run(aDb.SDACCon(), [&] {
        const auto stored = aDb.Table<TDbCableTagTable>().GetBySeqNo(aResult.SeqNo);
        if (!stored)
            throw std::runtime_error("The cable no longer exists.");
        QString text = aWork(*stored, aResult);
        if (aResult.Failed)
            throw TRefused{text};
        return text;
    });
}

void RunGuarded(TDbObj &aDb, const QString &aFailPrefix, const TBatchCableWork &aWork, TBatchCableResult &aResult)
{
    try {
        RunOne(aDb, aWork, aResult);
    } catch (const TRefused &refusal) {
        aResult.Result = refusal.Text;
    } catch (const std::exception &error) {
        aResult.Done = false;
        aResult.Failed = true;
        aResult.Result = aFailPrefix + QString::fromUtf8(error.what());
    }
}

// A group whose commit failed stored none of its cables.
void FailGroup(std::vector<TBatchCableResult> &aResults, std::size_t aFirst, const QString &aText)
{
    for (std::size_t i = aFirst; i < aResults.size(); ++i)
        if (aResults[i].Done || !aResults[i].Failed) {
            aResults[i].Done = false;
            aResults[i].Failed = true;
            aResults[i].Result = aText;
        }
}

class TGroupCommit
{
public:
    TGroupCommit(TDbObj &aDb, std::vector<TBatchCableResult> &aResults, const QString &aFailPrefix)
        : FDb(aDb), FResults(aResults), FFailPrefix(aFailPrefix) {}

    // Opens a group before a cable that is to be written, or commits a full one first.
    void beforeCable()
    {
        if (FOpen && (FCables >= kGroupCables || FClock.elapsed() >= kGroupMilliseconds))
            finish();
        if (FOpen)
            return;
        FOpen = std::make_unique<TDbTransaction>(FDb.SDACCon());
        FFirst = FResults.size();
        FCables = 0;
        FClock.start();
    }
    void afterCable() { ++FCables; }

    void finish()
    {
        if (!FOpen)
            return;
        std::unique_ptr<TDbTransaction> group = std::move(FOpen);
        try {
            group->commit();
        } catch (const std::exception &error) {
            FailGroup(FResults, FFirst, FFailPrefix + QString::fromUtf8(error.what()));
        }
    }

private:
    TDbObj &FDb;
    std::vector<TBatchCableResult> &FResults;
    QString FFailPrefix;
    std::unique_ptr<TDbTransaction> FOpen;
    std::size_t FFirst = 0;
    int FCables = 0;
    QElapsedTimer FClock;
};
} // namespace

std::vector<TBatchCableResult> RunPerCable(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, const TBatchCableWork &aWork)
{
    std::vector<TBatchCableResult> results;
    results.reserve(aCables.size());
    TGroupCommit group(aDb, results, aFailPrefix);
    bool cancelled = false;
    for (const TBatchCable &cable : aCables) {
        TBatchCableResult result{cable.SeqNo, cable.Name, {}, false, false};
        cancelled = cancelled || (aContinue && !aContinue(int(results.size())));
        if (cancelled) {
            // The cables done before the cancel stay done.
            group.finish();
            result.Failed = true;
            result.Result = aFailPrefix + QStringLiteral("The run was cancelled before this cable.");
        } else if (!HasTagAccess()) {
            result.Failed = true;
            result.Result = aFailPrefix + QStringLiteral("You have no right to change cables.");
        } else {
            group.beforeCable();
            RunGuarded(aDb, aFailPrefix, aWork, result);
            group.afterCable();
        }
        results.push_back(result);
    }
    group.finish();
    return results;
}

QStringList BatchResultRows(const std::vector<TBatchCableResult> &aResults, bool aFailedOnly)
{
    QStringList rows;
    for (const TBatchCableResult &result : aResults)
        if (!aFailedOnly || result.Failed)
            rows << QuoteField(result.CableName) + QLatin1Char('#') + QuoteField(result.Result);
    return rows;
}

int CountDone(const std::vector<TBatchCableResult> &aResults)
{
    return int(std::count_if(aResults.begin(), aResults.end(), [](const TBatchCableResult &aResult) { return aResult.Done; }));
}

int CountFailed(const std::vector<TBatchCableResult> &aResults)
{
    return int(std::count_if(aResults.begin(), aResults.end(), [](const TBatchCableResult &aResult) { return aResult.Failed; }));
}
