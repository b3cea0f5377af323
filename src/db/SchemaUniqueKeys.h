#pragma once
// The unique keys that hold names and numbers which two users could otherwise enter twice at
// the same time: cable names, segregation codes, node names, node-connection names and the
// document numbers of a tag. Made on a project that lacks them when it is opened; a key whose
// column already holds duplicates is left unmade and the duplicates are named, never removed.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TSchemaUniqueKeys
{
public:
    // Makes the missing keys; answers one line per key that could not be made, naming the
    // duplicates that stand in its way. A failure of the engine raises TDbError.
    static QStringList Ensure(const QSqlDatabase &aCon);

    // The names of the keys, as the schema spells them.
    static QStringList KeyNames();
};
