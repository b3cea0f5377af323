// Guards the project links: the Key="value" connection definition in the order and under the
// conditions of the stored format, encrypted credentials, and "DbInit.INI" [SQLDataBases] and
// [LastUsed] read and rewritten with every other line kept.
#include "AES128CryptUnit.h"
#include "DbError.h"
#include "SQL_ConnectionList.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// "admin" and "Pässwörd;\"1" under the default user-name and password keys (see tst_aes128).
const QString kAdminHex = QStringLiteral("6DFDEC66C1A236D8EA54CC21CF764188");
// The tests compare these digits literally, so encryption has to give the same result for the same
// text and keys, and a change of the default keys breaks the expected definitions.
const QString kPasswordHex = QStringLiteral("043705A495F74C39F3F386280E309BFFF3DECEC0831EE89F30F016C3779395B5");

} // namespace

// Works on text and files only; no database is opened. The first tests take a single link through
// its definition text, the later ones a whole list through the INI file.
class TestLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void definitionWritten_data();
    void definitionWritten();
    void definitionRead_data();
    void definitionRead();
    void quotedValuesRoundTrip();
    void garbledDefinitionsAreSurvived();
    void uniqueNames();
    void lastUsedIndex();
    void dbInitReadAndWritten();
    void failedSaveLeavesFileWhole();
    void storedValuesWrittenBackAsRead_data();
    void storedValuesWrittenBackAsRead();

private:
    // Shared by the tests of the class, which keep apart by using different file names in it.
    QTemporaryDir m_dir;
};

void TestLinks::definitionWritten_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("ipv6");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<bool>("trust");
    QTest::addColumn<bool>("windowsAuth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected");
    // Database and Server are written in every row, even when the other settings keep their
    // defaults.
    const QString base = QStringLiteral("Database=\"Proj\";Server=\"SRV\"");
    QTest::newRow("defaults: database and server only")
        << TDBSQLConnection::kNativeClient << 1433 << false << false << false << true << "" << "" << base;
    // Fixes the order of the optional keys: port, IP version, encryption, trust, provider.
    // Existing files are compared as text, so another order would count as a change.
    QTest::newRow("port, IPv6, encryption with trust, direct")
        << TDBSQLConnection::kDirect << 1500 << true << true << true << true << "" << ""
        << base + ";Port=\"1500\";IPVersion=\"IPv6\";Encrypt=\"1\";TrustServerCertificate=\"1\";Provider=\"Direct\"";
    // Trust has a meaning only together with encryption, so by itself it leaves no trace in the
    // text.
    QTest::newRow("trust without encryption writes neither")
        << TDBSQLConnection::kNativeClient << 1433 << false << false << true << true << "" << "" << base;
    // User and password are set on the link, yet a Windows login must not carry them into the
    // file.
    QTest::newRow("windows login keeps credentials out")
        << TDBSQLConnection::kNativeClient << 1433 << false << false << false << true << "admin" << "x" << base;
    // The password holds a semicolon and a quote, both special in this format; as hexadecimal
    // digits it needs no quoting.
    QTest::newRow("server login with user and password")
        << TDBSQLConnection::kNativeClient << 1433 << false << false << false << false << "admin" << "Pässwörd;\"1"
        << base + ";Auth=\"Server\";UserName=\"" + kAdminHex + "\";Password=\"" + kPasswordHex + "\"";
    // An empty password leaves the key out altogether, so it is not stored as an encrypted empty
    // text.
    QTest::newRow("server login without password")
        << TDBSQLConnection::kNativeClient << 1433 << false << false << false << false << "admin" << ""
        << base + ";Auth=\"Server\";UserName=\"" + kAdminHex + "\"";
    // Which port counts as the default depends on the provider: 5432 is left out here, as 1433 is
    // for SQL Server.
    QTest::newRow("PostgreSQL on its default port")
        << TDBSQLConnection::kPostgreSQL << 5432 << false << false << false << true << "" << ""
        << base + ";Provider=\"PostgreSQL\"";
    // The counterpart: 1433 is not the default of PostgreSQL and has to be written, or the link
    // would come back with 5432.
    QTest::newRow("PostgreSQL on 1433 writes the port")
        << TDBSQLConnection::kPostgreSQL << 1433 << false << false << false << true << "" << ""
        << base + ";Port=\"1433\";Provider=\"PostgreSQL\"";
}

