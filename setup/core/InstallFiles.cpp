/*
 * Carries out the file step of a run, from the selected options down to single files. InstallFiles
 * lends the engine a local progress monitor, whose AbortFlag is the stop signal shared by the
 * option loops and the unpacking. For each selected sub-option, installSubOption fixes the order
 * of attribute rules, deletions, edit lines and unpacking, and UnpackSubOption makes the folder,
 * unpacks into it, copies common files and collects the workstation lists. Most failures are
 * logged and marked on the engine while the run goes on; a folder mode that can't be changed ends
 * it through HaltWithCleanUp.
 */
#include "InstallFiles.h"
#include "WorkStation.h"

#include "CleanUpRecord.h"
#include "CommonFileCmd.h"
#include "ConfinedPath.h"
#include "FileAttrOption.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "InstallActions.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "MainOption.h"
#include "PackFiles.h"
#include "ProgressMonitor.h"
#include "SetupEngine.h"
#include "SetupHalt.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

const QString NothingToUnpack = QStringLiteral("$$$$$$$$.$$$");

bool isSelected(int state)
{
  // States 1 and 2 both count as selected; an option with another value is passed over.
  return state == 1 || state == 2;
}

// Makes the folder with its missing parents, each one made recorded for the clean-up.
bool makeFolder(TSetupEngine& engine, const QString& folder, int cleanupValue)
{
  QStringList missing;
  // Walks up to the first folder that exists and prepends, so parents come before children: with
  // only /opt present, /opt/a/b gives /opt/a and then /opt/a/b.
  for (QString path = QDir::cleanPath(folder); !QFileInfo::exists(path) && path != QLatin1String("/");
       path = QFileInfo(path).path())
    missing.prepend(path);
  for (const QString& path : std::as_const(missing)) {
    // A failed mkdir ends the walk, and the answer then depends on whether the wanted folder is
    // there after all. Folders made before it stay.
    if (!QDir().mkdir(path))
      return QFileInfo(folder).isDir();
    if (engine.SaveCleanUpInfo)
      CleanUpRecordFolder(engine, path, cleanupValue);
  }
  return QFileInfo(folder).isDir();
}

// The read-only bit of a main option's folder, taken away while its files are written and put
// back afterwards; a folder that does not exist yet is left for the folder step to make.
void changeFolderAttr(TSetupEngine& engine, const QString& path, quint16 attr, bool set)
{
  if (!(attr & faReadOnly) || !QFileInfo(path).isDir())
    return;
  // Each round reads the mode afresh, so a retry can succeed once the user has corrected the
  // rights. Mode 0 stands for a failed stat and leads to the message.
  for (;;) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    const mode_t mode = ::stat(name.constData(), &status) == 0 ? status.st_mode : 0;
    // Setting takes the write bit from owner, group and others, but unsetting gives it back to the
    // owner alone: 0775 becomes 0555, and a later run turns that into 0755.
    const mode_t wanted = set ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
    // No chmod is needed when the mode already fits. The mask drops the file type, which st_mode
    // carries beside the permission bits.
    if (mode != 0 && (wanted == mode || ::chmod(name.constData(), wanted & 07777) == 0))
      return;
    const QString text = FormatLangStr(124, {path});
    engine.Log(text);
    // Only answer 1 tries again. A silent run can't ask and stops at once; HaltWithCleanUp throws,
    // so the loop does not continue after it.
    if (engine.Silent || ShowMessageDialog(GetLangStr(109), text, mtError, {GetLangStr(121), GetLangStr(120)}) != 1) {
      engine.MarkRunFailed(text);
      HaltWithCleanUp();
    }
  }
}

// A failure is reported and marked, yet the run goes on: InstallFiles then leaves out just the
// sub-options of this main option.
bool ensureOptionFolder(TSetupEngine& engine, const QString& path)
{
  if (makeFolder(engine, path, 0))
    return true;
  engine.LogAndShowMsg(GetLangStr(109), FormatLangStr(56, {path}), mtError);
  engine.MarkRunFailed(FormatLangStr(56, {path}));
  return false;
}

