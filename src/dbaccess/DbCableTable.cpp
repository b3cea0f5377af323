#include "DbCableTable.h"

#include "DbRowStamp.h"
#include "DbUnit.h"
#include "NaturalKey.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QLocale>
#include <QMap>
#include <QSet>

namespace {
const QString kKeyCondition = QStringLiteral(" WHERE CABLE_SEQ_NO = :KEY");
const QString kHistoryColumn = QStringLiteral("ST_HIST");
const QString kOperationHistoryColumn = QStringLiteral("OP_STATUS_HIST");
// What the history texts are trimmed of before a line is added.
const QString kHistoryTrimSet = QStringLiteral(" \r\n\t");

QVariant nullDouble() { return QVariant(QMetaType::fromType<double>()); }
QVariant nullInt() { return QVariant(QMetaType::fromType<int>()); }
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

double round3(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###")).toDouble();
}

// Three decimals, NULL for 0 (the columns the schema lets be NULL).
QVariant float3OrNull(double aValue)
{
    return aValue == 0 ? nullDouble() : QVariant(round3(aValue));
}

QVariant textOrNull(const QString &aText)
{
    const QString trimmed = TrimText(aText);
    return trimmed.isEmpty() ? nullText() : QVariant(trimmed);
}

QString nameUsedMessage(const QString &aName)
{
    return QStringLiteral("Cannot change name\r\nThe given name: %1 already exists in the database").arg(TrimText(aName));
}

QString rightTrimmed(const QString &aText)
{
    qsizetype end = aText.size();
    while (end > 0 && aText.at(end - 1).unicode() <= 0x20)
        --end;
    return aText.left(end);
}

QVariant keyOrNull(int aKey)
{
    return aKey > 0 ? QVariant(aKey) : nullInt();
}

void requireLength(double aValue)
{
    if (aValue < 0)
        throw TDbError(TDbErrorKind::Usage,
                       QStringLiteral("A length must not be negative (%1 m).").arg(FormatFloat3(aValue)));
}

struct TStatusHistory {
    int index;
    const char *text;
};
// The English texts of the history lines, by status index.
constexpr TStatusHistory kHistoryTexts[] = {
    {csROU, "Routed"}, {csREL, "Released"}, {csPSS, "Pulling card sent"}, {csTSS, "Terminal card sent"},
    {csPULL, "Pulled"}, {csTF, "Terminated From"}, {csTT, "Terminated To"}, {csTST, "Tested"},
    {csINST, "Installed"}, {csAPP, "Approved"}, {csDEL, "Deleted"}, {csSUS, "Suspended"},
    {csSPA, "Spare"}, {csSPC, "Special"}, {csDEF, "Defective"}, {csPW, "Pre-Wired"}};

// The order in which a reset clears the signed statuses.
constexpr int kResetOrder[] = {csAPP, csINST, csTST, csTT, csTF, csPULL, csTSS, csPSS, csREL, csROU};

// The key and the signer columns of the signed statuses, in status order: what a main status
// follows from.
QString signedStatusColumns()
{
    static const QString columns = [] {
        QStringList list{QStringLiteral("CABLE_SEQ_NO")};
        for (int index = 0; index < kCableStatusCount; ++index)
            if (StatusHasSignature(index))
                list << StatusSignatureColumn(index);
        return list.join(QStringLiteral(", "));
    }();
    return columns;
}

struct TSignedCable {
    int key;
    std::array<bool, kCableStatusCount> signedStatuses;
};

// The rows of an open result over signedStatusColumns(); a signer of blanks only is no signature.
std::vector<TSignedCable> readSignedCables(TQvxSQLQuery &aQuery)
{
    std::vector<TSignedCable> cables;
    for (; !aQuery.eof(); aQuery.next()) {
        TSignedCable cable{aQuery.asInteger(0), {}};
        int field = 1;
        for (int index = 0; index < kCableStatusCount; ++index)
            if (StatusHasSignature(index))
                cable.signedStatuses[size_t(index)] = !aQuery.asString(field++).isEmpty();
        cables.push_back(cable);
    }
    return cables;
}

// Runs a statement that answers signedStatusColumns() for the cables of aKeys and reads its rows;
// nullopt when one of the cables does not exist.
std::optional<std::vector<TSignedCable>> signedCablesOf(TQvxSQLQuery &aQuery, const QList<int> &aKeys)
{
    aQuery.open();
    std::vector<TSignedCable> cables = readSignedCables(aQuery);
    aQuery.clear();
    if (cables.size() != size_t(QSet<int>(aKeys.begin(), aKeys.end()).size()))
        return std::nullopt;
    return cables;
}

QMap<QString, QList<int>> keysByMainStatus(const std::vector<TSignedCable> &aCables)
{
    QMap<QString, QList<int>> keysOfStatus;
    for (const TSignedCable &cable : aCables)
        keysOfStatus[MainStatusOf(cable.signedStatuses)] << cable.key;
    return keysOfStatus;
}

// The engine's trim of a text column by a set of characters bound as :TRIMSET.
QString trimmedColumn(const TSqlDialect &aDialect, const QString &aColumn)
{
    if (aDialect.isPostgres())
        return QStringLiteral("btrim(CAST(%1 AS text), CAST(:TRIMSET AS text))").arg(aColumn);
    return QStringLiteral("trim(%1, :TRIMSET)").arg(aColumn);
}
} // namespace

// --- rows and counts ----------------------------------------------------------------------------

