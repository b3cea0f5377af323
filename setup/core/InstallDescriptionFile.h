#pragma once
// The install description of the run, read once into memory and kept open until the run ends.

class TIniFile;

enum class TOpenIniResult { Opened, Missing, Unreadable, NotText };

// Reads the global InstallIniFileName afresh.
TOpenIniResult OpenInstallIni();
void CloseInstallIni();
TIniFile* InstallIni();
