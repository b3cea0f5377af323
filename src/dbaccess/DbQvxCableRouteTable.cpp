#include "DbQvxCableRouteTable.h"

#include "DbCableTable.h"
#include "DbUnit.h"

namespace {
const QString kSelect = QStringLiteral("SELECT CABLE_NAME, SEGMENT_NAME, SEGMENT_SEQ_NO, FROM_NODE_NO, TO_NODE_NO, "
                                       "NCO_NAME, SEGREGATION_CODE, LENGTH, CABLE_SEQ_NO, ORDER_NO, "
                                       "INSTALLATION_REFERENCE_METHOD FROM QVX_CABLE_ROUTE");
} // namespace

const QString &TDbQvxCableRouteTable::SelectSql()
{
    return kSelect;
}

std::unique_ptr<TDbQvxCableRoute> TDbQvxCableRouteTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto row = std::make_unique<TDbQvxCableRoute>();
    row->CABLE_NAME = AQuery.asString(QStringLiteral("CABLE_NAME"));
    row->SEGMENT_NAME = AQuery.asString(QStringLiteral("SEGMENT_NAME"));
    row->SEGMENT_SEQ_NO = AQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    row->FROM_NODE_NO = AQuery.asString(QStringLiteral("FROM_NODE_NO"));
    row->TO_NODE_NO = AQuery.asString(QStringLiteral("TO_NODE_NO"));
    row->NCO_NAME = AQuery.asString(QStringLiteral("NCO_NAME"));
    row->SEGREGATION_CODE = AQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    row->LENGTH = AQuery.asFloat(QStringLiteral("LENGTH"));
    row->CABLE_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_SEQ_NO"));
    row->ORDER_NO = AQuery.asInteger(QStringLiteral("ORDER_NO"));
    row->installation_reference_method = AQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    return row;
}

std::unique_ptr<TDbQvxCableRoute> TDbQvxCableRouteTable::GetBySeqNo(int ATagSeqNo, int ASegmentSeqNo) const
{
    return Guarded<std::unique_ptr<TDbQvxCableRoute>>(QStringLiteral("Get : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(kSelect + QStringLiteral(" WHERE CABLE_SEQ_NO = :CABLE AND SEGMENT_SEQ_NO = :SEGMENT"));
        query->setIntParam(QStringLiteral("CABLE"), ATagSeqNo);
        query->setIntParam(QStringLiteral("SEGMENT"), ASegmentSeqNo);
        query->open();
        return GetDbData(*query);
    });
}

bool TDbQvxCableRouteTable::Exists(int ATagSeqNo, int ASegmentSeqNo) const
{
    return GetBySeqNo(ATagSeqNo, ASegmentSeqNo) != nullptr;
}

int TDbQvxCableRouteTable::Add(int ATagSeqNo, int ASegmentSeqNo, int AOrderNo) const
{
    return Guarded(QStringLiteral("Add : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, "
                                     "INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                     "VALUES (:CABLE, :SEGMENT, :ORDER_NO, %1, :pUSER, %1, :pUSER)")
                          .arg(Db.dialect().now()));
        query->SetIntParamWNull(QStringLiteral("CABLE"), ATagSeqNo);
        query->SetIntParamWNull(QStringLiteral("SEGMENT"), ASegmentSeqNo);
        query->SetIntParamWNull(QStringLiteral("ORDER_NO"), AOrderNo);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->exec();
        return 0;
    });
}

int TDbQvxCableRouteTable::UpdateOrder(int ATagSeqNo, int ASegmentSeqNo, int AOrderNo) const
{
    return Guarded(QStringLiteral("Update : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE CABLE_ROUTE SET ORDER_NO = :ORDER_NO, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                     "WHERE TAG_SEQ_NO = :CABLE AND SEGMENT_SEQ_NO = :SEGMENT")
                          .arg(Db.dialect().now()));
        query->SetIntParamWNull(QStringLiteral("ORDER_NO"), AOrderNo);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("CABLE"), ATagSeqNo);
        query->setIntParam(QStringLiteral("SEGMENT"), ASegmentSeqNo);
        query->exec();
        return 0;
    });
}

