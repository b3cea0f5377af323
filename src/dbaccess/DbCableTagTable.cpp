#include "DbCableTagTable.h"

#include "CableStatus.h"
#include "DbUnit.h"
#include "StringUtils.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM QVX_CABLE_TAG");
const QString kSelectWithBatch =
    QStringLiteral("SELECT CT.* FROM QVX_CABLE_TAG CT JOIN QVX_CABLE_BATCH B ON B.CABLE_SEQ_NO = CT.CABLE_SEQ_NO");

const QString kReportHeader = QStringLiteral(
    "Cable name#Description#Cable type#Cable status#Segregation code#From tag#From tag desc#From tag location#"
    "From node#From node location#To tag#To tag desc#To tag location#To node#To node location#Estimated length#"
    "Routed length#Pulled length");

QString textOf(const TQvxSQLQuery &aQuery, const char *aField)
{
    return aQuery.asString(QLatin1String(aField));
}
} // namespace

const QStringList &TDbCableTagTable::LengthExpressions()
{
    static const QStringList expressions{QStringLiteral("MAX_LEN"), QStringLiteral("ESTIMATED_LEN"),
                                         QStringLiteral("ROUTED_LEN"),
                                         QStringLiteral("FROM_TARA_LEN + ROUTED_LEN + TO_TARA_LEN"),
                                         QStringLiteral("COALESCE(FROM_TARA_LEN, 0) + ROUTED_LEN + COALESCE(TO_TARA_LEN, 0)"),
                                         QStringLiteral("PULLED_LEN"), QStringLiteral("INSTALLED_LEN")};
    return expressions;
}

const QStringList &TDbCableTagTable::BatchColumns()
{
    static const QStringList columns = [] {
        QStringList names;
        for (const char *name :
             {"b_From_node", "b_To_node", "b_From_tara_length", "b_To_tara_length", "b_From_gland_type",
              "b_From_gland_size", "b_To_gland_type", "b_To_gland_size", "b_Max_length", "b_Estimated_length",
              "b_Routed_length", "b_Routed_plus_tara_length", "b_Pulled_length", "b_Installed_length",
              "b_Current_correction_factor", "b_Current_rating", "b_Max_current", "b_Inserted_date", "b_Updated_date",
              "b_Inserted_by", "b_Updated_by", "b_Start_current_factor", "b_Max_start_voltage_drop",
              "b_Max_voltage_drop", "b_Installation_reference_method", "b_Via_nodes", "b_From_equipment",
              "b_To_equipment", "b_Remark", "b_Description", "b_Cable_type"})
            names << QStringLiteral("B.") + QLatin1String(name);
        return names;
    }();
    return columns;
}

