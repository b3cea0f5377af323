/*
 * Reads and writes the document links in TAG_DOC. Add, Update, Delete and DeleteAll each hand SQL
 * and a binder for their own parameters to Write, which fills in owner, category and user, runs
 * the statement in a transaction and answers 0, or -2 on failure. Reads pass a WHERE clause to
 * Load, which builds one object per row through GetDbData; GetMaxFileNo and HasDoc are worked out
 * from such a list.
 */
#include "DbTagDocTable.h"

#include "DbTextParam.h"
#include "DbTransaction.h"

// Converts the row the query stands on without advancing it; null means there was no row. Columns
// are read by name, so a query used here must select all of them.
std::unique_ptr<TDBTagDoc> TDbTagDocTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto doc = std::make_unique<TDBTagDoc>();
    doc->TAG_SEQ_NO = AQuery.asInteger(QStringLiteral("TAG_SEQ_NO"));
    doc->FILE_NO = AQuery.asInteger(QStringLiteral("FILE_NO"));
    doc->FILE_NAME = AQuery.asString(QStringLiteral("FILE_NAME"));
    doc->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
    doc->PARAM = AQuery.asString(QStringLiteral("PARAM"));
    doc->TAG_CATEGORY = AQuery.asString(QStringLiteral("TAG_CATEGORY"));
    ReadModify(AQuery, doc->Modify);
    return doc;
}

// aSql must name :TAG_SEQ_NO and :CAT, which are filled here before aBind adds the rest. Binding
// happens once, and a second attempt reuses the same values. The 0 says that the statement ran,
// not that a row matched.
int TDbTagDocTable::Write(const QString &aPrefix, const QString &aSql, int ATagSeqNo, const QString &aCat,
                          const std::function<void(TQvxSQLQuery &)> &aBind, bool aDrawsNumber) const
{
    return Guarded(aPrefix, -2, [&] {
        auto query = CreateQuery();
        query->setSql(aSql);
        query->setIntParam(QStringLiteral("TAG_SEQ_NO"), ATagSeqNo);
        query->setStringParam(QStringLiteral("CAT"), aCat);
        if (query->hasParam(QStringLiteral("pUSER")))
            query->setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        aBind(*query);
        // Two users adding to one tag at once can draw the same number: the unique key refuses
        // the second, which draws again once.
        const auto attempt = [&] { TDbTransaction::run(Db.SDACCon(), [&] { query->exec(); }); };
        try {
            attempt();
        } catch (const TDbError &error) {
            // Only a number drawn inside the statement can differ on a second run. Any other
            // duplicate would just repeat, so it goes on to Guarded, as does a second refusal.
            if (!aDrawsNumber || error.kind() != TDbErrorKind::Duplicate)
                throw;
            attempt();
        }
        return 0;
    });
}

// MAX(FILE_NO) is taken over the owner's links: 1, 2 and 5 give 6. An owner with none gets
// COALESCE(NULL, 0) + 1 = 1, because an aggregate without GROUP BY still yields one row to insert.
// Gaps are not filled, but a deleted highest number is drawn again.
int TDbTagDocTable::Add(int ATagSeqNo, const QString &AFileName, const QString &ADesc, const QString &AParam,
                        const QString &aCat) const
{
    return Write(QStringLiteral("Add : "),
                 QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, FILE_NAME, DESCRIPTION, PARAM, TAG_CATEGORY, "
                                "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "SELECT CAST(:TAG_SEQ_NO AS integer), COALESCE(MAX(FILE_NO), 0) + 1, CAST(:FILE_NAME AS text), "
                                "CAST(:DESCRIPTION AS text), CAST(:PARAM AS text), CAST(:CAT AS text), "
                                "%1, CAST(:pUSER AS text), %1, CAST(:pUSER AS text) "
                                "FROM TAG_DOC WHERE TAG_SEQ_NO = :TAG_SEQ_NO AND TAG_CATEGORY = :CAT")
                     .arg(Db.dialect().now()),
                 ATagSeqNo, aCat, [&](TQvxSQLQuery &aQuery) {
                     aQuery.SetStringParamWNull(QStringLiteral("FILE_NAME"), AFileName);
                     SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), ADesc);
                     aQuery.SetStringParamWNull(QStringLiteral("PARAM"), AParam);
                 },
                 true);
}

