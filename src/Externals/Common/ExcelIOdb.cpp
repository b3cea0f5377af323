#include "ExcelIOdb.h"

#include "BiffWorkbook.h"
#include "CellReference.h"
#include "DataSetLayout.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "UserInterface.h"
#include "XlsxPackage.h"
#include "XlsxWriter.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <cmath>

namespace {
constexpr double kAutofitFactor = 1.3;
constexpr qint64 kMaxGridCells = 30'000'000;

TExcelVersion gExcelVersion = TExcelVersion::v97_2003;

std::function<void(const QString &)> &documentOpener()
{
    static std::function<void(const QString &)> opener = [](const QString &aFileName) {
        QProcess::startDetached(QStringLiteral("xdg-open"), {aFileName});
    };
    return opener;
}

bool isXlsxName(const QString &aFileName)
{
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix == u"xlsx")
        return true;
    if (suffix == u"xls" || suffix == u"xlw")
        return false;
    return TExcelExporter::SetExcelVersion(aFileName) == TExcelVersion::v2007;
}

// The temporary folder; Qt answers an empty path when TMPDIR names no folder.
QString temporaryFolder()
{
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw TSpreadsheetError(QStringLiteral("The temporary folder (TMPDIR) does not exist: %1").arg(qEnvironmentVariable("TMPDIR")));
    return folder;
}

