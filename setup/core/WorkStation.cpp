#include "WorkStation.h"

#include "CleanUpRecord.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "IniFileCmd.h"
#include "InstallActions.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupUtils.h"
#include "WorkStationUpdateMarker.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString WorkStationIniName = QStringLiteral("WSTATION.INI");

}  // namespace

TWorkStationSetup::TWorkStationSetup(TSetupEngine& engine) : fEngine(engine) {}

// ---- writing WSTATION.INI at the install ------------------------------------------------------

void TWorkStationSetup::copySection(TIniFile& target, const TIniFile& source, const QString& from, const QString& to)
{
  for (const QString& key : source.readSection(from))
    target.writeString(to, key, source.readString(from, key, QString()));
}

void TWorkStationSetup::writeList(TIniFile& ini, const QString& section, const QStringList& entries, bool update)
{
  if (update && !entries.isEmpty())
    ini.eraseSection(section);
  for (int n = 0; n < entries.size(); ++n)
    ini.writeString(section, QString::number(n), entries.at(n));
}

// The description's external sections that also run on a workstation, renumbered from 1.
void TWorkStationSetup::writeExternals(TIniFile& ini, const TIniFile& description, bool update)
{
  const auto section = [](int n) { return QStringLiteral("IExternal%1").arg(n); };
  if (update && description.sectionExists(section(1)))
    for (int n = 1; ini.sectionExists(section(n)); ++n)
      ini.eraseSection(section(n));
  int written = 0;
  for (int n = 1;; ++n) {
    const QStringList keys = description.readSection(section(n));
    if (keys.isEmpty())
      break;
    if (description.readInteger(section(n), QStringLiteral("WorkstationRun"), 1) != 0)
      copySection(ini, description, section(n), section(++written));
  }
}

void TWorkStationSetup::SaveWorkStationIni()
{
  const TGlobalDefs& g = Globals();
  const QString fileName = JoinPath(g.SystemPath, WorkStationIniName);
  const bool update = fEngine.InstallMode != 1;
  if (!update)
    QFile::remove(fileName);
  if (fEngine.WorkStationGroupCmdList.Count() == 0 && fEngine.WorkStationFiles.isEmpty() &&
      fEngine.WorkStationCleanupFiles.isEmpty())
    return;
  const TIniFile* description = InstallIni();
  TIniFile ini(fileName, TIniFile::TReading::InMemory);
  if (!QFileInfo::exists(fileName))
    ini.setEncoding(TTextEncoding::Utf16LE);
  if (description) {
    copySection(ini, *description, QStringLiteral("System Info"), QStringLiteral("System Info"));
    copySection(ini, *description, QStringLiteral("WorkstationUnInstall"), QStringLiteral("UnInstall"));
  }
  ini.writeString(QStringLiteral("Language"), QStringLiteral("LangCode"), GetLangCode());
  const TLanguageChoice& languages = fEngine.LanguageChoice();
  for (int i = 0; i < languages.count(); ++i)
    if (!languages.option(i).VarName.isEmpty())
      ini.writeString(QStringLiteral("Language"), languages.option(i).VarName, languages.option(i).VarValue);
  SaveUninstallExternals(fEngine, &ini, fEngine.WorkStationUninstallExternals);
  if (description)
    copySection(ini, *description, QStringLiteral("AppTest"), QStringLiteral("AppTest"));
  writeList(ini, QStringLiteral("Files"), fEngine.WorkStationFiles, update);
  writeList(ini, QStringLiteral("CleanUpFiles"), fEngine.WorkStationCleanupFiles, update);
  if (update && fEngine.WorkStationCommonFiles.Count() > 0)
    ini.eraseSection(QStringLiteral("CommonFiles"));
  fEngine.WorkStationCommonFiles.SaveToIniFile(ini, QStringLiteral("CommonFiles"), 1);
  if (update && fEngine.WorkStationGroupCmdList.Count() > 0)
    ini.eraseSection(QStringLiteral("Groups"));
  for (int k = 0; k < fEngine.WorkStationGroupCmdList.Count(); ++k)
    fEngine.WorkStationGroupCmdList[k].SaveToIniFile(&ini, QStringLiteral("Groups"), k + 1);
  if (description)
    writeExternals(ini, *description, update);
  fEngine.Translations().SaveToIniFile(ini);
  if (fEngine.SaveCleanUpInfo)
    CleanUpRecordFile(fEngine, g.SystemPath, WorkStationIniName);
  if (!ini.updateFile())
    fEngine.ErrorLog << QStringLiteral("WARNING %1 cannot be written: %2").arg(fileName, ini.lastError());
}

// ---- the workstation setup ---------------------------------------------------------------

