/*
 * Turns the chosen install folder into the paths the run works with. CheckWhereTo picks a branch
 * by SetupMode and InstallMode; each branch enters a folder through enterFolder, which moves
 * fCurrent, and an installation or update then settles the system folder and the folder of each
 * main option. Results go into the shared Globals(), and SystemFolderName is built from
 * InstallPath, so InstallPath must be up to date before the system folder is checked or made. A
 * check that fails late leaves the values already written in place.
 */
#include "InstallFolderCheck.h"

#include "AppCall.h"
#include "ConfinedPath.h"
#include "FolderTable.h"
#include "GlobalDefs.h"
#include "InstallActions.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SystemSearch.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString selectedItem(const TSelectableList& list)
{
  // With nothing selected, as with Selected at -1, the answer is an empty string.
  return list.Selected >= 0 && list.Selected < list.Items.size() ? list.Items.at(list.Selected) : QString();
}

QString withoutTrailingSlash(const QString& path)
{
  // The root folder "/" keeps its slash, since chopping it would leave an empty path.
  return path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
}

}  // namespace

TInstallFolderCheck::TInstallFolderCheck(TSetupEngine& engine) : fEngine(engine) {}

bool TInstallFolderCheck::enterFolder(const QString& target, bool aCreate)
{
  // A relative target starts from the folder entered last, or from the process's current folder
  // the first time; an absolute one ignores both.
  const QString folder = QDir::cleanPath(QDir(fCurrent.isEmpty() ? QDir::currentPath() : fCurrent).absoluteFilePath(target));
  const QFileInfo info(folder);
  // Entering a directory takes its execute permission, so being a directory is not enough.
  if (info.isDir() && info.isExecutable()) {
    fCurrent = folder;
    return true;
  }
  if (!aCreate)
    return false;
  if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
    fCurrent = folder;
    return true;
  }
  fEngine.LogAndShowMsg(GetLangStr(109), FormatLangStr(51, {target}), mtError);
  return false;
}

bool TInstallFolderCheck::ForceInstallDir(bool aCreate)
{
  return enterFolder(Globals().InstallPath, aCreate);
}

// Picking the root folder itself (/x/Root for the root Root) installs into its parent, so the
// system folder is made as /x/Root/<SystemDir> and not /x/Root/Root/<SystemDir>. Names compare
// exactly: /x/root is another folder, which the user picked.
bool TInstallFolderCheck::ChangeToInstallDir(bool aCreate, const QString& aRootName)
{
  const QString installPath = Globals().InstallPath;
  QString target = installPath;
  if (!aRootName.isEmpty() && installPath.contains(aRootName)) {
    // The slash has to go first, because the file name of /x/Root/ is empty. For the root Root
    // that path becomes /x/, while /x/Rootless passes the contains test but stays as it is.
    target = withoutTrailingSlash(installPath);
    if (QFileInfo(target).fileName() == aRootName)
      target = QFileInfo(target).path() + u'/';
  }
  return enterFolder(target, aCreate);
}

QString TInstallFolderCheck::SystemFolderName() const
{
  const TGlobalDefs& g = Globals();
  if (g.SetupMode == 2)
    return g.WorkStationRoot.isEmpty() ? QString() : JoinPath(g.InstallPath, g.WorkStationRoot);
  if (g.InstallRootList.Items.isEmpty() && g.SystemDirList.Items.isEmpty())
    return QString();
  // InstallPath /x with root Root and system folder Sys gives /x/Root/Sys; a list without entries
  // adds no part.
  QString folder = g.InstallPath;
  if (!g.InstallRootList.Items.isEmpty())
    folder = JoinPath(folder, selectedItem(g.InstallRootList));
  if (!g.SystemDirList.Items.isEmpty())
    folder = JoinPath(folder, selectedItem(g.SystemDirList));
  return QDir::cleanPath(folder);
}

// False also covers the cases with nothing to ask: no folder name, no such folder yet, or a silent
// run, which overwrites without a question. Any answer but 1 counts as declining.
bool TInstallFolderCheck::ConfirmOverwriteSystem()
{
  const QString folder = SystemFolderName();
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    return false;
  if (fEngine.Silent)
    return false;
  return MsgDlgYesNo(GetLangStr(115), FormatLangStr(50, {folder}), mtWarning) != 1;
}

bool TInstallFolderCheck::CreateSystemFolder()
{
  const QString folder = SystemFolderName();
  // An empty name is an error only here; systemFolderStaysBelow and ConfirmOverwriteSystem let it
  // pass.
  if (folder.isEmpty()) {
    fEngine.LogAndShowMsg(GetLangStr(138), FormatLangStr(51, {QString()}), mtError);
    return false;
  }
  if (QDir().mkpath(folder) && QFileInfo(folder).isDir()) {
    Globals().SystemPath = folder;
    return true;
  }
  fEngine.LogAndShowMsg(GetLangStr(138), FormatLangStr(51, {folder}), mtError);
  return false;
}

