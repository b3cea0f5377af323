#pragma once
// The uninstall: reads a clean-up record and removes what it names, the files of each recorded
// folder (and their tilde twins), the folders deepest first, the desktop entries and their
// folders, and the uninstall key. Nothing is followed through a symbolic link: a recorded
// folder that became a link is left alone and reported. What cannot be removed is listed once
// in the engine's CleanUpErrorList.

#include <QString>
#include <QStringList>

#include <memory>

class TIniFile;
class TSetupEngine;

class TCleanUpRun {
 public:
  explicit TCleanUpRun(TSetupEngine& engine);
  ~TCleanUpRun();

  void CleanUpStart();
  void RunUninstallExternals();
  void CleanUpFiles();
  void CleanUpFolders();
  void CleanUpGroups();
  void CleanUpUninstallKey();

  // The name with "~" right after the dot of its extension; none without an extension.
  static QString GetTildeFileName(const QString& name);
  // Why a clean-up record may not be trusted by root, empty when it may.
  static QString UntrustedRecordReason(const QString& fileName);

 private:
  QStringList ReadCleanUpDirs() const;
  void ReadCleanUpFolderFiles(const QString& folder);
  void CleanUpDeleteFile(const QString& folder, const QString& name);
  void DeleteOriginalRecord();
  void AddCleanUpError(const QString& line);
  void RemoveFolder(const QString& folder);
  void RemoveGroupFolder(const QString& folder);
  void removeGroupEntries(const QString& folder, bool menuFiles);
  bool isSharedMenuFile(const QString& name) const;
  void RemoveMadeFolders();
  bool isKeptFile(const QString& path) const;
  bool onlyExitFilesIn(const QString& folder) const;
  bool stopped() const;
  void notify(int line, const QString& text, int message);

  TSetupEngine& fEngine;
  std::unique_ptr<TIniFile> fIni;
  QStringList fSubDirList;
  QStringList fFileList;
};
