#pragma once
// Gateway of BASE_LANGUAGE_TEXTS: the English wordings that translations hang on, of type 0
// (descriptions) or 1 (screen texts).
#include "DbTable.h"

#include <QList>
#include <QStringList>

class TDbBaseLanguageTexts : public TDbTable
{
public:
    explicit TDbBaseLanguageTexts(TDbObj &aDb) : TDbTable(aDb) {}

    // The new row's key; an empty text is stored as NULL. Raises on failure.
    int Add(const QString &s, int aType) const;
    void Delete(int AN) const;
    void DeleteAll(int aType) const;
    // Key of the first row whose text is empty or NULL, -1 when none. Raises on failure.
    int FindEmpty() const;
    // Key of the first row with the text (and the type, when aType >= 0), -1 when none. Raises.
    int GetSeqNo(const QString &aStr, int aType) const;
    void LoadTable(QStringList &TextList, QList<int> &TextSeqNo, int aType) const;
    void Update(int AID, const QString &s) const;
};
