#include "BiffWorkbook.h"

#include "BiffRecords.h"
#include "BiffWriter.h"
#include "CellReference.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "XmlText.h"

#include <QFile>
#include <QLocale>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>

using namespace BiffRecords;
static_assert(TBiffWorkbook::MaxColumns == kMaxColumns);

namespace {
QString damaged(const QString &aFile, const QString &aWhat)
{
    return QStringLiteral("The workbook %1 is damaged or not an .xls workbook (%2).").arg(aFile, aWhat);
}

quint16 u16(const QByteArray &a, qsizetype at) { return quint16(quint8(a[at]) | quint8(a[at + 1]) << 8); }
quint32 u32(const QByteArray &a, qsizetype at) { return quint32(u16(a, at)) | quint32(u16(a, at + 2)) << 16; }
double f64(const QByteArray &a, qsizetype at)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | quint8(a[at + i]);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double decodeRk(quint32 aRk)
{
    double value;
    if (aRk & 2) {
        value = double(qint32(aRk) >> 2);
    } else {
        const quint64 bits = quint64(aRk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (aRk & 1) ? value / 100.0 : value;
}


struct TRecord
{
    quint16 type = 0;
    QByteArray data;
    QList<QByteArray> continues;
};

// Data of a record and its CONTINUE records, read across their borders; a text that crosses a
// border starts again with an option byte there.
class TContinuedReader
{
public:
    TContinuedReader(const TRecord &aRecord, qsizetype aStart, const QString &aFile) : mFile(aFile)
    {
        mSegments << aRecord.data << aRecord.continues;
        mOffset = aStart;
    }
    bool atEnd() const { return mSegment >= mSegments.size() || (mSegment == mSegments.size() - 1 && mOffset >= mSegments.last().size()); }
    quint8 u8()
    {
        normalize();
        if (mSegment >= mSegments.size())
            throw TSpreadsheetError(damaged(mFile, QStringLiteral("a text runs past its record")));
        return quint8(mSegments[mSegment][mOffset++]);
    }
    quint16 u16v() { const quint16 lo = u8(); return quint16(lo | u8() << 8); }
    quint32 u32v() { const quint32 lo = u16v(); return lo | quint32(u16v()) << 16; }
    void skip(quint64 aCount)
    {
        while (aCount > 0) {
            normalize();
            if (mSegment >= mSegments.size())
                throw TSpreadsheetError(damaged(mFile, QStringLiteral("a text runs past its record")));
            const quint64 here = std::min<quint64>(aCount, quint64(mSegments[mSegment].size() - mOffset));
            mOffset += qsizetype(here);
            aCount -= here;
        }
    }
    // An XLUnicodeString: 16-bit length (8-bit with aShortLength), options, characters, runs.
    QString text(bool aShortLength = false)
    {
        const quint32 count = aShortLength ? u8() : u16v();
        const quint8 options = u8();
        bool wide = options & 1;
        quint16 runs = (options & 8) ? u16v() : 0;
        quint32 extended = (options & 4) ? u32v() : 0;
        QString result;
        result.reserve(qsizetype(count));
        for (quint32 i = 0; i < count; ++i) {
            if (mSegment < mSegments.size() && mOffset >= mSegments[mSegment].size() && mSegment + 1 < mSegments.size()) {
                ++mSegment;
                mOffset = 0;
                wide = u8() & 1;
            }
            result.append(QChar(wide ? u16v() : u8()));
        }
        skip(quint64(runs) * 4 + extended);
        return result;
    }

private:
    void normalize()
    {
        while (mSegment < mSegments.size() && mOffset >= mSegments[mSegment].size()) {
            ++mSegment;
            mOffset = 0;
        }
    }
    QList<QByteArray> mSegments;
    qsizetype mSegment = 0;
    qsizetype mOffset = 0;
    QString mFile;
};

class TRecordStream
{
public:
    TRecordStream(const QByteArray &aStream, const QString &aFile) : mStream(aStream), mFile(aFile) {}
    void seek(qsizetype aOffset) { mPos = aOffset; }
    bool next(TRecord &aRecord)
    {
        if (mPos + 4 > mStream.size())
            return false;
        aRecord.type = u16(mStream, mPos);
        aRecord.data = readBody();
        aRecord.continues.clear();
        while (mPos + 4 <= mStream.size() && u16(mStream, mPos) == rContinue && takesContinue(aRecord.type))
            aRecord.continues.append(readBody());
        return true;
    }

private:
    static bool takesContinue(quint16 aType) { return aType == rSst || aType == rString || aType == rLabel || aType == rRString; }
    QByteArray readBody()
    {
        const quint16 length = u16(mStream, mPos + 2);
        if (mPos + 4 + length > mStream.size())
            throw TSpreadsheetError(damaged(mFile, QStringLiteral("the last record is cut off")));
        QByteArray body = mStream.mid(mPos + 4, length);
        mPos += 4 + length;
        return body;
    }
    const QByteArray &mStream;
    qsizetype mPos = 0;
    QString mFile;
};

void need(const TRecord &aRecord, qsizetype aSize, const QString &aFile)
{
    if (aRecord.data.size() < aSize)
        throw TSpreadsheetError(damaged(aFile, QStringLiteral("record %1 is too short").arg(aRecord.type, 4, 16, QChar(u'0'))));
}


QByteArray readWorkbookStream(const QString &aFileName)
{
    // A damaged file is reported through our error; the container's own complaints stay quiet.
    struct TQuietContainer
    {
        TQuietContainer()
        {
            const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
            const auto drop = [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {};
            msole = g_log_set_handler("libgsf:msole", levels, drop, nullptr);
            plain = g_log_set_handler(nullptr, levels, drop, nullptr);
        }
        ~TQuietContainer()
        {
            g_log_remove_handler("libgsf:msole", msole);
            g_log_remove_handler(nullptr, plain);
        }
        guint msole;
        guint plain;
    } quiet;
    if (!QFile::exists(aFileName))
        throw TSpreadsheetError(QStringLiteral("The workbook %1 does not exist.").arg(aFileName));
    GError *error = nullptr;
    TGsfObject input(gsf_input_stdio_new(QFile::encodeName(aFileName).constData(), &error));
    if (!input.object)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be opened: %2").arg(aFileName, takeError(error)));
    TGsfObject ole(gsf_infile_msole_new(GSF_INPUT(input.object), &error));
    if (!ole.object) {
        takeError(error);
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no OLE2 compound file")));
    }
    GsfInfile *infile = GSF_INFILE(ole.object);
    TGsfObject encrypted(gsf_infile_child_by_name(infile, "EncryptedPackage"));
    if (encrypted.object)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 is protected by a password and cannot be read.").arg(aFileName));
    TGsfObject stream(gsf_infile_child_by_name(infile, "Workbook"));
    if (!stream.object) {
        TGsfObject old(gsf_infile_child_by_name(infile, "Book"));
        if (old.object)
            throw TSpreadsheetError(QStringLiteral("The workbook %1 was saved in a format older than .xls 97-2003 (BIFF8); "
                                                   "save it as .xls (97-2003) or .xlsx first.").arg(aFileName));
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no workbook stream")));
    }
    GsfInput *in = GSF_INPUT(stream.object);
    const gsf_off_t size = gsf_input_size(in);
    if (size < 0 || size > 1024LL * 1024 * 1024)
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("workbook stream size")));
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(in, size_t(size), reinterpret_cast<guint8 *>(data.data())))
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("workbook stream cannot be read")));
    return data;
}

