#pragma once
// One external program of an install description ([IExternal<n>] or [UExternal<n>]): another
// setup program, tool or script to run after the files are installed, or to copy to the
// network folder. It knows when it runs (network and terminal-server rules, conditions, already
// installed), its parameters per option of its page, its disks and what to delete afterwards.

#include "Macros.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TFileVersionCheck;
class TIniFile;
class TSetupEngine;
class TSetupMedium;

enum TRBTypes { RB_NONE, RB_1, RB_2, RB_3, RB_4 };

class TExternalProg {
 public:
  TExternalProg();
  ~TExternalProg();

  bool LoadFromIniFile(TSetupEngine& engine, const TIniFile& iniFile, const QString& section);

  bool DoRun(bool doNetInstall, bool doTSInstall) const;
  bool isInstalled() const;
  bool isRunable() const;
  bool CheckConditions() const;
  bool CheckUserRights() const;
  QString NeededUserRightsStr() const;

  QString ProgParams() const;
  void SetProgParams(const QString& value);
  void SetSelectedRBoption(TRBTypes option) { FSelectedRBoption = option; }
  TRBTypes SelectedRBoption() const { return FSelectedRBoption; }
  bool HasRBChoice() const;
  bool SkipRun() const;
  QString GetDiskId(int n) const;
  QString GetFileId(int n) const;
  // The paths its macros use (%REGINIPATH%, the INI entry).
  TExternalProgPaths MacroPaths() const { return {IniFileEntry, RegIniPath}; }

  // Deletes the files of DeleteFiles that exist (asking first when AskDeleteFiles and not
  // silent); the files that could not be deleted, empty when all went.
  QStringList CleanupFiles(TSetupEngine& engine);

  int FNetRun = 1;
  std::function<void(TExternalProg&, QString&)> FOnFindFile;
  bool fSupportSilentMode = false;
  TRBTypes FSelectedRBoption = RB_NONE;
  QString Describe;
  QString IniFileEntry;
  QString FindFileName;
  bool ScanDrive = false;
  QString RegIniPath;
  std::unique_ptr<TFileVersionCheck> VersionCheck;
  QString DiskId;
  QString ProgName;
  QString ProgParams1, ProgParams2, ProgParams3, ProgParams4;
  bool RunOnlyIfNotInstalled = false;
  bool AskRunFromDrive = false;
  bool AskUserAccept = true;
  bool NetCopy = false;
  bool CopyProgname = false;
  bool CopySubFolders = false;
  QString Files = QStringLiteral("*.*");
  QString LibName;
  QString FileId;
  QString info1, info2, info3, info4;
  QString RB1, RB2, RB3, RB4;
  int UserRights = 0;
  QStringList DeleteFiles;
  bool AskDeleteFiles = false;
  QString Conditions;

  // The parameter value that marks an option of the page that runs nothing.
  static const QString SkipMarker;
  // The Describe of a section that is not there.
  static const QString MissingMarker;
};

// The folder named `name` in the folder or the nearest folder above it on the medium (never
// above the medium's root, never one whose links lead off the medium); when there is none: the
// medium's root joined with the name.
QString FindLibFolderUpwards(const QString& folder, const QString& name, const TSetupMedium& medium);
// The program's folder near the source: its LibName found upwards, or the source itself when
// the program and its identifying file lie there and not in that folder.
QString LocateExternalFolder(const QString& source, const TExternalProg& program);
