#include "Cable.h"

#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbObj.h"
#include "DbRowStamp.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "DomainSettings.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>
#include <utility>

namespace {
const QString kKeyCondition = QStringLiteral(" WHERE CABLE_SEQ_NO = :KEY");
// What the cable page says when a name is taken, also when the unique index refuses it.
const QString kNameUsed = QStringLiteral("The name is already used.");
const TDbRowStamp kCableStamp(QStringLiteral("CABLE"), QStringLiteral("CABLE_SEQ_NO"), QString(), QStringLiteral("cable"));

bool nearlyEqual(double aA, double aB)
{
    return std::fabs(aA - aB) <= 0.0001 + 1e-12;
}

QString noCableMessage(int aKey)
{
    return QStringLiteral("No cable found for Seq. no: ") + QString::number(aKey);
}

void requireLengths(const TCable &aCable)
{
    const std::pair<const char *, double> lengths[] = {
        {"from tara", aCable.FROM_TARA_LEN}, {"to tara", aCable.TO_TARA_LEN},   {"maximum", aCable.MAX_LEN},
        {"estimated", aCable.ESTIMATED_LEN}, {"routed", aCable.ROUTED_LEN},     {"pulled", aCable.PULLED_LEN},
        {"installed", aCable.INSTALLED_LEN}};
    for (const auto &[name, value] : lengths)
        if (value < 0)
            throw TObjectError(QStringLiteral("The %1 length of cable \"%2\" must not be negative (%3 m).")
                                   .arg(QString::fromLatin1(name), aCable.CABLE_NAME, FormatFloat3(value)));
}

void readCable(const TQvxSQLQuery &aQuery, TCable &aCable)
{
    aCable.CABLE_TYPE = aQuery.asString(QStringLiteral("CABLE_TYPE"));
    aCable.SEGREGATION_CODE = aQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    aCable.FROM_TAG_SEQ_NO = aQuery.asInteger(QStringLiteral("FROM_TAG_SEQ_NO"));
    aCable.TO_TAG_SEQ_NO = aQuery.asInteger(QStringLiteral("TO_TAG_SEQ_NO"));
    aCable.FROM_NODE_SEQ_NO = aQuery.asInteger(QStringLiteral("FROM_NODE_SEQ_NO"));
    aCable.TO_NODE_SEQ_NO = aQuery.asInteger(QStringLiteral("TO_NODE_SEQ_NO"));
    aCable.DRUM_SEQ_NO = aQuery.asInteger(QStringLiteral("DRUM_SEQ_NO"));
    aCable.FROM_GLAND_SEQ_NO = aQuery.asInteger(QStringLiteral("FROM_GLAND_SEQ_NO"));
    aCable.TO_GLAND_SEQ_NO = aQuery.asInteger(QStringLiteral("TO_GLAND_SEQ_NO"));
    aCable.FROM_TARA_LEN = aQuery.asFloat(QStringLiteral("FROM_TARA_LEN"));
    aCable.TO_TARA_LEN = aQuery.asFloat(QStringLiteral("TO_TARA_LEN"));
    aCable.MAX_LEN = aQuery.asFloat(QStringLiteral("MAX_LEN"));
    aCable.ESTIMATED_LEN = aQuery.asFloat(QStringLiteral("ESTIMATED_LEN"));
    aCable.ROUTED_LEN = aQuery.asFloat(QStringLiteral("ROUTED_LEN"));
    aCable.PULLED_LEN = aQuery.asFloat(QStringLiteral("PULLED_LEN"));
    aCable.PHASES = aQuery.asInteger(QStringLiteral("PHASES"));
    aCable.POWER_FACTOR = aQuery.asFloat(QStringLiteral("POWER_FACTOR"));
    aCable.VOLTAGE = aQuery.asFloat(QStringLiteral("VOLTAGE"));
    aCable.CURRENT = aQuery.asFloat(QStringLiteral("CURRENT"));
    aCable.MAX_VD = aQuery.asFloat(QStringLiteral("MAX_VD"));
    aCable.SHEATH_COLOR = aQuery.asString(QStringLiteral("SHEATH_COLOR"));
    aCable.INSERTED_DATE = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    aCable.INSERTED_BY = aQuery.asRawString(QStringLiteral("INSERTED_BY"));
    aCable.UPDATED_DATE = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    aCable.UPDATED_BY = aQuery.asRawString(QStringLiteral("UPDATED_BY"));
    aCable.CONN_REMARK = aQuery.asString(QStringLiteral("CONN_REMARK"));
    aCable.INSTALLED_LEN = aQuery.asFloat(QStringLiteral("INSTALLED_LEN"));
    aCable.CURR_CORR_FACTOR = aQuery.asFloat(QStringLiteral("CURR_CORR_FACTOR"));
    aCable.CALC_VD_NORMAL = aQuery.asFloat(QStringLiteral("CALC_VD_NORMAL"));
    aCable.CALC_VD_START = aQuery.asFloat(QStringLiteral("CALC_VD_START"));
    aCable.START_POWER_FACTOR = aQuery.asFloat(QStringLiteral("START_POWER_FACTOR"));
    aCable.START_CURRENT_FACTOR = aQuery.asFloat(QStringLiteral("START_CURRENT_FACTOR"));
    aCable.MAX_START_VD = aQuery.asFloat(QStringLiteral("MAX_START_VD"));
    aCable.EDITING_DATE = aQuery.asDateTime(QStringLiteral("EDITING_DATE"));
    aCable.EDITING_BY = aQuery.asRawString(QStringLiteral("EDITING_BY"));
    aCable.INSTALLATION_REFERENCE_METHOD = aQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    aCable.CABLE_NAME = aQuery.asRawString(QStringLiteral("CABLE_NAME"));
    aCable.DESCRIPTION = aQuery.asRawString(QStringLiteral("DESCRIPTION"));
    aCable.PROJECT_CODE = aQuery.asRawString(QStringLiteral("PROJECT_CODE"));
    aCable.LOCATION_CODE = aQuery.asRawString(QStringLiteral("LOCATION_CODE"));
    aCable.CONTRACTOR_CODE = aQuery.asRawString(QStringLiteral("CONTRACTOR_CODE"));
    aCable.SYSTEM_NO = aQuery.asRawString(QStringLiteral("SYSTEM_NO"));
    aCable.DISCIPLINE_CODE = aQuery.asRawString(QStringLiteral("DISCIPLINE_CODE"));
    aCable.REMARK = aQuery.asRawString(QStringLiteral("REMARK"));
    aCable.OP_STATUS_HIST = aQuery.asRawString(QStringLiteral("OP_STATUS_HIST"));
}

// The columns a save writes (all but the name, the stamps, the statuses and the histories),
// each with its parameter.
struct TCableColumn {
    QString name;
    QString param;
};

const QList<TCableColumn> &cableColumns()
{
    static const QList<TCableColumn> columns = [] {
        QList<TCableColumn> list;
        for (const char *name : {"CABLE_TYPE", "SEGREGATION_CODE", "FROM_TAG_SEQ_NO", "TO_TAG_SEQ_NO", "FROM_NODE_SEQ_NO",
                                 "TO_NODE_SEQ_NO", "DRUM_SEQ_NO", "FROM_GLAND_SEQ_NO", "TO_GLAND_SEQ_NO", "FROM_TARA_LEN",
                                 "TO_TARA_LEN", "MAX_LEN", "ESTIMATED_LEN", "ROUTED_LEN", "PULLED_LEN", "PHASES",
                                 "POWER_FACTOR", "VOLTAGE", "CURRENT", "MAX_VD", "SHEATH_COLOR", "CONN_REMARK",
                                 "INSTALLED_LEN", "CURR_CORR_FACTOR", "CALC_VD_NORMAL", "CALC_VD_START",
                                 "START_POWER_FACTOR", "START_CURRENT_FACTOR", "MAX_START_VD", "EDITING_DATE",
                                 "EDITING_BY", "INSTALLATION_REFERENCE_METHOD", "DESCRIPTION", "PROJECT_CODE",
                                 "LOCATION_CODE", "CONTRACTOR_CODE", "DISCIPLINE_CODE", "REMARK", "SYSTEM_NO"})
            list << TCableColumn{QString::fromLatin1(name), QStringLiteral("C_") + QString::fromLatin1(name)};
        return list;
    }();
    return columns;
}

void bindCable(TQvxSQLQuery &aQuery, const TCable &aCable)
{
    const auto param = [](const char *aColumn) { return QStringLiteral("C_") + QString::fromLatin1(aColumn); };
    aQuery.SetStringParamWNull(param("CABLE_TYPE"), aCable.CABLE_TYPE);
    aQuery.setParam(param("SEGREGATION_CODE"), TrimText(aCable.SEGREGATION_CODE));
    aQuery.SetIntParamWNull(param("FROM_TAG_SEQ_NO"), aCable.FROM_TAG_SEQ_NO);
    aQuery.SetIntParamWNull(param("TO_TAG_SEQ_NO"), aCable.TO_TAG_SEQ_NO);
    aQuery.SetIntParamWNull(param("FROM_NODE_SEQ_NO"), aCable.FROM_NODE_SEQ_NO);
    aQuery.SetIntParamWNull(param("TO_NODE_SEQ_NO"), aCable.TO_NODE_SEQ_NO);
    aQuery.SetIntParamWNull(param("DRUM_SEQ_NO"), aCable.DRUM_SEQ_NO);
    aQuery.SetIntParamWNull(param("FROM_GLAND_SEQ_NO"), aCable.FROM_GLAND_SEQ_NO);
    aQuery.SetIntParamWNull(param("TO_GLAND_SEQ_NO"), aCable.TO_GLAND_SEQ_NO);
    const std::pair<const char *, double> numbers[] = {
        {"FROM_TARA_LEN", aCable.FROM_TARA_LEN},   {"TO_TARA_LEN", aCable.TO_TARA_LEN},
        {"MAX_LEN", aCable.MAX_LEN},               {"ESTIMATED_LEN", aCable.ESTIMATED_LEN},
        {"ROUTED_LEN", aCable.ROUTED_LEN},         {"PULLED_LEN", aCable.PULLED_LEN},
        {"POWER_FACTOR", aCable.POWER_FACTOR},     {"VOLTAGE", aCable.VOLTAGE},
        {"CURRENT", aCable.CURRENT},               {"MAX_VD", aCable.MAX_VD},
        {"INSTALLED_LEN", aCable.INSTALLED_LEN},   {"CURR_CORR_FACTOR", aCable.CURR_CORR_FACTOR},
        {"CALC_VD_NORMAL", aCable.CALC_VD_NORMAL}, {"CALC_VD_START", aCable.CALC_VD_START},
        {"START_POWER_FACTOR", aCable.START_POWER_FACTOR}, {"START_CURRENT_FACTOR", aCable.START_CURRENT_FACTOR},
        {"MAX_START_VD", aCable.MAX_START_VD}};
    for (const auto &[column, value] : numbers)
        aQuery.setFloatParam(param(column), value);
    aQuery.setIntParam(param("PHASES"), aCable.PHASES);
    aQuery.setParam(param("SHEATH_COLOR"), TrimText(aCable.SHEATH_COLOR));
    aQuery.setParam(param("CONN_REMARK"), TrimText(aCable.CONN_REMARK));
    aQuery.setDateTimeParam(param("EDITING_DATE"), aCable.EDITING_DATE);
    aQuery.setStringParam(param("EDITING_BY"), aCable.EDITING_BY);
    aQuery.setIntParam(param("INSTALLATION_REFERENCE_METHOD"), aCable.INSTALLATION_REFERENCE_METHOD);
    const std::pair<const char *, const QString *> texts[] = {
        {"DESCRIPTION", &aCable.DESCRIPTION},         {"PROJECT_CODE", &aCable.PROJECT_CODE},
        {"LOCATION_CODE", &aCable.LOCATION_CODE},     {"CONTRACTOR_CODE", &aCable.CONTRACTOR_CODE},
        {"DISCIPLINE_CODE", &aCable.DISCIPLINE_CODE}, {"REMARK", &aCable.REMARK}};
    for (const auto &[column, value] : texts)
        aQuery.setStringParam(param(column), *value);
    aQuery.SetStringParamWNull(param("SYSTEM_NO"), aCable.SYSTEM_NO);
}

// Runs a writer in its own transaction, or as a savepoint of the caller's, which must be open.
template <class Work>
void runWriter(const QSqlDatabase &aCon, bool aUseTransaction, const QString &aOperation, Work &&aWork)
{
    if (!aUseTransaction)
        TDbTransaction::requireActive(aCon, aOperation);
    TDbTransaction::run(aCon, aWork);
}

void runKeyed(const QSqlDatabase &aCon, const QString &aSql, int aKey)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setIntParam(QStringLiteral("KEY"), aKey);
    query.exec();
}
} // namespace

