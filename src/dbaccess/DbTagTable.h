#pragma once
// Gateway of TAG: the equipment that cables start or end at (every category but CABLE), and the
// tags in general. Search values holding "%" match with LIKE, others with "=".
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <functional>

class TDbTagTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbTag> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbTag> GetBySeqNo(int ATagSeqNo) const;
    // The (first) tag whose TAG_NO equals the code.
    std::unique_ptr<TDbTag> Get(const QString &ACode) const;
    bool Exists(const QString &ACode) const;
    // ATagType is not used: TAG_TYPE is written as NULL; empty codes are written as NULL.
    int Add(const QString &ACode, const QString &ADesc, const QString &ACategory, const QString &ATagType,
            const QString &ALocation, const QString &AProject, const QString &AFuncSystem,
            const QString &ADiscipline, const QString &AContractor) const;
    // With aLoaded (the stamp the equipment was loaded with) only while the row still carries it:
    // a change by someone else since answers -2 with who and when in the error list; aLoaded
    // takes the new stamp.
    int Update(int aTagSeqNo, const QString &aTagNo, const QString &aDesc, const QString &aTagType,
               const QString &aLocation, const QString &aProject, const QString &aRemark,
               TDbModify *aLoaded = nullptr) const;
    int UpdateName(int ATagSeqNo, const QString &ATagNo) const;
    int UpdateCodes(int ATagSeqNo, const QString &AProject, const QString &AFuncSystem, const QString &ADiscipline,
                    const QString &AContractor) const;
    // Writes the remark of the CABLE row whose CABLE_SEQ_NO is ATagSeqNo.
    int UpdateRemark(int ATagSeqNo, const QString &ARemark) const;
    // Some cable starts or ends at the tag; true also when the test fails.
    bool Used(int ATagSeqNo) const;
    // A wire of the cable is connected to a terminal point of the tag; failures reach the caller.
    bool UsedConnected(int ATagSeqNo, int ACableTagSeqNo) const;
    bool UsedTermrows(int ATagSeqNo) const;
    int GetTagEquCount() const;
    int GetTagEquCountUnUsed() const;
    int GetTagEquCountUsed() const;
    TObjList<TDbTag> LoadTable(const QString &ATagNo) const;
    TObjList<TDbTag> LoadTableNotCables(const QString &ATagNo, const QString &ALoc) const;
    TObjList<TDbTag> LoadTableByName(const QString &AInstCode, const QString &ACode) const;
    TObjList<TDbTag> LoadTableByType(const QString &AType) const;
    TObjList<TDbTag> LoadTableByFields(const QString &ACode, const QString &ACatNo, const QString &AProjNo,
                                       const QString &AType, const QString &ALocNo) const;
    TObjList<TDbTag> LoadTableFullSearchNotCable(const QString &ACode, const QString &ADesc, const QString &ALocation,
                                                 const QString &AProject, const QString &AFuncSystem,
                                                 const QString &ADiscipline, const QString &AContractor) const;
    // Called once after logon; changes nothing.
    void CleanUp() const {}

private:
    std::unique_ptr<TDbTag> First(const QString &aWhere, const std::function<void(TQvxSQLQuery &)> &aBind) const;
    int Write(const QString &aPrefix, const QString &aSql, const std::function<void(TQvxSQLQuery &)> &aBind) const;
    bool RowExists(const QString &aPrefix, const QString &aSql, int aKey) const;
    int Count(const QString &aPrefix, const QString &aWhere) const;
    // Rows of "SELECT * FROM TAG WHERE 1 = 1" + what aBuild adds, by TAG_SEQ_NO.
    TObjList<TDbTag> Load(const QString &aPrefix, const std::function<void(TQvxSQLQuery &)> &aBuild) const;
};
