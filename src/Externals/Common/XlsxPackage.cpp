/*
 * Opens an .xlsx package through libzip, reads its sheets as a stream and saves edits by splicing
 * them into the text of the existing parts. The constructor follows the relationships from the
 * package root to the workbook, then loads the sheet list, the styles and the shared strings, on
 * which cell reading depends. Edits are collected in maps and change nothing until save, which
 * builds the changed parts from the original text, copies the other entries raw and reads the new
 * file back before it replaces the target. Sheet numbers count from 1 while mSheets counts from 0,
 * and style indexes past the existing cell formats stand for formats added here.
 */
#include "XlsxPackage.h"

#include "CellReference.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "TargetFile.h"
#include "XmlText.h"
#include "XlsxPartSplicer.h"
#include "XlsxSheetEdit.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>
#include <limits>

namespace {
// The relationship namespaces of transitional and of Strict Open XML.
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kStrictRelNs = QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships");

// Finds the id attribute by its namespace, because a document may bind any prefix to it. An
// element without one gives an empty string; the constructor then finds no relationship for the
// sheet and leaves it out.
QString relationshipId(const QXmlStreamAttributes &aAttributes)
{
    for (const QXmlStreamAttribute &attribute : aAttributes) {
        if (attribute.name() == u"id" && (attribute.namespaceUri() == kRelNs || attribute.namespaceUri() == kStrictRelNs))
            return attribute.value().toString();
    }
    return {};
}
// The limit for parts that entry() loads whole into memory. Streamed parts are bound by
// inflatedLimit instead.
constexpr qint64 kMaxPartSize = 512LL * 1024 * 1024;
constexpr qint64 kMinInflatedLimit = 64LL * 1024 * 1024;
constexpr qint64 kInflatedRatio = 100;
// The size of an .xlsx sheet, 2^20 rows by 2^14 columns. Both the reader and setCell refuse
// positions beyond it.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetColumns = 16384;

// Builds only the message; the caller throws it. Both values go into one arg call, so a percent
// sign in the file name is not taken for the second placeholder.
QString damaged(const QString &aFile, const QString &aWhat)
{
    return QStringLiteral("The workbook %1 is damaged or not a workbook (%2).").arg(aFile, aWhat);
}

// A part that inflates far beyond the file is a zip bomb: the bytes a part of aFile may inflate to.
qint64 inflatedLimit(const QString &aFile)
{
    // The floor serves small files, whose repetitive XML can shrink a lot. A file of 100 KB would
    // get about 10 MB by the ratio and gets 64 MB instead, while a file of 2 MB gets 200 MB by the
    // ratio.
    return std::max(kMinInflatedLimit, kInflatedRatio * QFileInfo(aFile).size());
}

// aPart: "its shared strings inflate", "its sheet "Data" inflates".
TSpreadsheetError zipBomb(const QString &aFile, const QString &aPart)
{
    return TSpreadsheetError(QStringLiteral("The workbook %1 was refused: %2 to more than %3 MB from a file of %4 KB, "
                                            "as a zip bomb does.")
                                 .arg(aFile, aPart)
                                 .arg(inflatedLimit(aFile) / (1024 * 1024))
                                 .arg(QFileInfo(aFile).size() / 1024));
}

// The size the archive gives for a part, -1 when it gives none.
qint64 declaredSize(zip *aZip, const QString &aPart)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(aZip, aPart.toUtf8().constData(), ZIP_FL_ENC_GUESS, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    // The archive stores an unsigned size. One above the signed range would turn negative in the
    // cast and pass the comparison with the limit, so it is capped at the largest signed value.
    return stat.size > zip_uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(stat.size);
}

// A part of the package read as it inflates, up to a limit of inflated bytes.
class TZipEntryDevice : public QIODevice
{
public:
    // When the part cannot be opened, the device stays closed and failed() answers true, so
    // callers ask failed() before they hand the device to an XML reader.
    TZipEntryDevice(zip *aZip, const QString &aName, qint64 aLimit) : mLimit(aLimit)
    {
        mFile = zip_fopen(aZip, aName.toUtf8().constData(), 0);
        if (mFile)
            open(QIODevice::ReadOnly);
    }
    ~TZipEntryDevice() override
    {
        if (mFile)
            zip_fclose(mFile);
    }
    bool isSequential() const override { return true; }
    bool exceeded() const { return mExceeded; }
    bool failed() const { return mFailed || !mFile; }

protected:
    // Counts the inflated bytes and withholds the chunk that passes the limit. With a limit of
    // 100, chunks of 60 and 40 bytes go through and one more byte sets mExceeded. The XML reader
    // then just sees its input end too early, so callers have to ask exceeded() before they look
    // at the XML error.
    qint64 readData(char *aData, qint64 aMax) override
    {
        if (mExceeded || mFailed)
            return -1;
        const zip_int64_t read = zip_fread(mFile, aData, zip_uint64_t(aMax));
        if (read < 0) {
            mFailed = true;
            return -1;
        }
        mTotal += read;
        if (mTotal > mLimit) {
            mExceeded = true;
            return -1;
        }
        return read;
    }
    // QIODevice requires this override. The device is opened for reading only, so a write is
    // refused.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *mFile = nullptr;
    qint64 mLimit;
    qint64 mTotal = 0;
    bool mExceeded = false;
    bool mFailed = false;
};

// Looks for the signature of an OLE2 compound file, the container of .xls workbooks and of
// encrypted .xlsx workbooks. A file that cannot be opened gives false, which leaves it to zip_open
// to report the reason.
bool startsWithOle2(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1");
}

// Keeps the trailing slash, so callers can join the result and a name directly: "xl/workbook.xml"
// gives "xl/", and "workbook.xml" gives an empty string.
QString folderOf(const QString &aPart)
{
    const qsizetype slash = aPart.lastIndexOf(u'/');
    return slash < 0 ? QString() : aPart.left(slash + 1);
}

// A relationship target relative to the folder of its source part, or absolute from the root.
QString resolveTarget(const QString &aSourcePart, const QString &aTarget)
{
    if (aTarget.startsWith(u'/'))
        return aTarget.mid(1);
    // From "xl/workbook.xml" the target "worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml", and "../docs/a.xml" becomes "docs/a.xml". A ".." at the root is
    // dropped. The result has no leading slash, as entry names in the archive have none.
    QStringList parts = (folderOf(aSourcePart) + aTarget).split(u'/', Qt::SkipEmptyParts);
    QStringList resolved;
    for (const QString &part : parts) {
        if (part == u"..") {
            if (!resolved.isEmpty())
                resolved.removeLast();
        } else if (part != u".") {
            resolved << part;
        }
    }
    return resolved.join(u'/');
}

// The relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels", and a part at the root has its own under "_rels/".
QString relsPartOf(const QString &aPart)
{
    return folderOf(aPart) + QStringLiteral("_rels/") + aPart.mid(folderOf(aPart).size()) + QStringLiteral(".rels");
}

// The target is kept as written, not resolved, because removeCalcChain searches the relationship
// text for exactly this string.
struct TRelationship
{
    QString type;
    QString target;
};

// Maps relationship ids to their entries; a repeated id keeps the later one. An absent part
// arrives as empty bytes and gives an empty map, so callers decide whether that matters.
QMap<QString, TRelationship> parseRels(const QByteArray &aXml)
{
    QMap<QString, TRelationship> rels;
    QXmlStreamReader xml(aXml);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship") {
            const auto a = xml.attributes();
            rels.insert(a.value(QLatin1String("Id")).toString(), {a.value(QLatin1String("Type")).toString(), a.value(QLatin1String("Target")).toString()});
        }
    }
    return rels;
}

