#pragma once
// Gateway of TERMROW: the terminal rows (strips) of a tag, named inside it by up to three ids.
// An empty second or third id is stored as NULL or as an empty text; both count as empty.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <functional>

class TDbTermrowTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDBTermRow> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDBTermRow> GetBySeqNo(int ATermrowSeqNo) const;
    bool Exists(int ATagSeqNo, const QString &AId1, const QString &AId2, const QString &AId3) const;
    std::unique_ptr<TDBTermRow> GetById(int ATagSeqNo, const QString &AId1, const QString &AId2,
                                        const QString &AId3) const;
    // Empty ids and description are written as NULL (the first id is required).
    int Add(int ATagSeqNo, const QString &AId1, const QString &AId2, const QString &AId3, const QString &ADesc,
            int ACat) const;
    // Empty texts are written as empty texts; the tag stays.
    int Edit(int ATermRowSeqNo, const QString &AId1, const QString &AId2, const QString &AId3, const QString &ADesc,
             int ACat) const;
    // The row only, not its points.
    bool Delete(int ATermRowSeqNo) const;
    // The rows of a tag ordered by the first id as text (10 before 2).
    TObjList<TDBTermRow> LoadTableByTagSeqNo(int ATagSeqNo) const;

private:
    std::unique_ptr<TDBTermRow> First(const QString &aPrefix, const QString &aWhere,
                                      const std::function<void(TQvxSQLQuery &)> &aBind) const;
    int Write(const QString &aPrefix, const QString &aSql, const QString &AId1, const QString &AId2,
              const QString &AId3, const QString &ADesc, int ACat, bool aEmptyAsNull,
              const std::function<void(TQvxSQLQuery &)> &aBind) const;
};
