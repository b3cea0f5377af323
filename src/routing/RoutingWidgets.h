#pragma once
// Widgets the routing dialogs share.
#include <QStringList>

class QTableWidget;
class QWidget;

// A small read-only grid chosen by whole rows, one at a time, with compact rows.
QTableWidget *NewRoutingGrid(const QStringList &aHeaders, QWidget *aParent);
