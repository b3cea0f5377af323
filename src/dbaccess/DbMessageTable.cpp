#include "DbMessageTable.h"

namespace {
QString prefix(const char *aOperation, int aId)
{
    return QStringLiteral("Message_%1(%2), ").arg(QLatin1String(aOperation)).arg(aId);
}
} // namespace

std::unique_ptr<TDbMessage> TDbMessageTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto message = std::make_unique<TDbMessage>();
    message->ID = AQuery.asInteger(QStringLiteral("ID"));
    message->TEXT = AQuery.asString(QStringLiteral("TEXT"));
    message->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    ReadModify(AQuery, message->Modify);
    return message;
}

std::unique_ptr<TDbMessage> TDbMessageTable::Get(int AID) const
{
    return Guarded(prefix("Get", AID), std::unique_ptr<TDbMessage>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM MESSAGE WHERE ID = :pId"));
        query->setIntParam(QStringLiteral("pId"), AID);
        query->open();
        return GetDbData(*query);
    });
}

QString TDbMessageTable::GetMessage(int AID) const
{
    const auto message = Get(AID);
    return message ? message->TEXT : QString();
}

QString TDbMessageTable::GetMessageDef(int aID, const QString &aDef) const
{
    const auto message = Get(aID);
    return message ? message->TEXT : aDef;
}

TConnectionNaming TDbMessageTable::ConnectionNaming() const
{
    return {GetMessageDef(9, QStringLiteral("-")), GetMessageDef(10, QStringLiteral("YES")) == QLatin1String("YES")};
}

int TDbMessageTable::Add(int AID, const QString &AText, const QString &ADesc) const
{
    return Guarded(prefix("Add", AID), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO MESSAGE (ID, TEXT, DESCRIPTION, INSERTED_DATE, INSERTED_BY, "
                                     "UPDATED_DATE, UPDATED_BY) VALUES (:pId, :pText, :pDesc, %1, :pUser, %1, :pUser)")
                          .arg(Db.dialect().now()));
        query->setIntParam(QStringLiteral("pId"), AID);
        query->setStringParam(QStringLiteral("pText"), AText);
        query->setStringParam(QStringLiteral("pDesc"), ADesc);
        query->setStringParam(QStringLiteral("pUser"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbMessageTable::Change(int AID, const QString &AText, const QString *ADesc) const
{
    return Guarded(prefix("Update", AID), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE MESSAGE SET TEXT = :pText%1, UPDATED_DATE = %2, UPDATED_BY = :pUser "
                                     "WHERE ID = :pId")
                          .arg(ADesc ? QStringLiteral(", DESCRIPTION = :pDesc") : QString(), Db.dialect().now()));
        query->setIntParam(QStringLiteral("pId"), AID);
        query->setStringParam(QStringLiteral("pText"), AText);
        if (ADesc)
            query->setStringParam(QStringLiteral("pDesc"), *ADesc);
        query->setStringParam(QStringLiteral("pUser"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbMessageTable::Update(int AID, const QString &AText, const QString &ADesc) const
{
    return Change(AID, AText, &ADesc);
}

int TDbMessageTable::UpdateText(int AID, const QString &AText) const
{
    return Change(AID, AText, nullptr);
}

int TDbMessageTable::Delete(int AID) const
{
    return Guarded(prefix("Delete", AID), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM MESSAGE WHERE ID = :pId"));
        query->setIntParam(QStringLiteral("pId"), AID);
        query->exec();
        return 0;
    });
}

TObjList<TDbMessage> TDbMessageTable::LoadTable() const
{
    TObjList<TDbMessage> list;
    Guarded(QStringLiteral("Message_Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM MESSAGE ORDER BY ID"));
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}
