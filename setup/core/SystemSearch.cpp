#include "SystemSearch.h"

#include "FileVersionCheck.h"
#include "GlobalDefs.h"
#include "InstallActions.h"
#include "InstallIni.h"
#include "Language.h"
#include "MainOption.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <deque>
#include <sys/stat.h>

namespace {

// The folders no search enters: the kernel's and the system's own.
bool isSystemFolder(const QString& path)
{
  static const QStringList fixed = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
                                    QStringLiteral("/run")};
  for (const QString& folder : fixed + QStringList{GetWindowsDir(), GetSystemDir()}) {
    const QString clean = QDir::cleanPath(folder);
    if (!folder.isEmpty() && clean != QStringLiteral("/") && (path == clean || path.startsWith(clean + u'/')))
      return true;
  }
  return false;
}

bool nodeOf(const QString& path, struct stat* status)
{
  return ::lstat(QFile::encodeName(path).constData(), status) == 0;
}

}  // namespace

bool ReportSystemSearchFolder(TSetupEngine& engine, const QString& folder, const QString& name, bool isFolder)
{
  if (!isFolder || name.startsWith(u'.'))
    return false;
  if (engine.OnStep) {
    engine.Info = JoinPath(folder, name);
    engine.NotifyStep(saUpdate, smFoundDir);
  }
  return true;
}

TSystemSearch::TSystemSearch(TSetupEngine& engine) : fEngine(engine) {}

bool TSystemSearch::stopPressed() const
{
  QCoreApplication::processEvents();
  return fEngine.StopRequested;
}

void TSystemSearch::reportError(const QString& path)
{
  fEngine.LogAndShowMsg(GetLangStr(109), FormatLangStr(89, {path}), mtError);
}

// A folder is entered once, never through a link and never on another mount.
bool TSystemSearch::enter(const QString& folder)
{
  struct stat status {};
  if (!nodeOf(folder, &status) || !S_ISDIR(status.st_mode) || quint64(status.st_dev) != fDevice ||
      isSystemFolder(folder))
    return false;
  const TNodeId id{quint64(status.st_dev), quint64(status.st_ino)};
  if (fVisited.contains(id))
    return false;
  fVisited.insert(id);
  return true;
}

QStringList TSystemSearch::searchableSubFolders(const QString& folder, bool report)
{
  QStringList folders;
  const QDir dir(folder);
  if (!dir.isReadable())
    return folders;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isSymLink())
      continue;
    const bool counts = report ? ReportSystemSearchFolder(fEngine, folder, entry.fileName(), entry.isDir())
                               : entry.isDir() && !entry.fileName().startsWith(u'.');
    if (counts)
      folders << entry.fileName();
  }
  return folders;
}

QString TSystemSearch::FindSystemDir(const QString& startFolder)
{
  const TGlobalDefs& g = Globals();
  const QStringList names = g.SystemDirList.Items.isEmpty() ? g.InstallRootList.Items : g.SystemDirList.Items;
  if (fEngine.OnStep) {
    fEngine.Info = FormatLangStr(93, {names.join(u';')});
    fEngine.NotifyStep(saUpdate, smFindSystem);
  }
  // The install made the system folder under its exact name; a folder named so in other letters
  // is another folder on Linux, one an update must not write into.
  const QString start = QDir::cleanPath(startFolder);
  if (names.contains(QFileInfo(start).fileName()))
    return start;
  QString result;
  return SearchSystemDir(start, names, result) ? result : QString();
}

// Level by level: every folder of one depth is looked at before any of the next, so the
// shallowest earlier system is the one found.
bool TSystemSearch::SearchSystemDir(const QString& folder, const QStringList& names, QString& result)
{
  result.clear();
  fSearchStopped = false;
  fStopped = false;
  fVisited.clear();
  struct stat start {};
  if (!nodeOf(folder, &start) || !S_ISDIR(start.st_mode))
    return false;
  fDevice = quint64(start.st_dev);
  std::deque<QString> queue;
  if (enter(folder))
    queue.push_back(QDir::cleanPath(folder));
  bool first = true;
  while (!queue.empty()) {
    const QString current = queue.front();
    queue.pop_front();
    for (const QString& name : searchableSubFolders(current, true)) {
      const QString path = JoinPath(current, name);
      if (!first && stopPressed()) {
        fStopped = true;
        return false;
      }
      first = false;
      if (names.contains(name)) {
        int answer = 1;
        if (!fEngine.Silent) {
          // The program's title is its word for "Setup" in the run's language.
          answer = ShowMessageDialog(FormatLangStr(65, {fEngine.SystemTitle()}), FormatLangStr(94, {path}),
                                     mtConfirmation, {GetLangStr(111), GetLangStr(112), GetLangStr(92)});
        }
        if (answer == 1) {
          result = path;
          return true;
        }
        fSearchStopped = answer == 3;
      }
      if (fSearchStopped) {
        fStopped = true;
        return false;
      }
      if (enter(path))
        queue.push_back(path);
    }
  }
  return false;
}

