#pragma once
// The install description of the run, read once into memory and kept open until the run ends.

#include <QString>
#include <QStringList>

class TIniFile;

enum class TOpenIniResult { Opened, Missing, Unreadable, NotText };

// Reads the global InstallIniFileName afresh.
TOpenIniResult OpenInstallIni();
void CloseInstallIni();
TIniFile* InstallIni();

// Finds a file without regard to letter case in its folder (names from media made on Windows);
// the name found, or the name as given when none matches.
QString FindFileNoCase(const QString& path);

// A key that may be translated: Key, then the current language code, "_" and Key, which wins
// when present.
QString ReadIniLangString(const TIniFile& iniFile, const QString& section, const QString& key, const QString& aDefault);

// The lines of a text file in its encoding, without their line ends (agreement and picture
// blocks are read so); empty when it cannot be read.
QStringList ReadTextLines(const QString& fileName);
