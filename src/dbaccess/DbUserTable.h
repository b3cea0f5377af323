#pragma once
// Gateway of DB_USER: the project's user accounts. Ids compare as the database compares them,
// without regard to letter case. The ACCESS text is packed and read only by TDbUser.
#include "DbTable.h"
#include "DbUser.h"
#include "ObjList.h"

#include <memory>

class TDbUserTable : public TDbTable
{
public:
    explicit TDbUserTable(TDbObj &aDb) : TDbTable(aDb) {}

    // The row of the id as a new record; null when there is none (or after a reported failure).
    std::unique_ptr<TDbUser> Get(const QString &AUserID) const;
    bool Exists(const QString &AUserID) const { return Get(AUserID) != nullptr; }
    // 0, or -2 once the failure is reported.
    int Add(const QString &AUserID, const QString &AUserDesc, const QString &AAccess) const;
    // 0 also when no row has the id.
    int Edit(const QString &AUserID, const QString &AUserDesc, const QString &AAccess) const;
    int Delete(const QString &AUserID) const;
    // Appends one record per row by USER_ID; after a failure the list keeps the users read so far.
    int LoadTable(TObjList<TDbUser> &AList) const;
    // Updates the user's row when the id exists, inserts it otherwise; true when it was written.
    bool SaveUserDataToDatabase(const TDbUser &AUser) const;
};

// Reads USER_ID, USER_DESC, ACCESS and the audit stamp of the current row into aUser.
void ReadDbUser(const TQvxSQLQuery &aQuery, TDbUser &aUser);