int TDbTagDocTable::Update(int ATagSeqNo, int AFileNo, const QString &AFileName, const QString &ADesc,
                           const QString &AParam, const QString &aCat) const
{
    return Write(QStringLiteral("update : "),
                 QStringLiteral("UPDATE TAG_DOC SET FILE_NAME = :FILE_NAME, DESCRIPTION = :DESCRIPTION, PARAM = :PARAM, "
                                "TAG_CATEGORY = :CAT, UPDATED_DATE = %1, UPDATED_BY = :pUSER "
                                "WHERE TAG_SEQ_NO = :TAG_SEQ_NO AND FILE_NO = :FILE_NO AND TAG_CATEGORY = :CAT")
                     .arg(Db.dialect().now()),
                 ATagSeqNo, aCat, [&](TQvxSQLQuery &aQuery) {
                     SetTextParam(aQuery, QStringLiteral("FILE_NAME"), AFileName);
                     SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), ADesc);
                     SetTextParam(aQuery, QStringLiteral("PARAM"), AParam);
                     aQuery.setIntParam(QStringLiteral("FILE_NO"), AFileNo);
                 });
}

int TDbTagDocTable::Delete(int ATagSeqNo, int AFileNo, const QString &aCat) const
{
    return Write(QString(""),
                 QStringLiteral("DELETE FROM TAG_DOC WHERE TAG_SEQ_NO = :TAG_SEQ_NO AND FILE_NO = :FILE_NO "
                                "AND TAG_CATEGORY = :CAT"),
                 ATagSeqNo, aCat, [&](TQvxSQLQuery &aQuery) { aQuery.setIntParam(QStringLiteral("FILE_NO"), AFileNo); });
}

int TDbTagDocTable::DeleteAll(int ATagSeqNo, const QString &aCat) const
{
    return Write(QString(""), QStringLiteral("DELETE FROM TAG_DOC WHERE TAG_SEQ_NO = :TAG_SEQ_NO AND TAG_CATEGORY = :CAT"),
                 ATagSeqNo, aCat, [](TQvxSQLQuery &) {});
}

// aWhere becomes part of the SQL text, so values belong in aBind. After a failure the list holds
// the rows read up to then.
TObjList<TDBTagDoc> TDbTagDocTable::Load(const QString &aWhere, const std::function<void(TQvxSQLQuery &)> &aBind) const
{
    TObjList<TDBTagDoc> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM TAG_DOC %1 ORDER BY TAG_SEQ_NO, FILE_NO").arg(aWhere));
        aBind(*query);
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

TObjList<TDBTagDoc> TDbTagDocTable::LoadTableByTag(int ATagSeqNo, const QString &aCat) const
{
    return Load(QStringLiteral("WHERE TAG_SEQ_NO = :TAG_SEQ_NO AND TAG_CATEGORY = :CAT"), [&](TQvxSQLQuery &aQuery) {
        aQuery.setIntParam(QStringLiteral("TAG_SEQ_NO"), ATagSeqNo);
        aQuery.setStringParam(QStringLiteral("CAT"), aCat);
    });
}

TObjList<TDBTagDoc> TDbTagDocTable::LoadTable() const
{
    return Load(QString(), [](TQvxSQLQuery &) {});
}

// The last link has the highest number because Load sorts by FILE_NO within the owner. An owner
// without links gives 0.
int TDbTagDocTable::GetMaxFileNo(int ATagSeqNo, const QString &aCat) const
{
    const auto docs = LoadTableByTag(ATagSeqNo, aCat);
    return docs.empty() ? 0 : docs.back()->FILE_NO;
}

bool TDbTagDocTable::HasDoc(int ATagSeqNo, const QString &aCat) const
{
    return !LoadTableByTag(ATagSeqNo, aCat).empty();
}
