#pragma once
// The registry as the programs and their installer expect it, kept in INI files with the same
// key paths ("\" between key names, compared without letter case). HKEY_CURRENT_USER is a file
// in the user's settings folder; the other roots are machine-wide files in a folder that is a
// setting. Every write is made under a lock file and lands atomically. A hive that cannot be
// written behaves as a key that cannot be opened for writing.
#include <QString>
#include <QStringList>
#include <optional>

enum class TRegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, PerformanceData, CurrentConfig, DynData };
enum class TRegistryDataType { None, String, Integer };

// "HKEY_LOCAL_MACHINE" or "HKEY_LM" and the other long and short names, spelled exactly.
std::optional<TRegistryRoot> RegistryRootFromName(const QString &aName);
QString RegistryRootName(TRegistryRoot aRoot); // the long name

class TRegistry
{
public:
    explicit TRegistry(TRegistryRoot aRoot = TRegistryRoot::CurrentUser);

    // Where the hives live. Defaults: $QUILLON_USER_REGISTRY_DIR or
    // <config folder>/Tarvelin/Registry for the user; $QUILLON_MACHINE_REGISTRY_DIR or
    // /etc/opt/tarvelin/registry for the machine. An empty folder restores the default.
    static void setUserHiveFolder(const QString &aFolder);
    static void setMachineHiveFolder(const QString &aFolder);
    static QString userHiveFolder();
    static QString machineHiveFolder();
    static QString hiveFileName(TRegistryRoot aRoot);

    TRegistryRoot rootKey() const { return m_root; }
    void setRootKey(TRegistryRoot aRoot); // closes the open key

    // A path beginning with "\" starts at the root, any other below the open key.
    bool openKey(const QString &aKey, bool aCanCreate);
    bool openKeyReadOnly(const QString &aKey);
    void closeKey();
    QString currentPath() const { return m_currentPath; } // "" for the root, no leading "\"
    bool keyExists(const QString &aKey) const;
    bool createKey(const QString &aKey);
    bool deleteKey(const QString &aKey); // with every key below it
    QStringList getKeyNames() const;     // the keys right below the open key

    // Values of the open key; the empty name is the key's default value.
    bool valueExists(const QString &aName) const;
    TRegistryDataType getDataType(const QString &aName) const;
    QString readString(const QString &aName) const; // an integer as decimal text; empty when missing
    std::optional<int> readInteger(const QString &aName) const;
    bool writeString(const QString &aName, const QString &aValue);
    bool writeInteger(const QString &aName, int aValue);
    bool deleteValue(const QString &aName);
    bool renameValue(const QString &aOldName, const QString &aNewName);
    QStringList getValueNames() const;

    const QString &lastError() const { return m_lastError; }

private:
    QString absolutePath(const QString &aKey) const;
    bool openExisting(const QString &aPath, bool aWritable);
    bool canWriteHive();
    bool checkOpenForWriting();
    bool checkValueName(const QString &aName);
    template <typename TChange> bool changeHive(TChange aChange);
    std::optional<QString> storedValue(const QString &aName) const;

    TRegistryRoot m_root;
    QString m_currentPath;
    bool m_keyOpen = false;
    bool m_writable = false;
    mutable QString m_lastError;
};