// Takes the last six digits and drops a leading alpha pair: "FF1F4E79" gives 0x1F4E79. Theme and
// indexed colors carry no rgb attribute and come out as NoColor.
std::int32_t parseColor(const QXmlStreamAttributes &aAttributes)
{
    const QString rgb = aAttributes.value(QLatin1String("rgb")).toString();
    if (rgb.size() == 8 || rgb.size() == 6) {
        bool ok = false;
        const uint value = rgb.right(6).toUInt(&ok, 16);
        return ok ? std::int32_t(value) : TCellFormat::NoColor;
    }
    return TCellFormat::NoColor;
}
} // namespace

// The style tables of the package, held in file order because everything refers to them by
// position: the s attribute of a cell indexes cellXfs, whose entries index fonts, fills and
// borders.
struct TXlsxPackage::TStyles
{
    QMap<int, QString> numberFormats; // id -> code (custom ones)
    QList<TCellFormat> fonts;         // font part of a format
    QList<std::int32_t> fills;
    // parseStyles fills this struct by position, so the order of the fields must match the
    // initializer there.
    struct TXf
    {
        int numFmtId = 0;
        int fontId = 0;
        int fillId = 0;
        bool locked = true;
        int borderId = 0;
        bool alignment = false;
    };
    // Serves only to report borders as a lost feature when a cell uses one. A side counts as a
    // line when its style attribute is present and not "none".
    QList<bool> borders; // per border: a line on some side
    QList<TXf> cellXfs;
    // Ids up to 163 are left to built-in number formats, so the first code that
    // stylesWithNewFormats adds gets 164 or the number after the highest custom id.
    int maxNumFmtId = 163;

    QString code(int aId) const
    {
        const auto custom = numberFormats.constFind(aId);
        return TNumberFormat::ShownCode(aId, custom != numberFormats.cend() ? *custom : QString());
    }
};

namespace {
// Reads the tables in one pass with three pieces of state: the open section, the open font and
// whether a fill is open. The section matters because the same element names occur elsewhere: xf
// also stands in cellStyleXfs, and font, fill and numFmt also stand in dxfs, where counting them
// would shift the indexes. Empty input gives empty tables.
std::unique_ptr<TXlsxPackage::TStyles> parseStyles(const QByteArray &aXml)
{
    auto styles = std::make_unique<TXlsxPackage::TStyles>();
    if (aXml.isEmpty())
        return styles;
    QXmlStreamReader xml(aXml);
    QString section;
    TCellFormat *font = nullptr;
    bool inFill = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == section)
                section.clear();
            if (xml.name() == u"font")
                font = nullptr;
            if (xml.name() == u"fill")
                inFill = false;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        const auto a = xml.attributes();
        if (name == u"numFmts" || name == u"fonts" || name == u"fills" || name == u"cellXfs" || name == u"cellStyleXfs"
            || name == u"dxfs" || name == u"borders")
            section = name.toString();
        else if (name == u"numFmt" && section == u"numFmts") {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            styles->numberFormats.insert(id, a.value(QLatin1String("formatCode")).toString());
            styles->maxNumFmtId = std::max(styles->maxNumFmtId, id);
        } else if (name == u"font" && section == u"fonts") {
            styles->fonts.append(TCellFormat{});
            // Points into the list, so it holds only until the next append. That append sets it
            // anew, and the end tag of the font clears it.
            font = &styles->fonts.last();
        } else if (font && name == u"b")
            font->bold = a.value(QLatin1String("val")) != u"0" && a.value(QLatin1String("val")) != u"false";
        else if (font && name == u"i")
            font->italic = a.value(QLatin1String("val")) != u"0" && a.value(QLatin1String("val")) != u"false";
        else if (font && name == u"sz")
            font->fontSize = a.value(QLatin1String("val")).toDouble();
        else if (font && name == u"name")
            font->fontName = a.value(QLatin1String("val")).toString();
        else if (font && name == u"color")
            font->fontColor = parseColor(a);
        else if (name == u"fill" && section == u"fills") {
            // An entry is added for every fill, with or without a color, so that the positions
            // keep matching the fillId values. A foreground color found later in the same fill
            // replaces the placeholder.
            styles->fills.append(TCellFormat::NoColor);
            inFill = true;
        } else if (inFill && name == u"fgColor")
            styles->fills.last() = parseColor(a);
        else if (name == u"xf" && section == u"cellXfs")
            styles->cellXfs.append({a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("fontId")).toInt(), a.value(QLatin1String("fillId")).toInt(), true,
                                    a.value(QLatin1String("borderId")).toInt(), false});
        else if (name == u"alignment" && section == u"cellXfs" && !styles->cellXfs.isEmpty()) {
            // General and bottom are the defaults and lose nothing when dropped. Any other
            // attribute, wrapText for instance, marks the format, and one such attribute is
            // enough.
            for (const QXmlStreamAttribute &attribute : a) {
                const bool plain = (attribute.name() == u"horizontal" && attribute.value() == u"general")
                                || (attribute.name() == u"vertical" && attribute.value() == u"bottom");
                styles->cellXfs.last().alignment = styles->cellXfs.last().alignment || !plain;
            }
        } else if (name == u"border" && section == u"borders")
            styles->borders.append(false);
        else if (section == u"borders" && !styles->borders.isEmpty() && a.hasAttribute(QLatin1String("style"))
                 && a.value(QLatin1String("style")) != u"none")
            styles->borders.last() = true;
        else if (name == u"protection" && section == u"cellXfs" && !styles->cellXfs.isEmpty())
            styles->cellXfs.last().locked = a.value(QLatin1String("locked")) != u"0" && a.value(QLatin1String("locked")) != u"false";
    }
    // Tables cut short by an XML error would give cells wrong or missing formats, so a partial
    // result is not returned.
    if (xml.hasError())
        throw TSpreadsheetError(QStringLiteral("The styles of the workbook cannot be read: %1").arg(xml.errorString()));
    return styles;
}
} // namespace

