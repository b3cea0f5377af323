#pragma once
// A plant system (one FUNC_SYSTEM row) with its class operations on the record class itself,
// as the import engine uses them. Database errors raise, except in DeleteSystemCode.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

class TSystem
{
public:
    int FUNC_SYSTEM_SEQ_NO = 0;
    QString System_no;
    QString Description;
    QDateTime Inserted_Date;
    QString Inserted_By;
    QDateTime Updated_Date;
    QString Updated_By;

    // −1 when no system has the code.
    static int GetSystemSeqNo(const QSqlDatabase &aCon, const QString &aSystemCode);
    // False when the server refuses (the refusal is swallowed).
    static bool DeleteSystemCode(const QSqlDatabase &aCon, int aSeqNo);
    // Never filled in: both fail at once.
    static bool SystemCodeExistsInDb(const QSqlDatabase &aCon, const QString &aSystemCode);
    static void Save(const QSqlDatabase &aCon, const TSystem &aSystem);
};
