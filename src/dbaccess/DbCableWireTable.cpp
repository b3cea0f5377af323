#include "DbCableWireTable.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM CABLE_WIRE");
} // namespace

std::unique_ptr<TDbCableWire> TDbCableWireTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto wire = std::make_unique<TDbCableWire>();
    wire->CABLE_WIRE_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_WIRE_SEQ_NO"));
    wire->TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    wire->WIRE_GROUP = AQuery.asString(QStringLiteral("WIRE_GROUP"));
    wire->WIRE_NO = AQuery.asString(QStringLiteral("WIRE_NO"));
    wire->WIRE_COLOR = AQuery.asString(QStringLiteral("WIRE_COLOR"));
    ReadModify(AQuery, wire->Modify);
    return wire;
}

std::unique_ptr<TDbCableWire> TDbCableWireTable::GetBySeqNo(int ACabWireSeqNo) const
{
    return Guarded<std::unique_ptr<TDbCableWire>>(QStringLiteral("GetBySeqNo : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(kSelect + QStringLiteral(" WHERE CABLE_WIRE_SEQ_NO = :KEY"));
        query->setIntParam(QStringLiteral("KEY"), ACabWireSeqNo);
        query->open();
        return GetDbData(*query);
    });
}

std::unique_ptr<TDbCableWire> TDbCableWireTable::Get(int ACableSeqNo, const QString &AWireGroup,
                                                     const QString &AWireNo) const
{
    return Guarded<std::unique_ptr<TDbCableWire>>(QStringLiteral("Get : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(kSelect + QStringLiteral(" WHERE TAG_SEQ_NO = :CABLE AND WIRE_GROUP = :WGROUP AND WIRE_NO = :WNO "
                                               "ORDER BY CABLE_WIRE_SEQ_NO"));
        query->setIntParam(QStringLiteral("CABLE"), ACableSeqNo);
        query->setStringParam(QStringLiteral("WGROUP"), AWireGroup);
        query->setStringParam(QStringLiteral("WNO"), AWireNo);
        query->open();
        return GetDbData(*query);
    });
}

bool TDbCableWireTable::Exists(int ACableSeqNo, const QString &AWireGroup, const QString &AWireNo) const
{
    return Get(ACableSeqNo, AWireGroup, AWireNo) != nullptr;
}

int TDbCableWireTable::Add(int ACableSeqNo, const QString &AWireGroup, const QString &AWireNo,
                           const QString &AWireColor) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR, INSERTED_DATE, "
                                     "INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                     "VALUES (:CABLE, :WGROUP, :WNO, :COLOR, %1, :pUSER, %1, :pUSER)")
                          .arg(Db.dialect().now()));
        query->setIntParam(QStringLiteral("CABLE"), ACableSeqNo);
        query->SetStringParamWNull(QStringLiteral("WGROUP"), AWireGroup);
        query->SetStringParamWNull(QStringLiteral("WNO"), AWireNo);
        query->SetStringParamWNull(QStringLiteral("COLOR"), AWireColor);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbCableWireTable::Update(int ACabWireSeqNo, const QString &AWireColor) const
{
    return Guarded(QStringLiteral("update : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE CABLE_WIRE SET WIRE_COLOR = :COLOR, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                     "WHERE CABLE_WIRE_SEQ_NO = :KEY")
                          .arg(Db.dialect().now()));
        query->SetStringParamWNull(QStringLiteral("COLOR"), AWireColor);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("KEY"), ACabWireSeqNo);
        query->exec();
        return 0;
    });
}

bool TDbCableWireTable::Used(int /*ACabWireSeqNo*/) const
{
    return false;
}

bool TDbCableWireTable::DeleteWhere(const QString &aPrefix, const QString &aWhere, int aKey) const
{
    return Guarded(aPrefix, false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM CABLE_WIRE WHERE ") + aWhere);
        query->setIntParam(QStringLiteral("KEY"), aKey);
        query->exec();
        return true;
    });
}

bool TDbCableWireTable::Delete(int ACabWireSeqNo) const
{
    return DeleteWhere(QStringLiteral("Delete : "), QStringLiteral("CABLE_WIRE_SEQ_NO = :KEY"), ACabWireSeqNo);
}

bool TDbCableWireTable::DeleteByTag(int ACabSeqNo) const
{
    return DeleteWhere(QStringLiteral("Delete : "), QStringLiteral("TAG_SEQ_NO = :KEY"), ACabSeqNo);
}

bool TDbCableWireTable::DeleteAllUnused(int ACableSeqNo) const
{
    return DeleteWhere(QStringLiteral("Delete all : "),
                       QStringLiteral("TAG_SEQ_NO = :KEY AND NOT EXISTS "
                                      "(SELECT 1 FROM CONN C WHERE C.CABLE_WIRE_SEQ_NO = CABLE_WIRE.CABLE_WIRE_SEQ_NO)"),
                       ACableSeqNo);
}

TObjList<TDbCableWire> TDbCableWireTable::LoadTable(int ACableSeqNo) const
{
    TObjList<TDbCableWire> wires;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        // Texts in code-point order on both engines: wire "10" before wire "2".
        query->setSql(kSelect + QStringLiteral(" WHERE TAG_SEQ_NO = :KEY ORDER BY %1, %2, CABLE_WIRE_SEQ_NO")
                                    .arg(Db.dialect().noCase(QStringLiteral("WIRE_GROUP")),
                                         Db.dialect().noCase(QStringLiteral("WIRE_NO"))));
        query->setIntParam(QStringLiteral("KEY"), ACableSeqNo);
        query->open();
        for (; !query->eof(); query->next())
            wires.push_back(GetDbData(*query));
        return true;
    });
    return wires;
}