// The archive stays open for the life of the object, because sheets are streamed from it later and
// writePackage copies entries out of it. The checks before zip_open exist to give clearer messages
// than libzip would.
TXlsxPackage::TXlsxPackage(const QString &aFileName) : mFileName(aFileName)
{
    if (!QFile::exists(aFileName))
        throw TSpreadsheetError(QStringLiteral("The workbook %1 does not exist.").arg(aFileName));
    if (startsWithOle2(aFileName))
        throw TSpreadsheetError(QStringLiteral("The workbook %1 is protected by a password or is an .xls workbook "
                                               "under another name; it cannot be opened as .xlsx.").arg(aFileName));
    int error = 0;
    mZip = zip_open(QFile::encodeName(aFileName).constData(), ZIP_RDONLY, &error);
    if (!mZip) {
        // Without an archive handle there is only the error code. The text is copied into a
        // QString before zip_error_fini releases the error object that owns it.
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        throw TSpreadsheetError(damaged(aFileName, why));
    }
    try {
        const auto rootRels = parseRels(entry(QStringLiteral("_rels/.rels")));
        // Types are compared by their ending, because the transitional and the Strict URIs differ
        // in front but share the last segment. The same holds for the other relationship types
        // tested in this code.
        for (const TRelationship &rel : rootRels) {
            if (rel.type.endsWith(u"/officeDocument"))
                mWorkbookPart = resolveTarget(QString(), rel.target);
        }
        // A package whose root relationships are missing or name no workbook is still tried at the
        // usual place.
        if (mWorkbookPart.isEmpty())
            mWorkbookPart = QStringLiteral("xl/workbook.xml");
        const QByteArray workbookXml = entry(mWorkbookPart);
        if (workbookXml.isEmpty())
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no workbook part")));
        mWorkbookRelsPart = relsPartOf(mWorkbookPart);
        const auto rels = parseRels(entry(mWorkbookRelsPart));
        for (const TRelationship &rel : rels) {
            if (rel.type.endsWith(u"/styles"))
                mStylesPart = resolveTarget(mWorkbookPart, rel.target);
            else if (rel.type.endsWith(u"/sharedStrings"))
                mSharedStringsPart = resolveTarget(mWorkbookPart, rel.target);
        }
        QXmlStreamReader xml(workbookXml);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto a = xml.attributes();
            if (xml.name() == u"workbookPr")
                mDate1904 = a.value(QLatin1String("date1904")) == u"1" || a.value(QLatin1String("date1904")) == u"true";
            else if (xml.name() == u"workbookView" && a.hasAttribute(QLatin1String("activeTab")))
                mActiveSheet = a.value(QLatin1String("activeTab")).toInt() + 1;
            else if (xml.name() == u"sheet") {
                // The sheet element names its part only through a relationship id. Sheets of
                // another kind, such as chart sheets, have a different relationship type and are
                // not listed.
                const QString id = relationshipId(a);
                const auto rel = rels.constFind(id);
                if (rel != rels.cend() && rel->type.endsWith(u"/worksheet"))
                    mSheets.append({a.value(QLatin1String("name")).toString(), resolveTarget(mWorkbookPart, rel->target),
                                    !a.value(QLatin1String("state")).isEmpty() && a.value(QLatin1String("state")) != u"visible"});
            } else if (xml.name() == u"definedName") {
                mDefinedNames = true;
            }
        }
        if (xml.hasError())
            throw TSpreadsheetError(damaged(aFileName, xml.errorString()));
        if (mSheets.isEmpty())
            throw TSpreadsheetError(damaged(aFileName, QStringLiteral("no worksheet")));
        // activeTab counts from 0 and was stored plus 1, and nothing forces it to name an existing
        // sheet. With three sheets, an activeTab of 5 becomes 6 and is cut to 3. The list must be
        // known to be non-empty before this, or clamp would get an upper bound below its lower
        // one.
        mActiveSheet = std::clamp(mActiveSheet, 1, int(mSheets.size()));

        mStyles = parseStyles(mStylesPart.isEmpty() ? QByteArray() : entry(mStylesPart));
        if (!mSharedStringsPart.isEmpty()) {
            // Shared strings are held in memory: a part that inflates far beyond the file is a zip bomb.
            TZipEntryDevice device(mZip, mSharedStringsPart, inflatedLimit(aFileName));
            if (device.failed())
                throw TSpreadsheetError(damaged(aFileName, QStringLiteral("shared strings cannot be read")));
            QXmlStreamReader strings(&device);
            QString current;
            // The nesting depth of phonetic guides (rPh). Their text tells how a string is
            // pronounced and is not part of it, so t elements inside are passed over. Text runs
            // outside are joined: "Net " and "sales" give "Net sales".
            int phonetic = 0;
            while (!strings.atEnd()) {
                strings.readNext();
                if (strings.isStartElement()) {
                    if (strings.name() == u"si")
                        current.clear();
                    else if (strings.name() == u"rPh")
                        ++phonetic;
                    else if (strings.name() == u"t" && phonetic == 0)
                        current += strings.readElementText();
                } else if (strings.isEndElement()) {
                    // Cells refer to shared strings by position, so an empty string is appended as
                    // well. Decoding waits until the runs are joined.
                    if (strings.name() == u"si")
                        mSharedStrings.append(TXmlText::Decode(current));
                    else if (strings.name() == u"rPh")
                        --phonetic;
                }
            }
            // Asked before the XML error, because cutting off the input at the limit also causes
            // one, and that message would hide the real reason.
            if (device.exceeded())
                throw zipBomb(aFileName, QStringLiteral("its shared strings inflate"));
            if (strings.hasError())
                throw TSpreadsheetError(damaged(aFileName, strings.errorString()));
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the archive has
        // to be closed here.
        zip_discard(mZip);
        throw;
    }
}

TXlsxPackage::~TXlsxPackage()
{
    // Closes the archive without writing; it was opened read-only and new packages go into an
    // archive of their own.
    if (mZip)
        zip_discard(mZip);
}

QStringList TXlsxPackage::entryNames() const
{
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(mZip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names << QString::fromUtf8(zip_get_name(mZip, zip_uint64_t(i), 0));
    return names;
}

// Loads a whole part. An absent part gives empty bytes, as does a part of size 0, while a part
// that exists but cannot be read throws. Callers that need the part therefore test for empty.
QByteArray TXlsxPackage::entry(const QString &aName) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    const QByteArray name = aName.toUtf8();
    if (zip_stat(mZip, name.constData(), ZIP_FL_ENC_GUESS, &stat) != 0)
        return {};
    // The declared size decides how much memory is allocated below, so it is checked first. A part
    // without a declared size is refused too.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > zip_uint64_t(kMaxPartSize))
        throw TSpreadsheetError(damaged(mFileName, QStringLiteral("part %1 is too large").arg(aName)));
    zip_file_t *file = zip_fopen(mZip, name.constData(), 0);
    if (!file)
        throw TSpreadsheetError(damaged(mFileName, QString::fromUtf8(zip_strerror(mZip))));
    // The buffer starts uninitialized, which is acceptable only because a read of any other length
    // throws before the bytes are handed out. The entry is closed ahead of that test so that the
    // handle is released on both paths.
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), stat.size);
    zip_fclose(file);
    if (read != zip_int64_t(stat.size))
        throw TSpreadsheetError(damaged(mFileName, QStringLiteral("part %1 cannot be read").arg(aName)));
    return data;
}

