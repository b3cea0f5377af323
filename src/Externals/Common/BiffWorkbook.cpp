#include "BiffWorkbook.h"

#include "CellReference.h"

#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "TargetFile.h"
#include "XmlText.h"

#include <QFile>
#include <QLocale>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <cstring>

namespace {
enum : quint16 {
    rFormula = 0x0006, rEof = 0x000A, rDateMode = 0x0022, rFilePass = 0x002F, rFont = 0x0031,
    rContinue = 0x003C, rWindow1 = 0x003D, rCodePage = 0x0042, rColInfo = 0x007D, rBoundSheet = 0x0085,
    rPalette = 0x0092, rMulRk = 0x00BD, rRString = 0x00D6, rXf = 0x00E0, rSst = 0x00FC, rLabelSst = 0x00FD,
    rBlank = 0x0201, rDimensions = 0x0200, rNumber = 0x0203, rLabel = 0x0204, rBoolErr = 0x0205, rString = 0x0207,
    rWindow2 = 0x023E, rRk = 0x027E, rStyle = 0x0293, rFormat = 0x041E, rBof = 0x0809,
    rFormulaOld = 0x0406, rNote = 0x001C, rProtect = 0x0012, rObj = 0x005D, rMergeCells = 0x00E5, rDrawing = 0x00EC,
    rDv = 0x01BE, rName = 0x0018, rHLink = 0x01B8, rCondFmt = 0x01B0, rRow = 0x0208, rPane = 0x0041, rMulBlank = 0x00BE
};
constexpr int kMaxRecord = 8224;

const quint32 kDefaultPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
    0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF,
    0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00,
    0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333};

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