void TestLinks::definitionWritten()
{
    QFETCH(QString, provider);
    QFETCH(int, port);
    QFETCH(bool, ipv6);
    QFETCH(bool, encrypt);
    QFETCH(bool, trust);
    QFETCH(bool, windowsAuth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    TDBSQLConnection link;
    link.setDatabase(QStringLiteral("Proj"));
    link.setServer(QStringLiteral("SRV"));
    link.setProvider(provider);
    link.setPort(port);
    link.setUseIPv6(ipv6);
    link.setEncrypt(encrypt);
    link.setTrustServerCertificate(trust);
    // The credentials follow for each row, also for a Windows login, so that the row with "admin"
    // and "x" really tests that they stay out.
    link.setUseWindowsAuth(windowsAuth);
    link.setUserName(user);
    link.setPassword(password);
    QCOMPARE(link.ToConnStr(), expected);
}

void TestLinks::definitionRead_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("windowsAuth");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<QString>("ipVersion");
    // An empty definition is valid and gives a usable link with a Windows login, not an error.
    QTest::newRow("empty text: defaults") << "" << "NativeClient" << 1433 << true << "" << "" << false << "IPv4";
    QTest::newRow("server auth without user name")
        << "Database=\"P\";Server=\"S\";Auth=\"Server\"" << "NativeClient" << 1433 << false << "" << "" << false << "IPv4";
    // Only the value for Windows selects the Windows login; an unknown word such as "SQL"
    // therefore keeps the user name.
    QTest::newRow("any other auth value is server auth")
        << "Auth=\"SQL\";UserName=\"" + kAdminHex + "\"" << "NativeClient" << 1433 << false << "admin" << "" << false << "IPv4";
    // The value is compared without regard to case, and the credential that stands in the text is
    // dropped.
    QTest::newRow("windows auth in lower case drops credentials")
        << "Auth=\"windows\";UserName=\"" + kAdminHex + "\"" << "NativeClient" << 1433 << true << "" << "" << false << "IPv4";
    // Words in lower case are accepted but come back in the standard spelling, so later
    // comparisons can be exact.
    QTest::newRow("direct in lower case, ipv6, encrypt 1")
        << "Provider=\"direct\";IPVersion=\"ipv6\";Encrypt=\"1\"" << "Direct" << 1433 << true << "" << "" << true << "IPv6";
    QTest::newRow("encrypt other than 1 is off") << "Encrypt=\"yes\"" << "NativeClient" << 1433 << true << "" << "" << false << "IPv4";
    // "14x" is refused as a whole and not read as 14. Port stands before Provider here and the
    // result is still 5432, so the default must not be fixed before the provider is known.
    QTest::newRow("port not a number keeps the default")
        << "Port=\"14x\";Provider=\"PostgreSQL\"" << "PostgreSQL" << 5432 << true << "" << "" << false << "IPv4";
    // "00FF" is two bytes, less than one AES block of 16, so it cannot be decrypted. The user name
    // beside it is still read.
    QTest::newRow("damaged password is left empty")
        << "Auth=\"Server\";UserName=\"" + kAdminHex + "\";Password=\"00FF\"" << "NativeClient" << 1433 << false << "admin"
        << "" << false << "IPv4";
    // "junk" has no equals sign and "Colour" is unknown; neither may stop the reading, as the port
    // behind them shows.
    QTest::newRow("unknown keys and stray pieces are ignored")
        << "Colour=\"red\";junk;Port=\"1600\"" << "NativeClient" << 1600 << true << "" << "" << false << "IPv4";
}

