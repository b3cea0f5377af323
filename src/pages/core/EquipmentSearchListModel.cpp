/*
 * Finds equipment in the TAG table and holds the result as rows of plain texts. SearchQuery builds
 * the statement without opening it; once it is open, Fill walks it to the end, RowFrom turns each
 * record into a row, and SetRows replaces the old ones. A list column is simply an index into a
 * row's Texts, which both display and sorting use.
 */
#include "EquipmentSearchListModel.h"

#include "CableSearchQuery.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
// The position of a name here is its list column, so the order must match the titles passed in the
// constructor; SearchQuery has to select every one of them.
const char *const kColumns[] = {"TAG_NO", "DESCRIPTION", "LOCATION_CODE", "PROJECT_CODE", "SYSTEM_NO",
                                "DISCIPLINE_CODE", "CONTRACTOR_CODE"};
} // namespace

TEquipmentSearchListModel::TEquipmentSearchListModel(QObject *aParent)
    : TObjectRowsModel({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Location"),
                        QStringLiteral("Project"), QStringLiteral("System"), QStringLiteral("Discipline"),
                        QStringLiteral("Contractor")},
                       aParent)
{
}

std::unique_ptr<TQvxSQLQuery> TEquipmentSearchListModel::SearchQuery(const QSqlDatabase &aCon, const QString &aName,
                                                                     const QString &aLocation, bool aUseLike)
{
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    // Without COALESCE a tag with no category would compare as NULL and drop out of the list,
    // although it isn't a cable.
    query->setSql(QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO, DESCRIPTION, LOCATION_CODE, PROJECT_CODE, SYSTEM_NO, "
                                 "DISCIPLINE_CODE, CONTRACTOR_CODE FROM TAG WHERE COALESCE(TAG_CATEGORY, '') <> 'CABLE'"));
    const QString name = TrimText(aName);
    // A name of blanks only is empty after trimming and adds no condition in either mode.
    if (!name.isEmpty() && aUseLike) {
        query->add(QStringLiteral("AND TAG_NO LIKE :NAME") + LikeEscape());
        query->setEscapedPatternParam(QStringLiteral("NAME"), CableNamePattern(name));
    } else if (!name.isEmpty()) {
        query->add(QStringLiteral("AND TAG_NO = :NAME"));
        query->setStringParam(QStringLiteral("NAME"), name);
    }
    if (!aLocation.isEmpty()) {
        query->add(QStringLiteral("AND LOCATION_CODE = :LOC"));
        query->setStringParam(QStringLiteral("LOC"), aLocation);
    }
    // Tags of the same name keep a fixed order through their key.
    query->add(QStringLiteral("ORDER BY TAG_NO, TAG_SEQ_NO"));
    return query;
}

TEquipmentSearchRow TEquipmentSearchListModel::RowFrom(const TQvxSQLQuery &aQuery)
{
    TEquipmentSearchRow row;
    row.TagSeqNo = aQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    // Columns are fetched by name, so the select order is free; only the order in kColumns counts.
    for (const char *column : kColumns)
        row.Texts << aQuery.asString(QLatin1String(column));
    return row;
}

void TEquipmentSearchListModel::Fill(TQvxSQLQuery &aQuery)
{
    std::vector<TEquipmentSearchRow> rows;
    for (; !aQuery.eof(); aQuery.next())
        rows.push_back(RowFrom(aQuery));
    SetRows(std::move(rows));
}

int TEquipmentSearchListModel::Compare(const TEquipmentSearchRow &aA, const TEquipmentSearchRow &aB, int aColumn) const
{
    // value() gives an empty string for an index outside the list, so a row without texts still
    // compares.
    return CompareNatural(aA.Texts.value(aColumn), aB.Texts.value(aColumn));
}