QString errorText(int aCode)
{
    switch (aCode) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

int errorCode(const QString &aText)
{
    for (int code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A}) {
        if (errorText(code) == aText)
            return code;
    }
    return 0x0F;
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

struct TGsfObject
{
    explicit TGsfObject(gpointer aObject = nullptr) : object(aObject) {}
    ~TGsfObject() { if (object) g_object_unref(object); }
    TGsfObject(const TGsfObject &) = delete;
    TGsfObject &operator=(const TGsfObject &) = delete;
    gpointer object;
};

QString takeError(GError *&aError)
{
    const QString text = aError ? QString::fromUtf8(aError->message) : QStringLiteral("unknown error");
    if (aError)
        g_error_free(aError);
    aError = nullptr;
    return text;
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
} // namespace

TWorkbook TBiffWorkbook::Read(const QString &aFileName)
{
    const QByteArray stream = readWorkbookStream(aFileName);
    TRecordStream records(stream, aFileName);
    TRecord record;
    if (!records.next(record) || record.type != rBof || record.data.size() < 4)
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no BOF record")));
    if (u16(record.data, 0) != 0x0600)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 was saved in a format older than .xls 97-2003 (BIFF8); "
                                               "save it as .xls (97-2003) or .xlsx first.").arg(aFileName));

    QList<TFontInfo> fonts;
    QMap<int, QString> formats;
    QList<TXfInfo> xfs;
    QList<quint32> palette(std::begin(kDefaultPalette), std::end(kDefaultPalette));
    struct TSheetInfo { QString name; quint32 offset; int tab; bool hidden; };
    QList<TSheetInfo> sheets;
    QStringList strings;
    QStringList lost;
    bool date1904 = false;
    int activeTab = 0;
    int tab = 0;
    while (records.next(record) && record.type != rEof) {
        switch (record.type) {
        case rFilePass:
            throw TSpreadsheetError(QStringLiteral("The workbook %1 is protected by a password and cannot be read.").arg(aFileName));
        case rDateMode:
            need(record, 2, aFileName);
            date1904 = u16(record.data, 0) == 1;
            break;
        case rWindow1:
            need(record, 12, aFileName);
            activeTab = u16(record.data, 10);
            break;
        case rFont: {
            need(record, 16, aFileName);
            TFontInfo font;
            font.size = u16(record.data, 0) / 20.0;
            font.italic = u16(record.data, 2) & 2;
            font.color = u16(record.data, 4);
            font.bold = u16(record.data, 6) >= 700 || (u16(record.data, 2) & 1);
            font.name = TContinuedReader(record, 14, aFileName).text(true);
            fonts.append(font);
            if (fonts.size() == 4)
                fonts.append(font); // index 4 is never used: keep the numbering
            break;
        }
        case rFormat:
            need(record, 5, aFileName);
            formats.insert(u16(record.data, 0), TContinuedReader(record, 2, aFileName).text());
            break;
        case rXf: {
            need(record, 20, aFileName);
            TXfInfo xf;
            xf.font = u16(record.data, 0);
            xf.numberFormat = u16(record.data, 2);
            xf.locked = u16(record.data, 4) & 1;
            xf.fillPattern = int(u32(record.data, 14) >> 26);
            xf.fillColor = u16(record.data, 18) & 0x7F;
            xf.borders = (u32(record.data, 10) & 0xFFFF) != 0;
            const int align = quint8(record.data[6]);
            xf.alignment = (align & 0x0F) != 0 || ((align >> 4) & 0x07) != 2 || quint8(record.data[7]) != 0 || (quint8(record.data[8]) & 0x1F) != 0;
            xfs.append(xf);
            break;
        }
        case rPalette: {
            need(record, 2, aFileName);
            const int count = std::min<int>(u16(record.data, 0), 56);
            need(record, 2 + 4 * count, aFileName);
            for (int i = 0; i < count; ++i) {
                const qsizetype at = 2 + 4 * i;
                palette[i] = quint32(quint8(record.data[at])) << 16 | quint32(quint8(record.data[at + 1])) << 8 | quint8(record.data[at + 2]);
            }
            break;
        }
        case rBoundSheet:
            need(record, 8, aFileName);
            if (quint8(record.data[5]) == 0)
                sheets.append({TContinuedReader(record, 6, aFileName).text(true), u32(record.data, 0), tab, (quint8(record.data[4]) & 0x03) != 0});
            else
                lost << QStringLiteral("charts or macro sheets");
            ++tab;
            break;
        case rName:
            lost << QStringLiteral("defined names");
            break;
        case rSst: {
            need(record, 8, aFileName);
            TContinuedReader reader(record, 8, aFileName);
            const quint32 unique = u32(record.data, 4);
            for (quint32 i = 0; i < unique && !reader.atEnd(); ++i)
                strings.append(reader.text());
            break;
        }
        default:
            break;
        }
    }
    if (sheets.isEmpty())
        throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no worksheet")));

    TWorkbook book;
    book.setDate1904(date1904);
    auto colorOf = [&](int aIndex) -> std::int32_t {
        if (aIndex >= 8 && aIndex < 64)
            return std::int32_t(palette[aIndex - 8]);
        if (aIndex >= 0 && aIndex < 8)
            return std::int32_t(palette[aIndex]);
        return TCellFormat::NoColor;
    };
    QList<int> xfMap;
    for (const TXfInfo &xf : xfs) {
        TCellFormat format;
        if (xf.font >= 0 && xf.font < fonts.size()) {
            const TFontInfo &font = fonts[xf.font];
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
            format.numberFormat = TNumberFormat::ShownCode(xf.numberFormat, formats.value(xf.numberFormat));
        format.locked = xf.locked;
        xfMap.append(book.addFormat(format));
    }
    // What the cells' formats hold beyond the model's formats.
    auto formatOf = [&](int aXf) {
        if (aXf < 0 || aXf >= xfMap.size())
            return 0;
        if (xfs[aXf].borders)
            lost << QStringLiteral("borders");
        if (xfs[aXf].alignment)
            lost << QStringLiteral("alignment");
        return xfMap[aXf];
    };

    for (const TSheetInfo &info : sheets) {
        TWorksheet &sheet = book.addSheet(info.name);
        sheet.setHidden(info.hidden);
        if (info.tab == activeTab)
            book.setActiveSheet(book.sheetCount());
        if (info.offset + 4 > quint32(stream.size()))
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("sheet %1 lies outside the file").arg(info.name)));
        records.seek(info.offset);
        if (!records.next(record) || record.type != rBof)
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("sheet %1 has no BOF").arg(info.name)));
        int depth = 1;
        int formulaRow = -1, formulaCol = -1, formulaFormat = 0;
        auto put = [&](int aRow, int aCol, const TCell &aCell) {
            if (aRow >= 0 && aRow < MaxRows && aCol >= 0 && aCol < MaxColumns)
                sheet.setCell(aRow + 1, aCol + 1, aCell);
        };
        while (depth > 0 && records.next(record)) {
            const QByteArray &d = record.data;
            switch (record.type) {
            case rNote: lost << QStringLiteral("comments"); break;
            case rMergeCells: lost << QStringLiteral("merged cells"); break;
            case rObj: case rDrawing: lost << QStringLiteral("drawings"); break;
            case rDv: lost << QStringLiteral("list validations"); break;
            case rHLink: lost << QStringLiteral("hyperlinks"); break;
            case rCondFmt: lost << QStringLiteral("conditional formats"); break;
            case rProtect:
                if (depth == 1 && d.size() >= 2 && u16(d, 0) != 0)
                    lost << QStringLiteral("sheet protection");
                break;
            case rPane: if (depth == 1) lost << QStringLiteral("frozen or split panes"); break;
            case rRow:
                if (depth == 1 && d.size() >= 16) {
                    if (u32(d, 12) & 0x40)
                        lost << QStringLiteral("row heights");
                    if (u32(d, 12) & 0x20)
                        lost << QStringLiteral("hidden rows");
                }
                break;
            case rMulBlank:
                if (depth == 1 && d.size() >= 6) {
                    const int row = u16(d, 0);
                    for (int i = 0; 4 + 2 * i + 2 <= d.size() - 2; ++i) {
                        const int col = u16(d, 2) + i;
                        if (row < MaxRows && col < MaxColumns)
                            sheet.setCellFormat(row + 1, col + 1, formatOf(u16(d, 4 + 2 * i)));
                    }
                }
                break;
            case rBof: ++depth; break;
            case rEof: --depth; break;
            case rColInfo:
                if (depth == 1 && d.size() >= 6) {
                    for (int c = u16(d, 0); c <= std::min<int>(u16(d, 2), MaxColumns - 1); ++c)
                        sheet.setColumnWidth(c + 1, u16(d, 4) / 256.0);
                    if (d.size() >= 10 && (u16(d, 8) & 0x01))
                        lost << QStringLiteral("hidden columns");
                }
                break;
            case rLabelSst: {
                if (depth != 1) break;
                need(record, 10, aFileName);
                const quint32 index = u32(d, 6);
                if (index >= quint32(strings.size()))
                    throw TSpreadsheetError(damaged(aFileName, QStringLiteral("shared string %1").arg(index)));
                put(u16(d, 0), u16(d, 2), TCell::string(strings[int(index)], formatOf(u16(d, 4))));
                break;
            }
            case rLabel:
            case rRString:
                if (depth != 1) break;
                need(record, 9, aFileName);
                put(u16(d, 0), u16(d, 2), TCell::string(TContinuedReader(record, 6, aFileName).text(), formatOf(u16(d, 4))));
                break;
            case rNumber:
                if (depth != 1) break;
                need(record, 14, aFileName);
                put(u16(d, 0), u16(d, 2), TCell::numeric(f64(d, 6), formatOf(u16(d, 4))));
                break;
            case rRk:
                if (depth != 1) break;
                need(record, 10, aFileName);
                put(u16(d, 0), u16(d, 2), TCell::numeric(decodeRk(u32(d, 6)), formatOf(u16(d, 4))));
                break;
            case rMulRk: {
                if (depth != 1) break;
                need(record, 6, aFileName);
                const int row = u16(d, 0);
                const int first = u16(d, 2);
                const int count = int((d.size() - 6) / 6);
                for (int i = 0; i < count; ++i)
                    put(row, first + i, TCell::numeric(decodeRk(u32(d, 4 + 6 * i + 2)), formatOf(u16(d, 4 + 6 * i))));
                break;
            }
            case rBoolErr: {
                if (depth != 1) break;
                need(record, 8, aFileName);
                const int format = formatOf(u16(d, 4));
                put(u16(d, 0), u16(d, 2), quint8(d[7]) ? TCell::error(errorText(quint8(d[6])), format) : TCell::boolean(quint8(d[6]), format));
                break;
            }
            case rBlank:
                if (depth != 1) break;
                need(record, 6, aFileName);
                if (u16(d, 0) < MaxRows && u16(d, 2) < MaxColumns)
                    sheet.setCellFormat(u16(d, 0) + 1, u16(d, 2) + 1, formatOf(u16(d, 4)));
                break;
            case rFormula:
            case rFormulaOld: {
                if (depth != 1) break;
                need(record, 14, aFileName);
                lost << QStringLiteral("formulas");
                const int row = u16(d, 0), col = u16(d, 2), format = formatOf(u16(d, 4));
                TCell cell;
                if (u16(d, 12) == 0xFFFF) {
                    switch (quint8(d[6])) {
                    case 0: formulaRow = row; formulaCol = col; formulaFormat = format; continue; // text follows in STRING
                    case 1: cell = TCell::boolean(quint8(d[8]), format); break;
                    case 2: cell = TCell::error(errorText(quint8(d[8])), format); break;
                    default: cell = TCell::string(QString(), format); break;
                    }
                } else {
                    cell = TCell::numeric(f64(d, 6), format);
                }
                put(row, col, cell);
                break;
            }
            case rString:
                if (depth == 1 && formulaRow >= 0) {
                    put(formulaRow, formulaCol, TCell::string(TContinuedReader(record, 0, aFileName).text(), formulaFormat));
                    formulaRow = -1;
                }
                break;
            default:
                break;
            }
        }
        if (depth > 0)
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("sheet %1 ends early").arg(info.name)));
    }
    for (const QString &feature : lost)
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
class TBiffBuilder
{
public:
    void record(quint16 aType, const QByteArray &aData)
    {
        put16(mOut, aType);
        put16(mOut, quint16(aData.size()));
        mOut += aData;
    }
    qsizetype position() const { return mOut.size(); }
    QByteArray &bytes() { return mOut; }

