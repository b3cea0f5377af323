#include "DbNodeTable.h"

#include "DbRowStamp.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "NaturalKey.h"
#include "SearchCondition.h"
#include "StringUtils.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM NODE");
const QString kUsedTest = QStringLiteral(
    "EXISTS (SELECT 1 FROM CABLE C WHERE C.FROM_NODE_SEQ_NO = N.NODE_SEQ_NO OR C.TO_NODE_SEQ_NO = N.NODE_SEQ_NO) "
    "OR EXISTS (SELECT 1 FROM NODE_CONNECTION NC WHERE NC.NCO_FROM_NODE_SEQ_NO = N.NODE_SEQ_NO "
    "OR NC.NCO_TO_NODE_SEQ_NO = N.NODE_SEQ_NO)");

// NODE_NO in the order of its own comparison. PostgreSQL's citext lowers both texts on every
// comparison of a sort; lowered once per row, the same order costs a quarter of the time.
QString numberSortKey(const TSqlDialect &aDialect)
{
    return aDialect.isPostgres() ? QStringLiteral("lower(CAST(NODE_NO AS text))") : QStringLiteral("NODE_NO");
}

double rounded3(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###")).toDouble();
}
} // namespace

std::unique_ptr<TDbNode> TDbNodeTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto node = std::make_unique<TDbNode>();
    node->NODE_SEQ_NO = AQuery.asInteger(QStringLiteral("NODE_SEQ_NO"));
    node->NODE_NO = AQuery.asString(QStringLiteral("NODE_NO"));
    node->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    node->LOCATION_CODE = AQuery.asString(QStringLiteral("LOCATION_CODE"));
    node->X = AQuery.asFloat(QStringLiteral("X"));
    node->Y = AQuery.asFloat(QStringLiteral("Y"));
    node->Z = AQuery.asFloat(QStringLiteral("Z"));
    ReadModify(AQuery, node->Modify);
    return node;
}

std::unique_ptr<TDbNode> TDbNodeTable::First(const QString &aPrefix, TQvxSQLQuery &aQuery) const
{
    return Guarded<std::unique_ptr<TDbNode>>(aPrefix, nullptr, [&] {
        aQuery.add(QStringLiteral("ORDER BY NODE_SEQ_NO"));
        aQuery.open();
        return GetDbData(aQuery);
    });
}

std::unique_ptr<TDbNode> TDbNodeTable::GetBySeqNo(int ASeqNo) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE NODE_SEQ_NO = :KEY"));
    query->setIntParam(QStringLiteral("KEY"), ASeqNo);
    return First(QStringLiteral("Get : "), *query);
}

std::unique_ptr<TDbNode> TDbNodeTable::Get(const QString &ACode) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE NODE_NO = :NODE_NO"));
    query->setStringParam(QStringLiteral("NODE_NO"), ACode);
    return First(QStringLiteral("Get : "), *query);
}

QList<int> TDbNodeTable::GetByNodeNo(const QString &NodeNo) const
{
    QList<int> keys;
    Guarded(QStringLiteral("Get : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = :NODE_NO ORDER BY NODE_SEQ_NO"));
        query->setStringParam(QStringLiteral("NODE_NO"), NodeNo);
        query->open();
        for (; !query->eof(); query->next())
            keys << query->asInteger(0);
        return true;
    });
    return keys;
}

std::unique_ptr<TDbNode> TDbNodeTable::GetByXYZ(int ANotSeqNo, double AX, double AY, double AZ) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE X = :X AND Y = :Y AND Z = :Z"));
    query->setFloatParam(QStringLiteral("X"), rounded3(AX));
    query->setFloatParam(QStringLiteral("Y"), rounded3(AY));
    query->setFloatParam(QStringLiteral("Z"), rounded3(AZ));
    if (ANotSeqNo > 0) {
        query->add(QStringLiteral("AND NODE_SEQ_NO <> :NOT_KEY"));
        query->setIntParam(QStringLiteral("NOT_KEY"), ANotSeqNo);
    }
    return First(QStringLiteral("GetByXYZ : "), *query);
}

bool TDbNodeTable::Exists(const QString &ACode) const
{
    return Get(ACode) != nullptr;
}

int TDbNodeTable::UpdateColumns(const QString &aPrefix, int ASeqNo, const QStringList &aColumns,
                                const QStringList &aValues, TDbModify *aLoaded) const
{
    static const TDbRowStamp stamp(QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), QString(), QStringLiteral("node"));
    return Guarded(aPrefix, -2, [&] {
        QStringList sets;
        for (const QString &column : aColumns)
            sets << QStringLiteral("%1 = :%1").arg(column);
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE NODE SET %1, UPDATED_DATE = %2, UPDATED_BY = :pUSER WHERE NODE_SEQ_NO = :KEY")
                          .arg(sets.join(QStringLiteral(", ")), Db.dialect().now()));
        for (int i = 0; i < aColumns.size(); ++i)
            query->SetStringParamWNull(aColumns.at(i), aValues.at(i));
        query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        query->setIntParam(QStringLiteral("KEY"), ASeqNo);
        // The name check and the write in one transaction: SQLite's writers take turns.
        TDbTransaction::run(Db.SDACCon(), [&] {
            const qsizetype name = aColumns.indexOf(QStringLiteral("NODE_NO"));
            if (name >= 0 && TNaturalKey::Node().Taken(Db.SDACCon(), aValues.at(name), ASeqNo))
                throw TDbError(TDbErrorKind::Duplicate,
                               QStringLiteral("Cannot change name\r\nThe given name: %1 already exists in the database")
                                   .arg(TrimText(aValues.at(name))));
            stamp.save(*query, ASeqNo, aLoaded);
        });
        return 0;
    });
}