QStringList TSystemSearch::FixedDriveRoots()
{
  static const QStringList networkTypes = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs", "9p", "afs"};
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && volume.device().startsWith("/dev/") &&
        !networkTypes.contains(QString::fromLatin1(volume.fileSystemType())) && !isSystemFolder(volume.rootPath()))
      roots << volume.rootPath();
  roots.removeDuplicates();
  roots.sort();
  return roots;
}

QString TSystemSearch::FindFileOnDrives(const QString& fileName, int driveMode, const QString& description)
{
  fEngine.InfoLines = {FormatLangStr(93, {fileName})};
  fEngine.NotifyStep(saUpdate, smFindFile);
  fEngine.ScandirSystem = description;
  const QStringList roots = driveMode == -1 ? FixedDriveRoots() : QStringList{QStorageInfo(QDir::currentPath()).rootPath()};
  fStopped = false;
  for (const QString& root : roots) {
    struct stat start {};
    if (!nodeOf(root, &start))
      continue;
    fDevice = quint64(start.st_dev);
    fVisited.clear();
    if (enter(QDir::cleanPath(root)) && SearchFileInFolder(QDir::cleanPath(root), fileName))
      return fEngine.FoundFile;
  }
  return QString();
}

bool TSystemSearch::SearchFileInFolder(const QString& folder, const QString& fileName)
{
  // Called on its own, the walk starts here and stays on this folder's mount.
  if (fVisited.isEmpty()) {
    struct stat start {};
    if (!nodeOf(folder, &start))
      return false;
    fDevice = quint64(start.st_dev);
    enter(QDir::cleanPath(folder));
  }
  const QString candidate = FindFileNoCase(JoinPath(folder, fileName));
  struct stat status {};
  fEngine.FoundFile = nodeOf(candidate, &status) && S_ISREG(status.st_mode) ? candidate : QString();
  if (!fEngine.FoundFile.isEmpty()) {
    if (fEngine.Silent)
      return true;
    if (MsgDlgYesNo(FormatLangStr(130, {fEngine.FoundFile}), FormatLangStr(131, {fEngine.ScandirSystem}), mtConfirmation) == 1)
      return true;
  }
  for (const QString& name : searchableSubFolders(folder, true)) {
    if (stopPressed()) {
      fEngine.FoundFile.clear();
      fStopped = true;
      return true;
    }
    const QString path = JoinPath(folder, name);
    if (enter(path) && SearchFileInFolder(path, fileName))
      return true;
  }
  return false;
}

bool TSystemSearch::CheckVersions()
{
  if (fEngine.OverrideVersionCheck)
    return true;
  LoadVersionChecks(fEngine);
  const TGlobalDefs& g = Globals();
  const QStringList& roots = g.InstallRootList.Items;
  const int root = g.InstallRootList.Selected;
  const QString systemFolder = root >= 0 && root < roots.size() ? JoinPath(g.InstallPath, roots.at(root)) : g.InstallPath;
  for (const auto& check : std::as_const(fEngine.VersionCheckList))
    if (!check->IsVersionOk()) {
      fEngine.LogAndShowMsg(GetLangStr(109), FormatLangStr(143, {systemFolder, check->ErrorText}), mtError);
      return false;
    }
  return true;
}

void TSystemSearch::CalcInstallSize()
{
  fEngine.Installsize = 0;
  for (int n = 0; fEngine.MainOptionList && n < fEngine.MainOptionList->Count(); ++n)
    if ((*fEngine.MainOptionList)[n].State() != 0)
      fEngine.Installsize += (*fEngine.MainOptionList)[n].Size();
}

namespace {

// Adds the header lines before the first refused entry.
void addRightsLine(TSetupEngine& engine, bool& first, int header, const QString& line)
{
  if (first)
    engine.InfoLines << QString() << GetLangStr(header) << QString();
  first = false;
  engine.InfoLines << engine.TranslateText(line, true);
}

}  // namespace

bool TSystemSearch::CheckOptionsUserRights()
{
  bool first = true;
  for (int n = 0; fEngine.MainOptionList && n < fEngine.MainOptionList->Count(); ++n) {
    const TMainOption& option = (*fEngine.MainOptionList)[n];
    if (option.State() <= 0)
      continue;
    if (!option.CheckUserRights())
      addRightsLine(fEngine, first, 214, option.NeededUserRightsStr());
    for (int m = 0; m < option.SubOption.Count(); ++m)
      if (option.SubOption[m].State > 0 && !option.SubOption[m].CheckUserRights())
        addRightsLine(fEngine, first, 214, option.SubOption[m].NeededUserRightsStr());
  }
  return first;
}

bool TSystemSearch::CheckExternalsUserRights()
{
  bool first = true;
  for (const auto& program : std::as_const(fEngine.ExternalProgList))
    if (!program->CheckUserRights())
      addRightsLine(fEngine, first, 215, program->NeededUserRightsStr());
  return first;
}

bool TSystemSearch::VerifyUserRights()
{
  fEngine.InfoLines.clear();
  const bool holds = CheckOptionsUserRights() && CheckExternalsUserRights();
  if (!holds)
    fEngine.InfoLines << QString() << GetLangStr(211);
  return holds;
}
