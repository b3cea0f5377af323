#include "DbTranslationsLabels.h"

#include "DbLanguages.h"
#include "ReportLabelTexts.h"

void TDbTranslationsLabels::Add(int LabelIdentifier, int LanguageSeqNo, const QString &s) const
{
    Guarded(QStringLiteral("Add : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("INSERT INTO TRANSLATIONS_LABELS (LABEL_IDENTIFIER, LANGUAGE_SEQ_NO, TEXT) "
                                     "VALUES (:LABEL_IDENTIFIER, :LANGUAGE_SEQ_NO, :TEXT)"));
        query->setIntParam(QStringLiteral("LABEL_IDENTIFIER"), LabelIdentifier);
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LanguageSeqNo);
        query->setStringParam(QStringLiteral("TEXT"), s);
        query->exec();
        return true;
    });
}

void TDbTranslationsLabels::Delete(int LabelIdentifier, int LanguageSeqNo) const
{
    Guarded(QStringLiteral("Delete : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TRANSLATIONS_LABELS WHERE LABEL_IDENTIFIER = :LABEL_IDENTIFIER "
                                     "AND LANGUAGE_SEQ_NO = :LANGUAGE_SEQ_NO"));
        query->setIntParam(QStringLiteral("LABEL_IDENTIFIER"), LabelIdentifier);
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LanguageSeqNo);
        query->exec();
        return true;
    });
}

void TDbTranslationsLabels::DeleteAllButBaseLang(int BaseLang) const
{
    Guarded(QStringLiteral("Delete all : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("DELETE FROM TRANSLATIONS_LABELS WHERE LANGUAGE_SEQ_NO <> :LANGUAGE_SEQ_NO"));
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), BaseLang);
        query->exec();
        return true;
    });
}

QString TDbTranslationsLabels::Get(int LabelIdentifier, int LanguageSeqNo) const
{
    return Guarded(QStringLiteral("Get : "), QString(), [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT TEXT FROM TRANSLATIONS_LABELS WHERE LABEL_IDENTIFIER = :LABEL_IDENTIFIER "
                                     "AND LANGUAGE_SEQ_NO = :LANGUAGE_SEQ_NO ORDER BY SEQ_NO"));
        query->setIntParam(QStringLiteral("LABEL_IDENTIFIER"), LabelIdentifier);
        query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LanguageSeqNo);
        query->open();
        return query->eof() ? QString() : query->asString(0);
    });
}

int TDbTranslationsLabels::GetLabelIdentifier(int LanguageSeqNo, const QString &s) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT LABEL_IDENTIFIER FROM TRANSLATIONS_LABELS WHERE LANGUAGE_SEQ_NO = "
                                 ":LANGUAGE_SEQ_NO AND TEXT = :TEXT ORDER BY SEQ_NO"));
    query->setIntParam(QStringLiteral("LANGUAGE_SEQ_NO"), LanguageSeqNo);
    query->setStringParam(QStringLiteral("TEXT"), s);
    query->open();
    return query->eof() ? -1 : query->asInteger(0);
}

bool TDbTranslationsLabels::HasTranslations(int LangSeqNo) const
{
    return TQvxSQLQuery::GetInt(Db.SDACCon(),
                                QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS_LABELS WHERE LANGUAGE_SEQ_NO = "
                                               ":LANGUAGE_SEQ_NO"),
                                LangSeqNo) > 0;
}

void TDbTranslationsLabels::WriteReportLabelsToDb() const
{
    if (BaseLanguageSeqNo < 0)
        return;
    const QStringList &texts = AllReportTexts();
    for (int i = 1; i <= texts.size(); ++i)
        if (Get(i, BaseLanguageSeqNo).isEmpty())
            Add(i, BaseLanguageSeqNo, texts.at(i - 1));
}