struct TXfInfo
{
    int font = 0;
    int numberFormat = 0;
    bool locked = true;
    int fillPattern = 0;
    int fillColor = 64;
    bool borders = false;   // a line on any side
    bool alignment = false; // other than general and bottom, no wrap, rotation or indent
};

struct TFontInfo
{
    QString name;
    double size = 10;
    bool bold = false;
    bool italic = false;
    int color = 0x7FFF;
};

struct TSheetInfo
{
    QString name;
    quint32 offset;
    int tab;
    bool hidden;
};

// What the workbook globals hold before the first sheet.
struct TGlobals
{
    QList<TFontInfo> fonts;
    QMap<int, QString> formats;
    QList<TXfInfo> xfs;
    QList<quint32> palette = QList<quint32>(std::begin(kDefaultPalette), std::end(kDefaultPalette));
    QList<TSheetInfo> sheets;
    QStringList strings;
    QStringList lost;
    bool date1904 = false;
    int activeTab = 0;
    int tab = 0;
};

TFontInfo readFont(const TRecord &aRecord, const QString &aFileName)
{
    need(aRecord, 16, aFileName);
    TFontInfo font;
    font.size = u16(aRecord.data, 0) / 20.0;
    font.italic = u16(aRecord.data, 2) & 2;
    font.color = u16(aRecord.data, 4);
    font.bold = u16(aRecord.data, 6) >= 700 || (u16(aRecord.data, 2) & 1);
    font.name = TContinuedReader(aRecord, 14, aFileName).text(true);
    return font;
}

