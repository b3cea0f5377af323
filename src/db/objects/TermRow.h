#pragma once
// A terminal row of an equipment as one TERMROW row (name and description; the other columns
// keep their defaults), with its class operations.
#include "ObjList.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TTermRow
{
public:
    int TERM_ROW_SEQ_NO = 0;
    int TAG_SEQ_NO = 0;
    QString DESCRIPTION;
    QString TERM_ROW_ID1;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;

    // Raises TAssertionError "No termRow found for given seq no?".
    static std::unique_ptr<TTermRow> Get(const QSqlDatabase &aCon, int aSeqNo);
    // Null when the tag has no row of that name.
    static std::unique_ptr<TTermRow> GetByTagAndName(const QSqlDatabase &aCon, int aTagSeqNo,
                                                     const QString &aTermRowName);
    static TObjList<TTermRow> LoadByTagSeqNo(const QSqlDatabase &aCon, int aTagSeqNo);
    // The row's points and the row, in one transaction; connections of the points stay.
    static bool Delete(const QSqlDatabase &aCon, int aSeqNo);

    // Inserts the row (name and description trimmed) and reads the new key.
    void Save(const QSqlDatabase &aCon);
};
