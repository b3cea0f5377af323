#include "SetupWork.h"

#include "Choice.h"
#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "ProgramLauncher.h"
#include "SetupEngine.h"
#include "SetupUtils.h"

#include <QFileInfo>
#include <QProcess>

void TPendingSetupWork::logPending(TSetupEngine& engine, const char* what)
{
  engine.Log(QStringLiteral("   (not built yet) ") + QString::fromLatin1(what));
}

void TPendingSetupWork::LoadSystemInfo(TSetupEngine& engine)
{
  ::LoadSystemInfo(engine);
}

bool TPendingSetupWork::IsAppRunning(TSetupEngine& engine)
{
  logPending(engine, "IsAppRunning");
  return false;
}

bool TPendingSetupWork::LoadOptions(TSetupEngine& engine)
{
  return ::LoadOptions(engine);
}

void TPendingSetupWork::LoadWorkStationInfo(TSetupEngine& engine)
{
  logPending(engine, "LoadWorkStationInfo");
}

void TPendingSetupWork::LoadExternals(TSetupEngine& engine)
{
  logPending(engine, "LoadExternals");
}

void TPendingSetupWork::CalcInstallSize(TSetupEngine& engine)
{
  logPending(engine, "CalcInstallSize");
}

bool TPendingSetupWork::CheckWhereTo(TSetupEngine& engine)
{
  // Until the full check is built: a folder that can be made and written, or the run stops here.
  const QString installPath = Globals().InstallPath;
  // The nearest existing folder is where the new install folder would be made.
  const QFileInfo ancestor(NearestExistingPath(installPath));
  if (installPath.isEmpty() || !ancestor.isDir() || !ancestor.isWritable()) {
    engine.LogAndShowMsg(GetLangStr(109), FormatLangStr(51, {installPath}), mtError);
    return false;
  }
  logPending(engine, "CheckWhereTo");
  engine.NextStep = StReadInstallIniExternals;
  return true;
}

bool TPendingSetupWork::VerifyUserRights(TSetupEngine& engine)
{
  logPending(engine, "VerifyUserRights");
  return true;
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
  logPending(engine, "InstallFiles");
  engine.NextStep = stUpdGroups;
}

void TPendingSetupWork::InstallWorkStation(TSetupEngine& engine)
{
  logPending(engine, "InstallWorkStation");
}

void TPendingSetupWork::UpdateProgramGroups(TSetupEngine& engine, bool, bool)
{
  logPending(engine, "UpdateProgramGroups");
}

void TPendingSetupWork::WriteUninstallKey(TSetupEngine& engine)
{
  logPending(engine, "WriteUninstallKey");
}

void TPendingSetupWork::CopyExternals(TSetupEngine& engine)
{
  logPending(engine, "CopyExternals");
}

void TPendingSetupWork::ExecuteRunState(TSetupEngine& engine)
{
  logPending(engine, "ExecuteRunState");
  engine.NextStep = stFinalInfo;
  engine.ExecuteStep();
}

void TPendingSetupWork::CleanUpStart(TSetupEngine& engine)
{
  logPending(engine, "CleanUpStart");
  engine.NextStep = stCleanUpDirInfo;
}

void TPendingSetupWork::RunUninstallExternals(TSetupEngine& engine)
{
  logPending(engine, "RunUninstallExternals");
}

void TPendingSetupWork::CleanUpFiles(TSetupEngine& engine)
{
  logPending(engine, "CleanUpFiles");
}

void TPendingSetupWork::CleanUpFolders(TSetupEngine& engine)
{
  logPending(engine, "CleanUpFolders");
}

void TPendingSetupWork::CleanUpGroups(TSetupEngine& engine)
{
  logPending(engine, "CleanUpGroups");
}

void TPendingSetupWork::CleanUpUninstallKey(TSetupEngine& engine)
{
  logPending(engine, "CleanUpUninstallKey");
}

void TPendingSetupWork::LogErrorLog(TSetupEngine& engine)
{
  engine.Log(QStringLiteral("ERRORLOG"));
  for (const QString& line : std::as_const(engine.ErrorLog))
    engine.Log(line);
}

void TPendingSetupWork::RebootWindows(TSetupEngine& engine)
{
  logPending(engine, "RebootWindows");
}

void TPendingSetupWork::LogOffWindows(TSetupEngine& engine)
{
  logPending(engine, "LogOffWindows");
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
