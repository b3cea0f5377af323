#pragma once
// The install description of the run, read once into memory and kept open until the run ends.

#include <QString>

class TIniFile;

enum class TOpenIniResult { Opened, Missing, Unreadable, NotText };

// Reads the global InstallIniFileName afresh.
TOpenIniResult OpenInstallIni();
void CloseInstallIni();
TIniFile* InstallIni();

// Finds a file without regard to letter case in its folder (names from media made on Windows);
// the name found, or the name as given when none matches.
QString FindFileNoCase(const QString& path);
