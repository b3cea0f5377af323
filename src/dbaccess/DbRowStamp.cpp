#include "DbRowStamp.h"

#include "DbError.h"

#include <utility>

TDbRowStamp::TDbRowStamp(QString aTable, QString aKeyColumn, QString aPrefix, QString aWhat)
    : m_table(std::move(aTable))
    , m_keyColumn(std::move(aKeyColumn))
    , m_prefix(std::move(aPrefix))
    , m_what(std::move(aWhat))
{
}

QString TDbRowStamp::condition(const TSqlDialect &aDialect) const
{
    return QStringLiteral(" AND %1 AND %2UPDATED_BY IS NOT DISTINCT FROM :LOADED_BY")
        .arg(aDialect.sameDateTime(m_prefix + QStringLiteral("UPDATED_DATE"), QStringLiteral(":LOADED_DATE")), m_prefix);
}

QString TDbRowStamp::returning() const
{
    return QStringLiteral(" RETURNING %1UPDATED_DATE, %1UPDATED_BY").arg(m_prefix);
}

void TDbRowStamp::bindLoaded(TQvxSQLQuery &aQuery, const QDateTime &aUpdatedDate, const QString &aUpdatedBy) const
{
    aQuery.setDateTimeParam(QStringLiteral("LOADED_DATE"), aUpdatedDate);
    if (aUpdatedBy.isEmpty())
        aQuery.setNullParam(QStringLiteral("LOADED_BY"));
    else
        aQuery.setStringParam(QStringLiteral("LOADED_BY"), aUpdatedBy);
}

void TDbRowStamp::takeNewStamp(TQvxSQLQuery &aQuery, int aKey, QDateTime &aUpdatedDate, QString &aUpdatedBy) const
{
    if (aQuery.eof())
        raiseChanged(aQuery.connection(), aKey);
    aUpdatedDate = aQuery.asDateTime(m_prefix + QStringLiteral("UPDATED_DATE"));
    aUpdatedBy = aQuery.asString(m_prefix + QStringLiteral("UPDATED_BY"));
    aQuery.next();
}

void TDbRowStamp::save(TQvxSQLQuery &aQuery, int aKey, TDbModify *aLoaded) const
{
    if (aLoaded)
        save(aQuery, aKey, aLoaded->UPDATED_DATE, aLoaded->UPDATED_BY);
    else
        aQuery.exec();
}

void TDbRowStamp::save(TQvxSQLQuery &aQuery, int aKey, QDateTime &aUpdatedDate, QString &aUpdatedBy) const
{
    aQuery.add(condition(aQuery.dialect()) + returning());
    bindLoaded(aQuery, aUpdatedDate, aUpdatedBy);
    aQuery.open();
    takeNewStamp(aQuery, aKey, aUpdatedDate, aUpdatedBy);
}

void TDbRowStamp::raiseChanged(const QSqlDatabase &aCon, int aKey) const
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT %1UPDATED_DATE, %1UPDATED_BY FROM %2 WHERE %3 = :KEY").arg(m_prefix, m_table, m_keyColumn));
    query.setIntParam(QStringLiteral("KEY"), aKey);
    query.open();
    if (query.eof())
        throw TDbError(TDbErrorKind::Changed,
                       QStringLiteral("The %1 has been deleted by another user since it was loaded.").arg(m_what));
    const QDateTime when = query.asDateTime(m_prefix + QStringLiteral("UPDATED_DATE"));
    throw TDbError(TDbErrorKind::Changed,
                   QStringLiteral("The %1 has been changed by %2 on %3 since it was loaded.\r\n"
                                  "Reload it to see that change, then make your changes again.")
                       .arg(m_what, query.asString(m_prefix + QStringLiteral("UPDATED_BY")),
                            when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}
