#pragma once
// One project link: which database and how to reach it, written as one line of Key="value"
// pairs (its connection definition) with the user name and password encrypted. The Provider
// value names the engine: "SQLite" (Database is the file path), "PostgreSQL" (Server is the host
// or socket folder), or the SQL Server values "NativeClient"/"Direct", which are kept as read
// and refused when such a link is opened.
#include <QString>

enum class TLinkEngine { SqlServer, SQLite, PostgreSQL };

// The pass phrases and salts of the stored credentials. Settings with the values every existing
// "DbInit.INI" was written with; a file can be read only with the values it was written with.
struct TCredentialKeys {
    QString UserNamePassPhrase = QStringLiteral("rk#5264PLM#17");
    QString UserNameSalt = QStringLiteral("Ub7mqzRR#6!3");
    QString PasswordPassPhrase = QStringLiteral("DFQ#35Ye9vnbTT#8!4");
    QString PasswordSalt = QStringLiteral("wz#3612");
};
// The keys in use; the application state may set them from its settings.
TCredentialKeys &LinkCredentialKeys();

class TDBSQLConnection
{
public:
    static inline const QString kNativeClient = QStringLiteral("NativeClient");
    static inline const QString kDirect = QStringLiteral("Direct");
    static inline const QString kSQLite = QStringLiteral("SQLite");
    static inline const QString kPostgreSQL = QStringLiteral("PostgreSQL");

    TDBSQLConnection() = default;
    explicit TDBSQLConnection(const QString &aConnStr) { FromConnDef(aConnStr); }

    // Resets to the defaults, then reads the pairs of aValue. A credential that does not decrypt
    // (another pass phrase, a damaged value) is left empty, so that it is asked for, and is
    // kept as stored: ToConnStr writes it back until a new one is set.
    void FromConnDef(const QString &aValue);
    // The definition text. Raises TCryptError when a credential cannot be encrypted (the caller
    // must not store the link then: the credential would be lost).
    QString ToConnStr() const;
    bool DirectMode() const;
    // A stored user name or password could not be decrypted.
    bool CredentialsUnreadable() const { return !FUserNameStored.isEmpty() || !FPasswordStored.isEmpty(); }
    void Assign(const TDBSQLConnection &aDBConn) { *this = aDBConn; }

    TLinkEngine engine() const;
    static int defaultPort(TLinkEngine aEngine);

    QString Server() const { return FServer; }
    void setServer(const QString &aValue) { FServer = aValue; }
    QString Database() const { return FDatabase; }
    void setDatabase(const QString &aValue) { FDatabase = aValue; }
    int Port() const { return FPort; }
    void setPort(int aValue) { FPort = aValue; }
    // The definition named its port (written back even when it is the engine's default).
    bool PortGiven() const { return FPortGiven; }
    QString IPVersion() const { return FIPVersion; }
    void setIPVersion(const QString &aValue) { FIPVersion = aValue; }
    bool UseIPv6() const { return FIPVersion == QLatin1String("IPv6"); }
    void setUseIPv6(bool aValue) { FIPVersion = aValue ? QStringLiteral("IPv6") : QStringLiteral("IPv4"); }
    bool Encrypt() const { return FEncrypt; }
    void setEncrypt(bool aValue) { FEncrypt = aValue; }
    bool TrustServerCertificate() const { return FTrustServerCertificate; }
    void setTrustServerCertificate(bool aValue) { FTrustServerCertificate = aValue; }
    QString provider() const { return Fprovider; }
    void setProvider(const QString &aValue) { Fprovider = aValue; }
    bool UseWindowsAuth() const { return FUseWindowsAuth; }
    void setUseWindowsAuth(bool aValue) { FUseWindowsAuth = aValue; }
    QString UserName() const { return FUserName; }
    void setUserName(const QString &aValue)
    {
        FUserName = aValue;
        if (!aValue.isEmpty())
            FUserNameStored.clear();
    }
    QString Password() const { return FPassword; }
    void setPassword(const QString &aValue)
    {
        FPassword = aValue;
        if (!aValue.isEmpty())
            FPasswordStored.clear();
    }
    QString name() const { return FName; }
    void setName(const QString &aValue) { FName = aValue; }

private:
    QString FDatabase;
    QString FUserName;
    QString FServer;
    QString FPassword;
    QString FName;
    bool FUseWindowsAuth = true;
    int FPort = 1433;
    bool FEncrypt = false;
    bool FTrustServerCertificate = false;
    QString FIPVersion = QStringLiteral("IPv4");
    QString Fprovider = kNativeClient;
    bool FPortGiven = false;
    // The cipher texts of credentials that did not decrypt, as stored.
    QString FUserNameStored;
    QString FPasswordStored;
};
