/*
 * Writes .xlsx files through libxlsxwriter, either from a whole TWorkbook or from cells handed
 * over one by one. Both ways work on the temporary path of a TTargetFile, which is committed only
 * after the library has closed the book without an error. Formats are registered with the book
 * first, and cells then pick theirs by list index, where index 0 stands for no format. Rows and
 * columns count from 1 on this side and from 0 in the library, and library errors come out as
 * TSpreadsheetError.
 */
#include "XlsxWriter.h"

#include "SpreadsheetError.h"
#include "TargetFile.h"
#include "CellReference.h"
#include "XmlText.h"

#include <QDir>

#include <clocale>
#include <locale.h>

#include <xlsxwriter.h>

namespace {
// libxlsxwriter prints numbers with the C library, which follows LC_NUMERIC: under a locale with a
// decimal comma it would write "12,5" into the XML. Every call into it runs with the C numbers.
class TCNumbers
{
public:
    // uselocale changes the calling thread only and returns the locale it had, so other threads
    // keep their number format and nested guards unwind in order.
    TCNumbers() : mPrevious(uselocale(cLocale())) {}
    ~TCNumbers() { uselocale(mPrevious); }
    TCNumbers(const TCNumbers &) = delete;
    TCNumbers &operator=(const TCNumbers &) = delete;

private:
    static locale_t cLocale()
    {
        // Created on first use and kept from then on, since a thread may have it installed at any
        // time.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }
    locale_t mPrevious;
};

// The library reads colour 0 as "not set", so black has to go in as LXW_COLOR_BLACK; other values
// such as 0xFF0000 pass unchanged.
lxw_color_t lxwColor(std::int32_t aRgb)
{
    return aRgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(aRgb);
}

// Sets only what aFormat asks for and leaves the rest at the library's defaults. The book owns the
// returned format and frees it on closing, so it must not be used with another book or after the
// close.
lxw_format *makeFormat(lxw_workbook *aBook, const TCellFormat &aFormat)
{
    lxw_format *format = workbook_add_format(aBook);
    if (!aFormat.fontName.isEmpty()) {
        format_set_font_name(format, aFormat.fontName.toUtf8().constData());
        // The default format belongs to the theme's font scheme; a font chosen by name has to
        // leave it, or the theme's font could take its place.
        format_set_font_scheme(format, "");
    }
    if (aFormat.fontSize > 0)
        format_set_font_size(format, aFormat.fontSize);
    if (aFormat.fontColor != TCellFormat::NoColor)
        format_set_font_color(format, lxwColor(aFormat.fontColor));
    if (aFormat.bold)
        format_set_bold(format);
    if (aFormat.italic)
        format_set_italic(format);
    if (aFormat.fillColor != TCellFormat::NoColor) {
        // A background colour shows only together with a pattern; with the solid one it becomes
        // the fill of the cell.
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, lxwColor(aFormat.fillColor));
    }
    if (!aFormat.numberFormat.isEmpty())
        format_set_num_format(format, aFormat.numberFormat.toUtf8().constData());
    // Cells are locked by default, which takes effect only once the sheet is protected in
    // writeSheetExtras.
    if (!aFormat.locked)
        format_set_unlocked(format);
    return format;
}

// Turns a library error code into an exception whose text is aWhat, a colon and the library's own
// message.
void check(lxw_error aError, const QString &aWhat)
{
    if (aError != LXW_NO_ERROR)
        throw TSpreadsheetError(QStringLiteral("%1: %2").arg(aWhat, QString::fromUtf8(lxw_strerror(aError))));
}

// Both limits are inclusive: row 1048576 passes and row 1048577 throws.
void checkLimits(int aRow, int aCol)
{
    if (aRow > TXlsxWriter::MaxRows || aCol > TXlsxWriter::MaxColumns)
        throw TSpreadsheetError(QStringLiteral("Row %1, column %2 lies beyond the limits of an .xlsx sheet "
                                               "(%3 rows, %4 columns).")
                                    .arg(aRow).arg(aCol).arg(TXlsxWriter::MaxRows).arg(TXlsxWriter::MaxColumns));
}

// Writes one cell at the 1-based aRow and aCol, so row 1, column 1 becomes 0, 0 for the library.
// aFormat may be null for an unformatted cell. Throws when the text cannot be held in XML or the
// library refuses the cell.
void writeCell(lxw_worksheet *aSheet, const QString &aSheetName, int aRow, int aCol, const TCell &aCell, lxw_format *aFormat)
{
    const lxw_row_t row = lxw_row_t(aRow - 1);
    const lxw_col_t col = lxw_col_t(aCol - 1);
    lxw_error error = LXW_NO_ERROR;
    QByteArray text;
    // Only these kinds carry text. The sheet name and cell reference are passed along so that a
    // refusal can name the cell.
    if (aCell.kind == TCellKind::String || aCell.kind == TCellKind::Error)
        text = TXmlText::Escape(aCell.text, aSheetName + u'!' + TCellReference::Name(aRow, aCol)).toUtf8();
    // A formula is stored with its known result, so a program that does not recalculate still has
    // a value to show. The kind of the cell decides whether that result is text or a number.
    if (!aCell.formula.isEmpty()) {
        const QByteArray formula = TXmlText::Escape(aCell.formula, aSheetName + u'!' + TCellReference::Name(aRow, aCol)).toUtf8();
        if (aCell.kind == TCellKind::String)
            error = worksheet_write_formula_str(aSheet, row, col, formula.constData(), aFormat, text.constData());
        else
            error = worksheet_write_formula_num(aSheet, row, col, formula.constData(), aFormat, aCell.number);
    } else {
        switch (aCell.kind) {
        // An empty cell matters only for its format, such as a fill or an unlocked state; without
        // one there is nothing to write.
        case TCellKind::Empty: error = aFormat ? worksheet_write_blank(aSheet, row, col, aFormat) : LXW_NO_ERROR; break;
        case TCellKind::String: error = worksheet_write_string(aSheet, row, col, text.constData(), aFormat); break;
        case TCellKind::Number: error = worksheet_write_number(aSheet, row, col, aCell.number, aFormat); break;
        case TCellKind::Boolean: error = worksheet_write_boolean(aSheet, row, col, aCell.number != 0, aFormat); break;
        case TCellKind::Error: error = worksheet_write_string(aSheet, row, col, text.constData(), aFormat); break;
        }
    }
    // Tested before the call so that the message is built only on failure, as this runs for each
    // cell.
    if (error != LXW_NO_ERROR)
        check(error, QStringLiteral("Cell %1 of row %2 could not be written").arg(aCol).arg(aRow));
}

// Comments, validations, protection and panes of a generated sheet.
void writeSheetExtras(lxw_worksheet *aSheet, const TSheetExtras &aExtras)
{
    for (auto c = aExtras.comments.cbegin(); c != aExtras.comments.cend(); ++c) {
        const QByteArray text = TXmlText::Escape(c->text, QStringLiteral("comment")).toUtf8();
        // The options hold bare pointers, so the UTF-8 bytes need named variables that live until
        // the library call returns.
        const QByteArray font = c->fontName.toUtf8();
        lxw_comment_options options{};
        if (!font.isEmpty())
            options.font_name = const_cast<char *>(font.constData());
        options.font_size = c->fontSize;
        check(worksheet_write_comment_opt(aSheet, lxw_row_t(c.key().first - 1), lxw_col_t(c.key().second - 1), text.constData(), &options),
              QStringLiteral("A comment could not be written"));
    }
    for (const TListValidation &v : aExtras.validations) {
        const QByteArray formula = v.sourceFormula.toUtf8();
        // The library refuses a validation with an overlong title, so the title is cut before it
        // is converted to UTF-8.
        const QByteArray title = v.inputTitle.left(TListValidation::MaxTitleLength).toUtf8();
        lxw_data_validation validation{};
        validation.validate = LXW_VALIDATION_TYPE_LIST_FORMULA;
        validation.value_formula = const_cast<char *>(formula.constData());
        validation.ignore_blank = LXW_VALIDATION_ON;
        validation.show_input = LXW_VALIDATION_ON;
        validation.show_error = LXW_VALIDATION_ON;
        if (!title.isEmpty())
            validation.input_title = const_cast<char *>(title.constData());
        check(worksheet_data_validation_range(aSheet, lxw_row_t(v.firstRow - 1), lxw_col_t(v.column - 1), lxw_row_t(v.lastRow - 1),
                                              lxw_col_t(v.column - 1), &validation),
              QStringLiteral("A list validation could not be written"));
    }
    // No 1 is subtracted here: the library wants the first cell that scrolls, and one frozen row
    // means index 1, the second row.
    if (aExtras.frozenRows || aExtras.frozenColumns)
        worksheet_freeze_panes(aSheet, lxw_row_t(aExtras.frozenRows), lxw_col_t(aExtras.frozenColumns));
    // Protection without a password and with the default permissions; cells whose format is
    // unlocked stay editable.
    if (aExtras.protectedSheet)
        worksheet_protect(aSheet, nullptr, nullptr);
}

// workbook_close writes the file and frees the book even when it fails, so aBook is unusable after
// this call whether or not it throws.
void closeBook(lxw_workbook *aBook, const QString &aFileName)
{
    check(workbook_close(aBook), QStringLiteral("The workbook %1 could not be written").arg(aFileName));
}

lxw_workbook *openBook(const QString &aPath, bool aConstantMemory)
{
    lxw_workbook_options options{};
    options.constant_memory = aConstantMemory ? LXW_TRUE : LXW_FALSE;
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    // In constant-memory mode the library parks rows in a temporary file, so it needs a folder;
    // without that mode a null folder leaves the choice to the library.
    if (aConstantMemory && tmpdir.isEmpty())
        throw TSpreadsheetError(QStringLiteral("The temporary folder (TMPDIR) does not exist: %1").arg(qEnvironmentVariable("TMPDIR")));
    options.tmpdir = tmpdir.isEmpty() ? nullptr : const_cast<char *>(tmpdir.constData());
    // Lets the zip container grow beyond the 4 GB limits of the plain format.
    options.use_zip64 = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(aPath).constData(), &options);
    if (!book)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 could not be created.").arg(aPath));
    return book;
}
} // namespace

