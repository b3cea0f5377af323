#pragma once
// Saves that refuse to overwrite a change made by someone else since the row was loaded: the
// UPDATE carries the loaded UPDATED_DATE and UPDATED_BY in its condition and answers the new
// stamp. When no row matched, the row's present stamp names who changed it and when.
#include "DbModify.h"
#include "QvxSQLQuery.h"

class TDbRowStamp
{
public:
    // aTable: the table; aKeyColumn its key; aPrefix the audit columns' prefix ("" or "NCO_"...);
    // aWhat: the record as the user calls it ("cable", "node", ...).
    TDbRowStamp(QString aTable, QString aKeyColumn, QString aPrefix, QString aWhat);

    // " AND <the loaded stamp still stands>" for the WHERE of the UPDATE, and " RETURNING ..."
    // that gives the new stamp back. The UPDATE must be run with open().
    QString condition(const TSqlDialect &aDialect) const;
    QString returning() const;
    void bindLoaded(TQvxSQLQuery &aQuery, const QDateTime &aUpdatedDate, const QString &aUpdatedBy) const;

    // After open(): the new stamp when the UPDATE matched its row; otherwise raises TDbError
    // (Changed) naming the user and time of the other change, or saying the row is gone.
    void takeNewStamp(TQvxSQLQuery &aQuery, int aKey, QDateTime &aUpdatedDate, QString &aUpdatedBy) const;

    // An UPDATE of the row aKey whose WHERE ends the statement: with aLoaded it carries the
    // condition, runs only while the row carries that stamp and gives aLoaded the new one;
    // without it runs as it stands.
    void save(TQvxSQLQuery &aQuery, int aKey, TDbModify *aLoaded) const;
    void save(TQvxSQLQuery &aQuery, int aKey, QDateTime &aUpdatedDate, QString &aUpdatedBy) const;

private:
    [[noreturn]] void raiseChanged(const QSqlDatabase &aCon, int aKey) const;

    QString m_table;
    QString m_keyColumn;
    QString m_prefix;
    QString m_what;
};
