#include "SearchCondition.h"

#include "DbError.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "SqlDialect.h"
#include "StringUtils.h"

namespace {
const QStringList kOperators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">="),
                                QStringLiteral("LIKE")};

QString allowedColumn(const QString &aColumn, const QStringList &aAllowed)
{
    const QString wanted = TrimText(aColumn);
    for (const QString &column : aAllowed)
        if (column.compare(wanted, Qt::CaseInsensitive) == 0)
            return column;
    throw TDbError(TDbErrorKind::Usage, QStringLiteral("\"%1\" is not a column that can be searched.").arg(wanted));
}

QString allowedOperator(const QString &aOperator)
{
    const QString wanted = TrimText(aOperator).toUpper();
    if (!kOperators.contains(wanted))
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("\"%1\" is not a comparison that can be used.").arg(wanted));
    return wanted;
}

bool isText(const QVariant &aValue)
{
    return aValue.metaType().id() == QMetaType::QString;
}
} // namespace

TRenderedConditions::TRenderedConditions(const TSearchConditions &aConditions, const QStringList &aAllowedColumns,
                                         const QString &aParamPrefix, const TSqlDialect &aDialect)
{
    QString body;
    for (int i = 0; i < aConditions.size(); ++i) {
        const TSearchCondition &condition = aConditions.at(i);
        const QString column = allowedColumn(condition.Column, aAllowedColumns);
        const QString op = allowedOperator(condition.Operator);
        if (i > 0)
            body += condition.OrWithPrevious ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        if (condition.Value.isNull()) {
            body += QStringLiteral("%1 IS %2NULL").arg(column, op == QStringLiteral("<>") ? QStringLiteral("NOT ") : QString());
            continue;
        }
        const QString param = aParamPrefix + QString::number(i);
        const QString left = isText(condition.Value) ? aDialect.noCase(QStringLiteral("(%1)").arg(column))
                                                     : QStringLiteral("(%1)").arg(column);
        body += QStringLiteral("%1 %2 :%3").arg(left, op, param) + (op == QStringLiteral("LIKE") ? LikeEscape() : QString());
        m_params.append({param, condition.Value, op == QStringLiteral("LIKE")});
    }
    if (!body.isEmpty())
        m_sql = QLatin1Char('(') + body + QLatin1Char(')');
}

void TRenderedConditions::bind(TQvxSQLQuery &aQuery) const
{
    for (const TParam &param : m_params) {
        if (param.pattern)
            aQuery.setPatternParam(param.name, param.value.toString());
        else if (isText(param.value))
            aQuery.setStringParam(param.name, param.value.toString());
        else
            aQuery.setParam(param.name, param.value);
    }
}

QString InListSql(const QString &aParamPrefix, int aCount)
{
    QStringList params;
    for (int i = 0; i < aCount; ++i)
        params << QLatin1Char(':') + aParamPrefix + QString::number(i);
    return QStringLiteral("IN (%1)").arg(params.join(QStringLiteral(", ")));
}

void BindInList(TQvxSQLQuery &aQuery, const QString &aParamPrefix, const QStringList &aCodes)
{
    for (int i = 0; i < aCodes.size(); ++i)
        aQuery.setStringParam(aParamPrefix + QString::number(i), aCodes.at(i));
}

QStringList CodesOfQuotedList(const QString &aList)
{
    QStringList codes;
    QString current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < aList.size(); ++i) {
        const QChar c = aList.at(i);
        if (c == QLatin1Char('\'')) {
            if (inQuotes && i + 1 < aList.size() && aList.at(i + 1) == QLatin1Char('\'')) {
                current += c; // a doubled quote inside a code
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (c == QLatin1Char(',') && !inQuotes) {
            codes << TrimText(current);
            current.clear();
        } else {
            current += c;
        }
    }
    codes << TrimText(current);
    codes.removeAll(QString());
    return codes;
}
