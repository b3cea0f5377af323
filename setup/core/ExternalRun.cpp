#include "ExternalRun.h"

#include "AppCall.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "ProgramLauncher.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SystemSearch.h"
#include "UnInstallInfo.h"

#include <QFileInfo>
#include <QProcess>

TExternalRun::TExternalRun(TSetupEngine& engine) : fEngine(engine) {}

QString TExternalRun::GetRunStateName(int state)
{
  switch (state) {
    case rs_getprog: return QStringLiteral("Getprog");
    case rs_ask: return QStringLiteral("Ask user");
    case rs_scandrive: return QStringLiteral("Scan drive");
    case rs_runprog: return QStringLiteral("Run Prog");
    case rs_ForceRunprog: return QStringLiteral("Force Run Prog");
    case rs_getnextprog: return QStringLiteral("Get Next Prog");
    case rs_extAppIsRunning: return QStringLiteral("Prog is Running");
    default: return QStringLiteral("Unknown step: %1").arg(state);
  }
}

void TExternalRun::LoadExternals(TSetupEngine& engine)
{
  const TIniFile* ini = InstallIni();
  if (!ini) {
    ShowIniError(46, QString(), engine);
    return;
  }
  const QString prefix = engine.InstallMode == 2 ? QStringLiteral("UExternal") : QStringLiteral("IExternal");
  engine.ExternalProgList.clear();
  for (int k = 1;; ++k) {
    auto program = std::make_shared<TExternalProg>();
    if (!program->LoadFromIniFile(engine, *ini, prefix + QString::number(k)) || program->Describe == TExternalProg::MissingMarker)
      break;
    program->FOnFindFile = [&engine](TExternalProg& sender, QString& found) { ExternalFindFile(engine, sender, found); };
    engine.ExternalProgList << program;
  }
  engine.UninstallExternals = LoadUnInstallInfoList(ini, QStringLiteral("UninstallExternals"));
  engine.WorkStationUninstallExternals = LoadUnInstallInfoList(ini, QStringLiteral("WorkStationUninstallExternals"));
}

void TExternalRun::ExternalFindFile(TSetupEngine& engine, TExternalProg& program, QString& foundFile)
{
  TSystemSearch search(engine);
  foundFile = search.FindFileOnDrives(program.FindFileName, -1, program.Describe);
  engine.Log(foundFile.isEmpty() ? QStringLiteral("External Prog NOT FOUND: ") + program.FindFileName
                                 : QStringLiteral("Found External Prog: ") + foundFile);
}

TExternalProg& TExternalRun::current() const
{
  return *fEngine.ExternalProgList.at(fEngine.ExtProgIndex);
}

void TExternalRun::goTo(TRunStates state)
{
  fEngine.RunExtState = state;
  ExecuteRunState();
}

void TExternalRun::ExecuteRunState()
{
  fEngine.Log(GetRunStateName(fEngine.RunExtState));
  switch (fEngine.RunExtState) {
    case rs_getprog:
      fEngine.NotifyStep(saUpdate, smYesNoBtn);
      if (fEngine.ExtProgIndex >= 0 && fEngine.ExtProgIndex < fEngine.ExternalProgList.size()) {
        PrepareExternalProg();
      } else {
        fEngine.NextStep = stFinalInfo;
        fEngine.ExecuteStep();
      }
      break;
    case rs_ask: stateAsk(); break;
    case rs_runprog: stateRunProg(); break;
    case rs_ForceRunprog: stateForceRunProg(); break;
    case rs_getnextprog: stateGetNextProg(); break;
    case rs_scandrive:
    case rs_extAppIsRunning: break;
  }
}

