#pragma once
// A terminal point of a terminal row as one TERMPOINT row, with its class operations. Every
// point written here has the letter A.
#include "ObjList.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TTermPoint
{
public:
    int TERM_SEQ_NO = 0;
    QString TERM_NO;
    int TERM_ROW_SEQ_NO = 0;
    QString TERM_NO_DESC;
    QString TERM_ROW_DESC; // a slot for the owning row's description; the loaders leave it empty
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;

    // Raises TAssertionError "No terminal found for given seq no?".
    static std::unique_ptr<TTermPoint> Get(const QSqlDatabase &aCon, int aSeqNo);
    // Null when the row has no point of that number.
    static std::unique_ptr<TTermPoint> GetByTermrowAndName(const QSqlDatabase &aCon, int aTermrowSeqNo,
                                                           const QString &aName);
    static TObjList<TTermPoint> LoadByTermRowSeqNo(const QSqlDatabase &aCon, int aTermRowSeqNo);
    // Number, label and row of the point; its letter stays.
    static void Update(const QSqlDatabase &aCon, const TTermPoint &aTermPoint);
    static bool Delete(const QSqlDatabase &aCon, int aSeqNo);

    // Inserts the point with letter A and reads the new key.
    void Save(const QSqlDatabase &aCon);
};