// Without InstallRoot entries a main option's folder lies in the install folder itself. The root
// and the option's RootLib must not lead out of the folder they are joined to.
bool TInstallFolderCheck::setOptionPaths(bool update, int rootIndex)
{
  const TGlobalDefs& g = Globals();
  // The pointer returns to the normal list before the custom list is freed, so it is not left
  // pointing at the freed one.
  if (fEngine.NormalMainOptionList)
    fEngine.MainOptionList = fEngine.NormalMainOptionList.get();
  fEngine.CustomMainOptionList.reset();
  if (!fEngine.MainOptionList)
    return true;
  const QString shared = IsProgramFilesPath(g.InstallPath) ? FolderTable().folder(TFolderKind::CommonDocuments) : g.InstallPath;
  // An installation uses a root as soon as the list has entries, an update only when the folder it
  // found matched one, which is what an index other than -1 means.
  const bool withRoot = update ? rootIndex != -1 : !g.InstallRootList.Items.isEmpty();
  const QString root = withRoot ? selectedItem(g.InstallRootList) : QString();
  for (int n = 0; n < fEngine.MainOptionList->Count(); ++n) {
    TMainOption& option = (*fEngine.MainOptionList)[n];
    // An update without a matching root puts shared options into the install folder too. Otherwise
    // they go to the common documents folder if InstallPath is a program files path.
    const QString base = update && !withRoot ? g.InstallPath : option.IsSharedDocuments ? shared : g.InstallPath;
    option.Path = ConfinedJoin(fEngine, base, JoinPath(root, option.RootLib));
    if (option.Path.isEmpty())
      return false;
  }
  return true;
}

bool TInstallFolderCheck::systemFolderStaysBelow()
{
  const QString folder = SystemFolderName();
  return folder.isEmpty() || ConfinedOrRefused(fEngine, Globals().InstallPath, folder);
}

bool TInstallFolderCheck::checkInstall()
{
  TGlobalDefs& g = Globals();
  if (!ChangeToInstallDir(true, selectedItem(g.InstallRootList)))
    return false;
  g.InstallPath = fCurrent;
  // The order matters: a folder that leads out of the install folder is refused before the user is
  // asked about it or anything is made there.
  if (!systemFolderStaysBelow() || ConfirmOverwriteSystem() || !CreateSystemFolder())
    return false;
  return setOptionPaths(false, g.InstallRootList.Selected);
}

bool TInstallFolderCheck::checkUpdate()
{
  TGlobalDefs& g = Globals();
  QString found;
  // An update must find its folder, so none is made here; a missing one ends in the same message
  // as a failed search.
  if (ForceInstallDir(false)) {
    fEngine.NotifyStep(saUpdate, smStartFindSystem);
    found = TSystemSearch(fEngine).FindSystemDir(fCurrent);
    fEngine.NotifyStep(saUpdate, smFoundSystem);
  }
  if (found.isEmpty()) {
    const QString message = FormatLangStr(91, {fEngine.SystemName(), g.InstallPath});
    if (fEngine.Silent) {
      fEngine.Log(message);
      fEngine.NextStep = stTerminate;
    } else {
      fEngine.LogAndShowMsg(GetLangStr(118), message, mtInformation);
    }
    return false;
  }
  g.SystemPath = found;
  // Works back from the system folder: with entries in both lists, /x/Root/Sys gives /x/Root, Root
  // is selected and InstallPath becomes /x. If the last name matches no root, Selected is -1 and
  // InstallPath stays /x/Root.
  g.InstallPath = g.SystemDirList.Items.isEmpty() ? found : QFileInfo(found).path();
  g.InstallPath = withoutTrailingSlash(g.InstallPath);
  g.InstallRootList.Selected = int(g.InstallRootList.Items.indexOf(QFileInfo(g.InstallPath).fileName()));
  if (g.InstallRootList.Selected >= 0)
    g.InstallPath = QFileInfo(g.InstallPath).path();
  fCurrent = g.InstallPath;
  if (!TSystemSearch(fEngine).CheckVersions())
    return false;
  if (!setOptionPaths(true, g.InstallRootList.Selected))
    return false;
  // Comes after setOptionPaths, which writes the Path of each option and would replace one set
  // earlier.
  LoadUpdatePaths(fEngine);
  return true;
}

// The answer is false in both cases, so callers can return it directly. A silent run has nobody to
// choose another folder and is sent to stTerminate.
bool TInstallFolderCheck::refuseMissing(int message)
{
  const QString text = FormatLangStr(message, {Globals().InstallPath});
  if (fEngine.Silent) {
    fEngine.Log(text);
    fEngine.NextStep = stTerminate;
  } else {
    fEngine.LogAndShowMsg(GetLangStr(109), text, mtError);
  }
  return false;
}

bool TInstallFolderCheck::CheckWhereTo()
{
  TGlobalDefs& g = Globals();
  bool holds = false;
  switch (g.SetupMode) {
    case 0:
      if (fEngine.InstallMode == 1)
        holds = checkInstall();
      else if (fEngine.InstallMode == 2)
        holds = checkUpdate();
      else
        return refuseMissing(90);
      break;
    case 2:
      holds = ChangeToInstallDir(true, g.WorkStationRoot);
      if (holds) {
        // SystemFolderName reads InstallPath, so the folder just entered is stored before the
        // three checks.
        g.InstallPath = fCurrent;
        holds = systemFolderStaysBelow() && !ConfirmOverwriteSystem() && CreateSystemFolder();
      }
      break;
    case 3:
      if (!ForceInstallDir(false))
        return refuseMissing(90);
      // In this mode the existing folder serves as install and system folder at once, and nothing
      // is created.
      g.SystemPath = g.InstallPath;
      holds = true;
      break;
    default:
      return false;
  }
  if (holds)
    fEngine.NextStep = StReadInstallIniExternals;
  return holds;
}
