#include "DbUserTable.h"

void ReadDbUser(const TQvxSQLQuery &aQuery, TDbUser &aUser)
{
    aUser.SetDbUserData(aQuery.asString(QStringLiteral("USER_ID")), aQuery.asString(QStringLiteral("USER_DESC")),
                        aQuery.asString(QStringLiteral("ACCESS")));
    ReadModify(aQuery, aUser.Modify);
}

std::unique_ptr<TDbUser> TDbUserTable::Get(const QString &AUserID) const
{
    return Guarded(QStringLiteral("User_Get(%1), ").arg(AUserID), std::unique_ptr<TDbUser>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM DB_USER WHERE USER_ID = :pUser_Id"));
        query->setStringParam(QStringLiteral("pUser_Id"), AUserID);
        query->open();
        if (query->eof())
            return std::unique_ptr<TDbUser>();
        auto user = std::make_unique<TDbUser>();
        ReadDbUser(*query, *user);
        return user;
    });
}

int TDbUserTable::Add(const QString &AUserID, const QString &AUserDesc, const QString &AAccess) const
{
    return Guarded(QString(), -2, [&] {
        auto query = CreateQuery();
        const QString now = Db.dialect().now();
        query->setSql(QStringLiteral("INSERT INTO DB_USER (USER_ID, USER_DESC, ACCESS, INSERTED_DATE, INSERTED_BY, "
                                     "UPDATED_DATE, UPDATED_BY) VALUES (:pUser_Id, :pUser_Desc, :pAccess, %1, :pUser, "
                                     "%1, :pUser)")
                          .arg(now));
        query->setStringParam(QStringLiteral("pUser_Id"), AUserID);
        query->setStringParam(QStringLiteral("pUser_Desc"), AUserDesc);
        query->setStringParam(QStringLiteral("pAccess"), AAccess);
        query->setStringParam(QStringLiteral("pUser"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbUserTable::Edit(const QString &AUserID, const QString &AUserDesc, const QString &AAccess) const
{
    return Guarded(QString(), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE DB_USER SET USER_DESC = :pUser_Desc, ACCESS = :pAccess, UPDATED_DATE = %1, "
                                     "UPDATED_BY = :pUser WHERE USER_ID = :pUser_Id")
                          .arg(Db.dialect().now()));
        query->setStringParam(QStringLiteral("pUser_Id"), AUserID);
        query->setStringParam(QStringLiteral("pUser_Desc"), AUserDesc);
        query->setStringParam(QStringLiteral("pAccess"), AAccess);
        query->setStringParam(QStringLiteral("pUser"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbUserTable::Delete(const QString &AUserID) const
{
    return Guarded(QString(), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM DB_USER WHERE USER_ID = :pUser_Id"));
        query->setStringParam(QStringLiteral("pUser_Id"), AUserID);
        query->exec();
        return 0;
    });
}

int TDbUserTable::LoadTable(TObjList<TDbUser> &AList) const
{
    return Guarded(QString(), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM DB_USER ORDER BY USER_ID"));
        query->open();
        for (; !query->eof(); query->next()) {
            auto user = std::make_unique<TDbUser>();
            ReadDbUser(*query, *user);
            AList.push_back(std::move(user));
        }
        return 0;
    });
}

bool TDbUserTable::SaveUserDataToDatabase(const TDbUser &AUser) const
{
    if (Exists(AUser.USER_ID))
        return Edit(AUser.USER_ID, AUser.USER_DESC, AUser.ACCESS) == 0;
    return Add(AUser.USER_ID, AUser.USER_DESC, AUser.ACCESS) == 0;
}
