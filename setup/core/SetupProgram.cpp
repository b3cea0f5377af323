#include "SetupProgram.h"

#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "LocaleIds.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupHalt.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SetupWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString withoutQuotes(QString text)
{
  return text.remove('"');
}

QString valueAfter(const QString& argument, int prefixLength)
{
  return argument.mid(prefixLength);
}

// A folder the relaunch made: directly in the temporary folder, named so, no link, this user's
// own and closed to everyone else.
bool isRelaunchFolder(const QString& folder)
{
  const QFileInfo info(folder);
  const QString temp = GetTempDir();
  if (temp.isEmpty() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(temp) ||
      !info.fileName().startsWith(QLatin1String(TSetupProgram::RelaunchFolderPrefix)))
    return false;
  struct stat status {};
  return ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid() && (status.st_mode & 0077) == 0;
}

bool liesIn(const QString& file, const QString& folder)
{
  return QDir::cleanPath(QFileInfo(file).absolutePath()) == QDir::cleanPath(folder);
}

}  // namespace

QString NormalizedSwitch(const QString& argument)
{
  if (argument.startsWith('/'))
    return argument.toUpper();
  if (argument.startsWith('-'))
    return '/' + argument.mid(1).toUpper();
  return QString();
}

TSetupProgram::TSetupProgram()
    : StartDetached([](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
      })
{
}

TSetupProgram::~TSetupProgram()
{
  if (SetupEngine() == fEngine.get())
    SetupEngine() = nullptr;
}

void TSetupProgram::MakeEngine()
{
  fEngine = std::make_unique<TSetupEngine>();
  SetupEngine() = fEngine.get();
  if (PrepareEngine)
    PrepareEngine(*fEngine);
}

QString TSetupProgram::ProgramFile() const
{
  return ProgramFileName();
}

QString TSetupProgram::ProgramFolder() const
{
  return QFileInfo(ProgramFile()).absolutePath();
}

QString TSetupProgram::DefaultDescription() const
{
  const QFileInfo program(ProgramFile());
  return FindFileNoCase(program.dir().filePath(program.completeBaseName() + QStringLiteral(".INI")));
}

bool TSetupProgram::isProgramNamed(const char* name) const
{
  return QFileInfo(ProgramFile()).fileName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

void TSetupProgram::HaltSetup(int exitCode)
{
  FreeLanguageModules();
  throw TSetupHalt{exitCode};
}

// ---- the command line ------------------------------------------------------------------

void TSetupProgram::ScanModeSwitches(const QStringList& arguments)
{
  TGlobalDefs& g = Globals();
  const QString programFolder = ProgramFolder();
  const QString descriptionFolder = QFileInfo(DefaultDescription()).absolutePath();
  auto inFolder = [](const QString& folder, const char* name) {
    return FindFileNoCase(QDir(folder).filePath(QString::fromLatin1(name)));
  };
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    const QString upper = NormalizedSwitch(argument);
    const QString following = i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
    if (upper == QLatin1String("/CLEANUP")) {
      g.SetupMode = 1;
      g.InstallIniFileName = inFolder(programFolder, "CLEANUP.INI");
      g.SourcePath = programFolder;
    } else if (upper == QLatin1String("/RUNCLEANUP")) {
      g.SetupMode = 1;
      g.RunningAsTempCopy = true;
      g.CleanUpRecordFile = following;
      RunInPlace = true;
    } else if (upper == QLatin1String("/UNINSTALL")) {
      g.SetupMode = 1;
      g.InstallIniFileName = inFolder(programFolder, "CLEANUP.INI");
      g.SourcePath = programFolder;
      RunInPlace = true;
      g.RunningAsTempCopy = true;
      g.DeleteIniOnExit = true;
      g.UninstallCopy = true;
    } else if (upper == QLatin1String("/G")) {
      g.SetupMode = 2;
      g.InstallIniFileName = inFolder(descriptionFolder, "WSTATION.INI");
    } else if (upper == QLatin1String("/WORKSTATIONSETUP")) {
      g.SetupMode = 2;
    } else if (upper.startsWith(QLatin1String("/GU:"))) {
      g.SetupMode = 3;
      g.InstallIniFileName = inFolder(descriptionFolder, "WSUPDATE.INI");
      g.InstallPath = valueAfter(argument, 4);
    } else if (upper.startsWith(QLatin1String("/WORKSTATIONUPDATE:"))) {
      g.SetupMode = 3;
      g.InstallPath = withoutQuotes(valueAfter(argument, 19));
      g.InstallPathFromCommandLine = true;
      fEngine->cmdLineInstallPath = true;
    } else if (upper == QLatin1String("/UNINSTALLWORKSTATION")) {
      g.SetupMode = 4;
      RunInPlace = true;
      if (!following.isEmpty()) {
        g.InstallIniFileName = inFolder(following, "CLEANUP.INI");
        // Worked on as a private copy, which goes at exit; the workstation's record stays.
        const QString copy = copyToTempFolder(g.InstallIniFileName, QString(), QStringLiteral("KXVCLEAN.INI"));
        if (!copy.isEmpty()) {
          g.InstallIniFileName = copy;
          g.DeleteIniOnExit = true;
        }
      }
    } else if (upper == QLatin1String("/CLEANUPWORKSTATION")) {
      g.SetupMode = 4;
      if (!following.isEmpty())
        g.InstallIniFileName = inFolder(following, "CLEANUP.INI");
    } else if (upper == QLatin1String("/RUNCLEANUPWORKSTATION")) {
      g.SetupMode = 4;
      g.RunningAsTempCopy = true;
      g.CleanUpRecordFile = following;
      RunInPlace = true;
    } else {
      if (!argument.isEmpty() && QFileInfo(argument).isFile()) {
        g.InstallIniFileName = argument;
        g.SetupMode = 0;
      }
      continue;
    }
    return;  // the first mode switch decides
  }
}