TCable::TCable()
    : CURR_CORR_FACTOR(DomainSettings().StdCurrentCorrectionFactor)
    , CALC_VD_NORMAL(DomainSettings().DefMaxNormalVd)
    , CALC_VD_START(DomainSettings().DefMaxStartVd)
{
}

bool TCable::EqualTo(const TCable &aCable) const
{
    const TCable &b = aCable;
    const bool textsEqual = CABLE_TYPE == b.CABLE_TYPE && SEGREGATION_CODE == b.SEGREGATION_CODE
                            && SHEATH_COLOR == b.SHEATH_COLOR && CONN_REMARK == b.CONN_REMARK
                            && CABLE_NAME == b.CABLE_NAME && DESCRIPTION == b.DESCRIPTION
                            && PROJECT_CODE == b.PROJECT_CODE && LOCATION_CODE == b.LOCATION_CODE
                            && CONTRACTOR_CODE == b.CONTRACTOR_CODE && SYSTEM_NO == b.SYSTEM_NO
                            && DISCIPLINE_CODE == b.DISCIPLINE_CODE && REMARK == b.REMARK
                            && OP_STATUS_HIST == b.OP_STATUS_HIST;
    const bool integersEqual = FROM_TAG_SEQ_NO == b.FROM_TAG_SEQ_NO && TO_TAG_SEQ_NO == b.TO_TAG_SEQ_NO
                               && FROM_NODE_SEQ_NO == b.FROM_NODE_SEQ_NO && TO_NODE_SEQ_NO == b.TO_NODE_SEQ_NO
                               && DRUM_SEQ_NO == b.DRUM_SEQ_NO && FROM_GLAND_SEQ_NO == b.FROM_GLAND_SEQ_NO
                               && TO_GLAND_SEQ_NO == b.TO_GLAND_SEQ_NO && PHASES == b.PHASES
                               && INSTALLATION_REFERENCE_METHOD == b.INSTALLATION_REFERENCE_METHOD;
    const std::pair<double, double> doubles[] = {
        {FROM_TARA_LEN, b.FROM_TARA_LEN},       {TO_TARA_LEN, b.TO_TARA_LEN},
        {MAX_LEN, b.MAX_LEN},                   {ESTIMATED_LEN, b.ESTIMATED_LEN},
        {ROUTED_LEN, b.ROUTED_LEN},             {PULLED_LEN, b.PULLED_LEN},
        {POWER_FACTOR, b.POWER_FACTOR},         {VOLTAGE, b.VOLTAGE},
        {CURRENT, b.CURRENT},                   {MAX_VD, b.MAX_VD},
        {INSTALLED_LEN, b.INSTALLED_LEN},       {CURR_CORR_FACTOR, b.CURR_CORR_FACTOR},
        {CALC_VD_NORMAL, b.CALC_VD_NORMAL},     {CALC_VD_START, b.CALC_VD_START},
        {START_POWER_FACTOR, b.START_POWER_FACTOR}, {START_CURRENT_FACTOR, b.START_CURRENT_FACTOR},
        {MAX_START_VD, b.MAX_START_VD}};
    for (const auto &[mine, theirs] : doubles)
        if (!nearlyEqual(mine, theirs))
            return false;
    return textsEqual && integersEqual;
}

