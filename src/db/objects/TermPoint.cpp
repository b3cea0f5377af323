#include "TermPoint.h"

#include "AssertionError.h"
#include "DbModify.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
std::unique_ptr<TTermPoint> readPoint(const TQvxSQLQuery &aQuery)
{
    auto point = std::make_unique<TTermPoint>();
    point->TERM_SEQ_NO = aQuery.asInteger(QStringLiteral("TERM_SEQ_NO"));
    point->TERM_ROW_SEQ_NO = aQuery.asInteger(QStringLiteral("TERM_ROW_SEQ_NO"));
    point->TERM_NO = aQuery.asString(QStringLiteral("TERM_NO"));
    point->TERM_NO_DESC = aQuery.asString(QStringLiteral("TERM_NO_DESC"));
    point->INSERTED_DATE = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    point->INSERTED_BY = aQuery.asRawString(QStringLiteral("INSERTED_BY"));
    point->UPDATED_DATE = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    point->UPDATED_BY = aQuery.asRawString(QStringLiteral("UPDATED_BY"));
    return point;
}

void bindPoint(TQvxSQLQuery &aQuery, const TTermPoint &aPoint)
{
    SetTextParam(aQuery, QStringLiteral("NO"), TrimText(aPoint.TERM_NO));
    SetTextParam(aQuery, QStringLiteral("DESCR"), TrimText(aPoint.TERM_NO_DESC));
    aQuery.setIntParam(QStringLiteral("ROW"), aPoint.TERM_ROW_SEQ_NO);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
}
} // namespace

std::unique_ptr<TTermPoint> TTermPoint::Get(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        throw TAssertionError(QStringLiteral("No terminal found for given seq no?"));
    return readPoint(query);
}

std::unique_ptr<TTermPoint> TTermPoint::GetByTermrowAndName(const QSqlDatabase &aCon, int aTermrowSeqNo,
                                                            const QString &aName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW AND TERM_NO = :NAME "
                                "ORDER BY TERM_SEQ_NO"));
    query.setIntParam(QStringLiteral("ROW"), aTermrowSeqNo);
    query.setStringParam(QStringLiteral("NAME"), aName);
    query.open();
    if (query.eof())
        return nullptr;
    auto point = readPoint(query);
    point->TERM_NO = aName;
    point->TERM_ROW_SEQ_NO = aTermrowSeqNo;
    return point;
}

TObjList<TTermPoint> TTermPoint::LoadByTermRowSeqNo(const QSqlDatabase &aCon, int aTermRowSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW ORDER BY TERM_SEQ_NO"));
    query.setIntParam(QStringLiteral("ROW"), aTermRowSeqNo);
    query.open();
    TObjList<TTermPoint> list;
    for (; !query.eof(); query.next())
        list.push_back(readPoint(query));
    return list;
}

void TTermPoint::Update(const QSqlDatabase &aCon, const TTermPoint &aTermPoint)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE TERMPOINT SET TERM_NO = :NO, TERM_NO_DESC = :DESCR, TERM_ROW_SEQ_NO = :ROW, "
                                "UPDATED_DATE = %1, UPDATED_BY = :pUSER WHERE TERM_SEQ_NO = :KEY")
                     .arg(query.dialect().now()));
    bindPoint(query, aTermPoint);
    query.setIntParam(QStringLiteral("KEY"), aTermPoint.TERM_SEQ_NO);
    query.exec();
}

bool TTermPoint::Delete(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("DELETE FROM TERMPOINT WHERE TERM_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.exec();
    return true;
}

void TTermPoint::Save(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO TERMPOINT (TERM_NO, TERM_NO_DESC, TERM_ROW_SEQ_NO, TERM_ALPHA_CODE, "
                                "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:NO, :DESCR, :ROW, 'A', %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    bindPoint(query, *this);
    TERM_SEQ_NO = int(query.execInsertReturning(QStringLiteral("TERM_SEQ_NO")));
}
