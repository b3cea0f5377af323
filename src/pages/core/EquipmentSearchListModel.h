#pragma once
// The rows of the equipment page's list: "Name", "Description", "Location", "Project",
// "System", "Discipline", "Contractor", each sorted naturally.
#include "ObjectRowsModel.h"

#include <QSqlDatabase>

#include <memory>

class TQvxSQLQuery;

struct TEquipmentSearchRow
{
    int TagSeqNo = 0;
    QStringList Texts; // one per column
};

class TEquipmentSearchListModel : public TObjectRowsModel<TEquipmentSearchRow>
{
public:
    explicit TEquipmentSearchListModel(QObject *aParent = nullptr);

    // The equipment (every TAG row but cables) whose name matches aName by the LIKE rule
    // (aUseLike) or exactly, in aLocation when given; by name.
    static std::unique_ptr<TQvxSQLQuery> SearchQuery(const QSqlDatabase &aCon, const QString &aName,
                                                     const QString &aLocation, bool aUseLike);
    // Replaces the rows by those of the open SearchQuery.
    void Fill(TQvxSQLQuery &aQuery);
    static TEquipmentSearchRow RowFrom(const TQvxSQLQuery &aQuery);

protected:
    int KeyOf(const TEquipmentSearchRow &aRow) const override { return aRow.TagSeqNo; }
    QString Text(const TEquipmentSearchRow &aRow, int aColumn) const override { return aRow.Texts.value(aColumn); }
    int Compare(const TEquipmentSearchRow &aA, const TEquipmentSearchRow &aB, int aColumn) const override;
};
