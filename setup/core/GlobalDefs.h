#pragma once
// The run-wide values of the setup program: set by the program start, the command line and the
// description loaders, read by the engine and its steps.

#include <QString>
#include <QStringList>

struct TSelectableList {
  QStringList Items;
  int Selected = -1;
  void clear() { Items.clear(); Selected = -1; }
};

struct TGlobalDefs {
  quint8 SetupMode = 0;          // 0 install/update, 1 clean-up, 2 workstation setup, 3 workstation update, 4 workstation clean-up
  QString InstallPath;           // install folder
  QString InstallIniFileName;    // the install description in use
  QString SourcePath;            // folder the setup reads its files from
  QString SystemPath;            // folder of the installed system
  TSelectableList SystemDirList;
  TSelectableList InstallRootList;
  QString WorkStationRoot;
  QString WsUpdateMarkerFile;  // the workstation update marker of this run, empty until made
  bool NetInstall = false;
  bool TerminalServerInstall = false;
  bool RunningAsTempCopy = false;
  bool DeleteIniOnExit = false;
  bool UninstallCopy = false;  // /UNINSTALL: the copy beside the clean-up record goes at exit
  bool CleanUpRanThrough = false;  // the clean-up went through every recorded entry unstopped
  QString CleanUpRecordFile;   // the record named after /RUNCLEANUP: the original of the copy read
  bool StopWaitingForProgram = false;
  bool SkipExternalVersionCheck = false;
  bool InstallPathFromCommandLine = false;  // stands for the Windows test "InstallPath is still C:\"

  void reset();
};

// The one set of globals of the process.
TGlobalDefs& Globals();

// The install folder a run starts from: the program-files folder of the folder table.
QString DefaultInstallPath();
