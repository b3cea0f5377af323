/*
 * Reads and writes the rows of TAG, checks whether equipment is in use and counts it. Most writes
 * go through Write, which opens the transaction before it calls the binder, so a name check in the
 * binder and the statement succeed or fail together; Update has its own path because it also
 * compares the loaded stamp. Single reads go through First and lists through Load, both ending in
 * GetDbData. The SQL fragments for equipment and cable ends are shared by the counts and searches,
 * so a change to them shifts several results at once.
 */
#include "DbTagTable.h"

#include "DbRowStamp.h"
#include "DbTextParam.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "NaturalKey.h"
#include "StringUtils.h"

namespace {
// A row whose TAG_CATEGORY is NULL fails this test too, because NULL <> 'CABLE' is unknown rather
// than true.
const QString kEquipment = QStringLiteral("TAG_CATEGORY <> 'CABLE'");
// The NULL ends must stay out for the sake of NOT IN. With ends 3, 5 and NULL, the test 4 NOT IN
// (3, 5, NULL) is unknown, and the count of unused equipment would drop to 0.
const QString kCableEnds = QStringLiteral("SELECT FROM_TAG_SEQ_NO FROM CABLE WHERE FROM_TAG_SEQ_NO IS NOT NULL "
                                          "UNION SELECT TO_TAG_SEQ_NO FROM CABLE WHERE TO_TAG_SEQ_NO IS NOT NULL");

// A name that a cable or another equipment holds.
void RequireFreeName(const QSqlDatabase &aCon, const QString &aName, int aSelf)
{
    // aSelf is the TAG_SEQ_NO of the row being written, so equipment can be saved under the name
    // it already has; Add passes 0 because its row does not exist yet. The refusal is thrown, not
    // returned: it leaves the caller's transaction before the write has run, and Guarded turns it
    // into -2.
    if (TNaturalKey::TagNameTaken(aCon, aName, 0, aSelf))
        throw TDbError(TDbErrorKind::Duplicate,
                       QStringLiteral("The name: %1 already exists in the database").arg(TrimText(aName)));
}
} // namespace

// Null means that the query stands on no row. The query is not advanced, so First can call this
// once and Load once per row.
std::unique_ptr<TDbTag> TDbTagTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto tag = std::make_unique<TDbTag>();
    tag->TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    tag->TAG_NO = AQuery.asString(QStringLiteral("TAG_NO"));
    tag->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    tag->TAG_CATEGORY = AQuery.asString(QStringLiteral("TAG_CATEGORY"));
    tag->TAG_TYPE = AQuery.asString(QStringLiteral("TAG_TYPE"));
    tag->LOCATION_CODE = AQuery.asString(QStringLiteral("LOCATION_CODE"));
    tag->PROJECT_CODE = AQuery.asString(QStringLiteral("PROJECT_CODE"));
    tag->CONTRACTOR_CODE = AQuery.asString(QStringLiteral("CONTRACTOR_CODE"));
    tag->SYSTEM_NO = AQuery.asString(QStringLiteral("SYSTEM_NO"));
    tag->DISCIPLINE_CODE = AQuery.asString(QStringLiteral("DISCIPLINE_CODE"));
    tag->REMARK = AQuery.asString(QStringLiteral("REMARK"));
    tag->OP_STATUS_HIST = AQuery.asString(QStringLiteral("OP_STATUS_HIST"));
    ReadModify(AQuery, tag->Modify);
    return tag;
}

// When several rows match, the one with the lowest TAG_SEQ_NO is taken, so the answer does not
// vary between calls. Null stands both for no match and for a failed read. aWhere goes into the
// SQL text as it is; values belong in aBind.
std::unique_ptr<TDbTag> TDbTagTable::First(const QString &aWhere, const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    return Guarded(QStringLiteral("Get : "), std::unique_ptr<TDbTag>(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TAG WHERE %1 ORDER BY TAG_SEQ_NO").arg(aWhere));
        aBind(*query);
        query->open();
        return GetDbData(*query);
    });
}

