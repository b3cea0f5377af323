#pragma once
// Gateway of TAG_DOC: the document links of one owner, a cable (category CABLE, its
// CABLE_SEQ_NO) or a piece of equipment (its category, its TAG_SEQ_NO). The two keys come from
// different numberings and overlap, so every operation names both. FILE_NO numbers the links of
// an owner: the highest plus 1, drawn inside the insert so that two writers cannot draw the same.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <functional>

class TDbTagDocTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDBTagDoc> GetDbData(const TQvxSQLQuery &AQuery) const;
    int Add(int ATagSeqNo, const QString &AFileName, const QString &ADesc, const QString &AParam,
            const QString &aCat) const;
    int Update(int ATagSeqNo, int AFileNo, const QString &AFileName, const QString &ADesc, const QString &AParam,
               const QString &aCat) const;
    int Delete(int ATagSeqNo, int AFileNo, const QString &aCat) const;
    int DeleteAll(int ATagSeqNo, const QString &aCat) const;
    TObjList<TDBTagDoc> LoadTableByTag(int ATagSeqNo, const QString &aCat) const;
    TObjList<TDBTagDoc> LoadTable() const;
    int GetMaxFileNo(int ATagSeqNo, const QString &aCat) const;
    bool HasDoc(int ATagSeqNo, const QString &aCat) const;

private:
    int Write(const QString &aPrefix, const QString &aSql, int ATagSeqNo, const QString &aCat,
              const std::function<void(TQvxSQLQuery &)> &aBind, bool aDrawsNumber = false) const;
    TObjList<TDBTagDoc> Load(const QString &aWhere, const std::function<void(TQvxSQLQuery &)> &aBind) const;
};
