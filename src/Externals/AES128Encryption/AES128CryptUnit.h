#pragma once
// Encryption of short texts (the credentials of project links) in the form that stored
// "DbInit.INI" files already hold: AES-128-CBC with a zero IV and PKCS #7 padding over the
// UTF-16LE bytes of the text, the key derived from SHA-256(UTF-16LE(pass phrase + salt)) the way
// the old key-derivation call of the original platform did it.
#include <QByteArray>
#include <QString>
#include <stdexcept>

// Raised for an empty pass phrase, a damaged cipher text or a failure of the crypto library.
class TCryptError : public std::runtime_error
{
public:
    explicit TCryptError(const QString &aMessage) : std::runtime_error(aMessage.toStdString()) {}
};

QString EncryptTextHex(const QString &aText, const QString &aPassPhrase, const QString &aSalt);
QString EncryptTextBase64(const QString &aText, const QString &aPassPhrase, const QString &aSalt);
QString DecryptTextHex(const QString &aText, const QString &aPassPhrase, const QString &aSalt);
QString DecryptTextBase64(const QString &aText, const QString &aPassPhrase, const QString &aSalt);

// The 16 key bytes for a pass phrase and salt (exposed for the known-answer test).
QByteArray DeriveAes128Key(const QString &aPassPhrase, const QString &aSalt);
