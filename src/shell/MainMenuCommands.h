#pragma once
// The main menu's commands that carry logic of their own rather than opening another window:
// the route check, the wire cross-section list and the two node reports.
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QStandardItemModel;
class TDbObj;

class TMainMenuCommands
{
public:
    TMainMenuCommands() = delete;

    // "No errors found", or the broken routes shown read-only and written to aHomeDir +
    // "CableRouteErr.txt" (replaced). Nothing is written when every route is whole.
    static void CheckCableRoutes(TDbObj &aDb, const QString &aHomeDir);
    static QString RouteErrorFile(const QString &aHomeDir);

    // Edits the project's list of wire cross sections; a value a cable specification uses may not
    // be removed. aMayEdit false shows the list read-only.
    static void EditWireCrossSections(TDbObj &aDb, bool aMayEdit);
    // The first used cross section the new list no longer holds as a number, or an empty text.
    // Blank and "0" entries do not count as used.
    static QString RemovedUsedCrossSection(const QStringList &aNewList, const QStringList &aUsed);

    // A report table of text fields named aFields, filled from the grid's rows column by column
    // up to the first row whose cells are all empty.
    static void FillReportTable(const QAbstractItemModel &aGrid, const QStringList &aFields, QStandardItemModel &aTable);
};
