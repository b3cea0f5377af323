#pragma once
// The cable codes (table CABLE_CODE) that segregations refer to. The row with key -1 is the
// schema's "no cable code" row: listed in selection boxes, never in the code list.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class TCable_Code
{
public:
    int CCO_SEQ_NO = -1;
    QString CCO_CODE;
    QString CCO_DESCRIPTION;
    QString CCO_INSERTED_BY;
    QDateTime CCO_INSERTED_DATE;
    QString CCO_UPDATED_BY;
    QDateTime CCO_UPDATED_DATE;
};

// One item of a cable-code selection box: its text and its key.
struct TCableCodeItem
{
    QString Text;
    int SeqNo = -1;
};

class TCable_Code_Utils
{
public:
    // "Code#Description", then "seq#code#description" per row but -1, by code (fields unquoted).
    static QStringList GetCable_CodesAsDataList(const QSqlDatabase &aCon);
    // Every row by code, the -1 row included: the code padded to 4 characters, then the description.
    static QList<TCableCodeItem> GetCable_CodesItems(const QSqlDatabase &aCon);
    // Raises "No Cable Code found for Seq. no: N".
    static std::unique_ptr<TCable_Code> GetCable_CodeFromDb(const QSqlDatabase &aCon, int aSeqNo);
    static bool DoCodeExistInDbb(const QSqlDatabase &aCon, const QString &aCode);
    // Inserts the code (trimmed) stamped now and takes the new key.
    static void SaveNewCableCode(const QSqlDatabase &aCon, TCable_Code &aCode);
    static void UpdateCableCode(const QSqlDatabase &aCon, const TCable_Code &aCode);
    // False with "Cannot delete cable code" on any failure.
    static bool DeleteCableCode(const QSqlDatabase &aCon, int aSeqNo, QString &aErrorMessage);
};
