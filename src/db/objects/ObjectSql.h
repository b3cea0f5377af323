#pragma once
// Small statement helpers the object units share: texts bound as they are (an empty text stays
// an empty text, never NULL), the audit stamp of the cached code tables, and the swallowing
// delete of the key-based removers.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class TQvxSQLQuery;

// The plain setter: right-trimmed like every text parameter, an empty text as '' (SetTextParam).
void SetPlainText(TQvxSQLQuery &aQuery, const QString &aName, const QString &aText);

// The audit stamp of a cached row: a missing insert date becomes 100 days before now; a missing
// update date copies the insert pair.
struct TCachedAudit
{
    QDateTime InsertedDate;
    QString InsertedBy;
    QDateTime UpdatedDate;
    QString UpdatedBy;
};
TCachedAudit ReadCachedAudit(const TQvxSQLQuery &aQuery);

// Runs "DELETE FROM aTable WHERE aKeyColumn = :KEY" under a savepoint; true when it ran, false
// when the server refused (the refusal is swallowed, as these removers promise).
bool DeleteByKey(const QSqlDatabase &aCon, const QString &aTable, const QString &aKeyColumn, int aKey);
