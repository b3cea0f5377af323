/*
 * Turns a length type index, an operator and a typed text into at most one search condition. The
 * index selects a fixed column expression, and AddLengthCondition joins it with the operator and
 * the parsed number. LengthTypes and LengthColumn are parallel lists, so an entry added or moved
 * in one needs the same change in the other.
 */
#include "View3DCableSearch.h"

#include "StringUtils.h"

const QStringList &TView3DCableSearch::LengthTypes()
{
    static const QStringList types{QString(),
                                   QStringLiteral("Maximum"),
                                   QStringLiteral("Estimated"),
                                   QStringLiteral("Routed"),
                                   QStringLiteral("Routed + Tara"),
                                   QStringLiteral("Pulled"),
                                   QStringLiteral("Installed")};
    return types;
}

const QStringList &TView3DCableSearch::Operators()
{
    static const QStringList operators{QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                       QStringLiteral("Empty")};
    return operators;
}

QString TView3DCableSearch::LengthColumn(int aLengthType)
{
    // ROUTED_LEN has no COALESCE, so in SQL the sum stays null for a cable without a routed
    // length, whatever its taras are.
    static const QStringList columns{QString(),
                                     QStringLiteral("MAX_LEN"),
                                     QStringLiteral("ESTIMATED_LEN"),
                                     QStringLiteral("ROUTED_LEN"),
                                     QStringLiteral("COALESCE(FROM_TARA_LEN, 0) + ROUTED_LEN + COALESCE(TO_TARA_LEN, 0)"),
                                     QStringLiteral("PULLED_LEN"),
                                     QStringLiteral("INSTALLED_LEN")};
    return columns.value(aLengthType);
}

bool TView3DCableSearch::AddLengthCondition(int aLengthType, const QString &aOperator, const QString &aLengthText,
                                            TSearchConditions &aConditions)
{
    const QString column = LengthColumn(aLengthType);
    // "Empty" disables the length edit: whatever it still holds is not read.
    if (aOperator == QLatin1String("Empty")) {
        if (!column.isEmpty())
            aConditions.append({column, QStringLiteral("="), QVariant(), false});
        return true;
    }
    const QString text = TrimText(aLengthText);
    // A blank text counts as 0, so ">" with no length asks for lengths above 0.
    const std::optional<double> length = text.isEmpty() ? std::optional<double>(0.0) : ParseNumberTolerant(text);
    // Tested before the column, so a bad length is refused even when no length type is chosen.
    if (!length || *length < 0)
        return false;
    // An empty column or an operator outside the list adds nothing, and the call still returns
    // true.
    if (!column.isEmpty() && Operators().contains(aOperator))
        aConditions.append({column, aOperator, *length, false});
    return true;
}