std::unique_ptr<TDbTag> TDbTagTable::GetBySeqNo(int ATagSeqNo) const
{
    return First(QStringLiteral("TAG_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("SEQ"), ATagSeqNo); });
}

std::unique_ptr<TDbTag> TDbTagTable::Get(const QString &ACode) const
{
    return First(QStringLiteral("TAG_NO = :CODE"),
                 [&](TQvxSQLQuery &aQuery) { aQuery.setStringParam(QStringLiteral("CODE"), ACode); });
}

// A failed lookup also answers false here, whereas Used and UsedTermrows answer true on failure.
// The writes do not rely on this test but call RequireFreeName.
bool TDbTagTable::Exists(const QString &ACode) const
{
    return Get(ACode) != nullptr;
}

// aSql must hold %1 for the current time and name :pUSER; arg() replaces each %1, so an insert can
// use it for both dates. aBind may throw to call the write off, since it runs before exec. The
// result 0 does not tell whether a row had the given number.
int TDbTagTable::Write(const QString &aPrefix, const QString &aSql, const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    return Guarded(aPrefix, -2, [&] {
        // A name check in aBind and the write in one transaction: SQLite's writers take turns.
        TDbTransaction::run(Db.SDACCon(), [&] {
            auto query = CreateQuery();
            query->setSql(aSql.arg(Db.dialect().now()));
            query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
            aBind(*query);
            query->exec();
        });
        return 0;
    });
}

// REMARK and OP_STATUS_HIST are not named in the insert, so they start with their column defaults.
// The name check is the first step of the binder and so already runs inside the transaction that
// Write opened.
int TDbTagTable::Add(const QString &ACode, const QString &ADesc, const QString &ACategory, const QString & /*ATagType*/,
                     const QString &ALocation, const QString &AProject, const QString &AFuncSystem,
                     const QString &ADiscipline, const QString &AContractor) const
{
    return Write(QStringLiteral("Add : "),
                 QStringLiteral("INSERT INTO TAG (TAG_NO, DESCRIPTION, TAG_CATEGORY, TAG_TYPE, LOCATION_CODE, PROJECT_CODE, "
                                "SYSTEM_NO, DISCIPLINE_CODE, CONTRACTOR_CODE, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                                "UPDATED_BY) VALUES (:TAG_NO, :DESCRIPTION, :TAG_CATEGORY, NULL, :LOCATION_CODE, "
                                ":PROJECT_CODE, :SYSTEM_NO, :DISCIPLINE_CODE, :CONTRACTOR_CODE, %1, :pUSER, %1, :pUSER)"),
                 [&](TQvxSQLQuery &aQuery) {
                     RequireFreeName(Db.SDACCon(), ACode, 0);
                     SetTextParam(aQuery, QStringLiteral("TAG_NO"), ACode);
                     SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), ADesc);
                     SetTextParam(aQuery, QStringLiteral("TAG_CATEGORY"), ACategory);
                     aQuery.SetStringParamWNull(QStringLiteral("LOCATION_CODE"), ALocation);
                     aQuery.SetStringParamWNull(QStringLiteral("PROJECT_CODE"), AProject);
                     aQuery.SetStringParamWNull(QStringLiteral("SYSTEM_NO"), AFuncSystem);
                     aQuery.SetStringParamWNull(QStringLiteral("DISCIPLINE_CODE"), ADiscipline);
                     aQuery.SetStringParamWNull(QStringLiteral("CONTRACTOR_CODE"), AContractor);
                 });
}

// Does not touch category, system, discipline or contractor; the last three are changed by
// UpdateCodes. PROJECT_CODE is written by both methods, so the later call wins.
int TDbTagTable::Update(int aTagSeqNo, const QString &aTagNo, const QString &aDesc, const QString &aTagType,
                        const QString &aLocation, const QString &aProject, const QString &aRemark, TDbModify *aLoaded) const
{
    // The table, the key and the wording are the same for every call, so one constant object is
    // built on first use and then shared.
    static const TDbRowStamp stamp(QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"), QString(), QStringLiteral("equipment"));
    return Guarded(QStringLiteral("update : "), -2, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE TAG SET TAG_NO = :TAG_NO, DESCRIPTION = :DESCRIPTION, TAG_TYPE = :TAG_TYPE, "
                                     "LOCATION_CODE = :LOCATION_CODE, PROJECT_CODE = :PROJECT_CODE, REMARK = :REMARK, "
                                     "UPDATED_DATE = %1, UPDATED_BY = :pUSER WHERE TAG_SEQ_NO = :SEQ")
                          .arg(Db.dialect().now()));
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        SetTextParam(*query, QStringLiteral("TAG_NO"), aTagNo);
        SetTextParam(*query, QStringLiteral("DESCRIPTION"), aDesc);
        query->SetStringParamWNull(QStringLiteral("TAG_TYPE"), aTagType);
        query->SetStringParamWNull(QStringLiteral("LOCATION_CODE"), aLocation);
        query->SetStringParamWNull(QStringLiteral("PROJECT_CODE"), aProject);
        SetTextParam(*query, QStringLiteral("REMARK"), aRemark);
        query->setIntParam(QStringLiteral("SEQ"), aTagSeqNo);
        // The statement is fully bound before the transaction starts, which keeps the transaction
        // down to the name check and the save. The check comes first, so a name already taken is
        // reported before anything is written.
        TDbTransaction::run(Db.SDACCon(), [&] {
            RequireFreeName(Db.SDACCon(), aTagNo, aTagSeqNo);
            stamp.save(*query, aTagSeqNo, aLoaded);
        });
        return 0;
    });
}

