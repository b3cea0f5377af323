#pragma once
// One item of a selection box that carries an integer key beside its text; the GUI puts the key
// into the item's data when it fills the box.
#include <QList>
#include <QString>

struct TKeyedItem
{
    QString Text;
    int Key = 0;

    bool operator==(const TKeyedItem &) const = default;
};

using TKeyedItems = QList<TKeyedItem>;

// Ascending by the natural compare of the texts (A2 before A10); equal texts keep their order.
// The caches enumerate in no order of their own.
void SortKeyedItems(TKeyedItems &aItems);
