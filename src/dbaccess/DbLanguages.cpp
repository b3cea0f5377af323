#include "DbLanguages.h"

int BaseLanguageSeqNo = -1;

int TDbLanguages::Add(const QString &s) const
{
    return Guarded(QStringLiteral("Add : "), -1, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO LANGUAGES (NAME) VALUES (:NAME)"));
        query->setStringParam(QStringLiteral("NAME"), s);
        return int(query->execInsertReturning(QStringLiteral("SEQ_NO")));
    });
}

bool TDbLanguages::DeleteKey(int aSeqNo) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM LANGUAGES WHERE SEQ_NO = :SEQ_NO"));
        query->setIntParam(QStringLiteral("SEQ_NO"), aSeqNo);
        query->exec();
        return true;
    });
}

bool TDbLanguages::Delete(const QString &Name) const
{
    return Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM LANGUAGES WHERE NAME = :NAME"));
        query->setStringParam(QStringLiteral("NAME"), Name);
        query->exec();
        return true;
    });
}

void TDbLanguages::DeleteAll() const
{
    Guarded(QStringLiteral("Delete All : "), false, [&] {
        Db.RunQuery(QStringLiteral("DELETE FROM LANGUAGES"));
        return true;
    });
}

void TDbLanguages::FindBaseLanguageSeqNo() const
{
    Guarded(QStringLiteral("Find base language SeqNo : "), false, [&] {
        BaseLanguageSeqNo = GetLangSeqNo(QStringLiteral("English"));
        return true;
    });
}

int TDbLanguages::GetLangSeqNo(const QString &aLang) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT SEQ_NO FROM LANGUAGES WHERE NAME = :NAME ORDER BY SEQ_NO"));
    query->setStringParam(QStringLiteral("NAME"), aLang);
    query->open();
    return query->eof() ? -1 : query->asInteger(0);
}

void TDbLanguages::LoadTable(QStringList &LangList, QList<int> &LangSeqNo) const
{
    LangList.clear();
    LangSeqNo.clear();
    Guarded(QStringLiteral("Load Table : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT SEQ_NO, NAME FROM LANGUAGES ORDER BY SEQ_NO"));
        query->open();
        for (; !query->eof(); query->next()) {
            LangList << query->asString(QStringLiteral("NAME"));
            LangSeqNo << query->asInteger(QStringLiteral("SEQ_NO"));
        }
        return true;
    });
}