TXfInfo readXf(const TRecord &aRecord, const QString &aFileName)
{
    need(aRecord, 20, aFileName);
    TXfInfo xf;
    xf.font = u16(aRecord.data, 0);
    xf.numberFormat = u16(aRecord.data, 2);
    xf.locked = u16(aRecord.data, 4) & 1;
    xf.fillPattern = int(u32(aRecord.data, 14) >> 26);
    xf.fillColor = u16(aRecord.data, 18) & 0x7F;
    xf.borders = (u32(aRecord.data, 10) & 0xFFFF) != 0;
    const int align = quint8(aRecord.data[6]);
    xf.alignment = (align & 0x0F) != 0 || ((align >> 4) & 0x07) != 2 || quint8(aRecord.data[7]) != 0 || (quint8(aRecord.data[8]) & 0x1F) != 0;
    return xf;
}

void readPalette(const TRecord &aRecord, QList<quint32> &aPalette, const QString &aFileName)
{
    need(aRecord, 2, aFileName);
    const int count = std::min<int>(u16(aRecord.data, 0), 56);
    need(aRecord, 2 + 4 * count, aFileName);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 2 + 4 * i;
        aPalette[i] = quint32(quint8(aRecord.data[at])) << 16 | quint32(quint8(aRecord.data[at + 1])) << 8 | quint8(aRecord.data[at + 2]);
    }
}

void readGlobalRecord(const TRecord &aRecord, TGlobals &aGlobals, const QString &aFileName)
{
    switch (aRecord.type) {
    case rFilePass:
        throw TSpreadsheetError(QStringLiteral("The workbook %1 is protected by a password and cannot be read.").arg(aFileName));
    case rDateMode:
        need(aRecord, 2, aFileName);
        aGlobals.date1904 = u16(aRecord.data, 0) == 1;
        break;
    case rWindow1:
        need(aRecord, 12, aFileName);
        aGlobals.activeTab = u16(aRecord.data, 10);
        break;
    case rFont:
        aGlobals.fonts.append(readFont(aRecord, aFileName));
        if (aGlobals.fonts.size() == 4)
            aGlobals.fonts.append(aGlobals.fonts.last()); // index 4 is never used: keep the numbering
        break;
    case rFormat:
        need(aRecord, 5, aFileName);
        aGlobals.formats.insert(u16(aRecord.data, 0), TContinuedReader(aRecord, 2, aFileName).text());
        break;
    case rXf:
        aGlobals.xfs.append(readXf(aRecord, aFileName));
        break;
    case rPalette:
        readPalette(aRecord, aGlobals.palette, aFileName);
        break;
    case rBoundSheet:
        need(aRecord, 8, aFileName);
        if (quint8(aRecord.data[5]) == 0)
            aGlobals.sheets.append({TContinuedReader(aRecord, 6, aFileName).text(true), u32(aRecord.data, 0), aGlobals.tab, (quint8(aRecord.data[4]) & 0x03) != 0});
        else
            aGlobals.lost << QStringLiteral("charts or macro sheets");
        ++aGlobals.tab;
        break;
    case rName:
        aGlobals.lost << QStringLiteral("defined names");
        break;
    case rSst: {
        need(aRecord, 8, aFileName);
        TContinuedReader reader(aRecord, 8, aFileName);
        const quint32 unique = u32(aRecord.data, 4);
        for (quint32 i = 0; i < unique && !reader.atEnd(); ++i)
            aGlobals.strings.append(reader.text());
        break;
    }
    default:
        break;
    }
}

TGlobals readGlobals(TRecordStream &aRecords, const QString &aFileName)
{
    TRecord record;
    if (!aRecords.next(record) || record.type != rBof || record.data.size() < 4)
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no BOF record")));
    if (u16(record.data, 0) != 0x0600)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 was saved in a format older than .xls 97-2003 (BIFF8); "
                                               "save it as .xls (97-2003) or .xlsx first.").arg(aFileName));
    TGlobals globals;
    while (aRecords.next(record) && record.type != rEof)
        readGlobalRecord(record, globals, aFileName);
    if (globals.sheets.isEmpty())
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no worksheet")));
    return globals;
}