QStringList TXlsxPackage::sheetNames() const
{
    QStringList names;
    for (const TSheetRef &sheet : mSheets)
        names << sheet.name;
    return names;
}

// Returns the whole sheet as text for splicing in spliceSheets. Reading cells goes through
// streamSheet, which does not hold the sheet in memory.
QString TXlsxPackage::sheetXml(int aSheet) const
{
    if (aSheet < 1 || aSheet > mSheets.size())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 has no sheet %2.").arg(mFileName).arg(aSheet));
    const QByteArray data = entry(mSheets[aSheet - 1].part);
    if (data.isEmpty())
        throw TSpreadsheetError(damaged(mFileName, QStringLiteral("sheet %1 is missing").arg(mSheets[aSheet - 1].name)));
    return QString::fromUtf8(data);
}

// Adds the cell formats of the package to aBook and returns the translation: position n holds the
// workbook's index for style n. Equal formats are interned, so several styles may map to one
// index. An entry is appended for every style, even one with an unknown font or fill, since a gap
// would shift those after it.
QList<int> TXlsxPackage::addStyles(TWorkbook &aBook) const
{
    QList<int> styleMap;
    for (const TStyles::TXf &xf : mStyles->cellXfs) {
        TCellFormat format = xf.fontId >= 0 && xf.fontId < mStyles->fonts.size() ? mStyles->fonts[xf.fontId] : TCellFormat{};
        if (xf.fillId >= 0 && xf.fillId < mStyles->fills.size())
            format.fillColor = mStyles->fills[xf.fillId];
        // Id 0 is General, which TCellFormat expresses as an empty string.
        format.numberFormat = xf.numFmtId == 0 ? QString() : mStyles->code(xf.numFmtId);
        format.locked = xf.locked;
        styleMap.append(aBook.addFormat(format));
    }
    return styleMap;
}

// Gives a workbook with the formats and the date system but no sheet added. It can be passed to
// readRows, which needs a place for formats and otherwise hands its rows to the handler.
TWorkbook TXlsxPackage::formatBook() const
{
    TWorkbook book;
    book.setDate1904(mDate1904);
    addStyles(book);
    return book;
}

// Calling this for several sheets with the same workbook adds no duplicate formats, because
// addFormat returns the known index for an equal one.
void TXlsxPackage::readRows(int aSheet, TWorkbook &aFormats, const TRowHandler &aHandler) const
{
    streamSheet(aSheet, aFormats, addStyles(aFormats), aHandler);
}

TWorkbook TXlsxPackage::read() const
{
    TWorkbook book;
    book.setDate1904(mDate1904);
    const QList<int> styleMap = addStyles(book);
    for (int s = 1; s <= mSheets.size(); ++s) {
        // The sheet is added before it is streamed because streamSheet looks it up by number to
        // set the column widths. The reference is used only until the next addSheet, which may
        // move the list.
        TWorksheet &sheet = book.addSheet(mSheets[s - 1].name);
        sheet.setHidden(mSheets[s - 1].hidden);
        streamSheet(s, book, styleMap, [&sheet](int aRow, const QList<std::pair<int, TCell>> &aCells) {
            for (const auto &[col, cell] : aCells)
                sheet.setCell(aRow, col, cell);
        });
    }
    book.setActiveSheet(mActiveSheet);
    if (mDefinedNames)
        book.addLostFeature(QStringLiteral("defined names"));
    return book;
}

// Expects the reader on the start tag of a cell and leaves it on the matching end tag, so
// streamSheet can go on with the next element. Besides the cell, it reports borders and alignment
// to aBook, and only for styles that a cell really uses.
TCell TXlsxPackage::readCell(QXmlStreamReader &aXml, const QXmlStreamAttributes &a, TWorkbook &aBook, const QList<int> &aStyleMap) const
{
    const QString type = a.value(QLatin1String("t")).toString();
    const int style = a.value(QLatin1String("s")).toInt();
    TCell cell;
    // A style number outside the table falls back to format 0, the default, instead of failing the
    // read.
    cell.format = style >= 0 && style < aStyleMap.size() ? aStyleMap[style] : 0;
    if (style >= 0 && style < mStyles->cellXfs.size()) {
        const TStyles::TXf &xf = mStyles->cellXfs[style];
        if (mStyles->borders.value(xf.borderId, false))
            aBook.addLostFeature(QStringLiteral("borders"));
        if (xf.alignment)
            aBook.addLostFeature(QStringLiteral("alignment"));
    }
    QString value;
    bool hasValue = false;
    while (aXml.readNextStartElement()) {
        if (aXml.name() == u"v") {
            value = aXml.readElementText();
            hasValue = true;
        } else if (aXml.name() == u"f") {
            cell.formula = aXml.readElementText();
        } else if (aXml.name() == u"is") {
            // An inline string holds its text directly or in runs, and both are joined in order.
            // Other children, such as phonetic guides and run properties, are skipped.
            while (aXml.readNextStartElement()) {
                if (aXml.name() == u"t")
                    value += aXml.readElementText();
                else if (aXml.name() == u"r") {
                    while (aXml.readNextStartElement()) {
                        if (aXml.name() == u"t")
                            value += aXml.readElementText();
                        else
                            aXml.skipCurrentElement();
                    }
                } else
                    aXml.skipCurrentElement();
            }
            hasValue = true;
        } else {
            aXml.skipCurrentElement();
        }
    }
    // A cell without a value stays Empty but keeps its format and its formula.
    if (hasValue) {
        if (type == u"s") {
            // Here the value is a position in mSharedStrings, whose texts were decoded when they
            // were loaded; strings stored in the sheet itself are decoded in the next branch. A
            // position outside the list means a damaged file.
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= mSharedStrings.size())
                throw TSpreadsheetError(damaged(mFileName, QStringLiteral("shared string %1").arg(value)));
            cell.kind = TCellKind::String;
            cell.text = mSharedStrings[index];
        } else if (type == u"str" || type == u"inlineStr") {
            cell.kind = TCellKind::String;
            cell.text = TXmlText::Decode(value);
        } else if (type == u"b") {
            cell.kind = TCellKind::Boolean;
            cell.number = value.trimmed() == u"1" || value.trimmed() == u"true" ? 1 : 0;
        } else if (type == u"e") {
            cell.kind = TCellKind::Error;
            cell.text = value;
        } else if (type == u"d") {
            cell.kind = TCellKind::Number;
            cell.number = TNumberFormat::ToSerial(QDateTime::fromString(value, Qt::ISODate), mDate1904);
        } else if (!value.trimmed().isEmpty()) { // a formula never calculated has an empty value
            bool ok = false;
            cell.number = value.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(cell.number))
                throw TSpreadsheetError(damaged(mFileName, QStringLiteral("number %1").arg(value.left(40))));
            cell.kind = TCellKind::Number;
        }
    }
    return cell;
}

