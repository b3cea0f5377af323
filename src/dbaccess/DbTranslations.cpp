#include "DbTranslations.h"

void TDbTranslations::Add(int BaseLangTextSeqNo, int LangSeqNo, const QString &s) const
{
    Guarded(QStringLiteral("Add : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO TRANSLATIONS (BASE_LANGUAGE_SEQ_NO, LANGUAGE_SEQ_NO, TEXT) "
                                     "VALUES (:BASE_LANGUAGE_SEQ_NO, :LANGUAGE_SEQ_NO, :TEXT)"));
        query->setIntParam(QStringLiteral("BASE_LANGUAGE_SEQ_NO"), BaseLangTextSeqNo);
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LangSeqNo);
        query->setStringParam(QStringLiteral("TEXT"), s);
        query->exec();
        return true;
    });
}

void TDbTranslations::Delete(int BaseLangTextSeqNo, int LangSeqNo) const
{
    Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TRANSLATIONS WHERE BASE_LANGUAGE_SEQ_NO = :BASE_LANGUAGE_SEQ_NO "
                                     "AND LANGUAGE_SEQ_NO = :LANGUAGE_SEQ_NO"));
        query->setIntParam(QStringLiteral("BASE_LANGUAGE_SEQ_NO"), BaseLangTextSeqNo);
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LangSeqNo);
        query->exec();
        return true;
    });
}

void TDbTranslations::DeleteAll() const
{
    Guarded(QStringLiteral("Delete all : "), false, [&] { return Db.RunQuery(QStringLiteral("DELETE FROM TRANSLATIONS")); });
}

void TDbTranslations::DeleteThisBaseLang(int AN) const
{
    Guarded(QStringLiteral("Delete this base language : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TRANSLATIONS WHERE BASE_LANGUAGE_SEQ_NO = :BASE_LANGUAGE_SEQ_NO"));
        query->setIntParam(QStringLiteral("BASE_LANGUAGE_SEQ_NO"), AN);
        query->exec();
        return true;
    });
}

QString TDbTranslations::Get(int BaseLangTextSeqNo, int LangSeqNo) const
{
    return Guarded(QStringLiteral("Get : "), QString(), [&] {
        auto query = CreateQuery();
        query->add(QStringLiteral("SELECT TEXT FROM TRANSLATIONS WHERE 1 = 1"));
        if (BaseLangTextSeqNo > 0)
            query->add(QStringLiteral("AND BASE_LANGUAGE_SEQ_NO = :BASE_LANGUAGE_SEQ_NO"));
        if (LangSeqNo > 0)
            query->add(QStringLiteral("AND LANGUAGE_SEQ_NO = :LANGUAGE_SEQ_NO"));
        query->add(QStringLiteral("ORDER BY SEQ_NO"));
        if (BaseLangTextSeqNo > 0)
            query->setIntParam(QStringLiteral("BASE_LANGUAGE_SEQ_NO"), BaseLangTextSeqNo);
        if (LangSeqNo > 0)
            query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LangSeqNo);
        query->open();
        return query->eof() ? QString() : query->asString(0);
    });
}

void TDbTranslations::Get(int BaseLangTextSeqNo, QStringList &TextTranslList, QList<int> &TranslLangList) const
{
    Guarded(QStringLiteral("Get : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT TEXT, LANGUAGE_SEQ_NO FROM TRANSLATIONS "
                                     "WHERE BASE_LANGUAGE_SEQ_NO = :BASE_LANGUAGE_SEQ_NO ORDER BY SEQ_NO"));
        query->setIntParam(QStringLiteral("BASE_LANGUAGE_SEQ_NO"), BaseLangTextSeqNo);
        query->open();
        for (; !query->eof(); query->next()) {
            TextTranslList << query->asString(QStringLiteral("TEXT"));
            TranslLangList << query->asInteger(QStringLiteral("LANGUAGE_SEQ_NO"));
        }
        return true;
    });
}

bool TDbTranslations::HasTranslations(int LangSeqNo) const
{
    return TQvxSQLQuery::GetInt(Db.SDACCon(),
                                QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS WHERE LANGUAGE_SEQ_NO = :LANGUAGE_SEQ_NO"),
                                LangSeqNo) > 0;
}