// --- look up, load, save, delete ------------------------------------------------------------------

int TCable_Utils::GetCableSeqNo(const QSqlDatabase &aCon, const QString &aCableName)
{
    TQvxSQLQuery query(aCon);
    // MIN over the name index; "ORDER BY key LIMIT 1" lets PostgreSQL walk the whole key instead.
    query.setSql(QStringLiteral("SELECT MIN(CABLE_SEQ_NO) FROM CABLE WHERE CABLE_NAME = :NAME"));
    query.setStringParam(QStringLiteral("NAME"), aCableName);
    query.open();
    return query.eof() || query.value(0).isNull() ? -1 : query.asInteger(0);
}

bool TCable_Utils::DoesCableExistInDb(const QSqlDatabase &aCon, const QString &aCable_name)
{
    return GetCableSeqNo(aCon, aCable_name) > 0;
}

std::unique_ptr<TCable> TCable_Utils::GetCableFromDb(const QSqlDatabase &aCon, const QString &aCableName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = :NAME") + query.dialect().limit(2));
    query.setStringParam(QStringLiteral("NAME"), aCableName);
    query.open();
    if (query.eof())
        return nullptr;
    const int key = query.asInteger(0);
    query.next();
    if (!query.eof())
        return nullptr;
    return GetCableFromDb(aCon, key);
}

