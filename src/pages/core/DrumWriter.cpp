/*
 * Searches, loads and changes drums, and works out how much of a drum's length its cables use. The
 * reading functions run one query each, and SearchQuery hands its statement back for the caller to
 * open and read. Save, Copy and Delete share one pattern: the work runs in a TDbTransaction inside
 * Attempt, a refusal is thrown from within, and the caller gets its message as text. An empty
 * result therefore means success. Save and Copy also run CheckDrum first, so invalid values never
 * start a transaction.
 */
#include "DrumWriter.h"

#include "Cable.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "LikePattern.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace {
// TDrumSearchListModel::Fill reads these columns by position, so their order is part of the
// contract; the prefix is the alias SearchQuery gives to DRUM.
const QString kColumns = QStringLiteral(
    "dr.DRUM_SEQ_NO, dr.DRUM_NAME, dr.DESCRIPTION, dr.CABLE_TYPE, dr.LENGTH, dr.ST_CLOSED, dr.ST_RELEASED, "
    "dr.ST_FINISHED");

// Thrown inside a transaction to abandon it; Attempt turns the text into the message returned to
// the caller.
struct TRefused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

bool DrumExists(const QSqlDatabase &aCon, int aSeqNo)
{
    return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT count(*) FROM DRUM WHERE DRUM_SEQ_NO = :KEY"), aSeqNo) > 0;
}

// Every cable of aMoves goes to its target drum, one statement per target.
void ApplyMoves(const QSqlDatabase &aCon, const QList<TMoveCable> &aMoves)
{
    // Moves 5 to drum 2, 6 to -1 and 7 to drum 2 become two updates: cable 6 under key -1, then
    // cables 5 and 7 under key 2.
    std::map<int, QList<int>> byTarget;
    for (const TMoveCable &move : aMoves)
        byTarget[move.DrumSeqNo] << move.CableSeqNo;
    for (const auto &[target, cables] : byTarget) {
        // Only a positive target names a drum and has to exist; zero or less writes NULL, which
        // takes the cables off their drum.
        if (target > 0 && !DrumExists(aCon, target))
            throw TRefused("The drum the cables were to go to has been deleted by another user.");
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1 WHERE CABLE_SEQ_NO IN %2")
                         .arg(target > 0 ? QStringLiteral(":TARGET") : QStringLiteral("NULL"), KeysInSelect(query.dialect())));
        // The TARGET placeholder is in the statement only for a positive target, so it is bound
        // under the same condition.
        if (target > 0)
            query.setIntParam(QStringLiteral("TARGET"), target);
        query.setParam(QStringLiteral("KEYS"), KeyArrayText(cables));
        query.exec();
        // Fewer updated rows than keys means that a cable is gone, and the throw gives up the
        // earlier targets too. A cable may be listed only once per target, since a repeated key
        // raises the expected count but not the rows updated.
        if (query.rowsAffected() != int(cables.size()))
            throw TRefused("A cable to be moved has been deleted by another user.");
    }
}

template <class Work>
QString Attempt(Work &&aWork)
{
    // An empty string stands for success, and any std::exception, not just TRefused, becomes its
    // message.
    try {
        aWork();
        return {};
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}
} // namespace

// Example with margin 10 and length 200: a pulled cable (routed 100, tara 10, pulled 105) and an
// unpulled one (routed 50, tara 5) give Routed 150, Tara 15, Spare 16.5, Order 181.5 and Remaining
// 18.5. Needed is 105 + 55 = 160, so there is no warning. Had 120 been pulled, needed would be
// 175, above the planned 165, and the second warning appears; with a length of 170 it would be the
// first.
TDrumBalance ComputeDrumBalance(const std::vector<TDrumCableRow> &aCables, double aMarginPct, double aLength)
{
    TDrumBalance balance;
    for (const TDrumCableRow &cable : aCables) {
        ++balance.Count;
        if (cable.Pulled) {
            ++balance.PulledCount;
            balance.Pulled += cable.PulledLen;
        } else {
            balance.NotPulled += cable.RoutedLen + cable.Tara();
        }
        // Routed and tara lengths add up over pulled cables too, so the order length doesn't
        // change when a cable is pulled.
        balance.Routed += cable.RoutedLen;
        balance.Tara += cable.Tara();
    }
    balance.Spare = (balance.Routed + balance.Tara) * aMarginPct / 100.0;
    balance.Order = balance.Spare + balance.Routed + balance.Tara;
    balance.Remaining = aLength - balance.Order;
    const double needed = balance.Pulled + balance.NotPulled;
    if (aLength < needed)
        balance.Warning = QStringLiteral("Warning: Unpulled length exceeds remaining");
    else if (balance.Routed + balance.Tara < needed)
        balance.Warning = QStringLiteral("Warning: Unpulled length close to remaining");
    return balance;
}