// A fresh temporary workbook name, "tmpXXXXXX.xlsx"; the empty file reserves the name.
QString temporaryWorkbookName()
{
    QTemporaryFile file(temporaryFolder() + QStringLiteral("/tmpXXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open())
        throw TSpreadsheetError(QStringLiteral("No temporary workbook can be made in %1: %2").arg(QDir::tempPath(), file.errorString()));
    return file.fileName();
}

// The target of a writer: the given name, or a reserved temporary workbook that is removed again
// when the writer fails.
class TTarget
{
public:
    explicit TTarget(const QString &aFileName)
        : mName(aFileName.isEmpty() ? temporaryWorkbookName() : aFileName), mTemporary(aFileName.isEmpty())
    {
    }
    ~TTarget()
    {
        if (mTemporary && !mDone)
            QFile::remove(mName);
    }
    TTarget(const TTarget &) = delete;
    TTarget &operator=(const TTarget &) = delete;
    operator const QString &() const { return mName; }
    const QString &name() const { return mName; }
    void done() { mDone = true; }

private:
    QString mName;
    bool mTemporary;
    bool mDone = false;
};


TDataSetLayout dataSetLayout(const QString &aHeadLine, TExcelExporterOptions aOptions)
{
    TDataSetStyle style;
    style.headLine = aHeadLine;
    style.recordCount = aOptions.testFlag(oeCount);
    style.rowHeader = aOptions.testFlag(eoRowHeader);
    style.headLineFormat = TExcelExporter::HeadLineFormat();
    style.textFormat = TExcelExporter::TextFormat();
    style.headerFormat = TExcelExporter::HeaderFormat();
    style.rowFormat = &TExcelExporter::RowFormat;
    style.lineFormatField = QString::fromLatin1(TExcelExporter::LineFormatField);
    style.autofitFactor = kAutofitFactor;
    return TDataSetLayout(std::move(style));
}

// A new one-sheet workbook with the common first steps.
TWorkbook newWorkbook(const QString &aTarget, const QString &aSheetName)
{
    TExcelExporter::SetExcelVersion(aTarget);
    TWorkbook book;
    book.addSheet(aSheetName.isEmpty() ? QStringLiteral("Sheet1") : aSheetName);
    return book;
}

void saveAndShow(const TWorkbook &aBook, TTarget &aTarget, bool aShow)
{
    TExcelExporter::SaveWorkbook(aBook, aTarget);
    aTarget.done();
    if (aShow)
        TExcelExporter::OpenDocument(aTarget);
}

// Numbers and dates recognised as a person typing them would have them read.
TCell typedInput(const QString &aText, TWorkbook &aBook)
{
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return TCell::string(aText);
    bool ok = false;
    double number = QLocale().toDouble(text, &ok);
    if (!ok)
        number = QLocale::c().toDouble(text, &ok);
    if (ok && std::isfinite(number))
        return TCell::numeric(number);
    for (const QString &pattern : {QStringLiteral("dd-MM-yyyy"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy"),
                                   QStringLiteral("d/M/yyyy")}) {
        const QDate date = QDate::fromString(text, pattern);
        if (date.isValid()) {
            TCellFormat format;
            format.numberFormat = pattern.toUpper();
            return TCell::numeric(TNumberFormat::ToSerial(date), aBook.addFormat(format));
        }
    }
    if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0 || text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        return TCell::boolean(text.compare(u"TRUE", Qt::CaseInsensitive) == 0);
    return TCell::string(aText);
}

QString decodeText(const QByteArray &aData)
{
    if (aData.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(aData.mid(3));
    if (aData.startsWith("\xFF\xFE") || aData.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(aData.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return decoder.decode(aData.mid(2));
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(aData);
    if (!utf8.hasError())
        return text;
    auto latin = QStringDecoder("windows-1252");
    return latin.isValid() ? QString(latin.decode(aData)) : QString::fromLatin1(aData);
}

// A workbook written anew through the model keeps values, cell formats, widths and hidden sheets
// only: refuse rather than lose the rest.
void refuseLosses(const TWorkbook &aBook, const QString &aSource)
{
    if (!aBook.lostFeatures().isEmpty())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 holds %2, which would be lost if it were written again here; "
                                               "nothing was changed. Use an .xlsx workbook to write into it.")
                                    .arg(aSource, aBook.lostFeatures().join(QStringLiteral(", "))));
}

// A field that the line rule would read otherwise stands in double quotes: one holding the
// delimiter, a quote, a line break or another control character, or starting with a blank or an
// apostrophe.
QString delimitedField(const QString &aField, QChar aDelimiter)
{
    bool quote = !aField.isEmpty() && (aField.front().unicode() <= 32 || aField.front() == u'\'');
    for (const QChar c : aField)
        quote = quote || c == aDelimiter || c == u'"' || c.unicode() < 32;
    if (!quote)
        return aField;
    return u'"' + QString(aField).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString delimitedText(const TGrid &aGrid, QChar aDelimiter)
{
    QString text;
    for (const TRow &row : aGrid) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                text += aDelimiter;
            text += delimitedField(row[c], aDelimiter);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The records of a delimited text: lines, except that a line break inside a quoted cell belongs
// to the cell. Where a cell starts follows the line rule.
QStringList delimitedRecords(const QString &aText, QChar aDelimiter)
{
    QStringList records;
    qsizetype start = 0;
    bool cellStart = true;
    QChar quote;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                if (i + 1 < aText.size() && aText.at(i + 1) == quote)
                    ++i;
                else {
                    quote = QChar();
                    cellStart = true;
                }
            }
        } else if (c == u'\n' || c == u'\r') {
            records << aText.mid(start, i - start);
            if (c == u'\r' && i + 1 < aText.size() && aText.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
            cellStart = true;
        } else if (cellStart && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (c == aDelimiter || c.unicode() < 32) {
            cellStart = true;
        } else if (c.unicode() > 32) {
            cellStart = false;
        }
    }
    if (start < aText.size())
        records << aText.mid(start);
    return records;
}

bool hasWorkbookSignature(const QString &aFileName, bool &aIsOle)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be opened: %2").arg(aFileName, file.errorString()));
    const QByteArray head = file.read(8);
    aIsOle = head == QByteArray::fromHex("D0CF11E0A1B11AE1");
    return aIsOle || head.startsWith("PK\x03\x04");
}
// A zip package by its content, whatever its name.
bool isXlsxPackage(const QString &aFileName)
{
    bool isOle = false;
    return QFileInfo(aFileName).isFile() && hasWorkbookSignature(aFileName, isOle) && !isOle;
}
} // namespace

TCellFormat TExcelExporter::HeaderFormat()
{
    TCellFormat format;
    format.fontColor = 0xFFFFFF;
    format.fillColor = 0x4472C4;
    format.numberFormat = QStringLiteral("@");
    return format;
}

TCellFormat TExcelExporter::TextFormat()
{
    TCellFormat format;
    format.numberFormat = QStringLiteral("@");
    return format;
}

TCellFormat TExcelExporter::HeadLineFormat()
{
    TCellFormat format;
    format.fontSize = 14;
    format.bold = true;
    format.numberFormat = QStringLiteral("@");
    return format;
}

TCellFormat TExcelExporter::RowFormat(const QString &aLineFormat, const QString &aNumberFormat)
{
    TCellFormat format;
    format.fontName = QStringLiteral("Arial");
    format.fontSize = 10;
    format.numberFormat = aNumberFormat;
    if (aLineFormat == u"(red)")
        format.fontColor = 0xFF0000;
    else if (aLineFormat == u"(yellow)")
        format.fontColor = 0xCCA500;
    return format;
}

void TExcelExporter::SetDocumentOpener(std::function<void(const QString &)> aOpener)
{
    documentOpener() = std::move(aOpener);
}

void TExcelExporter::OpenDocument(const QString &aFileName)
{
    if (documentOpener())
        documentOpener()(aFileName);
}

QString TExcelExporter::GetUniqueTempFileName()
{
    QTemporaryFile file(temporaryFolder() + QStringLiteral("/QvxXXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        throw TSpreadsheetError(QStringLiteral("No temporary file can be made in %1: %2").arg(QDir::tempPath(), file.errorString()));
    return file.fileName();
}

TExcelVersion TExcelExporter::SetExcelVersion(const QString &aFileName)
{
    gExcelVersion = aFileName.toLower().contains(u".xlsx") ? TExcelVersion::v2007 : TExcelVersion::v97_2003;
    return gExcelVersion;
}

TExcelVersion TExcelExporter::ExcelVersion()
{
    return gExcelVersion;
}

QChar TExcelExporter::SystemListSeparator()
{
    return QLocale().decimalPoint() == u"," ? u';' : u',';
}

QStringList TExcelExporter::SplitLine(const QString &aLine, QChar aDelimiter)
{
    // Blanks and control characters (NUL too) are skipped between cells, but never the delimiter
    // itself, so a tab-delimited line keeps its empty cells.
    auto skipBlanks = [&](qsizetype &i) {
        while (i < aLine.size() && aLine.at(i).unicode() <= 32 && aLine.at(i) != aDelimiter)
            ++i;
    };
    QStringList cells;
    qsizetype i = 0;
    skipBlanks(i);
    while (i < aLine.size()) {
        const qsizetype cellStart = i;
        const QChar c = aLine.at(i);
        QString cell;
        if (c == u'"' || c == u'\'') {
            ++i;
            while (i < aLine.size()) {
                if (aLine.at(i) == c) {
                    if (i + 1 < aLine.size() && aLine.at(i + 1) == c) {
                        cell += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += aLine.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < aLine.size() && aLine.at(i) != aDelimiter && aLine.at(i).unicode() >= 32)
                ++i;
            cell = aLine.mid(start, i - start);
        }
        cells << cell;
        skipBlanks(i);
        if (i < aLine.size() && aLine.at(i) == aDelimiter) {
            if (i == aLine.size() - 1)
                cells << QString();
            ++i;
            skipBlanks(i);
        } else if (i == cellStart) {
            ++i; // never loop on a character that neither ends nor starts a cell
        }
    }
    return cells;
}

void TExcelExporter::StringListToGrid(const QStringList &aList, TGrid &aGrid, QChar aListSep)
{
    aGrid.clear();
    for (const QString &line : aList)
        aGrid.append(SplitLine(line, aListSep));
}

void TExcelExporter::ExportDataSet(QAbstractItemModel &aDs, TWorkbook &aXls, const QString &aSheetName, const QString &aHeadLine,
                                   TExcelExporterOptions aOptions)
{
    if (aXls.sheetCount() == 0)
        aXls.addSheet(aSheetName);
    if (!aSheetName.isEmpty())
        aXls.renameSheet(aXls.activeSheet(), aSheetName);
    const int columnLimit = ExcelVersion() == TExcelVersion::v2007 ? TXlsxWriter::MaxColumns : TBiffWorkbook::MaxColumns;
    dataSetLayout(aHeadLine, aOptions).writeToBook(aDs, aXls, columnLimit);
}

void TExcelExporter::ExportReport(QAbstractItemModel &aDs, const QString &aSheetName, const QString &aHeadLine, const TFinalizeSheet &aProc,
                                  const QString &aFileName, TExcelExporterOptions aOptions)
{
    TTarget target(aFileName);
    SetExcelVersion(target);
    if (!aProc && isXlsxName(target)) {
        // Nothing edits the sheet afterwards: stream it, whatever its size.
        TXlsxStreamWriter writer(target, aSheetName.isEmpty() ? QStringLiteral("Sheet1") : aSheetName);
        dataSetLayout(aHeadLine, aOptions).stream(aDs, writer, TXlsxWriter::MaxColumns);
        writer.close();
    } else {
        TWorkbook book = newWorkbook(target, aSheetName);
        if (!isXlsxName(target)) {
            TDataSetLayout::FetchAll(aDs);
            const int rows = aDs.rowCount() + (aHeadLine.isEmpty() ? 0 : 1) + (aOptions.testFlag(oeCount) ? 1 : 0)
                           + (aOptions.testFlag(eoRowHeader) ? 1 : 0);
            const QString problem = TBiffWorkbook::LimitProblem(book.active().name(), rows, 0);
            if (!problem.isEmpty())
                throw TSpreadsheetError(problem);
        }
        ExportDataSet(aDs, book, aSheetName, aHeadLine, aOptions);
        if (aProc)
            aProc(book);
        SaveWorkbook(book, target);
    }
    target.done();
    OpenDocument(target);
}

void TExcelExporter::ExportReport(QAbstractItemModel &aDs, const QString &aTitle)
{
    ExportReport(aDs, aTitle, aTitle, TFinalizeSheet(), QString(), TExcelExporterOptions(eoRowHeader) | oeCount);
}

void TExcelExporter::ExportStringGrid(const QAbstractItemModel &aSG, const QString &aSheetName, const QString &aHeadLine)
{
    TTarget target{QString()};
    TWorkbook book = newWorkbook(target, aSheetName);
    TWorksheet &sheet = book.active();
    const int header = book.addFormat(HeaderFormat());
    const int text = book.addFormat(TextFormat());
    const int columns = aSG.columnCount();
    for (int c = 0; c < columns; ++c)
        sheet.setCell(2, c + 1, TCell::string(aSG.headerData(c, Qt::Horizontal).toString(), header));
    for (int r = 0; r < aSG.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            sheet.setCell(r + 3, c + 1, TCell::string(aSG.data(aSG.index(r, c)).toString(), text));
    }
    book.autofitColumns(1, 1, std::max(1, columns), kAutofitFactor);
    if (!aHeadLine.isEmpty())
        sheet.setCell(1, 1, TCell::string(aHeadLine));
    saveAndShow(book, target, true);
}

void TExcelExporter::ExportListView(const QAbstractItemModel &aLV, const QString &aSheetName, const QString &aHeadLine)
{
    const int columns = aLV.columnCount();
    if (columns == 0 || aLV.rowCount() == 0)
        return;
    TTarget target{QString()};
    TWorkbook book = newWorkbook(target, aSheetName);
    TWorksheet &sheet = book.active();
    const int header = book.addFormat(HeaderFormat());
    const int text = book.addFormat(TextFormat());
    for (int c = 0; c < columns; ++c)
        sheet.setCell(2, c + 1, TCell::string(aLV.headerData(c, Qt::Horizontal).toString(), header));
    // An item with fewer sub-items than columns gives empty cells.
    for (int r = 0; r < aLV.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            sheet.setCell(r + 3, c + 1, TCell::string(aLV.data(aLV.index(r, c)).toString(), text));
    }
    book.autofitColumns(1, 1, columns, kAutofitFactor);
    if (!aHeadLine.isEmpty())
        sheet.setCell(1, 1, TCell::string(aHeadLine, book.addFormat(HeadLineFormat())));
    saveAndShow(book, target, true);
}

void TExcelExporter::ExportStringGridArray(const TStringGridArray &aSg, const QString &aTemplate, const QString &aTemplateNotFoundErrorString,
                                           const QString &aFileName, const QString &aTopLeftCell, bool aLaunchExcel,
                                           const QString &aSheetname, int aSheetNo, bool aSetExcelBehavior)
{
    int top = 1, left = 1;
    if (!TCellReference::Parse(aTopLeftCell, top, left))
        top = left = 1;
    if (!aTemplate.isEmpty() && !QFile::exists(aTemplate)) {
        UserInterface().message(aTemplateNotFoundErrorString, TMsgKind::Error);
        return;
    }
    SetExcelVersion(aFileName);
    const int firstRowLength = aSg.isEmpty() ? 0 : int(aSg.first().size());

    // An .xlsx template written to an .xlsx keeps every part it had.
    if (!aTemplate.isEmpty() && isXlsxName(aFileName)) {
        std::unique_ptr<TXlsxPackage> package;
        try {
            package = std::make_unique<TXlsxPackage>(aTemplate);
        } catch (const TSpreadsheetError &) {
            package.reset(); // an .xls template or a damaged one: through the model below
        }
        if (package) {
            const int sheetNo = aSheetNo >= 1 && aSheetNo <= package->sheetNames().size() ? aSheetNo : 1;
            package->setActiveSheet(sheetNo);
            const int text = package->addFormat(TextFormat());
            TWorkbook measure;
            measure.addSheet(QString());
            for (int i = 0; i < aSg.size(); ++i) {
                for (int j = 0; j < aSg[i].size(); ++j) {
                    TCell cell = aSetExcelBehavior ? typedInput(aSg[i][j], measure) : TCell::string(aSg[i][j]);
                    measure.active().setCell(top + i, left + j, cell);
                    int style = text;
                    if (aSetExcelBehavior)
                        style = cell.format ? package->addFormat(measure.format(cell.format)) : TXlsxPackage::KeepStyle;
                    cell.format = 0;
                    package->setCell(sheetNo, top + i, left + j, cell, style);
                }
            }
            if (firstRowLength > 0) {
                measure.autofitColumns(1, left, left + firstRowLength - 1, kAutofitFactor, top);
                for (int c = left; c < left + firstRowLength; ++c) {
                    if (measure.active().columnWidth(c) > 0)
                        package->setColumnWidth(sheetNo, c, measure.active().columnWidth(c));
                }
            }
            if (!aSheetname.isEmpty())
                package->renameSheet(sheetNo, aSheetname);
            package->save(aFileName);
            if (aLaunchExcel)
                OpenDocument(aFileName);
            return;
        }
    }

    TWorkbook book;
    if (!aTemplate.isEmpty()) {
        try {
            book = OpenWorkbook(aTemplate);
        } catch (const TSpreadsheetError &) {
            book = TWorkbook();
        }
        refuseLosses(book, aTemplate);
    }
    if (book.sheetCount() == 0)
        book.addSheet(QStringLiteral("Sheet1"));
    book.setActiveSheet(aSheetNo >= 1 && aSheetNo <= book.sheetCount() ? aSheetNo : 1);
    const int text = book.addFormat(TextFormat());
    for (int i = 0; i < aSg.size(); ++i) {
        for (int j = 0; j < aSg[i].size(); ++j)
            book.active().setCell(top + i, left + j, aSetExcelBehavior ? typedInput(aSg[i][j], book) : TCell::string(aSg[i][j], text));
    }
    if (firstRowLength > 0)
        book.autofitColumns(book.activeSheet(), left, left + firstRowLength - 1, kAutofitFactor, top);
    if (!aSheetname.isEmpty())
        book.renameSheet(book.activeSheet(), aSheetname);
    SaveWorkbook(book, aFileName);
    if (aLaunchExcel)
        OpenDocument(aFileName);
}

void TExcelExporter::GetSheetNames(const QString &aSpreadSheet, QStringList *aSheetNames)
{
    if (!aSheetNames)
        return;
    aSheetNames->clear();
    try {
        if (isXlsxPackage(aSpreadSheet)) { // the names without reading a cell
            TWorkbook names;
            for (const QString &name : TXlsxPackage(aSpreadSheet).sheetNames())
                names.addSheet(name);
            *aSheetNames = names.sheetNames();
            return;
        }
        const TWorkbook book = OpenWorkbook(aSpreadSheet);
        for (int s = 1; s <= book.sheetCount(); ++s)
            aSheetNames->append(book.sheet(s).name());
    } catch (const TSpreadsheetError &) {
        aSheetNames->clear();
    }
}

int TExcelExporter::GetActiveSheetIndex(const QString &aFilename)
{
    try {
        return isXlsxPackage(aFilename) ? TXlsxPackage(aFilename).activeSheet() : OpenWorkbook(aFilename).activeSheet();
    } catch (const TSpreadsheetError &) {
        return -1;
    }
}

void TExcelExporter::SaveToExcelFile(const QString &aFilename, const TGrid &aGrid, bool aShow, const QString &aSheetName,
                                     const QString &aHeadLine)
{
    if (aGrid.isEmpty() || aGrid.first().isEmpty())
        return;
    TTarget target(aFilename);
    TWorkbook book = newWorkbook(target, aSheetName);
    if (!isXlsxName(target)) {
        int columns = 0;
        for (const TRow &row : aGrid)
            columns = std::max(columns, int(row.size()));
        const QString problem = TBiffWorkbook::LimitProblem(book.active().name(), int(aGrid.size()) + (aHeadLine.isEmpty() ? 0 : 1), columns);
        if (!problem.isEmpty()) {
            throw TSpreadsheetError(problem);
        }
    }
    TWorksheet &sheet = book.active();
    const int headerRow = aHeadLine.isEmpty() ? 1 : 2;
    const int header = book.addFormat(HeaderFormat());
    const int text = book.addFormat(TextFormat());
    for (int j = 0; j < aGrid.size(); ++j) {
        for (int c = 0; c < aGrid[j].size(); ++c)
            sheet.setCell(headerRow + j, c + 1, TCell::string(aGrid[j][c], j == 0 ? header : text));
    }
    book.autofitColumns(1, 1, int(aGrid.first().size()), kAutofitFactor);
    if (!aHeadLine.isEmpty())
        sheet.setCell(1, 1, TCell::string(aHeadLine, book.addFormat(HeadLineFormat())));
    saveAndShow(book, target, aShow);
}

void TExcelExporter::SaveToExcelFileThatAllreadyExist(const QString &aFilename, const TGrid &aGrid, bool aShow, int aSheetIndex)
{
    if (aGrid.isEmpty() || aGrid.first().isEmpty())
        return;
    SetExcelVersion(aFilename);
    TCellFormat header = HeaderFormat();
    header.numberFormat.clear();
    TWorkbook measure;
    measure.addSheet(QString());
    for (int j = 0; j < aGrid.size(); ++j) {
        for (int c = 0; c < aGrid[j].size(); ++c)
            measure.active().setCell(j + 2, c + 1, TCell::string(aGrid[j][c]));
    }
    measure.autofitColumns(1, 1, measure.active().columnCount(), 1.1);
    const QMap<int, double> widths = measure.active().columnWidths();

    if (isXlsxPackage(aFilename) && isXlsxName(aFilename)) {
        TXlsxPackage package(aFilename); // a workbook that cannot be opened is reported to the caller
        const int sheetNo = aSheetIndex >= 1 && aSheetIndex <= package.sheetNames().size() ? aSheetIndex : 1;
        package.setActiveSheet(sheetNo);
        package.setCellStyle(sheetNo, 1, 1, package.addFormat(HeadLineFormat()));
        const int headerStyle = package.addFormat(header);
        for (int j = 0; j < aGrid.size(); ++j) {
            for (int c = 0; c < aGrid[j].size(); ++c)
                package.setCell(sheetNo, j + 2, c + 1, TCell::string(aGrid[j][c]), j == 0 ? headerStyle : TXlsxPackage::KeepStyle);
        }
        for (auto w = widths.cbegin(); w != widths.cend(); ++w)
            package.setColumnWidth(sheetNo, w.key(), w.value());
        package.save(aFilename);
    } else {
        TWorkbook book;
        if (QFile::exists(aFilename)) {
            book = OpenWorkbook(aFilename);
            refuseLosses(book, aFilename);
        } else
            book.addSheet(QStringLiteral("Sheet1"));
        book.setActiveSheet(aSheetIndex >= 1 && aSheetIndex <= book.sheetCount() ? aSheetIndex : 1);
        TWorksheet &sheet = book.active();
        sheet.setCellFormat(1, 1, book.addFormat(HeadLineFormat()));
        const int headerFormat = book.addFormat(header);
        for (int j = 0; j < aGrid.size(); ++j) {
            for (int c = 0; c < aGrid[j].size(); ++c) {
                const TCell *old = sheet.cell(j + 2, c + 1);
                sheet.setCell(j + 2, c + 1, TCell::string(aGrid[j][c], j == 0 ? headerFormat : (old ? old->format : 0)));
            }
        }
        for (auto w = widths.cbegin(); w != widths.cend(); ++w)
            sheet.setColumnWidth(w.key(), w.value());
        SaveWorkbook(book, aFilename);
    }
    if (aShow)
        OpenDocument(aFilename);
}

QString TExcelExporter::CellText(const TWorkbook &aBook, const TCell &aCell)
{
    switch (aCell.kind) {
    case TCellKind::Empty: return {};
    case TCellKind::String: return aCell.text;
    case TCellKind::Boolean: return aCell.number != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    case TCellKind::Error: return QStringLiteral("an error: ") + aCell.text;
    case TCellKind::Number: {
        const QString code = aBook.format(aCell.format).numberFormat;
        return TNumberFormat::IsDateFormat(code) ? TNumberFormat::Display(aCell.number, code, aBook.date1904())
                                                 : TNumberFormat::FloatText(aCell.number);
    }
    }
    return QStringLiteral("Error: Unknown cell type");
}

void TExcelExporter::ReadExcelRows(const QString &aFilename, const QString &aSheetName, const TRowReader &aRow)
{
    auto noSheet = [&]() {
        return TSpreadsheetError(QStringLiteral("The workbook %1 has no sheet named \"%2\".").arg(aFilename, aSheetName));
    };
    auto texts = [](const TWorkbook &aBook, const QList<std::pair<int, TCell>> &aCells) {
        TRow row(aCells.isEmpty() ? 0 : aCells.last().first);
        for (const auto &[col, cell] : aCells) {
            if (col > row.size())
                row.resize(col);
            row[col - 1] = CellText(aBook, cell);
        }
        return row;
    };
    if (isXlsxPackage(aFilename)) {
        const TXlsxPackage package(aFilename);
        int sheet = package.activeSheet();
        if (!aSheetName.isEmpty()) {
            sheet = int(package.sheetNames().indexOf(QRegularExpression(QStringLiteral("^%1$").arg(QRegularExpression::escape(aSheetName)),
                                                                        QRegularExpression::CaseInsensitiveOption))) + 1;
            if (sheet == 0)
                throw noSheet();
        }
        TWorkbook formats = package.formatBook();
        package.readRows(sheet, formats, [&](int aRowNo, const QList<std::pair<int, TCell>> &aCells) { aRow(aRowNo, texts(formats, aCells)); });
        return;
    }
    TWorkbook book = OpenWorkbook(aFilename);
    if (!aSheetName.isEmpty()) {
        if (book.sheetIndex(aSheetName) == 0)
            throw noSheet();
        book.setActiveSheet(book.sheetIndex(aSheetName));
    }
    for (auto row = book.active().rows().cbegin(); row != book.active().rows().cend(); ++row) {
        QList<std::pair<int, TCell>> cells;
        for (auto c = row->cbegin(); c != row->cend(); ++c)
            cells.append({c.key(), *c});
        aRow(row.key(), texts(book, cells));
    }
}

bool TExcelExporter::ReadExcelFile(const QString &aFilename, const QStringList &aSheetNameArray, TGrid &aGridData)
{
    TGrid grid;
    qsizetype columns = 0;
    ReadExcelRows(aFilename, aSheetNameArray.value(0), [&](int aRow, const TRow &aCells) {
        columns = std::max(columns, aCells.size());
        if ((qint64(aRow) + 1) * (qint64(columns) + 1) > kMaxGridCells)
            throw TSpreadsheetError(QStringLiteral("The sheet read from %1 reaches row %2 and column %3: too large to read as a grid.")
                                        .arg(aFilename).arg(aRow).arg(columns));
        if (aRow > grid.size())
            grid.resize(aRow);
        TRow &row = grid[aRow - 1]; // rows out of order, or one row in two parts, are merged
        if (row.size() < aCells.size())
            row.resize(aCells.size());
        for (qsizetype c = 0; c < aCells.size(); ++c) {
            if (!aCells[c].isEmpty())
                row[c] = aCells[c];
        }
    });
    grid.append(TRow());
    for (TRow &row : grid)
        row.resize(columns + 1);
    aGridData = std::move(grid);
    return true;
}

bool TExcelExporter::ReadExcelFile(const QString &aFilename, TGrid &aGridData)
{
    return ReadExcelFile(aFilename, QStringList(), aGridData);
}

bool TExcelExporter::OpenFile(const QString &aFilename, int)
{
    if (!QFile::exists(aFilename))
        return false;
    OpenDocument(aFilename);
    return true;
}

bool TExcelExporter::SaveToCSV(const QString &aCSVFile, const TGrid &aGrid, QStringConverter::Encoding aEncoding, QChar aListSep)
{
    const QString text = delimitedText(aGrid, aListSep.isNull() ? SystemListSeparator() : aListSep);
    QStringEncoder encoder(aEncoding, QStringConverter::Flag::WriteBom);
    QSaveFile file(aCSVFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = encoder.encode(text);
    return file.write(bytes) == bytes.size() && file.commit();
}

bool TExcelExporter::SaveToCSV(const QString &aCSVFile, const TGrid &aGrid, QChar aListSep)
{
    const QString text = delimitedText(aGrid, aListSep.isNull() ? SystemListSeparator() : aListSep);
    QSaveFile file(aCSVFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

int TExcelExporter::GetDocumentFileType(const QString &aFileName)
{
    const QString suffix = QFileInfo(aFileName).suffix();
    for (const char *workbook : {"xls", "xlsx", "xlw"}) {
        if (suffix.compare(QLatin1String(workbook), Qt::CaseInsensitive) == 0)
            return 1;
    }
    return 2;
}

bool TExcelExporter::LoadFromCSV(const QString &aCSVFile, TGrid &aGrid, QChar aListSep)
{
    aGrid.clear();
    QFile file(aCSVFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const QChar separator = aListSep.isNull() ? SystemListSeparator() : aListSep;
    StringListToGrid(delimitedRecords(decodeText(data), separator), aGrid, separator);
    return true;
}

bool TExcelExporter::LoadFromFile(const QString &aFilename, const QStringList &aSheetNameArray, TGrid &aGrid, QChar aListSep)
{
    if (GetDocumentFileType(aFilename) == 1)
        return ReadExcelFile(aFilename, aSheetNameArray, aGrid);
    return LoadFromCSV(aFilename, aGrid, aListSep);
}

bool TExcelExporter::LoadFromFile(const QString &aFilename, TGrid &aGrid, QChar aListSep)
{
    return LoadFromFile(aFilename, QStringList(), aGrid, aListSep);
}

bool TExcelExporter::LoadFromFile(const QString &aFilename, QStringList &aList)
{
    TWorkbook book;
    try {
        book = OpenWorkbook(aFilename);
    } catch (const TSpreadsheetError &) {
        return false;
    }
    aList.clear();
    const TWorksheet &sheet = book.sheet(1);
    for (int row = 1;; ++row) {
        const TCell *cell = sheet.cell(row, 1);
        const QString text = cell ? CellText(book, *cell) : QString();
        if (text.isEmpty())
            break;
        aList << text;
    }
    return true;
}

void TExcelExporter::SaveToFile(const QString &aFilename, const TGrid &aGrid, QChar aListSep, bool aShow, const QString &aSheetName)
{
    if (GetDocumentFileType(aFilename) == 1) {
        SaveToExcelFile(aFilename, aGrid, aShow, aSheetName, QString());
        return;
    }
    if (!SaveToCSV(aFilename, aGrid, aListSep.isNull() ? SystemListSeparator() : aListSep))
        throw TSpreadsheetError(QStringLiteral("The file %1 cannot be written.").arg(aFilename));
    if (aShow)
        OpenFile(aFilename, 0);
}

void TExcelExporter::SaveToFile(const QString &aFilename, const QStringList &aList, QChar aListSep, bool aShow)
{
    TGrid grid;
    StringListToGrid(aList, grid, aListSep.isNull() ? SystemListSeparator() : aListSep);
    SaveToFile(aFilename, grid, aListSep, aShow, QString());
}

void TExcelExporter::SaveSimpleListToFile(const QString &aFilename, const QStringList &aList, bool aShow)
{
    TTarget target(aFilename);
    TWorkbook book = newWorkbook(target, QString());
    if (!isXlsxName(target)) {
        const QString problem = TBiffWorkbook::LimitProblem(book.active().name(), int(aList.size()), 1);
        if (!problem.isEmpty())
            throw TSpreadsheetError(problem);
    }
    const int text = book.addFormat(TextFormat());
    for (int i = 0; i < aList.size(); ++i)
        book.active().setCell(i + 1, 1, TCell::string(aList[i], text));
    book.autofitColumns(1, 1, 1, kAutofitFactor);
    saveAndShow(book, target, aShow);
}

void TExcelExporter::SaveCSVAsExcel(const QString &aCSVFile, const QString &aExcelFilename, QChar aSep, const QString &aSheetName)
{
    TGrid grid;
    if (!LoadFromCSV(aCSVFile, grid, aSep))
        throw TSpreadsheetError(QStringLiteral("The file %1 cannot be read.").arg(aCSVFile));
    SaveToExcelFile(aExcelFilename, grid, false, aSheetName, QString());
}

QMetaType TExcelExporter::FieldType(const QAbstractItemModel &aDs, int aColumn)
{
    for (int row = 0; row < aDs.rowCount(); ++row) {
        const QVariant value = aDs.data(aDs.index(row, aColumn), Qt::EditRole);
        if (!value.isNull())
            return TDataSetLayout::FieldType(aDs, aColumn, value);
    }
    return TDataSetLayout::FieldType(aDs, aColumn, QVariant());
}

TWorkbook TExcelExporter::OpenWorkbook(const QString &aFileName)
{
    if (!QFileInfo(aFileName).isFile())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 does not exist.").arg(aFileName));
    bool isOle = false;
    if (!hasWorkbookSignature(aFileName, isOle))
        throw TSpreadsheetError(QStringLiteral("The file %1 is not a workbook (.xlsx or .xls), whatever its name says.").arg(aFileName));
    return isOle ? TBiffWorkbook::Read(aFileName) : TXlsxPackage(aFileName).read();
}

void TExcelExporter::SaveWorkbook(const TWorkbook &aBook, const QString &aFileName)
{
    if (isXlsxName(aFileName))
        TXlsxWriter::Save(aBook, aFileName);
    else
        TBiffWorkbook::Save(aBook, aFileName);
}
