#include "Drum.h"

#include "DbModify.h"
#include "DbRowStamp.h"
#include "DbUnit.h"
#include "ObjectError.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
const QString kDrumColumns = QStringLiteral(
    "dr.DRUM_SEQ_NO, dr.DRUM_NAME, dr.DESCRIPTION, dr.CABLE_TYPE, dr.LENGTH, dr.INSERTED_DATE, dr.INSERTED_BY, "
    "dr.UPDATED_DATE, dr.UPDATED_BY, dr.REMARK, dr.ST_CLOSED, dr.ST_CLOSED_DATE, dr.ST_RELEASED, "
    "dr.ST_RELEASED_DATE, dr.ST_FINISHED, dr.ST_FINISHED_DATE");

bool isSet(const QString &aStamp)
{
    return !TrimText(aStamp).isEmpty();
}

QString emptyTest(const QString &aColumn)
{
    return QStringLiteral("(dr.%1 IS NULL OR TRIM(dr.%1) = '')").arg(aColumn);
}

QString setTest(const QString &aColumn)
{
    return QStringLiteral("(dr.%1 IS NOT NULL AND TRIM(dr.%1) <> '')").arg(aColumn);
}


QString stampColumn(int aStatus)
{
    switch (aStatus) {
    case dsClosed: return QStringLiteral("ST_CLOSED");
    case dsReleased: return QStringLiteral("ST_RELEASED");
    case dsFinished: return QStringLiteral("ST_FINISHED");
    default:
        throw TObjectError(QStringLiteral("A drum has no status stamp %1 (1 closed, 2 released, 3 finished).").arg(aStatus));
    }
}

void requireLength(double aLength)
{
    if (aLength < 0)
        throw TObjectError(QStringLiteral("A drum length must not be negative (%1 m).").arg(FormatFloat3(aLength)));
}

void bindDrumData(TQvxSQLQuery &aQuery, const TDrum &aDrum, bool aTrimmed)
{
    SetPlainText(aQuery, QStringLiteral("DRUM_NAME"), aTrimmed ? TrimText(aDrum.DRUM_NAME) : aDrum.DRUM_NAME);
    SetPlainText(aQuery, QStringLiteral("DESCRIPTION"), aTrimmed ? TrimText(aDrum.DESCRIPTION) : aDrum.DESCRIPTION);
    SetPlainText(aQuery, QStringLiteral("CABLE_TYPE"), aDrum.CABLE_TYPE);
    aQuery.setFloatParam(QStringLiteral("LENGTH"), aDrum.LENGTH);
    SetPlainText(aQuery, QStringLiteral("REMARK"), aDrum.Remark);
    SetPlainText(aQuery, QStringLiteral("pUSER"), CurrentDbUserId);
}
} // namespace

TDrumStatus TDrum::Status() const
{
    if (isSet(ST_FINISHED))
        return dsFinished;
    if (isSet(ST_RELEASED))
        return dsReleased;
    if (isSet(ST_CLOSED))
        return dsClosed;
    return dsOpen;
}

QString TDrum::StatusText() const
{
    switch (Status()) {
    case dsFinished: return QStringLiteral("Finished");
    case dsReleased: return QStringLiteral("Released");
    case dsClosed: return QStringLiteral("Closed");
    default: return QStringLiteral("Open");
    }
}

void TDrum::SaveNew(const QSqlDatabase &aCon)
{
    requireLength(LENGTH);
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO DRUM (DRUM_NAME, DESCRIPTION, CABLE_TYPE, LENGTH, REMARK, INSERTED_DATE, "
                                "INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:DRUM_NAME, :DESCRIPTION, :CABLE_TYPE, :LENGTH, :REMARK, %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    bindDrumData(query, *this, true);
    DRUM_SEQ_NO = int(query.execInsertReturning(QStringLiteral("DRUM_SEQ_NO")));
}

void TDrum::Update(const QSqlDatabase &aCon)
{
    static const TDbRowStamp stamp(QStringLiteral("DRUM"), QStringLiteral("DRUM_SEQ_NO"), QString(), QStringLiteral("drum"));
    requireLength(LENGTH);
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE DRUM SET DRUM_NAME = :DRUM_NAME, DESCRIPTION = :DESCRIPTION, "
                                "CABLE_TYPE = :CABLE_TYPE, LENGTH = :LENGTH, REMARK = :REMARK, UPDATED_DATE = %1, "
                                "UPDATED_BY = :pUSER WHERE DRUM_SEQ_NO = :KEY")
                     .arg(query.dialect().now()));
    bindDrumData(query, *this, false);
    query.setIntParam(QStringLiteral("KEY"), DRUM_SEQ_NO);
    stamp.save(query, DRUM_SEQ_NO, UPDATED_DATE, UPDATED_BY);
}

