#pragma once
// Text routines shared by every subsystem: the one trim rule, natural ordering, the locale-free
// number parser with its tolerant wrappers, the number formatter, and display-row fields.
#include <QString>
#include <QStringList>
#include <optional>

// Removes every character up to U+0020 (blanks and control characters) at both ends.
// Not QString::trimmed, which keeps control characters and removes Unicode spaces.
QString TrimText(const QString &aText);

// 1 when A sorts after B, 0 when identical, -1 otherwise; digit runs compare by value length first.
int CompareNatural(const QString &aA, const QString &aB);

void ReplaceChar(QString &aText, QChar aOld, QChar aNew);
void RemoveChar(QString &aText, QChar aChar);
// Carriage returns removed, line feeds turned into blanks.
QString LineBreaksToBlanks(const QString &aText);
void ReplaceFirstText(QString &aText, const QString &aOld, const QString &aNew);
// Replaces, searching from the start each time, until aOld no longer occurs. A new text that
// contains the old one would never end: then every occurrence is replaced once.
void ReplaceAllText(QString &aText, const QString &aOld, const QString &aNew);

// Locale-free: leading blanks, optional sign, digits with an optional "." and an optional
// exponent; nothing else (no trailing blanks, inf, nan or hex). Empty text fails.
std::optional<double> ParseNumber(const QString &aText);
// Trims, accepts "," or "." as the decimal sign; empty or not a number gives no value.
std::optional<double> ParseNumberTolerant(const QString &aText);

bool TryTextToFloat(double &aValue, const QString &aText);
// The plain parse, then once more with every "," turned into "."; 0 when neither reads.
double StrToFloatAnySep(const QString &aText);

// Formats with a pattern such as "0.###", "0.00", ",0.00" or "#,###0.000": "0" a digit always
// shown, "#" a digit shown when needed, a "," before the point groups thousands. The decimal
// sign is always "." and the thousands separator ","; halves round away from zero.
QString FormatFloatPattern(double aValue, const QString &aPattern);
// The number text of displayed values: "0.###".
QString FormatFloat3(double aValue);

// A field as written into a display row: quoted (inner quotes doubled) when it holds the
// separator or a double quote, otherwise unchanged.
QString QuoteField(const QString &aField, QChar aSeparator = QLatin1Char('#'));
// Cuts the first field off aRow (both trimmed) and undoes QuoteField.
void ExtractQuotedField(QString &aRow, QChar aSeparator, QString &aField);
void ExtractQuotedField(QString &aRow, QString &aField);

// A whole display row from its fields, and back (at most aCount fields; all when negative).
QString JoinDisplayRow(const QStringList &aFields, QChar aSeparator = QLatin1Char('#'));
QStringList SplitDisplayRow(const QString &aRow, int aCount = -1, QChar aSeparator = QLatin1Char('#'));

// The code of a combo row "code<TAB>description": the text before the first TAB, trimmed.
QString TextBeforeTab(const QString &aText);
