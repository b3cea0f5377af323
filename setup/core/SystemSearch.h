#pragma once
// Finding what is already on the machine before installing: the folder of an earlier system
// (level by level from a start folder), a file of an external program on the local mounts, the
// version checks of an update, the install size and the rights the chosen options need.
// Searches never follow a symbolic link, never enter a folder twice and never leave the mount
// they started on; the system folders (/proc, /sys, /dev, /run, %WINDIR%, %WINSYSTEMDIR%) are
// never entered. The wizard's Stop button (the engine's StopRequested) ends a search.

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

class TSetupEngine;

class TSystemSearch {
 public:
  explicit TSystemSearch(TSetupEngine& engine);

  // The folder of an earlier system at or below the start folder, empty when none was found or
  // the user stopped the search.
  QString FindSystemDir(const QString& startFolder);
  // The search behind it; false when nothing was found or it was stopped (Stopped() says which).
  bool SearchSystemDir(const QString& folder, const QStringList& names, QString& result);
  // A file on every local mount (driveMode -1) or on the mount of the current folder; empty
  // when it is not found.
  QString FindFileOnDrives(const QString& fileName, int driveMode, const QString& description);
  bool SearchFileInFolder(const QString& folder, const QString& fileName);

  bool CheckVersions();
  void CalcInstallSize();
  bool CheckOptionsUserRights();
  bool CheckExternalsUserRights();
  bool VerifyUserRights();

  bool Stopped() const { return fStopped; }
  // The mounts a search on every drive walks: local block-device file systems.
  static QStringList FixedDriveRoots();

 private:
  using TNodeId = std::pair<quint64, quint64>;
  QStringList searchableSubFolders(const QString& folder, bool report);
  bool enter(const QString& folder);
  bool stopPressed() const;
  void reportError(const QString& path);

  TSetupEngine& fEngine;
  bool fSearchStopped = false;  // "&Stop" in a confirmation
  bool fStopped = false;        // the search ended without a result because the user stopped it
  quint64 fDevice = 0;          // the mount the search started on
  QSet<TNodeId> fVisited;
};

// Whether an entry of a searched folder is searched: a folder whose name does not begin with
// "."; it is reported to the step handler (smFoundDir) when one is set.
bool ReportSystemSearchFolder(TSetupEngine& engine, const QString& folder, const QString& name, bool isFolder);