void TExternalRun::PrepareExternalProg()
{
  TExternalProg& program = current();
  const TExternalProgPaths paths = program.MacroPaths();
  auto expand = [&](const QString& text) {
    return ExpandedMacros(fEngine.TranslateText(text, true), {&fEngine, nullptr, nullptr, &paths});
  };
  program.Describe = expand(program.Describe);
  for (QString* line : {&program.info1, &program.info2, &program.info3, &program.info4})
    *line = expand(*line);
  program.SetProgParams(ExpandedMacros(program.ProgParams(), {&fEngine, nullptr, nullptr, &paths}));
  fEngine.Log(program.Describe);
  if ((fEngine.Silent && !program.fSupportSilentMode) || !program.isRunable() || !program.CheckConditions()) {
    goTo(rs_getnextprog);
    return;
  }
  // Nobody answers a question in a silent run: the program runs as if accepted.
  const bool ask = program.AskUserAccept && !fEngine.Silent;
  if (program.AskRunFromDrive) {
    fEngine.RunExtState = ask ? rs_ask : rs_ForceRunprog;
  } else if (!ask) {
    goTo(rs_ForceRunprog);
    return;
  } else {
    fEngine.RunExtState = rs_runprog;
  }
  if (!ask) {
    ExecuteRunState();
    return;
  }
  if (!program.info1.isEmpty())
    fEngine.InfoLines = {program.Describe, program.info1, program.info2, program.info3, program.info4};
  else
    fEngine.InfoLines = {GetLangStr(127), FormatLangStr(128, {fEngine.SystemName()}), program.Describe, GetLangStr(129), QString()};
  // The wizard shows the question and answers with ExecuteRunState (Yes) or rs_getnextprog (No).
  if (!fEngine.NotifyStep(saUpdate, smGetProgInfo))
    ExecuteRunState();
}

QString TExternalRun::askFolder() const
{
  const TGlobalDefs& g = Globals();
  const TExternalProg& program = current();
  if (fEngine.CopyExtProg2Net)
    return JoinPath(JoinPath(g.InstallPath, g.InstallRootList.Items.value(0)), program.LibName);
  if (g.SetupMode == 2 || g.SetupMode == 3)
    return JoinPath(g.SourcePath, program.LibName);
  return LocateExternalFolder(g.SourcePath, program);
}

void TExternalRun::stateAsk()
{
  TExternalProg& program = current();
  fEngine.RunExtState = rs_runprog;
  fEngine.DiskDrive = askFolder();
  fEngine.InfoLines = {GetLangStr(148), fEngine.TranslateText(program.Describe, true), program.GetDiskId(1),
                       GetLangStr(149), fEngine.DiskDrive};
  fEngine.NotifyStep(saUpdate, smRs_Ask);
  for (const QString& line : std::as_const(fEngine.InfoLines))
    fEngine.Log(line);
  const bool found = QFileInfo::exists(FindFileNoCase(JoinPath(fEngine.DiskDrive, program.GetFileId(1)))) &&
                     QFileInfo::exists(FindFileNoCase(JoinPath(fEngine.DiskDrive, program.ProgName)));
  const bool wait = fWaitAtAsk;
  fWaitAtAsk = false;
  if (found && !wait) {
    ExecuteRunState();
    return;
  }
  // The wizard waits for the user's folder and Ok; without one there is nobody to ask.
  if (fEngine.Silent || !fEngine.OnStep)
    skipNotFound(JoinPath(fEngine.DiskDrive, program.ProgName));
}

void TExternalRun::skipNotFound(const QString& path)
{
  const QString describe = current().Describe;
  fEngine.ErrorLog << FormatLangStr(142, {path});
  fEngine.MarkRunFailed(QStringLiteral("The external program %1 is not found (%2); it is skipped.").arg(describe, path));
  goTo(rs_getnextprog);
}

// A relative program name lies in the program's folder (the one found or chosen), else below
// the source; the process's current folder means nothing here.
QString TExternalRun::programPath() const
{
  const TGlobalDefs& g = Globals();
  const TExternalProg& program = current();
  QString path;
  if (program.AskRunFromDrive)
    path = JoinPath(fEngine.DiskDrive, program.ProgName);
  else if (g.SetupMode == 2 || g.SetupMode == 3)
    path = JoinPath(program.LibName, QFileInfo(program.ProgName).fileName());
  else
    path = program.ProgName;
  if (!path.startsWith(u'/'))
    path = JoinPath(fEngine.DiskDrive.isEmpty() || g.SetupMode == 2 || g.SetupMode == 3 ? g.SourcePath : fEngine.DiskDrive, path);
  return FindFileNoCase(path);
}

