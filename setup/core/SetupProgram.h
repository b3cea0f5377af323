#pragma once
// The setup program's main block: the command line decides the mode and the description, then the
// program either runs the setup in place (silently or with the wizard) or copies itself and its
// description into a private temporary folder, starts that copy and ends. The copy removes itself
// and its files at exit.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TSetupEngine;

class TSetupProgram {
public:
  TSetupProgram();
  ~TSetupProgram();

  // The whole run; answers the exit code.
  int Run(const QStringList& arguments);

  // Set by the program: runs the wizard over the engine and answers the exit code.
  std::function<int(TSetupEngine&)> RunWizard;
  // Set by the program: the hourglass (true) or the default cursor (false).
  std::function<void(bool)> SetWaitCursor;
  // Replaces the engine's work for the run (tests); called right after the engine is made.
  std::function<void(TSetupEngine&)> PrepareEngine;
  // Starts the temporary copy without waiting (program, arguments, working folder).
  std::function<bool(const QString&, const QStringList&, const QString&)> StartDetached;

  // The pieces of the run, public for tests.
  void ScanModeSwitches(const QStringList& arguments);
  void ParseCommandLine(const QStringList& arguments);
  bool CheckWorkStationSupport(const QString& fileName);
  int Relaunch();
  void ExitCleanUp();
  [[noreturn]] void HaltSetup(int exitCode);

  TSetupEngine& Engine() { return *fEngine; }
  void MakeEngine();

  bool RunInPlace = false;
  bool StartedAsSetupExe = false;
  QStringList RelaunchOptions;
  QString TempProgramName;
  QString TempIniName;
  // The program the relaunch starts and its arguments, as started (for the log and for tests).
  QString RelaunchProgram;
  QStringList RelaunchArguments;

  QString ProgramFile() const;
  QString ProgramFolder() const;
  QString DefaultDescription() const;

  static constexpr const char* RelaunchFolderPrefix = "kxvsetup-";

private:
  bool isProgramNamed(const char* name) const;
  bool acceptOption(const QString& argument, const QString& upper);
  void refuseParameter(const QString& argument);
  int finishSilentRun();
  bool reportMissingDescription();
  bool reportUnusableTempDir();
  QString copyToTempFolder(const QString& source, const QString& folder, const QString& name);

  std::unique_ptr<TSetupEngine> fEngine;
};

// Switches may start with "/" or "-" in any letter case; answers the switch upper-cased with "/",
// or an empty text for a parameter that is no switch.
QString NormalizedSwitch(const QString& argument);
