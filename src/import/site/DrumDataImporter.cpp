/*
 * Finds the wanted columns by their translated headers, then walks the rows down to the first
 * empty ID and applies each to its drum. Column numbers start at 1, so a column left at 0 is
 * absent and its value counts as not given. Without an ID column no transaction is opened and the
 * result reports 0 drums. ApplyRow changes the database and sets marks side by side; the marks are
 * saved after the last row, once it is known whether there was a conflict.
 */
#include "DrumDataImporter.h"

#include "Drum.h"
#include "ExcelIOdb.h"
#include "FeedbackWorkbook.h"
#include "ImportSheetCells.h"
#include "ImportTransaction.h"
#include "SpreadsheetError.h"
#include "StringUtils.h"

#include <QFile>

#include <cmath>

namespace {
constexpr int HeaderRow = 3;
constexpr double LengthTolerance = 0.01;

struct TColumns
{
    int id = 0, name = 0, length = 0, closed = 0, result = 0;
};

// Reads headers from column 1 to the first missing or empty cell, so a header beyond a gap is not
// seen. Unknown headers are passed over, and of two equal ones the later wins. With texts in
// columns 1 to 5 the loop ends at 6, which becomes the result column.
TColumns FindColumns(const TWorksheet &aSheet, const TDrumDataImporter::TTranslate &aTranslate)
{
    TColumns columns;
    const auto is = [&](const QString &aHeader, const char *aText) {
        return aHeader.compare(aTranslate(QString::fromLatin1(aText)), Qt::CaseInsensitive) == 0;
    };
    int col = 1;
    for (const TCell *cell; (cell = aSheet.cell(HeaderRow, col)) && cell->kind != TCellKind::Empty; ++col) {
        if (cell->kind != TCellKind::String)
            throw TSpreadsheetError(QStringLiteral("The header in column %1 of row %2 is not a text.").arg(col).arg(HeaderRow));
        const QString header = cell->text;
        if (is(header, "ID"))
            columns.id = col;
        else if (is(header, "New drum name"))
            columns.name = col;
        else if (is(header, "New order length [m]"))
            columns.length = col;
        else if (is(header, "Closed"))
            columns.closed = col;
    }
    columns.result = col;
    return columns;
}

// Fractions are cut off, so 12.7 gives 12; a cell without a number gives 0.
int IdOf(const TWorksheet &aSheet, int aRow, int aCol)
{
    const std::optional<double> id = TImportSheetCells::Number(aSheet, aRow, aCol);
    return id ? int(std::trunc(*id)) : 0;
}

// One row's changes; true when the drum was updated.
bool ApplyRow(const QSqlDatabase &aCon, const TWorksheet &aSheet, int aRow, const TColumns &aColumns, TFeedbackWorkbook &aMarks,
              bool &aConflict)
{
    const auto drum = TDrum_Utils::GetDrum(aCon, IdOf(aSheet, aRow, aColumns.id));
    if (!drum)
        return false;
    const QString newName = aColumns.name ? TrimText(TImportSheetCells::Text(aSheet, aRow, aColumns.name)) : QString();
    const double newLength = aColumns.length ? TImportSheetCells::Number(aSheet, aRow, aColumns.length).value_or(0) : 0;
    const QString closed = aColumns.closed ? TrimText(TImportSheetCells::Text(aSheet, aRow, aColumns.closed)) : QString();
    bool changed = false;
    // A name differing only in case is no change. When the name is taken, the length and closed
    // mark of the row are still applied, so one row can be marked and also count as updated.
    if (!newName.isEmpty() && newName.compare(drum->DRUM_NAME, Qt::CaseInsensitive) != 0) {
        if (TDrum_Utils::DrumExistsInDb(aCon, newName)) {
            aMarks.setText(aRow, aColumns.result, QStringLiteral("Error: Name is already used"), TFeedbackFormat::Bad);
            aConflict = true;
        } else {
            drum->DRUM_NAME = newName;
            changed = true;
        }
    }
    // An absent or unreadable length is 0 here and fails the first test. The tolerance keeps a
    // repeated import from counting: 120.3 in single precision is off by a few millionths, far
    // below 0.01, while 120.3 against 120 is written.
    if (newLength > LengthTolerance && std::abs(newLength - drum->LENGTH) > LengthTolerance) {
        drum->LENGTH = double(float(newLength)); // the order length is kept with single precision
        changed = true;
    }
    if (changed)
        drum->Update(aCon);
    // Any text but blanks closes the drum. One that already has a closed status is left alone, and
    // an empty cell never reopens it.
    if (!closed.isEmpty() && drum->ST_CLOSED.isEmpty()) {
        TDrum_Utils::UpdateStatus(aCon, drum->DRUM_SEQ_NO, dsClosed, true);
        changed = true;
    }
    return changed;
}

// Only the name of the reserved file is used; the file itself is removed because the workbook goes
// to that name with .xlsx added.
QString TemporaryXlsx()
{
    const QString reserved = TExcelExporter::GetUniqueTempFileName();
    QFile::remove(reserved);
    return reserved + QStringLiteral(".xlsx");
}
} // namespace

QString TDrumDataImporter::Description(const TTranslate &aTranslate)
{
    return QStringLiteral("Imports data from columns: '") + aTranslate(QStringLiteral("New drum name")) + QStringLiteral("', '")
           + aTranslate(QStringLiteral("New order length [m]")) + QStringLiteral("', '") + aTranslate(QStringLiteral("Closed"))
           + QStringLiteral("' from ") + aTranslate(QStringLiteral("Drum BOQ")) + QStringLiteral(".");
}

TDrumImportResult TDrumDataImporter::Import(const QSqlDatabase &aCon, const QString &aFileName, const TTranslate &aTranslate)
{
    TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    TDrumImportResult result;
    if (book.sheetCount() < 1)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 has no sheet.").arg(aFileName));
    book.setActiveSheet(1);
    const TWorksheet &sheet = book.sheet(1);
    const TColumns columns = FindColumns(sheet, aTranslate);
    TFeedbackWorkbook marks(aFileName, book);
    if (columns.id) {
        // Saving the marked file inside the transaction means that a failed save also takes back
        // the drum updates.
        TImportTransaction::Run(aCon, [&] {
            const int last = TImportSheetCells::LastRowBeforeEmpty(sheet, HeaderRow + 1, columns.id);
            for (int row = HeaderRow + 1; row <= last; ++row)
                if (ApplyRow(aCon, sheet, row, columns, marks, result.conflict))
                    ++result.updatedCount;
            if (result.conflict) {
                marks.setColumnWidth(columns.result, 9000 / 256.0);
                result.markedFile = TemporaryXlsx();
                marks.save(result.markedFile);
            }
        });
    }
    result.message = QString::number(result.updatedCount) + QStringLiteral(" drums were updated.");
    if (result.conflict)
        result.message += QStringLiteral(" One or more drum names conflicted with existing drums.");
    return result;
}
