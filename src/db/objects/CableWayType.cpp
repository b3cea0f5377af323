#include "CableWayType.h"

#include "DbModify.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "DbTextParam.h"
#include "NaturalKey.h"
#include "NotImplemented.h"
#include "ObjectError.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
const QStringList kColumns{
    QStringLiteral("CWT_NAME"),          QStringLiteral("CWT_DESCRIPTION"),     QStringLiteral("CWT_SHAPE_SEQ_NO"),
    QStringLiteral("CWT_WIDTH"),         QStringLiteral("CWT_DEPTH"),           QStringLiteral("CWT_DIAMETER"),
    QStringLiteral("CWT_FRAME_WIDTH"),   QStringLiteral("CWT_FRAME_DEPTH"),     QStringLiteral("CWT_FRAME_COUNT"),
    QStringLiteral("CWT_NORMAL_SPAN"),   QStringLiteral("CWT_NORMAL_LOAD"),     QStringLiteral("CWT_DEF_FILL_FACTOR"),
    QStringLiteral("CWT_DEF_WEIGHT_FACTOR"), QStringLiteral("CWT_INSERTED_DATE"), QStringLiteral("CWT_INSERTED_BY"),
    QStringLiteral("CWT_UPDATED_DATE"),  QStringLiteral("CWT_UPDATED_BY")};

QDateTime stampedDate(const QDateTime &aDate)
{
    return aDate.isValid() ? aDate : QDateTime::currentDateTime();
}

QString stampedUser(const QString &aUser)
{
    return aUser.isEmpty() ? CurrentDbUserId : aUser;
}

const TNaturalKey &nameKey()
{
    static const TNaturalKey key(QStringLiteral("CABLEWAY_TYPE"), QStringLiteral("CWT_NAME"), QStringLiteral("CWT_SEQ_NO"));
    return key;
}

void requireFreeName(const QSqlDatabase &aCon, const TCableWayType &aCwt, int aSelf)
{
    if (nameKey().Taken(aCon, aCwt.CWT_NAME, aSelf))
        throw TObjectError(QStringLiteral("A cableway with the name: %1 already exists in the database").arg(TrimText(aCwt.CWT_NAME)));
}

void bindColumns(TQvxSQLQuery &aQuery, const TCableWayType &aCwt, const QString &aName)
{
    SetTextParam(aQuery, QStringLiteral("CWT_NAME"), aName);
    SetTextParam(aQuery, QStringLiteral("CWT_DESCRIPTION"), TrimText(aCwt.CWT_DESCRIPTION));
    aQuery.setIntParam(QStringLiteral("CWT_SHAPE_SEQ_NO"), aCwt.CWT_SHAPE_SEQ_NO);
    aQuery.setFloatParam(QStringLiteral("CWT_WIDTH"), aCwt.CWT_WIDTH);
    aQuery.setFloatParam(QStringLiteral("CWT_DEPTH"), aCwt.CWT_DEPTH);
    aQuery.setFloatParam(QStringLiteral("CWT_DIAMETER"), aCwt.CWT_DIAMETER);
    aQuery.setFloatParam(QStringLiteral("CWT_FRAME_WIDTH"), aCwt.CWT_FRAME_WIDTH);
    aQuery.setFloatParam(QStringLiteral("CWT_FRAME_DEPTH"), aCwt.CWT_FRAME_DEPTH);
    aQuery.setIntParam(QStringLiteral("CWT_FRAME_COUNT"), aCwt.CWT_FRAME_COUNT);
    aQuery.setFloatParam(QStringLiteral("CWT_NORMAL_SPAN"), aCwt.CWT_NORMAL_SPAN);
    aQuery.setFloatParam(QStringLiteral("CWT_NORMAL_LOAD"), aCwt.CWT_NORMAL_LOAD);
    aQuery.setFloatParam(QStringLiteral("CWT_DEF_FILL_FACTOR"), aCwt.CWT_DEF_FILL_FACTOR);
    aQuery.setFloatParam(QStringLiteral("CWT_DEF_WEIGHT_FACTOR"), aCwt.CWT_DEF_WEIGHT_FACTOR);
    // The columns are NOT NULL: a record without a stamp gets one now.
    aQuery.setDateTimeParam(QStringLiteral("CWT_INSERTED_DATE"), stampedDate(aCwt.CWT_INSERTED_DATE));
    aQuery.setStringParam(QStringLiteral("CWT_INSERTED_BY"), stampedUser(aCwt.CWT_INSERTED_BY));
    aQuery.setDateTimeParam(QStringLiteral("CWT_UPDATED_DATE"), stampedDate(aCwt.CWT_UPDATED_DATE));
    aQuery.setStringParam(QStringLiteral("CWT_UPDATED_BY"), stampedUser(aCwt.CWT_UPDATED_BY));
}
} // namespace