int TDbNodeTable::UpdateName(int ASeqNo, const QString &AName) const
{
    return UpdateColumns(QStringLiteral("update Node name: "), ASeqNo, {QStringLiteral("NODE_NO")}, {AName});
}

int TDbNodeTable::Update(int ASeqNo, const QString &aNodeNo, const QString &aDesc, const QString &aLocation,
                         TDbModify *aLoaded) const
{
    return UpdateColumns(QStringLiteral("Update %1: ").arg(aLocation), ASeqNo,
                         {QStringLiteral("NODE_NO"), QStringLiteral("DESCRIPTION"), QStringLiteral("LOCATION_CODE")},
                         {aNodeNo, aDesc, aLocation}, aLoaded);
}

void TDbNodeTable::UpdateXYZ(int ASeqNo, double AX, double AY, double AZ) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("UPDATE NODE SET X = :X, Y = :Y, Z = :Z, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                 "WHERE NODE_SEQ_NO = :KEY")
                      .arg(Db.dialect().now()));
    query->setFloatParam(QStringLiteral("X"), AX);
    query->setFloatParam(QStringLiteral("Y"), AY);
    query->setFloatParam(QStringLiteral("Z"), AZ);
    query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query->setIntParam(QStringLiteral("KEY"), ASeqNo);
    query->exec();
}

bool TDbNodeTable::Delete(int ASeqNo) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM NODE WHERE NODE_SEQ_NO = :KEY"));
        query->setIntParam(QStringLiteral("KEY"), ASeqNo);
        query->exec();
        return true;
    });
}

int TDbNodeTable::Count(const QString &aPrefix, const QString &aWhere) const
{
    return Guarded(aPrefix, -1, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT COUNT(*) FROM NODE N") + aWhere);
        query->open();
        return query->eof() ? 0 : query->asInteger(0);
    });
}

int TDbNodeTable::GetNodeCount() const
{
    return Count(QStringLiteral("Node Count : "), QString());
}

int TDbNodeTable::GetNodeCountUnUsed() const
{
    return Count(QStringLiteral("Node Count Unused : "), QStringLiteral(" WHERE NOT (%1)").arg(kUsedTest));
}

int TDbNodeTable::GetNodeCountUsed() const
{
    return Count(QStringLiteral("Node Count Used : "), QStringLiteral(" WHERE ") + kUsedTest);
}

TObjList<TDbNode> TDbNodeTable::ReadAll(TQvxSQLQuery &aQuery) const
{
    TObjList<TDbNode> nodes;
    Guarded(QStringLiteral("Load : "), false, [&] {
        aQuery.open();
        for (; !aQuery.eof(); aQuery.next())
            nodes.push_back(GetDbData(aQuery));
        return true;
    });
    return nodes;
}

TObjList<TDbNode> TDbNodeTable::LoadTableFull() const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" ORDER BY NODE_NO, NODE_SEQ_NO"));
    return ReadAll(*query);
}

TObjList<TDbNode> TDbNodeTable::LoadTable(const QString &ANodeNo, const QString &ALoc, const QString &ADesc) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE NODE_NO LIKE :NODE_NO") + LikeEscape());
    query->setPatternParam(QStringLiteral("NODE_NO"), ANodeNo.isEmpty() ? QStringLiteral("%") : ANodeNo);
    if (!ALoc.isEmpty()) {
        query->add(QStringLiteral("AND LOCATION_CODE = :LOC"));
        query->setStringParam(QStringLiteral("LOC"), ALoc);
    }
    if (!ADesc.isEmpty()) {
        query->add(QStringLiteral("AND DESCRIPTION LIKE :DESCR") + LikeEscape());
        query->setPatternParam(QStringLiteral("DESCR"), ADesc + QLatin1Char('%'));
    }
    query->add(QStringLiteral("ORDER BY NODE_NO, NODE_SEQ_NO"));
    return ReadAll(*query);
}

TObjList<TDbNode> TDbNodeTable::LoadTableLoc(const QString &ANodeNo, const QString &ALocs) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE NODE_NO LIKE :NODE_NO") + LikeEscape());
    query->setPatternParam(QStringLiteral("NODE_NO"), ANodeNo.isEmpty() ? QStringLiteral("%") : ANodeNo);
    const QStringList locations = CodesOfQuotedList(ALocs);
    if (!locations.isEmpty()) {
        query->add(QStringLiteral("AND LOCATION_CODE ") + InListSql(QStringLiteral("LOC"), int(locations.size())));
        BindInList(*query, QStringLiteral("LOC"), locations);
    }
    query->add(QStringLiteral("ORDER BY NODE_SEQ_NO"));
    return ReadAll(*query);
}

void TDbNodeTable::ReadNodeNames(const TNodeNameVisitor &aVisit) const
{
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO, DESCRIPTION FROM NODE ORDER BY %1, NODE_SEQ_NO")
                          .arg(numberSortKey(query->dialect())));
        query->open();
        for (; !query->eof(); query->next())
            aVisit(query->asInteger(0), query->asString(1), query->asString(2));
        return true;
    });
}
