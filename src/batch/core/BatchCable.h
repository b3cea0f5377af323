#pragma once
// A cable of a batch action and its outcome, and the one loop every batch action runs: each
// cable read afresh (another session may have changed or deleted it since it was listed), the
// rights asked again at the write, the work of one cable under a savepoint of its own inside a
// transaction per group of cables, a failure recorded with its message while the run goes on,
// and a stop between cables that keeps the cables done before it.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class TDbObj;
class TDbCableTag;

// Cables written under one commit: a failure or a kill loses at most the group being written.
inline constexpr int kBatchGroupCables = 200;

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

// What a group's decisions read of its cables: every column of the cable view; the facts a
// route decision reads (key, name, status, pre-wired signature, nodes, method, segregation and
// type) from CABLE alone; or only which cables still exist, each row holding its key and listed
// name alone.
enum class TGroupRows { Whole, RouteFacts, KeysOnly };

// Work done a group of cables at a time: each cable's outcome decided from its row as read with
// its group, then the writes of the group's cables at once. A group whose writes fail is written
// again cable by cable, each under a savepoint of its own, so that only the failing cable fails.
class TBatchGroupWork
{
public:
    virtual ~TBatchGroupWork() = default;
    // What the decisions and the write read of a cable; the group read fills no more of its
    // rows.
    virtual TGroupRows RowsRead() const { return TGroupRows::Whole; }
    // The most cables one group holds; a group also ends once its decisions took half a second.
    virtual int MostCablesPerGroup() const { return kBatchGroupCables; }
    // What the decisions need beyond the cables' rows, read for the whole group.
    virtual void ReadGroup(const std::vector<const TDbCableTag *> &aCables) { (void)aCables; }
    // The result text of the cable: sets Done for a cable to write, Failed for a refusal.
    // Writes nothing; a raised error fails the cable with its text.
    virtual QString Decide(const TDbCableTag &aCable, TBatchCableResult &aResult) = 0;
    // Writes the cables decided Done, in the order decided; raises on failure.
    virtual void Write(const std::vector<const TDbCableTag *> &aCables) = 0;
};

// Group work given as functions: what the group needs read, the decision of one cable from its
// row, and the write of the decided cables' keys at once, reading aRows of the cables.
class TKeyedGroupWork : public TBatchGroupWork
{
public:
    using TRead = std::function<void(const std::vector<const TDbCableTag *> &aCables)>;
    using TDecide = std::function<QString(const TDbCableTag &aCable, TBatchCableResult &aResult)>;
    using TWrite = std::function<void(const QList<int> &aKeys)>;
    TKeyedGroupWork(TDecide aDecide, TWrite aWrite, TRead aRead = {}, TGroupRows aRows = TGroupRows::Whole)
        : FDecide(std::move(aDecide)), FWrite(std::move(aWrite)), FRead(std::move(aRead)), FRows(aRows) {}

    TGroupRows RowsRead() const override { return FRows; }
    // Work that only writes by key takes a group in a few statements: larger groups, fewer commits.
    int MostCablesPerGroup() const override { return FRows == TGroupRows::KeysOnly ? 1000 : kBatchGroupCables; }
    void ReadGroup(const std::vector<const TDbCableTag *> &aCables) override;
    QString Decide(const TDbCableTag &aCable, TBatchCableResult &aResult) override { return FDecide(aCable, aResult); }
    void Write(const std::vector<const TDbCableTag *> &aCables) override;

private:
    TDecide FDecide;
    TWrite FWrite;
    TRead FRead;
    TGroupRows FRows;
};

// The keys of the cables, in their order.
QList<int> KeysOfRows(const std::vector<const TDbCableTag *> &aCables);

// aFailPrefix ("Not routed. ") starts the text of every failure the loop itself reports.
std::vector<TBatchCableResult> RunPerCable(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, const TBatchCableWork &aWork);
// The same loop over groups: the cables of a group read (or, for work that decides from keys
// alone, found still there) in one statement, the decisions made one cable at a time
// (aContinue asked before each), the group written at once.
std::vector<TBatchCableResult> RunPerGroup(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, TBatchGroupWork &aWork);
// "cable name#result" rows of the results chosen by aFailedOnly (all when false).
QStringList BatchResultRows(const std::vector<TBatchCableResult> &aResults, bool aFailedOnly = false);
int CountDone(const std::vector<TBatchCableResult> &aResults);
int CountFailed(const std::vector<TBatchCableResult> &aResults);
