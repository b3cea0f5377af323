#pragma once
// Reading the install description of the run and the clean-up record beside it.

#include "InstallDescriptionFile.h"

#include <QString>
#include <QStringList>

class TIniFile;

// Finds a file without regard to letter case in its folder (names from media made on Windows);
// the name found, or the name as given when none matches.
QString FindFileNoCase(const QString& path);

// A path value of a description made on Windows: every "\" becomes "/".
QString DescriptionPath(QString value);

// A key that may be translated: Key, then the current language code, "_" and Key, which wins
// when present.
QString ReadIniLangString(const TIniFile& iniFile, const QString& section, const QString& key, const QString& aDefault);

// The lines of a text file in its encoding, without their line ends (agreement and picture
// blocks are read so); empty when it cannot be read.
QStringList ReadTextLines(const QString& fileName);

class TSetupEngine;

// The clean-up record of the run, JoinPath(SystemPath, "CLEANUP.INI"), in memory in UTF-16 with
// what an earlier run wrote; a clean-up file already open is saved first. None without a system
// folder.
void OpenCleanUpIni(TSetupEngine* engine);
// Writes the record when one is open and write is set (a failure is a warning when an engine is
// given), then frees it.
void SaveCleanUpIni(TSetupEngine* engine, bool write);
TIniFile* CleanUpIni();
// The fatal end of the install work: the description closed, the record saved, exit code 1.
[[noreturn]] void HaltWithCleanUp();
// Forgets the SystemDir and InstallRoot lists and the workstation marker at program start.
void ClearSystemDirLists();