std::unique_ptr<TCableWayType> TCableWayTypeUtils::ReadRow(const TQvxSQLQuery &aQuery)
{
    auto cwt = std::make_unique<TCableWayType>();
    cwt->CWT_SEQ_NO = aQuery.asInteger(QStringLiteral("CWT_SEQ_NO"));
    cwt->CWT_NAME = aQuery.asString(QStringLiteral("CWT_NAME"));
    cwt->CWT_DESCRIPTION = aQuery.asString(QStringLiteral("CWT_DESCRIPTION"));
    cwt->CWT_SHAPE_SEQ_NO = aQuery.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO"));
    cwt->CWT_WIDTH = float(aQuery.asFloat(QStringLiteral("CWT_WIDTH")));
    cwt->CWT_DEPTH = float(aQuery.asFloat(QStringLiteral("CWT_DEPTH")));
    cwt->CWT_DIAMETER = float(aQuery.asFloat(QStringLiteral("CWT_DIAMETER")));
    cwt->CWT_FRAME_WIDTH = float(aQuery.asFloat(QStringLiteral("CWT_FRAME_WIDTH")));
    cwt->CWT_FRAME_DEPTH = float(aQuery.asFloat(QStringLiteral("CWT_FRAME_DEPTH")));
    cwt->CWT_FRAME_COUNT = aQuery.asInteger(QStringLiteral("CWT_FRAME_COUNT"));
    cwt->CWT_NORMAL_SPAN = float(aQuery.asFloat(QStringLiteral("CWT_NORMAL_SPAN")));
    cwt->CWT_NORMAL_LOAD = float(aQuery.asFloat(QStringLiteral("CWT_NORMAL_LOAD")));
    cwt->CWT_DEF_FILL_FACTOR = float(aQuery.asFloat(QStringLiteral("CWT_DEF_FILL_FACTOR")));
    cwt->CWT_DEF_WEIGHT_FACTOR = float(aQuery.asFloat(QStringLiteral("CWT_DEF_WEIGHT_FACTOR")));
    cwt->CWT_INSERTED_DATE = aQuery.asDateTime(QStringLiteral("CWT_INSERTED_DATE"));
    cwt->CWT_INSERTED_BY = aQuery.asRawString(QStringLiteral("CWT_INSERTED_BY"));
    cwt->CWT_UPDATED_DATE = aQuery.asDateTime(QStringLiteral("CWT_UPDATED_DATE"));
    cwt->CWT_UPDATED_BY = aQuery.asRawString(QStringLiteral("CWT_UPDATED_BY"));
    return cwt;
}

TObjList<TCableWayType> TCableWayTypeUtils::LoadAllCableWayTypes(const QSqlDatabase &AConnection,
                                                                 const QString &CableWayTypeFilter)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("SELECT * FROM CABLEWAY_TYPE WHERE 1 = 1"));
    AddSearchCondition(query, QStringLiteral("CWT_NAME"), QStringLiteral("FILTER"), CableWayTypeFilter);
    query.add(QStringLiteral("ORDER BY CWT_NAME"));
    query.open();
    TObjList<TCableWayType> list;
    for (; !query.eof(); query.next())
        list.push_back(ReadRow(query));
    return list;
}

