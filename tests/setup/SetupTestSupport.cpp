#include "SetupTestSupport.h"

#include "SetupEngine.h"

#include <QFile>


void TScriptedWork::LoadSystemInfo(TSetupEngine&) { calls << "LoadSystemInfo"; }
bool TScriptedWork::IsAppRunning(TSetupEngine&) { calls << "IsAppRunning"; return appRunning; }

bool TScriptedWork::LoadOptions(TSetupEngine& engine)
{
  calls << "LoadOptions";
  engine.NormalMainOptionList = std::make_unique<TMainOptionList>();
  engine.MainOptionList = engine.NormalMainOptionList.get();
  return optionsLoad;
}

void TScriptedWork::LoadWorkStationInfo(TSetupEngine&) { calls << "LoadWorkStationInfo"; }

void TScriptedWork::LoadExternals(TSetupEngine& engine)
{
  calls << "LoadExternals";
  engine.ExternalProgList.clear();
  for (int i = 0; i < externalPrograms; ++i)
    engine.ExternalProgList << std::shared_ptr<TExternalProg>();
}

void TScriptedWork::CalcInstallSize(TSetupEngine& engine)
{
  calls << "CalcInstallSize";
  engine.Installsize = installSize;
}

bool TScriptedWork::CheckWhereTo(TSetupEngine& engine)
{
  calls << "CheckWhereTo";
  if (usePendingWhereTo)
    return TPendingSetupWork::CheckWhereTo(engine);
  engine.NextStep = StReadInstallIniExternals;
  return whereToHolds;
}

bool TScriptedWork::VerifyUserRights(TSetupEngine&) { calls << "VerifyUserRights"; return userRightsHold; }
void TScriptedWork::OpenCleanUpIni(TSetupEngine&) { calls << "OpenCleanUpIni"; }
void TScriptedWork::SaveCleanUpIni(TSetupEngine&, bool) { calls << "SaveCleanUpIni"; }

void TScriptedWork::InstallFiles(TSetupEngine& engine)
{
  calls << "InstallFiles";
  if (!failureInInstall.isEmpty())
    engine.MarkRunFailed(failureInInstall);
  engine.NextStep = stUpdGroups;
}

void TScriptedWork::InstallWorkStation(TSetupEngine&) { calls << "InstallWorkStation"; }

void TScriptedWork::UpdateProgramGroups(TSetupEngine&, bool makeAll, bool noDialogs)
{
  calls << QStringLiteral("UpdateProgramGroups %1 %2").arg(makeAll).arg(noDialogs);
}

void TScriptedWork::WriteUninstallKey(TSetupEngine&) { calls << "WriteUninstallKey"; }
void TScriptedWork::CopyExternals(TSetupEngine&) { calls << "CopyExternals"; }

void TScriptedWork::ExecuteRunState(TSetupEngine& engine)
{
  calls << "ExecuteRunState";
  engine.NextStep = stFinalInfo;
  engine.ExecuteStep();
}

void TScriptedWork::CleanUpStart(TSetupEngine& engine)
{
  calls << "CleanUpStart";
  engine.NextStep = stCleanUpDirInfo;
}

void TScriptedWork::RebootWindows(TSetupEngine&) { calls << "RebootWindows"; }
void TScriptedWork::LogOffWindows(TSetupEngine&) { calls << "LogOffWindows"; }
void TScriptedWork::SetSystemVar(TSetupEngine&, const QString& name, const QString& value)
{
  calls << QStringLiteral("SetSystemVar %1=%2").arg(name, value);
}

bool TScriptedWork::StartProgram(TSetupEngine&, const QString& commandLine)
{
  calls << QStringLiteral("StartProgram ") + commandLine;
  return true;
}

QStringList ReadLogLines(const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}
