#pragma once
// Writing the clean-up record CLEANUP.INI while installing: the system's entries, the folders and
// files made (each at the moment it is made), the uninstall entries, and the uninstall key of the
// registry. The first failed write warns once and ends all recording for the run. Names that an
// INI file would read back as something else ("a=b", ";x", "[y", "%") are written escaped.

#include <QString>

class TSetupEngine;
class TIniFile;
class TUnInstallInfo;
template <class T>
class QList;

void CleanUpWriteString(TSetupEngine& engine, const QString& section, const QString& key, const QString& value);
void CleanUpWriteInteger(TSetupEngine& engine, const QString& section, const QString& key, int value);
void CleanUpWriteBool(TSetupEngine& engine, const QString& section, const QString& key, bool value);
// Each ";"-separated name as a key with an empty value, only when SaveCleanUpInfo is set.
void CleanUpWriteList(TSetupEngine& engine, const QString& section, const QString& list);
void CleanUpIniWriteError(TSetupEngine& engine);

// A folder made (key of "Kxv CleanUp Directories" with its clean-up value) and a file written
// below it (key of the folder's section, the path relative to it).
void CleanUpRecordFolder(TSetupEngine& engine, const QString& folder, int cleanupValue);
void CleanUpRecordFile(TSetupEngine& engine, const QString& folder, const QString& relativePath);

// A section or key name in the record and back; names without special characters stay as they are.
QString EncodeCleanUpName(const QString& name);
QString DecodeCleanUpName(const QString& name);

// "System", "Version", "flash", "CLflash" (the description's flashKey of [System Info]) and
// "oemgui" of [Kxv CleanUp].
void CleanUpWriteSystemEntries(TSetupEngine& engine, const QString& flashKey);
// The system's entries, the copy of the setup program beside the record, the language, [AppTest],
// the translations and the external uninstall entries.
void SaveCleanUpInfo(TSetupEngine& engine);
void SaveUninstallExternals(TSetupEngine& engine, TIniFile* iniFile, const QList<TUnInstallInfo>& list);
// The uninstall key of the machine registry; skipped when it cannot be written (an ordinary user).
void WriteUninstallKey(TSetupEngine& engine, TUnInstallInfo& entry, bool saveToCleanUp);
