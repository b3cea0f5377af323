#pragma once
// The wire list a cable specification generates: a common screen, then per group an individual
// screen and the numbered wires; and the replacement of a specification's stored list.
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct TSpecWireRow
{
    QString Group;
    QString Color;
    QString WireNo;
    bool operator==(const TSpecWireRow &) const = default;
};

// Groups are "001".."999" (the last three characters of "00" + number); the common screen is
// group "000". Screens have colour "S" and number "0", wires colour "NA" and numbers from 1.
QList<TSpecWireRow> SpecWireRows(int aGroups, int aWiresPerGroup, bool aCommonScreen, bool aIndividualScreen);

// Deletes every wire of aSpecCode and stores aRows in one transaction: a failure raises and
// leaves the old list as it was.
void ReplaceSpecWires(const QSqlDatabase &aCon, const QString &aSpecCode, const QList<TSpecWireRow> &aRows);