void TSetupProgram::refuseParameter(const QString& argument)
{
  if (!fEngine->Silent && SetWaitCursor)
    SetWaitCursor(false);
  fEngine->LogAndShowMsg(GetLangStr(109), FormatLangStr(107, {argument, QFileInfo(ProgramFile()).fileName()}),
                         mtError);
  HaltSetup(1);
}

bool TSetupProgram::acceptOption(const QString& argument, const QString& upper)
{
  TGlobalDefs& g = Globals();
  TSetupEngine& engine = *fEngine;
  auto installFolder = [&](int instmode, const char* relaunchSwitch) {
    const QString folder = valueAfter(argument, 3);
    if (withoutQuotes(folder).isEmpty())
      return false;
    engine.Instmode = instmode;
    g.InstallPath = withoutQuotes(folder);
    g.InstallPathFromCommandLine = true;
    engine.cmdLineInstallPath = true;
    RelaunchOptions << QString::fromLatin1(relaunchSwitch) + folder;
    return true;
  };

  if (upper == QLatin1String("/Q") || upper == QLatin1String("/QN") || upper == QLatin1String("/Y")) {
    engine.Silent = true;
    engine.doLog = true;
    RelaunchOptions << QStringLiteral("/Q");
  } else if (upper.startsWith(QLatin1String("/LANG:"))) {
    const QString code = valueAfter(argument, 6).toUpper();
    if (code.isEmpty())
      return false;
    engine.LanguageChoice().SetSelectedFromLangCode(code);
  } else if (upper == QLatin1String("/I")) {
    engine.Instmode = 1;
    RelaunchOptions << QStringLiteral("/I");
  } else if (upper.startsWith(QLatin1String("/I:"))) {
    return installFolder(1, "/I:");
  } else if (upper == QLatin1String("/U")) {
    engine.Instmode = 2;
    RelaunchOptions << QStringLiteral("/U");
  } else if (upper.startsWith(QLatin1String("/U:"))) {
    return installFolder(2, "/U:");
  } else if (upper.startsWith(QLatin1String("/L:"))) {
    const QString program = valueAfter(argument, 3);
    if (program.isEmpty())
      return false;
    engine.RunOnExit = program;
    RelaunchOptions << QStringLiteral("/L:") + program;
  } else if (upper == QLatin1String("/LOG")) {
    engine.doLog = true;
    RelaunchOptions << QStringLiteral("/LOG");
  } else if (upper == QLatin1String("/D")) {
    engine.DeftCustMode = 1;
    RelaunchOptions << QStringLiteral("/D");
  } else if (upper == QLatin1String("/C")) {
    engine.DeftCustMode = 2;
    RelaunchOptions << QStringLiteral("/C");
  } else if (upper == QLatin1String("/O")) {
    engine.DeftCustMode = 0;
    RelaunchOptions << QStringLiteral("/O");
  } else if (upper == QLatin1String("/S") || upper.startsWith(QLatin1String("/S:"))) {
    g.SourcePath = withoutQuotes(valueAfter(argument, 3));
    if (g.SetupMode != 1 && g.SetupMode != 4) {
      if (g.SourcePath.isEmpty()) {
        g.SourcePath = ProgramFolder();
        g.RunningAsTempCopy = false;
      } else {
        g.RunningAsTempCopy = true;
      }
      RunInPlace = true;
      StartedAsSetupExe = isProgramNamed("setup");
    }
  } else if (upper == QLatin1String("/N")) {
    g.NetInstall = true;
    RelaunchOptions << QStringLiteral("/N");
  } else if (upper == QLatin1String("/TS")) {
    g.TerminalServerInstall = true;
    RelaunchOptions << QStringLiteral("/TS");
  } else if (upper == QLatin1String("/G")) {
    RelaunchOptions << QStringLiteral("/WORKSTATIONSETUP");
  } else if (upper.startsWith(QLatin1String("/GU:"))) {
    const QString folder = valueAfter(argument, 4);
    if (folder.isEmpty())
      return false;
    RelaunchOptions << QStringLiteral("/WORKSTATIONUPDATE:") + withoutQuotes(folder);
  } else if (upper == QLatin1String("/V")) {
    engine.OverrideVersionCheck = true;
    RelaunchOptions << QStringLiteral("/V");
  } else if (upper == QLatin1String("/X")) {
    g.SkipExternalVersionCheck = true;
    RelaunchOptions << QStringLiteral("/X");
  } else if (upper == QLatin1String("/WORKSTATIONSETUP")) {
  } else if (upper.startsWith(QLatin1String("/WORKSTATIONUPDATE:"))) {
    return !withoutQuotes(valueAfter(argument, 19)).isEmpty();
  } else if (argument == g.InstallIniFileName || QFileInfo(argument).isFile()) {
  } else {
    return g.SetupMode == 1 || g.SetupMode == 4;
  }
  return true;
}