// The model format of every XF record, added to aBook.
QList<int> addFormats(TWorkbook &aBook, const TGlobals &aGlobals)
{
    auto colorOf = [&](int aIndex) -> std::int32_t {
        if (aIndex >= 8 && aIndex < 64)
            return std::int32_t(aGlobals.palette[aIndex - 8]);
        if (aIndex >= 0 && aIndex < 8)
            return std::int32_t(aGlobals.palette[aIndex]);
        return TCellFormat::NoColor;
    };
    QList<int> xfMap;
    for (const TXfInfo &xf : aGlobals.xfs) {
        TCellFormat format;
        if (xf.font >= 0 && xf.font < aGlobals.fonts.size()) {
            const TFontInfo &font = aGlobals.fonts[xf.font];
            format.fontName = font.name;
            format.fontSize = font.size;
            format.bold = font.bold;
            format.italic = font.italic;
            format.fontColor = colorOf(font.color);
            if (format.fontColor == 0)
                format.fontColor = TCellFormat::NoColor;
        }
        if (xf.fillPattern == 1)
            format.fillColor = colorOf(xf.fillColor);
        if (xf.numberFormat != 0)
            format.numberFormat = TNumberFormat::ShownCode(xf.numberFormat, aGlobals.formats.value(xf.numberFormat));
        format.locked = xf.locked;
        xfMap.append(aBook.addFormat(format));
    }
    return xfMap;
}

// The records of one sheet, from its BOF to its EOF, into a worksheet of the model.
class TSheetReader
{
public:
    TSheetReader(TWorksheet &aSheet, TGlobals &aGlobals, const QList<int> &aXfMap, const QString &aFileName)
        : mSheet(aSheet), mGlobals(aGlobals), mXfMap(aXfMap), mFileName(aFileName) {}

    void read(TRecordStream &aRecords, const TSheetInfo &aInfo)
    {
        TRecord record;
        while (mDepth > 0 && aRecords.next(record)) {
            if (record.type == rBof)
                ++mDepth;
            else if (record.type == rEof)
                --mDepth;
            else if (!noteLayout(record) && mDepth == 1)
                readCell(record);
        }
        if (mDepth > 0)
            throw TSpreadsheetError(damaged(mFileName, QStringLiteral("sheet %1 ends early").arg(aInfo.name)));
    }

private:
    void lose(const QString &aFeature) { mGlobals.lost << aFeature; }
    // What the cell formats hold beyond the model's formats.
    int formatOf(int aXf)
    {
        if (aXf < 0 || aXf >= mXfMap.size())
            return 0;
        if (mGlobals.xfs[aXf].borders)
            lose(QStringLiteral("borders"));
        if (mGlobals.xfs[aXf].alignment)
            lose(QStringLiteral("alignment"));
        return mXfMap[aXf];
    }
    void put(int aRow, int aCol, const TCell &aCell)
    {
        if (aRow >= 0 && aRow < TBiffWorkbook::MaxRows && aCol >= 0 && aCol < TBiffWorkbook::MaxColumns)
            mSheet.setCell(aRow + 1, aCol + 1, aCell);
    }
    bool noteLayout(const TRecord &aRecord);
    void readCell(const TRecord &aRecord);
    void readMulBlank(const QByteArray &aData);
    void readFormula(const TRecord &aRecord);

    TWorksheet &mSheet;
    TGlobals &mGlobals;
    const QList<int> &mXfMap;
    const QString &mFileName;
    int mDepth = 1;
    int mFormulaRow = -1, mFormulaCol = -1, mFormulaFormat = 0; // a text result that a STRING record follows with
};

