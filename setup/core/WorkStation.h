#pragma once
// Workstations of a system installed once in a shared folder: the install writes WSTATION.INI
// into the system folder with what a workstation needs (files, clean-up files, common files,
// shortcuts, external programs, texts); a workstation setup or update reads that file as its
// description, copies the files into the workstation's own system folder, runs its edit lines
// and common files, and records everything in the workstation's own CLEANUP.INI. A file that
// cannot be copied is a warning, and a silent run then ends with exit code 1.

#include "WorkStationFileCmd.h"

#include <QString>

class TSetupEngine;
class TIniFile;

class TWorkStationSetup {
 public:
  explicit TWorkStationSetup(TSetupEngine& engine);

  // Called by the install after all sub-options are done.
  void SaveWorkStationIni();
  // The install-files step of a workstation setup or update.
  void InstallWorkStation();
  // [Files], [CleanUpFiles] and [IniFiles] of the workstation description.
  static void LoadWorkStationInfo(TSetupEngine& engine);
  // The marker file of a workstation update, made at its first use in a run.
  static void CreateWorkStationUpdateMarker();

  bool CopyWorkStationFile(const QString& source, const QString& target, TWorkStationFileCmdOption option);

 private:
  void copySection(TIniFile& target, const TIniFile& source, const QString& from, const QString& to);
  void writeList(TIniFile& ini, const QString& section, const QStringList& entries, bool update);
  void writeExternals(TIniFile& ini, const TIniFile& description, bool update);
  void saveCleanUpSystemInfo();
  void recordInSystemFolder(const QString& name);
  void copyEntry(const TWorkStationFileCmd& entry);

  TSetupEngine& fEngine;
};
