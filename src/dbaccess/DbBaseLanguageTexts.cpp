#include "DbBaseLanguageTexts.h"

int TDbBaseLanguageTexts::Add(const QString &s, int aType) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("INSERT INTO BASE_LANGUAGE_TEXTS (TEXT, TYPE) VALUES (:TEXT, :TYPE)"));
    if (s.isEmpty())
        query->setNullParam(QStringLiteral("TEXT"));
    else
        query->setStringParam(QStringLiteral("TEXT"), s);
    query->setIntParam(QStringLiteral("TYPE"), aType);
    return int(query->execInsertReturning(QStringLiteral("SEQ_NO")));
}

void TDbBaseLanguageTexts::Delete(int AN) const
{
    Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM BASE_LANGUAGE_TEXTS WHERE SEQ_NO = :SEQ_NO"));
        query->setIntParam(QStringLiteral("SEQ_NO"), AN);
        query->exec();
        return true;
    });
}

void TDbBaseLanguageTexts::DeleteAll(int aType) const
{
    Guarded(QStringLiteral("Delete all : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM BASE_LANGUAGE_TEXTS WHERE TYPE = :TYPE"));
        query->setIntParam(QStringLiteral("TYPE"), aType);
        query->exec();
        return true;
    });
}

int TDbBaseLanguageTexts::FindEmpty() const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT SEQ_NO FROM BASE_LANGUAGE_TEXTS WHERE TEXT IS NULL OR TEXT = '' "
                                 "ORDER BY SEQ_NO"));
    query->open();
    return query->eof() ? -1 : query->asInteger(0);
}

int TDbBaseLanguageTexts::GetSeqNo(const QString &aStr, int aType) const
{
    auto query = CreateQuery();
    query->add(QStringLiteral("SELECT SEQ_NO FROM BASE_LANGUAGE_TEXTS WHERE TEXT = :TEXT"));
    if (aType >= 0)
        query->add(QStringLiteral("AND TYPE = :TYPE"));
    query->add(QStringLiteral("ORDER BY SEQ_NO"));
    query->setStringParam(QStringLiteral("TEXT"), aStr);
    if (aType >= 0)
        query->setIntParam(QStringLiteral("TYPE"), aType);
    query->open();
    return query->eof() ? -1 : query->asInteger(0);
}

void TDbBaseLanguageTexts::LoadTable(QStringList &TextList, QList<int> &TextSeqNo, int aType) const
{
    TextList.clear();
    TextSeqNo.clear();
    Guarded(QStringLiteral("Load Table : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT SEQ_NO, TEXT FROM BASE_LANGUAGE_TEXTS WHERE TYPE = :TYPE ORDER BY SEQ_NO"));
        query->setIntParam(QStringLiteral("TYPE"), aType);
        query->open();
        for (; !query->eof(); query->next()) {
            TextList << query->asRawString(QStringLiteral("TEXT"));
            TextSeqNo << query->asInteger(QStringLiteral("SEQ_NO"));
        }
        return true;
    });
}

void TDbBaseLanguageTexts::Update(int AID, const QString &s) const
{
    Guarded(QStringLiteral("Update : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("UPDATE BASE_LANGUAGE_TEXTS SET TEXT = :TEXT WHERE SEQ_NO = :SEQ_NO"));
        query->setStringParam(QStringLiteral("TEXT"), s);
        query->setIntParam(QStringLiteral("SEQ_NO"), AID);
        query->exec();
        return true;
    });
}