std::unique_ptr<TDbCable> TDbCableTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto cable = std::make_unique<TDbCable>();
    cable->CABLE_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_SEQ_NO"));
    cable->CABLE_TYPE = AQuery.asString(QStringLiteral("CABLE_TYPE"));
    cable->CABLE_STATUS = AQuery.asString(QStringLiteral("CABLE_STATUS"));
    cable->SEGREGATION_CODE = AQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    cable->FROM_TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("FROM_TAG_SEQ_NO"));
    cable->TO_TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("TO_TAG_SEQ_NO"));
    cable->FROM_NODE_SEQ_NO = AQuery.asInteger(QStringLiteral("FROM_NODE_SEQ_NO"));
    cable->TO_NODE_SEQ_NO = AQuery.asInteger(QStringLiteral("TO_NODE_SEQ_NO"));
    cable->FROM_GLAND_SEQ_NO = AQuery.asInteger(QStringLiteral("FROM_GLAND_SEQ_NO"));
    cable->TO_GLAND_SEQ_NO = AQuery.asInteger(QStringLiteral("TO_GLAND_SEQ_NO"));
    cable->FROM_TARA_LEN = AQuery.asFloat(QStringLiteral("FROM_TARA_LEN"));
    cable->TO_TARA_LEN = AQuery.asFloat(QStringLiteral("TO_TARA_LEN"));
    cable->MAX_LEN = AQuery.asFloat(QStringLiteral("MAX_LEN"));
    cable->ESTIMATED_LEN = AQuery.asFloat(QStringLiteral("ESTIMATED_LEN"));
    cable->ROUTED_LEN = AQuery.asFloat(QStringLiteral("ROUTED_LEN"));
    cable->PULLED_LEN = AQuery.asFloat(QStringLiteral("PULLED_LEN"));
    cable->INSTALLED_LEN = AQuery.asFloat(QStringLiteral("INSTALLED_LEN"));
    const double factor = AQuery.asFloat(QStringLiteral("CURR_CORR_FACTOR"));
    cable->CURR_CORR_FACTOR = factor == 0 ? 1 : factor;
    cable->PHASES = AQuery.asInteger(QStringLiteral("PHASES"));
    cable->POWER_FACTOR = AQuery.asFloat(QStringLiteral("POWER_FACTOR"));
    cable->VOLTAGE = AQuery.asFloat(QStringLiteral("VOLTAGE"));
    cable->CURRENT = AQuery.asFloat(QStringLiteral("CURRENT"));
    cable->CALC_VD_NORMAL = AQuery.asFloat(QStringLiteral("CALC_VD_NORMAL"));
    cable->CALC_VD_START = AQuery.asFloat(QStringLiteral("CALC_VD_START"));
    cable->START_POWER_FACTOR = AQuery.asFloat(QStringLiteral("START_POWER_FACTOR"));
    cable->START_CURRENT_FACTOR = AQuery.asFloat(QStringLiteral("START_CURRENT_FACTOR"));
    cable->MAX_VD = AQuery.asFloat(QStringLiteral("MAX_VD"));
    cable->MAX_START_VD = AQuery.asFloat(QStringLiteral("MAX_START_VD"));
    cable->SHEATH_COLOR = AQuery.asString(QStringLiteral("SHEATH_COLOR"));
    cable->CONN_REMARK = AQuery.asString(QStringLiteral("CONN_REMARK"));
    cable->CABLE_DRUM_SEQ_NO = AQuery.asInteger(QStringLiteral("DRUM_SEQ_NO"));
    UpdateCableStatusData(AQuery, *cable);
    ReadModify(AQuery, cable->Modify);
    return cable;
}

void TDbCableTable::UpdateCableStatusData(const TQvxSQLQuery &aQuery, TDbCable &aCable)
{
    for (int index = 0; index < kCableStatusCount; ++index)
        if (StatusHasSignature(index))
            aCable.SetStatusSignature(index, aQuery.asString(StatusSignatureColumn(index)),
                                      aQuery.asDateTime(StatusSignatureDateColumn(index)));
    aCable.StHistory = aQuery.asString(kHistoryColumn);
}

std::unique_ptr<TDbCable> TDbCableTable::GetBySeqNo(int ATagSeqNo) const
{
    return Guarded<std::unique_ptr<TDbCable>>(QStringLiteral("Get : "), nullptr, [&] {
        TQvxSQLQuery query(Db.SDACCon());
        query.setSql(QStringLiteral("SELECT * FROM CABLE") + kKeyCondition);
        query.setIntParam(QStringLiteral("KEY"), ATagSeqNo);
        query.open();
        return GetDbData(query);
    });
}

bool TDbCableTable::Exists(int ATagSeqNo) const
{
    return GetBySeqNo(ATagSeqNo) != nullptr;
}