std::unique_ptr<TCable> TCable_Utils::GetCableFromDb(const QSqlDatabase &aCon, int aTAG_SEQ_NO)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CABLE") + kKeyCondition);
    query.setIntParam(QStringLiteral("KEY"), aTAG_SEQ_NO);
    query.open();
    if (query.eof())
        throw TObjectError(noCableMessage(aTAG_SEQ_NO));
    auto cable = std::make_unique<TCable>();
    cable->CABLE_SEQ_NO = aTAG_SEQ_NO;
    readCable(query, *cable);
    return cable;
}

void TCable_Utils::SaveNewCable(const QSqlDatabase &aCon, TCable &aCable, bool aUseTransaction)
{
    try {
        runWriter(aCon, aUseTransaction, QStringLiteral("Saving a new cable"), [&] {
            requireLengths(aCable);
            if (!TrimText(aCable.CABLE_NAME).isEmpty() && TDbCableTable::NameTaken(aCon, aCable.CABLE_NAME))
                throw TObjectError(kNameUsed);
            // One statement writes the whole row: the name, every column and both stamps.
            TQvxSQLQuery query(aCon);
            QStringList columns;
            QStringList values;
            for (const TCableColumn &column : cableColumns()) {
                columns << column.name;
                values << QLatin1Char(':') + column.param;
            }
            query.setSql(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, %1, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                        "VALUES (:NAME, %2, %3, :pINSERTED_BY, %3, :pINSERTED_BY) "
                                        "RETURNING CABLE_SEQ_NO, UPDATED_DATE, UPDATED_BY")
                             .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), query.dialect().now()));
            query.setStringParam(QStringLiteral("NAME"), aCable.CABLE_NAME);
            query.setStringParam(QStringLiteral("pINSERTED_BY"), CurrentDbUserId);
            bindCable(query, aCable);
            RefuseDuplicate(kNameUsed, [&] { query.open(); });
            aCable.CABLE_SEQ_NO = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
            aCable.UPDATED_DATE = query.asDateTime(QStringLiteral("UPDATED_DATE"));
            aCable.UPDATED_BY = query.asRawString(QStringLiteral("UPDATED_BY"));
        });
    } catch (const std::exception &error) {
        RaiseWrapped(QStringLiteral("Save new cable failed."), error);
    }
}

