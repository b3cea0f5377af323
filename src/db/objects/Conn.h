#pragma once
// The connection of one cable wire as one CONN row: the terminal point at each end of the wire
// (0 or less: none) and a one-letter connection point there. Every row written here has the
// direction N.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TConn
{
public:
    int CONN_SEQ_NO = 0;
    int FROM_TERM_SEQ_NO = 0;
    int TO_TERM_SEQ_NO = 0;
    int CABLE_WIRE_SEQ_NO = 0;
    QString FROM_CONN_POINT;
    QString TO_CONN_POINT;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;

    // The (first) connection of the wire; null when it has none.
    static std::unique_ptr<TConn> GetByWire(const QSqlDatabase &aCon, int aWireSeqNo);
    // Never filled in: both raise TNotImplementedError at once.
    [[noreturn]] static void Get(const QSqlDatabase &aCon, int aSeqNo);
    [[noreturn]] static void Delete(const QSqlDatabase &aCon, int aSeqNo);

    // Inserts the connection (terminal points of 0 or less as NULL) and reads the new key.
    void Save(const QSqlDatabase &aCon);
    // The two terminal points and connection points; wire and direction stay.
    void Update(const QSqlDatabase &aCon) const;
};