std::unique_ptr<TDrum> TDrum_Utils::ReadDrum(const TQvxSQLQuery &aQuery)
{
    auto drum = std::make_unique<TDrum>();
    drum->DRUM_SEQ_NO = aQuery.asInteger(QStringLiteral("DRUM_SEQ_NO"));
    drum->DRUM_NAME = aQuery.asRawString(QStringLiteral("DRUM_NAME"));
    drum->DESCRIPTION = aQuery.asRawString(QStringLiteral("DESCRIPTION"));
    drum->CABLE_TYPE = aQuery.asRawString(QStringLiteral("CABLE_TYPE_CODE"));
    drum->LENGTH = aQuery.asFloat(QStringLiteral("LENGTH"));
    drum->INSERTED_DATE = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    drum->INSERTED_BY = aQuery.asRawString(QStringLiteral("INSERTED_BY"));
    drum->UPDATED_DATE = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    drum->UPDATED_BY = aQuery.asRawString(QStringLiteral("UPDATED_BY"));
    drum->ST_CLOSED = aQuery.asRawString(QStringLiteral("ST_CLOSED"));
    drum->ST_CLOSED_DATE = aQuery.asDateTime(QStringLiteral("ST_CLOSED_DATE"));
    drum->ST_RELEASED = aQuery.asRawString(QStringLiteral("ST_RELEASED"));
    drum->ST_RELEASED_DATE = aQuery.asDateTime(QStringLiteral("ST_RELEASED_DATE"));
    drum->ST_FINISHED = aQuery.asRawString(QStringLiteral("ST_FINISHED"));
    drum->ST_FINISHED_DATE = aQuery.asDateTime(QStringLiteral("ST_FINISHED_DATE"));
    drum->Remark = aQuery.asRawString(QStringLiteral("REMARK"));
    return drum;
}

std::unique_ptr<TDrum> TDrum_Utils::GetDrum(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT %1, ct.CABLE_TYPE AS CABLE_TYPE_CODE FROM DRUM dr "
                                "JOIN CABLE_TYPE ct ON ct.CABLE_TYPE = dr.CABLE_TYPE WHERE dr.DRUM_SEQ_NO = :KEY")
                     .arg(kDrumColumns));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        return nullptr;
    auto drum = ReadDrum(query);
    drum->DRUM_SEQ_NO = aSeqNo;
    return drum;
}

bool TDrum_Utils::DrumExistsInDb(const QSqlDatabase &aCon, const QString &aName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT 1 FROM DRUM WHERE DRUM_NAME = :DRUM_NAME"));
    SetPlainText(query, QStringLiteral("DRUM_NAME"), aName);
    query.open();
    return !query.eof();
}

void TDrum_Utils::DeleteDrum(const QSqlDatabase &aCon, int aDRUM_SEQ_NO)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("DELETE FROM DRUM WHERE DRUM_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aDRUM_SEQ_NO);
    query.exec();
}

std::unique_ptr<TQvxSQLQuery> TDrum_Utils::GetDrumSearchQuery(const QSqlDatabase &aCon, const QString &aDrumName,
                                                              const QString &aDescription, const QString &aCableType,
                                                              const QString &aCablesOnDrum, qint8 aStatus,
                                                              bool aOverfilledOnly)
{
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    const TSqlDialect &dialect = query->dialect();
    QString select = QStringLiteral("SELECT %1, ct.CABLE_TYPE AS CABLE_TYPE_CODE, ct.DRUM_LENGTH_MARGIN_PCT AS SPARE_LENGTH_PCT")
                         .arg(kDrumColumns);
    if (aOverfilledOnly)
        select += QStringLiteral(", SUM(c.ROUTED_LEN) AS SUM_ROUTED_LEN, SUM(c.FROM_TARA_LEN) AS SUM_FROM_TARA_LEN, "
                                 "SUM(c.TO_TARA_LEN) AS SUM_TO_TARA_LEN");
    query->add(select);
    query->add(QStringLiteral("FROM DRUM dr JOIN CABLE_TYPE ct ON ct.CABLE_TYPE = dr.CABLE_TYPE"));
    if (aOverfilledOnly)
        query->add(QStringLiteral("JOIN CABLE c ON dr.DRUM_SEQ_NO = c.DRUM_SEQ_NO"));
    query->add(QStringLiteral("WHERE 1=1"));
    if (!aDrumName.isEmpty())
        query->add(QStringLiteral("AND dr.DRUM_NAME LIKE :DRUM_NAME") + LikeEscape());
    if (!aCablesOnDrum.isEmpty())
        // The names of the drum's cables in name order, joined by ","; the aggregate is plain text
        // on PostgreSQL, so both sides are lowered to compare without case.
        query->add(QStringLiteral("AND LOWER((SELECT %1 FROM (SELECT x.CABLE_NAME FROM CABLE x WHERE x.DRUM_SEQ_NO = dr.DRUM_SEQ_NO "
                                  "ORDER BY x.CABLE_NAME) o)) LIKE LOWER(CAST(:CABLES AS TEXT))")
                           .arg(dialect.stringAgg(QStringLiteral("o.CABLE_NAME"), QStringLiteral(","), QStringLiteral("o.CABLE_NAME")))
                       + LikeEscape());
    if (!aDescription.isEmpty())
        query->add(QStringLiteral("AND dr.DESCRIPTION LIKE :DESCRIPTION") + LikeEscape());
    if (!aCableType.isEmpty())
        query->add(QStringLiteral("AND ct.CABLE_TYPE = :CABLE_TYPE"));
    const QString status = StatusCondition(aStatus);
    if (!status.isEmpty())
        query->add(QStringLiteral("AND ") + status);
    if (aOverfilledOnly)
        query->add(QStringLiteral("GROUP BY %1, ct.CABLE_TYPE, ct.DRUM_LENGTH_MARGIN_PCT "
                                  "HAVING (SUM(c.ROUTED_LEN) + SUM(c.FROM_TARA_LEN) + SUM(c.TO_TARA_LEN)) "
                                  "* (1 + ct.DRUM_LENGTH_MARGIN_PCT / 100.0) > dr.LENGTH")
                       .arg(kDrumColumns));
    query->add(QStringLiteral("ORDER BY dr.DRUM_NAME"));
    if (!aCablesOnDrum.isEmpty())
        query->setPatternParam(QStringLiteral("CABLES"), QLatin1Char('%') + aCablesOnDrum + QLatin1Char('%'));
    if (!aDrumName.isEmpty())
        query->setPatternParam(QStringLiteral("DRUM_NAME"), aDrumName + QLatin1Char('%'));
    if (!aDescription.isEmpty())
        query->setPatternParam(QStringLiteral("DESCRIPTION"), aDescription + QLatin1Char('%'));
    if (!aCableType.isEmpty())
        SetPlainText(*query, QStringLiteral("CABLE_TYPE"), aCableType);
    return query;
}

