#include "BatchCable.h"

#include "AccessRights.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "StringUtils.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Thrown out of the transaction to roll back a refused cable.
struct TRefused
{
    QString Text;
};

void RunOne(TDbObj &aDb, const TBatchCableWork &aWork, TBatchCableResult &aResult)
{
    const auto stored = aDb.Table<TDbCableTagTable>().GetBySeqNo(aResult.SeqNo);
    if (!stored) {
        throw std::runtime_error("The cable no longer exists.");
    }
    aResult.Result = TDbTransaction::run(aDb.SDACCon(), [&] {
        QString text = aWork(*stored, aResult);
        if (aResult.Failed)
            throw TRefused{text};
        return text;
    });
}
} // namespace

std::vector<TBatchCableResult> RunPerCable(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, const TBatchCableWork &aWork)
{
    std::vector<TBatchCableResult> results;
    results.reserve(aCables.size());
    bool cancelled = false;
    for (const TBatchCable &cable : aCables) {
        TBatchCableResult result{cable.SeqNo, cable.Name, {}, false, false};
        cancelled = cancelled || (aContinue && !aContinue(int(results.size())));
        if (cancelled) {
            result.Failed = true;
            result.Result = aFailPrefix + QStringLiteral("The run was cancelled before this cable.");
        } else if (!HasTagAccess()) {
            result.Failed = true;
            result.Result = aFailPrefix + QStringLiteral("You have no right to change cables.");
        } else {
            try {
                RunOne(aDb, aWork, result);
            } catch (const TRefused &refusal) {
                result.Result = refusal.Text;
            } catch (const std::exception &error) {
                result.Done = false;
                result.Failed = true;
                result.Result = aFailPrefix + QString::fromUtf8(error.what());
            }
        }
        results.push_back(result);
    }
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
