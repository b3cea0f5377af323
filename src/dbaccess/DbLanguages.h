#pragma once
// Gateway of LANGUAGES: the languages a project holds translations for. The row named
// "English" is the base language; lists come by key, so the base language (the lowest key in
// every created project) is first on both engines.
#include "DbTable.h"

#include <QList>
#include <QStringList>

// The key of "English", or -1 when the project has none; set by FindBaseLanguageSeqNo.
extern int BaseLanguageSeqNo;

class TDbLanguages : public TDbTable
{
public:
    explicit TDbLanguages(TDbObj &aDb) : TDbTable(aDb) {}

    // The new language's key, or -1 (reported) when it could not be added.
    int Add(const QString &s) const;
    bool Delete(const QString &Name) const;
    // Deletes the one language with key aSeqNo; false (reported) when that failed.
    bool DeleteKey(int aSeqNo) const;
    void DeleteAll() const;
    void FindBaseLanguageSeqNo() const;
    // Raises on failure; -1 when no language has the name.
    int GetLangSeqNo(const QString &aLang) const;
    void LoadTable(QStringList &LangList, QList<int> &LangSeqNo) const;
};