int TDbCableTable::Update(int ATagSeqNo, TDbCableTag &aValues) const
{
    return Guarded(QStringLiteral("update : "), -2, [&] {
        for (const double length : {aValues.FROM_TARA_LEN, aValues.TO_TARA_LEN, aValues.MAX_LEN, aValues.ESTIMATED_LEN,
                                    aValues.ROUTED_LEN, aValues.PULLED_LEN, aValues.INSTALLED_LEN})
            requireLength(length);
        if (!TrimText(aValues.CABLE_NAME).isEmpty() && NameTaken(Db.SDACCon(), aValues.CABLE_NAME, ATagSeqNo))
            throw TDbError(TDbErrorKind::Duplicate, nameUsedMessage(aValues.CABLE_NAME));
        const TColumnValues values{
            {QStringLiteral("CABLE_NAME"), rightTrimmed(aValues.CABLE_NAME)},
            {QStringLiteral("CABLE_TYPE"), textOrNull(aValues.CABLE_TYPE)},
            {QStringLiteral("CABLE_STATUS"), textOrNull(aValues.CABLE_STATUS)},
            {QStringLiteral("SEGREGATION_CODE"), textOrNull(aValues.SEGREGATION_CODE)},
            {QStringLiteral("FROM_TARA_LEN"), aValues.FROM_TARA_LEN},
            {QStringLiteral("TO_TARA_LEN"), aValues.TO_TARA_LEN},
            {QStringLiteral("MAX_LEN"), aValues.MAX_LEN},
            {QStringLiteral("ESTIMATED_LEN"), aValues.ESTIMATED_LEN},
            {QStringLiteral("ROUTED_LEN"), aValues.ROUTED_LEN},
            {QStringLiteral("PULLED_LEN"), aValues.PULLED_LEN},
            {QStringLiteral("INSTALLED_LEN"), aValues.INSTALLED_LEN},
            {QStringLiteral("CURR_CORR_FACTOR"), float3OrNull(aValues.CURR_CORR_FACTOR)},
            {QStringLiteral("PHASES"), aValues.PHASES},
            {QStringLiteral("POWER_FACTOR"), float3OrNull(aValues.POWER_FACTOR)},
            {QStringLiteral("VOLTAGE"), float3OrNull(aValues.VOLTAGE)},
            {QStringLiteral("CURRENT"), float3OrNull(aValues.CURRENT)},
            {QStringLiteral("CALC_VD_NORMAL"), float3OrNull(aValues.CALC_VD_NORMAL)},
            {QStringLiteral("CALC_VD_START"), float3OrNull(aValues.CALC_VD_START)},
            {QStringLiteral("START_POWER_FACTOR"), float3OrNull(aValues.START_POWER_FACTOR)},
            {QStringLiteral("START_CURRENT_FACTOR"), float3OrNull(aValues.START_CURRENT_FACTOR)},
            {QStringLiteral("MAX_VD"), float3OrNull(aValues.MAX_VD)},
            {QStringLiteral("MAX_START_VD"), float3OrNull(aValues.MAX_START_VD)},
            {QStringLiteral("SHEATH_COLOR"), textOrNull(aValues.SHEATH_COLOR)},
            {QStringLiteral("CONN_REMARK"), textOrNull(aValues.CONN_REMARK)},
            {QStringLiteral("INSTALLATION_REFERENCE_METHOD"), aValues.INSTALLATION_REFERENCE_METHOD},
            {QStringLiteral("DESCRIPTION"), rightTrimmed(aValues.DESCRIPTION)},
            {QStringLiteral("PROJECT_CODE"), textOrNull(aValues.PROJECT_CODE)},
            {QStringLiteral("SYSTEM_NO"), textOrNull(aValues.SYSTEM_NO)},
            {QStringLiteral("DISCIPLINE_CODE"), textOrNull(aValues.DISCIPLINE_CODE)},
            {QStringLiteral("CONTRACTOR_CODE"), textOrNull(aValues.CONTRACTOR_CODE)},
            {QStringLiteral("REMARK"), rightTrimmed(aValues.REMARK)},
            {QStringLiteral("DRUM_SEQ_NO"), keyOrNull(aValues.CABLE_DRUM_SEQ_NO)}};
        try {
            UpdateStamped(ATagSeqNo, values, aValues.Modify);
        } catch (const TDbError &error) {
            if (error.kind() == TDbErrorKind::Duplicate)
                throw TDbError(TDbErrorKind::Duplicate, nameUsedMessage(aValues.CABLE_NAME));
            throw;
        }
        return 0;
    });
}

bool TDbCableTable::NameTaken(const QSqlDatabase &aCon, const QString &aName, int aExceptKey)
{
    // Cables and equipment share one name space.
    return TNaturalKey::TagNameTaken(aCon, aName, aExceptKey);
}

// The columns of a save, only while the row carries the stamp it was loaded with.
void TDbCableTable::UpdateStamped(int ATagSeqNo, const TColumnValues &aValues, TDbModify &aModify) const
{
    static const TDbRowStamp stamp(QStringLiteral("CABLE"), QStringLiteral("CABLE_SEQ_NO"), QString(), QStringLiteral("cable"));
    TQvxSQLQuery query(Db.SDACCon());
    query.setSql(updateStatement(aValues) + kKeyCondition);
    bindUpdate(query, aValues);
    query.setIntParam(QStringLiteral("KEY"), ATagSeqNo);
    stamp.save(query, ATagSeqNo, &aModify);
}

TObjList<TDbCable> TDbCableTable::LoadTable() const
{
    TObjList<TDbCable> cables;
    try {
        TQvxSQLQuery query(Db.SDACCon());
        query.setSql(QStringLiteral("SELECT * FROM CABLE ORDER BY CABLE_SEQ_NO"));
        query.open();
        for (; !query.eof(); query.next())
            cables.push_back(GetDbData(query));
    } catch (const std::exception &error) {
        LogDbError(QStringLiteral("Load : ") + ExceptionText(error));
    }
    return cables;
}

bool TDbCableTable::UsedRouted(int ATagSeqNo) const
{
    TQvxSQLQuery query(Db.SDACCon());
    query.setSql(QStringLiteral("SELECT 1 FROM CABLE_ROUTE WHERE TAG_SEQ_NO = :KEY") + Db.dialect().limit(1));
    query.setIntParam(QStringLiteral("KEY"), ATagSeqNo);
    query.open();
    return !query.eof();
}

