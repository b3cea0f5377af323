#pragma once
// A location (one LOCATION row: where equipment and nodes stand) and its class operations for
// the imports and the cableway list report. Database errors raise, except in DeleteLocation.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TLocation
{
public:
    int LOCATION_SEQ_NO = 0;
    QString Location_Code;
    QString Description;
    QString Position;
    QDateTime Inserted_Date;
    QString Inserted_By;
    QDateTime Updated_Date;
    QString Updated_By;
};

class TLocation_Utils
{
public:
    // The code is trimmed first.
    static bool LocationCodeExistsInDb(const QSqlDatabase &aCon, const QString &aLocationCode);
    // Raises TAssertionError "Location not found: " + code unless exactly one row has the code.
    static std::unique_ptr<TLocation> Get(const QSqlDatabase &aCon, const QString &aLocationCode);
    // The code as given (a leading blank counts); −1 when none.
    static int GetLocationSeqNo(const QSqlDatabase &aCon, const QString &aLocationCode);
    // Code, description and position trimmed; the new key is not read back.
    static void SaveNewLocation(const QSqlDatabase &aCon, const TLocation &aLocation);
    // False when the server refuses (the refusal is swallowed).
    static bool DeleteLocation(const QSqlDatabase &aCon, int aSeqNo);
};
