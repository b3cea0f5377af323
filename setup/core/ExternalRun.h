#pragma once
// The small machine that runs the external programs of a description one after another: for
// each it decides whether it runs, asks the user when the description says so, finds its
// folder, starts it and waits, deletes the files it named, and goes on to the next. Each state
// runs the next at once or waits for the wizard, which calls ExecuteRunState again.
// In a silent run a program that supports silent mode runs without its question; one whose
// file is not found is logged and skipped, and the run ends with exit code 1.

#include "SetupEngineTypes.h"

#include <QString>

class TExternalProg;
class TSetupEngine;

class TExternalRun {
 public:
  explicit TExternalRun(TSetupEngine& engine);

  void ExecuteRunState();
  static QString GetRunStateName(int state);
  // Fills the engine's ExternalProgList from [IExternal<n>] (install) or [UExternal<n>] (update).
  static void LoadExternals(TSetupEngine& engine);
  // The search behind a program's ScanDrive test.
  static void ExternalFindFile(TSetupEngine& engine, TExternalProg& program, QString& foundFile);

 private:
  void PrepareExternalProg();
  void stateAsk();
  void stateRunProg();
  void stateForceRunProg();
  void stateGetNextProg();
  void goTo(TRunStates state);
  void skipNotFound(const QString& path);
  void runProgram(const QString& path);
  QString programPath() const;
  QString askFolder() const;
  TExternalProg& current() const;

  TSetupEngine& fEngine;
  bool fWaitAtAsk = false;  // back at the question after a missing file: wait for the user
};