std::unique_ptr<TDbCableTag> TDbCableTagTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    const std::unique_ptr<TDbCable> cable = TDbCableTable::GetDbData(AQuery);
    if (!cable)
        return nullptr;
    auto tag = std::make_unique<TDbCableTag>();
    static_cast<TDbCable &>(*tag) = std::move(*cable);
    tag->CABLE_NAME = textOf(AQuery, "CABLE_NAME");
    tag->DESCRIPTION = textOf(AQuery, "DESCRIPTION");
    tag->PROJECT_CODE = textOf(AQuery, "PROJECT_CODE");
    tag->CONTRACTOR_CODE = textOf(AQuery, "CONTRACTOR_CODE");
    tag->SYSTEM_NO = textOf(AQuery, "SYSTEM_NO");
    tag->DISCIPLINE_CODE = textOf(AQuery, "DISCIPLINE_CODE");
    tag->FROM_TAG_NO = textOf(AQuery, "FROM_TAG_NO");
    tag->FROM_TAG_DESC = textOf(AQuery, "FROM_TAG_DESCRIPTION");
    tag->FROM_TAG_LOC = textOf(AQuery, "FROM_TAG_LOCATION");
    tag->FROM_NODE_NO = textOf(AQuery, "FROM_NODE_NO");
    tag->FROM_NODE_LOC = textOf(AQuery, "FROM_NODE_LOCATION");
    tag->TO_TAG_NO = textOf(AQuery, "TO_TAG_NO");
    tag->TO_TAG_DESC = textOf(AQuery, "TO_TAG_DESCRIPTION");
    tag->TO_TAG_LOC = textOf(AQuery, "TO_TAG_LOCATION");
    tag->TO_NODE_NO = textOf(AQuery, "TO_NODE_NO");
    tag->TO_NODE_LOC = textOf(AQuery, "TO_NODE_LOCATION");
    tag->CABLE_DRUM_SEQ_NO = AQuery.asInteger(QStringLiteral("DRUM_SEQ_NO"));
    tag->CABLE_DRUM_NAME = textOf(AQuery, "DRUM_NAME");
    tag->REMARK = textOf(AQuery, "REMARK");
    tag->CONN_REMARK = textOf(AQuery, "CONN_REMARK");
    tag->OP_STATUS_HIST = textOf(AQuery, "OP_STATUS_HIST");
    tag->FROM_GLAND_TYPE = textOf(AQuery, "FROM_GLAND_TYPE");
    tag->FROM_GLAND_SIZE = textOf(AQuery, "FROM_GLAND_SIZE");
    tag->TO_GLAND_TYPE = textOf(AQuery, "TO_GLAND_TYPE");
    tag->TO_GLAND_SIZE = textOf(AQuery, "TO_GLAND_SIZE");
    tag->INSTALLATION_REFERENCE_METHOD = AQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    tag->GetOperationStatushistLast(tag->OpStLastDate, tag->OpStLastUser, tag->OpStLastMsg);
    return tag;
}

TObjList<TDbCableTag> TDbCableTagTable::ReadAll(TQvxSQLQuery &aQuery) const
{
    TObjList<TDbCableTag> cables;
    aQuery.open();
    for (; !aQuery.eof(); aQuery.next())
        cables.push_back(GetDbData(aQuery));
    return cables;
}

std::unique_ptr<TDbCableTag> TDbCableTagTable::GetBySeqNo(int ATagSeqNo) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE CABLE_SEQ_NO = :KEY"));
    query->setIntParam(QStringLiteral("KEY"), ATagSeqNo);
    query->open();
    return GetDbData(*query);
}

TObjList<TDbCableTag> TDbCableTagTable::GetBySeqNos(const QList<int> &aKeys) const
{
    if (aKeys.isEmpty())
        return {};
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE ") + KeysCondition(QStringLiteral("CABLE_SEQ_NO"), query->dialect()));
    query->setStringParam(QStringLiteral("KEYS"), KeyArrayText(aKeys));
    return ReadAll(*query);
}

void TDbCableTagTable::LockForWrite(const QList<int> &aKeys) const
{
    if (!aKeys.isEmpty() && TSqlDialect::forConnection(Db.SDACCon()).isPostgres())
        ExistingKeys(aKeys);
}

QSet<int> TDbCableTagTable::LockExisting(const QList<int> &aKeys) const
{
    return aKeys.isEmpty() ? QSet<int>() : ExistingKeys(aKeys);
}

void TDbCableTagTable::SetLockedKeys(TQvxSQLQuery &aQuery, const QList<int> &aKeys) const
{
    // In key order, so that two sessions locking overlapping groups cannot deadlock.
    aQuery.add(QStringLiteral("WHERE ") + KeysCondition(QStringLiteral("CABLE_SEQ_NO"), aQuery.dialect())
               + (aQuery.dialect().isPostgres() ? QStringLiteral(" ORDER BY CABLE_SEQ_NO FOR UPDATE") : QStringLiteral(" ORDER BY CABLE_SEQ_NO")));
    aQuery.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aKeys));
}

QSet<int> TDbCableTagTable::ExistingKeys(const QList<int> &aKeys) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE"));
    SetLockedKeys(*query, aKeys);
    QSet<int> keys;
    keys.reserve(aKeys.size());
    for (query->open(); !query->eof(); query->next())
        keys.insert(query->asInteger(0));
    return keys;
}