    static void put8(QByteArray &a, int v) { a.append(char(v & 0xFF)); }
    static void put16(QByteArray &a, int v) { put8(a, v); put8(a, v >> 8); }
    static void put32(QByteArray &a, quint32 v) { put16(a, int(v & 0xFFFF)); put16(a, int(v >> 16)); }
    static void putDouble(QByteArray &a, double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            put8(a, int(bits >> (8 * i)));
    }
    // Texts are always written as UTF-16 (option byte 1).
    static void putText(QByteArray &a, const QString &aText, bool aShortLength)
    {
        if (aShortLength)
            put8(a, int(aText.size()));
        else
            put16(a, int(aText.size()));
        put8(a, 1);
        for (const QChar c : aText)
            put16(a, c.unicode());
    }

private:
    QByteArray mOut;
};

int builtInFormatId(const QString &aCode)
{
    if (aCode.isEmpty() || aCode.compare(u"General", Qt::CaseInsensitive) == 0)
        return 0;
    for (int id = 1; id <= 49; ++id) {
        if (!TNumberFormat::BuiltInCode(id).isEmpty() && TNumberFormat::BuiltInCode(id) == aCode && (id <= 4 || id == 9 || id == 10 || id == 49))
            return id;
    }
    return -1;
}

QByteArray fontRecord(double aSize, bool aBold, bool aItalic, int aColor, const QString &aName)
{
    QByteArray d;
    TBiffBuilder::put16(d, int(aSize * 20));
    TBiffBuilder::put16(d, (aItalic ? 2 : 0) | (aBold ? 1 : 0));
    TBiffBuilder::put16(d, aColor);
    TBiffBuilder::put16(d, aBold ? 700 : 400);
    TBiffBuilder::put16(d, 0);
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::put8(d, 2);
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::putText(d, aName.left(255), true);
    return d;
}