// Passing the tag's own number to the check lets a name be written back unchanged. No loaded stamp
// is compared, so the new name replaces whatever the row holds by then.
int TDbTagTable::UpdateName(int ATagSeqNo, const QString &ATagNo) const
{
    return Write(QStringLiteral("update Tag name: "),
                 QStringLiteral("UPDATE TAG SET TAG_NO = :TAG_NO, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                "WHERE TAG_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) {
                     RequireFreeName(Db.SDACCon(), ATagNo, ATagSeqNo);
                     aQuery.SetStringParamWNull(QStringLiteral("TAG_NO"), ATagNo);
                     aQuery.setIntParam(QStringLiteral("SEQ"), ATagSeqNo);
                 });
}

// All four codes are written on each call, and an empty one is stored as NULL. To change just one,
// the caller must pass the present values of the other three.
int TDbTagTable::UpdateCodes(int ATagSeqNo, const QString &AProject, const QString &AFuncSystem,
                             const QString &ADiscipline, const QString &AContractor) const
{
    return Write(QStringLiteral("update Project code: "),
                 QStringLiteral("UPDATE TAG SET PROJECT_CODE = :PROJECT_CODE, SYSTEM_NO = :SYSTEM_NO, "
                                "DISCIPLINE_CODE = :DISCIPLINE_CODE, CONTRACTOR_CODE = :CONTRACTOR_CODE, "
                                "UPDATED_DATE = %1, UPDATED_BY = :pUSER WHERE TAG_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) {
                     aQuery.SetStringParamWNull(QStringLiteral("PROJECT_CODE"), AProject);
                     aQuery.SetStringParamWNull(QStringLiteral("SYSTEM_NO"), AFuncSystem);
                     aQuery.SetStringParamWNull(QStringLiteral("DISCIPLINE_CODE"), ADiscipline);
                     aQuery.SetStringParamWNull(QStringLiteral("CONTRACTOR_CODE"), AContractor);
                     aQuery.setIntParam(QStringLiteral("SEQ"), ATagSeqNo);
                 });
}

int TDbTagTable::UpdateRemark(int ATagSeqNo, const QString &ARemark) const
{
    return Write(QStringLiteral("update tag remark: "),
                 QStringLiteral("UPDATE CABLE SET REMARK = :REMARK, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                "WHERE CABLE_SEQ_NO = :SEQ"),
                 [&](TQvxSQLQuery &aQuery) {
                     SetTextParam(aQuery, QStringLiteral("REMARK"), ARemark);
                     aQuery.setIntParam(QStringLiteral("SEQ"), ATagSeqNo);
                 });
}

// The fallback is true, so a failed test reads as "in use" and not as free. aSql must call its key
// :SEQ; one row is enough for the answer, so nothing is counted.
bool TDbTagTable::RowExists(const QString &aPrefix, const QString &aSql, int aKey) const
{
    return Guarded(aPrefix, true, [&] {
        auto query = CreateQuery();
        query->setSql(aSql);
        query->setIntParam(QStringLiteral("SEQ"), aKey);
        query->open();
        return !query->eof();
    });
}

bool TDbTagTable::Used(int ATagSeqNo) const
{
    return RowExists(QStringLiteral("Used : "),
                  QStringLiteral("SELECT 1 FROM CABLE WHERE FROM_TAG_SEQ_NO = :SEQ OR TO_TAG_SEQ_NO = :SEQ"), ATagSeqNo);
}

bool TDbTagTable::UsedTermrows(int ATagSeqNo) const
{
    return RowExists(QStringLiteral("Used connected: "), QStringLiteral("SELECT 1 FROM TERMROW WHERE TAG_SEQ_NO = :SEQ"),
                  ATagSeqNo);
}

// Follows the tag to its terminal rows, their points and the connections at either end of a wire.
// If wire 40 of cable 12 is connected from point 301, and that point lies in a row of tag 7, then
// UsedConnected(7, 12) is true. CABLE_WIRE.TAG_SEQ_NO is compared with the cable's number here,
// TERMROW.TAG_SEQ_NO with the equipment's. arg() puts the same subquery in both places, so :TAG
// occurs twice under one name.
bool TDbTagTable::UsedConnected(int ATagSeqNo, int ACableTagSeqNo) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral(
        "SELECT 1 FROM CABLE_WIRE CW JOIN CONN C ON C.CABLE_WIRE_SEQ_NO = CW.CABLE_WIRE_SEQ_NO "
        "WHERE CW.TAG_SEQ_NO = :CABLE AND (C.FROM_TERM_SEQ_NO IN (%1) OR C.TO_TERM_SEQ_NO IN (%1))")
                      .arg(QStringLiteral("SELECT TP.TERM_SEQ_NO FROM TERMPOINT TP JOIN TERMROW TR "
                                          "ON TP.TERM_ROW_SEQ_NO = TR.TERM_ROW_SEQ_NO WHERE TR.TAG_SEQ_NO = :TAG")));
    query->setIntParam(QStringLiteral("CABLE"), ACableTagSeqNo);
    query->setIntParam(QStringLiteral("TAG"), ATagSeqNo);
    query->open();
    return !query->eof();
}

