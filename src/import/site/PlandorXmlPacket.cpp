/*
 * Turns an XML data packet into one callback per row, streaming it so that no document tree is
 * built. Read peeks at the start of the device for a declared encoding: code page 1252 goes
 * through a converting device, anything else straight to the XML reader. ReadDecoded keeps one
 * depth counter and remembers the depth at which the field list and the row block opened, which
 * tells direct children from deeper elements. Row values are looked up by the names gathered so
 * far, so the field list has to come before the rows. Rows met before a refusal have already
 * reached the callback.
 */
#include "PlandorXmlPacket.h"

#include "SpreadsheetError.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstring>

namespace {
// The characters 0x80-0x9F of Windows code page 1252 (0 where it has none); the rest is Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// A packet written in code page 1252, which the XML reader does not know, handed on as UTF-8
// with the declaration saying so.
class TWindows1252Device : public QIODevice
{
public:
    // aDeclared: the declaration's encoding attribute as written, which becomes UTF-8.
    TWindows1252Device(QIODevice &aSource, const QString &aDeclared) : mSource(aSource), mDeclared(aDeclared.toUtf8())
    {
        // QIODevice refuses reads until it is open, so the device opens itself and the XML reader
        // can use it at once.
        open(QIODevice::ReadOnly);
    }
    // The converted text differs in length from the source, so there is no usable size or position
    // to seek to.
    bool isSequential() const override { return true; }
    bool atEnd() const override { return mPending.isEmpty() && mSource.atEnd(); }

protected:
    qint64 readData(char *aData, qint64 aMax) override
    {
        // A source byte can become up to three UTF-8 bytes, so a chunk may yield more than was
        // asked for. The surplus waits in mPending for the next call.
        while (mPending.size() < aMax && !mSource.atEnd()) {
            QByteArray utf8 = Decode(mSource.read(1 << 16));
            // The declaration was found within the first 512 bytes, so only the first chunk is
            // searched. Without the replacement the XML reader would still see an encoding it does
            // not know.
            if (mFirst)
                utf8.replace(mDeclared, "encoding=\"UTF-8\"");
            mFirst = false;
            mPending += utf8;
        }
        // -1 reports the end of the data, 0 only that nothing is available now.
        if (mPending.isEmpty())
            return mSource.atEnd() ? -1 : 0;
        const qint64 count = std::min<qint64>(aMax, mPending.size());
        std::memcpy(aData, mPending.constData(), size_t(count));
        mPending.remove(0, count);
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    static QByteArray Decode(const QByteArray &aBytes)
    {
        QString text(aBytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < aBytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(aBytes.at(i));
            // Byte 0x80 takes entry 0, U+20AC; 0x81 has a zero entry and becomes the replacement
            // character U+FFFD; 0xE9 lies outside the range and stays U+00E9.
            const char16_t special = byte >= 0x80 && byte < 0xA0 ? kCp1252[byte - 0x80] : 0;
            text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? (special ? special : char16_t(0xFFFD)) : char16_t(byte));
        }
        return text.toUtf8();
    }

    // Held by reference: the source must outlive this device, as it does in Read.
    QIODevice &mSource;
    QByteArray mDeclared;
    QByteArray mPending;
    bool mFirst = true;
};

// The encoding attribute of the XML declaration as written (encoding="windows-1252") and the
// encoding's name in lower case; both empty without one.
QPair<QString, QString> DeclaredEncoding(QIODevice &aDevice)
{
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*?(encoding\s*=\s*["']([^"']*)["']))"));
    // peek leaves the bytes in the device, so parsing still starts at the declaration. Latin-1
    // gives every byte a character, so the pattern can run before the encoding is known.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(aDevice.peek(512)));
    return {match.captured(1), match.captured(2).toLower()};
}

// Being noreturn, it lets the refusing cases of the switch in ReadDecoded stand without a break.
[[noreturn]] void Refuse(const QXmlStreamReader &aXml, const QString &aWhy)
{
    throw TSpreadsheetError(QStringLiteral("The XML file cannot be read (line %1): %2").arg(aXml.lineNumber()).arg(aWhy));
}

// The values of a row element, by the field names in order.
QStringList RowValues(const QXmlStreamAttributes &aAttributes, const QStringList &aFields)
{
    QStringList values;
    values.reserve(TPlandorXmlPacket::FieldCount);
    // The list has eleven entries whatever the packet declares: with nine field names the last two
    // are empty, and names past the eleventh are not used.
    for (int i = 0; i < TPlandorXmlPacket::FieldCount; ++i)
        values.append(i < aFields.size() ? aAttributes.value(aFields.at(i)).toString() : QString());
    return values;
}
} // namespace

void TPlandorXmlPacket::Read(QIODevice &aDevice, const TRowHandler &aRow)
{
    const auto [declared, name] = DeclaredEncoding(aDevice);
    if (name == u"windows-1252" || name == u"cp1252") {
        TWindows1252Device decoded(aDevice, declared);
        ReadDecoded(decoded, aRow);
    } else {
        ReadDecoded(aDevice, aRow);
    }
}

void TPlandorXmlPacket::ReadDecoded(QIODevice &aDevice, const TRowHandler &aRow)
{
    QXmlStreamReader xml(&aDevice);
    QStringList fields;
    int depth = 0;
    // The root element has depth 1, so 0 can never match a real depth.
    int fieldsDepth = 0, rowDataDepth = 0; // depth of the element while inside it, else 0
    bool fieldsDone = false, rowDataDone = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            Refuse(xml, QStringLiteral("it declares a document type (DTD), which a data packet never holds."));
        case QXmlStreamReader::EntityReference:
            Refuse(xml, QStringLiteral("it refers to an entity, which a data packet never holds."));
        case QXmlStreamReader::StartElement: {
            // Depth is raised before the test: level 64 is accepted, level 65 refused.
            if (++depth > MaxDepth)
                Refuse(xml, QStringLiteral("its elements are nested deeper than %1 levels.").arg(MaxDepth));
            const QStringView name = xml.name();
            // Any direct child counts, whatever its element name. One without attrname adds no
            // field, so the following fields move up one place.
            if (fieldsDepth && depth == fieldsDepth + 1) {
                if (xml.attributes().hasAttribute(QLatin1String("attrname")))
                    fields.append(xml.attributes().value(QLatin1String("attrname")).toString());
            } else if (rowDataDepth && depth == rowDataDepth + 1) {
                aRow(RowValues(xml.attributes(), fields));
            } else if (!fieldsDone && !fieldsDepth && name == u"FIELDS") {
                fieldsDepth = depth;
            } else if (!rowDataDone && !rowDataDepth && name == u"ROWDATA") {
                rowDataDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // Compared before depth is lowered, because the start tag stored the raised value. The
            // done flag keeps a later element of the same name from being taken up again.
            if (depth == fieldsDepth)
                fieldsDepth = 0, fieldsDone = true;
            if (depth == rowDataDepth)
                rowDataDepth = 0, rowDataDone = true;
            --depth;
            break;
        default: break;
        }
    }
    // The loop also ends on a parse error, so only this check tells a complete packet from a
    // broken one.
    if (xml.hasError())
        Refuse(xml, xml.errorString());
}

void TPlandorXmlPacket::Read(const QString &aFileName, const TRowHandler &aRow)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TSpreadsheetError(QStringLiteral("The file %1 cannot be opened: %2").arg(aFileName, file.errorString()));
    Read(file, aRow);
}