int TDbCableTable::CountCables(const QString &aPrefix, const QString &aColumn, const QString &aValue,
                               const QString &ASeg) const
{
    return Guarded(aPrefix, -1, [&] {
        TQvxSQLQuery query(Db.SDACCon());
        query.add(QStringLiteral("SELECT count(*) FROM CABLE WHERE 1 = 1"));
        if (!aColumn.isEmpty())
            query.add(QStringLiteral("AND %1 = :VALUE").arg(aColumn));
        if (!ASeg.isEmpty())
            query.add(QStringLiteral("AND SEGREGATION_CODE = :SEG"));
        if (!aColumn.isEmpty())
            query.setStringParam(QStringLiteral("VALUE"), aValue);
        if (!ASeg.isEmpty())
            query.setStringParam(QStringLiteral("SEG"), ASeg);
        query.open();
        return query.eof() ? 0 : query.asInteger(0);
    });
}

int TDbCableTable::GetCableCount(const QString &ASeg) const
{
    return CountCables(QStringLiteral("Cable Count : "), QString(), QString(), ASeg);
}

int TDbCableTable::GetCableCountByStatus(const QString &AStatus, const QString &ASeg) const
{
    return CountCables(QStringLiteral("Cable Count status : "), QStringLiteral("CABLE_STATUS"), AStatus, ASeg);
}

int TDbCableTable::GetCableCountByType(const QString &AType, const QString &ASeg) const
{
    return CountCables(QStringLiteral("Cable Count type : "), QStringLiteral("CABLE_TYPE"), AType, ASeg);
}

// --- status and history -------------------------------------------------------------------------

int TDbCableTable::StatusToType(const QString &aCode)
{
    return CableStatusIndexOf(aCode);
}

QString TDbCableTable::StatusHistoryText(int aStatusIndex)
{
    for (const TStatusHistory &entry : kHistoryTexts)
        if (entry.index == aStatusIndex)
            return QString::fromLatin1(entry.text);
    return {};
}

QString TDbCableTable::HistoryDateTime(const QDateTime &aValue)
{
    const QLocale locale;
    return locale.toString(aValue.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + aValue.time().toString(QStringLiteral("HH:mm:ss"));
}

int TDbCableTable::UpdateStatus(int ATagSeqNo, int aStatusIndex, bool aRemove) const
{
    return UpdateStatus(QList<int>{ATagSeqNo}, aStatusIndex, aRemove);
}

int TDbCableTable::UpdateStatus(const QList<int> &aKeys, int aStatusIndex, bool aRemove) const
{
    if (aStatusIndex == csCR)
        return ResetToCreated(aKeys);
    if (!StatusHasSignature(aStatusIndex)) {
        LogDbError(QStringLiteral("update Status error, code not found ") + QString::number(aStatusIndex));
        return -5;
    }
    return SignStatus(aKeys, aStatusIndex, aRemove);
}

void TDbCableTable::bindKeys(TQvxSQLQuery &aQuery, const QString &aStatement, const QList<int> &aKeys) const
{
    aQuery.setSql(aStatement + QStringLiteral(" WHERE ") + KeysCondition(QStringLiteral("CABLE_SEQ_NO"), Db.dialect()));
    aQuery.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aKeys));
}

// The signature, the main status and the history line land together or not at all, in one UPDATE
// per main status that results: the signer columns are read first (locked on PostgreSQL) and the
// new signature applied to them as it will read back.
int TDbCableTable::SignStatus(const QList<int> &aKeys, int aStatusIndex, bool aRemove) const
{
    const QString line = HistoryDateTime(QDateTime::currentDateTime()) + QLatin1Char('#') + CurrentDbUserId
                         + (aRemove ? QStringLiteral("#Removed#") : QStringLiteral("#Added#"))
                         + StatusHistoryText(aStatusIndex);
    const QVariant signer = aRemove ? nullText() : textOrNull(CurrentDbUserId);
    const QString column = StatusSignatureColumn(aStatusIndex);
    TQvxSQLQuery update(Db.SDACCon());
    bindKeys(update,
             QStringLiteral("UPDATE CABLE SET %1 = :SIGNER, %1_DATE = %2, CABLE_STATUS = :STATUS, %3, "
                            "UPDATED_DATE = %4, UPDATED_BY = :pUPDATED_BY")
                 .arg(column, aRemove ? QStringLiteral("NULL") : Db.dialect().now(), historyAssignment(kHistoryColumn),
                      Db.dialect().now()),
             {});
    try {
        TDbTransaction transaction(Db.SDACCon());
        TQvxSQLQuery read(Db.SDACCon());
        BindSignedCables(read, aKeys);
        if (Db.dialect().isPostgres())
            read.add(QStringLiteral("ORDER BY CABLE_SEQ_NO FOR UPDATE")); // key order: no deadlock between sessions
        auto cables = signedCablesOf(read, aKeys);
        if (!cables)
            return -1; // nothing written
        for (TSignedCable &cable : *cables)
            cable.signedStatuses[size_t(aStatusIndex)] = !signer.isNull();
        const QMap<QString, QList<int>> keysOfStatus = keysByMainStatus(*cables);
        for (auto status = keysOfStatus.cbegin(); status != keysOfStatus.cend(); ++status) {
            update.setStringParam(QStringLiteral("KEYS"), KeyArrayText(status.value()));
            update.setParam(QStringLiteral("SIGNER"), signer);
            update.setParam(QStringLiteral("STATUS"), status.key());
            bindHistory(update, line);
            update.exec();
        }
        transaction.commit();
        return 0;
    } catch (const std::exception &error) {
        LogDbError(QStringLiteral("update Status: ") + update.statement() + QStringLiteral("\r\n") + ExceptionText(error));
        return -2;
    }
}

