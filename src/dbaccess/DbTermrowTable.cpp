#include "DbTermrowTable.h"

#include "DbTextParam.h"
#include "StringUtils.h"

namespace {
// An id that is set must equal; an empty one matches NULL and the empty text.
void addIdCondition(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aId)
{
    if (TrimText(aId).isEmpty()) {
        aQuery.add(QStringLiteral("AND (%1 IS NULL OR %1 = '')").arg(aColumn));
        return;
    }
    aQuery.add(QStringLiteral("AND %1 = :%1").arg(aColumn));
    aQuery.setStringParam(aColumn, aId);
}

void bindText(TQvxSQLQuery &aQuery, const QString &aName, const QString &aText, bool aEmptyAsNull)
{
    if (aEmptyAsNull)
        aQuery.SetStringParamWNull(aName, aText);
    else
        SetTextParam(aQuery, aName, aText);
}
} // namespace

std::unique_ptr<TDBTermRow> TDbTermrowTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto row = std::make_unique<TDBTermRow>();
    row->TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    row->TERM_ROW_SEQ_NO = AQuery.asInteger(QStringLiteral("TERM_ROW_SEQ_NO"));
    row->TERM_ROW_ID1 = AQuery.asString(QStringLiteral("TERM_ROW_ID1"));
    row->TERM_ROW_ID2 = AQuery.asString(QStringLiteral("TERM_ROW_ID2"));
    row->TERM_ROW_ID3 = AQuery.asString(QStringLiteral("TERM_ROW_ID3"));
    row->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    row->ALT_NAME = AQuery.asString(QStringLiteral("ALT_NAME"));
    row->ORDER_NO = AQuery.asString(QStringLiteral("ORDER_NO"));
    row->ROW_CATEGORY = AQuery.asInteger(QStringLiteral("ROW_CATEGORY"));
    row->REMARK = AQuery.asString(QStringLiteral("REMARK"));
    ReadModify(AQuery, row->Modify);
    return row;
}

std::unique_ptr<TDBTermRow> TDbTermrowTable::First(const QString &aPrefix, const QString &aWhere,
                                                   const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    return Guarded(aPrefix, std::unique_ptr<TDBTermRow>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TERMROW WHERE ") + aWhere);
        aBind(*query);
        query->add(QStringLiteral("ORDER BY TERM_ROW_SEQ_NO"));
        query->open();
        return GetDbData(*query);
    });
}

std::unique_ptr<TDBTermRow> TDbTermrowTable::GetBySeqNo(int ATermrowSeqNo) const
{
    return First(QStringLiteral("Get : "), QStringLiteral("TERM_ROW_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("SEQ"), ATermrowSeqNo); });
}

std::unique_ptr<TDBTermRow> TDbTermrowTable::GetById(int ATagSeqNo, const QString &AId1, const QString &AId2,
                                                     const QString &AId3) const
{
    return First(QString(""), QStringLiteral("TAG_SEQ_NO = :TAG AND TERM_ROW_ID1 = :ID1"), [&](TQvxSQLQuery &aQuery) {
        aQuery.setIntParam(QStringLiteral("TAG"), ATagSeqNo);
        aQuery.setStringParam(QStringLiteral("ID1"), AId1);
        addIdCondition(aQuery, QStringLiteral("TERM_ROW_ID2"), AId2);
        addIdCondition(aQuery, QStringLiteral("TERM_ROW_ID3"), AId3);
    });
}

bool TDbTermrowTable::Exists(int ATagSeqNo, const QString &AId1, const QString &AId2, const QString &AId3) const
{
    return GetById(ATagSeqNo, AId1, AId2, AId3) != nullptr;
}

int TDbTermrowTable::Write(const QString &aPrefix, const QString &aSql, const QString &AId1, const QString &AId2,
                           const QString &AId3, const QString &ADesc, int ACat, bool aEmptyAsNull,
                           const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    return Guarded(aPrefix, -2, [&] {
        auto query = CreateQuery();
        query->setSql(aSql.arg(Db.dialect().now()));
        bindText(*query, QStringLiteral("ID1"), AId1, aEmptyAsNull);
        bindText(*query, QStringLiteral("ID2"), AId2, aEmptyAsNull);
        bindText(*query, QStringLiteral("ID3"), AId3, aEmptyAsNull);
        bindText(*query, QStringLiteral("DESCRIPTION"), ADesc, aEmptyAsNull);
        query->setIntParam(QStringLiteral("CAT"), ACat);
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        aBind(*query);
        query->exec();
        return 0;
    });
}

int TDbTermrowTable::Add(int ATagSeqNo, const QString &AId1, const QString &AId2, const QString &AId3,
                         const QString &ADesc, int ACat) const
{
    return Write(QStringLiteral("Add : "),
                 QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1, TERM_ROW_ID2, TERM_ROW_ID3, DESCRIPTION, "
                                "ROW_CATEGORY, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:TAG, :ID1, :ID2, :ID3, :DESCRIPTION, :CAT, %1, :pUSER, %1, :pUSER)"),
                 AId1, AId2, AId3, ADesc, ACat, true,
                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("TAG"), ATagSeqNo); });
}

int TDbTermrowTable::Edit(int ATermRowSeqNo, const QString &AId1, const QString &AId2, const QString &AId3,
                          const QString &ADesc, int ACat) const
{
    return Write(QString(""),
                 QStringLiteral("UPDATE TERMROW SET TERM_ROW_ID1 = :ID1, TERM_ROW_ID2 = :ID2, TERM_ROW_ID3 = :ID3, "
                                "DESCRIPTION = :DESCRIPTION, ROW_CATEGORY = :CAT, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                "WHERE TERM_ROW_SEQ_NO = :SEQ"),
                 AId1, AId2, AId3, ADesc, ACat, false,
                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("SEQ"), ATermRowSeqNo); });
}

bool TDbTermrowTable::Delete(int ATermRowSeqNo) const
{
    return Guarded(QString(""), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TERMROW WHERE TERM_ROW_SEQ_NO = :SEQ"));
        query->setIntParam(QStringLiteral("SEQ"), ATermRowSeqNo);
        query->exec();
        return true;
    });
}

TObjList<TDBTermRow> TDbTermrowTable::LoadTableByTagSeqNo(int ATagSeqNo) const
{
    TObjList<TDBTermRow> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TERMROW WHERE TAG_SEQ_NO = :TAG ORDER BY TERM_ROW_ID1, TERM_ROW_SEQ_NO"));
        query->setIntParam(QStringLiteral("TAG"), ATagSeqNo);
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}
