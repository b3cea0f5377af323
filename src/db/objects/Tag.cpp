#include "Tag.h"

#include "DbModify.h"
#include "DbTransaction.h"
#include "ObjectError.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"

namespace {
QString withDescription(const QString &aText, const QString &aDescription)
{
    return aDescription.isEmpty() ? aText : aText + QStringLiteral(" (") + aDescription + QLatin1Char(')');
}

// The data texts shared by insert and update (SYSTEM_NO refers to FUNC_SYSTEM: NULL when empty).
void bindTexts(TQvxSQLQuery &aQuery, const TTag &aTag)
{
    SetTextParam(aQuery, QStringLiteral("TAG_NO"), aTag.TAG_NO);
    SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), aTag.DESCRIPTION);
    SetTextParam(aQuery, QStringLiteral("TAG_TYPE"), aTag.TAG_TYPE);
    SetTextParam(aQuery, QStringLiteral("PROJECT_CODE"), aTag.PROJECT_CODE);
    SetTextParam(aQuery, QStringLiteral("LOCATION_CODE"), aTag.LOCATION_CODE);
    SetTextParam(aQuery, QStringLiteral("CONTRACTOR_CODE"), aTag.CONTRACTOR_CODE);
    aQuery.SetStringParamWNull(QStringLiteral("SYSTEM_NO"), aTag.SYSTEM_NO);
    SetTextParam(aQuery, QStringLiteral("DISCIPLINE_CODE"), aTag.DISCIPLINE_CODE);
    SetTextParam(aQuery, QStringLiteral("REMARK"), aTag.REMARK);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
}

// One end of the wires: the connection column and its connection point.
QString connectionSelect(const QString &aTermColumn, const QString &aPointColumn, const QString &aSide,
                         int aTermrowSeqNo, int aTermSeqNo)
{
    QString select = QStringLiteral(
        "SELECT TR.TERM_ROW_ID1, TR.DESCRIPTION, TP.TERM_NO, TP.TERM_NO_DESC, TP.TERM_SEQ_NO, CW.WIRE_GROUP, "
        "CW.WIRE_NO, CW.WIRE_COLOR, CW.CABLE_WIRE_SEQ_NO, C.CONN_SEQ_NO, '%1' AS SIDE, C.%2 AS CONNECTIONPOINT, "
        "CA.CABLE_NAME FROM TERMROW TR JOIN TERMPOINT TP ON TP.TERM_ROW_SEQ_NO = TR.TERM_ROW_SEQ_NO "
        "JOIN CONN C ON C.%3 = TP.TERM_SEQ_NO JOIN CABLE_WIRE CW ON CW.CABLE_WIRE_SEQ_NO = C.CABLE_WIRE_SEQ_NO "
        "JOIN CABLE CA ON CA.CABLE_SEQ_NO = CW.TAG_SEQ_NO WHERE TR.TAG_SEQ_NO = :TAG")
                         .arg(aSide, aPointColumn, aTermColumn);
    if (aTermrowSeqNo >= 0)
        select += QStringLiteral(" AND TR.TERM_ROW_SEQ_NO = :ROW");
    if (aTermSeqNo >= 0)
        select += QStringLiteral(" AND TP.TERM_SEQ_NO = :TERM");
    return select;
}
} // namespace

void TTag::Save(const QSqlDatabase &aCon)
{
    if (TAG_CATEGORY.isEmpty())
        TAG_CATEGORY = QStringLiteral("PL");
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY, DESCRIPTION, TAG_TYPE, PROJECT_CODE, LOCATION_CODE, "
                                "CONTRACTOR_CODE, SYSTEM_NO, DISCIPLINE_CODE, REMARK, INSERTED_DATE, INSERTED_BY, "
                                "UPDATED_DATE, UPDATED_BY, OP_STATUS_HIST) VALUES (:TAG_NO, :TAG_CATEGORY, :DESCRIPTION, "
                                ":TAG_TYPE, :PROJECT_CODE, :LOCATION_CODE, :CONTRACTOR_CODE, :SYSTEM_NO, :DISCIPLINE_CODE, "
                                ":REMARK, %1, :pUSER, %1, :pUSER, :OP_STATUS_HIST)")
                     .arg(query.dialect().now()));
    bindTexts(query, *this);
    SetTextParam(query, QStringLiteral("TAG_CATEGORY"), TAG_CATEGORY);
    SetTextParam(query, QStringLiteral("OP_STATUS_HIST"), OP_STATUS_HIST);
    TAG_SEQ_NO = int(query.execInsertReturning(QStringLiteral("TAG_SEQ_NO")));
}

