/*
 * Carries a batch action over a list of cables and returns one result per listed cable, in list
 * order. RunPerCable hands each cable to a work function and lets TGroupCommit spread the commits,
 * while RunPerGroup has TGroupRun read a group, decide its cables one at a time and write the
 * accepted ones together. Both nest savepoints in a group transaction, so an error in the work of
 * one cable costs that cable alone, while a failed commit or group read costs the group. Such
 * errors end up as text in the results, and the run goes on.
 */
#include "BatchCable.h"

#include "AccessRights.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "StringUtils.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// A group's decisions end after this long: another session waits for the write lock no longer
// than about one group takes.
constexpr qint64 kGroupMilliseconds = 500;

// What the loops themselves answer, after the action's failure prefix.
const QString kCancelledText = QStringLiteral("The run was cancelled before this cable.");
const QString kNoRightText = QStringLiteral("You have no right to change cables.");
const QString kGoneText = QStringLiteral("The cable no longer exists.");

void Fail(TBatchCableResult &aResult, const QString &aText)
{
    // Done is cleared as well, because the work may have set it before the error; otherwise
    // CountDone would count a cable whose write was undone.
    aResult.Done = false;
    aResult.Failed = true;
    aResult.Result = aText;
}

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
            throw std::runtime_error(kGoneText.toStdString());
        QString text = aWork(*stored, aResult);
        // The refusal leaves as an exception because a plain return would keep what the work had
        // already written for this cable.
        if (aResult.Failed)
            throw TRefused{text};
        return text;
    });
}

void RunGuarded(TDbObj &aDb, const QString &aFailPrefix, const TBatchCableWork &aWork, TBatchCableResult &aResult)
{
    // TRefused is no std::exception and needs its own handler. A refusal brings its finished text
    // and has Failed set already, so it gets no prefix. Other errors get one: with "Not routed. "
    // a deleted cable reads "Not routed. The cable no longer exists."
    try {
        RunOne(aDb, aWork, aResult);
    } catch (const TRefused &refusal) {
        aResult.Result = refusal.Text;
    } catch (const std::exception &error) {
        Fail(aResult, aFailPrefix + QString::fromUtf8(error.what()));
    }
}

// A group whose commit failed stored none of its cables.
void FailGroup(std::vector<TBatchCableResult> &aResults, std::size_t aFirst, const QString &aText)
{
    // Cables that had already failed keep their own reason. With Done, Failed, Done at 200 to 202
    // and aFirst 200, results 200 and 202 get aText and 201 stays as it was.
    for (std::size_t i = aFirst; i < aResults.size(); ++i)
        if (aResults[i].Done || !aResults[i].Failed)
            Fail(aResults[i], aText);
}

// Spreads the commits of RunPerCable. The caller must call beforeCable, do the work, call
// afterCable and only then push the result, because FFirst takes the size of the results as the
// index the group's first cable will get. A closing finish() is needed to commit the last group.
class TGroupCommit
{
public:
    TGroupCommit(TDbObj &aDb, std::vector<TBatchCableResult> &aResults, const QString &aFailPrefix)
        : FDb(aDb), FResults(aResults), FFailPrefix(aFailPrefix) {}

