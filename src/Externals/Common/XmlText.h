#pragma once
// Cell texts in workbook XML: characters that XML cannot carry as they are (control characters, a
// literal "_xHHHH_") travel as "_xHHHH_" escapes; characters XML cannot hold at all are refused.
#include <QString>

class TXmlText
{
public:
    // The text as it goes into a cell's XML; throws TSpreadsheetError naming aCellName when the
    // text holds a character that no XML document can hold (a lone surrogate, U+FFFE, U+FFFF).
    static QString Escape(const QString &aText, const QString &aCellName);
    // Throws the same TSpreadsheetError as Escape for a text no workbook can hold; the .xls
    // writer, which stores texts as they are, checks its cells with it.
    static void RefuseUnholdable(const QString &aText, const QString &aCellName);
    // The text as the cell holds it: every "_xHHHH_" escape decoded.
    static QString Decode(const QString &aText);
};
