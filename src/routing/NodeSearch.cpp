/*
 * Builds one SELECT from the filters that hold text, runs it and copies the result into plain row
 * structs. The caller gets a complete list that no longer depends on the query.
 */
#include "NodeSearch.h"

#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <QLocale>

namespace {
// "%" and "_" typed by the user stay wildcards; the escape character itself is taken literally,
// so both engines read the pattern alike.
QString ContainsPattern(const QString &aText)
{
    // The text is trimmed and put in upper case before the wildcards go round it, so " ab1 "
    // becomes "%AB1%".
    return QLatin1Char('%') + TrimText(aText).toUpper() + QLatin1Char('%');
}
} // namespace

std::vector<TNodeRow> TNodeSearch::Find(const QSqlDatabase &aCon, const QString &aName, const QString &aLocation,
                                        const QString &aDescription)
{
    const bool byName = !TrimText(aName).isEmpty();
    const bool byLocation = !TrimText(aLocation).isEmpty();
    const bool byDescription = !TrimText(aDescription).isEmpty();
    TQvxSQLQuery query(aCon);
    // The condition 1 = 1 lets each optional filter begin with AND, whichever of them is present.
    query.add(QStringLiteral("SELECT N.NODE_SEQ_NO, N.NODE_NO, N.LOCATION_CODE, N.DESCRIPTION, N.X, N.Y, N.Z "
                             "FROM NODE N LEFT JOIN LOCATION L ON L.LOCATION_CODE = N.LOCATION_CODE WHERE 1 = 1"));
    if (byName)
        query.add(QStringLiteral("AND UPPER(N.NODE_NO) LIKE :NAME") + LikeEscape());
    if (byLocation)
        query.add(QStringLiteral("AND N.LOCATION_CODE = :LOC"));
    if (byDescription)
        query.add(QStringLiteral("AND N.DESCRIPTION LIKE :DESCR") + LikeEscape());
    query.add(QStringLiteral("ORDER BY N.NODE_NO, N.NODE_SEQ_NO"));
    // Values are set under the same flags that added the conditions, so a placeholder and its
    // value come and go together.
    if (byName)
        query.setPatternParam(QStringLiteral("NAME"), ContainsPattern(aName));
    if (byLocation)
        query.setStringParam(QStringLiteral("LOC"), TrimText(aLocation));
    if (byDescription)
        query.setPatternParam(QStringLiteral("DESCR"), ContainsPattern(aDescription));
    query.open();
    std::vector<TNodeRow> rows;
    for (; !query.eof(); query.next()) {
        TNodeRow row;
        // Fields are read by position, so the SELECT list and these numbers must change together.
        row.NodeSeqNo = query.asInteger(0);
        row.NodeNo = query.asString(1);
        row.LocationCode = query.asString(2);
        row.Description = query.asString(3);
        row.X = query.value(4).toDouble();
        row.Y = query.value(5).toDouble();
        row.Z = query.value(6).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

QString TNodeSearch::CoordinateText(double aValue)
{
    // QString::number ignores the user's locale, so 12.5 does not turn into "12,5" on some
    // machines.
    return QString::number(aValue, 'g', QLocale::FloatingPointShortest);
}
