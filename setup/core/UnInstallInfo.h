#pragma once
// One uninstall entry: the key it is known by, the name shown, the publisher and the command
// that removes it. Stored in an INI section as Key, DisplayString, Publisher and
// UnInstallString, unnumbered or followed by a number from 1 to 10.

#include <QList>
#include <QString>

class TIniFile;
class TSetupEngine;

class TUnInstallInfo {
public:
  // number -1 is the unnumbered entry. False without a file or without a Key.
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section, int number,
                       const TSetupEngine* engine = nullptr);
  bool SaveToIniFile(TIniFile* iniFile, const QString& section, int number) const;
  // Rewrites the entry in place when the stored Key equals this one without case.
  bool UpdateIniFile(TIniFile* iniFile, const QString& section, int number) const;
  // The unnumbered place when free, else the first free number from 1 to 10.
  bool AddToIniFile(TIniFile* iniFile, const QString& section) const;

  QString Key;
  QString DisplayName;
  QString Publisher;
  QString UninstallString;
};

// The unnumbered entry and the entries 1 to 10 of a section that load (all ten are tried).
QList<TUnInstallInfo> LoadUnInstallInfoList(const TIniFile* iniFile, const QString& section,
                                           const TSetupEngine* engine = nullptr);