// Nothing stays written when a cable is missing or the main statuses cannot be stored.
int TDbCableTable::ResetToCreated(const QList<int> &aKeys) const
{
    TDbTransaction transaction(Db.SDACCon());
    TQvxSQLQuery query(Db.SDACCon());
    bindKeys(query,
             QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'CR', ST_ROU = NULL, ST_ROU_DATE = NULL, "
                            "UPDATED_DATE = %1, UPDATED_BY = :pUPDATED_BY")
                 .arg(Db.dialect().now()),
             aKeys);
    query.add(QStringLiteral("RETURNING ") + signedStatusColumns());
    query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
    const auto cables = signedCablesOf(query, aKeys);
    if (!cables)
        return -1;
    const int answer = Guarded(QStringLiteral("update main status: "), -2, [&] {
        StoreMainStatuses(keysByMainStatus(*cables));
        return 0;
    });
    if (answer == 0)
        transaction.commit();
    return answer;
}

int TDbCableTable::ResetStatus(int ATagSeqNo) const
{
    return ResetStatus(QList<int>{ATagSeqNo});
}

// Each status cleared for the cables that have it, in the order of the reset: every cable gets
// its history lines in that order.
int TDbCableTable::ResetStatus(const QList<int> &aKeys) const
{
    try {
        TQvxSQLQuery query(Db.SDACCon());
        BindSignedCables(query, aKeys);
        const auto cables = signedCablesOf(query, aKeys);
        if (!cables)
            return -1;
        TDbTransaction transaction(Db.SDACCon());
        for (const int index : kResetOrder) {
            QList<int> signedKeys;
            for (const TSignedCable &cable : *cables)
                if (cable.signedStatuses[size_t(index)])
                    signedKeys << cable.key;
            const int result = signedKeys.isEmpty() ? 0 : UpdateStatus(signedKeys, index, true);
            if (result != 0)
                return result;
        }
        const int result = UpdateMainStatus(aKeys);
        if (result == 0)
            transaction.commit();
        return result;
    } catch (const std::exception &) {
        return -2;
    }
}

int TDbCableTable::UpdateMainStatus(int ATagSeqNo) const
{
    return UpdateMainStatus(QList<int>{ATagSeqNo});
}

// The main statuses follow from the signatures read back.
int TDbCableTable::UpdateMainStatus(const QList<int> &aKeys) const
{
    return Guarded(QStringLiteral("update main status: "), -2, [&] {
        TQvxSQLQuery query(Db.SDACCon());
        BindSignedCables(query, aKeys);
        const auto cables = signedCablesOf(query, aKeys);
        if (!cables)
            return -1;
        StoreMainStatuses(keysByMainStatus(*cables));
        return 0;
    });
}

void TDbCableTable::BindSignedCables(TQvxSQLQuery &aQuery, const QList<int> &aKeys) const
{
    bindKeys(aQuery, QStringLiteral("SELECT ") + signedStatusColumns() + QStringLiteral(" FROM CABLE"), aKeys);
}

// One UPDATE per main status.
void TDbCableTable::StoreMainStatuses(const QMap<QString, QList<int>> &aKeysOfStatus) const
{
    for (auto status = aKeysOfStatus.cbegin(); status != aKeysOfStatus.cend(); ++status) {
        const TColumnValues values{{QStringLiteral("CABLE_STATUS"), status.key()}};
        TQvxSQLQuery update(Db.SDACCon());
        bindKeys(update, updateStatement(values), status.value());
        bindUpdate(update, values);
        update.exec();
    }
}

QString TDbCableTable::GetMainStatus(int ATagSeqNo) const
{
    const std::unique_ptr<TDbCable> cable = GetBySeqNo(ATagSeqNo);
    return cable ? cable->GetMainStatus() : QString();
}

QString TDbCableTable::ReadHistory(const QString &aColumn, int ATagSeqNo) const
{
    TQvxSQLQuery query(Db.SDACCon());
    query.setSql(QStringLiteral("SELECT %1 FROM CABLE").arg(aColumn) + kKeyCondition);
    query.setIntParam(QStringLiteral("KEY"), ATagSeqNo);
    query.open();
    return query.eof() ? QString() : query.asString(aColumn);
}

// The assignment that appends the line bound by bindHistory to aColumn, on the server: two
// workstations appending at once keep both lines.
QString TDbCableTable::historyAssignment(const QString &aColumn) const
{
    return QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %2 = '' THEN NULLIF(CAST(:LINE AS text), '') "
                          "ELSE %2 || CAST(:CRLF AS text) || CAST(:LINE AS text) END")
        .arg(aColumn, trimmedColumn(Db.dialect(), aColumn));
}

void TDbCableTable::bindHistory(TQvxSQLQuery &aQuery, const QString &aLine)
{
    aQuery.setParam(QStringLiteral("LINE"), aLine);
    aQuery.setParam(QStringLiteral("CRLF"), QStringLiteral("\r\n"));
    aQuery.setParam(QStringLiteral("TRIMSET"), kHistoryTrimSet);
    aQuery.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
}