std::unique_ptr<TQvxSQLQuery> TDrumWriter::SearchQuery(const QSqlDatabase &aCon, const TDrumSearchFilter &aFilter)
{
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    // The left join keeps drums whose cable type has no row, and "1 = 1" lets each filter below
    // start with AND.
    query->setSql(QStringLiteral("SELECT %1 FROM DRUM dr LEFT JOIN CABLE_TYPE ct ON ct.CABLE_TYPE = dr.CABLE_TYPE "
                                 "WHERE 1 = 1")
                      .arg(kColumns));
    const QString name = TrimText(aFilter.DrumName);
    if (!name.isEmpty()) {
        query->add(QStringLiteral("AND dr.DRUM_NAME LIKE :NAME") + LikeEscape());
        // The wildcard is added after escaping, so it works as one while the user's own characters
        // are matched literally.
        query->setEscapedPatternParam(QStringLiteral("NAME"), EscapeLike(name, false) + QLatin1Char('%'));
    }
    const QString cable = TrimText(aFilter.CableName);
    if (!cable.isEmpty()) {
        // EXISTS lists a drum once, however many of its cables match; a join would repeat it.
        query->add(QStringLiteral("AND EXISTS (SELECT 1 FROM CABLE c WHERE c.DRUM_SEQ_NO = dr.DRUM_SEQ_NO "
                                  "AND c.CABLE_NAME LIKE :CABLE") + LikeEscape() + QLatin1Char(')'));
        query->setEscapedPatternParam(QStringLiteral("CABLE"), QLatin1Char('%') + EscapeLike(cable, false) + QLatin1Char('%'));
    }
    if (!aFilter.CableType.isEmpty()) {
        query->add(QStringLiteral("AND dr.CABLE_TYPE = :TYPE"));
        query->setStringParam(QStringLiteral("TYPE"), aFilter.CableType);
    }
    if (const QString status = TDrum_Utils::StatusCondition(aFilter.Status); !status.isEmpty())
        query->add(QStringLiteral("AND ") + status);
    // The same sum as Order in ComputeDrumBalance, compared with the drum's length: cables of 165
    // at 10 per cent make 181.5, which overloads a drum of 180. Missing lengths and a missing
    // margin count as 0. A drum without cables has a NULL sum, so the comparison isn't true and
    // the drum is left out.
    if (aFilter.Overloaded)
        query->add(QStringLiteral(
            "AND (SELECT SUM(COALESCE(c.ROUTED_LEN, 0) + COALESCE(c.FROM_TARA_LEN, 0) + COALESCE(c.TO_TARA_LEN, 0)) "
            "FROM CABLE c WHERE c.DRUM_SEQ_NO = dr.DRUM_SEQ_NO) * (1 + COALESCE(ct.DRUM_LENGTH_MARGIN_PCT, 0) / 100.0) "
            "> dr.LENGTH"));
    // The key settles the order of drums with the same name.
    query->add(QStringLiteral("ORDER BY dr.DRUM_NAME, dr.DRUM_SEQ_NO"));
    return query;
}

std::unique_ptr<TDrum> TDrumWriter::ReadDrum(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM DRUM WHERE DRUM_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        return nullptr;
    auto drum = std::make_unique<TDrum>();
    drum->DRUM_SEQ_NO = aSeqNo;
    drum->DRUM_NAME = query.asRawString(QStringLiteral("DRUM_NAME"));
    drum->DESCRIPTION = query.asRawString(QStringLiteral("DESCRIPTION"));
    drum->CABLE_TYPE = query.asRawString(QStringLiteral("CABLE_TYPE"));
    drum->LENGTH = query.asFloat(QStringLiteral("LENGTH"));
    drum->Remark = query.asRawString(QStringLiteral("REMARK"));
    drum->INSERTED_DATE = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    drum->INSERTED_BY = query.asString(QStringLiteral("INSERTED_BY"));
    drum->UPDATED_DATE = query.asDateTime(QStringLiteral("UPDATED_DATE"));
    drum->UPDATED_BY = query.asString(QStringLiteral("UPDATED_BY"));
    drum->ST_CLOSED = query.asString(QStringLiteral("ST_CLOSED"));
    drum->ST_CLOSED_DATE = query.asDateTime(QStringLiteral("ST_CLOSED_DATE"));
    drum->ST_RELEASED = query.asString(QStringLiteral("ST_RELEASED"));
    drum->ST_RELEASED_DATE = query.asDateTime(QStringLiteral("ST_RELEASED_DATE"));
    drum->ST_FINISHED = query.asString(QStringLiteral("ST_FINISHED"));
    drum->ST_FINISHED_DATE = query.asDateTime(QStringLiteral("ST_FINISHED_DATE"));
    return drum;
}

