#include "SetupWork.h"

#include "AppCall.h"
#include "Choice.h"
#include "CleanUpRecord.h"
#include "CleanUpRun.h"
#include "ExternalNetCopy.h"
#include "ExternalRun.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "InstallFiles.h"
#include "InstallFolderCheck.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "ProgramGroups.h"
#include "ProgramLauncher.h"
#include "SetupEngine.h"
#include "SetupUtils.h"
#include "SystemSearch.h"
#include "WorkStation.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

TPendingSetupWork::TPendingSetupWork() = default;

TPendingSetupWork::~TPendingSetupWork() = default;

std::unique_ptr<TSetupWork> MakePendingSetupWork()
{
  return std::make_unique<TPendingSetupWork>();
}

void TPendingSetupWork::LoadSystemInfo(TSetupEngine& engine)
{
  ::LoadSystemInfo(engine);
}

bool TPendingSetupWork::IsAppRunning(TSetupEngine& engine)
{
  const bool running = ::IsAppRunning(Globals().InstallIniFileName);
  if (running)
    engine.Log(QStringLiteral("Running: ") + RunningAppTitle());
  return running;
}

bool TPendingSetupWork::LoadOptions(TSetupEngine& engine)
{
  return ::LoadOptions(engine);
}

void TPendingSetupWork::LoadWorkStationInfo(TSetupEngine& engine)
{
  TWorkStationSetup::LoadWorkStationInfo(engine);
}

void TPendingSetupWork::LoadExternals(TSetupEngine& engine)
{
  TExternalRun::LoadExternals(engine);
}

void TPendingSetupWork::CalcInstallSize(TSetupEngine& engine)
{
  TSystemSearch(engine).CalcInstallSize();
}

bool TPendingSetupWork::CheckWhereTo(TSetupEngine& engine)
{
  return TInstallFolderCheck(engine).CheckWhereTo();
}

bool TPendingSetupWork::VerifyUserRights(TSetupEngine& engine)
{
  return TSystemSearch(engine).VerifyUserRights();
}

void TPendingSetupWork::ExecuteChoices(TSetupEngine& engine)
{
  ::ExecuteChoices(engine);
}

void TPendingSetupWork::OpenCleanUpIni(TSetupEngine& engine)
{
  ::OpenCleanUpIni(&engine);
}

void TPendingSetupWork::SaveCleanUpIni(TSetupEngine& engine, bool write)
{
  ::SaveCleanUpIni(&engine, write);
}

void TPendingSetupWork::InstallFiles(TSetupEngine& engine)
{
  ::InstallFiles(engine);
}

void TPendingSetupWork::InstallWorkStation(TSetupEngine& engine)
{
  TWorkStationSetup(engine).InstallWorkStation();
}

void TPendingSetupWork::UpdateProgramGroups(TSetupEngine& engine, bool makeAll, bool noDialogs)
{
  ::UpdateProgramGroups(engine, makeAll, noDialogs, engine.OnShortCutDialog);
}

void TPendingSetupWork::WriteUninstallKey(TSetupEngine& engine)
{
  ::WriteUninstallKey(engine, engine.UninstallInfo, engine.SaveCleanUpProgInfo);
}

void TPendingSetupWork::CopyExternals(TSetupEngine& engine)
{
  TExternalNetCopy(engine).CopyExternals();
}

void TPendingSetupWork::ExecuteRunState(TSetupEngine& engine)
{
  if (!fExternalRun)
    fExternalRun = std::make_unique<TExternalRun>(engine);
  fExternalRun->ExecuteRunState();
}

TCleanUpRun& TPendingSetupWork::cleanUpRun(TSetupEngine& engine)
{
  if (!fCleanUpRun)
    fCleanUpRun = std::make_unique<TCleanUpRun>(engine);
  return *fCleanUpRun;
}

void TPendingSetupWork::CleanUpStart(TSetupEngine& engine)
{
  cleanUpRun(engine).CleanUpStart();
}

void TPendingSetupWork::RunUninstallExternals(TSetupEngine& engine)
{
  cleanUpRun(engine).RunUninstallExternals();
}

void TPendingSetupWork::CleanUpFiles(TSetupEngine& engine)
{
  cleanUpRun(engine).CleanUpFiles();
}

void TPendingSetupWork::CleanUpFolders(TSetupEngine& engine)
{
  cleanUpRun(engine).CleanUpFolders();
}

void TPendingSetupWork::CleanUpGroups(TSetupEngine& engine)
{
  cleanUpRun(engine).CleanUpGroups();
}

void TPendingSetupWork::CleanUpUninstallKey(TSetupEngine& engine)
{
  cleanUpRun(engine).CleanUpUninstallKey();
}

void TPendingSetupWork::LogErrorLog(TSetupEngine& engine)
{
  engine.Log(QStringLiteral("ERRORLOG"));
  for (const QString& line : std::as_const(engine.ErrorLog))
    engine.Log(line);
}

void TPendingSetupWork::RebootWindows(TSetupEngine& engine)
{
  engine.Log(QStringLiteral("Restart"));
  if (!::RebootWindows())
    engine.Log(QStringLiteral("WARNING the login manager refused the restart"));
}

void TPendingSetupWork::LogOffWindows(TSetupEngine& engine)
{
  engine.Log(QStringLiteral("Log off"));
  if (!::LogOffWindows())
    engine.Log(QStringLiteral("WARNING the login manager refused to end the session"));
}

void TPendingSetupWork::SetSystemVar(TSetupEngine&, const QString& name, const QString& value)
{
  ::SetSystemVar(name, value);
}

QString TPendingSetupWork::ExpandMacros(TSetupEngine& engine, const QString& text)
{
  return ExpandedMacros(text, {&engine});
}

bool TPendingSetupWork::StartProgram(TSetupEngine& engine, const QString& commandLine)
{
  QStringList arguments = QProcess::splitCommand(commandLine);
  if (arguments.isEmpty())
    return false;
  const QString program = arguments.takeFirst();
  engine.Log(QStringLiteral("RUN: ") + commandLine);
  return ::StartProgram(program, arguments);
}