void TTag::Assign(const TTag &aTag)
{
    TAG_SEQ_NO = aTag.TAG_SEQ_NO;
    TAG_NO = aTag.TAG_NO;
    TAG_CATEGORY = aTag.TAG_CATEGORY;
    DESCRIPTION = aTag.DESCRIPTION;
    TAG_TYPE = aTag.TAG_TYPE;
    PROJECT_CODE = aTag.PROJECT_CODE;
    LOCATION_CODE = aTag.LOCATION_CODE;
    CONTRACTOR_CODE = aTag.CONTRACTOR_CODE;
    SYSTEM_NO = aTag.SYSTEM_NO;
    DISCIPLINE_CODE = aTag.DISCIPLINE_CODE;
    REMARK = aTag.REMARK;
}

std::unique_ptr<TTag> TTag::Copy() const
{
    auto copy = std::make_unique<TTag>();
    copy->Assign(*this);
    return copy;
}

bool TTag::EqualTo(const TTag &aTag) const
{
    return TAG_NO == aTag.TAG_NO && TAG_CATEGORY == aTag.TAG_CATEGORY && DESCRIPTION == aTag.DESCRIPTION
           && TAG_TYPE == aTag.TAG_TYPE && PROJECT_CODE == aTag.PROJECT_CODE && LOCATION_CODE == aTag.LOCATION_CODE
           && CONTRACTOR_CODE == aTag.CONTRACTOR_CODE && SYSTEM_NO == aTag.SYSTEM_NO
           && DISCIPLINE_CODE == aTag.DISCIPLINE_CODE && REMARK == aTag.REMARK;
}

QString TTermConnection::GetTermRowAndDesc() const
{
    return withDescription(TERM_ROW_ID1, TERM_ROW_DESCRIPTION);
}

QString TTermConnection::GetTermNoAndDesc() const
{
    return withDescription(TERM_NO, TERM_NO_DESC);
}

bool TTag_Utils::DoesTagExistInDb(const QSqlDatabase &aCon, const QString &aTagNo)
{
    return GetTagSeqNo(aCon, aTagNo) != -1;
}

int TTag_Utils::GetTagSeqNo(const QSqlDatabase &aCon, const QString &aTagNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_NO = :TAG_NO ORDER BY TAG_SEQ_NO"));
    query.setStringParam(QStringLiteral("TAG_NO"), aTagNo);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

std::unique_ptr<TTag> TTag_Utils::GetTagFromDb(const QSqlDatabase &aCon, int aTAG_SEQ_NO)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM TAG WHERE TAG_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aTAG_SEQ_NO);
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("No tag found for Seq. no: %1").arg(aTAG_SEQ_NO));
    auto tag = std::make_unique<TTag>();
    tag->TAG_SEQ_NO = query.asInteger(QStringLiteral("TAG_SEQ_NO"));
    for (auto [field, column] : {std::pair{&TTag::TAG_NO, "TAG_NO"}, {&TTag::TAG_CATEGORY, "TAG_CATEGORY"},
                                 {&TTag::DESCRIPTION, "DESCRIPTION"}, {&TTag::TAG_TYPE, "TAG_TYPE"},
                                 {&TTag::PROJECT_CODE, "PROJECT_CODE"}, {&TTag::LOCATION_CODE, "LOCATION_CODE"},
                                 {&TTag::CONTRACTOR_CODE, "CONTRACTOR_CODE"}, {&TTag::SYSTEM_NO, "SYSTEM_NO"},
                                 {&TTag::DISCIPLINE_CODE, "DISCIPLINE_CODE"}, {&TTag::REMARK, "REMARK"},
                                 {&TTag::INSERTED_BY, "INSERTED_BY"}, {&TTag::UPDATED_BY, "UPDATED_BY"},
                                 {&TTag::OP_STATUS_HIST, "OP_STATUS_HIST"}})
        (*tag).*field = query.asRawString(QString::fromLatin1(column));
    tag->INSERTED_DATE = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    tag->UPDATED_DATE = query.asDateTime(QStringLiteral("UPDATED_DATE"));
    return tag;
}