void TXlsxWriter::Save(const TWorkbook &aBook, const QString &aFileName)
{
    const TCNumbers numbers;
    // All sheets are measured before the target is opened, so an oversized workbook fails without
    // any file work.
    for (int s = 1; s <= aBook.sheetCount(); ++s)
        checkLimits(aBook.sheet(s).rowCount(), aBook.sheet(s).columnCount());
    TTargetFile target(aFileName);
    lxw_workbook *book = openBook(target.temporaryPath(), false);
    try {
        QList<lxw_format *> formats;
        // Keeps the list in step with the format numbers of aBook: entry 0 is the default and
        // needs no library format, so the loop starts at 1.
        formats.append(nullptr);
        for (int f = 1; f < aBook.formats().size(); ++f)
            formats.append(makeFormat(book, aBook.formats().at(f)));
        const QStringList names = aBook.sheetNames();
        for (int s = 1; s <= aBook.sheetCount(); ++s) {
            const TWorksheet &sheet = aBook.sheet(s);
            lxw_worksheet *ws = workbook_add_worksheet(book, names[s - 1].toUtf8().constData());
            if (!ws)
                throw TSpreadsheetError(QStringLiteral("The sheet name \"%1\" cannot be used (it is taken or invalid).").arg(names[s - 1]));
            for (auto w = sheet.columnWidths().cbegin(); w != sheet.columnWidths().cend(); ++w)
                worksheet_set_column(ws, lxw_col_t(w.key() - 1), lxw_col_t(w.key() - 1), w.value(), nullptr);
            for (auto row = sheet.rows().cbegin(); row != sheet.rows().cend(); ++row) {
                // A format number outside the list yields null, and the cell is written
                // unformatted.
                for (auto c = row->cbegin(); c != row->cend(); ++c)
                    writeCell(ws, names[s - 1], row.key(), c.key(), *c, formats.value(c->format, nullptr));
            }
            writeSheetExtras(ws, sheet.extras());
            // The active sheet is tested first, so it stays visible even when it is also marked
            // hidden.
            if (s == aBook.activeSheet())
                worksheet_activate(ws);
            else if (sheet.hidden())
                worksheet_hide(ws);
        }
    } catch (...) {
        // Closing is how the library frees a book. Whatever it writes on the way goes to the
        // temporary path, which is not committed.
        workbook_close(book);
        throw;
    }
    // Stands outside the try block because the book is freed even on failure; the handler above
    // would otherwise close it a second time.
    closeBook(book, aFileName);
    target.commit();
}