    // Opens a group before a cable that is to be written, or commits a full one first.
    void beforeCable()
    {
        // The limits are tested between cables, so a slow cable may run past the time. Of 450
        // quick cables, 200 are committed before the 201st, 200 before the 401st and the last 50
        // by the closing finish(). The cable about to start has no result yet, so a commit failing
        // here does not mark it.
        if (FOpen && (FCables >= kBatchGroupCables || FClock.elapsed() >= kGroupMilliseconds))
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
        // FOpen is emptied before the commit, so even after a failure the next beforeCable opens a
        // new group and a repeated finish() does nothing.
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

// The state of a single RunPerGroup call. It refers to the caller's list, continue function and
// work without copying them, and run() moves the results out, so an object serves one run.
class TGroupRun
{
public:
    TGroupRun(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix, const TBatchContinue &aContinue,
              TBatchGroupWork &aWork)
        : FDb(aDb), FCables(aCables), FFailPrefix(aFailPrefix), FContinue(aContinue), FWork(aWork) {}

    std::vector<TBatchCableResult> run()
    {
        FResults.reserve(FCables.size());
        std::size_t next = 0;
        // Each turn must move next forward, which needs MostCablesPerGroup to be at least 1. After
        // a cancel, next is the cable at which the run stopped, and it and those behind it get the
        // cancel text; after a full run next equals the list size and nothing is added.
        while (next < FCables.size() && !FCancelled)
            next = runGroup(next);
        failUnread(next, FCables.size(), FFailPrefix + kCancelledText);
        return std::move(FResults);
    }

private:
    // A cable listed twice ends the group before it: its second turn must see the first's write.
    std::size_t groupEnd(std::size_t aFirst) const
    {
        // For the keys 7, 9, 7, 4 the first group is 7, 9 and the next one 7, 4.
        QSet<int> keys;
        std::size_t end = aFirst;
        for (; end < FCables.size() && int(end - aFirst) < FWork.MostCablesPerGroup(); ++end) {
            if (keys.contains(FCables[end].SeqNo))
                break;
            keys.insert(FCables[end].SeqNo);
        }
        return end;
    }

    // The cables from aFirst as far as the group goes; the index of the first cable left.
    std::size_t runGroup(std::size_t aFirst)
    {
        const std::size_t end = groupEnd(aFirst);
        QList<int> keys;
        for (std::size_t i = aFirst; i < end; ++i)
            keys << FCables[i].SeqNo;
        // Opened before the read, so that the row locks taken there last until the group's commit.
        TDbTransaction group(FDb.SDACCon());
        // Owns the rows that rowOf and toWrite point into, so it has to live until write() has
        // returned.
        TObjList<TDbCableTag> rows;
        QHash<int, const TDbCableTag *> rowOf;
        try {
            rows = readGroup(aFirst, end, keys, rowOf);
        } catch (const std::exception &error) {
            failUnread(aFirst, end, FFailPrefix + QString::fromUtf8(error.what()));
            return end;
        }

        const std::size_t firstResult = FResults.size();
        std::vector<const TDbCableTag *> toWrite;
        std::vector<std::size_t> writtenResults;
        QElapsedTimer clock;
        clock.start();
        std::size_t i = aFirst;
        for (; i < end; ++i) {
            // The first cable is decided whatever the clock says, or a group could end without
            // progress. Rows read but not reached are read again: if time runs out after 120 of
            // 200 cables, the next group starts at the 121st.
            if (i > aFirst && clock.elapsed() >= kGroupMilliseconds)
                break;
            if (FContinue && !FContinue(int(FResults.size()))) {
                FCancelled = true;
                break;
            }
            FResults.push_back(decide(FCables[i], rowOf.value(FCables[i].SeqNo)));
            // The two lists run in parallel, since refused cables leave gaps. If the group starts
            // at result 200 and its second cable is refused, toWrite holds the first and third
            // cables and writtenResults holds 200 and 202.
            if (FResults.back().Done) {
                toWrite.push_back(rowOf.value(FCables[i].SeqNo));
                writtenResults.push_back(FResults.size() - 1);
            }
        }
        // Also reached after a cancel, so the cables decided before it are still written and
        // committed.
        write(toWrite, writtenResults);
        try {
            group.commit();
        } catch (const std::exception &error) {
            FailGroup(FResults, firstResult, FFailPrefix + QString::fromUtf8(error.what()));
        }
        return i;
    }

    TObjList<TDbCableTag> readGroup(std::size_t aFirst, std::size_t aEnd, const QList<int> &aKeys,
                                    QHash<int, const TDbCableTag *> &aRowOf)
    {
        TObjList<TDbCableTag> rows = readRows(aFirst, aEnd, aKeys);
        for (const auto &row : rows)
            aRowOf.insert(row->CABLE_SEQ_NO, row.get());
        std::vector<const TDbCableTag *> present;
        // Deleted cables are left out here and have no entry in aRowOf, which decide() later sees
        // as a null row. The work's ReadGroup can therefore be given fewer cables than listed,
        // even none.
        for (const int key : aKeys)
            if (const TDbCableTag *row = aRowOf.value(key))
                present.push_back(row);
        FWork.ReadGroup(present);
        return rows;
    }

    // The group's rows as its work reads them, held for the write on PostgreSQL.
    TObjList<TDbCableTag> readRows(std::size_t aFirst, std::size_t aEnd, const QList<int> &aKeys) const
    {
        const auto &tags = FDb.Table<TDbCableTagTable>();
        switch (FWork.RowsRead()) {
        case TGroupRows::KeysOnly:
            return existingCables(aFirst, aEnd, aKeys);
        case TGroupRows::RouteFacts:
            return tags.LockRouteFacts(aKeys);
        case TGroupRows::Whole:
            break;
        }
        // Locked before reading: the other way round, another session could change a row between
        // the read and the write.
        tags.LockForWrite(aKeys);
        return tags.GetBySeqNos(aKeys);
    }

    // The key and listed name of each cable of the group that still exists; their rows held.
    TObjList<TDbCableTag> existingCables(std::size_t aFirst, std::size_t aEnd, const QList<int> &aKeys) const
    {
        const QSet<int> existing = FDb.Table<TDbCableTagTable>().LockExisting(aKeys);
        TObjList<TDbCableTag> rows;
        rows.reserve(std::size_t(existing.size()));
        // Walks the list and not the set, because a QSet has no order. The columns not filled
        // below keep their defaults, so work that asks for KeysOnly must not decide from them.
        for (std::size_t i = aFirst; i < aEnd; ++i) {
            if (!existing.contains(FCables[i].SeqNo))
                continue;
            auto row = std::make_unique<TDbCableTag>();
            row->CABLE_SEQ_NO = FCables[i].SeqNo;
            row->CABLE_NAME = FCables[i].Name;
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The cables from aFirst to aEnd failed with aText, none of them decided.
    void failUnread(std::size_t aFirst, std::size_t aEnd, const QString &aText)
    {
        for (std::size_t i = aFirst; i < aEnd; ++i) {
            TBatchCableResult result{FCables[i].SeqNo, FCables[i].Name, {}, false, false};
            Fail(result, aText);
            FResults.push_back(result);
        }
    }

    TBatchCableResult decide(const TBatchCable &aCable, const TDbCableTag *aRow)
    {
        TBatchCableResult result{aCable.SeqNo, aCable.Name, {}, false, false};
        // Asked for each cable, so a right lost during the run stops the cables still to come.
        if (!HasTagAccess()) {
            Fail(result, FFailPrefix + kNoRightText);
        } else if (!aRow) {
            Fail(result, FFailPrefix + kGoneText);
        } else {
            try {
                // A refusal sets Failed and its text is kept without the prefix. A raised error
                // goes through Fail, which also takes back Done, so the cable stays out of the
                // write.
                result.Result = FWork.Decide(*aRow, result);
            } catch (const std::exception &error) {
                Fail(result, FFailPrefix + QString::fromUtf8(error.what()));
            }
        }
        return result;
    }

    // The group's writes at once; when they fail, cable by cable, so only the failing one fails.
    void write(const std::vector<const TDbCableTag *> &aCables, const std::vector<std::size_t> &aResults)
    {
        if (aCables.empty())
            return;
        try {
            // The text of a failed joint write is dropped, as it need not tell which cable caused
            // it. The savepoint has undone the attempt, so Write is called again for each cable
            // and must not rely on being called once.
            TDbTransaction::run(FDb.SDACCon(), [&] { FWork.Write(aCables); });
            return;
        } catch (const std::exception &) {
        }
        for (std::size_t k = 0; k < aCables.size(); ++k) {
            try {
                TDbTransaction::run(FDb.SDACCon(), [&] { FWork.Write({aCables[k]}); });
            } catch (const std::exception &error) {
                Fail(FResults[aResults[k]], FFailPrefix + QString::fromUtf8(error.what()));
            }
        }
    }

    TDbObj &FDb;
    const std::vector<TBatchCable> &FCables;
    QString FFailPrefix;
    const TBatchContinue &FContinue;
    TBatchGroupWork &FWork;
    std::vector<TBatchCableResult> FResults;
    bool FCancelled = false;
};
} // namespace

std::vector<TBatchCableResult> RunPerGroup(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, TBatchGroupWork &aWork)
{
    return TGroupRun(aDb, aCables, aFailPrefix, aContinue, aWork).run();
}

std::vector<TBatchCableResult> RunPerCable(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aFailPrefix,
                                           const TBatchContinue &aContinue, const TBatchCableWork &aWork)
{
    std::vector<TBatchCableResult> results;
    results.reserve(aCables.size());
    TGroupCommit group(aDb, results, aFailPrefix);
    bool cancelled = false;
    for (const TBatchCable &cable : aCables) {
        TBatchCableResult result{cable.SeqNo, cable.Name, {}, false, false};
        // Once aContinue has answered false it is not asked again, and the remaining cables all
        // take the cancel branch.
        cancelled = cancelled || (aContinue && !aContinue(int(results.size())));
        if (cancelled) {
            // The cables done before the cancel stay done.
            group.finish();
            Fail(result, aFailPrefix + kCancelledText);
        } else if (!HasTagAccess()) {
            Fail(result, aFailPrefix + kNoRightText);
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

void TKeyedGroupWork::ReadGroup(const std::vector<const TDbCableTag *> &aCables)
{
    // The read function is optional, and calling an empty std::function would throw. FWrite and
    // FDecide are called untested and must be set.
    if (FRead)
        FRead(aCables);
}

void TKeyedGroupWork::Write(const std::vector<const TDbCableTag *> &aCables)
{
    FWrite(KeysOfRows(aCables));
}

QList<int> KeysOfRows(const std::vector<const TDbCableTag *> &aCables)
{
    QList<int> keys;
    keys.reserve(qsizetype(aCables.size()));
    for (const TDbCableTag *cable : aCables)
        keys << cable->CABLE_SEQ_NO;
    return keys;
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
    // Not the complement of CountFailed: a refused cable whose work had set Done counts in both,
    // and one with neither flag in none.
    return int(std::count_if(aResults.begin(), aResults.end(), [](const TBatchCableResult &aResult) { return aResult.Done; }));
}

int CountFailed(const std::vector<TBatchCableResult> &aResults)
{
    return int(std::count_if(aResults.begin(), aResults.end(), [](const TBatchCableResult &aResult) { return aResult.Failed; }));
}
