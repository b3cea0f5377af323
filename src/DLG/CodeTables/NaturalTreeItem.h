#pragma once
// A list row that sorts by the list's sort column in natural order ("4x2.5" before "4x16").
#include "StringUtils.h"

#include <QTreeWidget>

class TNaturalTreeItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &aOther) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return CompareNatural(text(column), aOther.text(column)) < 0;
    }
};