void TestLinks::definitionRead()
{
    QFETCH(QString, definition);
    QFETCH(QString, provider);
    QFETCH(int, port);
    QFETCH(bool, windowsAuth);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, encrypt);
    QFETCH(QString, ipVersion);
    const TDBSQLConnection link(definition);
    QCOMPARE(link.provider(), provider);
    QCOMPARE(link.Port(), port);
    QCOMPARE(link.UseWindowsAuth(), windowsAuth);
    QCOMPARE(link.UserName(), user);
    QCOMPARE(link.Password(), password);
    QCOMPARE(link.Encrypt(), encrypt);
    QCOMPARE(link.IPVersion(), ipVersion);
}

void TestLinks::quotedValuesRoundTrip()
{
    TDBSQLConnection link;
    link.setProvider(TDBSQLConnection::kSQLite);
    // The path holds quotes and a semicolon, which would end the value too early if they were
    // written without escaping.
    link.setDatabase(QStringLiteral("/home/eng/Projects \"A\";B/plant.qvx"));
    // An equals sign inside a value must not be taken for the end of a key.
    link.setServer(QStringLiteral("x=y"));
    const TDBSQLConnection copy(link.ToConnStr());
    QCOMPARE(copy.Database(), link.Database());
    QCOMPARE(copy.Server(), link.Server());
    QCOMPARE(copy.engine(), TLinkEngine::SQLite);
}

void TestLinks::garbledDefinitionsAreSurvived()
{
    TDBSQLConnection full;
    // The special characters in the path let cuts and changes also fall inside an escaped part.
    full.setDatabase(QStringLiteral("/data/\"x\";y.qvx"));
    full.setServer(QStringLiteral("srv"));
    full.setPort(5433);
    full.setProvider(TDBSQLConnection::kPostgreSQL);
    full.setUseWindowsAuth(false);
    full.setUserName(QStringLiteral("admin"));
    full.setPassword(QStringLiteral("pw"));
    const QString definition = full.ToConnStr();
    // Every cut and a fixed run of character changes: parsed without a crash or an exception,
    // into a link whose settings keep their allowed values.
    for (qsizetype cut = 0; cut <= definition.size(); ++cut)
        TDBSQLConnection{definition.left(cut)};
    // Holds the characters that have a meaning in the format, plus a null character, line ends and
    // a character outside the basic plane. That last one takes two QString units, and picking
    // single units can leave half of it in the text.
    const QString noise = QStringLiteral("\";=\\\0x\r\n\u00e9\U0001F600");
    const QStringList knownProviders{TDBSQLConnection::kNativeClient, TDBSQLConnection::kDirect,
                                     TDBSQLConnection::kSQLite, TDBSQLConnection::kPostgreSQL};
    // A fixed seed makes each run produce the same texts, so a failure can be repeated.
    quint32 seed = 17;
    for (int round = 0; round < 2000; ++round) {
        QString garbled = definition;
        for (int change = 0; change < 4; ++change) {
            // The unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same
            // on every platform.
            seed = seed * 1103515245u + 12345u;
            // The whole seed chooses the position and its upper half the new character. Characters
            // are replaced and not inserted, so the length stays the same and the position is in
            // range.
            garbled[qsizetype(seed % quint32(garbled.size()))] = noise.at(qsizetype((seed >> 16) % quint32(noise.size())));
        }
        const TDBSQLConnection link(garbled);
        QVERIFY(knownProviders.contains(link.provider()));
        QVERIFY(link.IPVersion() == QLatin1String("IPv4") || link.IPVersion() == QLatin1String("IPv6"));
        // However damaged the text is, a Windows login with credentials left over must not come
        // out of it.
        QVERIFY(!link.UseWindowsAuth() || (link.UserName().isEmpty() && link.Password().isEmpty()));
    }
    // The undamaged text must still read correctly; otherwise a parser that returned nothing but
    // defaults would pass the rounds above.
    const TDBSQLConnection back(definition);
    QCOMPARE(back.Database(), full.Database());
    QCOMPARE(back.Password(), QStringLiteral("pw"));
}

