#pragma once
// Gateway of CABLE_TYPE: the cable types by which cables are ordered, each pointing to one
// cable specification. The type's name is its code.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbCableTypeTable : public TDbCodeTable<TDbCableType, &TDbCableType::CABLE_TYPE>
{
public:
    explicit TDbCableTypeTable(TDbObj &aDb);

    // Empty texts other than the name are written as NULL; drum values rounded to 3 decimals.
    int Add(const QString &ACode, const QString &ADesc, const QString &ASheathColor, const QString &ASupplier,
            const QString &ASuppTypeNo, const QString &AArticleNumber, int ACable_Spec_Seq_No,
            double aMaxDrumLength, double aDrumLengthMargin) const;
    int Update(const QString &ACode, const QString &ADesc, const QString &ASheathColor, const QString &ASupplier,
               const QString &ASuppTypeNo, const QString &AArticleNumber, int ACable_Spec_Seq_No,
               double aMaxDrumLength, double aDrumLengthMargin) const;
    using TDbCodeTable::Delete;
    // By CABLE_TYPE_SEQ_NO; refused like the delete by name while a cable or drum uses the type.
    bool Delete(int aSeqNo) const;

    int GetCableTypeCount() const;
    int GetCableTypeUnusedCount() const;
    int GetCableTypeUsedCount() const;
    // The types of the specification with this code.
    TObjList<TDbCableType> LoadTableBySpec(const QString &ACode) const;
    using TDbCodeTable::LoadCodeTable;
    // The names alone, in natural order.
    QStringList LoadTableToCb() const { return TDbCodeTable::LoadTableToCb(false); }

protected:
    void ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbCableType &ARecord) const override;

private:
    int Count(const QString &aSql) const;
};