void TDbCableTable::AppendHistory(const QString &aColumn, const QList<int> &aKeys, const QString &aLine) const
{
    TQvxSQLQuery query(Db.SDACCon());
    bindKeys(query,
             QStringLiteral("UPDATE CABLE SET %1, UPDATED_DATE = %2, UPDATED_BY = :pUPDATED_BY")
                 .arg(historyAssignment(aColumn), Db.dialect().now()),
             aKeys);
    bindHistory(query, aLine);
    query.exec();
}

QString TDbCableTable::GetStatusHistBySeqNo(int ATagSeqNo) const
{
    return Guarded(QStringLiteral("Get status Hist: "), QString(), [&] { return ReadHistory(kHistoryColumn, ATagSeqNo); });
}

int TDbCableTable::UpdateStatusHist(int ATagSeqNo, const QString &AAction) const
{
    return UpdateStatusHist(QList<int>{ATagSeqNo}, AAction);
}

int TDbCableTable::UpdateStatusHist(const QList<int> &aKeys, const QString &AAction) const
{
    return Guarded(QStringLiteral("update status hist: "), -2, [&] {
        AppendHistory(kHistoryColumn, aKeys, AAction);
        return 0;
    });
}

QString TDbCableTable::GetOperationStatusHistBySeqNo(int ATagSeqNo) const
{
    return Guarded(QStringLiteral("Get operation status Hist: "), QString(),
                   [&] { return ReadHistory(kOperationHistoryColumn, ATagSeqNo); });
}

int TDbCableTable::UpdateOperationStatusHist(int ATagSeqNo, const QString &AMessage) const
{
    return Guarded(QStringLiteral("update operation status hist: "), -2, [&] {
        const QString line = HistoryDateTime(QDateTime::currentDateTime()) + QLatin1Char('#') + CurrentDbUserId
                             + QLatin1Char('#') + QuoteField(AMessage, QLatin1Char('#'));
        AppendHistory(kOperationHistoryColumn, {ATagSeqNo}, line);
        return 0;
    });
}

// --- single columns -------------------------------------------------------------------------------

QString TDbCableTable::updateStatement(const TColumnValues &aValues) const
{
    QStringList assignments;
    for (size_t i = 0; i < aValues.size(); ++i)
        assignments << QStringLiteral("%1 = :V%2").arg(aValues[i].first).arg(i);
    assignments << QStringLiteral("UPDATED_DATE = ") + Db.dialect().now() << QStringLiteral("UPDATED_BY = :pUPDATED_BY");
    return QStringLiteral("UPDATE CABLE SET ") + assignments.join(QStringLiteral(", "));
}

void TDbCableTable::bindUpdate(TQvxSQLQuery &aQuery, const TColumnValues &aValues)
{
    for (size_t i = 0; i < aValues.size(); ++i)
        aQuery.setParam(QStringLiteral("V%1").arg(i), aValues[i].second);
    aQuery.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
}

int TDbCableTable::UpdateColumns(const QString &aPrefix, const std::optional<QList<int>> &aKeys,
                                 const TColumnValues &aValues) const
{
    const auto work = [&] {
        TQvxSQLQuery query(Db.SDACCon());
        if (aKeys && aKeys->size() == 1) {
            query.setSql(updateStatement(aValues) + kKeyCondition);
            query.setIntParam(QStringLiteral("KEY"), aKeys->constFirst());
        } else if (aKeys) {
            bindKeys(query, updateStatement(aValues), *aKeys);
        } else {
            query.setSql(updateStatement(aValues));
        }
        bindUpdate(query, aValues);
        query.exec();
        return 0;
    };
    return aPrefix.isEmpty() ? work() : Guarded(aPrefix, -2, work);
}

int TDbCableTable::UpdateLength(const QString &aPrefix, const QList<int> &aKeys, const QString &aColumn, double aValue,
                                bool aRound) const
{
    return Guarded(aPrefix, -2, [&] {
        requireLength(aValue);
        return UpdateColumns(QString(), aKeys, {{aColumn, aRound ? round3(aValue) : aValue}});
    });
}

int TDbCableTable::UpdateMaxLen(int ATagSeqNo, double AMaxLen) const
{
    return UpdateMaxLen(QList<int>{ATagSeqNo}, AMaxLen);
}

int TDbCableTable::UpdateMaxLen(const QList<int> &aKeys, double AMaxLen) const
{
    return Guarded(QStringLiteral("update Max length: "), -2, [&] {
        requireLength(AMaxLen);
        return UpdateColumns(QString(), aKeys, {{QStringLiteral("MAX_LEN"), float3OrNull(AMaxLen)}});
    });
}

int TDbCableTable::UpdateEstLen(int ATagSeqNo, double AEstLen) const
{
    return UpdateEstLen(QList<int>{ATagSeqNo}, AEstLen);
}

int TDbCableTable::UpdateEstLen(const QList<int> &aKeys, double AEstLen) const
{
    return UpdateLength(QStringLiteral("update Estimated length: "), aKeys, QStringLiteral("ESTIMATED_LEN"), AEstLen, true);
}

int TDbCableTable::UpdatePulLen(int ATagSeqNo, double APulLen) const
{
    return UpdatePulLen(QList<int>{ATagSeqNo}, APulLen);
}

int TDbCableTable::UpdatePulLen(const QList<int> &aKeys, double APulLen) const
{
    return UpdateLength(QStringLiteral("update Pulled length: "), aKeys, QStringLiteral("PULLED_LEN"), APulLen, true);
}

int TDbCableTable::UpdateInstLen(int ATagSeqNo, double AInstLen) const
{
    return UpdateInstLen(QList<int>{ATagSeqNo}, AInstLen);
}

