#include "DbConnTable.h"

namespace {
// The column equals the old key, or is NULL while the old key is 0 or less.
QString oldKeyMatch(const QString &aColumn, const QString &aParam, int aOldKey)
{
    return aOldKey > 0 ? QStringLiteral("%1 = :%2").arg(aColumn, aParam)
                       : QStringLiteral("(%1 IS NULL OR %1 = :%2)").arg(aColumn, aParam);
}
} // namespace

std::unique_ptr<TDBConn> TDbConnTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    auto conn = std::make_unique<TDBConn>();
    conn->FROM_TERM_SEQ_NO = AQuery.asInteger(QStringLiteral("FROM_TERM_SEQ_NO"));
    conn->TO_TERM_SEQ_NO = AQuery.asInteger(QStringLiteral("TO_TERM_SEQ_NO"));
    conn->CABLE_WIRE_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_WIRE_SEQ_NO"));
    conn->FROM_CONN_POINT = AQuery.asRawString(QStringLiteral("FROM_CONN_POINT"));
    conn->TO_CONN_POINT = AQuery.asRawString(QStringLiteral("TO_CONN_POINT"));
    conn->DIRECTION = AQuery.asString(QStringLiteral("DIRECTION"));
    ReadModify(AQuery, conn->Modify);
    return conn;
}

std::unique_ptr<TDBConn> TDbConnTable::GetByWireSeqNo(int ACabWireSeqNo) const
{
    return Guarded<std::unique_ptr<TDBConn>>(QString(), nullptr, [&]() -> std::unique_ptr<TDBConn> {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CONN WHERE CABLE_WIRE_SEQ_NO = :KEY ORDER BY CONN_SEQ_NO"));
        query->setIntParam(QStringLiteral("KEY"), ACabWireSeqNo);
        query->open();
        if (query->eof())
            return nullptr;
        return GetDbData(*query);
    });
}

bool TDbConnTable::Exists(int ACableWireSeqNo) const
{
    return GetByWireSeqNo(ACableWireSeqNo) != nullptr;
}