TObjList<TDbCableTag> TDbCableTagTable::LockRouteFacts(const QList<int> &aKeys) const
{
    TObjList<TDbCableTag> cables;
    if (aKeys.isEmpty())
        return cables;
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, CABLE_STATUS, %1, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, "
                                 "INSTALLATION_REFERENCE_METHOD, SEGREGATION_CODE, CABLE_TYPE FROM CABLE")
                      .arg(StatusSignatureColumn(csPW)));
    SetLockedKeys(*query, aKeys);
    for (query->open(); !query->eof(); query->next()) {
        auto cable = std::make_unique<TDbCableTag>();
        cable->CABLE_SEQ_NO = query->asInteger(0);
        cable->CABLE_NAME = query->asString(1);
        cable->CABLE_STATUS = query->asString(2);
        cable->SetStatusSignature(csPW, query->asString(3), {});
        cable->FROM_NODE_SEQ_NO = query->asInteger(4);
        cable->TO_NODE_SEQ_NO = query->asInteger(5);
        cable->INSTALLATION_REFERENCE_METHOD = query->asInteger(6);
        cable->SEGREGATION_CODE = query->asString(7);
        cable->CABLE_TYPE = query->asString(8);
        cables.push_back(std::move(cable));
    }
    return cables;
}

void TDbCableTagTable::LoadCableStatus(TDbCableTag &CableTag) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE CABLE_SEQ_NO = :KEY"));
    query->setIntParam(QStringLiteral("KEY"), CableTag.CABLE_SEQ_NO);
    query->open();
    if (!query->eof())
        UpdateCableStatusData(*query, CableTag);
}

std::unique_ptr<TDbCableTag> TDbCableTagTable::FirstByName(const QString &aName) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE CABLE_NAME = :NAME ORDER BY CABLE_SEQ_NO"));
    query->setStringParam(QStringLiteral("NAME"), aName);
    query->open();
    return GetDbData(*query);
}

std::unique_ptr<TDbCableTag> TDbCableTagTable::Get(const QString &ACode) const
{
    return Guarded<std::unique_ptr<TDbCableTag>>(QStringLiteral("Get : "), nullptr, [&] { return FirstByName(ACode); });
}

bool TDbCableTagTable::Exists(const QString &ACode) const
{
    return Get(ACode) != nullptr;
}

std::unique_ptr<TDbCableTag> TDbCableTagTable::GetByName(const QString &ATagNo) const
{
    // An empty name compares as NULL: nothing is equal to it.
    if (ATagNo.isEmpty())
        return nullptr;
    return Get(ATagNo);
}

TObjList<TDbCableTag> TDbCableTagTable::GetRoutedCablesByNodeSeqNo(int aNodeFromSeqNo, int aNodeToSeqNo) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE FROM_NODE_SEQ_NO = :FROM_NODE AND TO_NODE_SEQ_NO = :TO_NODE "
                                           "AND ST_ROU IS NOT NULL ORDER BY CABLE_NAME"));
    query->setIntParam(QStringLiteral("FROM_NODE"), aNodeFromSeqNo);
    query->setIntParam(QStringLiteral("TO_NODE"), aNodeToSeqNo);
    return ReadAll(*query);
}

TObjList<TDbCableTag> TDbCableTagTable::LoadTableRoutedSeg(const QString &ATagNo, const QStringList &ASegrl,
                                                           const TSearchConditions &aLengthCondition,
                                                           int aCableCountLimit) const
{
    TObjList<TDbCableTag> cables;
    Guarded(QStringLiteral("Load : "), false, [&] {
        const TRenderedConditions lengths(aLengthCondition, LengthExpressions(), QStringLiteral("LEN"), Db.dialect());
        auto query = CreateQuery();
        query->setSql(kSelect + QStringLiteral(" WHERE CABLE_NAME LIKE :NAME") + LikeEscape());
        query->setPatternParam(QStringLiteral("NAME"), ATagNo.isEmpty() ? QStringLiteral("%") : ATagNo);
        if (!ASegrl.isEmpty()) {
            query->add(QStringLiteral("AND SEGREGATION_CODE ") + InListSql(QStringLiteral("SEG"), int(ASegrl.size())));
            BindInList(*query, QStringLiteral("SEG"), ASegrl);
        }
        if (!lengths.isEmpty()) {
            query->add(QStringLiteral("AND ") + lengths.sql());
            lengths.bind(*query);
        }
        query->add(QStringLiteral("AND ST_ROU IS NOT NULL") + Db.dialect().limit(qMax(0, aCableCountLimit)));
        query->open();
        for (; !query->eof(); query->next())
            cables.push_back(GetDbData(*query));
        return true;
    });
    return cables;
}

