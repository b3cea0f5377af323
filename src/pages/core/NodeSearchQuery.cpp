/*
 * Builds the node search by appending one condition for each filter field that is filled in,
 * together with its parameter. With an empty filter it selects every node.
 */
#include "NodeSearchQuery.h"

#include "CableSearchQuery.h"
#include "DbUnit.h"
#include "LikePattern.h"
#include "StringUtils.h"

namespace {
// The condition 1 = 1 lets each filter be appended with AND, whether or not another came before.
// TNodeSearchListModel reads the first seven columns by position, so new ones belong at the end.
const QString kSelect = QStringLiteral(
    "SELECT NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, X, Y, Z, INSERTED_DATE, INSERTED_BY, "
    "UPDATED_DATE, UPDATED_BY FROM NODE WHERE 1 = 1");
} // namespace

std::unique_ptr<TQvxSQLQuery> getNodeSearchQuery(const QSqlDatabase &aCon, const TNodeSearchFilter &aFilter,
                                                 bool aUseLike)
{
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    query->setSql(kSelect);
    const QString name = TrimText(aFilter.Name);
    if (!name.isEmpty() && aUseLike) {
        query->add(QStringLiteral("AND NODE_NO LIKE :NAME") + LikeEscape());
        query->setEscapedPatternParam(QStringLiteral("NAME"), CableNamePattern(name));
    } else if (!name.isEmpty()) {
        query->add(QStringLiteral("AND NODE_NO = :NAME"));
        query->setStringParam(QStringLiteral("NAME"), name);
    }
    if (!aFilter.LocationCode.isEmpty()) {
        query->add(QStringLiteral("AND LOCATION_CODE = :LOC"));
        query->setStringParam(QStringLiteral("LOC"), aFilter.LocationCode);
    }
    // The typed text is escaped before the outer percent signs are added, so these stay wildcards:
    // pump becomes %pump%.
    const QString description = TrimText(aFilter.Description);
    if (!description.isEmpty()) {
        query->add(QStringLiteral("AND DESCRIPTION LIKE :DESC") + LikeEscape());
        query->setEscapedPatternParam(QStringLiteral("DESC"),
                                      QLatin1Char('%') + EscapeLike(description, true) + QLatin1Char('%'));
    }
    // The key settles the order among equal names.
    query->add(QStringLiteral("ORDER BY NODE_NO, NODE_SEQ_NO"));
    return query;
}
