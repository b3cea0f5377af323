#pragma once
// Number formats of workbook cells: serial dates (1900 system with its leap-year quirk, 1904
// system), whether a format code shows a date, and the text a number shows through a format.
#include <QDateTime>
#include <QString>

class QLocale;

class TNumberFormat
{
public:
    static double ToSerial(const QDateTime &aValue, bool aDate1904 = false);
    static double ToSerial(const QDate &aValue, bool aDate1904 = false);
    static QDateTime FromSerial(double aSerial, bool aDate1904 = false);

    // True when the code's first section holds date or time parts outside quotes and brackets.
    static bool IsDateFormat(const QString &aCode);
    // Code of a built-in number format id (0-49), empty when it has none of its own. The ids that
    // other programs show in the system's date format (14, 22) give the program's date format.
    static QString BuiltInCode(int aId);
    // The code a cell of format aId shows: aStoredCode as the file declares it, except for the
    // ids shown in the system's date format.
    static QString ShownCode(int aId, const QString &aStoredCode);

    // The text aValue shows through aCode ("0", "0.000", "#,##0.00", "0%", date codes, General).
    static QString Display(double aValue, const QString &aCode, bool aDate1904 = false);
    // The number as a plain floating-point text in the current locale (15 significant digits);
    // an integral number in all its digits up to the 15th, zeros after it.
    static QString FloatText(double aValue);
    // The same text with "." as the decimal sign whatever the locale: what importers read.
    static QString PlainFloatText(double aValue);

    // Width of a text in character cells of the default font (wide East Asian characters count 2).
    static double TextWidth(const QString &aText);

private:
    static QString FloatTextIn(double aValue, const QLocale &aLocale);
};
