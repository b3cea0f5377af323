// Writes rows x 10 cells to .xlsx through TExcelExporter (constant-memory stream) and through bare
// libxlsxwriter in constant-memory mode, from generated data and from an SQLite query; reads a
// sheet of 1,048,576 rows back as a row stream. Each run reports its own peak resident size.
#include "BenchMemory.h"
#include "ExcelIOdb.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {
// The INSERT in benchDatabase spells out ten placeholders, so this count and that statement must
// change together.
constexpr int kColumns = 10;

// Values made on demand, so the data source itself holds nothing.
class TGeneratedTable : public QAbstractTableModel
{
public:
    explicit TGeneratedTable(int aRows) : mRows(aRows) {}
    int rowCount(const QModelIndex & = {}) const override { return mRows; }
    int columnCount(const QModelIndex & = {}) const override { return kColumns; }
    // Even columns give text and odd columns numbers, a split the bare writers and the database
    // repeat: row 3 yields "W-3-2" in column 2 and 3 * 0.5 + 1 = 2.5 in column 1. Roles other than
    // display and edit, such as font or colour, get an invalid QVariant.
    QVariant data(const QModelIndex &aIndex, int aRole) const override
    {
        if (aRole != Qt::DisplayRole && aRole != Qt::EditRole)
            return {};
        if (aIndex.column() % 2 == 0)
            return QStringLiteral("W-%1-%2").arg(aIndex.row()).arg(aIndex.column());
        return aIndex.row() * 0.5 + aIndex.column();
    }
    QVariant headerData(int aSection, Qt::Orientation, int aRole) const override
    {
        return aRole == Qt::DisplayRole ? QVariant(QStringLiteral("COLUMN_%1").arg(aSection)) : QVariant();
    }

private:
    int mRows;
};

// In constant-memory mode libxlsxwriter holds just the current row and flushes it when a later one
// begins, so callers must write rows in ascending order; a cell for an earlier row would be lost.
// The caller owns the workbook until workbook_close, which writes the file and frees it.
lxw_workbook *bareWorkbook(const QByteArray &aFile)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    return workbook_new_opt(aFile.constData(), &options);
}

// A table of rows x 10 columns in SQLite, the same values as TGeneratedTable.
QSqlDatabase benchDatabase(int aRows)
{
    // Static, so the folder and the database files in it last until the process ends and a later
    // benchmark can use them again.
    static QTemporaryDir dir;
    const QString name = QStringLiteral("bench-%1").arg(aRows);
    // The connection name carries the row count, so a size is filled once: BM_BareQueryExport and
    // BM_QueryExport both ask for 500,000 rows, and whichever runs second gets the ready table.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(dir.filePath(name + QStringLiteral(".sqlite")));
    db.open();
    QSqlQuery q(db);
    QStringList columns;
    for (int c = 0; c < kColumns; ++c)
        columns << QStringLiteral("COLUMN_%1 %2").arg(c).arg(c % 2 == 0 ? QStringLiteral("TEXT") : QStringLiteral("REAL"));
    q.exec(QStringLiteral("CREATE TABLE CABLE (%1)").arg(columns.join(u',')));
    // One transaction spans all the inserts; without it SQLite would commit every row by itself,
    // and filling 500,000 rows would take far longer.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO CABLE VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int r = 0; r < aRows; ++r) {
        for (int c = 0; c < kColumns; ++c)
            q.bindValue(c, c % 2 == 0 ? QVariant(QStringLiteral("W-%1-%2").arg(r).arg(c)) : QVariant(r * 0.5 + c));
        q.exec();
    }
    db.commit();
    return db;
}

const QString kQuery = QStringLiteral("SELECT * FROM CABLE");

void BM_ExcelExporter(benchmark::State &aState)
{
    QTemporaryDir dir;
    TGeneratedTable table(int(aState.range(0)));
    ResetPeak();
    for (auto _ : aState)
        TExcelExporter::ExportReport(table, QStringLiteral("Bench"), QString(), {}, dir.filePath("ours.xlsx"), eoRowHeader);
    aState.counters["peak_rss_kb"] = double(PeakKilobytes());
    // Data cells alone: 10,000 rows count as 100,000. The header row is left out, as in the bare
    // run, so the two counters compare directly.
    aState.counters["cells"] = double(aState.range(0) * kColumns);
}