void TCable_Utils::UpdateCable(const QSqlDatabase &aCon, TCable &aCable, bool aUseTransaction)
{
    try {
        runWriter(aCon, aUseTransaction, QStringLiteral("Updating a cable"), [&] {
            requireLengths(aCable);
            WriteCable(aCon, aCable);
        });
    } catch (const std::exception &error) {
        RaiseWrapped(QStringLiteral("Cable update failed."), error);
    }
}

// One UPDATE of every column, only while the row still carries the stamp it was loaded with.
void TCable_Utils::WriteCable(const QSqlDatabase &aCon, TCable &aCable)
{
    TQvxSQLQuery query(aCon);
    QStringList assignments;
    for (const TCableColumn &column : cableColumns())
        assignments << column.name + QStringLiteral(" = :") + column.param;
    assignments << QStringLiteral("UPDATED_DATE = ") + query.dialect().now() << QStringLiteral("UPDATED_BY = :pUPDATED_BY");
    query.setSql(QStringLiteral("UPDATE CABLE SET ") + assignments.join(QStringLiteral(", ")) + kKeyCondition);
    query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
    bindCable(query, aCable);
    query.setIntParam(QStringLiteral("KEY"), aCable.CABLE_SEQ_NO);
    kCableStamp.save(query, aCable.CABLE_SEQ_NO, aCable.UPDATED_DATE, aCable.UPDATED_BY);
}

bool TCable_Utils::DeleteCable(const QSqlDatabase &aCon, int aTag_seq_no, QString &aErrorMessage)
{
    return DeleteCables(aCon, {aTag_seq_no}, aErrorMessage);
}

