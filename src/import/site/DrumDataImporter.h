#pragma once
// Reads back the drums' bill of quantities: sheet 1, headers in row 3, one drum per row from
// row 4 (by its ID column). A new name, a new order length and a closed mark change the drum;
// a name another drum has is marked in the first free column in the Bad look. Every change of
// the sheet lands in one transaction; with a conflict, the marked workbook is saved to a new
// temporary .xlsx (the user's file is left as it is).
#include <QSqlDatabase>
#include <QString>

#include <functional>

struct TDrumImportResult
{
    int updatedCount = 0;
    bool conflict = false;
    QString markedFile; // the temporary workbook with the marks, empty without a conflict
    QString message;    // count + " drums were updated." [+ the conflict sentence]
};

class TDrumDataImporter
{
public:
    using TTranslate = std::function<QString(const QString &)>;

    // A workbook that cannot be read, a header that is not text and a failed write raise; a
    // failed write leaves the database unchanged.
    static TDrumImportResult Import(const QSqlDatabase &aCon, const QString &aFileName, const TTranslate &aTranslate);
    // The text the dialog shows about the columns it reads.
    static QString Description(const TTranslate &aTranslate);
};