// Walks one sheet and calls aHandler once per collected row, in file order. Column widths and lost
// features go straight into aBook. An error may appear after some rows were already handed over,
// so callers must not treat the rows received as a complete sheet until this returns.
void TXlsxPackage::streamSheet(int aSheet, TWorkbook &aBook, const QList<int> &aStyleMap, const TRowHandler &aHandler) const
{
    if (aSheet < 1 || aSheet > mSheets.size())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 has no sheet %2.").arg(mFileName).arg(aSheet));
    // Null when aBook has no sheet of this number; the widths are then skipped and the rows still
    // reach the handler.
    TWorksheet *sheet = aSheet <= aBook.sheetCount() ? &aBook.sheet(aSheet) : nullptr; // for the column widths
    // A sheet is streamed, not held, but reading hundreds of megabytes of it takes minutes: the
    // size the archive declares is checked at once, the bytes actually inflated while reading.
    const QString bomb = QStringLiteral("its sheet \"%1\" inflates").arg(mSheets[aSheet - 1].name);
    // An undeclared size comes back as -1 and passes here; the device still counts the bytes that
    // really come out.
    if (declaredSize(mZip, mSheets[aSheet - 1].part) > inflatedLimit(mFileName))
        throw zipBomb(mFileName, bomb);
    TZipEntryDevice device(mZip, mSheets[aSheet - 1].part, inflatedLimit(mFileName));
    if (device.failed())
        throw TSpreadsheetError(damaged(mFileName, QStringLiteral("sheet %1 is missing").arg(mSheets[aSheet - 1].name)));
    QXmlStreamReader xml(&device);
    int row = 0;
    int col = 0;
    QList<std::pair<int, TCell>> cells;
    // Rows without cells are not reported, so a second call in a row does nothing. The list is
    // cleared after the handler returns, so the handler must copy what it wants to keep.
    auto flush = [&]() {
        if (!cells.isEmpty())
            aHandler(row, cells);
        cells.clear();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"row")
            flush();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        // Elements that the workbook model has no place for, matched by local name. A sheet with
        // many merged cells still reports the feature once, because addLostFeature drops
        // duplicates.
        static const QList<std::pair<QString, QString>> kKeptNowhere{
            {QStringLiteral("mergeCell"), QStringLiteral("merged cells")}, {QStringLiteral("pane"), QStringLiteral("frozen or split panes")},
            {QStringLiteral("dataValidation"), QStringLiteral("list validations")},
            {QStringLiteral("conditionalFormatting"), QStringLiteral("conditional formats")},
            {QStringLiteral("hyperlink"), QStringLiteral("hyperlinks")}, {QStringLiteral("legacyDrawing"), QStringLiteral("comments")},
            {QStringLiteral("drawing"), QStringLiteral("drawings")}, {QStringLiteral("sheetProtection"), QStringLiteral("sheet protection")}};
        for (const auto &[element, feature] : kKeptNowhere) {
            if (xml.name() == element)
                aBook.addLostFeature(feature);
        }
        if (xml.name() == u"col") {
            if (a.value(QLatin1String("hidden")) == u"1" || a.value(QLatin1String("hidden")) == u"true")
                aBook.addLostFeature(QStringLiteral("hidden columns"));
            const double width = a.value(QLatin1String("width")).toDouble();
            // One col element covers a range: min 2, max 4 and width 12 set columns 2, 3 and 4.
            // The ends are cut to the sheet, which keeps the loop short whatever the file says,
            // and a missing width reads as 0 and sets nothing.
            const int last = std::min(a.value(QLatin1String("max")).toInt(), 16384);
            for (int c = std::max(1, a.value(QLatin1String("min")).toInt()); sheet && c <= last && width > 0; ++c)
                sheet->setColumnWidth(c, width);
        } else if (xml.name() == u"row") {
            flush();
            if (a.value(QLatin1String("customHeight")) == u"1" || a.value(QLatin1String("customHeight")) == u"true")
                aBook.addLostFeature(QStringLiteral("row heights"));
            if (a.value(QLatin1String("hidden")) == u"1" || a.value(QLatin1String("hidden")) == u"true")
                aBook.addLostFeature(QStringLiteral("hidden rows"));
            // The row number is optional in the format. A row without it follows the previous one,
            // so after row 5 comes row 6.
            row = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() : row + 1;
            if (row < 1 || row > kMaxSheetRows)
                throw TSpreadsheetError(damaged(mFileName, QStringLiteral("row outside the sheet")));
            col = 0;
        } else if (xml.name() == u"c") {
            // The cell reference is optional too. After C5, a cell without one becomes column 4 of
            // the same row, which is why col carries over from cell to cell and restarts at 0 with
            // each row.
            int cellRow = row;
            if (a.hasAttribute(QLatin1String("r"))) {
                if (!TCellReference::Parse(a.value(QLatin1String("r")).toString(), cellRow, col))
                    throw TSpreadsheetError(damaged(mFileName, QStringLiteral("cell reference %1").arg(a.value(QLatin1String("r")))));
            } else {
                ++col;
            }
            if (cellRow < 1 || col < 1 || cellRow > kMaxSheetRows || col > kMaxSheetColumns)
                throw TSpreadsheetError(damaged(mFileName, QStringLiteral("cell outside the sheet")));
            // The handler gets one row number per call, so the cells gathered so far are delivered
            // under the old number before it changes.
            if (cellRow != row) { // a cell outside its row element
                flush();
                row = cellRow;
            }
            cells.append({col, readCell(xml, a, aBook, aStyleMap)});
        }
    }
    if (device.exceeded())
        throw zipBomb(mFileName, bomb);
    // Delivers cells that no row end tag has flushed, such as cells outside a row element. It
    // comes after the limit check, so a row cut off by the limit is not handed over, but before
    // the XML error is thrown.
    flush();
    if (xml.hasError())
        throw TSpreadsheetError(damaged(mFileName, QStringLiteral("sheet %1: %2").arg(mSheets[aSheet - 1].name, xml.errorString())));
}