QStringList fileMasks(const QString& files)
{
  // An empty list becomes the single mask *.*, and one closing semicolon adds no mask: "*.a;*.b;"
  // gives two.
  if (files.isEmpty())
    return {QStringLiteral("*.*")};
  QStringList masks = files.split(u';');
  if (masks.last().isEmpty())
    masks.removeLast();
  return masks;
}

// A missing pack file: logged with both lines; interactively Retry, Ignore or Abort. False ends
// the sub-option.
bool waitForPackFile(TSetupEngine& engine, const QString& packFile)
{
  while (!QFileInfo(packFile).isFile()) {
    // A silent run acts as if Ignore, answer 2, had been picked: the run is marked as failed but
    // goes on.
    const int answer = engine.Silent ? 2 : MsgDlgRetryIgnoreAbort(GetLangStr(61), FormatLangStr(80, {packFile}), mtError);
    if (answer == 1) {
      engine.NotifyStep(saUpdate, smUpdate);
      continue;
    }
    engine.Log(QStringLiteral("ERROR File not found: ") + packFile);
    engine.Log(QStringLiteral("WARNING Files where not extracted from: ") + packFile);
    engine.MarkRunFailed(FormatLangStr(80, {packFile}));
    // An answer other than Retry or Ignore raises the flag that also ends the option loops in
    // InstallFiles.
    if (answer != 2 && engine.ProgressMonitor)
      engine.ProgressMonitor->AbortFlag = true;
    return false;
  }
  return true;
}

void unpackPackFiles(TSetupEngine& engine, TSubOption& subOption, const QString& libraryFolder)
{
  const QStringList masks = fileMasks(subOption.Files);
  TProgressMonitor& monitor = *engine.ProgressMonitor;
  // Every file goes into the library folder's section, a file in a folder of the pack under its
  // path below the library folder; the folders below go with their library folder.
  const TUnzipRecorder record = [&](const QString& relativePath, bool isFolder) {
    if (!isFolder)
      CleanUpRecordFile(engine, libraryFolder, relativePath);
  };
  for (const QString& name : std::as_const(subOption.Packfile)) {
    // A name that differs from the file on disk only in case is still found. One without a match
    // comes back unchanged, so the messages show the path that was looked for.
    const QString packFile = FindFileNoCase(JoinPath(Globals().SourcePath, name));
    engine.InfoLines = {packFile};
    engine.NotifyStep(saUpdate, smFromFile);
    // Gives up the remaining packs of this sub-option. After Ignore, UnpackSubOption still copies
    // the common files and collects the workstation lists.
    if (!waitForPackFile(engine, packFile))
      return;
    // The folder and its clean-up list are handed over before the extraction, since the recorder
    // adds files under this folder while the unpacking runs.
    if (engine.SaveCleanUpInfo) {
      CleanUpRecordFolder(engine, libraryFolder, subOption.cleanup);
      CleanUpWriteList(engine, libraryFolder, subOption.cleanupFiles);
    }
    engine.Log(QStringLiteral("Extracting files from: ") + packFile);
    const TUnzipResult result = UnzipPackFile(packFile, masks, subOption.NewerOnly, subOption.FileAttr,
                                              subOption.Unpackmode, monitor, libraryFolder,
                                              engine.SaveCleanUpInfo ? record : TUnzipRecorder());
    // An unreadable pack or a failed file marks the run, but the loop still goes on to the next
    // pack.
    if (result.Unreadable || result.Failed > 0)
      engine.MarkRunFailed(QStringLiteral("Not every file was extracted from: ") + packFile);
    QCoreApplication::processEvents();
    if (monitor.AbortFlag)
      return;
  }
}