void TestLinks::uniqueNames()
{
    TDBSQLConnectionList list;
    // "plant_1" differs in case from the name that would be built for "PLANT", so the test covers
    // the comparison of the numbered names too.
    for (const char *name : {"Plant", "plant_1", "Other"}) {
        auto link = std::make_unique<TDBSQLConnection>();
        link->setName(QString::fromLatin1(name));
        list.add(std::move(link));
    }
    QCOMPARE(list.GetUniqName(QStringLiteral("New")), QStringLiteral("New"));
    // "PLANT" is taken by "Plant" and "PLANT_1" by "plant_1", both without regard to case, so 2 is
    // the first free number. The spelling asked for is kept.
    QCOMPARE(list.GetUniqName(QStringLiteral("PLANT")), QStringLiteral("PLANT_2"));
    QCOMPARE(list.GetUniqName(QStringLiteral("other")), QStringLiteral("other_1"));
}

void TestLinks::lastUsedIndex()
{
    TDBSQLConnectionList list;
    for (const char *name : {"Plant", "Yard"}) {
        auto link = std::make_unique<TDBSQLConnection>();
        link->setName(QString::fromLatin1(name));
        list.add(std::move(link));
    }
    // A list with links but no last-used name gives -1, so callers have to check before using the
    // index.
    QCOMPARE(list.LastUsedIndex(), -1);
    // The name is stored and the index found from it, ignoring case: "yard" leads to "Yard" at 1.
    list.setLastUsedDatabase(QStringLiteral("yard"));
    QCOMPARE(list.LastUsedIndex(), 1);
    list.setLastUsedIndex(0);
    QCOMPARE(list.LastUsedDatabase(), QStringLiteral("Plant"));
    // An index outside the two links clears the name instead of keeping "Plant" or failing.
    list.setLastUsedIndex(5);
    QCOMPARE(list.LastUsedDatabase(), QString());
}

