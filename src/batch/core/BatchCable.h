#pragma once
// A cable of a batch action and its outcome, and the one loop every batch action runs: each
// cable read afresh (another session may have changed or deleted it since it was listed), the
// rights asked again at the write, the work of one cable under a savepoint of its own inside a
// transaction per group of cables, a failure recorded with its message while the run goes on,
// and a stop between cables that keeps the cables done before it.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDbObj;
class TDbCableTag;

struct TBatchCable
{
    int SeqNo = 0;
    QString Name;
};

struct TBatchCableResult
{
    int SeqNo = 0;
    QString CableName;
    QString Result;
    bool Done = false;     // routed, moved, changed or deleted as asked
    bool Failed = false;   // refused or failed; the cable is as it was
};

// Asked before each cable with the number done so far; false ends the run there and the cables
// not reached are reported as not handled.
using TBatchContinue = std::function<bool(int aDone)>;
// The work on one cable inside its transaction: the result text; sets Done, or Failed for a
// refusal (the transaction is then rolled back; Done stays as set, for work outside the
// database such as a written file). A raised error fails the cable with its text.
using TBatchCableWork = std::function<QString(const TDbCableTag &aCable, TBatchCableResult &aResult)>;

// aFailPrefix ("Not routed. ") starts the text of every failure the loop itself reports.
std::vector<TBatchCableResult> RunPerCable(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, const TBatchCableWork &aWork);
// "cable name#result" rows of the results chosen by aFailedOnly (all when false).
QStringList BatchResultRows(const std::vector<TBatchCableResult> &aResults, bool aFailedOnly = false);
int CountDone(const std::vector<TBatchCableResult> &aResults);
int CountFailed(const std::vector<TBatchCableResult> &aResults);