TXlsxStreamWriter::TXlsxStreamWriter(const QString &aFileName, const QString &aSheetName)
    : mTarget(std::make_unique<TTargetFile>(aFileName)), mSheetName(TWorkbook::ValidSheetName(aSheetName))
{
    const TCNumbers numbers;
    mBook = openBook(mTarget->temporaryPath(), true);
    mSheet = workbook_add_worksheet(mBook, TWorkbook::ValidSheetName(aSheetName).toUtf8().constData());
    if (!mSheet) {
        // The destructor does not run for an object whose constructor throws, so the book has to
        // be released here.
        workbook_close(mBook);
        mBook = nullptr;
        throw TSpreadsheetError(QStringLiteral("The sheet name \"%1\" cannot be used.").arg(aSheetName));
    }
    // Takes index 0, the number addFormat returns for the default format.
    mFormats.append(nullptr);
}

TXlsxStreamWriter::~TXlsxStreamWriter()
{
    // The body runs before the members are destroyed, so the book lets go of its file before
    // mTarget goes. After close() mBook is null and nothing is left to do.
    const TCNumbers numbers;
    if (mBook)
        workbook_close(mBook); // the unfinished file is removed with mTarget
}

// Returns the number to put into TCell::format. Equal formats share one entry: the first distinct
// format gets 1, asking for it again gives 1, and the next new one gets 2.
int TXlsxStreamWriter::addFormat(const TCellFormat &aFormat)
{
    const TCNumbers numbers;
    if (aFormat == TCellFormat{})
        return 0;
    const auto found = mFormatIndex.constFind(aFormat);
    if (found != mFormatIndex.cend())
        return *found;
    mFormats.append(makeFormat(mBook, aFormat));
    mFormatIndex.insert(aFormat, int(mFormats.size() - 1));
    return int(mFormats.size() - 1);
}