QByteArray xfRecord(int aFont, int aFormat, bool aStyle, bool aLocked, int aFillColor)
{
    QByteArray d;
    TBiffBuilder::put16(d, aFont);
    TBiffBuilder::put16(d, aFormat);
    TBiffBuilder::put16(d, (aLocked ? 1 : 0) | (aStyle ? 4 : 0) | (aStyle ? 0xFFF0 : 0));
    TBiffBuilder::put8(d, 0x20); // bottom aligned
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::put8(d, aStyle ? 0 : 0xFC); // every attribute group of a cell format is its own
    TBiffBuilder::put32(d, 0);
    const quint32 pattern = aFillColor >= 0 ? 1u : 0u;
    TBiffBuilder::put32(d, pattern << 26);
    TBiffBuilder::put16(d, (aFillColor >= 0 ? aFillColor : 64) | (65 << 7));
    return d;
}
} // namespace

void TBiffWorkbook::Save(const TWorkbook &aBook, const QString &aFileName)
{
    for (int s = 1; s <= aBook.sheetCount(); ++s) {
        const TWorksheet &sheet = aBook.sheet(s);
        const QString problem = LimitProblem(sheet.name(), sheet.rowCount(), sheet.columnCount());
        if (!problem.isEmpty())
            throw TSpreadsheetError(problem);
        if (!sheet.extras().isEmpty())
            throw TSpreadsheetError(QStringLiteral("Comments, protection, list validations and frozen panes are written to .xlsx workbooks only."));
        for (auto row = sheet.rows().cbegin(); row != sheet.rows().cend(); ++row) {
            for (auto c = row->cbegin(); c != row->cend(); ++c) {
                const TCell &cell = *c;
                // the BIFF writer has no formula compiler: a formula would become its value
                if (!cell.formula.isEmpty())
                    throw TSpreadsheetError(QStringLiteral("Cell %1!%2 holds a formula, which an .xls written here cannot keep "
                                                           "(only its value would remain); nothing was written. Save the workbook as .xlsx instead.")
                                                .arg(sheet.name(), TCellReference::Name(row.key(), c.key())));
                if (cell.text.size() > MaxTextLength)
                    throw TSpreadsheetError(QStringLiteral("A text of %1 characters in sheet \"%2\" is longer than an .xls cell holds (%3).")
                                                .arg(cell.text.size()).arg(sheet.name()).arg(MaxTextLength));
                TXmlText::RefuseUnholdable(cell.text, sheet.name() + u'!' + TCellReference::Name(row.key(), c.key()));
            }
        }
    }

    // Palette: the default colours, with the workbook's own colours put in where they are missing.
    QList<quint32> palette(std::begin(kDefaultPalette), std::end(kDefaultPalette));
    int nextFree = 55;
    auto paletteIndex = [&](std::int32_t aRgb) -> int {
        const qsizetype known = palette.indexOf(quint32(aRgb));
        if (known >= 0)
            return int(known) + 8;
        if (nextFree < 16)
            return 8; // more colours than the palette holds: black
        palette[nextFree] = quint32(aRgb);
        return 8 + nextFree--;
    };

    TBiffBuilder out;
    auto bof = [&](int aType) {
        QByteArray d;
        TBiffBuilder::put16(d, 0x0600);
        TBiffBuilder::put16(d, aType);
        TBiffBuilder::put16(d, 0x0DBB);
        TBiffBuilder::put16(d, 0x07CC);
        TBiffBuilder::put32(d, 0);
        TBiffBuilder::put32(d, 6);
        out.record(rBof, d);
    };
    bof(0x0005);
    {
        QByteArray d;
        TBiffBuilder::put16(d, 1200);
        out.record(rCodePage, d);
    }
    {
        QByteArray d;
        for (int v : {0x0168, 0x001E, 0x3A5C, 0x23BE, 0x0038, aBook.activeSheet() - 1, 0, 1, 0x0258})
            TBiffBuilder::put16(d, v);
        out.record(rWindow1, d);
    }
    {
        QByteArray d;
        TBiffBuilder::put16(d, aBook.date1904() ? 1 : 0);
        out.record(rDateMode, d);
    }

    // Fonts: four defaults (index 4 does not exist), then one per distinct font of the formats.
    for (int i = 0; i < 4; ++i)
        out.record(rFont, fontRecord(10, false, false, 0x7FFF, QStringLiteral("Arial")));
    struct TFontKey { QString name; double size; bool bold; bool italic; std::int32_t color; bool operator==(const TFontKey &) const = default; };
    QList<TFontKey> fontKeys;
    QList<int> formatFont, formatNumber, formatFill;
    QMap<QString, int> customFormats;
    QByteArray fontRecords, formatRecords;
    for (const TCellFormat &format : aBook.formats()) {
        const TFontKey key{format.fontName.isEmpty() ? QStringLiteral("Arial") : format.fontName,
                           format.fontSize > 0 ? format.fontSize : 10, format.bold, format.italic, format.fontColor};
        qsizetype font = fontKeys.indexOf(key);
        if (font < 0) {
            fontKeys.append(key);
            font = fontKeys.size() - 1;
            out.record(rFont, fontRecord(key.size, key.bold, key.italic,
                                         key.color == TCellFormat::NoColor ? 0x7FFF : paletteIndex(key.color), key.name));
        }
        formatFont.append(int(font) + 5);
        int numberFormat = builtInFormatId(format.numberFormat);
        if (numberFormat < 0) {
            if (!customFormats.contains(format.numberFormat))
                customFormats.insert(format.numberFormat, 164 + int(customFormats.size()));
            numberFormat = customFormats.value(format.numberFormat);
        }
        formatNumber.append(numberFormat);
        formatFill.append(format.fillColor == TCellFormat::NoColor ? -1 : paletteIndex(format.fillColor));
    }
    for (auto it = customFormats.cbegin(); it != customFormats.cend(); ++it) {
        QByteArray d;
        TBiffBuilder::put16(d, it.value());
        TBiffBuilder::putText(d, it.key(), false);
        out.record(rFormat, d);
    }
    // Cell formats: 15 style formats, then the default cell format (15), then one per model format.
    for (int i = 0; i < 15; ++i)
        out.record(rXf, xfRecord(0, 0, true, true, -1));
    out.record(rXf, xfRecord(0, 0, false, true, -1));
    for (int f = 1; f < aBook.formats().size(); ++f)
        out.record(rXf, xfRecord(formatFont[f], formatNumber[f], false, aBook.format(f).locked, formatFill[f]));
    {
        QByteArray d;
        TBiffBuilder::put16(d, 0x8000);
        TBiffBuilder::put8(d, 0);
        TBiffBuilder::put8(d, 0xFF);
        out.record(rStyle, d);
    }
    {
        QByteArray d;
        TBiffBuilder::put16(d, 56);
        for (const quint32 rgb : palette) {
            TBiffBuilder::put8(d, int(rgb >> 16));
            TBiffBuilder::put8(d, int(rgb >> 8));
            TBiffBuilder::put8(d, int(rgb));
            TBiffBuilder::put8(d, 0);
        }
        out.record(rPalette, d);
    }
    QList<qsizetype> sheetOffsetFields;
    const QStringList names = aBook.sheetNames();
    for (int s = 1; s <= aBook.sheetCount(); ++s) {
        QByteArray d;
        TBiffBuilder::put32(d, 0);
        TBiffBuilder::put8(d, aBook.sheet(s).hidden() ? 1 : 0);
        TBiffBuilder::put8(d, 0);
        TBiffBuilder::putText(d, names[s - 1], true);
        sheetOffsetFields.append(out.position() + 4);
        out.record(rBoundSheet, d);
    }

    // Shared strings, split into CONTINUE records; a text that crosses a border repeats its option byte.
    QHash<QString, quint32> stringIndex;
    QStringList strings;
    quint32 stringTotal = 0;
    for (int s = 1; s <= aBook.sheetCount(); ++s) {
        for (const auto &row : aBook.sheet(s).rows()) {
            for (const TCell &cell : row) {
                if (cell.kind != TCellKind::String)
                    continue;
                ++stringTotal;
                if (!stringIndex.contains(cell.text)) {
                    stringIndex.insert(cell.text, quint32(strings.size()));
                    strings.append(cell.text);
                }
            }
        }
    }
    {
        QByteArray current;
        TBiffBuilder::put32(current, stringTotal);
        TBiffBuilder::put32(current, quint32(strings.size()));
        quint16 type = rSst;
        auto flush = [&]() {
            out.record(type, current);
            current.clear();
            type = rContinue;
        };
        for (const QString &text : strings) {
            if (current.size() + 3 + 2 > kMaxRecord)
                flush();
            TBiffBuilder::put16(current, int(text.size()));
            TBiffBuilder::put8(current, 1);
            for (const QChar c : text) {
                if (current.size() + 2 > kMaxRecord) {
                    flush();
                    TBiffBuilder::put8(current, 1);
                }
                TBiffBuilder::put16(current, c.unicode());
            }
        }
        flush();
    }
    out.record(rEof, {});

    for (int s = 1; s <= aBook.sheetCount(); ++s) {
        const TWorksheet &sheet = aBook.sheet(s);
        const quint32 offset = quint32(out.position());
        for (int i = 0; i < 4; ++i)
            out.bytes()[sheetOffsetFields[s - 1] + i] = char(offset >> (8 * i));
        bof(0x0010);
        {
            QByteArray d;
            const int rows = sheet.rowCount();
            const int cols = sheet.columnCount();
            TBiffBuilder::put32(d, rows ? quint32(sheet.rows().firstKey() - 1) : 0);
            TBiffBuilder::put32(d, quint32(rows));
            TBiffBuilder::put16(d, 0);
            TBiffBuilder::put16(d, cols);
            TBiffBuilder::put16(d, 0);
            out.record(rDimensions, d);
        }
        for (auto w = sheet.columnWidths().cbegin(); w != sheet.columnWidths().cend(); ++w) {
            if (w.key() > MaxColumns)
                continue;
            QByteArray d;
            TBiffBuilder::put16(d, w.key() - 1);
            TBiffBuilder::put16(d, w.key() - 1);
            TBiffBuilder::put16(d, int(std::min(w.value() * 256.0, 65535.0)));
            TBiffBuilder::put16(d, 15);
            TBiffBuilder::put16(d, 2);
            TBiffBuilder::put16(d, 0);
            out.record(rColInfo, d);
        }
        for (auto row = sheet.rows().cbegin(); row != sheet.rows().cend(); ++row) {
            for (auto c = row->cbegin(); c != row->cend(); ++c) {
                const TCell &cell = *c;
                QByteArray d;
                TBiffBuilder::put16(d, row.key() - 1);
                TBiffBuilder::put16(d, c.key() - 1);
                TBiffBuilder::put16(d, cell.format > 0 ? 15 + cell.format : 15);
                switch (cell.kind) {
                case TCellKind::Empty:
                    if (cell.format > 0)
                        out.record(rBlank, d);
                    break;
                case TCellKind::String:
                    TBiffBuilder::put32(d, stringIndex.value(cell.text));
                    out.record(rLabelSst, d);
                    break;
                case TCellKind::Number:
                    TBiffBuilder::putDouble(d, cell.number);
                    out.record(rNumber, d);
                    break;
                case TCellKind::Boolean:
                    TBiffBuilder::put8(d, cell.number != 0 ? 1 : 0);
                    TBiffBuilder::put8(d, 0);
                    out.record(rBoolErr, d);
                    break;
                case TCellKind::Error:
                    TBiffBuilder::put8(d, errorCode(cell.text));
                    TBiffBuilder::put8(d, 1);
                    out.record(rBoolErr, d);
                    break;
                }
            }
        }
        {
            QByteArray d;
            TBiffBuilder::put16(d, 0x06B6 | (s == aBook.activeSheet() ? 0x0600 : 0));
            TBiffBuilder::put16(d, 0);
            TBiffBuilder::put16(d, 0);
            TBiffBuilder::put32(d, 64);
            TBiffBuilder::put16(d, 0);
            TBiffBuilder::put16(d, 0);
            TBiffBuilder::put32(d, 0);
            out.record(rWindow2, d);
        }
        out.record(rEof, {});
    }

    TTargetFile target(aFileName);
    GError *error = nullptr;
    TGsfObject sink(gsf_output_stdio_new(QFile::encodeName(target.temporaryPath()).constData(), &error));
    if (!sink.object)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be written: %2").arg(aFileName, takeError(error)));
    TGsfObject ole(gsf_outfile_msole_new(GSF_OUTPUT(sink.object)));
    TGsfObject stream(gsf_outfile_new_child(GSF_OUTFILE(ole.object), "Workbook", FALSE));
    const QByteArray &bytes = out.bytes();
    bool written = gsf_output_write(GSF_OUTPUT(stream.object), size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()));
    written = gsf_output_close(GSF_OUTPUT(stream.object)) && written;
    written = gsf_output_close(GSF_OUTPUT(ole.object)) && written;
    if (!gsf_output_is_closed(GSF_OUTPUT(sink.object)))
        written = gsf_output_close(GSF_OUTPUT(sink.object)) && written;
    if (!written)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 could not be written completely.").arg(aFileName));
    target.commit();
}
