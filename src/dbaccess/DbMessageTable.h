#pragma once
// Gateway of MESSAGE: the numbered settings rows of a project (row 0 holds the schema version).
#include "DbTable.h"
#include "GlobalUnit.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <memory>

class TDbMessageTable : public TDbTable
{
public:
    explicit TDbMessageTable(TDbObj &aDb) : TDbTable(aDb) {}

    // A new record of the current row; null at the end of the data.
    std::unique_ptr<TDbMessage> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbMessage> Get(int AID) const;
    bool Exists(int AID) const { return Get(AID) != nullptr; }
    // TEXT of the row, empty without one.
    QString GetMessage(int AID) const;
    // TEXT of the row when the row exists (even an empty one), else aDef.
    QString GetMessageDef(int aID, const QString &aDef) const;
    // How new node connections are named from their end nodes: the separator of row 9 ("-"
    // without the row), spaced when row 10 reads "YES" (also without the row).
    TConnectionNaming ConnectionNaming() const;
    // 0, or -2 once the failure is reported. Update and UpdateText insert nothing: a missing
    // row stays missing and the answer is still 0.
    int Add(int AID, const QString &AText, const QString &ADesc) const;
    int Update(int AID, const QString &AText, const QString &ADesc) const;
    int UpdateText(int AID, const QString &AText) const;
    int Delete(int AID) const;
    // Every row by ID; after a failure the rows read so far.
    TObjList<TDbMessage> LoadTable() const;

private:
    int Change(int AID, const QString &AText, const QString *ADesc) const;
};
