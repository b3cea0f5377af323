#pragma once
// Gateway of TRANSLATIONS: the text of a base text in one language.
#include "DbTable.h"

#include <QList>
#include <QStringList>

class TDbTranslations : public TDbTable
{
public:
    explicit TDbTranslations(TDbObj &aDb) : TDbTable(aDb) {}

    void Add(int BaseLangTextSeqNo, int LangSeqNo, const QString &s) const;
    void Delete(int BaseLangTextSeqNo, int LangSeqNo) const;
    void DeleteAll() const;
    void DeleteThisBaseLang(int AN) const;
    // Text of the first matching row, empty when none; a key of 0 or less matches any.
    QString Get(int BaseLangTextSeqNo, int LangSeqNo) const;
    // Appends text and language of every translation of the base text (the lists are not emptied).
    void Get(int BaseLangTextSeqNo, QStringList &TextTranslList, QList<int> &TranslLangList) const;
    // Raises on failure.
    bool HasTranslations(int LangSeqNo) const;
    void LoadTable(QStringList &) const {}
};
