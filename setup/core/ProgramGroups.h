#pragma once
// Program groups and shortcuts as desktop entries: a group is a submenu (its entries in a folder
// below the applications folder, a .directory file and a merged .menu file), a desktop shortcut is
// an executable entry on the desktop, and place 3 is an entry in a named folder. Every file made
// is recorded for the clean-up. Titles and group names never leave their folder, and the command
// of an entry is quoted so that no argument is read as a field code or split.

#include <QString>
#include <QStringList>

#include <functional>

class TGroupCmdRec;
class TSetupEngine;

// The all-users or the user's applications folder, and the desktop (one for both).
QString GetProgramsFolder(bool common);
// The clean-up record's section of the desktop's shared folders that an install made.
QString MadeFoldersSection();
// The name (without its extension) of the .menu and .directory files of the group whose entries
// lie in the folder given; empty for a folder outside the menus.
QString MenuFileId(const QString& groupFolder);
QString GetDesktopFolder(bool common);

// The Exec value of a desktop entry for a program and its arguments (a command line).
QString DesktopExecValue(const QString& program, const QString& arguments);
// The program an Exec value starts, unquoted; empty when it cannot be read.
QString DesktopExecProgram(const QString& execValue);
// A title or group name that stays inside its folder; the reason otherwise.
bool IsSafeEntryName(const QString& name, bool allowSubFolders, QString* reason = nullptr);

// The command's work in its places; the engine (may be null) records and reports.
bool UpdateGroup(TGroupCmdRec& command, TSetupEngine* engine);
bool CreateShortcuts(TGroupCmdRec& command, TSetupEngine* engine);
bool RenameShortcuts(TGroupCmdRec& command, TSetupEngine* engine);
bool DeleteShortcuts(TGroupCmdRec& command, TSetupEngine* engine);

// The group commands of the selected main options (install) or the workstation list, and the
// clean-up entry. askUser, when given, is the shortcut dialog: false skips the command.
void UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs,
                         const std::function<bool(TGroupCmdRec&)>& askUser = {});
