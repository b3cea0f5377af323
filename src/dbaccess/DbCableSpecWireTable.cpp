#include "DbCableSpecWireTable.h"

std::unique_ptr<TDbCableSpecWire> TDbCableSpecWireTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto wire = std::make_unique<TDbCableSpecWire>();
    wire->CAB_SPEC_W_SEQ_NO = AQuery.asInteger(QStringLiteral("CAB_SPEC_W_SEQ_NO"));
    wire->CABLE_SPEC_CODE = AQuery.asString(QStringLiteral("CABLE_SPEC_CODE"));
    wire->WIRE_GROUP = AQuery.asString(QStringLiteral("WIRE_GROUP"));
    wire->WIRE_NO = AQuery.asString(QStringLiteral("WIRE_NO"));
    wire->WIRE_COLOR = AQuery.asString(QStringLiteral("WIRE_COLOR"));
    ReadModify(AQuery, wire->Modify);
    return wire;
}

std::unique_ptr<TDbCableSpecWire> TDbCableSpecWireTable::First(TQvxSQLQuery &aQuery) const
{
    aQuery.open();
    return GetDbData(aQuery);
}

std::unique_ptr<TDbCableSpecWire> TDbCableSpecWireTable::GetBySeqNo(int ACabSpecWireSeqNo) const
{
    return Guarded(QStringLiteral("GetBySeqNo : "), std::unique_ptr<TDbCableSpecWire>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_SPEC_WIRE WHERE CAB_SPEC_W_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), ACabSpecWireSeqNo);
        return First(*query);
    });
}

std::unique_ptr<TDbCableSpecWire> TDbCableSpecWireTable::Get(const QString &ACableSpecCode, const QString &AWireGroup,
                                                             const QString &AWireNo) const
{
    return Guarded(QStringLiteral("Get : "), std::unique_ptr<TDbCableSpecWire>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = :CODE "
                                     "AND WIRE_GROUP = :GRP AND WIRE_NO = :NO"));
        query->setStringParam(QStringLiteral("CODE"), ACableSpecCode);
        query->setStringParam(QStringLiteral("GRP"), AWireGroup);
        query->setStringParam(QStringLiteral("NO"), AWireNo);
        return First(*query);
    });
}

bool TDbCableSpecWireTable::Exists(const QString &ACableSpecCode, const QString &AWireGroup,
                                   const QString &AWireNo) const
{
    return Get(ACableSpecCode, AWireGroup, AWireNo) != nullptr;
}

bool TDbCableSpecWireTable::HasSpecWires(const QString &ACableSpecCode) const
{
    return Guarded(QStringLiteral("HasSpecWires : "), true, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT 1 FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = :CODE"));
        query->setStringParam(QStringLiteral("CODE"), ACableSpecCode);
        query->open();
        return !query->eof();
    });
}

int TDbCableSpecWireTable::Add(const QString &ACableSpecCode, const QString &AWireGroup, const QString &AWireNo,
                               const QString &AWireColor) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR, "
                                     "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                     "VALUES (:CODE, :GRP, :NO, :COLOR, %1, :pUSER, %1, :pUSER)")
                          .arg(Db.dialect().now()));
        query->setStringParam(QStringLiteral("CODE"), ACableSpecCode);
        query->SetStringParamWNull(QStringLiteral("GRP"), AWireGroup);
        query->SetStringParamWNull(QStringLiteral("NO"), AWireNo);
        query->SetStringParamWNull(QStringLiteral("COLOR"), AWireColor);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbCableSpecWireTable::Update(int ACabSpecWireSeqNo, const QString &AWireColor) const
{
    return Guarded(QStringLiteral("update : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE CABLE_SPEC_WIRE SET WIRE_COLOR = :COLOR, UPDATED_DATE = %1, "
                                     "UPDATED_BY = :pUSER WHERE CAB_SPEC_W_SEQ_NO = :SEQ")
                          .arg(Db.dialect().now()));
        query->SetStringParamWNull(QStringLiteral("COLOR"), AWireColor);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("SEQ"), ACabSpecWireSeqNo);
        query->exec();
        return 0;
    });
}

bool TDbCableSpecWireTable::RunDelete(const QString &aPrefix, const QString &aSql, const QVariant &aKey) const
{
    return Guarded(aPrefix, false, [&] {
        auto query = CreateQuery();
        query->setSql(aSql);
        if (aKey.metaType().id() == QMetaType::QString)
            query->setStringParam(QStringLiteral("KEY"), aKey.toString());
        else
            query->setParam(QStringLiteral("KEY"), aKey);
        query->exec();
        return true;
    });
}

bool TDbCableSpecWireTable::Delete(int ACabSpecWireSeqNo) const
{
    return RunDelete(QStringLiteral("Delete : "), QStringLiteral("DELETE FROM CABLE_SPEC_WIRE WHERE CAB_SPEC_W_SEQ_NO = :KEY"),
                     ACabSpecWireSeqNo);
}

bool TDbCableSpecWireTable::DeleteAll(const QString &ACableSpecCode) const
{
    return RunDelete(QStringLiteral("Delete all : "), QStringLiteral("DELETE FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = :KEY"),
                     ACableSpecCode);
}

TObjList<TDbCableSpecWire> TDbCableSpecWireTable::LoadTable(const QString &ACableSpecCode) const
{
    TObjList<TDbCableSpecWire> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        if (ACableSpecCode.isEmpty()) {
            query->setSql(QStringLiteral("SELECT * FROM CABLE_SPEC_WIRE ORDER BY CAB_SPEC_W_SEQ_NO"));
        } else {
            query->setSql(QStringLiteral("SELECT * FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = :CODE "
                                         "ORDER BY WIRE_GROUP, WIRE_NO"));
            query->setStringParam(QStringLiteral("CODE"), ACableSpecCode);
        }
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}
