#include "Registry.h"

#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace {

struct TRootName
{
    TRegistryRoot root;
    const char *longName;
    const char *shortName;
};
constexpr TRootName RootNames[] = {
    {TRegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT", "HKEY_CR"},
    {TRegistryRoot::CurrentUser, "HKEY_CURRENT_USER", "HKEY_CU"},
    {TRegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE", "HKEY_LM"},
    {TRegistryRoot::Users, "HKEY_USERS", "HKEY_US"},
    {TRegistryRoot::PerformanceData, "HKEY_PERFORMANCE_DATA", "HKEY_PD"},
    {TRegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG", "HKEY_CC"},
    {TRegistryRoot::DynData, "HKEY_DYN_DATA", "HKEY_DD"},
};

constexpr int LockWaitMs = 10000;
const QString DefaultValueKey = QStringLiteral("@");
const QString IntegerPrefix = QStringLiteral("dword:");

QString &UserFolderSetting()
{
    static QString folder;
    return folder;
}

QString &MachineFolderSetting()
{
    static QString folder;
    return folder;
}

QString NormalPath(const QString &aPath)
{
    return aPath.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

// Each key is one INI section named by its full path: "\Software\Tarvelin".
QString SectionOf(const QString &aPath) { return u'\\' + aPath; }
QString PrefixBelow(const QString &aPath) { return aPath.isEmpty() ? QStringLiteral("\\") : u'\\' + aPath + u'\\'; }

bool IsKeyOrBelow(const QString &aSection, const QString &aPath)
{
    return aSection.compare(SectionOf(aPath), Qt::CaseInsensitive) == 0
           || aSection.startsWith(PrefixBelow(aPath), Qt::CaseInsensitive);
}

QString IniKeyOf(const QString &aName) { return aName.isEmpty() ? DefaultValueKey : aName; }

bool UsableValueName(const QString &aName)
{
    if (aName.isEmpty())
        return true;
    return !aName.contains(u'=') && !aName.contains(u'\n') && !aName.contains(u'\r') && aName.front() != u';'
           && aName.front() != u'[' && aName.trimmed() == aName && aName != DefaultValueKey;
}

} // namespace

std::optional<TRegistryRoot> RegistryRootFromName(const QString &aName)
{
    for (const TRootName &name : RootNames)
        if (aName == QLatin1String(name.longName) || aName == QLatin1String(name.shortName))
            return name.root;
    return std::nullopt;
}

QString RegistryRootName(TRegistryRoot aRoot)
{
    for (const TRootName &name : RootNames)
        if (name.root == aRoot)
            return QLatin1String(name.longName);
    return {};
}

TRegistry::TRegistry(TRegistryRoot aRoot) : m_root(aRoot) {}

void TRegistry::setUserHiveFolder(const QString &aFolder) { UserFolderSetting() = aFolder; }
void TRegistry::setMachineHiveFolder(const QString &aFolder) { MachineFolderSetting() = aFolder; }

QString TRegistry::userHiveFolder()
{
    if (!UserFolderSetting().isEmpty())
        return UserFolderSetting();
    const QString fromEnvironment = qEnvironmentVariable("QUILLON_USER_REGISTRY_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tarvelin/Registry");
}

QString TRegistry::machineHiveFolder()
{
    if (!MachineFolderSetting().isEmpty())
        return MachineFolderSetting();
    const QString fromEnvironment = qEnvironmentVariable("QUILLON_MACHINE_REGISTRY_DIR");
    return fromEnvironment.isEmpty() ? QStringLiteral("/etc/opt/tarvelin/registry") : fromEnvironment;
}

QString TRegistry::hiveFileName(TRegistryRoot aRoot)
{
    const QString folder = aRoot == TRegistryRoot::CurrentUser ? userHiveFolder() : machineHiveFolder();
    return folder + u'/' + RegistryRootName(aRoot) + QStringLiteral(".ini");
}

void TRegistry::setRootKey(TRegistryRoot aRoot)
{
    closeKey();
    m_root = aRoot;
}

QString TRegistry::absolutePath(const QString &aKey) const
{
    return aKey.startsWith(u'\\') ? NormalPath(aKey) : NormalPath(m_currentPath + u'\\' + aKey);
}

bool TRegistry::keyExists(const QString &aKey) const
{
    const QString path = absolutePath(aKey);
    if (path.isEmpty())
        return true;
    const TIniFile hive(hiveFileName(m_root), TIniFile::TReading::InMemory);
    for (const QString &section : hive.readSections())
        if (IsKeyOrBelow(section, path))
            return true;
    return false;
}

// Takes the hive's lock and applies aChange to a fresh copy of the file, then writes it whole.
template <typename TChange> bool TRegistry::changeHive(TChange aChange)
{
    const QString fileName = hiveFileName(m_root);
    if (!QDir().mkpath(QFileInfo(fileName).path())) {
        m_lastError = QStringLiteral("Cannot create the registry folder of \"%1\"").arg(fileName);
        return false;
    }
    QLockFile lock(fileName + QStringLiteral(".lock"));
    if (!lock.tryLock(LockWaitMs)) {
        m_lastError = QStringLiteral("Cannot lock the registry file \"%1\"").arg(fileName);
        return false;
    }
    TIniFile hive(fileName, TIniFile::TReading::InMemory);
    if (!hive.lastError().isEmpty()) {
        m_lastError = hive.lastError();
        return false;
    }
    if (!aChange(hive)) {
        if (m_lastError.isEmpty())
            m_lastError = hive.lastError();
        return false;
    }
    // A hive left without keys goes: a missing hive reads as an empty one.
    if (hive.readSections().isEmpty() && QFileInfo::exists(fileName)) {
        if (QFile::remove(fileName))
            return true;
        m_lastError = QStringLiteral("Cannot remove the empty registry file \"%1\"").arg(fileName);
        return false;
    }
    if (!hive.updateFile()) {
        m_lastError = hive.lastError();
        return false;
    }
    return true;
}

// A hive is writable when its lock can be taken and its file, if any, opened for writing.
bool TRegistry::canWriteHive()
{
    const QString fileName = hiveFileName(m_root);
    QLockFile lock(fileName + QStringLiteral(".lock"));
    QFile file(fileName);
    if (QDir().mkpath(QFileInfo(fileName).path()) && lock.tryLock(LockWaitMs)
        && (!file.exists() || file.open(QIODevice::WriteOnly | QIODevice::Append)))
        return true;
    m_lastError = QStringLiteral("The registry file \"%1\" cannot be written").arg(fileName);
    return false;
}

bool TRegistry::openExisting(const QString &aPath, bool aWritable)
{
    m_currentPath = aPath;
    m_keyOpen = true;
    m_writable = aWritable;
    return true;
}

bool TRegistry::openKey(const QString &aKey, bool aCanCreate)
{
    m_lastError.clear();
    const QString path = absolutePath(aKey);
    if (!canWriteHive())
        return false;
    if (keyExists(QStringLiteral("\\") + path))
        return openExisting(path, true);
    if (!aCanCreate) {
        m_lastError = QStringLiteral("The registry key \"%1\" does not exist").arg(path);
        return false;
    }
    return createKey(QStringLiteral("\\") + path) && openExisting(path, true);
}

bool TRegistry::openKeyReadOnly(const QString &aKey)
{
    m_lastError.clear();
    const QString path = absolutePath(aKey);
    if (!keyExists(QStringLiteral("\\") + path)) {
        m_lastError = QStringLiteral("The registry key \"%1\" does not exist").arg(path);
        return false;
    }
    return openExisting(path, false);
}

void TRegistry::closeKey()
{
    m_currentPath.clear();
    m_keyOpen = false;
    m_writable = false;
}

bool TRegistry::createKey(const QString &aKey)
{
    m_lastError.clear();
    const QString path = absolutePath(aKey);
    if (path.isEmpty())
        return true;
    return changeHive([&](TIniFile &hive) { return hive.addSection(SectionOf(path)); });
}

bool TRegistry::deleteKey(const QString &aKey)
{
    m_lastError.clear();
    const QString path = absolutePath(aKey);
    if (path.isEmpty()) {
        m_lastError = QStringLiteral("The root of the registry cannot be deleted");
        return false;
    }
    return changeHive([&](TIniFile &hive) {
        for (const QString &section : hive.readSections())
            if (IsKeyOrBelow(section, path) && !hive.eraseSection(section))
                return false;
        return true;
    });
}

QStringList TRegistry::getKeyNames() const
{
    const QString prefix = PrefixBelow(m_currentPath);
    const TIniFile hive(hiveFileName(m_root), TIniFile::TReading::InMemory);
    QStringList names;
    for (const QString &section : hive.readSections()) {
        if (section.size() <= prefix.size() || !section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString child = NormalPath(section.mid(prefix.size())).section(u'\\', 0, 0);
        if (!child.isEmpty() && !names.contains(child, Qt::CaseInsensitive))
            names.append(child);
    }
    return names;
}

std::optional<QString> TRegistry::storedValue(const QString &aName) const
{
    if (!m_keyOpen)
        return std::nullopt;
    const TIniFile hive(hiveFileName(m_root), TIniFile::TReading::InMemory);
    if (!hive.valueExists(SectionOf(m_currentPath), IniKeyOf(aName)))
        return std::nullopt;
    return hive.readString(SectionOf(m_currentPath), IniKeyOf(aName), QString());
}

bool TRegistry::valueExists(const QString &aName) const
{
    return storedValue(aName).has_value();
}

TRegistryDataType TRegistry::getDataType(const QString &aName) const
{
    const std::optional<QString> stored = storedValue(aName);
    if (!stored)
        return TRegistryDataType::None;
    return stored->startsWith(IntegerPrefix) ? TRegistryDataType::Integer : TRegistryDataType::String;
}

QString TRegistry::readString(const QString &aName) const
{
    const std::optional<QString> stored = storedValue(aName);
    if (!stored)
        return {};
    if (stored->startsWith(IntegerPrefix))
        return QString::number(*readInteger(aName));
    if (stored->size() >= 2 && stored->front() == u'"' && stored->back() == u'"')
        return stored->mid(1, stored->size() - 2);
    return *stored;
}

std::optional<int> TRegistry::readInteger(const QString &aName) const
{
    const std::optional<QString> stored = storedValue(aName);
    if (!stored)
        return std::nullopt;
    bool ok = false;
    const int value = stored->startsWith(IntegerPrefix)
                          ? int(stored->mid(IntegerPrefix.size()).toUInt(&ok, 16))
                          : readString(aName).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TRegistry::checkOpenForWriting()
{
    m_lastError.clear();
    if (m_keyOpen && m_writable)
        return true;
    m_lastError = QStringLiteral("The registry key \"%1\" is not open for writing").arg(m_currentPath);
    return false;
}

bool TRegistry::checkValueName(const QString &aName)
{
    if (UsableValueName(aName))
        return true;
    m_lastError = QStringLiteral("\"%1\" cannot be the name of a registry value").arg(aName);
    return false;
}

bool TRegistry::writeString(const QString &aName, const QString &aValue)
{
    if (!checkOpenForWriting())
        return false;
    if (!checkValueName(aName))
        return false;
    if (aValue.contains(u'\n') || aValue.contains(u'\r')) {
        m_lastError = QStringLiteral("The registry value \"%1\" cannot hold a line break").arg(aName);
        return false;
    }
    return changeHive([&](TIniFile &hive) {
        return hive.writeString(SectionOf(m_currentPath), IniKeyOf(aName), u'"' + aValue + u'"');
    });
}

bool TRegistry::writeInteger(const QString &aName, int aValue)
{
    if (!checkOpenForWriting())
        return false;
    if (!checkValueName(aName))
        return false;
    const QString stored = IntegerPrefix + QStringLiteral("%1").arg(uint(aValue), 8, 16, QLatin1Char('0'));
    return changeHive([&](TIniFile &hive) { return hive.writeString(SectionOf(m_currentPath), IniKeyOf(aName), stored); });
}

bool TRegistry::deleteValue(const QString &aName)
{
    if (!checkOpenForWriting())
        return false;
    return changeHive([&](TIniFile &hive) {
        if (!hive.valueExists(SectionOf(m_currentPath), IniKeyOf(aName))) {
            m_lastError = QStringLiteral("The registry value \"%1\" does not exist").arg(aName);
            return false;
        }
        return hive.deleteKey(SectionOf(m_currentPath), IniKeyOf(aName));
    });
}

bool TRegistry::renameValue(const QString &aOldName, const QString &aNewName)
{
    if (!checkOpenForWriting())
        return false;
    if (!checkValueName(aNewName))
        return false;
    const QString section = SectionOf(m_currentPath);
    return changeHive([&](TIniFile &hive) {
        if (!hive.valueExists(section, IniKeyOf(aOldName)) || hive.valueExists(section, IniKeyOf(aNewName))) {
            m_lastError = QStringLiteral("The registry value \"%1\" cannot be renamed to \"%2\"").arg(aOldName, aNewName);
            return false;
        }
        const QString stored = hive.readString(section, IniKeyOf(aOldName), QString());
        return hive.writeString(section, IniKeyOf(aNewName), stored) && hive.deleteKey(section, IniKeyOf(aOldName));
    });
}

QStringList TRegistry::getValueNames() const
{
    if (!m_keyOpen)
        return {};
    const TIniFile hive(hiveFileName(m_root), TIniFile::TReading::InMemory);
    QStringList names = hive.readSection(SectionOf(m_currentPath));
    for (QString &name : names)
        if (name == DefaultValueKey)
            name.clear();
    return names;
}
