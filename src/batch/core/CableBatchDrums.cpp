/*
 * Puts cables on drums in two steps: Collect checks that the list has one type and keeps the
 * cables without a drum, and Distribute assigns them inside a transaction. Distribute works on
 * drums held in memory, whose running lengths carry the fill from one cable to the next. New drums
 * are saved as soon as they are needed, while the cables' drum numbers are gathered per drum and
 * written at the end.
 */
#include "CableBatchDrums.h"

#include "AccessRights.h"
#include "Cable.h"
#include "DbCable.h"
#include "DbCableTypeTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "Drum.h"
#include "QvxSQLQuery.h"
#include "TextUnit.h"
#include "uBatchCableUtils.h"

#include <QHash>
#include <QMap>

#include <stdexcept>

namespace {
// Types are compared as the database compares them.
bool SameType(const QString &aType, const QString &aOther)
{
    return aType.compare(aOther, Qt::CaseInsensitive) == 0;
}

// A cable as the run reads it afresh.
struct TDrumCable
{
    QString CableType;
    // Zero or less means the cable is on no drum.
    int DrumSeqNo = 0;
    double RoutedLen = 0;
    // Routed length plus both tara lengths, the length that takes up room on a drum: 100 routed
    // with tara of 2 and 3 gives 105.
    double WithTara = 0;
};

// Keyed by CABLE_SEQ_NO. A cable that has been deleted has no entry, which is how Distribute
// notices it.
QHash<int, TDrumCable> ReadCables(TDbObj &aDb, const std::vector<TBatchCable> &aCables)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_TYPE, DRUM_SEQ_NO, ROUTED_LEN, FROM_TARA_LEN, TO_TARA_LEN FROM CABLE "
                                "WHERE CABLE_SEQ_NO ") + KeysMatch(query.dialect()));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(TCableBathUtils::KeysOf(aCables)));
    query.open();
    QHash<int, TDrumCable> cables;
    for (; !query.eof(); query.next()) {
        const double routed = query.asFloat(QStringLiteral("ROUTED_LEN"));
        cables.insert(query.asInteger(QStringLiteral("CABLE_SEQ_NO")),
                      {query.asString(QStringLiteral("CABLE_TYPE")), query.asInteger(QStringLiteral("DRUM_SEQ_NO")), routed,
                       routed + query.asFloat(QStringLiteral("FROM_TARA_LEN")) + query.asFloat(QStringLiteral("TO_TARA_LEN"))});
    }
    return cables;
}

// Every drum with the lengths of the cables of aCableType already on it.
TObjList<TDrum> LoadDrums(TDbObj &aDb, const QString &aCableType)
{
    TObjList<TDrum> drums = TDrum_Utils::LoadDrums(aDb.SDACCon(), {}, {}, {}, {}, dsAll, false);
    TQvxSQLQuery query(aDb.SDACCon());
    // COALESCE is applied to each length, because one NULL would make the cable's whole sum NULL
    // and SUM would skip it. A cable with 80 routed and no tara lengths thus still counts as 80.
    query.setSql(QStringLiteral("SELECT C.DRUM_SEQ_NO, SUM(COALESCE(C.ROUTED_LEN, 0)) AS ROUTED, SUM(COALESCE(C.ROUTED_LEN, 0) + "
                                "COALESCE(C.FROM_TARA_LEN, 0) + COALESCE(C.TO_TARA_LEN, 0)) AS WITH_TARA FROM CABLE C "
                                "JOIN DRUM D ON D.DRUM_SEQ_NO = C.DRUM_SEQ_NO WHERE C.CABLE_TYPE = :CABLE_TYPE GROUP BY C.DRUM_SEQ_NO"));
    query.setStringParam(QStringLiteral("CABLE_TYPE"), aCableType);
    query.open();
    QHash<int, std::pair<double, double>> sums;
    for (; !query.eof(); query.next())
        sums.insert(query.asInteger(0), {query.asFloat(QStringLiteral("ROUTED")), query.asFloat(QStringLiteral("WITH_TARA"))});
    for (const auto &drum : drums) {
        // A drum without cables of this type has no row in the sums and keeps the lengths it was
        // loaded with.
        const auto sum = sums.constFind(drum->DRUM_SEQ_NO);
        if (sum != sums.cend()) {
            drum->RoutedLen = sum->first;
            drum->RoutedTaraLen = sum->second;
        }
    }
    return drums;
}

TDrum *DrumWithRoom(const TObjList<TDrum> &aDrums, const QString &aCableType, double aLength, double aMarginPct)
{
    // Takes the first match in list order, not the best fit. With LENGTH 1000, a margin of 25 per
    // cent and 500 already on the drum, 750 - 500 = 250 is left: a cable of 249 fits and one of
    // 250 does not, as the comparison is strict. Any text in ST_CLOSED rules a drum out. The
    // pointer returned is still owned by the list.
    for (const auto &drum : aDrums)
        if (SameType(drum->CABLE_TYPE, aCableType) && drum->ST_CLOSED.isEmpty()
            && aLength < (1 - aMarginPct / 100) * drum->LENGTH - drum->RoutedTaraLen)
            return drum.get();
    return nullptr;
}
} // namespace