TObjList<TDrum> TDrum_Utils::LoadDrums(const QSqlDatabase &aCon, const QString &aDrumName, const QString &aDescription,
                                       const QString &aCableType, const QString &aCablesOnDrum, qint8 aStatus,
                                       bool aOverfilledOnly)
{
    const auto query = GetDrumSearchQuery(aCon, aDrumName, aDescription, aCableType, aCablesOnDrum, aStatus, aOverfilledOnly);
    TObjList<TDrum> drums;
    query->open();
    for (; !query->eof(); query->next())
        drums.push_back(ReadDrum(*query));
    return drums;
}

void TDrum_Utils::UpdateStatus(const QSqlDatabase &aCon, int aDrumSeqNo, int aStatus, bool aSet)
{
    const QString column = stampColumn(aStatus);
    TQvxSQLQuery query(aCon);
    if (aSet) {
        query.setSql(QStringLiteral("UPDATE DRUM SET %1 = :pUSER, %1_DATE = %2 WHERE DRUM_SEQ_NO = :KEY")
                         .arg(column, query.dialect().now()));
        SetPlainText(query, QStringLiteral("pUSER"), CurrentDbUserId);
    } else {
        query.setSql(QStringLiteral("UPDATE DRUM SET %1 = NULL, %1_DATE = NULL WHERE DRUM_SEQ_NO = :KEY").arg(column));
    }
    query.setIntParam(QStringLiteral("KEY"), aDrumSeqNo);
    query.exec();
}

void TDrum_Utils::UpdateDrumLengths(const QSqlDatabase &aCon, const QString &aCableType)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE DRUM SET LENGTH = (SELECT ct.MAX_DRUM_LENGTH FROM CABLE_TYPE ct "
                                "WHERE ct.CABLE_TYPE = DRUM.CABLE_TYPE), UPDATED_DATE = %1, UPDATED_BY = :pUSER")
                     .arg(query.dialect().now()));
    SetPlainText(query, QStringLiteral("pUSER"), CurrentDbUserId);
    if (!aCableType.isEmpty()) {
        query.add(QStringLiteral("WHERE CABLE_TYPE = :CABLE_TYPE"));
        SetPlainText(query, QStringLiteral("CABLE_TYPE"), aCableType);
    }
    query.exec();
}

QString TDrum_Utils::StatusCondition(qint8 aStatus)
{
    switch (aStatus) {
    case dsOpen: return emptyTest(QStringLiteral("ST_CLOSED"));
    case dsClosed: return setTest(QStringLiteral("ST_CLOSED")) + QStringLiteral(" AND ") + emptyTest(QStringLiteral("ST_RELEASED"));
    case dsReleased: return setTest(QStringLiteral("ST_RELEASED")) + QStringLiteral(" AND ") + emptyTest(QStringLiteral("ST_FINISHED"));
    case dsFinished: return setTest(QStringLiteral("ST_FINISHED"));
    default: return {};
    }
}
