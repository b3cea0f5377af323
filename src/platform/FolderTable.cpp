#include "FolderTable.h"

#include "PathNames.h"
#include "IniFile.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {

struct TFolderName
{
    TFolderKind kind;
    const char *name;
    int shellFolderId; // -1: none
};
constexpr TFolderName FolderNames[] = {
    {TFolderKind::ProgramFiles, "ProgramFiles", 0x26},
    {TFolderKind::CommonFiles, "CommonFiles", 0x2B},
    {TFolderKind::CommonDocuments, "CommonDocuments", 0x2E},
    {TFolderKind::Windows, "Windows", 0x24},
    {TFolderKind::System, "System", 0x25},
    {TFolderKind::Temp, "Temp", -1},
    {TFolderKind::Desktop, "Desktop", 0x10},
    {TFolderKind::CommonDesktop, "CommonDesktop", 0x19},
    {TFolderKind::Documents, "Documents", 0x05},
    {TFolderKind::AppData, "AppData", 0x1A},
    {TFolderKind::LocalAppData, "LocalAppData", 0x1C},
    {TFolderKind::CommonAppData, "CommonAppData", 0x23},
    {TFolderKind::Fonts, "Fonts", 0x14},
    {TFolderKind::Programs, "Programs", 0x02},
    {TFolderKind::CommonPrograms, "CommonPrograms", 0x17},
    {TFolderKind::StartMenu, "StartMenu", 0x0B},
    {TFolderKind::CommonStartMenu, "CommonStartMenu", 0x16},
    {TFolderKind::Startup, "Startup", 0x07},
    {TFolderKind::CommonStartup, "CommonStartup", 0x18},
    {TFolderKind::MenuDefinitions, "MenuDefinitions", -1},
    {TFolderKind::CommonMenuDefinitions, "CommonMenuDefinitions", -1},
    {TFolderKind::MenuDirectories, "MenuDirectories", -1},
    {TFolderKind::CommonMenuDirectories, "CommonMenuDirectories", -1},
};

QString Home() { return QDir::homePath(); }
QString DataHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
QString ConfigHome() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

} // namespace

TFolderTable::TFolderTable(std::optional<bool> aAdministrator)
    : m_administrator(aAdministrator.value_or(geteuid() == 0))
{
}

QString TFolderTable::folder(TFolderKind aKind) const
{
    const QString setting = m_settings.value(aKind);
    return setting.isEmpty() ? defaultFolder(aKind) : setting;
}

QString TFolderTable::defaultFolder(TFolderKind aKind) const
{
    const bool root = m_administrator;
    switch (aKind) {
    case TFolderKind::ProgramFiles: return root ? QStringLiteral("/opt") : Home() + QStringLiteral("/.local/opt");
    case TFolderKind::CommonFiles:
    case TFolderKind::System: return root ? QStringLiteral("/usr/local/lib") : Home() + QStringLiteral("/.local/lib");
    case TFolderKind::CommonDocuments:
    case TFolderKind::CommonAppData: return QStringLiteral("/var/opt");
    case TFolderKind::Windows: return QStringLiteral("/etc");
    case TFolderKind::Temp: return TrimTrailingSlashes(QDir::tempPath());
    // There is no desktop for all users: shortcuts go to the desktop of the one running.
    case TFolderKind::Desktop:
    case TFolderKind::CommonDesktop: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case TFolderKind::Documents: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case TFolderKind::AppData:
    case TFolderKind::LocalAppData: return DataHome();
    case TFolderKind::Fonts: return root ? QStringLiteral("/usr/local/share/fonts") : DataHome() + QStringLiteral("/fonts");
    case TFolderKind::Programs:
    case TFolderKind::StartMenu: return DataHome() + QStringLiteral("/applications");
    case TFolderKind::CommonPrograms:
    case TFolderKind::CommonStartMenu: return QStringLiteral("/usr/local/share/applications");
    case TFolderKind::Startup: return ConfigHome() + QStringLiteral("/autostart");
    case TFolderKind::CommonStartup: return QStringLiteral("/etc/xdg/autostart");
    case TFolderKind::MenuDefinitions: return ConfigHome() + QStringLiteral("/menus/applications-merged");
    case TFolderKind::CommonMenuDefinitions: return QStringLiteral("/etc/xdg/menus/applications-merged");
    case TFolderKind::MenuDirectories: return DataHome() + QStringLiteral("/desktop-directories");
    case TFolderKind::CommonMenuDirectories: return QStringLiteral("/usr/local/share/desktop-directories");
    }
    return {};
}

void TFolderTable::setFolder(TFolderKind aKind, const QString &aFolder)
{
    QString folder = aFolder.trimmed();
    if (folder == u'~' || folder.startsWith(QStringLiteral("~/")))
        folder = Home() + folder.mid(1);
    if (folder.isEmpty())
        m_settings.remove(aKind);
    else
        m_settings.insert(aKind, TrimTrailingSlashes(folder));
}

void TFolderTable::loadSettings(const TIniFile &aIni, const QString &aSection)
{
    for (const TFolderName &entry : FolderNames) {
        const QString value = aIni.readString(aSection, QLatin1String(entry.name), QString());
        if (!value.isEmpty())
            setFolder(entry.kind, value);
    }
}

QString TFolderTable::settingName(TFolderKind aKind)
{
    for (const TFolderName &entry : FolderNames)
        if (entry.kind == aKind)
            return QLatin1String(entry.name);
    return {};
}

std::optional<TFolderKind> TFolderTable::fromSettingName(const QString &aName)
{
    for (const TFolderName &entry : FolderNames)
        if (aName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.kind;
    return std::nullopt;
}

std::optional<TFolderKind> TFolderTable::fromShellFolderId(int aId)
{
    aId &= 0xFF; // the high bits are flags such as "create"
    if (aId == 0x00) // the desktop as the shell's root
        return TFolderKind::Desktop;
    for (const TFolderName &entry : FolderNames)
        if (entry.shellFolderId >= 0 && entry.shellFolderId == aId)
            return entry.kind;
    return std::nullopt;
}

TFolderTable &FolderTable()
{
    static TFolderTable table;
    return table;
}
