#include "NaturalKey.h"

#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <utility>

namespace {
// The first key of every name lock, apart from any other advisory lock of the project.
constexpr int kNameLockClass = 0x4E414D45;

bool AsciiOnly(const QString &aText)
{
    for (const QChar c : aText)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Every letter beyond ASCII stands for any one character; SQLite's LIKE folds the rest.
QString AsciiPattern(const QString &aName)
{
    QString pattern;
    for (const QChar c : aName)
        pattern += c.unicode() > 0x7F ? QStringLiteral("_") : LikeLiteral(QString(c));
    return pattern;
}

// Until the caller's transaction ends, a second check of the same name waits: it then sees the
// row the first one wrote, also where no unique index spans the name (cables beside equipment,
// a key still waiting for older duplicates to be renamed). PostgreSQL only: SQLite's writers
// take turns already at BEGIN IMMEDIATE. The names share 256 lock keys, so that a transaction
// checking many names holds a bounded part of the server's lock table; two names on one key
// only wait for each other.
void LockName(const QSqlDatabase &aCon, const QString &aSpace, const QString &aName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT pg_advisory_xact_lock(%1, hashtext(CAST(:NAME AS text)) & 255)").arg(kNameLockClass));
    query.setStringParam(QStringLiteral("NAME"), aSpace + QLatin1Char('\n') + aName.toCaseFolded());
    query.open();
}
} // namespace

TNaturalKey::TNaturalKey(QString aTable, QString aColumn, QString aKeyColumn, QString aScope)
    : m_table(std::move(aTable))
    , m_column(std::move(aColumn))
    , m_keyColumn(std::move(aKeyColumn))
    , m_scope(std::move(aScope))
{
}

bool TNaturalKey::Same(const QString &aOne, const QString &aOther)
{
    return TrimText(aOne).compare(TrimText(aOther), Qt::CaseInsensitive) == 0;
}

QString TNaturalKey::exceptCondition(qint64 aExceptKey) const
{
    QString condition = m_scope.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(m_scope);
    if (!m_keyColumn.isEmpty() && aExceptKey != 0)
        condition += QStringLiteral(" AND %1 <> :EXCEPT").arg(m_keyColumn);
    return condition;
}

QString TNaturalKey::Holder(const QSqlDatabase &aCon, const QString &aName, qint64 aExceptKey) const
{
    const QString name = TrimText(aName);
    if (name.isEmpty())
        return {};
    const QString except = exceptCondition(aExceptKey);
    TQvxSQLQuery query(aCon);
    if (query.dialect().isPostgres())
        LockName(aCon, m_table, name);
    // The column's own comparison first: it uses the index, and stands also where the index is
    // missing because of older duplicates.
    query.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = :NAME%3").arg(m_column, m_table, except)
                 + query.dialect().limit(1));
    query.setStringParam(QStringLiteral("NAME"), name);
    if (query.hasParam(QStringLiteral("EXCEPT")))
        query.setIntParam(QStringLiteral("EXCEPT"), aExceptKey);
    query.open();
    if (!query.eof())
        return query.asRawString(m_column);
    if (AsciiOnly(name) || query.dialect().isPostgres())
        return {};
    query.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 LIKE :PATTERN").arg(m_column, m_table) + LikeEscape() + except);
    query.setEscapedPatternParam(QStringLiteral("PATTERN"), AsciiPattern(name));
    if (query.hasParam(QStringLiteral("EXCEPT")))
        query.setIntParam(QStringLiteral("EXCEPT"), aExceptKey);
    for (query.open(); !query.eof(); query.next())
        if (Same(query.asRawString(m_column), name))
            return query.asRawString(m_column);
    return {};
}

const TNaturalKey &TNaturalKey::Cable()
{
    static const TNaturalKey key(QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME"), QStringLiteral("CABLE_SEQ_NO"));
    return key;
}

const TNaturalKey &TNaturalKey::Tag()
{
    // Tag rows of category CABLE, where older projects have them, are the cables' own.
    static const TNaturalKey key(QStringLiteral("TAG"), QStringLiteral("TAG_NO"), QStringLiteral("TAG_SEQ_NO"),
                                 QStringLiteral("TAG_CATEGORY <> 'CABLE'"));
    return key;
}

bool TNaturalKey::TagNameTaken(const QSqlDatabase &aCon, const QString &aName, qint64 aExceptCable, qint64 aExceptTag)
{
    // One lock for both tables: a cable and an equipment of one name wait for each other.
    if (TSqlDialect::forConnection(aCon).isPostgres())
        LockName(aCon, Cable().m_table, TrimText(aName));
    return Cable().Taken(aCon, aName, aExceptCable) || Tag().Taken(aCon, aName, aExceptTag);
}

const TNaturalKey &TNaturalKey::Node()
{
    static const TNaturalKey key(QStringLiteral("NODE"), QStringLiteral("NODE_NO"), QStringLiteral("NODE_SEQ_NO"));
    return key;
}

const TNaturalKey &TNaturalKey::NodeConnection()
{
    static const TNaturalKey key(QStringLiteral("NODE_CONNECTION"), QStringLiteral("NCO_NAME"), QStringLiteral("NCO_SEQ_NO"));
    return key;
}
