#include "TextFileEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEBom("\xFF\xFE", 2);
const QByteArray Utf16BEBom("\xFE\xFF", 2);

// Bytes 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined,
// which are read as the C1 control of the same number (as Windows itself does).
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t Cp1252ToUnicode(unsigned char aByte)
{
    if (aByte >= 0x80 && aByte <= 0x9F && Cp1252High[aByte - 0x80] != 0)
        return Cp1252High[aByte - 0x80];
    return aByte;
}

std::optional<char> UnicodeToCp1252(char16_t aChar)
{
    if (aChar < 0x80 || (aChar >= 0xA0 && aChar <= 0xFF))
        return char(aChar);
    for (size_t i = 0; i < Cp1252High.size(); ++i) {
        const char16_t mapped = Cp1252High[i] != 0 ? Cp1252High[i] : char16_t(0x80 + i);
        if (mapped == aChar)
            return char(0x80 + i);
    }
    return std::nullopt;
}

QString DecodeWith(QStringConverter::Encoding aEncoding, QByteArrayView aBytes)
{
    QStringDecoder decoder(aEncoding, QStringConverter::Flag::Stateless);
    return decoder.decode(aBytes);
}

} // namespace

TTextEncoding DetectTextEncoding(const QByteArray &aBytes)
{
    if (aBytes.startsWith(Utf8Bom))
        return TTextEncoding::Utf8Bom;
    if (aBytes.startsWith(Utf16LEBom))
        return TTextEncoding::Utf16LE;
    if (aBytes.startsWith(Utf16BEBom))
        return TTextEncoding::Utf16BE;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString probe = utf8.decode(aBytes);
    return utf8.hasError() ? TTextEncoding::Windows1252 : TTextEncoding::Utf8;
}

QString DecodeText(const QByteArray &aBytes, TTextEncoding aEncoding)
{
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return DecodeWith(QStringConverter::Utf8, aBytes);
    case TTextEncoding::Utf8Bom:
        return DecodeWith(QStringConverter::Utf8, QByteArrayView(aBytes).sliced(aBytes.startsWith(Utf8Bom) ? 3 : 0));
    case TTextEncoding::Utf16LE:
        return DecodeWith(QStringConverter::Utf16LE, QByteArrayView(aBytes).sliced(aBytes.startsWith(Utf16LEBom) ? 2 : 0));
    case TTextEncoding::Utf16BE:
        return DecodeWith(QStringConverter::Utf16BE, QByteArrayView(aBytes).sliced(aBytes.startsWith(Utf16BEBom) ? 2 : 0));
    case TTextEncoding::Windows1252: {
        QString text(aBytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < aBytes.size(); ++i)
            text[i] = QChar(Cp1252ToUnicode(static_cast<unsigned char>(aBytes[i])));
        return text;
    }
    }
    return {};
}

std::optional<QByteArray> EncodeText(const QString &aText, TTextEncoding aEncoding)
{
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return aText.toUtf8();
    case TTextEncoding::Utf8Bom:
        return Utf8Bom + aText.toUtf8();
    case TTextEncoding::Utf16LE:
        return Utf16LEBom + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(aText));
    case TTextEncoding::Utf16BE:
        return Utf16BEBom + QByteArray(QStringEncoder(QStringConverter::Utf16BE).encode(aText));
    case TTextEncoding::Windows1252: {
        QByteArray bytes;
        bytes.reserve(aText.size());
        for (const QChar c : aText) {
            const std::optional<char> byte = UnicodeToCp1252(c.unicode());
            if (!byte)
                return std::nullopt;
            bytes.append(*byte);
        }
        return bytes;
    }
    }
    return std::nullopt;
}
