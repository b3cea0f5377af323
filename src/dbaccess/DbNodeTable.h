#pragma once
// The nodes of the cable-way network (table NODE): read by key, number or coordinates, renamed,
// changed, moved, deleted, counted and listed. New nodes come from the network's node objects.
// Failures are logged with the operation's text and answered with its failure value.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <QList>

#include <functional>
#include <memory>

class TDbNodeTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbNode> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbNode> GetBySeqNo(int ASeqNo) const;
    // The first node of this number.
    std::unique_ptr<TDbNode> Get(const QString &ACode) const;
    // The keys of every node of this number (numbers are not unique), in key order.
    QList<int> GetByNodeNo(const QString &NodeNo) const;
    // The first node at these coordinates (each rounded to three decimals) other than ANotSeqNo.
    std::unique_ptr<TDbNode> GetByXYZ(int ANotSeqNo, double AX, double AY, double AZ) const;
    bool Exists(const QString &ACode) const;
    // Empty texts are written as NULL. 0 or −2.
    int UpdateName(int ASeqNo, const QString &AName) const;
    // With aLoaded (the stamp the node was loaded with) only while the row still carries it: a
    // change by someone else since answers -2 with who and when in the error list; aLoaded takes
    // the new stamp.
    int Update(int ASeqNo, const QString &aNodeNo, const QString &aDesc, const QString &aLocation,
               TDbModify *aLoaded = nullptr) const;
    // Full precision; raises on failure.
    void UpdateXYZ(int ASeqNo, double AX, double AY, double AZ) const;
    // Does not test whether anything still uses the node.
    bool Delete(int ASeqNo) const;
    // −1 after a failure.
    int GetNodeCount() const;
    int GetNodeCountUnUsed() const;
    int GetNodeCountUsed() const;
    TObjList<TDbNode> LoadTableFull() const;
    // Number LIKE ANodeNo ("%" when empty), location equal to ALoc, description beginning with
    // ADesc (each only when given); by number.
    TObjList<TDbNode> LoadTable(const QString &ANodeNo, const QString &ALoc, const QString &ADesc) const;
    // Number LIKE ANodeNo within the locations of the list "'a','b'" (all when empty).
    TObjList<TDbNode> LoadTableLoc(const QString &ANodeNo, const QString &ALocs) const;
    // The key, number and description of every node, by number as LoadTable lists them, read
    // by one statement of those three columns: what a route graph keeps of its nodes.
    using TNodeNameVisitor = std::function<void(int aSeqNo, const QString &aNodeNo, const QString &aDescription)>;
    void ReadNodeNames(const TNodeNameVisitor &aVisit) const;

private:
    std::unique_ptr<TDbNode> First(const QString &aPrefix, TQvxSQLQuery &aQuery) const;
    TObjList<TDbNode> ReadAll(TQvxSQLQuery &aQuery) const;
    int Count(const QString &aPrefix, const QString &aWhere) const;
    int UpdateColumns(const QString &aPrefix, int ASeqNo, const QStringList &aColumns, const QStringList &aValues,
                      TDbModify *aLoaded = nullptr) const;
};