void TExternalRun::stateRunProg()
{
  TExternalProg& program = current();
  if (program.SkipRun()) {
    goTo(rs_getnextprog);
    return;
  }
  const QString path = programPath();
  while (!IsDriveReady(path)) {
    const QString insert = FormatLangStr(141, {program.GetDiskId(1), GetPathRoot(path)});
    fEngine.Log(insert);
    if (fEngine.Silent ||
        ShowMessageDialog(GetLangStr(138), insert, mtError, {GetLangStr(136), GetLangStr(120)}) != 1) {
      fEngine.Log(QStringLiteral(" Aborted"));
      if (fEngine.Silent) {
        skipNotFound(path);
        return;
      }
      goTo(rs_ask);
      return;
    }
  }
  if (!QFileInfo(path).isFile()) {
    fEngine.LogAndShowMsg(GetLangStr(138), FormatLangStr(142, {path}), mtError);
    if (fEngine.Silent) {
      skipNotFound(path);
      return;
    }
    fWaitAtAsk = true;
    goTo(rs_ask);
    return;
  }
  fEngine.InfoLines = {GetLangStr(139), path, GetLangStr(140)};
  fEngine.NotifyStep(saUpdate, smRs_RunProg);
  for (const QString& line : std::as_const(fEngine.InfoLines))
    fEngine.Log(line);
  fEngine.RunExtState = rs_extAppIsRunning;
  if (program.CheckUserRights()) {
    runProgram(path);
    const QStringList notDeleted = program.CleanupFiles(fEngine);
    for (const QString& file : notDeleted)
      fEngine.LogAndShowMsg(GetLangStr(181), FormatLangStr(166, {file}), mtWarning);
  } else {
    fEngine.LogAndShowMsg(GetLangStr(181), NeededUserRightsText(program.UserRights, fEngine.TranslateText(program.Describe, true)),
                          mtWarning);
  }
  goTo(rs_getnextprog);
}

// A program (an executable file) runs itself with the parameters split as a command line would
// be, without a shell; any other file opens with the desktop's program for it, which does not
// wait.
void TExternalRun::runProgram(const QString& path)
{
  const QString params = current().ProgParams().trimmed();
  const QString command = params.isEmpty() ? path : path + u' ' + params;
  const QFileInfo info(path);
  if (!info.isExecutable()) {
    if (params.isEmpty()) {
      fEngine.Log(QStringLiteral("RUN (Shellexecute): ") + path + QStringLiteral(" (not waited for)"));
      if (const QString problem = ShellOpen(QString(), path); !problem.isEmpty())
        fEngine.ErrorLog << QStringLiteral("WARNING %1: %2").arg(path, problem);
    } else {
      fEngine.ErrorLog << QStringLiteral("WARNING %1 is no program and cannot take the parameters %2").arg(path, params);
    }
    return;
  }
  fEngine.Log(QStringLiteral("RUN: ") + command);
  const TProgramRun run = StartProgramAndWait(path, QProcess::splitCommand(params), info.absolutePath());
  if (!run.Started) {
    fEngine.Log(QStringLiteral("WARNING cannot start ") + command);
    fEngine.ErrorLog << QStringLiteral("WARNING cannot start ") + command;
  } else if (!run.Finished) {
    fEngine.Log(QStringLiteral("Not waiting any longer for: ") + command);
  } else {
    fEngine.Log(run.Crashed ? QStringLiteral("Exit: the program crashed") : QStringLiteral("Exit code %1").arg(run.ExitCode));
    if (run.Crashed || run.ExitCode != 0)
      fEngine.ErrorLog << QStringLiteral("WARNING %1 ended with exit code %2").arg(command).arg(run.ExitCode);
  }
}

void TExternalRun::stateForceRunProg()
{
  fEngine.DiskDrive = LocateExternalFolder(Globals().SourcePath, current());
  fEngine.InfoLines = {fEngine.DiskDrive};
  fEngine.Log(fEngine.DiskDrive);
  fEngine.NotifyStep(saUpdate, smDiskDrive);
  goTo(rs_runprog);
}

void TExternalRun::stateGetNextProg()
{
  ++fEngine.ExtProgIndex;
  if (fEngine.ExtProgIndex < fEngine.ExternalProgList.size()) {
    goTo(rs_getprog);
    return;
  }
  fEngine.NextStep = stFinalInfo;
  fEngine.ExecuteStep();
}