// Layout records and the features the model cannot hold; false for any other record.
bool TSheetReader::noteLayout(const TRecord &aRecord)
{
    const QByteArray &d = aRecord.data;
    switch (aRecord.type) {
    case rNote: lose(QStringLiteral("comments")); break;
    case rMergeCells: lose(QStringLiteral("merged cells")); break;
    case rObj: case rDrawing: lose(QStringLiteral("drawings")); break;
    case rDv: lose(QStringLiteral("list validations")); break;
    case rHLink: lose(QStringLiteral("hyperlinks")); break;
    case rCondFmt: lose(QStringLiteral("conditional formats")); break;
    case rProtect:
        if (mDepth == 1 && d.size() >= 2 && u16(d, 0) != 0)
            lose(QStringLiteral("sheet protection"));
        break;
    case rPane: if (mDepth == 1) lose(QStringLiteral("frozen or split panes")); break;
    case rRow:
        if (mDepth == 1 && d.size() >= 16) {
            if (u32(d, 12) & 0x40)
                lose(QStringLiteral("row heights"));
            if (u32(d, 12) & 0x20)
                lose(QStringLiteral("hidden rows"));
        }
        break;
    case rColInfo:
        if (mDepth == 1 && d.size() >= 6) {
            for (int c = u16(d, 0); c <= std::min<int>(u16(d, 2), TBiffWorkbook::MaxColumns - 1); ++c)
                mSheet.setColumnWidth(c + 1, u16(d, 4) / 256.0);
            if (d.size() >= 10 && (u16(d, 8) & 0x01))
                lose(QStringLiteral("hidden columns"));
        }
        break;
    default:
        return false;
    }
    return true;
}

void TSheetReader::readCell(const TRecord &aRecord)
{
    const QByteArray &d = aRecord.data;
    switch (aRecord.type) {
    case rMulBlank:
        readMulBlank(d);
        break;
    case rLabelSst: {
        need(aRecord, 10, mFileName);
        const quint32 index = u32(d, 6);
        if (index >= quint32(mGlobals.strings.size()))
            throw TSpreadsheetError(damaged(mFileName, QStringLiteral("shared string %1").arg(index)));
        put(u16(d, 0), u16(d, 2), TCell::string(mGlobals.strings[int(index)], formatOf(u16(d, 4))));
        break;
    }
    case rLabel:
    case rRString:
        need(aRecord, 9, mFileName);
        put(u16(d, 0), u16(d, 2), TCell::string(TContinuedReader(aRecord, 6, mFileName).text(), formatOf(u16(d, 4))));
        break;
    case rNumber:
        need(aRecord, 14, mFileName);
        put(u16(d, 0), u16(d, 2), TCell::numeric(f64(d, 6), formatOf(u16(d, 4))));
        break;
    case rRk:
        need(aRecord, 10, mFileName);
        put(u16(d, 0), u16(d, 2), TCell::numeric(decodeRk(u32(d, 6)), formatOf(u16(d, 4))));
        break;
    case rMulRk: {
        need(aRecord, 6, mFileName);
        const int row = u16(d, 0);
        const int first = u16(d, 2);
        const int count = int((d.size() - 6) / 6);
        for (int i = 0; i < count; ++i)
            put(row, first + i, TCell::numeric(decodeRk(u32(d, 4 + 6 * i + 2)), formatOf(u16(d, 4 + 6 * i))));
        break;
    }
    case rBoolErr: {
        need(aRecord, 8, mFileName);
        const int format = formatOf(u16(d, 4));
        put(u16(d, 0), u16(d, 2), quint8(d[7]) ? TCell::error(errorText(quint8(d[6])), format) : TCell::boolean(quint8(d[6]), format));
        break;
    }
    case rBlank:
        need(aRecord, 6, mFileName);
        if (u16(d, 0) < TBiffWorkbook::MaxRows && u16(d, 2) < TBiffWorkbook::MaxColumns)
            mSheet.setCellFormat(u16(d, 0) + 1, u16(d, 2) + 1, formatOf(u16(d, 4)));
        break;
    case rFormula:
    case rFormulaOld:
        readFormula(aRecord);
        break;
    case rString:
        if (mFormulaRow >= 0) {
            put(mFormulaRow, mFormulaCol, TCell::string(TContinuedReader(aRecord, 0, mFileName).text(), mFormulaFormat));
            mFormulaRow = -1;
        }
        break;
    default:
        break;
    }
}

void TSheetReader::readMulBlank(const QByteArray &aData)
{
    if (aData.size() < 6)
        return;
    const int row = u16(aData, 0);
    for (int i = 0; 4 + 2 * i + 2 <= aData.size() - 2; ++i) {
        const int col = u16(aData, 2) + i;
        if (row < TBiffWorkbook::MaxRows && col < TBiffWorkbook::MaxColumns)
            mSheet.setCellFormat(row + 1, col + 1, formatOf(u16(aData, 4 + 2 * i)));
    }
}

