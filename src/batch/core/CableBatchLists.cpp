/*
 * Builds the filter's choice lists from two sources: queries, which all pass through Read, and the
 * fixed status tables, which StatusesFrom cuts down to a range without certain codes. Where the
 * order is not one the query gives, the list is sorted in memory afterwards.
 */
#include "CableBatchLists.h"

#include "CableStatus.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <algorithm>

// Takes the columns by position: the first is the code, the second the description, and further
// ones are ignored. Each query handed in has to keep to that order.
TBatchChoices TCableBatchLists::Read(const QString &aSql) const
{
    TQvxSQLQuery query(FCon);
    query.setSql(aSql);
    query.open();
    TBatchChoices choices;
    for (; !query.eof(); query.next())
        choices.append({query.asString(0), query.asString(1)});
    return choices;
}

TBatchChoices TCableBatchLists::UsedSegregations() const
{
    // SORT_ORDER is selected only for the sorting, as SELECT DISTINCT generally allows ORDER BY on
    // selected columns only. The inner join leaves out cables without a segregation and codes
    // missing from SEGREGATION.
    return Read(QStringLiteral("SELECT DISTINCT C.SEGREGATION_CODE, S.DESCRIPTION, S.SORT_ORDER FROM CABLE C "
                               "JOIN SEGREGATION S ON S.SEGREGATION_CODE = C.SEGREGATION_CODE "
                               "ORDER BY S.SORT_ORDER, C.SEGREGATION_CODE"));
}

TBatchChoices TCableBatchLists::UsedStatuses() const
{
    // The second column merely fills the place Read expects; the loop below sets the real text.
    TBatchChoices used = Read(QStringLiteral("SELECT DISTINCT CABLE_STATUS, '' FROM CABLE "
                                             "WHERE CABLE_STATUS IS NOT NULL AND CABLE_STATUS <> ''"));
    // The texts are shifted by one against the codes, so the code at index 0 has its text at index
    // 1. value() gives an empty text for an index past the end, where at() would not allow it.
    for (TBatchChoice &choice : used)
        choice.Description = CableStatusTexts().value(CableStatusIndexOf(choice.Code) + 1);
    // Codes outside the 21 go last, as the index of an unknown status is the highest.
    std::stable_sort(used.begin(), used.end(), [](const TBatchChoice &aA, const TBatchChoice &aB) {
        return CableStatusIndexOf(aA.Code) < CableStatusIndexOf(aB.Code);
    });
    return used;
}

TBatchChoices TCableBatchLists::UsedCodes(TCableCodeKind aKind) const
{
    // Table and column names come from this fixed table only.
    struct TSource { const char *cableColumn, *table, *tableColumn; };
    // One row per TCableCodeKind, in the order of the enum: Contractor is 1 and picks the second
    // row. A new kind needs its row at the same position.
    static const TSource sources[] = {{"PROJECT_CODE", "PROJECT", "PROJECT_CODE"},
                                      {"CONTRACTOR_CODE", "CONTRACTOR", "CONTRACTOR_CODE"},
                                      {"DISCIPLINE_CODE", "DISCIPLINE", "DISCIPLINE_CODE"},
                                      {"SYSTEM_NO", "FUNC_SYSTEM", "SYSTEM_NO"}};
    const TSource &source = sources[int(aKind)];
    // The LEFT JOIN keeps codes that cables use but the code table lacks, with no description. MIN
    // leaves one description per code, so that grouping by the code alone is enough.
    return Read(QStringLiteral("SELECT C.%1, MIN(T.DESCRIPTION) FROM CABLE C LEFT JOIN %2 T ON T.%3 = C.%1 "
                               "WHERE C.%1 IS NOT NULL AND C.%1 <> '' GROUP BY C.%1 ORDER BY C.%1")
                    .arg(QLatin1String(source.cableColumn), QLatin1String(source.table),
                         QLatin1String(source.tableColumn)));
}

TBatchChoices TCableBatchLists::StatusesFrom(int aFirst, const QStringList &aLeftOut)
{
    TBatchChoices choices;
    // Runs over the code index; the text is taken one place further on, as in UsedStatuses.
    for (int i = aFirst; i < kCableStatusCount; ++i)
        if (!aLeftOut.contains(CableStatusCodes().at(i)))
            choices.append({CableStatusCodes().at(i), CableStatusTexts().at(i + 1)});
    return choices;
}

TBatchChoices TCableBatchLists::AtLeastStatuses()
{
    return StatusesFrom(0, {QStringLiteral("TFT"), QStringLiteral("INST-F"), QStringLiteral("INST-T"), QStringLiteral("INST-FT"),
                            QStringLiteral("DEL"), QStringLiteral("CR")});
}

TBatchChoices TCableBatchLists::AllCableTypes() const
{
    return Read(QStringLiteral("SELECT CABLE_TYPE, DESCRIPTION FROM CABLE_TYPE ORDER BY CABLE_TYPE"));
}

TBatchChoices TCableBatchLists::AllSystems() const
{
    TBatchChoices systems = Read(QStringLiteral("SELECT SYSTEM_NO, DESCRIPTION FROM FUNC_SYSTEM"));
    // Sorted here and not in the query, because the order is that of CompareNatural.
    std::stable_sort(systems.begin(), systems.end(),
                     [](const TBatchChoice &aA, const TBatchChoice &aB) { return CompareNatural(aA.Code, aB.Code) < 0; });
    return systems;
}

TBatchChoices TCableBatchLists::ChangeableStatuses()
{
    return StatusesFrom(csREL, {QStringLiteral("TFT"), QStringLiteral("INST-F"), QStringLiteral("INST-T"), QStringLiteral("INST-FT"),
                                QStringLiteral("DEL")});
}