void TXlsxStreamWriter::write(int aRow, int aCol, const TCell &aCell)
{
    const TCNumbers numbers;
    checkLimits(aRow, aCol);
    // Constant-memory mode flushes a row once a later one begins, so it cannot be reopened. After
    // a cell in row 5, another in row 5 is accepted and one in row 4 throws.
    if (aRow < mCurrentRow)
        throw TSpreadsheetError(QStringLiteral("Row %1 comes after row %2 in a streamed sheet.").arg(aRow).arg(mCurrentRow));
    mCurrentRow = aRow;
    writeCell(mSheet, mSheetName, aRow, aCol, aCell, mFormats.value(aCell.format, nullptr));
}

void TXlsxStreamWriter::setColumnWidth(int aCol, double aWidthInChars)
{
    const TCNumbers numbers;
    // 255 characters is the widest column a sheet allows, so larger widths are cut to it.
    worksheet_set_column(mSheet, lxw_col_t(aCol - 1), lxw_col_t(aCol - 1), std::min(aWidthInChars, 255.0), nullptr);
}

void TXlsxStreamWriter::close()
{
    const TCNumbers numbers;
    lxw_workbook *book = mBook;
    // Cleared before closing because the book is freed even if closeBook throws; the destructor
    // would otherwise close it again. The commit is skipped in that case.
    mBook = nullptr;
    closeBook(book, mTarget->target());
    mTarget->commit();
}
