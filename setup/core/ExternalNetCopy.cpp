#include "ExternalNetCopy.h"

#include "CleanUpRecord.h"
#include "ConfinedPath.h"
#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QDir>
#include <QFileInfo>

TExternalNetCopy::TExternalNetCopy(TSetupEngine& engine) : fEngine(engine), fMedium(Globals().SourcePath) {}

void TExternalNetCopy::recordFolder(const QString& folder)
{
  if (fEngine.SaveCleanUpInfo)
    CleanUpRecordFolder(fEngine, folder, 1);
}

void TExternalNetCopy::recordFile(const QString& file)
{
  if (fEngine.SaveCleanUpInfo)
    CleanUpRecordFile(fEngine, QFileInfo(file).path(), QFileInfo(file).fileName());
}

void TExternalNetCopy::CopyExternals()
{
  if (fEngine.Installsize == 0)
    SaveCleanUpInfo(fEngine);
  fEngine.NotifyStep(saUpdate, smNoProgressBar);
  for (const auto& program : std::as_const(fEngine.ExternalProgList))
    if (program)
      copyProgram(*program);
}

// The program's files lie in its LibName folder near the source (the source itself when the
// description names no folder); they go to that folder below the system's root.
void TExternalNetCopy::copyProgram(TExternalProg& program)
{
  const TGlobalDefs& g = Globals();
  fProgram = &program;
  fDisk = 1;
  fSource = program.LibName.isEmpty() ? g.SourcePath : LocateExternalFolder(g.SourcePath, program);
  fSourcePicked = false;
  if (program.FileId.isEmpty()) {
    const QString source = QDir::cleanPath(fSource) + u'/';
    program.FileId = program.ProgName.startsWith(source) ? program.ProgName.mid(source.size())
                                                         : QFileInfo(program.ProgName).fileName();
  }
  fTarget = JoinPath(JoinPath(g.InstallPath, g.InstallRootList.Items.value(0)), program.LibName);
  // A folder off the server is refused when it would be written, after the medium was asked for.
  if (IsBelowFolder(g.InstallPath, fTarget))
    recordFolder(fTarget);
  if (program.NetCopy && program.CopyProgname) {
    fEngine.InfoLines = {FormatLangStr(183, {program.GetDiskId(1)})};
    fEngine.NotifyStep(saUpdate, smDiskDrive);
    if (PromptForExternalFile())
      CopyExternalProgFile();
    return;
  }
  bool copying = program.NetCopy;
  for (; copying && !program.GetDiskId(fDisk).isEmpty(); ++fDisk) {
    fEngine.InfoLines = {FormatLangStr(183, {program.GetDiskId(fDisk)})};
    fEngine.NotifyStep(saUpdate, smDiskDrive);
    if (!PromptForExternalFile())
      return;
    copying = CopyExternalFolder(fSource, fTarget, program.CopySubFolders);
  }
}

// The file of the source folder (or named absolutely), found without case; none when it would be
// read from off the medium in a folder the user did not pick.
QString TExternalNetCopy::sourceFile(const QString& fileId) const
{
  const QString file = fileId.startsWith(u'/') ? fileId : JoinPath(fSource, fileId);
  if (fSourcePicked)
    return FindFileNoCase(file);
  if (!fMedium.holds(fSource) || !fMedium.holds(file))
    return QString();
  const QString found = FindFileNoCase(file);
  return fMedium.holds(found) ? found : QString();
}

// Browse starts in the source folder, or as near to it on the medium as there is a folder.
QString TExternalNetCopy::browseFolder() const
{
  if (fSourcePicked)
    return fSource;
  return fMedium.holds(fSource) ? NearestExistingPath(fSource) : fMedium.root();
}