TObjList<TDbCableTag> TDbCableTagTable::LoadTable(const QString &ATagNo, const QString &ASegrl,
                                                  const QString &AStatus) const
{
    QString name = ATagNo;
    if (name.isEmpty() && (!ASegrl.isEmpty() || !AStatus.isEmpty()))
        name = QStringLiteral("%");
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" WHERE 1 = 1"));
    if (!name.isEmpty()) {
        query->add(QStringLiteral("AND CABLE_NAME LIKE :NAME") + LikeEscape());
        query->setPatternParam(QStringLiteral("NAME"), name);
        if (!ASegrl.isEmpty()) {
            query->add(QStringLiteral("AND SEGREGATION_CODE = :SEG"));
            query->setStringParam(QStringLiteral("SEG"), ASegrl);
        }
        if (!AStatus.isEmpty()) {
            query->add(QStringLiteral("AND CABLE_STATUS = :STATUS"));
            query->setStringParam(QStringLiteral("STATUS"), AStatus);
        }
    }
    return ReadAll(*query);
}

TObjList<TDbCableTag> TDbCableTagTable::LoadTableFullSearch(
    const QString &ATagNo, const QString &AType, const QString &ASegrl, const QString &AStatus,
    const QString &AProject, const QString &AContractor, const QString &ADiscipline, const QString &ASystem,
    const QString &AFromNode, const QString &AFromTag, const QString &AToNode, const QString &AToTag,
    const QString &AFromToNode, const QString &AFromToTag, const QString &AHasStatus,
    const TSearchConditions &AAndSql, const TSearchConditions &aExtraConditions) const
{
    TObjList<TDbCableTag> cables;
    Guarded(QStringLiteral("LoadFullSearch : "), false, [&] {
        // Both filters are checked before any statement runs.
        const TRenderedConditions lengths(AAndSql, LengthExpressions(), QStringLiteral("LEN"), Db.dialect());
        const TRenderedConditions extra(aExtraConditions, BatchColumns(), QStringLiteral("EXTRA"), Db.dialect());
        QString signatureColumn;
        if (!AHasStatus.isEmpty() && AHasStatus.compare(QStringLiteral("CR"), Qt::CaseInsensitive) != 0) {
            signatureColumn = StatusCodeToColumn(TrimText(AHasStatus).toUpper());
            if (signatureColumn.isEmpty())
                throw TDbError(TDbErrorKind::Usage,
                               QStringLiteral("The status \"%1\" has no signature to search for.").arg(AHasStatus));
        }

        auto query = CreateQuery();
        query->setSql((extra.isEmpty() ? kSelect : kSelectWithBatch) + QStringLiteral(" WHERE 1 = 1"));
        AddSearchCondition(*query, QStringLiteral("CABLE_NAME"), QStringLiteral("NAME"),
                           ATagNo.isEmpty() ? QStringLiteral("%") : ATagNo);
        AddSearchCondition(*query, QStringLiteral("CABLE_TYPE"), QStringLiteral("TYPE"), AType);
        AddSearchCondition(*query, QStringLiteral("SEGREGATION_CODE"), QStringLiteral("SEG"), ASegrl);
        AddSearchCondition(*query, QStringLiteral("CABLE_STATUS"), QStringLiteral("STATUS"), AStatus);
        AddSearchCondition(*query, QStringLiteral("PROJECT_CODE"), QStringLiteral("PROJECT"), AProject);
        AddSearchCondition(*query, QStringLiteral("CONTRACTOR_CODE"), QStringLiteral("CONTRACTOR"), AContractor);
        AddSearchCondition(*query, QStringLiteral("DISCIPLINE_CODE"), QStringLiteral("DISCIPLINE"), ADiscipline);
        AddSearchCondition(*query, QStringLiteral("SYSTEM_NO"), QStringLiteral("SYSTEM"), ASystem);
        if (!signatureColumn.isEmpty())
            query->add(QStringLiteral("AND %1 IS NOT NULL").arg(signatureColumn));
        if (!lengths.isEmpty()) {
            query->add(QStringLiteral("AND ") + lengths.sql());
            lengths.bind(*query);
        }
        AddSearchCondition(*query, QStringLiteral("FROM_NODE_NO"), QStringLiteral("FROM_NODE"), AFromNode);
        AddSearchCondition(*query, QStringLiteral("FROM_TAG_NO"), QStringLiteral("FROM_TAG"), AFromTag);
        AddSearchCondition(*query, QStringLiteral("TO_NODE_NO"), QStringLiteral("TO_NODE"), AToNode);
        AddSearchCondition(*query, QStringLiteral("TO_TAG_NO"), QStringLiteral("TO_TAG"), AToTag);
        // Always "=": a "%" here is a literal part of the tag or node number.
        if (!AFromToTag.isEmpty()) {
            query->add(QStringLiteral("AND (FROM_TAG_NO = :FROM_TO_TAG OR TO_TAG_NO = :FROM_TO_TAG)"));
            query->setStringParam(QStringLiteral("FROM_TO_TAG"), AFromToTag);
        }
        if (!AFromToNode.isEmpty()) {
            query->add(QStringLiteral("AND (FROM_NODE_NO = :FROM_TO_NODE OR TO_NODE_NO = :FROM_TO_NODE)"));
            query->setStringParam(QStringLiteral("FROM_TO_NODE"), AFromToNode);
        }
        if (!extra.isEmpty()) {
            query->add(QStringLiteral("AND ") + extra.sql());
            extra.bind(*query);
        }
        query->open();
        for (; !query->eof(); query->next())
            cables.push_back(GetDbData(*query));
        return true;
    });
    return cables;
}

