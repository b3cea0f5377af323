#pragma once
// The two site-work templates the cable-length import reads back: one sheet with a header row
// in the Accent 1 look (and, for the pulled-card template, one cable name per row), an empty
// second sheet, the first active.
#include <QString>
#include <QStringList>

class TWorkbook;

class TCableReports
{
public:
    // aName is the text of B1: "Pulled Length" or "Installed Length".
    static TWorkbook CableLengthTemplate(const QString &aName);
    static TWorkbook PulledCardSentTemplate(const QStringList &aTagNoLst);
    // Writes the workbook as .xlsx at aFileName, replacing it only when complete.
    static void Save(const TWorkbook &aBook, const QString &aFileName);

private:
    static TWorkbook Template(const QString &aSheetName, const QStringList &aHeaders, const QList<int> &aWidths);
};