void TestLinks::dbInitReadAndWritten()
{
    const QString path = m_dir.filePath(QStringLiteral("DbInit.INI"));
    // Besides the two sections of the list the file holds a comment line and a foreign section,
    // which must survive the save.
    QVERIFY(WriteTestFile(path, "; project links of this workstation\n"
                                "[CUR_DB]\n"
                                "DB_USER=ENG1\n"
                                "\n"
                                "[SQLDataBases]\n"
                                "Old server=Database=\"QvxProject\";Server=\"SRV01\\SQLEXPRESS\";Auth=\"Server\";UserName=\"6DFDEC66C1A236D8EA54CC21CF764188\"\n"
                                "Demo=Database=\"/home/eng/demo.qvx\";Server=\"\";Provider=\"SQLite\"\n"
                                "\n"
                                "[LastUsed]\n"
                                "DB=demo\n"));
    // Group and others are given the right to read, so the later check shows that save() takes
    // rights away and does not just keep those of a new file.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    TDBSQLConnectionList list;
    list.Load(path);
    QCOMPARE(list.count(), 2);
    // The first equals sign ends the name; the definition after it holds more of them.
    QCOMPARE(list.at(0).name(), QStringLiteral("Old server"));
    QCOMPARE(list.at(0).engine(), TLinkEngine::SqlServer);
    QCOMPARE(list.at(0).Server(), QStringLiteral("SRV01\\SQLEXPRESS"));
    QCOMPARE(list.at(0).UserName(), QStringLiteral("admin"));
    QVERIFY(!list.at(0).UseWindowsAuth());
    QCOMPARE(list.at(1).engine(), TLinkEngine::SQLite);
    QCOMPARE(list.at(1).Database(), QStringLiteral("/home/eng/demo.qvx"));
    // The file says "demo" and the link is called "Demo"; the match gives index 1.
    QCOMPARE(list.LastUsedIndex(), 1);

    auto team = std::make_unique<TDBSQLConnection>();
    team->setName(QStringLiteral("Team"));
    team->setProvider(TDBSQLConnection::kPostgreSQL);
    team->setServer(QStringLiteral("db.example.org"));
    team->setPort(5433);
    team->setDatabase(QStringLiteral("cables"));
    team->setUseWindowsAuth(false);
    team->setUserName(QStringLiteral("admin"));
    team->setPassword(QStringLiteral("Pässwörd;\"1"));
    // add() takes ownership and returns the index of the new link, 2 here, so team must not be
    // used after this line.
    list.setLastUsedIndex(list.add(std::move(team)));
    list.save(path);

    // The kept lines come first and unchanged, then the two sections of the list. The older links
    // are written exactly as they were read, and the new one follows in list order.
    const QByteArray expected =
        "; project links of this workstation\n"
        "[CUR_DB]\n"
        "DB_USER=ENG1\n"
        "\n"
        "[LastUsed]\n"
        "DB=Team\n"
        "\n"
        "[SQLDataBases]\n"
        "Old server=Database=\"QvxProject\";Server=\"SRV01\\SQLEXPRESS\";Auth=\"Server\";UserName=\"6DFDEC66C1A236D8EA54CC21CF764188\"\n"
        "Demo=Database=\"/home/eng/demo.qvx\";Server=\"\";Provider=\"SQLite\"\n"
        "Team=Database=\"cables\";Server=\"db.example.org\";Port=\"5433\";Provider=\"PostgreSQL\";Auth=\"Server\";"
        "UserName=\"6DFDEC66C1A236D8EA54CC21CF764188\";"
        "Password=\"043705A495F74C39F3F386280E309BFFF3DECEC0831EE89F30F016C3779395B5\"\n";
    QCOMPARE(ReadTestFile(path), expected);
    // The file holds credentials: its owner alone may read it, whatever it allowed before.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // Qt also reports rights of the current user under separate flags; the mask leaves those out
    // and looks only at group, others and the owner's right to execute.
    QCOMPARE(QFile::permissions(path) & (others | QFile::ExeOwner), QFile::Permissions());
    QVERIFY(QFile::permissions(path).testFlags(QFile::ReadOwner | QFile::WriteOwner));

    // A fresh list has only the file to go by, so the password it returns has been through
    // encryption, quoting and decryption.
    TDBSQLConnectionList again;
    again.Load(path);
    QCOMPARE(again.count(), 3);
    QCOMPARE(again.at(2).Password(), QStringLiteral("Pässwörd;\"1"));
    QCOMPARE(again.at(2).Port(), 5433);
    QCOMPARE(again.LastUsedIndex(), 2);
}

void TestLinks::failedSaveLeavesFileWhole()
{
    const QString path = m_dir.filePath(QStringLiteral("Keep.INI"));
    const QByteArray before = "[SQLDataBases]\nA=Database=\"a\";Server=\"s\"\n[LastUsed]\nDB=A\n";
    QVERIFY(WriteTestFile(path, before));
    TDBSQLConnectionList list;
    list.Load(path);
    // The link was read as a Windows login, which stores no password; without this change save()
    // would have nothing to encrypt and would not fail.
    list.at(0).setUseWindowsAuth(false);
    list.at(0).setPassword(QStringLiteral("secret"));
    // LinkCredentialKeys() gives access to shared settings, so a copy is needed to undo the change
    // below.
    const TCredentialKeys saved = LinkCredentialKeys();
    LinkCredentialKeys().PasswordPassPhrase.clear(); // the password cannot be encrypted now
    QVERIFY_THROWS_EXCEPTION(TDbError, list.save(path));
    // The keys are restored before the second failing save, so that one can fail only because of
    // its folder. Later tests need them as well.
    LinkCredentialKeys() = saved;
    // The error arises while the new content is being prepared; the old file must still be
    // complete, byte for byte.
    QCOMPARE(ReadTestFile(path), before);
    QVERIFY_THROWS_EXCEPTION(TDbError, list.save(m_dir.filePath(QStringLiteral("no/such/folder/DbInit.INI"))));
}