int TDbCableTable::UpdateInstLen(const QList<int> &aKeys, double AInstLen) const
{
    return UpdateLength(QStringLiteral("update Installed length: "), aKeys, QStringLiteral("INSTALLED_LEN"), AInstLen,
                        true);
}

int TDbCableTable::UpdateRoutedLen(int ATagSeqNo, double ARoutedLen) const
{
    return UpdateRoutedLen(QList<int>{ATagSeqNo}, ARoutedLen);
}

int TDbCableTable::UpdateRoutedLen(const QList<int> &aKeys, double ARoutedLen) const
{
    return UpdateLength(QStringLiteral("update Routed len.: "), aKeys, QStringLiteral("ROUTED_LEN"), ARoutedLen, false);
}

int TDbCableTable::UpdateTaraFrom(int ATagSeqNo, double AFromTaraLen) const
{
    return UpdateTaraFrom(QList<int>{ATagSeqNo}, AFromTaraLen);
}

int TDbCableTable::UpdateTaraFrom(const QList<int> &aKeys, double AFromTaraLen) const
{
    return UpdateLength(QStringLiteral("update From tara length: "), aKeys, QStringLiteral("FROM_TARA_LEN"),
                        AFromTaraLen, true);
}

int TDbCableTable::UpdateTaraTo(int ATagSeqNo, double AToTaraLen) const
{
    return UpdateTaraTo(QList<int>{ATagSeqNo}, AToTaraLen);
}

int TDbCableTable::UpdateTaraTo(const QList<int> &aKeys, double AToTaraLen) const
{
    return UpdateLength(QStringLiteral("update To tara length: "), aKeys, QStringLiteral("TO_TARA_LEN"), AToTaraLen,
                        true);
}

int TDbCableTable::UpdateTara(int ATagSeqNo, double AFromTaraLen, double AToTaraLen) const
{
    return Guarded(QStringLiteral("update Tara: "), -2, [&] {
        requireLength(AFromTaraLen);
        requireLength(AToTaraLen);
        return UpdateColumns(QString(), QList<int>{ATagSeqNo},
                             {{QStringLiteral("FROM_TARA_LEN"), round3(AFromTaraLen)},
                              {QStringLiteral("TO_TARA_LEN"), round3(AToTaraLen)}});
    });
}

int TDbCableTable::UpdateVoltage(int ATagSeqNo, double AVoltage) const
{
    return UpdateVoltage(QList<int>{ATagSeqNo}, AVoltage);
}

int TDbCableTable::UpdateVoltage(const QList<int> &aKeys, double AVoltage) const
{
    return UpdateColumns(QStringLiteral("update Voltage: "), aKeys, {{QStringLiteral("VOLTAGE"), float3OrNull(AVoltage)}});
}

int TDbCableTable::UpdateCurrent(int ATagSeqNo, double ACurrent) const
{
    return UpdateCurrent(QList<int>{ATagSeqNo}, ACurrent);
}

int TDbCableTable::UpdateCurrent(const QList<int> &aKeys, double ACurrent) const
{
    return UpdateColumns(QStringLiteral("update Current: "), aKeys, {{QStringLiteral("CURRENT"), float3OrNull(ACurrent)}});
}

int TDbCableTable::UpdateCosPhi(int ATagSeqNo, double ACosPhi) const
{
    return UpdateCosPhi(QList<int>{ATagSeqNo}, ACosPhi);
}

int TDbCableTable::UpdateCosPhi(const QList<int> &aKeys, double ACosPhi) const
{
    return UpdateColumns(QStringLiteral("update Cos phi: "), aKeys,
                         {{QStringLiteral("POWER_FACTOR"), float3OrNull(ACosPhi)}});
}

int TDbCableTable::UpdateStartCosPhi(int ATagSeqNo, double AStartCosPhi) const
{
    return UpdateStartCosPhi(QList<int>{ATagSeqNo}, AStartCosPhi);
}

int TDbCableTable::UpdateStartCosPhi(const QList<int> &aKeys, double AStartCosPhi) const
{
    return UpdateColumns(QStringLiteral("update Start cos phi: "), aKeys,
                         {{QStringLiteral("START_POWER_FACTOR"), float3OrNull(AStartCosPhi)}});
}

int TDbCableTable::UpdateMaxVD(int ATagSeqNo, double AMaxVD) const
{
    return UpdateMaxVD(QList<int>{ATagSeqNo}, AMaxVD);
}

int TDbCableTable::UpdateMaxVD(const QList<int> &aKeys, double AMaxVD) const
{
    return UpdateColumns(QStringLiteral("update Max VD: "), aKeys, {{QStringLiteral("MAX_VD"), float3OrNull(AMaxVD)}});
}

int TDbCableTable::UpdateMaxStartVD(int ATagSeqNo, double AMaxStartVD) const
{
    return UpdateMaxStartVD(QList<int>{ATagSeqNo}, AMaxStartVD);
}

int TDbCableTable::UpdateMaxStartVD(const QList<int> &aKeys, double AMaxStartVD) const
{
    return UpdateColumns(QStringLiteral("update Max Start VD: "), aKeys,
                         {{QStringLiteral("MAX_START_VD"), float3OrNull(AMaxStartVD)}});
}

int TDbCableTable::UpdateCurrCorrFactor(int ATagSeqNo, double ACurrCorrFactor) const
{
    return UpdateCurrCorrFactor(QList<int>{ATagSeqNo}, ACurrCorrFactor);
}