// Returns the style index the format will have in the saved file. With 12 existing formats the
// first new one gets 12 and the second 13, and asking for the first again gives 12.
// stylesWithNewFormats writes the list in this order, so entries must not be removed or reordered.
int TXlsxPackage::addFormat(const TCellFormat &aFormat)
{
    const qsizetype known = mNewFormats.indexOf(aFormat);
    if (known >= 0)
        return int(mStyles->cellXfs.size() + known);
    mNewFormats.append(aFormat);
    return int(mStyles->cellXfs.size() + mNewFormats.size() - 1);
}

// Records the edit only; spliceSheets applies it on save. aStyle is a style index of the package,
// as addFormat returns it, not a format index of a TWorkbook. The last call for a cell wins.
void TXlsxPackage::setCell(int aSheet, int aRow, int aCol, const TCell &aCell, int aStyle)
{
    if (aSheet < 1 || aSheet > mSheets.size())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 has no sheet %2.").arg(mFileName).arg(aSheet));
    if (aRow < 1 || aCol < 1 || aRow > kMaxSheetRows || aCol > kMaxSheetColumns)
        throw TSpreadsheetError(QStringLiteral("Row %1, column %2 lies outside an .xlsx sheet.").arg(aRow).arg(aCol));
    mCellEdits[aSheet][aRow][aCol] = {aCell, aStyle, false};
}

void TXlsxPackage::setCellStyle(int aSheet, int aRow, int aCol, int aStyle)
{
    setCell(aSheet, aRow, aCol, TCell{}, aStyle);
    // Set after setCell, which does the range checks and stores the entry with this flag off.
    mCellEdits[aSheet][aRow][aCol].styleOnly = true;
}

void TXlsxPackage::setColumnWidth(int aSheet, int aCol, double aWidthInChars)
{
    // Cut to 0 to 255 characters, the range that Excel accepts for a column width.
    mWidthEdits[aSheet][aCol] = std::clamp(aWidthInChars, 0.0, 255.0);
}

void TXlsxPackage::renameSheet(int aSheet, const QString &aName)
{
    // Only the characters and the length are settled here. Whether the name is unique depends on
    // the other renames, so workbookWithEdits decides that on save.
    mRenames[aSheet] = TWorkbook::ValidSheetName(aName);
}

void TXlsxPackage::setActiveSheet(int aSheet)
{
    // A number outside the list is ignored. mNewActiveSheet keeps 0 as the sign that nothing was
    // chosen, and save then stays with the sheet the file had.
    if (aSheet >= 1 && aSheet <= mSheets.size())
        mNewActiveSheet = aSheet;
}

namespace {
// Fills the gaps of a format from the default font of the workbook, and if that has none either,
// with size 11 and Calibri.
QString fontXml(const TCellFormat &aFormat, const TCellFormat &aDefault)
{
    QString xml = QStringLiteral("<font>");
    if (aFormat.bold)
        xml += QStringLiteral("<b/>");
    if (aFormat.italic)
        xml += QStringLiteral("<i/>");
    xml += QStringLiteral("<sz val=\"%1\"/>").arg(aFormat.fontSize > 0 ? aFormat.fontSize : (aDefault.fontSize > 0 ? aDefault.fontSize : 11));
    // The hex number is padded to six digits behind an opaque alpha: 0x0000FF prints as "ff" and
    // becomes "FF0000FF". Without the padding the value would be too short to be a color.
    if (aFormat.fontColor != TCellFormat::NoColor)
        xml += QStringLiteral("<color rgb=\"FF%1\"/>").arg(QString::number(aFormat.fontColor, 16).toUpper().rightJustified(6, u'0'));
    const QString name = aFormat.fontName.isEmpty() ? (aDefault.fontName.isEmpty() ? QStringLiteral("Calibri") : aDefault.fontName) : aFormat.fontName;
    xml += QStringLiteral("<name val=\"%1\"/><family val=\"2\"/></font>").arg(name.toHtmlEscaped());
    return xml;
}

// In a solid pattern the visible color is the foreground one. The caller must not pass NoColor,
// which is not a color value.
QString fillXml(std::int32_t aColor)
{
    return QStringLiteral("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF%1\"/><bgColor indexed=\"64\"/></patternFill></fill>")
        .arg(QString::number(aColor, 16).toUpper().rightJustified(6, u'0'));
}

// Inserts aItems before the end tag of the element aName, and corrects its count attribute;
// creates the element after aCreateAfter's start tag (or at the root's start) when it is missing.
void appendToCollection(TSplicer &aSplicer, const QString &aText, const QString &aName, const QString &aItems, int aAdded,
                        int aOldCount)
{
    // With nothing to add, the list is left untouched, and a missing list is then no error.
    if (aAdded == 0)
        return;
    bool found = false;
    qsizetype rootTagEnd = -1;
    walkElements(aText, [&](QXmlStreamReader &, const QList<QString> &aNames, const TSpan &aSpan, bool aStart) {
        if (aStart && aNames.size() == 1)
            rootTagEnd = aSpan.tagEnd;
        // Two names on the path mean a direct child of the root, so an element of the same name
        // deeper in the styles is not taken for the list.
        if (aStart || aNames.size() != 2 || aNames.last() != aName)
            return;
        found = true;
        const QString tag = aText.mid(aSpan.start, aSpan.tagEnd - aSpan.start);
        QString openTag = withAttribute(tag, QStringLiteral("count"), QString::number(aOldCount + aAdded));
        if (aSpan.empty()) {
            // An empty list may be a single self-closing tag. It is opened, given the items and
            // closed again, because there is no end tag to insert before.
            openTag.replace(QRegularExpression(QStringLiteral("\\s*/>$")), QStringLiteral(">"));
            aSplicer.replace(aSpan.start, aSpan.end, openTag + aItems + QStringLiteral("</%1>").arg(aName));
        } else {
            aSplicer.replace(aSpan.start, aSpan.tagEnd, openTag);
            // Searching backwards from the end of the element finds its own end tag, since the end
            // tags of its items lie before it. The new items thus land behind the old ones, which
            // keeps the existing indexes valid.
            const qsizetype endTag = aText.lastIndexOf(QStringLiteral("</"), aSpan.end - 1);
            aSplicer.replace(endTag, endTag, aItems);
        }
    });
    if (!found) {
        // A workbook that uses built-in number formats alone may lack this list, and as it comes
        // first in a style sheet it can be created right after the root tag. The other lists must
        // exist, because new entries are numbered after theirs.
        if (aName != u"numFmts" || rootTagEnd < 0)
            throw TSpreadsheetError(QStringLiteral("The styles of the workbook have no %1 list.").arg(aName));
        aSplicer.replace(rootTagEnd, rootTagEnd, QStringLiteral("<numFmts count=\"%1\">%2</numFmts>").arg(aAdded).arg(aItems));
    }
}
} // namespace

