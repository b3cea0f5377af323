/*
 * Builds the SQL statement behind the cable list. A given key list selects the cables by itself;
 * otherwise the filled-in filter fields are joined with AND. Values are bound as parameters, and a
 * typed name becomes either a LIKE pattern or an exact comparison.
 */
#include "CableSearchQuery.h"

#include "DbUnit.h"
#include "StringUtils.h"

namespace {
// The condition that is true for every row lets each later one start with AND, whether or not
// others came before it.
const QString kSelect = QStringLiteral(
    "SELECT CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, SEGREGATION_CODE, CABLE_STATUS, CABLE_TYPE FROM CABLE WHERE 1 = 1");

void AddEqual(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aValue)
{
    // An empty value means no restriction, not a search for empty columns.
    if (aValue.isEmpty())
        return;
    // The column and parameter names become part of the SQL text, so pass only constants for them.
    aQuery.add(QStringLiteral("AND %1 = :%2").arg(aColumn, aParam));
    aQuery.setStringParam(aParam, aValue);
}
} // namespace

// A typed "%" stays a wildcard, and without one the text matches as a beginning: "A_1" becomes
// "A\_1%", while "A%1" stays as it is. Blank text gives an empty pattern.
QString CableNamePattern(const QString &aText)
{
    const QString text = TrimText(aText);
    if (text.isEmpty())
        return text;
    QString pattern;
    for (const QChar c : text) {
        // The backslash is escaped as well, or it would act on the character after it.
        if (c == QLatin1Char('\\') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    if (!text.contains(QLatin1Char('%')))
        pattern += QLatin1Char('%');
    return pattern;
}

std::unique_ptr<TQvxSQLQuery> getCableSearchQuery(const QSqlDatabase &aCon, const TCableSearchFilter &aFilter,
                                                  bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList)
{
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    query->setSql(kSelect);
    // With a list the name, segregation and status filters are ignored.
    if (aCableSeqNoList) {
        // An empty list means no cables, unlike a missing list, which leaves the choice to the
        // filter.
        if (aCableSeqNoList->isEmpty()) {
            query->add(QStringLiteral("AND 1 = 0"));
        } else {
            query->add(QStringLiteral("AND CABLE_SEQ_NO IN ") + KeysInSelect(query->dialect()));
            query->setParam(QStringLiteral("KEYS"), KeyArrayText(*aCableSeqNoList));
        }
    } else {
        // Both engines compare names without case; the typed letters are kept, since SQLite folds
        // only ASCII letters and an upper-cased "ö" would no longer find a stored "ö".
        const QString name = TrimText(aFilter.Name);
        if (!name.isEmpty() && aUseLike) {
            query->add(QStringLiteral("AND CABLE_NAME LIKE :NAME") + LikeEscape());
            query->setEscapedPatternParam(QStringLiteral("NAME"), CableNamePattern(name));
        } else {
            // The exact rule compares with "=": "_" or "%" in a jump's name is no wildcard.
            AddEqual(*query, QStringLiteral("CABLE_NAME"), QStringLiteral("NAME"), name);
        }
        AddEqual(*query, QStringLiteral("SEGREGATION_CODE"), QStringLiteral("SEG"), aFilter.SegregationCode);
        AddEqual(*query, QStringLiteral("CABLE_STATUS"), QStringLiteral("STATUS"), aFilter.StatusCode);
    }
    query->add(QStringLiteral("ORDER BY CABLE_NAME"));
    // The query is returned unopened; the caller opens it before reading rows.
    return query;
}
