#include "BiffWriter.h"

#include "BiffRecords.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "TargetFile.h"

#include <QFile>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstring>

using namespace BiffRecords;

namespace {
// Little-endian fields of a record's data.
class TBiffBuilder
{
public:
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

TBiffWriter::TBiffWriter(const TWorkbook &aBook)
    : mBook(aBook)
    , mPalette(std::begin(kDefaultPalette), std::end(kDefaultPalette))
{
}

void TBiffWriter::record(quint16 aType, const QByteArray &aData)
{
    TBiffBuilder::put16(mOut, aType);
    TBiffBuilder::put16(mOut, quint16(aData.size()));
    mOut += aData;
}

// Palette: the default colours, with the workbook's own colours put in where they are missing.
int TBiffWriter::paletteIndex(std::int32_t aRgb)
{
    const qsizetype known = mPalette.indexOf(quint32(aRgb));
    if (known >= 0)
        return int(known) + 8;
    if (mNextFreeColor < 16)
        return 8; // more colours than the palette holds: black
    mPalette[mNextFreeColor] = quint32(aRgb);
    return 8 + mNextFreeColor--;
}

void TBiffWriter::writeBof(int aType)
{
    QByteArray d;
    TBiffBuilder::put16(d, 0x0600);
    TBiffBuilder::put16(d, aType);
    TBiffBuilder::put16(d, 0x0DBB);
    TBiffBuilder::put16(d, 0x07CC);
    TBiffBuilder::put32(d, 0);
    TBiffBuilder::put32(d, 6);
    record(rBof, d);
}

void TBiffWriter::writeGlobals()
{
    writeBof(0x0005);
    writeSettings();
    QMap<QString, int> customFormats;
    const TFormatRefs refs = writeFonts(customFormats);
    writeNumberFormats(customFormats);
    writeCellFormats(refs);
    writePalette();
    writeBoundSheets();
    collectStrings();
    writeSharedStrings();
    record(rEof, {});
}

void TBiffWriter::writeSettings()
{
    {
        QByteArray d;
        TBiffBuilder::put16(d, 1200);
        record(rCodePage, d);
    }
    {
        QByteArray d;
        for (int v : {0x0168, 0x001E, 0x3A5C, 0x23BE, 0x0038, mBook.activeSheet() - 1, 0, 1, 0x0258})
            TBiffBuilder::put16(d, v);
        record(rWindow1, d);
    }
    QByteArray d;
    TBiffBuilder::put16(d, mBook.date1904() ? 1 : 0);
    record(rDateMode, d);
}

// Fonts: four defaults (index 4 does not exist), then one per distinct font of the formats.
TBiffWriter::TFormatRefs TBiffWriter::writeFonts(QMap<QString, int> &aCustomFormats)
{
    for (int i = 0; i < 4; ++i)
        record(rFont, fontRecord(10, false, false, 0x7FFF, QStringLiteral("Arial")));
    struct TFontKey { QString name; double size; bool bold; bool italic; std::int32_t color; bool operator==(const TFontKey &) const = default; };
    QList<TFontKey> fontKeys;
    TFormatRefs refs;
    for (const TCellFormat &format : mBook.formats()) {
        const TFontKey key{format.fontName.isEmpty() ? QStringLiteral("Arial") : format.fontName,
                           format.fontSize > 0 ? format.fontSize : 10, format.bold, format.italic, format.fontColor};
        qsizetype font = fontKeys.indexOf(key);
        if (font < 0) {
            fontKeys.append(key);
            font = fontKeys.size() - 1;
            record(rFont, fontRecord(key.size, key.bold, key.italic,
                                     key.color == TCellFormat::NoColor ? 0x7FFF : paletteIndex(key.color), key.name));
        }
        refs.font.append(int(font) + 5);
        int numberFormat = builtInFormatId(format.numberFormat);
        if (numberFormat < 0) {
            if (!aCustomFormats.contains(format.numberFormat))
                aCustomFormats.insert(format.numberFormat, 164 + int(aCustomFormats.size()));
            numberFormat = aCustomFormats.value(format.numberFormat);
        }
        refs.number.append(numberFormat);
        refs.fill.append(format.fillColor == TCellFormat::NoColor ? -1 : paletteIndex(format.fillColor));
    }
    return refs;
}

void TBiffWriter::writeNumberFormats(const QMap<QString, int> &aCustomFormats)
{
    for (auto it = aCustomFormats.cbegin(); it != aCustomFormats.cend(); ++it) {
        QByteArray d;
        TBiffBuilder::put16(d, it.value());
        TBiffBuilder::putText(d, it.key(), false);
        record(rFormat, d);
    }
}

// Cell formats: 15 style formats, then the default cell format (15), then one per model format.
void TBiffWriter::writeCellFormats(const TFormatRefs &aRefs)
{
    for (int i = 0; i < 15; ++i)
        record(rXf, xfRecord(0, 0, true, true, -1));
    record(rXf, xfRecord(0, 0, false, true, -1));
    for (int f = 1; f < mBook.formats().size(); ++f)
        record(rXf, xfRecord(aRefs.font[f], aRefs.number[f], false, mBook.format(f).locked, aRefs.fill[f]));
    QByteArray d;
    TBiffBuilder::put16(d, 0x8000);
    TBiffBuilder::put8(d, 0);
    TBiffBuilder::put8(d, 0xFF);
    record(rStyle, d);
}

void TBiffWriter::writePalette()
{
    QByteArray d;
    TBiffBuilder::put16(d, 56);
    for (const quint32 rgb : std::as_const(mPalette)) {
        TBiffBuilder::put8(d, int(rgb >> 16));
        TBiffBuilder::put8(d, int(rgb >> 8));
        TBiffBuilder::put8(d, int(rgb));
        TBiffBuilder::put8(d, 0);
    }
    record(rPalette, d);
}

void TBiffWriter::writeBoundSheets()
{
    const QStringList names = mBook.sheetNames();
    for (int s = 1; s <= mBook.sheetCount(); ++s) {
        QByteArray d;
        TBiffBuilder::put32(d, 0);
        TBiffBuilder::put8(d, mBook.sheet(s).hidden() ? 1 : 0);
        TBiffBuilder::put8(d, 0);
        TBiffBuilder::putText(d, names[s - 1], true);
        mSheetOffsetFields.append(mOut.size() + 4);
        record(rBoundSheet, d);
    }
}

void TBiffWriter::collectStrings()
{
    for (int s = 1; s <= mBook.sheetCount(); ++s) {
        for (const auto &row : mBook.sheet(s).rows()) {
            for (const TCell &cell : row) {
                if (cell.kind != TCellKind::String)
                    continue;
                ++mStringTotal;
                if (!mStringIndex.contains(cell.text)) {
                    mStringIndex.insert(cell.text, quint32(mStrings.size()));
                    mStrings.append(cell.text);
                }
            }
        }
    }
}

// Shared strings, split into CONTINUE records; a text that crosses a border repeats its option byte.
void TBiffWriter::writeSharedStrings()
{
    QByteArray current;
    TBiffBuilder::put32(current, mStringTotal);
    TBiffBuilder::put32(current, quint32(mStrings.size()));
    quint16 type = rSst;
    auto flush = [&]() {
        record(type, current);
        current.clear();
        type = rContinue;
    };
    for (const QString &text : std::as_const(mStrings)) {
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

void TBiffWriter::writeSheet(int aSheet)
{
    const TWorksheet &sheet = mBook.sheet(aSheet);
    const quint32 offset = quint32(mOut.size());
    for (int i = 0; i < 4; ++i)
        mOut[mSheetOffsetFields[aSheet - 1] + i] = char(offset >> (8 * i));
    writeBof(0x0010);
    writeDimensionsAndWidths(sheet);
    writeCells(sheet);
    writeWindow2(aSheet);
    record(rEof, {});
}

void TBiffWriter::writeDimensionsAndWidths(const TWorksheet &aSheet)
{
    {
        QByteArray d;
        const int rows = aSheet.rowCount();
        const int cols = aSheet.columnCount();
        TBiffBuilder::put32(d, rows ? quint32(aSheet.rows().firstKey() - 1) : 0);
        TBiffBuilder::put32(d, quint32(rows));
        TBiffBuilder::put16(d, 0);
        TBiffBuilder::put16(d, cols);
        TBiffBuilder::put16(d, 0);
        record(rDimensions, d);
    }
    for (auto w = aSheet.columnWidths().cbegin(); w != aSheet.columnWidths().cend(); ++w) {
        if (w.key() > kMaxColumns)
            continue;
        QByteArray d;
        TBiffBuilder::put16(d, w.key() - 1);
        TBiffBuilder::put16(d, w.key() - 1);
        TBiffBuilder::put16(d, int(std::min(w.value() * 256.0, 65535.0)));
        TBiffBuilder::put16(d, 15);
        TBiffBuilder::put16(d, 2);
        TBiffBuilder::put16(d, 0);
        record(rColInfo, d);
    }
}

void TBiffWriter::writeCells(const TWorksheet &aSheet)
{
    for (auto row = aSheet.rows().cbegin(); row != aSheet.rows().cend(); ++row) {
        for (auto c = row->cbegin(); c != row->cend(); ++c) {
            const TCell &cell = *c;
            QByteArray d;
            TBiffBuilder::put16(d, row.key() - 1);
            TBiffBuilder::put16(d, c.key() - 1);
            TBiffBuilder::put16(d, cell.format > 0 ? 15 + cell.format : 15);
            switch (cell.kind) {
            case TCellKind::Empty:
                if (cell.format > 0)
                    record(rBlank, d);
                break;
            case TCellKind::String:
                TBiffBuilder::put32(d, mStringIndex.value(cell.text));
                record(rLabelSst, d);
                break;
            case TCellKind::Number:
                TBiffBuilder::putDouble(d, cell.number);
                record(rNumber, d);
                break;
            case TCellKind::Boolean:
                TBiffBuilder::put8(d, cell.number != 0 ? 1 : 0);
                TBiffBuilder::put8(d, 0);
                record(rBoolErr, d);
                break;
            case TCellKind::Error:
                TBiffBuilder::put8(d, errorCode(cell.text));
                TBiffBuilder::put8(d, 1);
                record(rBoolErr, d);
                break;
            }
        }
    }
}

void TBiffWriter::writeWindow2(int aSheet)
{
    QByteArray d;
    TBiffBuilder::put16(d, 0x06B6 | (aSheet == mBook.activeSheet() ? 0x0600 : 0));
    TBiffBuilder::put16(d, 0);
    TBiffBuilder::put16(d, 0);
    TBiffBuilder::put32(d, 64);
    TBiffBuilder::put16(d, 0);
    TBiffBuilder::put16(d, 0);
    TBiffBuilder::put32(d, 0);
    record(rWindow2, d);
}

void TBiffWriter::save(const QString &aFileName)
{
    writeGlobals();
    for (int s = 1; s <= mBook.sheetCount(); ++s)
        writeSheet(s);

    TTargetFile target(aFileName);
    GError *error = nullptr;
    TGsfObject sink(gsf_output_stdio_new(QFile::encodeName(target.temporaryPath()).constData(), &error));
    if (!sink.object)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be written: %2").arg(aFileName, takeError(error)));
    TGsfObject ole(gsf_outfile_msole_new(GSF_OUTPUT(sink.object)));
    TGsfObject stream(gsf_outfile_new_child(GSF_OUTFILE(ole.object), "Workbook", FALSE));
    bool written = gsf_output_write(GSF_OUTPUT(stream.object), size_t(mOut.size()), reinterpret_cast<const guint8 *>(mOut.constData()));
    written = gsf_output_close(GSF_OUTPUT(stream.object)) && written;
    written = gsf_output_close(GSF_OUTPUT(ole.object)) && written;
    if (!gsf_output_is_closed(GSF_OUTPUT(sink.object)))
        written = gsf_output_close(GSF_OUTPUT(sink.object)) && written;
    if (!written)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 could not be written completely.").arg(aFileName));
    target.commit();
}