bool TCable_Utils::DeleteCables(const QSqlDatabase &aCon, const QList<int> &aKeys, QString &aErrorMessage)
{
    const std::pair<QString, QString> statements[] = {
        {QStringLiteral("DELETE FROM CONN WHERE CABLE_WIRE_SEQ_NO IN (SELECT CABLE_WIRE_SEQ_NO FROM CABLE_WIRE WHERE %K)"),
         QStringLiteral("TAG_SEQ_NO")},
        {QStringLiteral("DELETE FROM CABLE_WIRE WHERE %K"), QStringLiteral("TAG_SEQ_NO")},
        {QStringLiteral("DELETE FROM CABLE_ROUTE WHERE %K"), QStringLiteral("TAG_SEQ_NO")},
        {QStringLiteral("DELETE FROM TAG_DOC WHERE %K AND TAG_CATEGORY = 'CABLE'"), QStringLiteral("TAG_SEQ_NO")},
        {QStringLiteral("DELETE FROM CABLE_ROUTE_VIA WHERE %K"), QStringLiteral("ROV_TAG_SEQ_NO")},
        {QStringLiteral("DELETE FROM CABLE WHERE %K"), QStringLiteral("CABLE_SEQ_NO")}};
    try {
        TDbTransaction::run(aCon, [&] {
            for (const auto &[statement, column] : statements)
                RunOverKeys(aCon, statement, column, aKeys);
        });
        return true;
    } catch (const std::exception &) {
        aErrorMessage = QStringLiteral("Cannot delete cable");
        return false;
    }
}

// --- statuses and lengths -------------------------------------------------------------------------

QString TCable_Utils::SignatureColumn(int aStatusIndex, bool aForTest)
{
    if (aForTest && (aStatusIndex < 0 || aStatusIndex >= kCableStatusCount))
        throw TObjectError(QStringLiteral("Status index %1 is out of range.").arg(aStatusIndex));
    const bool testOnly = aStatusIndex == csTST || aStatusIndex == csPW;
    if (!StatusHasSignature(aStatusIndex) || (testOnly && !aForTest))
        throw TObjectError(QStringLiteral("Unknown status"));
    return StatusSignatureColumn(aStatusIndex);
}

void TCable_Utils::UpdateCableStatus(const QSqlDatabase &aCon, int aCableSeqNo, int aStatusIndex, bool aSet)
{
    const QString column = SignatureColumn(aStatusIndex, false);
    TDbObj *db = DomainSettings().Db;
    if (!db || db->SDACCon().connectionName() != aCon.connectionName())
        throw TObjectError(QStringLiteral("The main status cannot be stored: the project is not open."));
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("UPDATE CABLE SET %1 = %2, %1_DATE = %3, UPDATED_BY = :pUPDATED_BY, UPDATED_DATE = %4")
                         .arg(column, aSet ? QStringLiteral(":SIGNER") : QStringLiteral("NULL"),
                              aSet ? query.dialect().now() : QStringLiteral("NULL"), query.dialect().now())
                     + kKeyCondition);
        if (aSet)
            query.setStringParam(QStringLiteral("SIGNER"), CurrentDbUserId);
        query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
        query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
        query.exec();
        if (db->Table<TDbCableTable>().UpdateMainStatus(aCableSeqNo) == -2)
            throw TObjectError(QStringLiteral("The main status of the cable could not be stored."));
    });
}

bool TCable_Utils::HasStatus(const QSqlDatabase &aCon, int aCableSeqNo, int aStatusIndex)
{
    const QString column = SignatureColumn(aStatusIndex, true);
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT %1 FROM CABLE").arg(column) + kKeyCondition);
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.open();
    if (query.eof())
        throw TObjectError(noCableMessage(aCableSeqNo));
    return !query.asString(column).isEmpty();
}

bool TCable_Utils::IsCableReleased(const QSqlDatabase &aCon, int aCableSeqNo)
{
    return HasStatus(aCon, aCableSeqNo, csREL);
}

bool TCable_Utils::IsCableRouted(const QSqlDatabase &aCon, int aCableSeqNo)
{
    return HasStatus(aCon, aCableSeqNo, csROU);
}

void TCable_Utils::UpdateRoutedLength(const QSqlDatabase &aCon, int aTagSeqNo)
{
    UpdateRoutedLengths(aCon, QStringLiteral("= :KEY"), aTagSeqNo);
}