// What a later workstation setup copies, from this sub-option's folder.
void collectWorkStationLists(TSetupEngine& engine, TSubOption& subOption, const QString& libraryFolder)
{
  const QString source = engine.EncodeSysDir ? EncodeSysDir(libraryFolder) : libraryFolder;
  engine.WorkStationCommonFiles.addCommonFileCmds(source, subOption.WorkStationCommonFolder,
                                                  subOption.WorkStationCommonFiles, engine.EncodeSysDir);
  for (const QString& name : subOption.WStationFiles.split(u';', Qt::SkipEmptyParts)) {
    // A copy condition stays in front of the path it belongs to.
    TWorkStationFileCmd entry;
    // SetOption has to return the tail of the entry, because the tag is found by length: if a
    // 14-character entry leaves a 9-character path, its first 5 characters are the tag. Only the
    // path is joined and encoded.
    const QString file = entry.SetOption(name);
    const QString tag = name.left(name.size() - file.size());
    const QString path = JoinPath(libraryFolder, file);
    engine.WorkStationFiles << tag + (engine.EncodeSysDir ? EncodeSysDir(path) : path);
  }
  engine.WorkStationCleanupFiles << subOption.WStationCleanupFiles.split(u';', Qt::SkipEmptyParts);
  engine.WorkStationGroupCmdList.Append(subOption.WStationGrpCmdList);
}

void installSubOption(TSetupEngine& engine, TMainOption& mainOption, TSubOption& subOption)
{
  const QString libraryFolder = LibraryFolder(engine, mainOption, subOption);
  if (libraryFolder.isEmpty())
    return;
  const TFileAttrOptionList rules = TFileAttrOptionList::FromRuleTexts(subOption.FileAttrList, !engine.Silent);
  const auto log = [&engine](const QString& line) { engine.Log(line); };
  rules.SetBeforeUnzipItems(libraryFolder, engine.Silent, log);
  DeleteSubOptionFiles(engine, subOption, libraryFolder);
  // An aliased sub-option does not get its edit lines before its files: mode 1 turns into 0, which
  // runs them after the unpacking. The change stays in the sub-option.
  if (!subOption.LibAlias.isEmpty() && subOption.UpdateInifiles == 1)
    subOption.UpdateInifiles = 0;
  // Mode -1 unpacks without running the edit lines, 0 runs them after the unpacking and 1 before
  // it. Another value does neither, though the deletions and attribute rules around the switch
  // still take place.
  switch (subOption.UpdateInifiles) {
    case -1: UnpackSubOption(engine, subOption, libraryFolder); break;
    case 0:
      UnpackSubOption(engine, subOption, libraryFolder);
      ExecuteIniFileCmds(engine, subOption.IniFileCmdList);
      break;
    case 1:
      ExecuteIniFileCmds(engine, subOption.IniFileCmdList);
      UnpackSubOption(engine, subOption, libraryFolder);
      break;
    default: break;
  }
  rules.SetAfterUnzipItems(libraryFolder, engine.Silent, log);
}

}  // namespace

// An alias names its folder whole, as the description allows.
QString LibraryFolder(TSetupEngine& engine, const TMainOption& mainOption, const TSubOption& subOption)
{
  return subOption.LibAlias.isEmpty() ? ConfinedJoin(engine, mainOption.Path, subOption.LibName) : subOption.LibAlias;
}

void DeleteSubOptionFiles(TSetupEngine& engine, const TSubOption& subOption, const QString& libraryFolder)
{
  for (const QString& name : subOption.DeleteFiles) {
    // An empty result is a name that leads out of the library folder; it is skipped and the other
    // names are still handled.
    const QString path = ConfinedJoin(engine, libraryFolder, DescriptionPath(name));
    if (path.isEmpty())
      continue;
    const QFileInfo file(path);
    // exists() follows links and is false for a dangling one, so isSymLink() keeps such a link in
    // the deletion.
    if (!file.exists() && !file.isSymLink())
      continue;
    // Changing the permissions of a link would change its target, so links are left out here; the
    // removal below takes away the link itself.
    if ((subOption.FileAttr & faReadOnly) && !file.isSymLink() && !file.isWritable())
      QFile::setPermissions(path, file.permissions() | QFileDevice::WriteOwner);
    if (!QFile::remove(path)) {
      engine.LogAndShowMsg(GetLangStr(109), FormatLangStr(157, {path}), mtError);
      engine.MarkRunFailed(FormatLangStr(157, {path}));
    }
  }
}