void TSetupProgram::ParseCommandLine(const QStringList& arguments)
{
  TGlobalDefs& g = Globals();
  if (arguments.isEmpty()) {
    g.SourcePath = ProgramFolder();
    g.RunningAsTempCopy = false;
    RunInPlace = true;
    return;
  }
  for (const QString& argument : arguments)
    if (!acceptOption(argument, NormalizedSwitch(argument)))
      refuseParameter(argument);
}

bool TSetupProgram::CheckWorkStationSupport(const QString& fileName)
{
  if (!QFileInfo(fileName).isFile())
    return false;
  const TIniFile ini(fileName, TIniFile::TReading::InMemory);
  const QString section = QStringLiteral("System Info");
  if (ini.readBool(section, QStringLiteral("ManWs"), true))
    return true;
  ShowPlainMessage(ini.readString(section, QStringLiteral("Name"), QStringLiteral("This program")) +
                   QStringLiteral(" does not support workstation setup"));
  return false;
}

// ---- relaunch and exit -------------------------------------------------------------------

QString TSetupProgram::copyToTempFolder(const QString& source, const QString& folder, const QString& name)
{
  QString targetFolder = folder;
  // A folder made here goes again when nothing could be copied into it.
  std::optional<QTemporaryDir> temporary;
  if (targetFolder.isEmpty()) {
    if (GetTempDir().isEmpty() || !QFileInfo(source).isFile())
      return QString();
    temporary.emplace(GetTempDir() + QLatin1String(RelaunchFolderPrefix) + QStringLiteral("XXXXXX"));
    if (!temporary->isValid())
      return QString();
    targetFolder = temporary->path();
  }
  const QString target = QDir(targetFolder).filePath(name);
  QFile::remove(target);
  if (!QFile::copy(source, target))
    return QString();
  if (temporary)
    temporary->setAutoRemove(false);
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  return target;
}