namespace {
const QString kRouteElementJoins = QStringLiteral(
    " FROM CABLE_ROUTE R LEFT JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO"
    " LEFT JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO"
    " LEFT JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO");

using TBindCables = std::function<void(TQvxSQLQuery &)>;

// Binds the list aCables to :KEYS.
TBindCables BindKeyList(const QList<int> &aCables)
{
    return [keys = KeyArrayText(aCables)](TQvxSQLQuery &aQuery) { aQuery.setStringParam(QStringLiteral("KEYS"), keys); };
}

// Raises when a route row of the cables "R.TAG_SEQ_NO aCables" no longer reaches its segment,
// cableway and node connection.
void RaiseOnBrokenRoutes(const QSqlDatabase &aCon, const QString &aCables, const TBindCables &aBind)
{
    TQvxSQLQuery broken(aCon);
    broken.setSql(QStringLiteral("SELECT MIN(R.TAG_SEQ_NO)") + kRouteElementJoins
                  + QStringLiteral(" WHERE R.TAG_SEQ_NO %1 AND NCO.NCO_SEQ_NO IS NULL").arg(aCables));
    aBind(broken);
    broken.open();
    if (!broken.value(0).isNull())
        throw TObjectError(QStringLiteral("The route of cable %1 runs through a segment, cableway or node connection "
                                          "that no longer exists.")
                               .arg(broken.asInteger(0)));
}

// The route rows of the cables "R.TAG_SEQ_NO aCables" as E, each beside the one before it in its
// cable's route (LAG), keyed by CABLE_KEY.
QString RouteElements(const QString &aCables)
{
    QStringList elementColumns{QStringLiteral("R.TAG_SEQ_NO AS CABLE_KEY"), QStringLiteral("R.ORDER_NO"), QStringLiteral("CWY.CWY_LENGTH"),
                               QStringLiteral("NCO.NCO_FROM_NODE_SEQ_NO AS F"), QStringLiteral("NCO.NCO_TO_NODE_SEQ_NO AS T")};
    for (const char *end : {"FROM", "TO"})
        for (const char *axis : {"X", "Y", "Z"})
            elementColumns << QStringLiteral("CWY.CWY_%1_D%2 AS %3_D%2").arg(QLatin1String(end), QLatin1String(axis),
                                                                          QLatin1String(end[0] == 'F' ? "F" : "T"));
    QStringList previous;
    for (const char *column : {"F", "T", "F_DX", "F_DY", "F_DZ", "T_DX", "T_DY", "T_DZ"})
        previous << QStringLiteral("LAG(%1) OVER W AS P_%1").arg(QLatin1String(column));
    return QStringLiteral("(SELECT X.*, %1 FROM (SELECT %2%3 WHERE R.TAG_SEQ_NO %4) X "
                          "WINDOW W AS (PARTITION BY X.CABLE_KEY ORDER BY X.ORDER_NO)) E")
        .arg(previous.join(QStringLiteral(", ")), elementColumns.join(QStringLiteral(", ")), kRouteElementJoins, aCables);
}

// The length of a route over its elements E: the cableway lengths plus, where two cableways
// meet at a node, the jump between their end offsets there.
QString RouteLengthSum()
{
    const auto jump = [](const char *aMine, const char *aTheirs) {
        QStringList axes;
        for (const char *axis : {"X", "Y", "Z"})
            axes << QStringLiteral("ABS(E.%1_D%3 - E.P_%2_D%3)").arg(QLatin1String(aMine), QLatin1String(aTheirs), QLatin1String(axis));
        return QStringLiteral("CASE WHEN E.%1 = E.P_%2 THEN %3 ELSE 0 END")
            .arg(QLatin1String(aMine), QLatin1String(aTheirs), axes.join(QStringLiteral(" + ")));
    };
    return QStringLiteral("SUM(E.CWY_LENGTH + CASE WHEN E.P_F IS NULL THEN 0 ELSE %1 + %2 + %3 + %4 END)")
        .arg(jump("F", "T"), jump("F", "F"), jump("T", "F"), jump("T", "T"));
}
} // namespace

void TCable_Utils::UpdateRoutedLengths(const QSqlDatabase &aCon, const QString &aCables, int aKey)
{
    UpdateRoutedLengths(aCon, aCables, [aKey](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("KEY"), aKey); });
}