// Needs engine.ProgressMonitor to be set, as InstallFiles does around its loop, because the
// unpacking and the abort test dereference it.
void UnpackSubOption(TSetupEngine& engine, TSubOption& subOption, const QString& libraryFolder)
{
  if (!makeFolder(engine, libraryFolder, subOption.cleanup)) {
    // Message 55 is for a path that exists without being a folder, such as a plain file of that
    // name, and 56 for one that could not be made.
    const QString text = FormatLangStr(QFileInfo::exists(libraryFolder) ? 55 : 56, {libraryFolder});
    engine.LogAndShowMsg(GetLangStr(109), text, mtError);
    engine.MarkRunFailed(text);
    return;
  }
  // The folder has been made by now, but this mask skips the common files and workstation lists
  // along with the packs.
  if (subOption.Files == NothingToUnpack)
    return;
  unpackPackFiles(engine, subOption, libraryFolder);
  if (engine.ProgressMonitor->AbortFlag)
    return;
  // The callback stays on the sub-option after this call and refers to the engine, so it must not
  // be called once the engine is gone.
  subOption.OnBeginCopyCommonFile = [&engine](const QString& source, const QString& target) {
    engine.InfoLines = {source, target};
    engine.NotifyStep(saUpdate, smFromToFile);
  };
  const TGlobalDefs& g = Globals();
  // A network install copies no common files unless it is a terminal server install too. One copy
  // that asks for a restart is enough, as a later sub-option does not clear AskReboot.
  if (!(g.NetInstall && !g.TerminalServerInstall) &&
      CopySubOptionCommonFiles(subOption, libraryFolder, engine.EncodeSysDir, engine.Silent, &engine.ErrorLog))
    engine.AskReboot = true;
  collectWorkStationLists(engine, subOption, libraryFolder);
}

void InstallFiles(TSetupEngine& engine)
{
  engine.NotifyStep(saUpdate, smUpdate);
  const bool update = engine.InstallMode == 2;
  SaveCleanUpInfo(engine);
  LoadIniFileCmds(engine, update ? QStringLiteral("UIniFiles") : QStringLiteral("IIniFiles"),
                  update ? QStringLiteral("UGroups") : QStringLiteral("IGroups"));
  TProgressMonitor monitor;
  monitor.Silent = engine.Silent;
  if (engine.doLog)
    monitor.OnLogMessage = [&engine](const QString& line) { engine.Log(line); };
  engine.ProgressMonitor = &monitor;
  // The maximum lies a tenth above Installsize: 1000 gives 1100.
  monitor.setMax(engine.Installsize + engine.Installsize / 100 * 10);
  monitor.setMin(0);
  monitor.setPosition(0);
  engine.IsUnpacking = true;
  for (int n = 0; engine.MainOptionList && n < engine.MainOptionList->Count() && !monitor.AbortFlag; ++n) {
    TMainOption& mainOption = (*engine.MainOptionList)[n];
    if (!isSelected(mainOption.State()))
      continue;
    changeFolderAttr(engine, mainOption.Path, mainOption.LibraryAttr, false);
    if (ensureOptionFolder(engine, mainOption.Path)) {
      for (int m = 0; m < mainOption.SubOption.Count() && !monitor.AbortFlag; ++m) {
        QCoreApplication::processEvents();
        if (isSelected(mainOption.SubOption[m].State))
          installSubOption(engine, mainOption, mainOption.SubOption[m]);
      }
    }
    // Reached after an abort or a failed folder step as well. It also covers a folder made during
    // this run, which the first call passed over because it did not exist yet.
    changeFolderAttr(engine, mainOption.Path, mainOption.LibraryAttr, true);
  }
  // After an abort the collected workstation lists are incomplete, so they are not saved.
  if (!monitor.AbortFlag)
    TWorkStationSetup(engine).SaveWorkStationIni();
  engine.NotifyStep(saUpdate, smProgressMax);
  engine.IsUnpacking = false;
  // The monitor is a local variable, so the engine's pointer to it has to be cleared before the
  // return.
  engine.ProgressMonitor = nullptr;
  engine.NextStep = monitor.AbortFlag ? stTerminate : stUpdGroups;
}