// A failed count gives 0, which looks the same as no matching rows.
int TDbTagTable::Count(const QString &aPrefix, const QString &aWhere) const
{
    return Guarded(aPrefix, 0, [&] {
        return TQvxSQLQuery::GetInt(Db.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM TAG WHERE ") + aWhere);
    });
}

int TDbTagTable::GetTagEquCount() const
{
    return Count(QStringLiteral("Load Tag Count: "), kEquipment);
}

int TDbTagTable::GetTagEquCountUsed() const
{
    return Count(QStringLiteral("Load Tag Count used: "),
                 QStringLiteral("%1 AND TAG_SEQ_NO IN (%2)").arg(kEquipment, kCableEnds));
}

// Used and unused split the equipment without overlap because both test the same list of ends.
// With equipment 3, 4, 5 and 8 and cable ends 3 and 5, two are used, two are unused and
// GetTagEquCount gives 4.
int TDbTagTable::GetTagEquCountUnUsed() const
{
    return Count(QStringLiteral("Load Tag Count unused: "),
                 QStringLiteral("%1 AND TAG_SEQ_NO NOT IN (%2)").arg(kEquipment, kCableEnds));
}

TObjList<TDbTag> TDbTagTable::Load(const QString &aPrefix, const std::function<void(TQvxSQLQuery &)> &aBuild) const
{
    TObjList<TDbTag> list;
    Guarded(aPrefix, false, [&] {
        auto query = CreateQuery();
        // The condition that is always true lets each filter start with AND, whether it is the
        // first one or not.
        query->setSql(QStringLiteral("SELECT * FROM TAG WHERE 1 = 1"));
        aBuild(*query);
        // The order has to be added after aBuild, because a condition behind ORDER BY would not be
        // valid SQL. For the same reason aBuild may add conditions only.
        query->add(QStringLiteral("ORDER BY TAG_SEQ_NO"));
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

namespace {
// aParam is both the name written into the SQL and the name bound, so it must be unique within the
// query. No wildcard is added here; a caller that wants a search by beginning appends "%" itself.
void addLike(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aPattern)
{
    aQuery.add(QStringLiteral("AND %1 LIKE :%2").arg(aColumn, aParam) + LikeEscape());
    aQuery.setPatternParam(aParam, aPattern);
}
} // namespace

// An empty name adds no condition and so returns all tags, cables among them.
TObjList<TDbTag> TDbTagTable::LoadTable(const QString &ATagNo) const
{
    return Load(QStringLiteral("Load : "), [&](TQvxSQLQuery &aQuery) {
        if (!ATagNo.isEmpty())
            addLike(aQuery, QStringLiteral("TAG_NO"), QStringLiteral("TAG_NO"), ATagNo);
    });
}

// The name is matched as a pattern but the location must be equal. Either filter is left out when
// its value is empty.
TObjList<TDbTag> TDbTagTable::LoadTableNotCables(const QString &ATagNo, const QString &ALoc) const
{
    return Load(QStringLiteral("Load : "), [&](TQvxSQLQuery &aQuery) {
        aQuery.add(QStringLiteral("AND ") + kEquipment);
        if (!ATagNo.isEmpty())
            addLike(aQuery, QStringLiteral("TAG_NO"), QStringLiteral("TAG_NO"), ATagNo);
        if (!ALoc.isEmpty()) {
            aQuery.add(QStringLiteral("AND LOCATION_CODE = :LOC"));
            aQuery.setStringParam(QStringLiteral("LOC"), ALoc);
        }
    });
}

TObjList<TDbTag> TDbTagTable::LoadTableByName(const QString & /*AInstCode*/, const QString &ACode) const
{
    return Load(QStringLiteral("Load by name : "), [&](TQvxSQLQuery &aQuery) {
        AddSearchCondition(aQuery, QStringLiteral("TAG_NO"), QStringLiteral("TAG_NO"), ACode);
    });
}

// AType is compared with TAG_CATEGORY, not with TAG_TYPE; LoadTableByFields is the search that
// filters on TAG_TYPE.
TObjList<TDbTag> TDbTagTable::LoadTableByType(const QString &AType) const
{
    return Load(QStringLiteral("Load by type : "), [&](TQvxSQLQuery &aQuery) {
        aQuery.add(QStringLiteral("AND TAG_CATEGORY = :CAT"));
        aQuery.setStringParam(QStringLiteral("CAT"), AType);
    });
}

TObjList<TDbTag> TDbTagTable::LoadTableByFields(const QString &ACode, const QString &ACatNo, const QString &AProjNo,
                                                const QString &AType, const QString &ALocNo) const
{
    return Load(QStringLiteral("Load by name : "), [&](TQvxSQLQuery &aQuery) {
        // An empty code becomes "%", so the name condition is still present. Under LIKE it passes
        // any name but leaves out rows whose TAG_NO is NULL.
        AddSearchCondition(aQuery, QStringLiteral("TAG_NO"), QStringLiteral("TAG_NO"),
                           ACode.isEmpty() ? QStringLiteral("%") : ACode);
        AddSearchCondition(aQuery, QStringLiteral("TAG_CATEGORY"), QStringLiteral("CAT"), ACatNo);
        AddSearchCondition(aQuery, QStringLiteral("PROJECT_CODE"), QStringLiteral("PROJ"), AProjNo);
        AddSearchCondition(aQuery, QStringLiteral("TAG_TYPE"), QStringLiteral("TYP"), AType);
        AddSearchCondition(aQuery, QStringLiteral("LOCATION_CODE"), QStringLiteral("LOC"), ALocNo);
    });
}

TObjList<TDbTag> TDbTagTable::LoadTableFullSearchNotCable(const QString &ACode, const QString &ADesc,
                                                          const QString &ALocation, const QString &AProject,
                                                          const QString &AFuncSystem, const QString &ADiscipline,
                                                          const QString &AContractor) const
{
    return Load(QStringLiteral("Load by name : "), [&](TQvxSQLQuery &aQuery) {
        // Cables are shut out before the search values are applied, so no value given by the
        // caller can bring them back in.
        aQuery.add(QStringLiteral("AND ") + kEquipment);
        AddSearchCondition(aQuery, QStringLiteral("TAG_NO"), QStringLiteral("TAG_NO"),
                           ACode.isEmpty() ? QStringLiteral("%") : ACode);
        // The text is searched from its beginning: "PUMP" becomes "PUMP%", which finds "PUMP 12"
        // but not "MAIN PUMP".
        if (!ADesc.isEmpty())
            addLike(aQuery, QStringLiteral("DESCRIPTION"), QStringLiteral("DESCR"), ADesc + QLatin1Char('%'));
        AddSearchCondition(aQuery, QStringLiteral("LOCATION_CODE"), QStringLiteral("LOC"), ALocation);
        AddSearchCondition(aQuery, QStringLiteral("PROJECT_CODE"), QStringLiteral("PROJ"), AProject);
        AddSearchCondition(aQuery, QStringLiteral("CONTRACTOR_CODE"), QStringLiteral("CONTR"), AContractor);
        AddSearchCondition(aQuery, QStringLiteral("DISCIPLINE_CODE"), QStringLiteral("DISC"), ADiscipline);
        AddSearchCondition(aQuery, QStringLiteral("SYSTEM_NO"), QStringLiteral("SYS"), AFuncSystem);
    });
}