// Works from the original package and leaves the pending edits in place, so the object can be
// saved again under another name. Parts without edits do not enter the map and are copied as they
// are.
void TXlsxPackage::save(const QString &aFileName) const
{
    QMap<QString, QByteArray> changed;
    if (!mNewFormats.isEmpty())
        changed.insert(mStylesPart, stylesWithNewFormats());
    const bool dropCalcChain = spliceSheets(changed);
    const int newActive = mNewActiveSheet ? mNewActiveSheet : mActiveSheet;
    if (!mRenames.isEmpty() || newActive != mActiveSheet)
        changed.insert(mWorkbookPart, workbookWithEdits(newActive));
    QSet<QString> removed;
    // A replaced formula cell makes the calculation chain stale; Excel rebuilds a missing one.
    if (dropCalcChain)
        removeCalcChain(changed, removed);
    writePackage(aFileName, changed, removed);
}

// New fonts, fills, number formats and cell formats appended after the existing ones.
QByteArray TXlsxPackage::stylesWithNewFormats() const
{
    if (mStylesPart.isEmpty())
        throw TSpreadsheetError(QStringLiteral("The workbook %1 has no styles part to extend.").arg(mFileName));
    const QString text = QString::fromUtf8(entry(mStylesPart));
    const TCellFormat defaultFont = mStyles->fonts.value(0);
    QString fonts, fills, numFmts, xfs;
    int fontCount = 0, fillCount = 0, numFmtCount = 0;
    int nextNumFmt = mStyles->maxNumFmtId + 1;
    QMap<QString, int> codes;
    // Turns the table around, from code to id, so that a code the workbook already has is reused
    // instead of being defined twice.
    for (auto it = mStyles->numberFormats.cbegin(); it != mStyles->numberFormats.cend(); ++it)
        codes.insert(it.value(), it.key());
    for (const TCellFormat &format : mNewFormats) {
        // Every new format brings a font of its own, numbered behind the existing ones: with 5
        // fonts in the file the first gets 5 and the second 6. A fill is added only when the
        // format has a color; otherwise it keeps fill 0.
        const int fontId = int(mStyles->fonts.size()) + fontCount++;
        fonts += fontXml(format, defaultFont);
        int fillId = 0;
        if (format.fillColor != TCellFormat::NoColor) {
            fillId = int(mStyles->fills.size()) + fillCount++;
            fills += fillXml(format.fillColor);
        }
        int numFmtId = 0;
        // The text format is built in under id 49 and needs no entry in the list.
        if (format.numberFormat == u"@")
            numFmtId = 49;
        else if (!format.numberFormat.isEmpty()) {
            if (!codes.contains(format.numberFormat)) {
                codes.insert(format.numberFormat, nextNumFmt);
                numFmts += QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"%2\"/>").arg(nextNumFmt).arg(format.numberFormat.toHtmlEscaped());
                ++numFmtCount;
                ++nextNumFmt;
            }
            numFmtId = codes.value(format.numberFormat);
        }
        // Cells are locked by default, so the tag is simply closed for a locked format. An
        // unlocked one needs a protection child and therefore a full end tag, which is why the
        // last placeholder completes the element.
        xfs += QStringLiteral("<xf numFmtId=\"%1\" fontId=\"%2\" fillId=\"%3\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
                              "applyFont=\"1\" applyFill=\"%4\"%5")
                   .arg(numFmtId).arg(fontId).arg(fillId).arg(fillId ? 1 : 0)
                   .arg(format.locked ? QStringLiteral("/>") : QStringLiteral(" applyProtection=\"1\"><protection locked=\"0\"/></xf>"));
    }
    // The four calls measure positions in the same unchanged text and only record their changes in
    // the splicer; the new text is built once, at the end.
    TSplicer splicer(text);
    appendToCollection(splicer, text, QStringLiteral("numFmts"), numFmts, numFmtCount, int(mStyles->numberFormats.size()));
    appendToCollection(splicer, text, QStringLiteral("fonts"), fonts, fontCount, int(mStyles->fonts.size()));
    appendToCollection(splicer, text, QStringLiteral("fills"), fills, fillCount, int(mStyles->fills.size()));
    appendToCollection(splicer, text, QStringLiteral("cellXfs"), xfs, int(mNewFormats.size()), int(mStyles->cellXfs.size()));
    return splicer.result().toUtf8();
}

// Every sheet with pending edits into aChanged; true when an edited cell held a formula.
bool TXlsxPackage::spliceSheets(QMap<QString, QByteArray> &aChanged) const
{
    // A set, because a sheet may have cell edits, width edits and a tab change together and must
    // be spliced once from its original text; a second pass would overwrite the first in aChanged.
    QSet<int> editedSheets;
    for (auto it = mCellEdits.cbegin(); it != mCellEdits.cend(); ++it)
        editedSheets.insert(it.key());
    for (auto it = mWidthEdits.cbegin(); it != mWidthEdits.cend(); ++it)
        editedSheets.insert(it.key());
    const int oldActive = mActiveSheet;
    const int newActive = mNewActiveSheet ? mNewActiveSheet : mActiveSheet;
    // Both sheets change: the old one loses its tab selection and the new one gains it. They are
    // rewritten even without other edits.
    if (newActive != oldActive)
        editedSheets << oldActive << newActive;
    bool replacesFormula = false;
    for (const int s : std::as_const(editedSheets)) {
        TXlsxSheetEdit edit(sheetXml(s), mSheets[s - 1].name, mCellEdits.value(s));
        if (!edit.hasSheetData())
            throw TSpreadsheetError(QStringLiteral("Sheet %1 of the workbook %2 has no cell data.").arg(mSheets[s - 1].name, mFileName));
        replacesFormula = replacesFormula || edit.replacesFormula();
        edit.spliceCells();
        edit.spliceColumnWidths(mWidthEdits.value(s));
        // Tab selection follows the active sheet.
        if (newActive != oldActive && (s == oldActive || s == newActive))
            edit.spliceTabSelection(s == newActive);
        aChanged.insert(mSheets[s - 1].part, edit.result().toUtf8());
    }
    return replacesFormula;
}