int TDbConnTable::Add(int aFromTermSeqNo, int aToTermSeqNo, int aCableWireSeqNo, const QString &aFromConnPoint,
                      const QString &aToConnPoint, const QString &aDirection) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO, TO_TERM_SEQ_NO, CABLE_WIRE_SEQ_NO, DIRECTION, "
                                     "FROM_CONN_POINT, TO_CONN_POINT, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                     "VALUES (:FROM_TERM, :TO_TERM, :WIRE, :DIRECTION, :FROM_POINT, :TO_POINT, "
                                     "%1, :pUSER, %1, :pUSER)")
                          .arg(Db.dialect().now()));
        query->SetIntParamWNull(QStringLiteral("FROM_TERM"), aFromTermSeqNo);
        query->SetIntParamWNull(QStringLiteral("TO_TERM"), aToTermSeqNo);
        query->SetIntParamWNull(QStringLiteral("WIRE"), aCableWireSeqNo);
        query->SetStringParamWNull(QStringLiteral("DIRECTION"), aDirection);
        query->setStringParam(QStringLiteral("FROM_POINT"), aFromConnPoint);
        query->setStringParam(QStringLiteral("TO_POINT"), aToConnPoint);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbConnTable::Update(int aNewFromTermSeqNo, int aNewToTermSeqNo, int aNewCablewireSeqno,
                         const QString &aFromConnPoint, const QString &aToConnPoint, const QString &aNewDirection,
                         int aOldFromTermSeqNo, int aOldToTermSeqNo, int aOldCablewireSeqno,
                         const QString &aOldDirection) const
{
    return Guarded(QStringLiteral("Conn.Update_Connection: "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE CONN SET FROM_TERM_SEQ_NO = :FROM_TERM, TO_TERM_SEQ_NO = :TO_TERM, "
                                     "CABLE_WIRE_SEQ_NO = :WIRE, FROM_CONN_POINT = :FROM_POINT, TO_CONN_POINT = :TO_POINT, "
                                     "DIRECTION = :DIRECTION, UPDATED_DATE = %1, UPDATED_BY = :pUSER")
                          .arg(Db.dialect().now()));
        query->add(QStringLiteral("WHERE ") + oldKeyMatch(QStringLiteral("FROM_TERM_SEQ_NO"), QStringLiteral("OLD_FROM"), aOldFromTermSeqNo));
        query->add(QStringLiteral("AND ") + oldKeyMatch(QStringLiteral("TO_TERM_SEQ_NO"), QStringLiteral("OLD_TO"), aOldToTermSeqNo));
        query->add(QStringLiteral("AND ") + oldKeyMatch(QStringLiteral("CABLE_WIRE_SEQ_NO"), QStringLiteral("OLD_WIRE"), aOldCablewireSeqno));
        query->add(aOldDirection.isEmpty() ? QStringLiteral("AND (DIRECTION IS NULL OR DIRECTION = :OLD_DIRECTION)")
                                           : QStringLiteral("AND DIRECTION = :OLD_DIRECTION"));
        query->SetIntParamWNull(QStringLiteral("FROM_TERM"), aNewFromTermSeqNo);
        query->SetIntParamWNull(QStringLiteral("TO_TERM"), aNewToTermSeqNo);
        query->SetIntParamWNull(QStringLiteral("WIRE"), aNewCablewireSeqno);
        query->setStringParam(QStringLiteral("FROM_POINT"), aFromConnPoint);
        query->setStringParam(QStringLiteral("TO_POINT"), aToConnPoint);
        query->setStringParam(QStringLiteral("DIRECTION"), aNewDirection);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("OLD_FROM"), aOldFromTermSeqNo);
        query->setIntParam(QStringLiteral("OLD_TO"), aOldToTermSeqNo);
        query->setIntParam(QStringLiteral("OLD_WIRE"), aOldCablewireSeqno);
        query->setStringParam(QStringLiteral("OLD_DIRECTION"), aOldDirection);
        query->exec();
        return 0;
    });
}

bool TDbConnTable::Delete(int ACabWireSeqNo) const
{
    if (ACabWireSeqNo <= 0)
        return true;
    return Guarded(QStringLiteral("Conn.Delete: "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM CONN WHERE CABLE_WIRE_SEQ_NO = :KEY"));
        query->setIntParam(QStringLiteral("KEY"), ACabWireSeqNo);
        query->exec();
        return true;
    });
}

bool TDbConnTable::DeleteByTag(int ACabSeqNo) const
{
    return Guarded(QStringLiteral("Conn.DeleteByTag: "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM CONN WHERE CABLE_WIRE_SEQ_NO IN "
                                     "(SELECT CABLE_WIRE_SEQ_NO FROM CABLE_WIRE WHERE TAG_SEQ_NO = :KEY)"));
        query->setIntParam(QStringLiteral("KEY"), ACabSeqNo);
        query->exec();
        return true;
    });
}

TObjList<TDBConn> TDbConnTable::LoadByTerm(const QString &aColumn, int ATermSeqNo) const
{
    TObjList<TDBConn> conns;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CONN WHERE %1 = :KEY ORDER BY CONN_SEQ_NO").arg(aColumn));
        query->setIntParam(QStringLiteral("KEY"), ATermSeqNo);
        query->open();
        for (; !query->eof(); query->next())
            conns.push_back(GetDbData(*query));
        return true;
    });
    return conns;
}

TObjList<TDBConn> TDbConnTable::LoadTableByToTermSeqNo(int ATermSeqNo) const
{
    return LoadByTerm(QStringLiteral("TO_TERM_SEQ_NO"), ATermSeqNo);
}

TObjList<TDBConn> TDbConnTable::LoadTableByFromTermSeqNo(int ATermSeqNo) const
{
    return LoadByTerm(QStringLiteral("FROM_TERM_SEQ_NO"), ATermSeqNo);
}
