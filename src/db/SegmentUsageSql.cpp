/*
 * Builds the segment usage query by editing view texts from the upgrade script instead of keeping
 * a second copy of them. The basis view gets the key condition in two places and is then set as a
 * subquery into the usage view, where its name stood. Each edit insists on finding its anchor
 * exactly once, so a reworded view raises an error instead of giving a query with wrong totals.
 */
#include "SegmentUsageSql.h"

#include "SqlScript.h"
#include "dbUpgrader.h"

#include <stdexcept>

namespace {
// The body of the last "CREATE VIEW aView AS" of the engine's upgrade script.
QString ViewBody(TDbEngine aEngine, const QString &aView)
{
    const QStringList lines = TSqlScript::upgradeLines(TSqlScript::readResource(TSqlScript::resourcePath(aEngine, QStringLiteral("upgrade.sql"))));
    const QString head = QStringLiteral("CREATE VIEW %1 AS\n").arg(aView);
    // Blocks are searched from the newest version down, so the first hit is the definition in
    // force. With views created in blocks 3 and 7, the one in 7 is returned.
    for (int block = TDbUpgrader::ExpectedVersion; block > 0; --block) {
        const std::optional<QStringList> statements = TSqlScript::blockStatements(lines, block);
        for (const QString &statement : statements.value_or(QStringList()))
            if (statement.startsWith(head))
                return statement.mid(head.size());
    }
    throw std::runtime_error("The schema script holds no view " + aView.toStdString() + ".");
}

// aText with its one occurrence of aFrom replaced.
QString ReplaceOnce(const QString &aText, const QString &aFrom, const QString &aTo)
{
    if (aText.count(aFrom) != 1)
        throw std::runtime_error("The segment usage view does not read as expected: " + aFrom.toStdString());
    QString text = aText;
    return text.replace(aFrom, aTo);
}

// "aColumn is one of the bound keys". PostgreSQL takes the array as an index condition on
// aColumn; SQLite walks the JSON array as an IN list on the column's index.
QString KeyCondition(TDbEngine aEngine, const QString &aColumn)
{
    if (aEngine == TDbEngine::PostgreSQL)
        return aColumn + QStringLiteral(" = ANY (CAST(:KEYS AS integer[]))");
    return aColumn + QStringLiteral(" IN (SELECT value FROM json_each(:KEYS))");
}

QString BuildKeyed(TDbEngine aEngine)
{
    // The closing parenthesis belongs to the anchor: it marks the end of the grouped subquery, and
    // the WHERE has to go in just before the GROUP BY.
    const QString grouped = QStringLiteral("GROUP BY R.SEGMENT_SEQ_NO)");
    QString basis = ReplaceOnce(ViewBody(aEngine, QStringLiteral("QVX_SEGMENT_BASIS")), grouped,
                                QStringLiteral("WHERE ") + KeyCondition(aEngine, QStringLiteral("R.SEGMENT_SEQ_NO"))
                                    + QLatin1Char(' ') + grouped);
    // The inner condition limits the rows that are totalled, this one the segments returned. It is
    // appended at the end, so the basis view must not end in a WHERE, GROUP BY or ORDER BY of its
    // own.
    basis += QStringLiteral("\nWHERE ") + KeyCondition(aEngine, QStringLiteral("S.SEGMENT_SEQ_NO"));
    return ReplaceOnce(ViewBody(aEngine, QStringLiteral("QVX_SEGMENT_USAGE")), QStringLiteral("FROM QVX_SEGMENT_BASIS B"),
                       QStringLiteral("FROM (") + basis + QStringLiteral(") B"));
}
} // namespace

const QString &TSegmentUsageSql::Keyed(TDbEngine aEngine)
{
    if (aEngine == TDbEngine::PostgreSQL) {
        // Built at first use and kept for the life of the process. If building throws, the static
        // stays unset and the next call tries again.
        static const QString postgres = BuildKeyed(TDbEngine::PostgreSQL);
        return postgres;
    }
    static const QString sqlite = BuildKeyed(TDbEngine::SQLite);
    return sqlite;
}

QString TSegmentUsageSql::KeysValue(TDbEngine aEngine, const QList<int> &aKeys)
{
    // Keys 3, 7 and 12 become {3,7,12} on PostgreSQL and [3,7,12] on SQLite. An empty list gives
    // {} or [], which matches no segment.
    const bool postgres = aEngine == TDbEngine::PostgreSQL;
    QString value(postgres ? QLatin1Char('{') : QLatin1Char('['));
    for (qsizetype i = 0; i < aKeys.size(); ++i) {
        if (i > 0)
            value += QLatin1Char(',');
        value += QString::number(aKeys.at(i));
    }
    return value + (postgres ? QLatin1Char('}') : QLatin1Char(']'));
}
