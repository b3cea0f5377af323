#pragma once
// Common files of a sub-option: shared files copied from the source folder into a common folder,
// only over an older version. A target in use is replaced by writing beside it and renaming, so
// no copy ever waits for the next start.

#include "OptionItem.h"

#include <QString>
#include <QStringList>

#include <functional>

class TIniFile;
class TSubOption;

using TCommonCopyBeginNotify = std::function<void(const QString& source, const QString& target)>;

class TCommonFileCmd : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TCommonFileCmd>(*this); }

  // Copies every file of Files; answers RequiereReboot (never set here). Failures go to the error
  // log when one is given, else to a warning unless silent.
  bool Execute(bool silent, QStringList* errorLog);
  void SaveToIniFile(TIniFile& iniFile, const QString& section, int keySuffix) const;

  QString CommonFolder;
  QString Files;
  QString Sourcepath;
  bool RequiereReboot = false;
  bool doEncodeSysdir = false;
  TCommonCopyBeginNotify OnCopyBegin;

private:
  void copyOne(const QString& source, bool onlyOverExisting, bool silent, QStringList* errorLog);
};

class TCommonFileList : public TOptionList<TCommonFileCmd> {
public:
  void addCommonFileCmds(const QString& sourcepath, const QString& commonFolder, const QString& commonfiles,
                         bool doEncodeSysdir);
  bool CopyCommonFiles(bool silent, QStringList* errorLog);
  void SaveToIniFile(TIniFile& iniFile, const QString& section, int keySuffix) const;
  void LoadFromIniFile(const TIniFile& iniFile, const QString& section, int keySuffix);
};

// The common files of a sub-option from the source folder (the current folder when empty).
bool CopySubOptionCommonFiles(const TSubOption& subOption, const QString& sourcepath, bool doEncodeSysdir,
                              bool silent, QStringList* errorLog);
