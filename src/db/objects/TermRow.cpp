#include "TermRow.h"

#include "AssertionError.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
std::unique_ptr<TTermRow> readRow(const TQvxSQLQuery &aQuery)
{
    auto row = std::make_unique<TTermRow>();
    row->TERM_ROW_SEQ_NO = aQuery.asInteger(QStringLiteral("TERM_ROW_SEQ_NO"));
    row->TAG_SEQ_NO = aQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    row->TERM_ROW_ID1 = aQuery.asString(QStringLiteral("TERM_ROW_ID1"));
    row->DESCRIPTION = aQuery.asString(QStringLiteral("DESCRIPTION"));
    row->INSERTED_DATE = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    row->INSERTED_BY = aQuery.asRawString(QStringLiteral("INSERTED_BY"));
    row->UPDATED_DATE = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    row->UPDATED_BY = aQuery.asRawString(QStringLiteral("UPDATED_BY"));
    return row;
}
} // namespace

std::unique_ptr<TTermRow> TTermRow::Get(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMROW WHERE TERM_ROW_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        throw TAssertionError(QStringLiteral("No termRow found for given seq no?"));
    return readRow(query);
}

std::unique_ptr<TTermRow> TTermRow::GetByTagAndName(const QSqlDatabase &aCon, int aTagSeqNo,
                                                    const QString &aTermRowName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMROW WHERE TAG_SEQ_NO = :TAG AND TERM_ROW_ID1 = :NAME "
                                "ORDER BY TERM_ROW_SEQ_NO"));
    query.setIntParam(QStringLiteral("TAG"), aTagSeqNo);
    query.setStringParam(QStringLiteral("NAME"), aTermRowName);
    query.open();
    if (query.eof())
        return nullptr;
    auto row = readRow(query);
    row->TAG_SEQ_NO = aTagSeqNo;
    return row;
}

TObjList<TTermRow> TTermRow::LoadByTagSeqNo(const QSqlDatabase &aCon, int aTagSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMROW WHERE TAG_SEQ_NO = :TAG ORDER BY TERM_ROW_SEQ_NO"));
    query.setIntParam(QStringLiteral("TAG"), aTagSeqNo);
    query.open();
    TObjList<TTermRow> list;
    for (; !query.eof(); query.next())
        list.push_back(readRow(query));
    return list;
}

bool TTermRow::Delete(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    TDbTransaction transaction(aCon);
    for (const QString &table : {QStringLiteral("TERMPOINT"), QStringLiteral("TERMROW")}) {
        query.setSql(QStringLiteral("DELETE FROM %1 WHERE TERM_ROW_SEQ_NO = :KEY").arg(table));
        query.setIntParam(QStringLiteral("KEY"), aSeqNo);
        query.exec();
    }
    transaction.commit();
    return true;
}

void TTermRow::Save(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1, DESCRIPTION, INSERTED_DATE, INSERTED_BY, "
                                "UPDATED_DATE, UPDATED_BY) VALUES (:TAG, :NAME, :DESCRIPTION, %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    query.setIntParam(QStringLiteral("TAG"), TAG_SEQ_NO);
    SetTextParam(query, QStringLiteral("NAME"), TrimText(TERM_ROW_ID1));
    SetTextParam(query, QStringLiteral("DESCRIPTION"), TrimText(DESCRIPTION));
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    TERM_ROW_SEQ_NO = int(query.execInsertReturning(QStringLiteral("TERM_ROW_SEQ_NO")));
}
