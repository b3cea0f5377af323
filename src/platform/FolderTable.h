#pragma once
// The one table of the system folders that the programs and their installer use, with their
// meaning on this system. Every entry is a setting: a value set (or read from an INI section)
// replaces the default. Defaults depend on whether the table serves the administrator (root)
// or a user:
//   ProgramFiles     /opt                      ~/.local/opt
//   CommonFiles      /usr/local/lib            ~/.local/lib
//   CommonDocuments  /var/opt                  /var/opt
//   Windows          /etc                      /etc
//   Temp             $TMPDIR or /tmp
//   Desktop, Documents and the menus by the XDG rules (menus: desktop entries, .menu and
//   .directory files in the user's or the system's XDG folders).
#include <QHash>
#include <QString>
#include <optional>

class TIniFile;

enum class TFolderKind {
    ProgramFiles, CommonFiles, CommonDocuments, Windows, System, Temp,
    Desktop, CommonDesktop, Documents, AppData, LocalAppData, CommonAppData, Fonts,
    Programs, CommonPrograms, StartMenu, CommonStartMenu, Startup, CommonStartup,
    MenuDefinitions, CommonMenuDefinitions, MenuDirectories, CommonMenuDirectories
};

class TFolderTable
{
public:
    // aAdministrator: the defaults of the machine-wide install; by default when running as root.
    explicit TFolderTable(std::optional<bool> aAdministrator = std::nullopt);

    bool isAdministrator() const { return m_administrator; }

    // The folder, without a trailing "/"; a setting wins over the default.
    QString folder(TFolderKind aKind) const;
    QString defaultFolder(TFolderKind aKind) const;

    // An empty value drops the setting. A leading "~/" stands for the home folder.
    void setFolder(TFolderKind aKind, const QString &aFolder);
    // Reads every entry the section names, by the names of settingName().
    void loadSettings(const TIniFile &aIni, const QString &aSection);

    static QString settingName(TFolderKind aKind); // "ProgramFiles", "CommonFiles", ...
    static std::optional<TFolderKind> fromSettingName(const QString &aName);
    // The shell folder numbers (CSIDL) of install descriptions made for Windows.
    static std::optional<TFolderKind> fromShellFolderId(int aId);

private:
    bool m_administrator;
    QHash<TFolderKind, QString> m_settings;
};

// The table of the running program.
TFolderTable &FolderTable();
