#pragma once
// The cables with their end tags, end nodes, glands and drum (view QVX_CABLE_TAG), as the pages,
// dialogs, the 3D view and the reports find and list them. Every search is one statement; a
// value holding "%" is matched with LIKE, any other with "=" (right-trimmed, without case).
// Length conditions and the batch dialog's advanced filter come as structured conditions whose
// columns must be in the lists below; their values are bound.
#include "DbCableTable.h"
#include "SearchCondition.h"

#include <QSet>
#include <QStringList>

class TDbCableTagTable : public TDbCableTable
{
public:
    using TDbCableTable::TDbCableTable;

    // The length expressions that length conditions may compare.
    static const QStringList &LengthExpressions();
    // The columns of QVX_CABLE_BATCH that the advanced filter may compare.
    static const QStringList &BatchColumns();

    // A new record of the current row; nullptr at the end of the data.
    std::unique_ptr<TDbCableTag> GetDbData(const TQvxSQLQuery &AQuery) const;
    // Raises on failure.
    std::unique_ptr<TDbCableTag> GetBySeqNo(int ATagSeqNo) const;
    // The cables of these keys that still exist, in one statement; raises on failure.
    TObjList<TDbCableTag> GetBySeqNos(const QList<int> &aKeys) const;
    // Holds the CABLE rows of these keys for the open transaction, so that no other session
    // changes them between a read and the write that follows it. SQLite's write transaction
    // holds the whole file already.
    void LockForWrite(const QList<int> &aKeys) const;
    // The keys among these whose cables still exist, in one statement over CABLE that on
    // PostgreSQL also holds their rows as LockForWrite does; raises on failure.
    QSet<int> LockExisting(const QList<int> &aKeys) const;
    // Of the cables of these keys that still exist, what a route decision reads (key, name,
    // status, pre-wired signature, nodes, method, segregation and type) from CABLE alone, in key
    // order; on PostgreSQL their rows held as LockForWrite holds them; raises on failure.
    TObjList<TDbCableTag> LockRouteFacts(const QList<int> &aKeys) const;
    // Refreshes the signatures and ST_HIST of CableTag from its row; raises on failure.
    void LoadCableStatus(TDbCableTag &CableTag) const;
    // The first cable of this name; an empty text finds a cable named by an empty text.
    std::unique_ptr<TDbCableTag> Get(const QString &ACode) const;
    bool Exists(const QString &ACode) const;
    // The same, but an empty name finds nothing.
    std::unique_ptr<TDbCableTag> GetByName(const QString &ATagNo) const;
    // Routed cables laid from the one node to the other (the direction counts), by name; raises.
    TObjList<TDbCableTag> GetRoutedCablesByNodeSeqNo(int aNodeFromSeqNo, int aNodeToSeqNo) const;
    // At most aCableCountLimit routed cables whose name is LIKE ATagNo ("%" when empty), of
    // the segregations ASegrl (all when empty), meeting aLengthCondition.
    TObjList<TDbCableTag> LoadTableRoutedSeg(const QString &ATagNo, const QStringList &ASegrl,
                                             const TSearchConditions &aLengthCondition, int aCableCountLimit) const;
    // Cables by name pattern, segregation and status; all three empty: every cable. Raises.
    TObjList<TDbCableTag> LoadTable(const QString &ATagNo, const QString &ASegrl, const QString &AStatus) const;
    // The cable search of the batch dialog. AHasStatus: a status whose signature must be set
    // ("CR" or empty: none). AAndSql: length conditions over LengthExpressions();
    // aExtraConditions: the advanced filter over BatchColumns().
    TObjList<TDbCableTag> LoadTableFullSearch(const QString &ATagNo, const QString &AType, const QString &ASegrl,
                                              const QString &AStatus, const QString &AProject,
                                              const QString &AContractor, const QString &ADiscipline,
                                              const QString &ASystem, const QString &AFromNode,
                                              const QString &AFromTag, const QString &AToNode, const QString &AToTag,
                                              const QString &AFromToNode, const QString &AFromToTag,
                                              const QString &AHasStatus, const TSearchConditions &AAndSql,
                                              const TSearchConditions &aExtraConditions) const;
    // The cables that start or end at the tag with this key, by name.
    TObjList<TDbCableTag> LoadTableByFromToTag(int ATagSeqNo) const;
    // A header line and one display row per cable that starts or ends at the tag of this number.
    QStringList LoadReportByFromToTag(const QString &ATagNo) const;

private:
    TObjList<TDbCableTag> ReadAll(TQvxSQLQuery &aQuery) const;
    QSet<int> ExistingKeys(const QList<int> &aKeys) const;
    // "WHERE <keys> [ORDER BY key FOR UPDATE]" over CABLE, the keys bound.
    void SetLockedKeys(TQvxSQLQuery &aQuery, const QList<int> &aKeys) const;
    std::unique_ptr<TDbCableTag> FirstByName(const QString &aName) const;
};
