// Guards the INI-backed registry: key paths without letter case, relative and absolute opening,
// typed values, recursive deletion, separate user and machine hives, writes from many writers
// that all land, and a hive that cannot be written refusing to open for writing.
#include "IniFile.h"
#include "PlatformTests.h"
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<TRegistryRoot>)

class TestRegistry : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        TRegistry::setUserHiveFolder(m_dir->filePath("user"));
        TRegistry::setMachineHiveFolder(m_dir->filePath("machine"));
    }
    void cleanupTestCase()
    {
        TRegistry::setUserHiveFolder(QString());
        TRegistry::setMachineHiveFolder(QString());
    }

    void rootNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<TRegistryRoot>>("root");
        QTest::newRow("long") << "HKEY_LOCAL_MACHINE" << std::optional(TRegistryRoot::LocalMachine);
        QTest::newRow("short") << "HKEY_LM" << std::optional(TRegistryRoot::LocalMachine);
        QTest::newRow("user short") << "HKEY_CU" << std::optional(TRegistryRoot::CurrentUser);
        QTest::newRow("dyn data") << "HKEY_DD" << std::optional(TRegistryRoot::DynData);
        QTest::newRow("letter case counts") << "hkey_lm" << std::optional<TRegistryRoot>();
        QTest::newRow("unknown") << "HKEY_OTHER" << std::optional<TRegistryRoot>();
    }
    void rootNames()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<TRegistryRoot>, root);
        QCOMPARE(RegistryRootFromName(name), root);
    }

    void defaultUserHiveIsInHome()
    {
        TRegistry::setUserHiveFolder(QString());
        QVERIFY(TRegistry::hiveFileName(TRegistryRoot::CurrentUser)
                    .startsWith(QDir::homePath() + "/.config/Tarvelin/Registry/"));
        QVERIFY(QDir::homePath().startsWith(QDir::tempPath())); // the private HOME of the tests
    }

    void keysAndValues()
    {
        TRegistry reg(TRegistryRoot::CurrentUser);
        QVERIFY2(reg.openKey("\\Software\\Tarvelin\\Quillon", true), qPrintable(reg.lastError()));
        QVERIFY(reg.writeString("Path", "/opt/tarvelin/Quillon 4"));
        QVERIFY(reg.writeString("Quoted", "\"as is\""));
        QVERIFY(reg.writeString("", "default value"));
        QVERIFY(reg.writeInteger("Count", -5));
        QVERIFY(reg.writeInteger("Big", 0x7fffffff));

        TRegistry reader(TRegistryRoot::CurrentUser);
        QVERIFY(reader.openKeyReadOnly("software\\TARVELIN\\quillon\\"));
        QCOMPARE(reader.readString("path"), QStringLiteral("/opt/tarvelin/Quillon 4"));
        QCOMPARE(reader.readString("Quoted"), QStringLiteral("\"as is\""));
        QCOMPARE(reader.readString(""), QStringLiteral("default value"));
        QCOMPARE(reader.readInteger("Count"), std::optional(-5));
        QCOMPARE(reader.readInteger("Big"), std::optional(0x7fffffff));
        QCOMPARE(reader.readString("Count"), QStringLiteral("-5"));
        QCOMPARE(reader.readInteger("Path"), std::optional<int>());
        QCOMPARE(reader.getDataType("Count"), TRegistryDataType::Integer);
        QCOMPARE(reader.getDataType("Path"), TRegistryDataType::String);
        QCOMPARE(reader.getDataType("Missing"), TRegistryDataType::None);
        QCOMPARE(reader.readString("Missing"), QString());
        QCOMPARE(reader.getValueNames(), QStringList({"Path", "Quoted", "", "Count", "Big"}));
        QVERIFY(!reader.writeString("Path", "x")); // opened read-only

        QVERIFY(reg.renameValue("Path", "InstallPath"));
        QVERIFY(!reg.renameValue("Missing", "Other"));
        QVERIFY(!reg.renameValue("Count", "Big")); // the new name is taken
        QVERIFY(reg.deleteValue("Quoted"));
        QVERIFY(!reg.deleteValue("Quoted"));
        QCOMPARE(reader.readString("InstallPath"), QStringLiteral("/opt/tarvelin/Quillon 4"));
        QVERIFY(!reader.valueExists("Path"));
        QVERIFY(!reg.writeString("two\nlines", "v"));
        QVERIFY(!reg.writeString("Name", "two\nlines"));
    }

    void pathsAndSubkeys()
    {
        TRegistry reg(TRegistryRoot::LocalMachine);
        QVERIFY(reg.openKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon", true));
        QVERIFY(reg.writeString("DisplayName", "Tarvelin Quillon"));
        QVERIFY(reg.openKey("\\Software\\Microsoft\\Windows\\CurrentVersion", false));
        QVERIFY(reg.openKey("Uninstall\\Other", true)); // relative to the open key
        QCOMPARE(reg.currentPath(), QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other"));
        QVERIFY(reg.writeInteger("Size", 1));

        QVERIFY(reg.keyExists("\\software")); // parents exist without a section of their own
        QVERIFY(!reg.openKey("\\Software\\Absent", false));
        QVERIFY(reg.openKeyReadOnly("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall"));
        QCOMPARE(reg.getKeyNames(), QStringList({"Quillon", "Other"}));
        QVERIFY(reg.openKeyReadOnly("\\"));
        QCOMPARE(reg.getKeyNames(), QStringList({"Software"}));

        // The machine hive is its own file in the machine folder; the user's is untouched.
        QVERIFY(QFile::exists(m_dir->filePath("machine/HKEY_LOCAL_MACHINE.ini")));
        QVERIFY(!QFile::exists(m_dir->filePath("user/HKEY_CURRENT_USER.ini")));

        QVERIFY(reg.deleteKey("\\Software\\Microsoft\\Windows"));
        QVERIFY(!reg.keyExists("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon"));
        QVERIFY(!reg.keyExists("\\Software"));
        QVERIFY(!reg.deleteKey("\\"));
        // The hive without keys goes with its last key, and no lock file is left behind.
        QCOMPARE(QDir(m_dir->filePath("machine")).entryList(QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(reg.openKey("\\Software\\Again", true));
        QVERIFY(reg.writeString("Name", "back"));
        QCOMPARE(reg.readString("Name"), QStringLiteral("back"));
    }

    void readOnlyHiveCannotBeOpenedForWriting()
    {
        {
            TRegistry setup(TRegistryRoot::LocalMachine);
            QVERIFY(setup.openKey("\\Software\\Tarvelin", true));
            QVERIFY(setup.writeString("Version", "4.0.0.0"));
        }
        const QString folder = m_dir->filePath("machine");
        const QByteArray before = ReadTestFile(folder + "/HKEY_LOCAL_MACHINE.ini");
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        {
            TUnprivilegedScope asUser;
            TRegistry reg(TRegistryRoot::LocalMachine);
            QVERIFY(!reg.openKey("\\Software\\Tarvelin", false));
            QVERIFY(!reg.openKey("\\Software\\New", true));
            QVERIFY(!reg.lastError().isEmpty());
            QVERIFY(!reg.deleteKey("\\Software\\Tarvelin"));
            QVERIFY(reg.openKeyReadOnly("\\Software\\Tarvelin"));
            QCOMPARE(reg.readString("Version"), QStringLiteral("4.0.0.0"));
            QVERIFY(!reg.writeString("Version", "5"));
        }
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadTestFile(folder + "/HKEY_LOCAL_MACHINE.ini"), before);
    }

    // Each write locks, reads the file afresh and replaces it, so no writer's value is lost.
    void concurrentWritersAllLand()
    {
        constexpr int Writers = 4, ValuesEach = 25;
        std::vector<std::unique_ptr<QThread>> threads;
        for (int w = 0; w < Writers; ++w) {
            threads.emplace_back(QThread::create([w] {
                TRegistry reg(TRegistryRoot::CurrentUser);
                if (!reg.openKey("\\Software\\Load", true))
                    return;
                for (int i = 0; i < ValuesEach; ++i)
                    reg.writeInteger(QStringLiteral("w%1v%2").arg(w).arg(i), i);
            }));
            threads.back()->start();
        }
        for (auto &thread : threads)
            QVERIFY(thread->wait());
        TRegistry reg(TRegistryRoot::CurrentUser);
        QVERIFY(reg.openKeyReadOnly("\\Software\\Load"));
        QCOMPARE(reg.getValueNames().size(), Writers * ValuesEach);
    }
};

static TTestRegistration<TestRegistry> registration;
#include "tst_Registry.moc"
