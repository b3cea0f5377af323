#pragma once
// What the setup tests share: the registry of test classes run by one main, a work stand-in
// whose answers each test sets, and small file helpers.

#include "SetupWork.h"
#include "TestClassRegistry.h"
#include "TestFiles.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// The work of the later steps with answers chosen by the test; it logs nothing.
class TScriptedWork : public TPendingSetupWork {
public:
  bool appRunning = false;
  bool optionsLoad = true;
  bool whereToHolds = true;
  bool userRightsHold = true;
  qint64 installSize = 1000;
  int externalPrograms = 0;
  bool usePendingWhereTo = false;  // the stand-in folder check of the program instead
  bool readDescription = false;    // the program's own loading of [System Info] and the options
  QString failureInInstall;        // marks the run failed while installing
  QStringList calls;  // the pieces of work in the order they were asked for

  void LoadSystemInfo(TSetupEngine& engine) override;
  bool IsAppRunning(TSetupEngine& engine) override;
  bool LoadOptions(TSetupEngine& engine) override;
  void LoadWorkStationInfo(TSetupEngine& engine) override;
  void LoadExternals(TSetupEngine& engine) override;
  void CalcInstallSize(TSetupEngine& engine) override;
  bool CheckWhereTo(TSetupEngine& engine) override;
  bool VerifyUserRights(TSetupEngine& engine) override;
  void OpenCleanUpIni(TSetupEngine& engine) override;
  void SaveCleanUpIni(TSetupEngine& engine, bool write) override;
  void InstallFiles(TSetupEngine& engine) override;
  void InstallWorkStation(TSetupEngine& engine) override;
  void UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs) override;
  void WriteUninstallKey(TSetupEngine& engine) override;
  void CopyExternals(TSetupEngine& engine) override;
  void ExecuteRunState(TSetupEngine& engine) override;
  void CleanUpStart(TSetupEngine& engine) override;
  void RebootWindows(TSetupEngine& engine) override;
  void LogOffWindows(TSetupEngine& engine) override;
  void SetSystemVar(TSetupEngine& engine, const QString& name, const QString& value) override;
  bool StartProgram(TSetupEngine& engine, const QString& commandLine) override;
};

QStringList ReadLogLines(const QString& fileName);
// Every path below a folder with its kind and size, sorted: two listings are equal when the
// trees are.
QStringList TreeListing(const QString& folder);

// Presses the button a wizard page offers to go on (Next, Yes or Ok) when one is enabled.
class TWizardForm;
bool PressGoOnButton(TWizardForm& wizard);

// Fresh run-wide values and the sink installed with no messages and no scripted answers.
class TRecordingMessageSink;
void ResetSetupState(TRecordingMessageSink& sink);
// A silent engine that logs (when doLog is set) to the file given.
std::unique_ptr<TSetupEngine> MakeTestEngine(const QString& logFile);
// The environment of a setup program started by a test: its own home with its menus, its own
// temporary folder and its own machine registry.
QList<std::pair<QString, QString>> SetupRunVariables(const QString& home, const QString& tmp, const QString& machineRegistry);
QProcessEnvironment SetupRunEnvironment(const QString& home, const QString& tmp, const QString& machineRegistry);
// Those variables set for a run inside the test's own process, restored when the object goes.
class TScopedSetupEnvironment {
public:
  TScopedSetupEnvironment(const QString& home, const QString& tmp, const QString& machineRegistry);
  ~TScopedSetupEnvironment();
  TScopedSetupEnvironment(const TScopedSetupEnvironment&) = delete;
  TScopedSetupEnvironment& operator=(const TScopedSetupEnvironment&) = delete;

private:
  QList<std::pair<QByteArray, std::optional<QByteArray>>> fOld;
};
// The lines of every log file in a folder, the newest file first.
QStringList LogLinesIn(const QString& folder);

// A small PNG picture (48 x 32, two coloured boxes) and a zlib stream of bytes.
QByteArray TestPicturePng();
QByteArray ZlibCompressed(const QByteArray& bytes);
// A welcome picture block as the description tool writes it: "[WIMG]", digest and type, the
// picture compressed and in base64 over lines of 60, "[End WIMG]".
// A zip file whose directory lists the entries with the uncompressed sizes given; the entries
// carry no real data, which is enough for everything that reads only the directory.
bool WriteTestZip(const QString& fileName, const QList<std::pair<QString, qint64>>& entries);

// One entry of a real pack file written with libzip: its data, a Unix mode when one is to be
// recorded (0: none, as a Windows packer writes), its time, and whether it is stored unpacked.
struct TPackEntry {
  QString name;
  QByteArray data;
  quint32 unixMode = 0;
  qint64 mtime = 1700000000;
  bool store = false;
};
bool WritePackZip(const QString& fileName, const QList<TPackEntry>& entries);

// A copy of a program (/bin/true unless named) that carries a version record with the given
// FileVersion and fixed version.
bool MakeVersionedProgram(const QString& fileName, const QString& version, const QString& program = "/bin/true");

QStringList MakeWelcomeBlock(const QByteArray& picture, char type = '6', bool compress = true);