std::vector<TDrumCableRow> TDrumWriter::CablesOnDrum(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, CABLE_STATUS, ST_PULL, ROUTED_LEN, PULLED_LEN, "
                                "FROM_TARA_LEN, TO_TARA_LEN, SEGREGATION_CODE, DESCRIPTION, REMARK FROM CABLE "
                                "WHERE DRUM_SEQ_NO = :KEY ORDER BY CABLE_NAME"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    std::vector<TDrumCableRow> rows;
    for (query.open(); !query.eof(); query.next()) {
        TDrumCableRow row;
        row.CableSeqNo = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
        row.CableName = query.asString(QStringLiteral("CABLE_NAME"));
        row.CableStatus = query.asString(QStringLiteral("CABLE_STATUS"));
        // Only whether the stamp is filled matters here, not what it contains.
        row.Pulled = !query.asString(QStringLiteral("ST_PULL")).isEmpty();
        row.RoutedLen = query.asFloat(QStringLiteral("ROUTED_LEN"));
        row.PulledLen = query.asFloat(QStringLiteral("PULLED_LEN"));
        row.FromTaraLen = query.asFloat(QStringLiteral("FROM_TARA_LEN"));
        row.ToTaraLen = query.asFloat(QStringLiteral("TO_TARA_LEN"));
        row.SegregationCode = query.asString(QStringLiteral("SEGREGATION_CODE"));
        row.Description = query.asString(QStringLiteral("DESCRIPTION"));
        row.Remark = query.asString(QStringLiteral("REMARK"));
        rows.push_back(row);
    }
    return rows;
}

QString TDrumWriter::CheckDrum(const TDrum &aDrum)
{
    const QString name = TrimText(aDrum.DRUM_NAME);
    if (name.isEmpty())
        return QStringLiteral("Please choose a name.");
    if (name.size() > MaxDrumNameLength)
        return QStringLiteral("The drum name is longer than %1 characters.").arg(MaxDrumNameLength);
    // NaN fails both range comparisons and would slip through without the isfinite test; 0 and
    // 1000000000 themselves are accepted.
    if (!std::isfinite(aDrum.LENGTH) || aDrum.LENGTH < 0 || aDrum.LENGTH > 1e9)
        return QStringLiteral("The actual order length must be a number of metres from 0 to 1000000000.");
    return {};
}

QString TDrumWriter::Save(const QSqlDatabase &aCon, const TDrum &aDrum, const QList<TMoveCable> &aMoves)
{
    if (const QString refusal = CheckDrum(aDrum); !refusal.isEmpty())
        return refusal;
    return Attempt([&] {
        TDbTransaction::run(aCon, [&] {
            // Checked inside the transaction, so a drum deleted since the page loaded it gives a
            // clear refusal before anything is written.
            if (!DrumExists(aCon, aDrum.DRUM_SEQ_NO))
                throw TRefused("The drum has been deleted by another user.");
            // aDrum is const, so the trimmed name and description go into a copy; the caller's
            // object keeps the text as typed.
            TDrum trimmed = aDrum;
            trimmed.DRUM_NAME = TrimText(aDrum.DRUM_NAME);
            trimmed.DESCRIPTION = TrimText(aDrum.DESCRIPTION);
            trimmed.Update(aCon);
            ApplyMoves(aCon, aMoves);
        });
    });
}

QString TDrumWriter::Copy(const QSqlDatabase &aCon, TDrum &aDrum)
{
    if (const QString refusal = CheckDrum(aDrum); !refusal.isEmpty())
        return refusal;
    const QString failure = Attempt([&] {
        TDbTransaction::run(aCon, [&] {
            // The name is looked up trimmed, so added blanks don't make a taken name look new.
            if (TDrum_Utils::DrumExistsInDb(aCon, TrimText(aDrum.DRUM_NAME)))
                throw TRefused(QStringLiteral("A cable drum with the name %1 already exists")
                                   .arg(TrimText(aDrum.DRUM_NAME))
                                   .toStdString());
            aDrum.SaveNew(aCon);
        });
    });
    // SaveNew may have set the key before the failure; resetting it keeps the caller from holding
    // the key of a drum that wasn't stored.
    if (!failure.isEmpty())
        aDrum.DRUM_SEQ_NO = 0;
    return failure;
}

QString TDrumWriter::Delete(const QSqlDatabase &aCon, int aSeqNo)
{
    return Attempt([&] {
        TDbTransaction::run(aCon, [&] {
            // Cables refer to the drum by its key, so they are released first; the other order
            // would leave them pointing at a deleted drum. Both steps share the transaction, so a
            // failed delete doesn't strip the drum of its cables.
            TCable_Utils::RemoveCablesFromDrum(aCon, aSeqNo);
            TDrum_Utils::DeleteDrum(aCon, aSeqNo);
        });
    });
}