void TCableWayTypeUtils::SaveNewCablewayType(const QSqlDatabase &AConnection, TCableWayType &ACwt)
{
    TDbTransaction::run(AConnection, [&] {
        requireFreeName(AConnection, ACwt, 0);
        TQvxSQLQuery query(AConnection);
        QStringList params;
        for (const QString &column : kColumns)
            params << QLatin1Char(':') + column;
        query.setSql(QStringLiteral("INSERT INTO CABLEWAY_TYPE (%1) VALUES (%2)")
                         .arg(kColumns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        bindColumns(query, ACwt, ACwt.CWT_NAME);
        ACwt.CWT_SEQ_NO = int(query.execInsertReturning(QStringLiteral("CWT_SEQ_NO")));
    });
}

void TCableWayTypeUtils::UpdateCableWayType(const QSqlDatabase &AConnection, const TCableWayType &ACwt)
{
    TDbTransaction::run(AConnection, [&] {
        requireFreeName(AConnection, ACwt, ACwt.CWT_SEQ_NO);
        TQvxSQLQuery query(AConnection);
        QStringList sets;
        for (const QString &column : kColumns)
            sets << QStringLiteral("%1 = :%1").arg(column);
        query.setSql(QStringLiteral("UPDATE CABLEWAY_TYPE SET %1 WHERE CWT_SEQ_NO = :KEY").arg(sets.join(QStringLiteral(", "))));
        bindColumns(query, ACwt, TrimText(ACwt.CWT_NAME));
        query.setIntParam(QStringLiteral("KEY"), ACwt.CWT_SEQ_NO);
        query.exec();
    });
}

void TCableWayTypeUtils::DeleteCableWayType(const QSqlDatabase &AConnection, const TCableWayType &ACwt)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("DELETE FROM CABLEWAY_TYPE WHERE CWT_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), ACwt.CWT_SEQ_NO);
    query.exec();
}

bool TCableWayTypeUtils::DeleteCableWayType(const QSqlDatabase &AConnection, int aSeqNo)
{
    return DeleteByKey(AConnection, QStringLiteral("CABLEWAY_TYPE"), QStringLiteral("CWT_SEQ_NO"), aSeqNo);
}

int TCableWayTypeUtils::GetCablewayTypeSeqNo(const QSqlDatabase &AConnection, const QString &ACWT_NAME)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("SELECT CWT_SEQ_NO FROM CABLEWAY_TYPE WHERE CWT_NAME = :CWT_NAME ORDER BY CWT_SEQ_NO"));
    query.setStringParam(QStringLiteral("CWT_NAME"), ACWT_NAME);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

bool TCableWayTypeUtils::DoesCablewayTypeName_Exists(const QSqlDatabase &AConnection, const QString &ACWT_NAME)
{
    return nameKey().Taken(AConnection, ACWT_NAME);
}

void TCableWayTypeUtils::UpdateCableways_ForChangeOfCWT_SPEC_For_CableWayType()
{
    throw TNotImplementedError(QStringLiteral("Is not implmented yet. Please contact Tarvelin"));
}

TCableWayTypeCache::TCableWayTypeCache(const QSqlDatabase &AConnection)
    : FConnection(AConnection)
{
    RefreshCache();
}

void TCableWayTypeCache::RefreshCache()
{
    std::unordered_map<int, std::unique_ptr<TCableWayType>> fresh;
    TQvxSQLQuery query(FConnection);
    query.setSql(QStringLiteral("SELECT * FROM CABLEWAY_TYPE"));
    query.open();
    for (; !query.eof(); query.next()) {
        auto cwt = TCableWayTypeUtils::ReadRow(query);
        const int key = cwt->CWT_SEQ_NO;
        fresh.emplace(key, std::move(cwt));
    }
    swap(fresh);
}

TKeyedItems TCableWayTypeCache::AddToCombo() const
{
    TKeyedItems items;
    for (const auto &[key, cwt] : *this)
        items.append({TrimText(cwt->CWT_NAME), cwt->CWT_SEQ_NO});
    SortKeyedItems(items);
    return items;
}