// Each cable's route summed where the cable is updated.
void TCable_Utils::UpdateRoutedLengths(const QSqlDatabase &aCon, const QString &aCables, const TBindCables &aBind)
{
    RaiseOnBrokenRoutes(aCon, aCables, aBind);
    TQvxSQLQuery update(aCon);
    update.setSql(QStringLiteral("UPDATE CABLE SET ROUTED_LEN = COALESCE((SELECT %1 FROM %2), 0) WHERE CABLE_SEQ_NO %3")
                      .arg(RouteLengthSum(), RouteElements(QStringLiteral("= CABLE.CABLE_SEQ_NO")), aCables));
    aBind(update);
    update.exec();
}

// The routes of all the cables summed in one pass; the cables without a route take 0.
void TCable_Utils::UpdateRoutedLengths(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    if (aCables.isEmpty())
        return;
    const TBindCables bind = BindKeyList(aCables);
    const QString listed = KeysMatch(TSqlDialect::forConnection(aCon));
    RaiseOnBrokenRoutes(aCon, listed, bind);
    TQvxSQLQuery update(aCon);
    update.setSql(QStringLiteral("UPDATE CABLE SET ROUTED_LEN = L.LEN FROM (SELECT E.CABLE_KEY, %1 AS LEN FROM %2 GROUP BY E.CABLE_KEY) L "
                                 "WHERE L.CABLE_KEY = CABLE.CABLE_SEQ_NO")
                      .arg(RouteLengthSum(), RouteElements(listed)));
    bind(update);
    update.exec();
    update.setSql(QStringLiteral("UPDATE CABLE SET ROUTED_LEN = 0 WHERE CABLE_SEQ_NO %1 AND NOT EXISTS "
                                 "(SELECT 1 FROM CABLE_ROUTE R WHERE R.TAG_SEQ_NO = CABLE.CABLE_SEQ_NO)")
                      .arg(listed));
    bind(update);
    update.exec();
}

void TCable_Utils::CheckRoutesComplete(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    if (aCables.isEmpty())
        return;
    RaiseOnBrokenRoutes(aCon, KeysMatch(TSqlDialect::forConnection(aCon)), BindKeyList(aCables));
}

void TCable_Utils::UpdateCableDrum(const QSqlDatabase &aCon, int aCableSeqNo, int aDrumSeqNo)
{
    UpdateCableDrum(aCon, QList<int>{aCableSeqNo}, aDrumSeqNo);
}

void TCable_Utils::UpdateCableDrum(const QSqlDatabase &aCon, const QList<int> &aCables, int aDrumSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = :DRUM WHERE ") + KeysCondition(QStringLiteral("CABLE_SEQ_NO"), query.dialect()));
    query.SetIntParamWNull(QStringLiteral("DRUM"), aDrumSeqNo);
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    query.exec();
}

void TCable_Utils::RemoveCablesFromDrum(const QSqlDatabase &aCon, int aDrumSeqNo)
{
    runKeyed(aCon, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = NULL WHERE DRUM_SEQ_NO = :KEY"), aDrumSeqNo);
}

void TCable_Utils::UpdateCableNodes(const QSqlDatabase &aCon, int aTagSeqNo, int aFromNodeSeqNo, int aToNodeSeqNo)
{
    UpdateCableNodes(aCon, QList<int>{aTagSeqNo}, aFromNodeSeqNo, aToNodeSeqNo);
}

void TCable_Utils::UpdateCableNodes(const QSqlDatabase &aCon, const QList<int> &aCables, int aFromNodeSeqNo, int aToNodeSeqNo)
{
    if (aFromNodeSeqNo == -1 && aToNodeSeqNo == -1)
        return;
    TQvxSQLQuery query(aCon);
    QStringList assignments;
    if (aFromNodeSeqNo >= 0)
        assignments << QStringLiteral("FROM_NODE_SEQ_NO = :FROM_NODE");
    if (aToNodeSeqNo >= 0)
        assignments << QStringLiteral("TO_NODE_SEQ_NO = :TO_NODE");
    assignments << QStringLiteral("UPDATED_DATE = ") + query.dialect().now() << QStringLiteral("UPDATED_BY = :pUPDATED_BY");
    query.setSql(QStringLiteral("UPDATE CABLE SET ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                 + KeysCondition(QStringLiteral("CABLE_SEQ_NO"), query.dialect()));
    if (aFromNodeSeqNo >= 0)
        query.SetIntParamWNull(QStringLiteral("FROM_NODE"), aFromNodeSeqNo);
    if (aToNodeSeqNo >= 0)
        query.SetIntParamWNull(QStringLiteral("TO_NODE"), aToNodeSeqNo);
    query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    query.exec();
}
