#pragma once
// Cell references written like "B3" (also "$B$3"), rows and columns from 1.
#include <QString>

class TCellReference
{
public:
    static QString ColumnName(int aCol); // 1 -> "A", 27 -> "AA"
    static QString Name(int aRow, int aCol);
    // False for a text that is no reference or lies beyond 1,048,576 rows or 16,384 columns.
    static bool Parse(const QString &aText, int &aRow, int &aCol);
};