void TWorkStationSetup::LoadWorkStationInfo(TSetupEngine& engine)
{
  engine.WorkStationCopyFiles.clear();
  engine.WorkStationCleanupFiles.clear();
  engine.WorkStationIniFiles.Clear();
  const TIniFile* ini = InstallIni();
  if (!ini)
    return;
  for (const QString& key : ini->readSection(QStringLiteral("Files"))) {
    TWorkStationFileCmd entry;
    entry.SetOptionAndFileName(ReadIniLangString(*ini, QStringLiteral("Files"), key, QString()));
    engine.WorkStationCopyFiles << entry;
  }
  for (const QString& key : ini->readSection(QStringLiteral("CleanUpFiles")))
    engine.WorkStationCleanupFiles << ReadIniLangString(*ini, QStringLiteral("CleanUpFiles"), key, QString());
  const auto log = [&engine](const QString& line) { engine.Log(line); };
  for (const QString& line : ini->readSectionValues(QStringLiteral("IniFiles"))) {
    std::unique_ptr<TIniFileCmd> command = ParseIniFileCmd(&engine, nullptr, nullptr, false, line);
    if (OnlyDefinesVariable(*command))
      command->Execute(engine.Silent, log);
    else if (!command->IniFileName.isEmpty())
      engine.WorkStationIniFiles.Add(std::move(command));
  }
}

void TWorkStationSetup::saveCleanUpSystemInfo()
{
  if (!fEngine.SaveCleanUpProgInfo)
    return;
  CleanUpWriteSystemEntries(fEngine, QStringLiteral("WSFlash"));
  const QString systemPath = EnsureTrailingSlash(Globals().SystemPath);
  CleanUpRecordFolder(fEngine, systemPath, 1);
  if (fEngine.SaveCleanUpInfo)
    CleanUpWriteInteger(fEngine, systemPath, QStringLiteral("CLEANUP.INI"), 1);
  CleanUpWriteString(fEngine, QStringLiteral("Language"), QStringLiteral("LangCode"), GetLangCode());
  if (TIniFile* ini = CleanUpIni(); ini && !fEngine.CleanUpIniWriteFailed)
    SaveUninstallExternals(fEngine, ini, fEngine.UninstallExternals);
}

void TWorkStationSetup::recordInSystemFolder(const QString& name)
{
  if (CleanUpIni())
    CleanUpWriteBool(fEngine, EnsureTrailingSlash(Globals().SystemPath), name, true);
}

bool TWorkStationSetup::CopyWorkStationFile(const QString& source, const QString& target, TWorkStationFileCmdOption option)
{
  const bool exists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
  if ((option == wsFileExists && !exists) || (option == wsFileNotExists && exists))
    return true;
  if (CopyFileWithAttr(source, target, 0) < 0) {
    const QString warning = QStringLiteral("WARNING %1 could not be copied to %2").arg(source, target);
    fEngine.ErrorLog << warning;
    fEngine.MarkRunFailed(warning);
    return false;
  }
  if (CleanUpIni())
    CleanUpWriteBool(fEngine, EnsureTrailingSlash(QFileInfo(target).path()), QFileInfo(target).fileName(), true);
  return true;
}

// A mask copies every file it matches in its folder (names compared without case).
void TWorkStationSetup::copyEntry(const TWorkStationFileCmd& entry)
{
  const QString systemPath = Globals().SystemPath;
  const QFileInfo info(entry.FileName);
  if (!info.fileName().contains(u'*') && !info.fileName().contains(u'?')) {
    CopyWorkStationFile(entry.FileName, JoinPath(systemPath, info.fileName()), entry.Option);
    return;
  }
  recordInSystemFolder(info.fileName());
  const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(info.fileName()),
                                QRegularExpression::CaseInsensitiveOption);
  const QFileInfoList files = QDir(info.path()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& file : files)
    if (mask.match(file.fileName()).hasMatch())
      CopyWorkStationFile(file.filePath(), JoinPath(systemPath, file.fileName()), entry.Option);
}

void TWorkStationSetup::InstallWorkStation()
{
  LoadGroupCmds(InstallIni(), QStringLiteral("Groups"), fEngine.WorkStationGroupCmdList, &fEngine.Translations(), &fEngine);
  fEngine.GroupUpdate = fEngine.GroupUpdate || fEngine.WorkStationGroupCmdList.Count() > 0;
  saveCleanUpSystemInfo();
  for (const TWorkStationFileCmd& entry : std::as_const(fEngine.WorkStationCopyFiles)) {
    copyEntry(entry);
    fEngine.NotifyStep(saUpdate, smProgressStep);
  }
  for (const QString& name : std::as_const(fEngine.WorkStationCleanupFiles))
    recordInSystemFolder(QFileInfo(name).fileName());
  ExecuteIniFileCmds(fEngine, fEngine.WorkStationIniFiles);
  fEngine.WorkStationCommonFiles.Clear();
  if (const TIniFile* ini = InstallIni())
    fEngine.WorkStationCommonFiles.LoadFromIniFile(*ini, QStringLiteral("CommonFiles"), 1);
  if (fEngine.WorkStationCommonFiles.CopyCommonFiles(fEngine.Silent, &fEngine.ErrorLog))
    fEngine.AskReboot = true;
}

void TWorkStationSetup::CreateWorkStationUpdateMarker()
{
  ::CreateWorkStationUpdateMarker();
}
