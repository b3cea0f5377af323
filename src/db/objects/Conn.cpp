#include "Conn.h"

#include "DbModify.h"
#include "NotImplemented.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"

namespace {
void bindEnds(TQvxSQLQuery &aQuery, const TConn &aConn)
{
    aQuery.SetIntParamWNull(QStringLiteral("FROM_TERM"), aConn.FROM_TERM_SEQ_NO);
    aQuery.SetIntParamWNull(QStringLiteral("TO_TERM"), aConn.TO_TERM_SEQ_NO);
    SetTextParam(aQuery, QStringLiteral("FROM_POINT"), aConn.FROM_CONN_POINT);
    SetTextParam(aQuery, QStringLiteral("TO_POINT"), aConn.TO_CONN_POINT);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
}
} // namespace

std::unique_ptr<TConn> TConn::GetByWire(const QSqlDatabase &aCon, int aWireSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CONN WHERE CABLE_WIRE_SEQ_NO = :WIRE ORDER BY CONN_SEQ_NO"));
    query.setIntParam(QStringLiteral("WIRE"), aWireSeqNo);
    query.open();
    if (query.eof())
        return nullptr;
    auto conn = std::make_unique<TConn>();
    conn->CONN_SEQ_NO = query.asInteger(QStringLiteral("CONN_SEQ_NO"));
    conn->FROM_TERM_SEQ_NO = query.asInteger(QStringLiteral("FROM_TERM_SEQ_NO"));
    conn->TO_TERM_SEQ_NO = query.asInteger(QStringLiteral("TO_TERM_SEQ_NO"));
    conn->CABLE_WIRE_SEQ_NO = aWireSeqNo;
    conn->FROM_CONN_POINT = query.asRawString(QStringLiteral("FROM_CONN_POINT"));
    conn->TO_CONN_POINT = query.asRawString(QStringLiteral("TO_CONN_POINT"));
    conn->INSERTED_DATE = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    conn->INSERTED_BY = query.asRawString(QStringLiteral("INSERTED_BY"));
    conn->UPDATED_DATE = query.asDateTime(QStringLiteral("UPDATED_DATE"));
    conn->UPDATED_BY = query.asRawString(QStringLiteral("UPDATED_BY"));
    return conn;
}

void TConn::Get(const QSqlDatabase &, int)
{
    throw TNotImplementedError(QStringLiteral("TConn.Get not implemented"));
}

void TConn::Delete(const QSqlDatabase &, int)
{
    throw TNotImplementedError(QStringLiteral("TConn.Delete not implemented"));
}

void TConn::Save(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, FROM_TERM_SEQ_NO, TO_TERM_SEQ_NO, FROM_CONN_POINT, "
                                "TO_CONN_POINT, DIRECTION, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:WIRE, :FROM_TERM, :TO_TERM, :FROM_POINT, :TO_POINT, 'N', %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    query.setIntParam(QStringLiteral("WIRE"), CABLE_WIRE_SEQ_NO);
    bindEnds(query, *this);
    CONN_SEQ_NO = int(query.execInsertReturning(QStringLiteral("CONN_SEQ_NO")));
}

void TConn::Update(const QSqlDatabase &aCon) const
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE CONN SET FROM_TERM_SEQ_NO = :FROM_TERM, TO_TERM_SEQ_NO = :TO_TERM, "
                                "FROM_CONN_POINT = :FROM_POINT, TO_CONN_POINT = :TO_POINT, UPDATED_DATE = %1, "
                                "UPDATED_BY = :pUSER WHERE CONN_SEQ_NO = :KEY")
                     .arg(query.dialect().now()));
    bindEnds(query, *this);
    query.setIntParam(QStringLiteral("KEY"), CONN_SEQ_NO);
    query.exec();
}