int TDbCableTable::UpdateCurrCorrFactor(const QList<int> &aKeys, double ACurrCorrFactor) const
{
    return UpdateColumns(QStringLiteral("update Curr Corr Factor: "), aKeys,
                         {{QStringLiteral("CURR_CORR_FACTOR"), float3OrNull(ACurrCorrFactor)}});
}

int TDbCableTable::UpdateStartCurrentFactor(int ATagSeqNo, double AStartCurrentFactor) const
{
    return UpdateStartCurrentFactor(QList<int>{ATagSeqNo}, AStartCurrentFactor);
}

int TDbCableTable::UpdateStartCurrentFactor(const QList<int> &aKeys, double AStartCurrentFactor) const
{
    return UpdateColumns(QStringLiteral("update Start current factor: "), aKeys,
                         {{QStringLiteral("START_CURRENT_FACTOR"), float3OrNull(AStartCurrentFactor)}});
}

int TDbCableTable::UpdateType(int ATagSeqNo, const QString &AType) const
{
    return UpdateType(QList<int>{ATagSeqNo}, AType);
}

int TDbCableTable::UpdateType(const QList<int> &aKeys, const QString &AType) const
{
    return UpdateColumns(QStringLiteral("update cable type: "), aKeys, {{QStringLiteral("CABLE_TYPE"), textOrNull(AType)}});
}

int TDbCableTable::UpdateConnRemark(int ATagSeqNo, const QString &ARemark) const
{
    return UpdateColumns(QStringLiteral("update cable conn remark: "), QList<int>{ATagSeqNo},
                         {{QStringLiteral("CONN_REMARK"), textOrNull(ARemark)}});
}

int TDbCableTable::UpdateSystemNo(int ATagSeqNo, const QString &AFuncSystem) const
{
    return UpdateSystemNo(QList<int>{ATagSeqNo}, AFuncSystem);
}

int TDbCableTable::UpdateSystemNo(const QList<int> &aKeys, const QString &AFuncSystem) const
{
    return UpdateColumns(QStringLiteral("update system no: "), aKeys,
                         {{QStringLiteral("SYSTEM_NO"), textOrNull(AFuncSystem)}});
}

int TDbCableTable::UpdateUpdatededBy(int ATagSeqNo) const
{
    return UpdateColumns(QStringLiteral("update Updateded by: "), QList<int>{ATagSeqNo}, {});
}

int TDbCableTable::UpdateFromTo(int ATagSeqNo, const QString &AType, int AFromSeqNo, int AToSeqNo) const
{
    return Guarded(QStringLiteral("update from/to ") + AType + QStringLiteral(" : "), -2, [&] {
        // The kind names the columns, so only the three known kinds reach the statement.
        const QString kind = AType.toUpper();
        if (kind != QLatin1String("TAG") && kind != QLatin1String("NODE") && kind != QLatin1String("GLAND"))
            throw TDbError(TDbErrorKind::Usage, QStringLiteral("Unknown end kind \"%1\".").arg(AType));
        return UpdateColumns(QString(), QList<int>{ATagSeqNo},
                             {{QStringLiteral("FROM_%1_SEQ_NO").arg(kind), keyOrNull(AFromSeqNo)},
                              {QStringLiteral("TO_%1_SEQ_NO").arg(kind), keyOrNull(AToSeqNo)}});
    });
}

int TDbCableTable::UpdateFromToTag(int ATagSeqNo, int AFromTagSeqNo, int AToTagSeqNo) const
{
    return UpdateFromTo(ATagSeqNo, QStringLiteral("TAG"), AFromTagSeqNo, AToTagSeqNo);
}

int TDbCableTable::UpdateFromToNode(int ATagSeqNo, int AFromNodeSeqNo, int AToNodeSeqNo) const
{
    return UpdateFromTo(ATagSeqNo, QStringLiteral("NODE"), AFromNodeSeqNo, AToNodeSeqNo);
}

int TDbCableTable::UpdateFromToGland(int ATagSeqNo, int AFromGlandSeqNo, int AToGlandSeqNo) const
{
    return UpdateFromTo(ATagSeqNo, QStringLiteral("GLAND"), AFromGlandSeqNo, AToGlandSeqNo);
}

// --- every cable ------------------------------------------------------------------------------------

int TDbCableTable::SetCurrCorrFactor(double ACurrCorrFactor) const
{
    return Guarded(QStringLiteral("update CURR_CORR_FACTOR: "), -2, [&] {
        TQvxSQLQuery query(Db.SDACCon());
        query.setSql(QStringLiteral("UPDATE CABLE SET CURR_CORR_FACTOR = :FACTOR, UPDATED_DATE = %1, "
                                    "UPDATED_BY = :pUPDATED_BY WHERE CURR_CORR_FACTOR IS NULL OR CURR_CORR_FACTOR = 0")
                         .arg(Db.dialect().now()));
        query.setParam(QStringLiteral("FACTOR"), float3OrNull(ACurrCorrFactor));
        query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
        query.exec();
        return 0;
    });
}

int TDbCableTable::UpdateCurrCorrFactorAllCables(double ACurrCorrFactor) const
{
    ShowProgress(QString(), QStringLiteral("Updating cables. Please wait"), 0);
    const int result = UpdateColumns(QStringLiteral("update CURR_CORR_FACTOR: "), std::nullopt,
                                     {{QStringLiteral("CURR_CORR_FACTOR"), float3OrNull(ACurrCorrFactor)}});
    CloseProgress();
    return result;
}
