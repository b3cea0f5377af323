// Writes rows x 10 cells to .xlsx through TExcelExporter (constant-memory stream) and through bare
// libxlsxwriter in constant-memory mode; the peak resident size is reported after each run.
#include "ExcelIOdb.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

namespace {
constexpr int kColumns = 10;

// Values made on demand, so the data source itself holds nothing.
class TGeneratedTable : public QAbstractTableModel
{
public:
    explicit TGeneratedTable(int aRows) : mRows(aRows) {}
    int rowCount(const QModelIndex & = {}) const override { return mRows; }
    int columnCount(const QModelIndex & = {}) const override { return kColumns; }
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

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ExcelExporter(benchmark::State &aState)
{
    QTemporaryDir dir;
    TGeneratedTable table(int(aState.range(0)));
    for (auto _ : aState)
        TExcelExporter::ExportReport(table, QStringLiteral("Bench"), QString(), {}, dir.filePath("ours.xlsx"), eoRowHeader);
    aState.counters["peak_rss_kb"] = double(peakKb());
    aState.counters["cells"] = double(aState.range(0) * kColumns);
}

void BM_BareLibxlsxwriter(benchmark::State &aState)
{
    QTemporaryDir dir;
    const QByteArray file = QFile::encodeName(dir.filePath("bare.xlsx"));
    const int rows = int(aState.range(0));
    for (auto _ : aState) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(file.constData(), &options);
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
    aState.counters["peak_rss_kb"] = double(peakKb());
    aState.counters["cells"] = double(rows * kColumns);
}
} // namespace

BENCHMARK(BM_BareLibxlsxwriter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExcelExporter)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