// A formula cell by its cached result; a text result follows in a STRING record.
void TSheetReader::readFormula(const TRecord &aRecord)
{
    const QByteArray &d = aRecord.data;
    need(aRecord, 14, mFileName);
    lose(QStringLiteral("formulas"));
    const int row = u16(d, 0), col = u16(d, 2), format = formatOf(u16(d, 4));
    TCell cell;
    if (u16(d, 12) == 0xFFFF) {
        switch (quint8(d[6])) {
        case 0: mFormulaRow = row; mFormulaCol = col; mFormulaFormat = format; return;
        case 1: cell = TCell::boolean(quint8(d[8]), format); break;
        case 2: cell = TCell::error(errorText(quint8(d[8])), format); break;
        default: cell = TCell::string(QString(), format); break;
        }
    } else {
        cell = TCell::numeric(f64(d, 6), format);
    }
    put(row, col, cell);
}
} // namespace

TWorkbook TBiffWorkbook::Read(const QString &aFileName)
{
    const QByteArray stream = readWorkbookStream(aFileName);
    TRecordStream records(stream, aFileName);
    TGlobals globals = readGlobals(records, aFileName);
    TWorkbook book;
    book.setDate1904(globals.date1904);
    const QList<int> xfMap = addFormats(book, globals);
    for (const TSheetInfo &info : std::as_const(globals.sheets)) {
        TWorksheet &sheet = book.addSheet(info.name);
        sheet.setHidden(info.hidden);
        if (info.tab == globals.activeTab)
            book.setActiveSheet(book.sheetCount());
        if (info.offset + 4 > quint32(stream.size()))
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("sheet %1 lies outside the file").arg(info.name)));
        records.seek(info.offset);
        TRecord record;
        if (!records.next(record) || record.type != rBof)
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("sheet %1 has no BOF").arg(info.name)));
        TSheetReader(sheet, globals, xfMap, aFileName).read(records, info);
    }
    for (const QString &feature : std::as_const(globals.lost))
        book.addLostFeature(feature);
    return book;
}

QString TBiffWorkbook::LimitProblem(const QString &aSheetName, int aRows, int aColumns)
{
    const QLocale english(QLocale::English);
    if (aRows > MaxRows)
        return QStringLiteral("The sheet \"%1\" needs %2 rows, but an .xls sheet holds at most %3 rows. "
                              "Save the workbook as .xlsx instead.").arg(aSheetName, english.toString(aRows), english.toString(MaxRows));
    if (aColumns > MaxColumns)
        return QStringLiteral("The sheet \"%1\" needs %2 columns, but an .xls sheet holds at most %3 columns. "
                              "Save the workbook as .xlsx instead.").arg(aSheetName).arg(aColumns).arg(MaxColumns);
    return {};
}

namespace {
// Refuses what an .xls written here cannot hold, before anything is written.
void RefuseUnwritable(const TWorksheet &aSheet)
{
    const QString problem = TBiffWorkbook::LimitProblem(aSheet.name(), aSheet.rowCount(), aSheet.columnCount());
    if (!problem.isEmpty())
        throw TSpreadsheetError(problem);
    if (!aSheet.extras().isEmpty())
        throw TSpreadsheetError(QStringLiteral("Comments, protection, list validations and frozen panes are written to .xlsx workbooks only."));
    for (auto row = aSheet.rows().cbegin(); row != aSheet.rows().cend(); ++row) {
        for (auto c = row->cbegin(); c != row->cend(); ++c) {
            const TCell &cell = *c;
            // the BIFF writer has no formula compiler: a formula would become its value
            if (!cell.formula.isEmpty())
                throw TSpreadsheetError(QStringLiteral("Cell %1!%2 holds a formula, which an .xls written here cannot keep "
                                                       "(only its value would remain); nothing was written. Save the workbook as .xlsx instead.")
                                            .arg(aSheet.name(), TCellReference::Name(row.key(), c.key())));
            if (cell.text.size() > TBiffWorkbook::MaxTextLength)
                throw TSpreadsheetError(QStringLiteral("A text of %1 characters in sheet \"%2\" is longer than an .xls cell holds (%3).")
                                            .arg(cell.text.size()).arg(aSheet.name()).arg(TBiffWorkbook::MaxTextLength));
            TXmlText::RefuseUnholdable(cell.text, aSheet.name() + u'!' + TCellReference::Name(row.key(), c.key()));
        }
    }
}
} // namespace

void TBiffWorkbook::Save(const TWorkbook &aBook, const QString &aFileName)
{
    for (int s = 1; s <= aBook.sheetCount(); ++s)
        RefuseUnwritable(aBook.sheet(s));
    TBiffWriter(aBook).save(aFileName);
}