QString TCableBatchDrums::Collect(const std::vector<TDbCableTag *> &aCables, TDrumBatch &aBatch)
{
    // Cleared first, so nothing of an earlier batch survives an empty list or a refusal.
    aBatch = {};
    if (aCables.empty())
        return {};
    aBatch.CableType = aCables.back()->CABLE_TYPE;
    // The whole list is checked before a cable is collected, those already on a drum included.
    // After a mismatch the batch therefore has a type but no cables.
    for (const TDbCableTag *cable : aCables)
        if (!SameType(cable->CABLE_TYPE, aBatch.CableType))
            return QStringLiteral("All cables must have same cable type");
    for (const TDbCableTag *cable : aCables)
        if (cable->CABLE_DRUM_SEQ_NO <= 0)
            aBatch.Cables.push_back({cable->CABLE_SEQ_NO, cable->CABLE_NAME});
    return {};
}

QString TCableBatchDrums::NextDrumName(const QString &aCableType, int &aCounter, const QSet<QString> &aTaken)
{
    for (;;) {
        // Counter 7 gives a name ending in "-007"; from 1000 on the number simply grows to four
        // digits. The counter moves past taken names too, so the next call does not try them
        // again.
        const QString candidate = QStringLiteral("CABLEDRUM-%1-%2").arg(aCableType).arg(aCounter++, 3, 10, QLatin1Char('0'));
        if (!aTaken.contains(candidate.toUpper()))
            return candidate;
    }
}

TDrumBatchOutcome TCableBatchDrums::Distribute(TDbObj &aDb, const TDrumBatch &aBatch)
{
    // Checked before the transaction starts, so a user without the right causes no database work
    // here.
    if (!HasTagAccess())
        throw std::runtime_error("You have no right to change cables.");
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        const QSqlDatabase con = aDb.SDACCon();
        const auto type = aDb.Table<TDbCableTypeTable>().Get(aBatch.CableType);
        if (!type)
            throw std::runtime_error(QStringLiteral("Type \"%1\" does not exists").arg(aBatch.CableType).toStdString());
        // Read inside the transaction together with the cables, so the room is worked out from the
        // drums' current contents and not from what the list showed.
        TObjList<TDrum> drums = LoadDrums(aDb, aBatch.CableType);
        QSet<QString> taken;
        for (const auto &drum : drums)
            taken.insert(drum->DRUM_NAME.toUpper());
        const QHash<int, TDrumCable> cables = ReadCables(aDb, aBatch.Cables);
        TDrumBatchOutcome outcome;
        QMap<int, QList<int>> cablesOfDrum;
        // Starts at 1 in every run but is shared by all new drums of the run; names from earlier
        // runs are skipped through the taken set.
        int counter = 1;
        // Follows the batch's list and not the hash, whose order is arbitrary. The order matters,
        // since an earlier cable uses up room that a later one then lacks.
        for (const TBatchCable &listed : aBatch.Cables) {
            const auto cable = cables.constFind(listed.SeqNo);
            // Gone, retyped or put on a drum by someone else since it was listed.
            if (cable == cables.cend() || !SameType(cable->CableType, aBatch.CableType) || cable->DrumSeqNo > 0) {
                ++outcome.NotAdded;
                continue;
            }
            TDrum *drum = DrumWithRoom(drums, aBatch.CableType, cable->WithTara, type->DRUM_LENGTH_MARGIN_PCT);
            if (!drum && type->MAX_DRUM_LENGTH > cable->WithTara) {
                auto created = std::make_unique<TDrum>();
                created->DRUM_NAME = NextDrumName(aBatch.CableType, counter, taken);
                created->CABLE_TYPE = aBatch.CableType;
                created->LENGTH = type->MAX_DRUM_LENGTH;
                // Saved at once, because the grouping below needs DRUM_SEQ_NO and nothing else
                // here sets it.
                created->SaveNew(con);
                taken.insert(created->DRUM_NAME.toUpper());
                // The pointer is taken before the move, which leaves created empty. The list then
                // owns the drum and keeps it alive, and later cables can be put on it too.
                drum = created.get();
                drums.push_back(std::move(created));
                ++outcome.NewDrums;
            }
            // Neither an open drum nor a new one can hold the cable; it is counted and the run
            // goes on with the next.
            if (!drum) {
                ++outcome.NotAdded;
                continue;
            }
            cablesOfDrum[drum->DRUM_SEQ_NO] << listed.SeqNo;
            drum->RoutedLen += cable->RoutedLen;
            // DrumWithRoom reads this total for the next cable. Without the addition, each cable
            // would be measured against the drum as it was at the start and the drum would be
            // overfilled.
            drum->RoutedTaraLen += cable->WithTara;
            ++outcome.Added;
        }
        // One call per drum with all its cables, in ascending order of drum key, as QMap iterates
        // by key.
        for (auto drum = cablesOfDrum.cbegin(); drum != cablesOfDrum.cend(); ++drum)
            TCable_Utils::UpdateCableDrum(con, drum.value(), drum.key());
        return outcome;
    });
}

QString TCableBatchDrums::OutcomeText(const TDrumBatchOutcome &aOutcome)
{
    // The leading space belongs to the text that is looked up for translation, so changing it
    // changes the lookup key. Untranslated, 2, 14 and 1 read "2 new cable drums created.", "14
    // cables added to drums." and "1 cables could not be added to drums.", each on its own line.
    return QString::number(aOutcome.NewDrums) + TranslateText(QStringLiteral(" new cable drums created. ")) + QLatin1Char('\n')
           + QString::number(aOutcome.Added) + TranslateText(QStringLiteral(" cables added to drums. ")) + QLatin1Char('\n')
           + QString::number(aOutcome.NotAdded) + TranslateText(QStringLiteral(" cables could not be added to drums."));
}