void TTag_Utils::UpdateTag(const QSqlDatabase &aCon, const TTag &aTag)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE TAG SET TAG_NO = :TAG_NO, TAG_TYPE = :TAG_TYPE, DESCRIPTION = :DESCRIPTION, "
                                "PROJECT_CODE = :PROJECT_CODE, LOCATION_CODE = :LOCATION_CODE, "
                                "CONTRACTOR_CODE = :CONTRACTOR_CODE, SYSTEM_NO = :SYSTEM_NO, "
                                "DISCIPLINE_CODE = :DISCIPLINE_CODE, REMARK = :REMARK, UPDATED_DATE = %1, "
                                "UPDATED_BY = :pUSER WHERE TAG_SEQ_NO = :KEY")
                     .arg(query.dialect().now()));
    bindTexts(query, aTag);
    query.setIntParam(QStringLiteral("KEY"), aTag.TAG_SEQ_NO);
    query.exec();
}

bool TTag_Utils::DeleteTag(const QSqlDatabase &aCon, int aTag_seq_no, QString &aErrorMessage)
{
    try {
        // The query outlives the transaction: a failed statement is rolled back before it goes.
        TQvxSQLQuery query(aCon);
        TDbTransaction transaction(aCon);
        query.setSql(QStringLiteral("DELETE FROM TAG_DOC WHERE TAG_SEQ_NO = :KEY AND TAG_CATEGORY = 'PL'"));
        query.setIntParam(QStringLiteral("KEY"), aTag_seq_no);
        query.exec();
        query.setSql(QStringLiteral("DELETE FROM TAG WHERE TAG_SEQ_NO = :KEY"));
        query.setIntParam(QStringLiteral("KEY"), aTag_seq_no);
        query.exec();
        transaction.commit();
        return true;
    } catch (const std::exception &) {
        aErrorMessage = QStringLiteral("Cannot delete tag");
        return false;
    }
}

TObjList<TTermConnection> TTag_Utils::GetTermConnections(const QSqlDatabase &aCon, int aTAG_SEQ_NO, int aTermrowSeqNo,
                                                         int aTermSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(connectionSelect(QStringLiteral("FROM_TERM_SEQ_NO"), QStringLiteral("FROM_CONN_POINT"),
                                  QStringLiteral("From"), aTermrowSeqNo, aTermSeqNo));
    query.add(QStringLiteral("UNION ALL"));
    query.add(connectionSelect(QStringLiteral("TO_TERM_SEQ_NO"), QStringLiteral("TO_CONN_POINT"), QStringLiteral("To"),
                               aTermrowSeqNo, aTermSeqNo));
    query.add(QStringLiteral("ORDER BY 1, 3"));
    query.setIntParam(QStringLiteral("TAG"), aTAG_SEQ_NO);
    if (aTermrowSeqNo >= 0)
        query.setIntParam(QStringLiteral("ROW"), aTermrowSeqNo);
    if (aTermSeqNo >= 0)
        query.setIntParam(QStringLiteral("TERM"), aTermSeqNo);
    query.open();
    TObjList<TTermConnection> list;
    for (; !query.eof(); query.next()) {
        auto row = std::make_unique<TTermConnection>();
        row->TAG_SEQ_NO = aTAG_SEQ_NO;
        row->CONN_SEQ_NO = query.asInteger(QStringLiteral("CONN_SEQ_NO"));
        row->TERM_SEQ_NO = query.asInteger(QStringLiteral("TERM_SEQ_NO"));
        row->CABLE_SIDE = query.asString(QStringLiteral("SIDE"));
        row->TERM_ROW_ID1 = query.asString(QStringLiteral("TERM_ROW_ID1"));
        row->TERM_ROW_DESCRIPTION = query.asString(QStringLiteral("DESCRIPTION"));
        row->TERM_NO = query.asString(QStringLiteral("TERM_NO"));
        row->TERM_NO_DESC = query.asString(QStringLiteral("TERM_NO_DESC"));
        row->CABLE_NAME = query.asString(QStringLiteral("CABLE_NAME"));
        row->CABLE_WIRE_SEQ_NO = query.asInteger(QStringLiteral("CABLE_WIRE_SEQ_NO"));
        row->WIRE_GROUP = query.asString(QStringLiteral("WIRE_GROUP"));
        row->WIRE_NO = query.asString(QStringLiteral("WIRE_NO"));
        row->WIRE_COLOR = query.asString(QStringLiteral("WIRE_COLOR"));
        row->CONNECTION_POINT = query.asString(QStringLiteral("CONNECTIONPOINT"));
        list.push_back(std::move(row));
    }
    return list;
}
