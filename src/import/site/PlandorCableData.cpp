/*
 * Collects the terminals of one cable end: the constructor takes the first, and AddTerm sorts
 * later ones into their term rows.
 */
#include "PlandorCableData.h"

#include "ImportNameList.h"

TEquData::TEquData(const QString &aName, const QString &aLocation, const QString &aEquTermRow, const QString &aEquTerm)
    : Name(aName), Location(aLocation)
{
    if (!aEquTerm.isEmpty())
        AddTerm(aEquTermRow.isEmpty() ? QStringLiteral("1") : aEquTermRow, aEquTerm);
}

void TEquData::AddTerm(const QString &aEquTermRow, const QString &aEquTerm)
{
    TTermRowData *row = nullptr;
    if (aEquTermRow.isEmpty()) {
        if (TermRows.isEmpty())
            TermRows.append({QStringLiteral("1"), {}});
        // This is the last row in the list, not the last one used: with X1 and X2 present, a
        // terminal added to X1 is followed by a nameless one going to X2.
        row = &TermRows.last();
    } else {
        const QString key = TImportNameList::KeyOf(aEquTermRow);
        for (qsizetype i = TermRows.size() - 1; i >= 0 && !row; --i)
            if (TImportNameList::KeyOf(TermRows.at(i).Name) == key)
                row = &TermRows[i];
        if (!row) {
            TermRows.append({aEquTermRow, {}});
            // The pointer is taken after the append, which may move the elements.
            row = &TermRows.last();
        }
    }
    // The row is made before the terminal is looked at, so a named row exists even without
    // terminals.
    if (TrimText(aEquTerm).isEmpty())
        return;
    const QString key = TImportNameList::KeyOf(aEquTerm);
    for (const QString &term : std::as_const(row->TermNames))
        if (TImportNameList::KeyOf(term) == key)
            return;
    row->TermNames.append(aEquTerm);
}

int TEquData::TermCount() const
{
    int count = 0;
    for (const TTermRowData &row : TermRows)
        count += int(row.TermNames.size());
    return count;
}
