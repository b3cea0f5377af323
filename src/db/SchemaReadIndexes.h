#pragma once
// Indexes that only speed reads: the lookups of a node connection's cableways, a cableway's
// segments, a terminal row's terminals and a tag's terminal rows, which the routing and the
// equipment windows run for every cable and every tag. Made on a project that lacks them when it
// is opened; they change no data and no version.
#include <QSqlDatabase>
#include <QStringList>

class TSchemaReadIndexes
{
public:
    // Makes the missing indexes; a failure of the engine raises TDbError.
    static void Ensure(const QSqlDatabase &aCon);

    // The names of the indexes, as the schema spells them.
    static QStringList IndexNames();
};
