#pragma once
// The work of the steps that the step machine orders but does not do itself, as the engine and
// the units it calls see it: each step's piece of work behind one virtual call.

#include <QString>

#include <memory>

class TSetupEngine;

class TSetupWork {
public:
  virtual ~TSetupWork() = default;

  virtual void LoadSystemInfo(TSetupEngine& engine) = 0;
  virtual bool IsAppRunning(TSetupEngine& engine) = 0;
  virtual bool LoadOptions(TSetupEngine& engine) = 0;
  virtual void LoadWorkStationInfo(TSetupEngine& engine) = 0;
  virtual void LoadExternals(TSetupEngine& engine) = 0;
  virtual void CalcInstallSize(TSetupEngine& engine) = 0;
  virtual bool CheckWhereTo(TSetupEngine& engine) = 0;  // sets NextStep when it answers true
  virtual bool VerifyUserRights(TSetupEngine& engine) = 0;
  virtual void ExecuteChoices(TSetupEngine& engine) = 0;  // ends with stVerifyUserRights
  virtual void OpenCleanUpIni(TSetupEngine& engine) = 0;
  virtual void SaveCleanUpIni(TSetupEngine& engine, bool write) = 0;
  virtual void InstallFiles(TSetupEngine& engine) = 0;  // sets NextStep
  virtual void InstallWorkStation(TSetupEngine& engine) = 0;
  virtual void UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs) = 0;
  virtual void WriteUninstallKey(TSetupEngine& engine) = 0;
  virtual void CopyExternals(TSetupEngine& engine) = 0;
  virtual void ExecuteRunState(TSetupEngine& engine) = 0;  // ends with stFinalInfo
  virtual void CleanUpStart(TSetupEngine& engine) = 0;     // sets NextStep
  virtual void RunUninstallExternals(TSetupEngine& engine) = 0;
  virtual void CleanUpFiles(TSetupEngine& engine) = 0;
  virtual void CleanUpFolders(TSetupEngine& engine) = 0;
  virtual void CleanUpGroups(TSetupEngine& engine) = 0;
  virtual void CleanUpUninstallKey(TSetupEngine& engine) = 0;
  virtual void LogErrorLog(TSetupEngine& engine) = 0;
  virtual void RebootWindows(TSetupEngine& engine) = 0;
  virtual void LogOffWindows(TSetupEngine& engine) = 0;
  virtual void SetSystemVar(TSetupEngine& engine, const QString& name, const QString& value) = 0;
  virtual QString ExpandMacros(TSetupEngine& engine, const QString& text) = 0;
  // Starts a program (a command line split into program and arguments, no shell), not waiting.
  virtual bool StartProgram(TSetupEngine& engine, const QString& commandLine) = 0;
};

// The program's own work (TPendingSetupWork, made in SetupWork.cpp): what a new engine starts with.
std::unique_ptr<TSetupWork> MakePendingSetupWork();
