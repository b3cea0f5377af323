#pragma once
// Command-line switches of the programs: written with "/" or "-" in any letter case. Because
// "/" also starts every absolute path on this system, a switch that carries a value takes it
// only in written forms that no ordinary path has (see FolderSwitchValue).
#include <QString>
#include <QStringList>
#include <optional>

// The parameters of the running program, without the program itself.
QStringList ProgramParameters();

// aParameter is exactly the switch aName ("autologon": "/autologon", "-AUTOLOGON", ...).
bool IsSwitch(const QString &aParameter, const QString &aName);
bool HasSwitch(const QStringList &aParameters, const QString &aName);

// The value of the first folder switch aName ("N") in aParameters, or none when it is absent.
// Accepted forms, "/" or "-" and any letter case:
//   /N:folder   the text after ":" (empty: the switch alone)
//   /N folder   the next parameter, unless that is itself a switch: it begins with "-", or it
//               begins with "/", holds no further "/" and names no existing folder
//   /N/folder   glued to an absolute folder;  -Nfolder  glued to any folder
//   /N          alone: an empty value (callers take the current folder)
// "/Nfolder" glued to a relative name is not the switch, so that paths such as /nfs/x or
// /net/x stay ordinary parameters. Parameters equal to one of aExactSwitches are tested
// first and never read as the folder switch. Later copies of the switch are ignored.
std::optional<QString> FolderSwitchValue(const QStringList &aParameters, const QString &aName,
                                         const QStringList &aExactSwitches = {});