TObjList<TDbCableTag> TDbCableTagTable::LoadTableByFromToTag(int ATagSeqNo) const
{
    TObjList<TDbCableTag> cables;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        // By name, as the report of the same cables lists them; the engine's own order varies.
        query->setSql(kSelect + QStringLiteral(" WHERE FROM_TAG_SEQ_NO = :KEY OR TO_TAG_SEQ_NO = :KEY ORDER BY CABLE_NAME"));
        query->setIntParam(QStringLiteral("KEY"), ATagSeqNo);
        query->open();
        for (; !query->eof(); query->next())
            cables.push_back(GetDbData(*query));
        return true;
    });
    return cables;
}

QStringList TDbCableTagTable::LoadReportByFromToTag(const QString &ATagNo) const
{
    QStringList lines{kReportHeader};
    Guarded(QStringLiteral("Load Report : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(kSelect + QStringLiteral(" WHERE FROM_TAG_NO = :TAG OR TO_TAG_NO = :TAG"));
        query->setStringParam(QStringLiteral("TAG"), ATagNo);
        query->open();
        for (; !query->eof(); query->next()) {
            const auto c = GetDbData(*query);
            const QStringList quoted{QuoteField(c->CABLE_NAME), QuoteField(c->DESCRIPTION), QuoteField(c->CABLE_TYPE)};
            const QStringList ends{QuoteField(c->FROM_TAG_NO), QuoteField(c->FROM_TAG_DESC), QuoteField(c->FROM_TAG_LOC),
                                   QuoteField(c->FROM_NODE_NO), QuoteField(c->FROM_NODE_LOC), QuoteField(c->TO_TAG_NO),
                                   QuoteField(c->TO_TAG_DESC), QuoteField(c->TO_TAG_LOC), QuoteField(c->TO_NODE_NO),
                                   QuoteField(c->TO_NODE_LOC)};
            const QStringList lengths{c->GetEstimatedLenAsM(), c->GetRoutedLenAsM(), c->GetPulledLenAsM()};
            lines << (quoted + QStringList{c->CABLE_STATUS, c->SEGREGATION_CODE} + ends + lengths).join(QLatin1Char('#'));
        }
        return true;
    });
    return lines;
}
