#include "CableWire.h"

#include "NotImplemented.h"
#include "QvxSQLQuery.h"

std::unique_ptr<TCableWire> TCableWire::Get(const QSqlDatabase &aCon, int aCableSeqNo, const QString &aColor)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_WIRE WHERE TAG_SEQ_NO = :CABLE AND WIRE_COLOR = :COLOR "
                                "ORDER BY CABLE_WIRE_SEQ_NO"));
    query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
    query.setStringParam(QStringLiteral("COLOR"), aColor);
    query.open();
    if (query.eof())
        return nullptr;
    auto wire = std::make_unique<TCableWire>();
    wire->CABLE_WIRE_SEQ_NO = query.asInteger(QStringLiteral("CABLE_WIRE_SEQ_NO"));
    wire->TAG_SEQ_NO = aCableSeqNo;
    wire->WIRE_GROUP = query.asString(QStringLiteral("WIRE_GROUP"));
    wire->WIRE_NO = query.asString(QStringLiteral("WIRE_NO"));
    wire->WIRE_COLOR = query.asString(QStringLiteral("WIRE_COLOR"));
    wire->INSERTED_DATE = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    wire->INSERTED_BY = query.asRawString(QStringLiteral("INSERTED_BY"));
    wire->UPDATED_DATE = query.asDateTime(QStringLiteral("UPDATED_DATE"));
    wire->UPDATED_BY = query.asRawString(QStringLiteral("UPDATED_BY"));
    return wire;
}

int TCableWire::GetCablewireCount(const QSqlDatabase &aCon, int aCableSeqNo)
{
    return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT COUNT(CABLE_WIRE_SEQ_NO) FROM CABLE_WIRE WHERE TAG_SEQ_NO = :CABLE"),
                                aCableSeqNo);
}

void TCableWire::Get(const QSqlDatabase &, int)
{
    throw TNotImplementedError(QStringLiteral("TCableWire.Get not implemented"));
}

void TCableWire::Delete(const QSqlDatabase &, int)
{
    throw TNotImplementedError(QStringLiteral("TCableWire.Delete not implemented"));
}

void TCableWire::Save(const QSqlDatabase &) const
{
    throw TNotImplementedError(QStringLiteral("TCableWire.Save not implemented"));
}