void TestLinks::storedValuesWrittenBackAsRead_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("unreadable");
    const QString pg = QStringLiteral("Database=\"proj\";Server=\"/run/postgresql\"");
    // A new link would leave out port 5432, as definitionWritten shows, but a definition that came
    // with it keeps it, so saving does not alter lines nobody edited.
    QTest::newRow("PostgreSQL port that is the default")
        << pg + ";Port=\"5432\";Provider=\"PostgreSQL\"" << false;
    QTest::newRow("PostgreSQL port of SQL Server's default")
        << pg + ";Port=\"1433\";Provider=\"PostgreSQL\"" << false;
    // "admin" under other keys than these: it does not decrypt here.
    const QString otherKeys = EncryptTextHex(QStringLiteral("admin"), QStringLiteral("another phrase"), QStringLiteral("salt"));
    // Only the user name fails to decrypt here while the password is readable, so one bad
    // credential is enough to mark the link.
    QTest::newRow("user name of other pass phrases")
        << pg + ";Provider=\"PostgreSQL\";Auth=\"Server\";UserName=\"" + otherKeys + "\";Password=\"" + kPasswordHex + "\""
        << true;
    // Four bytes do not fill an AES block, so this is the reverse case: a readable user name with
    // a password that is not.
    QTest::newRow("damaged password")
        << pg + ";Provider=\"PostgreSQL\";Auth=\"Server\";UserName=\"" + kAdminHex + "\";Password=\"0123ABCD\"" << true;
}

// What the program cannot read or need not change goes back into the file as it came: a
// credential that does not decrypt is asked for, never wiped by the next save.
void TestLinks::storedValuesWrittenBackAsRead()
{
    QFETCH(QString, definition);
    QFETCH(bool, unreadable);
    const TDBSQLConnection link(definition);
    QCOMPARE(link.CredentialsUnreadable(), unreadable);
    // The unreadable part shows as empty, which is also how a missing credential looks;
    // CredentialsUnreadable() tells the two apart.
    if (unreadable)
        QVERIFY(link.UserName().isEmpty() || link.Password().isEmpty());
    // The definition comes back in full although a value in it could not be read, so the link must
    // have kept the stored text.
    QCOMPARE(link.ToConnStr(), definition);

    const QString path = m_dir.filePath(QStringLiteral("Unreadable.INI"));
    QVERIFY(WriteTestFile(path, ("[SQLDataBases]\nSite=" + definition + "\n[LastUsed]\nDB=Site\n").toUtf8()));
    TDBSQLConnectionList list;
    list.Load(path);
    // The list names the links concerned, so that the user can be told which ones need their
    // credentials again.
    QCOMPARE(list.LinksWithUnreadableCredentials(), unreadable ? QStringList{"Site"} : QStringList{});
    // Saves without an edit, the case in which an empty credential could overwrite the stored one.
    list.save(path);
    TDBSQLConnectionList again;
    again.Load(path);
    QCOMPARE(again.at(0).ToConnStr(), definition);
    // A credential typed anew takes the place of the one kept.
    TDBSQLConnection retyped(definition);
    // Both credentials are set anew, so neither kept text may be written; the definition read back
    // must then decrypt completely.
    retyped.setUserName(QStringLiteral("admin"));
    retyped.setPassword(QStringLiteral("Pässwörd;\"1"));
    if (unreadable)
        QCOMPARE(TDBSQLConnection(retyped.ToConnStr()).CredentialsUnreadable(), false);
}

// Enters the class in the test program when the program starts; nothing else in this file refers
// to it.
static TTestRegistration<TestLinks> registration;
#include "tst_links.moc"