bool TDbQvxCableRouteTable::Delete(int ATagSeqNo, int ASegmentSeqNo) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM CABLE_ROUTE WHERE TAG_SEQ_NO = :CABLE"));
        query->setIntParam(QStringLiteral("CABLE"), ATagSeqNo);
        if (ASegmentSeqNo > 0) {
            query->add(QStringLiteral("AND SEGMENT_SEQ_NO = :SEGMENT"));
            query->setIntParam(QStringLiteral("SEGMENT"), ASegmentSeqNo);
        }
        query->exec();
        return true;
    });
}

bool TDbQvxCableRouteTable::DeleteRoutes(const QList<int> &aCables) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        RunOverKeys(Db.SDACCon(), QStringLiteral("DELETE FROM CABLE_ROUTE WHERE %K"), QStringLiteral("TAG_SEQ_NO"), aCables);
        return true;
    });
}

TObjList<TDbQvxCableRoute> TDbQvxCableRouteTable::Load(const QString &aWhere, const QString &aOrder, int aKey) const
{
    TObjList<TDbQvxCableRoute> rows;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(kSelect);
        if (!aWhere.isEmpty()) {
            query->add(aWhere);
            query->setIntParam(QStringLiteral("KEY"), aKey);
        }
        query->add(aOrder);
        query->open();
        for (; !query->eof(); query->next())
            rows.push_back(GetDbData(*query));
        return true;
    });
    return rows;
}

TObjList<TDbQvxCableRoute> TDbQvxCableRouteTable::LoadTableByTag(int ATagSeqNo) const
{
    return Load(ATagSeqNo > 0 ? QStringLiteral("WHERE CABLE_SEQ_NO = :KEY") : QString(),
                QStringLiteral("ORDER BY CABLE_SEQ_NO, CABLE_NAME, ORDER_NO"), ATagSeqNo);
}

TObjList<TDbQvxCableRoute> TDbQvxCableRouteTable::LoadTableByTagCad(int ATagSeqNo) const
{
    if (ATagSeqNo <= 0)
        return {};
    return Load(QStringLiteral("WHERE CABLE_SEQ_NO = :KEY"), QStringLiteral("ORDER BY CABLE_NAME, ORDER_NO"), ATagSeqNo);
}

TObjList<TDbQvxCableRoute> TDbQvxCableRouteTable::LoadTableBySegment(int ASegSeqNo) const
{
    // Cable then order within a name, so that one cable's rows keep their route order.
    return Load(ASegSeqNo > 0 ? QStringLiteral("WHERE SEGMENT_SEQ_NO = :KEY") : QString(),
                QStringLiteral("ORDER BY CABLE_NAME, CABLE_SEQ_NO, ORDER_NO"), ASegSeqNo);
}

QStringList TDbQvxCableRouteTable::LoadTableByTagToStrList(int ATagSeqNo, bool AAndNodes) const
{
    QStringList lines;
    for (const auto &row : LoadTableByTag(ATagSeqNo))
        lines << (AAndNodes ? row->FROM_NODE_NO + QLatin1Char('#') + row->SEGMENT_NAME + QLatin1Char('#') + row->TO_NODE_NO
                            : row->SEGMENT_NAME);
    return lines;
}

double TDbQvxCableRouteTable::LoadLenByTag(int ATagSeqNo) const
{
    double length = 0;
    for (const auto &row : LoadTableByTag(ATagSeqNo))
        length += row->LENGTH;
    return length;
}

void TDbQvxCableRouteTable::UpdateCableLen(int ASegSeqNo) const
{
    const auto &cables = Db.Table<TDbCableTable>();
    for (const auto &row : LoadTableBySegment(ASegSeqNo))
        cables.UpdateRoutedLen(row->CABLE_SEQ_NO, LoadLenByTag(row->CABLE_SEQ_NO));
}