// The workbook part with the sheet names and the active tab.
QByteArray TXlsxPackage::workbookWithEdits(int aNewActive) const
{
    const QString text = QString::fromUtf8(entry(mWorkbookPart));
    TSplicer splicer(text);
    int sheetNo = 0;
    // Renames are settled in sheet order against the names as they stand so far. With sheets A and
    // B, renaming 1 to "B" and 2 to "A" gives "B (2)" and "A", because B is still taken when sheet
    // 1 has its turn.
    QStringList names = sheetNames();
    QMap<int, QString> renames;
    for (auto it = mRenames.cbegin(); it != mRenames.cend(); ++it) {
        if (it.key() < 1 || it.key() > names.size())
            continue;
        QStringList others = names;
        others.removeAt(it.key() - 1);
        names[it.key() - 1] = renames[it.key()] = TWorkbook::UniqueSheetName(it.value(), others);
    }
    walkElements(text, [&](QXmlStreamReader &, const QList<QString> &aNames, const TSpan &aSpan, bool aStart) {
        if (!aStart)
            return;
        const QString tag = text.mid(aSpan.start, aSpan.tagEnd - aSpan.start);
        // Three names on the path are the workbook, its sheet list and the sheet, which keeps
        // elements named sheet elsewhere from being counted.
        if (aNames.last() == u"sheet" && aNames.size() == 3) {
            ++sheetNo;
            if (renames.contains(sheetNo))
                splicer.replace(aSpan.start, aSpan.tagEnd, withAttribute(tag, QStringLiteral("name"), renames.value(sheetNo)));
        } else if (aNames.last() == u"workbookView" && aNewActive != mActiveSheet) {
            splicer.replace(aSpan.start, aSpan.tagEnd, withAttribute(tag, QStringLiteral("activeTab"), QString::number(aNewActive - 1)));
        }
    });
    return splicer.result().toUtf8();
}

// The calculation chain leaves the package, with its relationship and its content type.
void TXlsxPackage::removeCalcChain(QMap<QString, QByteArray> &aChanged, QSet<QString> &aRemoved) const
{
    // The part, its relationship and its content type have to go together, since a relationship or
    // content type that names an absent part makes the package inconsistent.
    const auto rels = parseRels(entry(mWorkbookRelsPart));
    for (const TRelationship &rel : rels) {
        if (!rel.type.endsWith(u"/calcChain"))
            continue;
        const QString part = resolveTarget(mWorkbookPart, rel.target);
        aRemoved.insert(part);
        QString relsText = QString::fromUtf8(aChanged.value(mWorkbookRelsPart, entry(mWorkbookRelsPart)));
        // The pattern stays inside one tag because it cannot cross a closing bracket, and the word
        // boundary keeps it off the enclosing Relationships element. The target is escaped, as its
        // dots would otherwise match any character.
        relsText.remove(QRegularExpression(QStringLiteral("<(?:[\\w.-]+:)?Relationship\\b[^>]*Target=\"%1\"[^>]*/>").arg(QRegularExpression::escape(rel.target))));
        aChanged.insert(mWorkbookRelsPart, relsText.toUtf8());
        QString types = QString::fromUtf8(entry(QStringLiteral("[Content_Types].xml")));
        // Content types name a part by its absolute path, hence the slash before the resolved
        // name.
        types.remove(QRegularExpression(QStringLiteral("<(?:[\\w.-]+:)?Override\\b[^>]*PartName=\"/%1\"[^>]*/>").arg(QRegularExpression::escape(part))));
        aChanged.insert(QStringLiteral("[Content_Types].xml"), types.toUtf8());
    }
}

// The new package: changed parts compressed anew, every other entry copied raw.
void TXlsxPackage::writePackage(const QString &aFileName, const QMap<QString, QByteArray> &aChanged, const QSet<QString> &aRemoved) const
{
    // The package is written to a temporary path and takes the place of aFileName only at commit,
    // so a failure before that leaves an existing file as it was.
    TTargetFile target(aFileName);
    int error = 0;
    zip *out = zip_open(QFile::encodeName(target.temporaryPath()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!out)
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be written.").arg(aFileName));
    // zip_source_buffer does not copy the bytes, and libzip reads them only during zip_close.
    // Growth of the list moves the QByteArray objects but not their data, so the pointers already
    // given out stay valid.
    QList<QByteArray> buffers; // alive until zip_close
    auto fail = [&](const QString &aWhy) {
        zip_discard(out);
        throw TSpreadsheetError(QStringLiteral("The workbook %1 cannot be written: %2").arg(aFileName, aWhy));
    };
    const zip_int64_t count = zip_get_num_entries(mZip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // The name is taken and written back as raw bytes, so its encoding survives the copy. The
        // QString form is only for looking it up in the sets of changed and removed parts.
        const char *rawName = zip_get_name(mZip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const QString name = QString::fromUtf8(rawName);
        if (aRemoved.contains(name))
            continue;
        zip_source_t *source = nullptr;
        if (aChanged.contains(name)) {
            buffers.append(aChanged.value(name));
            source = zip_source_buffer(out, buffers.last().constData(), zip_uint64_t(buffers.last().size()), 0);
        } else {
            // Takes the compressed bytes as they are, from the start to the end of the entry. They
            // too are read during zip_close, so mZip has to stay open until then.
            source = zip_source_zip(out, mZip, zip_uint64_t(i), ZIP_FL_COMPRESSED, 0, -1);
        }
        if (!source)
            fail(QString::fromUtf8(zip_strerror(out)));
        const zip_int64_t added = zip_file_add(out, rawName, source, ZIP_FL_ENC_RAW);
        if (added < 0) {
            // The archive takes ownership of the source only when the add succeeds; after a
            // failure it must be freed here.
            zip_source_free(source);
            fail(QString::fromUtf8(zip_strerror(out)));
        }
        if (aChanged.contains(name))
            zip_set_file_compression(out, zip_uint64_t(added), ZIP_CM_DEFLATE, 6);
    }
    // This is where the file is really written. A failed zip_close leaves the archive open, so
    // fail can still read its error and discard it.
    if (zip_close(out) != 0)
        fail(QString::fromUtf8(zip_strerror(out)));
    // Must come after zip_close, when the file is complete, and before commit, so that a copy that
    // fails the check does not replace the target.
    checkWritten(target.temporaryPath(), aChanged.keys());
    target.commit();
}

void TXlsxPackage::checkWritten(const QString &aWritten, const QStringList &aChangedParts) const
{
    // Other programs refuse a part that is not well-formed or holds an element outside every
    // namespace; such a copy never replaces the workbook.
    try {
        // Opening the copy already repeats the checks of the constructor on its relationships,
        // sheet list, styles and shared strings. The loop then looks at each changed part as plain
        // XML.
        const TXlsxPackage written(aWritten);
        for (const QString &part : aChangedParts) {
            QXmlStreamReader xml(written.entry(part));
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.namespaceUri().isEmpty())
                    throw TSpreadsheetError(QStringLiteral("element %1 of %2 has no namespace").arg(xml.qualifiedName(), part));
            }
            if (xml.hasError())
                throw TSpreadsheetError(QStringLiteral("%1: %2").arg(part, xml.errorString()));
        }
        // Reads every sheet for its errors alone and drops the result. This catches what
        // well-formed XML can still get wrong, such as a bad cell reference or a shared string
        // outside the list, at the cost of one full read per save.
        written.read();
    } catch (const TSpreadsheetError &error) {
        throw TSpreadsheetError(QStringLiteral("The workbook %1 was left as it was: the changed copy could not be read back (%2).")
                                    .arg(mFileName, error.message()));
    }
}
