#pragma once
// What the schema allows in the columns an import writes: which accept NULL, which a new row
// cannot leave out (NOT NULL without a default) and how long each text may be. Read from the
// database itself, so that the check pass refuses a row the write would refuse.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TDbObj;

class TImportTableColumns
{
public:
    // The columns of aTables; a column of several tables keeps what the first one says.
    static TImportTableColumns Read(TDbObj &aDb, const QStringList &aTables);

    bool AllowsNull(const QString &aColumn) const { return !FNotNull.contains(aColumn.toUpper()); }
    bool NeededForNewRow(const QString &aColumn) const { return FNeeded.contains(aColumn.toUpper()); }
    // The most characters the column holds; 0 when it has no limit.
    int TextLimit(const QString &aColumn) const { return FTextLimits.value(aColumn.toUpper()); }

private:
    void ReadTable(TDbObj &aDb, const QString &aTable);

    QSet<QString> FNotNull, FNeeded, FKnown; // upper-case column names
    QHash<QString, int> FTextLimits;
};