bool TExternalNetCopy::PromptForExternalFile()
{
  const QString describe = fEngine.TranslateText(fProgram->Describe, true);
  auto fail = [&] {
    fEngine.ErrorLog << FormatLangStr(179, {fProgram->GetFileId(fDisk), fProgram->GetDiskId(fDisk), fSource});
    if (fEngine.Silent)
      fEngine.MarkRunFailed(QStringLiteral("The files of %1 were not copied to the network folder.").arg(describe));
    return false;
  };
  for (;;) {
    const QString fileId = fProgram->GetFileId(fDisk);
    const QString file = sourceFile(fileId);
    // A folder missing on the medium is a file not found there, not a medium that is not ready.
    if (!IsDriveReady(fSourcePicked ? file : fMedium.root())) {
      if (fEngine.Silent ||
          MsgDlgOkAbort(GetLangStr(135), FormatLangStr(177, {fProgram->GetDiskId(fDisk), Globals().SourcePath}), mtWarning) != 1)
        return fail();
      continue;
    }
    if (QFileInfo(file).isFile())
      return true;
    if (fEngine.Silent)
      return fail();
    // Browse is offered only where a file dialog can be shown.
    const bool browse = bool(fEngine.OnBrowseForFile);
    const QStringList buttons = browse ? QStringList{GetLangStr(9), GetLangStr(15), GetLangStr(133)}
                                       : QStringList{GetLangStr(9), GetLangStr(133)};
    int answer = ShowMessageDialog(FormatLangStr(178, {describe}),
                                   FormatLangStr(179, {fileId, fProgram->GetDiskId(fDisk), fSource}), mtWarning, buttons);
    if (!browse && answer == 2)
      answer = 3;
    if (answer == 2) {
      const QString picked = fEngine.OnBrowseForFile(browseFolder(), QFileInfo(fileId).fileName());
      if (!picked.isEmpty()) {
        fSource = QFileInfo(picked).absolutePath();
        fSourcePicked = true;
        fProgram->ProgName = QFileInfo(fProgram->ProgName).fileName();
      }
    } else if (answer == 3) {
      if (MsgDlgYesNo(GetLangStr(181), FormatLangStr(180, {describe}), mtWarning) != 1)
        return fail();
    }
  }
}

bool TExternalNetCopy::askAfterFailedCopy(int result, const QString& target)
{
  fEngine.Log(FormatLangStr(184, {QString::number(result), target}));
  if (fEngine.Silent) {
    fEngine.ErrorLog << FormatLangStr(184, {QString::number(result), target});
    fEngine.MarkRunFailed(QStringLiteral("%1 was not copied to the network folder.").arg(target));
    return false;
  }
  return MsgDlgYesNo(GetLangStr(138), FormatLangStr(184, {QString::number(result), target}), mtError) == 1;
}

// Links on the media are not copied: they could point anywhere on the machine.
bool TExternalNetCopy::CopyExternalFolder(const QString& source, const QString& target, bool withSubFolders)
{
  if (!ConfinedOrRefused(fEngine, Globals().InstallPath, target))
    return false;
  if (!QDir().mkpath(target))
    return askAfterFailedCopy(-1, target);
  recordFolder(target);
  QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot;
  if (withSubFolders)
    filters |= QDir::Dirs;
  for (const QFileInfo& entry : QDir(source).entryInfoList(filters, QDir::Name)) {
    if (entry.isSymLink())
      continue;
    const QString targetEntry = JoinPath(target, entry.fileName());
    if (entry.isDir()) {
      CopyExternalFolder(entry.filePath(), targetEntry, true);
      continue;
    }
    fEngine.InfoLines = {entry.filePath(), targetEntry};
    fEngine.NotifyStep(saUpdate, smFromToFile);
    const int result = CopyFileWithAttr(entry.filePath(), targetEntry, 0);
    if (result < 0) {
      if (!askAfterFailedCopy(result, targetEntry))
        return false;
      continue;
    }
    recordFile(targetEntry);
  }
  return true;
}

bool TExternalNetCopy::CopyExternalProgFile()
{
  const QString fileId = fProgram->FileId;
  const QString source = sourceFile(fileId);
  const QString target = JoinPath(fTarget, fileId.startsWith(u'/') ? QFileInfo(fileId).fileName() : fileId);
  if (!ConfinedOrRefused(fEngine, Globals().InstallPath, fTarget) || !ConfinedOrRefused(fEngine, fTarget, target))
    return false;
  fEngine.InfoLines = {source, target};
  fEngine.NotifyStep(saUpdate, smFromToFile);
  const int result = !source.isEmpty() && QDir().mkpath(QFileInfo(target).path()) ? CopyFileWithAttr(source, target, 0) : -1;
  if (result < 0)
    return askAfterFailedCopy(result, target);
  recordFolder(QFileInfo(target).path());
  recordFile(target);
  return true;
}