int TSetupProgram::Relaunch()
{
  TGlobalDefs& g = Globals();
  auto copyFailed = [&](const QString& what) {
    if (!fEngine->Silent && SetWaitCursor)
      SetWaitCursor(false);
    fEngine->LogAndShowMsg(GetLangStr(109), FormatLangStr(67, {QStringLiteral("-1"), what}), mtError);
    return 1;
  };
  // A fresh folder only this user can enter: nothing planted in a shared temporary folder runs.
  if (GetTempDir().isEmpty())
    return copyFailed(GetTempDirSetting());
  QTemporaryDir temporary(GetTempDir() + QLatin1String(RelaunchFolderPrefix) + QStringLiteral("XXXXXX"));
  if (!temporary.isValid())
    return copyFailed(GetTempDir());
  const QString folder = temporary.path();
  TempProgramName = QDir(folder).filePath(QStringLiteral("QvxSetup"));
  if (!QFile::copy(ProgramFile(), TempProgramName))
    return copyFailed(TempProgramName);
  QFile::setPermissions(TempProgramName, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  TempIniName = QDir(folder).filePath(QStringLiteral("QvxSetup.ini"));
  if (!QFile::copy(g.InstallIniFileName, TempIniName))
    return copyFailed(g.InstallIniFileName + QStringLiteral(" > ") + TempIniName);
  QFile::setPermissions(TempIniName, QFile::ReadOwner | QFile::WriteOwner);

  RelaunchProgram = TempProgramName;
  RelaunchArguments = RelaunchOptions;
  RelaunchArguments << QStringLiteral("/s:") + g.SourcePath;
  if (g.SetupMode == 1)
    RelaunchArguments << QStringLiteral("/RUNCLEANUP") << g.InstallIniFileName;
  else if (g.SetupMode == 4)
    RelaunchArguments << QStringLiteral("/RUNCLEANUPWORKSTATION") << g.InstallIniFileName;
  FreeLanguageModules();
  // The copy works from its own folder, so the source medium is not held busy.
  if (!StartDetached(RelaunchProgram, RelaunchArguments, folder))
    return copyFailed(TempProgramName);
  temporary.setAutoRemove(false);
  if (SetWaitCursor)
    SetWaitCursor(false);
  return 0;
}

void TSetupProgram::ExitCleanUp()
{
  TGlobalDefs& g = Globals();
  // A removal that was refused or stopped keeps the installed remover and its record, so that the
  // product can still be removed.
  const bool keepRemover = g.UninstallCopy && !g.CleanUpRanThrough;
  if (keepRemover && fEngine)
    fEngine->Log(QStringLiteral("The removal did not finish; %1 and %2 are kept to remove the rest later.")
                     .arg(ProgramFile(), g.InstallIniFileName));
  if (g.DeleteIniOnExit && !keepRemover)
    QFile::remove(g.InstallIniFileName);
  const QString folder = ProgramFolder();
  // Only a copy this program made in its private relaunch folder removes itself, or the
  // uninstall copy beside its record; an installed or media program given /S: or /RUNCLEANUP stays.
  const bool ownCopy = isRelaunchFolder(folder);
  if (!keepRemover && g.RunningAsTempCopy && (ownCopy || g.UninstallCopy)) {
    if (ownCopy && liesIn(g.InstallIniFileName, folder))
      QFile::remove(g.InstallIniFileName);
    // A running program may be unlinked on Linux; no deletion at the next logon is needed.
    QFile::remove(ProgramFile());
    const bool ownFolder = QDir::cleanPath(g.SourcePath) == QDir::cleanPath(folder);
    if ((ownFolder || ownCopy) && QDir(folder).isEmpty())
      QDir().rmdir(folder);
  } else if (!keepRemover && g.RunningAsTempCopy && fEngine) {
    fEngine->Log(QStringLiteral("%1 is not a copy of its own relaunch; it is kept.").arg(ProgramFile()));
  }
  if (g.DeleteIniOnExit) {
    const QString iniFolder = QFileInfo(g.InstallIniFileName).absolutePath();
    if (isRelaunchFolder(iniFolder) && QDir(iniFolder).isEmpty())
      QDir().rmdir(iniFolder);
  }
  g.SystemDirList.clear();
  g.InstallRootList.clear();
  ClearVariables();
}

// ---- the main block ----------------------------------------------------------------------

bool TSetupProgram::reportMissingDescription()
{
  const QString fileName = Globals().InstallIniFileName;
  QString message;
  switch (OpenInstallIni()) {
    case TOpenIniResult::Opened: return false;
    case TOpenIniResult::Missing: message = FormatLangStr(66, {fileName}); break;
    case TOpenIniResult::Unreadable: message = FormatLangStr(81, {fileName}); break;
    case TOpenIniResult::NotText: message = FormatLangStr(244, {fileName}); break;
  }
  if (!fEngine->Silent && SetWaitCursor)
    SetWaitCursor(false);
  fEngine->LogAndShowMsg(GetLangStr(109), message, mtError);
  return true;
}

bool TSetupProgram::reportUnusableTempDir()
{
  if (!GetTempDir().isEmpty())
    return false;
  // The log lives in the temporary folder, so the message also goes to the standard error.
  const QString message = FormatLangStr(57, {GetTempDirSetting()});
  if (!fEngine->Silent) {
    if (SetWaitCursor)
      SetWaitCursor(false);
    MsgDlgOk(GetLangStr(109), message, mtError);
  }
  std::fprintf(stderr, "%s\n", qPrintable(message));
  return true;
}

int TSetupProgram::finishSilentRun()
{
  TSetupEngine& engine = *fEngine;
  if (!engine.Terminated()) {
    // Stopped short of the end (a failed check waits for a wizard that is not there).
    engine.Work().SaveCleanUpIni(engine, true);
    CloseInstallIni();
  }
  if (!engine.RunFinished()) {
    engine.Log(QStringLiteral("Setup stopped at \"%1\" before it was finished.").arg(TSetupEngine::GetStepName(engine.StoppedAtStep())));
    return 1;
  }
  return engine.RunFailed() ? 1 : 0;
}

int TSetupProgram::Run(const QStringList& arguments)
{
  TGlobalDefs& g = Globals();
  g.reset();
  ClearVariables();
  RunInPlace = false;
  StartedAsSetupExe = false;
  RelaunchOptions.clear();
  TempProgramName.clear();
  TempIniName.clear();
  int exitCode = 0;
  bool runStarted = false;
  try {
    const QString settingsFile = LanguageSettingsFileName(ProgramFile(), arguments);
    {
      const TIniFile settings(FindFileNoCase(settingsFile), TIniFile::TReading::InMemory);
      InitLanguage(ProgramFolder(), settings.readString(QStringLiteral("Language"), QStringLiteral("LangCode"), QStringLiteral("uk")),
                   settings.readBool(QStringLiteral("Language"), QStringLiteral("UseRCFile"), false));
    }
    MakeEngine();
    TSetupEngine& engine = *fEngine;
    engine.CommandLine = (QStringList{ProgramFile()} + arguments).join(' ');
    g.TerminalServerInstall = IsTerminalServer();
    g.InstallIniFileName = DefaultDescription();

    if (!arguments.isEmpty()) {
      ScanModeSwitches(arguments);
    } else if (!QFileInfo::exists(g.InstallIniFileName)) {
      const QString workstation = FindFileNoCase(QFileInfo(g.InstallIniFileName).dir().filePath(QStringLiteral("WSTATION.INI")));
      if (QFileInfo::exists(workstation)) {
        g.InstallIniFileName = workstation;
        if (!CheckWorkStationSupport(workstation))
          HaltSetup(1);
        RelaunchOptions << QStringLiteral("/WORKSTATIONSETUP");
        g.SetupMode = 2;
      }
    }

    const bool descriptionOpen = OpenInstallIni() == TOpenIniResult::Opened;
    SetLanguage(GetInstallLangCode(descriptionOpen ? InstallIni() : nullptr, true, UserLCID()));
    engine.LoadLanguages(InstallIni());
    if (!HasBuiltInLanguageTable() && !QFileInfo::exists(QDir(ProgramFolder()).filePath(GetLanguageDllName())))
      SetLanguage(GetInstallLangCode(InstallIni(), false, UserLCID()));

    ParseCommandLine(arguments);
    if (reportUnusableTempDir()) {
      FreeLanguageModules();
      return 1;
    }
    if (!engine.Silent && SetWaitCursor)
      SetWaitCursor(true);
    if (!g.RunningAsTempCopy)
      g.SourcePath = g.SetupMode != 0 ? ProgramFolder() : QFileInfo(g.InstallIniFileName).absolutePath();

    if (reportMissingDescription()) {
      FreeLanguageModules();
      return 1;
    }

    if (!RunInPlace)
      RunInPlace = isProgramNamed("kxvsetup");
    if (!StartedAsSetupExe && !g.RunningAsTempCopy && RunInPlace && g.SetupMode != 4)
      RunInPlace = !isProgramNamed("setup");
    if (!g.RunningAsTempCopy && !RunInPlace) {
      exitCode = Relaunch();
      FreeLanguageModules();
      return exitCode;
    }

    ClearSystemDirLists();
    runStarted = true;
    if (engine.Silent) {
      engine.ExecuteStep();
      exitCode = finishSilentRun();
    } else {
      if (SetWaitCursor)
        SetWaitCursor(false);
      exitCode = RunWizard ? RunWizard(engine) : 1;
    }
    ExitCleanUp();
  } catch (const TSetupHalt& halt) {
    exitCode = halt.exitCode;
    if (runStarted)
      ExitCleanUp();
  } catch (const std::exception& error) {
    // Nothing else may end the process without its clean-up.
    if (fEngine)
      fEngine->Log(QStringLiteral("Setup failed: %1").arg(QString::fromLocal8Bit(error.what())));
    exitCode = 1;
    if (runStarted)
      ExitCleanUp();
  }
  FreeLanguageModules();
  CloseInstallIni();
  return exitCode;
}
