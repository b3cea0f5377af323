#include "SQL_Connection.h"

#include "AES128CryptUnit.h"

#include <QList>
#include <QPair>

TCredentialKeys &LinkCredentialKeys()
{
    static TCredentialKeys keys;
    return keys;
}

namespace {

using TPairs = QList<QPair<QString, QString>>;

QString quoted(const QString &aValue)
{
    QString doubled = aValue;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Reads what ToConnStr writes: a quoted value may hold ";" and doubled quotes. Unquoted values
// (hand-written files) run to the next ";".
TPairs parsePairs(const QString &aText)
{
    TPairs pairs;
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n) {
        const qsizetype equals = aText.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = aText.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            if (semicolon < 0)
                break;
            i = semicolon + 1; // a piece without "=" carries nothing
            continue;
        }
        const QString key = aText.mid(i, equals - i).trimmed();
        qsizetype pos = equals + 1;
        while (pos < n && aText.at(pos) == QLatin1Char(' '))
            ++pos;
        QString value;
        if (pos < n && aText.at(pos) == QLatin1Char('"')) {
            ++pos;
            while (pos < n) {
                if (aText.at(pos) == QLatin1Char('"')) {
                    if (pos + 1 < n && aText.at(pos + 1) == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                value += aText.at(pos++);
            }
            const qsizetype next = aText.indexOf(QLatin1Char(';'), pos);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = aText.indexOf(QLatin1Char(';'), pos);
            value = aText.mid(pos, (next < 0 ? n : next) - pos).trimmed();
            i = next < 0 ? n : next + 1;
        }
        pairs.append({key, value});
    }
    return pairs;
}

// Empty, with the cipher text kept in aStored, when the credential does not decrypt: it is asked
// for when the link is opened, and written back as it was.
QString decryptOrKeep(const QString &aHex, const QString &aPassPhrase, const QString &aSalt, QString &aStored)
{
    if (aHex.isEmpty())
        return {};
    try {
        return DecryptTextHex(aHex, aPassPhrase, aSalt);
    } catch (const TCryptError &) {
        aStored = aHex;
        return {};
    }
}

bool isOne(const QString &aValue)
{
    bool ok = false;
    return aValue.trimmed().toInt(&ok) == 1 && ok;
}

} // namespace

TLinkEngine TDBSQLConnection::engine() const
{
    if (Fprovider.compare(kSQLite, Qt::CaseInsensitive) == 0)
        return TLinkEngine::SQLite;
    if (Fprovider.compare(kPostgreSQL, Qt::CaseInsensitive) == 0)
        return TLinkEngine::PostgreSQL;
    return TLinkEngine::SqlServer;
}

int TDBSQLConnection::defaultPort(TLinkEngine aEngine)
{
    return aEngine == TLinkEngine::PostgreSQL ? 5432 : 1433;
}

bool TDBSQLConnection::DirectMode() const
{
    return Fprovider.compare(kDirect, Qt::CaseInsensitive) == 0;
}

void TDBSQLConnection::FromConnDef(const QString &aValue)
{
    const QString name = FName;
    *this = TDBSQLConnection();
    FName = name;
    bool portGiven = false;
    QString userNameHex;
    QString passwordHex;
    for (const auto &[key, value] : parsePairs(aValue)) {
        const auto is = [&key](const char *aKey) { return key.compare(QLatin1String(aKey), Qt::CaseInsensitive) == 0; };
        if (is("Server"))
            FServer = value;
        else if (is("Database"))
            FDatabase = value;
        else if (is("Port")) {
            bool ok = false;
            const int port = value.trimmed().toInt(&ok);
            if (ok) {
                FPort = port;
                portGiven = true;
            }
        } else if (is("IPVersion"))
            FIPVersion = value.compare(QLatin1String("IPv6"), Qt::CaseInsensitive) == 0 ? QStringLiteral("IPv6")
                                                                                       : QStringLiteral("IPv4");
        else if (is("Encrypt"))
            FEncrypt = isOne(value);
        else if (is("TrustServerCertificate"))
            FTrustServerCertificate = isOne(value);
        else if (is("Provider")) {
            if (value.compare(kDirect, Qt::CaseInsensitive) == 0)
                Fprovider = kDirect;
            else if (value.compare(kSQLite, Qt::CaseInsensitive) == 0)
                Fprovider = kSQLite;
            else if (value.compare(kPostgreSQL, Qt::CaseInsensitive) == 0)
                Fprovider = kPostgreSQL;
            else
                Fprovider = kNativeClient;
        } else if (is("Auth"))
            FUseWindowsAuth = value.compare(QLatin1String("Windows"), Qt::CaseInsensitive) == 0;
        else if (is("UserName"))
            userNameHex = value;
        else if (is("Password"))
            passwordHex = value;
    }
    if (!portGiven)
        FPort = defaultPort(engine());
    FPortGiven = portGiven;
    if (!FUseWindowsAuth) {
        const TCredentialKeys &keys = LinkCredentialKeys();
        FUserName = decryptOrKeep(userNameHex, keys.UserNamePassPhrase, keys.UserNameSalt, FUserNameStored);
        FPassword = decryptOrKeep(passwordHex, keys.PasswordPassPhrase, keys.PasswordSalt, FPasswordStored);
    }
}

QString TDBSQLConnection::ToConnStr() const
{
    QStringList pairs;
    const auto add = [&pairs](const QString &aKey, const QString &aValue) { pairs << aKey + QLatin1Char('=') + quoted(aValue); };
    add(QStringLiteral("Database"), FDatabase);
    add(QStringLiteral("Server"), FServer);
    if (FPortGiven || FPort != defaultPort(engine()))
        add(QStringLiteral("Port"), QString::number(FPort));
    if (UseIPv6())
        add(QStringLiteral("IPVersion"), QStringLiteral("IPv6"));
    if (FEncrypt) {
        add(QStringLiteral("Encrypt"), QStringLiteral("1"));
        if (FTrustServerCertificate)
            add(QStringLiteral("TrustServerCertificate"), QStringLiteral("1"));
    }
    if (Fprovider != kNativeClient)
        add(QStringLiteral("Provider"), Fprovider);
    if (!FUseWindowsAuth) {
        const TCredentialKeys &keys = LinkCredentialKeys();
        add(QStringLiteral("Auth"), QStringLiteral("Server"));
        if (!FUserName.isEmpty())
            add(QStringLiteral("UserName"), EncryptTextHex(FUserName, keys.UserNamePassPhrase, keys.UserNameSalt));
        else if (!FUserNameStored.isEmpty())
            add(QStringLiteral("UserName"), FUserNameStored);
        if (!FPassword.isEmpty())
            add(QStringLiteral("Password"), EncryptTextHex(FPassword, keys.PasswordPassPhrase, keys.PasswordSalt));
        else if (!FPasswordStored.isEmpty())
            add(QStringLiteral("Password"), FPasswordStored);
    }
    return pairs.join(QLatin1Char(';'));
}
