#pragma once
// The work of the steps that the step machine orders but does not do itself: loading the
// description's sections, installing files, shortcuts, uninstall information, workstations,
// external programs, clean-up, restart. TPendingSetupWork is the program's own work, each piece
// handed to the unit that does it; tests derive from it to script single answers.

#include "SetupWorkInterface.h"

#include <QString>

#include <memory>

class TSetupEngine;
class TCleanUpRun;
class TExternalRun;

class TPendingSetupWork : public TSetupWork {
public:
  TPendingSetupWork();
  ~TPendingSetupWork() override;
  void LoadSystemInfo(TSetupEngine& engine) override;
  bool IsAppRunning(TSetupEngine& engine) override;
  bool LoadOptions(TSetupEngine& engine) override;
  void LoadWorkStationInfo(TSetupEngine& engine) override;
  void LoadExternals(TSetupEngine& engine) override;
  void CalcInstallSize(TSetupEngine& engine) override;
  bool CheckWhereTo(TSetupEngine& engine) override;
  bool VerifyUserRights(TSetupEngine& engine) override;
  void ExecuteChoices(TSetupEngine& engine) override;
  void OpenCleanUpIni(TSetupEngine& engine) override;
  void SaveCleanUpIni(TSetupEngine& engine, bool write) override;
  void InstallFiles(TSetupEngine& engine) override;
  void InstallWorkStation(TSetupEngine& engine) override;
  void UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs) override;
  void WriteUninstallKey(TSetupEngine& engine) override;
  void CopyExternals(TSetupEngine& engine) override;
  void ExecuteRunState(TSetupEngine& engine) override;
  void CleanUpStart(TSetupEngine& engine) override;
  void RunUninstallExternals(TSetupEngine& engine) override;
  void CleanUpFiles(TSetupEngine& engine) override;
  void CleanUpFolders(TSetupEngine& engine) override;
  void CleanUpGroups(TSetupEngine& engine) override;
  void CleanUpUninstallKey(TSetupEngine& engine) override;
  void LogErrorLog(TSetupEngine& engine) override;
  void RebootWindows(TSetupEngine& engine) override;
  void LogOffWindows(TSetupEngine& engine) override;
  void SetSystemVar(TSetupEngine& engine, const QString& name, const QString& value) override;
  QString ExpandMacros(TSetupEngine& engine, const QString& text) override;
  bool StartProgram(TSetupEngine& engine, const QString& commandLine) override;

private:
  TCleanUpRun& cleanUpRun(TSetupEngine& engine);
  std::unique_ptr<TCleanUpRun> fCleanUpRun;
  std::unique_ptr<TExternalRun> fExternalRun;
};
