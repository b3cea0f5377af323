#include "Location.h"

#include "AssertionError.h"
#include "DbModify.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

bool TLocation_Utils::LocationCodeExistsInDb(const QSqlDatabase &aCon, const QString &aLocationCode)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT 1 FROM LOCATION WHERE LOCATION_CODE = :location_code"));
    SetPlainText(query, QStringLiteral("location_code"), TrimText(aLocationCode));
    query.open();
    return !query.eof();
}

std::unique_ptr<TLocation> TLocation_Utils::Get(const QSqlDatabase &aCon, const QString &aLocationCode)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM LOCATION WHERE LOCATION_CODE = :location_code"));
    SetPlainText(query, QStringLiteral("location_code"), aLocationCode);
    query.open();
    std::unique_ptr<TLocation> location;
    if (!query.eof()) {
        location = std::make_unique<TLocation>();
        location->LOCATION_SEQ_NO = query.asInteger(QStringLiteral("LOCATION_SEQ_NO"));
        location->Location_Code = query.asRawString(QStringLiteral("LOCATION_CODE"));
        location->Description = query.asRawString(QStringLiteral("DESCRIPTION"));
        location->Position = query.asRawString(QStringLiteral("POSITION"));
        location->Inserted_Date = query.asDateTime(QStringLiteral("INSERTED_DATE"));
        location->Inserted_By = query.asRawString(QStringLiteral("INSERTED_BY"));
        location->Updated_Date = query.asDateTime(QStringLiteral("UPDATED_DATE"));
        location->Updated_By = query.asRawString(QStringLiteral("UPDATED_BY"));
        query.next();
    }
    if (!location || !query.eof())
        throw TAssertionError(QStringLiteral("Location not found: ") + aLocationCode);
    return location;
}

int TLocation_Utils::GetLocationSeqNo(const QSqlDatabase &aCon, const QString &aLocationCode)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT LOCATION_SEQ_NO FROM LOCATION WHERE LOCATION_CODE = :location_code "
                                "ORDER BY LOCATION_SEQ_NO"));
    SetPlainText(query, QStringLiteral("location_code"), aLocationCode);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

void TLocation_Utils::SaveNewLocation(const QSqlDatabase &aCon, const TLocation &aLocation)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION, POSITION, INSERTED_DATE, INSERTED_BY, "
                                "UPDATED_DATE, UPDATED_BY) VALUES (:CODE, :DESCRIPTION, :POSITION, %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    SetPlainText(query, QStringLiteral("CODE"), TrimText(aLocation.Location_Code));
    SetPlainText(query, QStringLiteral("DESCRIPTION"), TrimText(aLocation.Description));
    SetPlainText(query, QStringLiteral("POSITION"), TrimText(aLocation.Position));
    SetPlainText(query, QStringLiteral("pUSER"), CurrentDbUserId);
    query.exec();
}

bool TLocation_Utils::DeleteLocation(const QSqlDatabase &aCon, int aSeqNo)
{
    return DeleteByKey(aCon, QStringLiteral("LOCATION"), QStringLiteral("LOCATION_SEQ_NO"), aSeqNo);
}
