#include "AES128CryptUnit.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace {

QByteArray utf16LeBytes(const QString &aText)
{
    QByteArray bytes;
    bytes.reserve(aText.size() * 2);
    for (const QChar c : aText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16LeBytes(const QByteArray &aBytes)
{
    if (aBytes.size() % 2 != 0)
        throw TCryptError(QStringLiteral("The decrypted text is damaged (odd length)."));
    QString text;
    text.reserve(aBytes.size() / 2);
    for (qsizetype i = 0; i < aBytes.size(); i += 2)
        text.append(QChar(char16_t(uchar(aBytes[i]) | (uchar(aBytes[i + 1]) << 8))));
    return text;
}

QByteArray sha256(const QByteArray &aData)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(aData.constData(), size_t(aData.size()), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw TCryptError(QStringLiteral("SHA-256 hashing failed."));
    return QByteArray(reinterpret_cast<const char *>(digest.data()), int(length));
}

void requirePassPhrase(const QString &aPassPhrase)
{
    if (aPassPhrase.isEmpty())
        throw TCryptError(QStringLiteral("The pass phrase of the text encryption is empty."));
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray runCipher(const QByteArray &aInput, const QByteArray &aKey, bool aEncrypt)
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const std::array<unsigned char, 16> zeroIv{};
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr,
                                  reinterpret_cast<const unsigned char *>(aKey.constData()), zeroIv.data(),
                                  aEncrypt ? 1 : 0) != 1)
        throw TCryptError(QStringLiteral("The cipher could not be set up."));
    QByteArray output(aInput.size() + 16, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    if (EVP_CipherUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(aInput.constData()),
                         int(aInput.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
        throw TCryptError(aEncrypt ? QStringLiteral("The text could not be encrypted.")
                                   : QStringLiteral("The text could not be decrypted (wrong key or damaged text)."));
    output.truncate(written + finalWritten);
    return output;
}

QByteArray encryptBytes(const QString &aText, const QString &aPassPhrase, const QString &aSalt)
{
    return runCipher(utf16LeBytes(aText), DeriveAes128Key(aPassPhrase, aSalt), true);
}

QString decryptBytes(const QByteArray &aCipher, const QString &aPassPhrase, const QString &aSalt)
{
    return fromUtf16LeBytes(runCipher(aCipher, DeriveAes128Key(aPassPhrase, aSalt), false));
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Pair by pair; conversion stops at the first pair that is not hexadecimal.
QByteArray hexToBytes(const QString &aHex)
{
    const QByteArray lower = aHex.toLower().toLatin1();
    QByteArray bytes;
    for (qsizetype i = 0; i + 1 < lower.size(); i += 2) {
        const int high = hexDigit(lower[i]);
        const int low = hexDigit(lower[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

} // namespace

// The old platform's derivation for AES keys: hash the base data, XOR the digest into a 64-byte
// block of 0x36 and hash that block again; the key is the leading 16 bytes of that second digest.
// (The matching 0x5C block only supplies bytes beyond the 32 of one SHA-256 digest.)
QByteArray DeriveAes128Key(const QString &aPassPhrase, const QString &aSalt)
{
    requirePassPhrase(aPassPhrase);
    const QByteArray baseDigest = sha256(utf16LeBytes(aPassPhrase + aSalt));
    QByteArray innerBlock(64, char(0x36));
    for (qsizetype i = 0; i < baseDigest.size(); ++i)
        innerBlock[i] = char(innerBlock[i] ^ baseDigest[i]);
    return sha256(innerBlock).left(16);
}

QString EncryptTextHex(const QString &aText, const QString &aPassPhrase, const QString &aSalt)
{
    requirePassPhrase(aPassPhrase);
    if (aText.isEmpty())
        return {};
    return QString::fromLatin1(encryptBytes(aText, aPassPhrase, aSalt).toHex().toUpper());
}

QString EncryptTextBase64(const QString &aText, const QString &aPassPhrase, const QString &aSalt)
{
    requirePassPhrase(aPassPhrase);
    if (aText.isEmpty())
        return {};
    return QString::fromLatin1(encryptBytes(aText, aPassPhrase, aSalt).toBase64());
}

QString DecryptTextHex(const QString &aText, const QString &aPassPhrase, const QString &aSalt)
{
    requirePassPhrase(aPassPhrase);
    if (aText.isEmpty())
        return {};
    return decryptBytes(hexToBytes(aText), aPassPhrase, aSalt);
}

QString DecryptTextBase64(const QString &aText, const QString &aPassPhrase, const QString &aSalt)
{
    requirePassPhrase(aPassPhrase);
    if (aText.isEmpty())
        return {};
    const auto decoded = QByteArray::fromBase64Encoding(aText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw TCryptError(QStringLiteral("The text is not valid Base64."));
    return decryptBytes(*decoded, aPassPhrase, aSalt);
}