void BM_BareLibxlsxwriter(benchmark::State &aState)
{
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("bare.xlsx"));
    const int rows = int(aState.range(0));
    ResetPeak();
    for (auto _ : aState) {
        // The workbook is built anew in each iteration because workbook_close frees it together
        // with its sheets and formats.
        lxw_workbook *book = bareWorkbook(file);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Bench");
        lxw_format *text = workbook_add_format(book);
        format_set_num_format(text, "@");
        format_set_font_name(text, "Arial");
        format_set_font_size(text, 10);
        lxw_format *number = workbook_add_format(book);
        format_set_num_format(number, "0.000");
        format_set_font_name(number, "Arial");
        format_set_font_size(number, 10);
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), QStringLiteral("COLUMN %1").arg(c).toUtf8().constData(), nullptr);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                if (c % 2 == 0)
                    worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), QStringLiteral("W-%1-%2").arg(r).arg(c).toUtf8().constData(), text);
                else
                    worksheet_write_number(sheet, lxw_row_t(r + 1), lxw_col_t(c), r * 0.5 + c, number);
            }
        }
        workbook_close(book);
    }
    aState.counters["peak_rss_kb"] = double(PeakKilobytes());
    aState.counters["cells"] = double(rows * kColumns);
}
// The export of a query: TExcelExporter over a query model (head line, count, header, records).
void BM_QueryExport(benchmark::State &aState)
{
    // If this is the first call for that size, the table is filled here, ahead of ResetPeak and
    // outside the timed loop.
    QSqlDatabase db = benchDatabase(int(aState.range(0)));
    QTemporaryDir dir;
    ResetPeak();
    for (auto _ : aState) {
        // A new model per iteration puts running the query and fetching its rows inside the
        // measured time. Its query is not forward only, so Qt caches the fetched rows, unlike in
        // BM_BareQueryExport.
        QSqlQueryModel model;
        model.setQuery(kQuery, db);
        TExcelExporter::ExportReport(model, QStringLiteral("Bench"), QStringLiteral("Cables"), {}, dir.filePath("query.xlsx"),
                                     TExcelExporterOptions(eoRowHeader) | oeCount);
    }
    aState.counters["peak_rss_kb"] = double(PeakKilobytes());
    aState.counters["cells"] = double(aState.range(0) * kColumns);
}

// The same query read forward only and written by bare libxlsxwriter in constant-memory mode.
void BM_BareQueryExport(benchmark::State &aState)
{
    QSqlDatabase db = benchDatabase(int(aState.range(0)));
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("bare-query.xlsx"));
    ResetPeak();
    for (auto _ : aState) {
        lxw_workbook *book = bareWorkbook(file);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Bench");
        QSqlQuery q(db);
        // Must be set before exec. Qt does not cache the rows of a forward-only result, so memory
        // does not grow with the rows read.
        q.setForwardOnly(true);
        q.exec(kQuery);
        lxw_row_t row = 0;
        while (q.next()) {
            for (int c = 0; c < kColumns; ++c) {
                if (c % 2 == 0)
                    worksheet_write_string(sheet, row, lxw_col_t(c), q.value(c).toString().toUtf8().constData(), nullptr);
                else
                    worksheet_write_number(sheet, row, lxw_col_t(c), q.value(c).toDouble(), nullptr);
            }
            ++row;
        }
        workbook_close(book);
    }
    aState.counters["peak_rss_kb"] = double(PeakKilobytes());
    aState.counters["cells"] = double(aState.range(0) * kColumns);
}

// A sheet of every row an .xlsx holds, 4 cells each, read back as a row stream.
void BM_ReadRows(benchmark::State &aState)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("rows.xlsx");
    const int rows = int(aState.range(0));
    {
        // The input is made with bare libxlsxwriter ahead of the loop, so neither its time nor
        // TExcelExporter's own writing enters the measurement.
        lxw_workbook *book = bareWorkbook(QFile::encodeName(file));
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Rows");
        // With 1,048,576 rows the last index is 1,048,575, the final row the format allows, so
        // there is no room for a header.
        for (int r = 0; r < rows; ++r) {
            worksheet_write_string(sheet, lxw_row_t(r), 0, QStringLiteral("W-%1").arg(r).toUtf8().constData(), nullptr);
            worksheet_write_number(sheet, lxw_row_t(r), 1, r * 0.25, nullptr);
            worksheet_write_string(sheet, lxw_row_t(r), 2, "cable", nullptr);
            worksheet_write_number(sheet, lxw_row_t(r), 3, r, nullptr);
        }
        workbook_close(book);
    }
    ResetPeak();
    qint64 cells = 0;
    for (auto _ : aState) {
        // Reset per iteration, so the counter holds one pass and not the sum of several.
        cells = 0;
        TExcelExporter::ReadExcelRows(file, QStringLiteral("Rows"), [&](int, const TRow &aCells) { cells += aCells.size(); });
    }
    aState.counters["peak_rss_kb"] = double(PeakKilobytes());
    aState.counters["cells"] = double(cells);
}
} // namespace

// Iterations(1) keeps the library from repeating an export to settle on a time, so a figure comes
// from a single run. The argument is the number of data rows.
BENCHMARK(BM_BareLibxlsxwriter)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExcelExporter)->Arg(10000)->Arg(100000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareQueryExport)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QueryExport)->Arg(50000)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadRows)->Arg(1048576)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // The application object must exist before the SQL benchmarks run, because QSqlDatabase needs
    // it to load its driver plugin.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
