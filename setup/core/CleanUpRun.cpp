#include "CleanUpRun.h"

#include "AppCall.h"
#include "CleanUpRecord.h"
#include "FolderTable.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "ProgramGroups.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "UnInstallInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString DirectoriesSection = QStringLiteral("Kxv CleanUp Directories");
const QString GroupsSection = QStringLiteral("Kxv CleanUp Groups");
const QString HeadSection = QStringLiteral("Kxv CleanUp");
const QString UninstallKeyPath = QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

// A descriptor that closes itself.
class TFd {
 public:
  explicit TFd(int fd = -1) : fFd(fd) {}
  TFd(TFd&& other) noexcept : fFd(other.fFd) { other.fFd = -1; }
  TFd& operator=(TFd&& other) noexcept
  {
    std::swap(fFd, other.fFd);
    return *this;
  }
  ~TFd()
  {
    if (fFd >= 0)
      ::close(fFd);
  }
  int get() const { return fFd; }
  bool valid() const { return fFd >= 0; }

 private:
  int fFd;
};

constexpr int FolderFlags = O_DIRECTORY | O_RDONLY | O_CLOEXEC;

// Root walks every folder from "/" without following a link, so a folder of the record that
// someone replaced by a link leads nowhere; an ordinary user's own path may hold links (a home
// below a linked /home), only the recorded folder itself is never followed.
TFd openFolder(const QString& folder)
{
  const QString clean = QDir::cleanPath(folder);
  if (!clean.startsWith(u'/') || clean.contains(QStringLiteral("/../")) || clean.endsWith(QStringLiteral("/..")))
    return TFd();
  if (::geteuid() != 0) {
    const QFileInfo info(clean);
    if (clean == QStringLiteral("/"))
      return TFd(::open("/", FolderFlags));
    TFd parent(::open(QFile::encodeName(info.path()).constData(), FolderFlags));
    if (!parent.valid())
      return TFd();
    return TFd(::openat(parent.get(), QFile::encodeName(info.fileName()).constData(), FolderFlags | O_NOFOLLOW));
  }
  TFd current(::open("/", FolderFlags));
  for (const QString& part : clean.split(u'/', Qt::SkipEmptyParts)) {
    if (!current.valid())
      break;
    current = TFd(::openat(current.get(), QFile::encodeName(part).constData(), FolderFlags | O_NOFOLLOW));
  }
  return current;
}

enum class TEntryKind { Missing, Folder, Link, Other };

TEntryKind entryKind(int folderFd, const QByteArray& name)
{
  struct stat status {};
  if (::fstatat(folderFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
    return TEntryKind::Missing;
  if (S_ISLNK(status.st_mode))
    return TEntryKind::Link;
  return S_ISDIR(status.st_mode) ? TEntryKind::Folder : TEntryKind::Other;
}

// The names in a folder, without "." and "..".
QStringList entryNames(int folderFd)
{
  QStringList names;
  const int copy = ::dup(folderFd);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0)
      ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..")
      names << QFile::decodeName(name);
  }
  ::closedir(dir);
  names.sort();
  return names;
}

QStringList subFolders(const QString& folder)
{
  QStringList folders;
  const TFd fd = openFolder(folder);
  if (!fd.valid())
    return folders;
  for (const QString& name : entryNames(fd.get()))
    if (entryKind(fd.get(), QFile::encodeName(name)) == TEntryKind::Folder)
      folders << JoinPath(folder, name);
  return folders;
}

// A name from the record that stays in its folder: a file name or a path below the folder, with
// no "." or ".." part, and one that could be written to disk (a name whose bytes were no text
// was recorded as replacement marks).
bool isNameBelow(const QString& name)
{
  if (name.isEmpty() || name.contains(u'\0') || name.contains(QChar(QChar::ReplacementCharacter)))
    return false;
  const QStringList parts = name.split(u'/');
  return std::none_of(parts.cbegin(), parts.cend(), [](const QString& part) {
    return part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral("..");
  });
}

// The folder that holds a recorded name, opened part by part from the recorded folder without
// following a link.
TFd openParentBelow(int folderFd, const QString& name)
{
  TFd current(::dup(folderFd));
  const QStringList parts = name.split(u'/');
  for (qsizetype i = 0; i + 1 < parts.size() && current.valid(); ++i)
    current = TFd(::openat(current.get(), QFile::encodeName(parts.at(i)).constData(), FolderFlags | O_NOFOLLOW));
  return current;
}

bool removeFolderEntry(const QString& folder, int* error)
{
  const QFileInfo info(QDir::cleanPath(folder));
  const TFd parent = openFolder(info.path());
  const QByteArray base = QFile::encodeName(info.fileName());
  *error = ENOENT;
  if (!parent.valid() || entryKind(parent.get(), base) == TEntryKind::Missing)
    return true;
  if (entryKind(parent.get(), base) != TEntryKind::Folder) {
    *error = ENOTDIR;
    return false;
  }
  if (::unlinkat(parent.get(), base.constData(), AT_REMOVEDIR) == 0)
    return true;
  *error = errno;
  return false;
}

bool folderExists(const QString& folder)
{
  const QFileInfo info(QDir::cleanPath(folder));
  const TFd parent = openFolder(info.path());
  return parent.valid() && entryKind(parent.get(), QFile::encodeName(info.fileName())) != TEntryKind::Missing;
}

QStringList decodedKeys(const TIniFile& ini, const QString& section)
{
  QStringList keys;
  for (const QString& key : ini.readSection(EncodeCleanUpName(section)))
    keys << DecodeCleanUpName(key);
  return keys;
}

QString withoutTrailingSlash(QString folder)
{
  if (folder.size() > 1 && folder.endsWith(u'/'))
    folder.chop(1);
  return folder;
}

}  // namespace

TCleanUpRun::TCleanUpRun(TSetupEngine& engine) : fEngine(engine) {}

TCleanUpRun::~TCleanUpRun() = default;

QString TCleanUpRun::GetTildeFileName(const QString& name)
{
  const qsizetype dot = name.lastIndexOf(u'.');
  const qsizetype slash = name.lastIndexOf(u'/');
  if (dot <= slash + 1 || dot == name.size() - 1)
    return QString();
  return name.left(dot + 1) + u'~' + name.mid(dot + 1);
}

QString TCleanUpRun::UntrustedRecordReason(const QString& fileName)
{
  struct stat status {};
  if (::lstat(QFile::encodeName(fileName).constData(), &status) != 0)
    return QStringLiteral("it cannot be read");
  if (!S_ISREG(status.st_mode))
    return QStringLiteral("it is no plain file");
  if (status.st_uid != 0)
    return QStringLiteral("it is not owned by root");
  if (status.st_mode & (S_IWGRP | S_IWOTH))
    return QStringLiteral("others than its owner may write it");
  return QString();
}

void TCleanUpRun::CleanUpStart()
{
  TGlobalDefs& g = Globals();
  fEngine.CleanUpErrors = false;
  fEngine.CleanUpErrorList.clear();
  const auto refuse = [&](const QString& why) {
    fEngine.Log(QStringLiteral("The clean-up record %1 is refused: %2.").arg(g.InstallIniFileName, why));
    fEngine.LogAndShowMsg(GetLangStr(138), FormatLangStr(161, {fEngine.SystemName(), g.InstallIniFileName}), mtError);
    fEngine.MarkRunFailed(why);
    fEngine.NextStep = stTerminate;
  };
  // Root deletes what the record names: a record that someone else may have written is no order.
  // The relaunched copy reads root's own copy of the record: the original must be trusted too.
  if (::geteuid() == 0)
    for (const QString& record : {g.InstallIniFileName, g.CleanUpRecordFile})
      if (const QString why = record.isEmpty() ? QString() : UntrustedRecordReason(record); !why.isEmpty())
        return refuse(why);
  fIni = std::make_unique<TIniFile>(g.InstallIniFileName, TIniFile::TReading::InMemory);
  if (!fIni->lastError().isEmpty() || !QFileInfo(g.InstallIniFileName).isFile())
    return refuse(fIni->lastError().isEmpty() ? QStringLiteral("it cannot be read") : fIni->lastError());
  if (const QString damage = fIni->damage(); !damage.isEmpty())
    fEngine.Log(QStringLiteral("WARNING the clean-up record holds lines that are not read: ") + damage);
  fEngine.fSystemName = ReadIniLangString(*fIni, HeadSection, QStringLiteral("System"), GetLangStr(154));
  fEngine.fFlashStr = GetLangStr(152);
  fEngine.OemGui = fIni->readBool(HeadSection, QStringLiteral("oemgui"), false);
  fEngine.SystemVer = fIni->readString(HeadSection, QStringLiteral("Version"), GetLangStr(154));
  fEngine.SetThemeByName(fIni->readString(HeadSection, QStringLiteral("Theme"), QString()));
  fEngine.InfoLines = {GetLangStr(g.SetupMode == 4 ? 190 : 155), fEngine.SystemName(), FormatLangStr(162, {fEngine.SystemVer})};
  fEngine.CleanUpDirList.clear();
  for (const QString& folder : ReadCleanUpDirs())
    fEngine.CleanUpDirList << ExpandSysDir(folder);
  fEngine.UninstallExternals = LoadUnInstallInfoList(fIni.get(), QStringLiteral("UnInstallExternals"));
  fEngine.NextStep = stCleanUpDirInfo;
}

// Each command is split into program and arguments and started without a shell; the run waits
// until it ends or the user stops waiting, and then leaves the program running.
void TCleanUpRun::RunUninstallExternals()
{
  fEngine.InfoLines = {GetLangStr(139), QString()};
  for (const TUnInstallInfo& entry : std::as_const(fEngine.UninstallExternals)) {
    if (entry.UninstallString.isEmpty())
      continue;
    notify(1, fEngine.TranslateText(entry.DisplayName, true), smCleanUpExt);
    fEngine.Log(QStringLiteral("RUN: ") + entry.UninstallString);
    QStringList arguments = QProcess::splitCommand(entry.UninstallString);
    const QString program = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const TProgramRun run = program.isEmpty() ? TProgramRun() : StartProgramAndWait(program, arguments);
    if (!run.Started) {
      fEngine.Log(QStringLiteral("WARNING the uninstall program cannot be started: ") + entry.UninstallString);
      fEngine.ErrorLog << entry.UninstallString;
    } else if (!run.Finished) {
      fEngine.Log(QStringLiteral("Not waiting any longer for: ") + entry.UninstallString);
    } else {
      fEngine.Log(QStringLiteral("Exit code %1").arg(run.ExitCode));
      if (run.ExitCode != 0)
        fEngine.ErrorLog << QStringLiteral("WARNING %1 ended with %2").arg(entry.UninstallString).arg(run.ExitCode);
    }
  }
}

QStringList TCleanUpRun::ReadCleanUpDirs() const
{
  return fIni ? decodedKeys(*fIni, DirectoriesSection) : QStringList();
}

bool TCleanUpRun::stopped() const
{
  QCoreApplication::processEvents();
  return fEngine.StopRequested;
}

void TCleanUpRun::notify(int line, const QString& text, int message)
{
  while (fEngine.InfoLines.size() <= line)
    fEngine.InfoLines << QString();
  fEngine.InfoLines[line] = text;
  fEngine.NotifyStep(saUpdate, TStepMessage(message));
}

void TCleanUpRun::AddCleanUpError(const QString& line)
{
  fEngine.CleanUpErrors = true;
  if (!fEngine.CleanUpErrorList.contains(line)) {
    fEngine.CleanUpErrorList << line;
    fEngine.Log(QStringLiteral("WARNING not removed: ") + line);
  }
}

void TCleanUpRun::ReadCleanUpFolderFiles(const QString& folder)
{
  fFileList = fIni ? decodedKeys(*fIni, folder) : QStringList();
  const TFd fd = openFolder(ExpandSysDir(folder));
  for (qsizetype i = 0; i < fFileList.size() && !stopped();) {
    const QString mask = fFileList.at(i);
    if (!mask.contains(u'*')) {
      ++i;
      continue;
    }
    QStringList matches;
    if (fd.valid() && !mask.contains(u'/')) {
      const QRegularExpression whole(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
      for (const QString& name : entryNames(fd.get()))
        if (whole.match(name).hasMatch() && entryKind(fd.get(), QFile::encodeName(name)) != TEntryKind::Folder)
          matches << name;
    }
    fFileList.removeAt(i);
    if (matches.isEmpty())
      continue;
    fFileList.insert(i, matches.takeFirst());
    fFileList << matches;
    ++i;
  }
}

bool TCleanUpRun::isKeptFile(const QString& path) const
{
  struct stat candidate {};
  if (::lstat(QFile::encodeName(path).constData(), &candidate) != 0)
    return false;
  for (const QString& kept : {ProgramFileName(), Globals().InstallIniFileName}) {
    struct stat status {};
    if (::stat(QFile::encodeName(kept).constData(), &status) == 0 && status.st_dev == candidate.st_dev &&
        status.st_ino == candidate.st_ino)
      return true;
  }
  return false;
}

void TCleanUpRun::CleanUpDeleteFile(const QString& folder, const QString& name)
{
  const QString path = JoinPath(folder, name);
  if (!isNameBelow(name)) {
    fEngine.Log(QStringLiteral("WARNING the clean-up record names %1, which is no file name in %2").arg(name, folder));
    AddCleanUpError(FormatLangStr(166, {path}));
    return;
  }
  const TFd top = openFolder(folder);
  const TFd fd = top.valid() ? openParentBelow(top.get(), name) : TFd();
  const QByteArray base = QFile::encodeName(name.section(u'/', -1));
  if (!fd.valid() || entryKind(fd.get(), base) == TEntryKind::Missing || isKeptFile(path))
    return;
  notify(1, path, smCleanUpFile);
  if (entryKind(fd.get(), base) == TEntryKind::Folder || ::unlinkat(fd.get(), base.constData(), 0) != 0)
    AddCleanUpError(FormatLangStr(166, {path}));
}

void TCleanUpRun::CleanUpFiles()
{
  fFileList.clear();
  fSubDirList = ReadCleanUpDirs();
  fEngine.InfoLines = {GetLangStr(159), QString()};
  for (const QString& recorded : std::as_const(fSubDirList)) {
    ReadCleanUpFolderFiles(recorded);
    const QString folder = ExpandSysDir(recorded);
    for (const QString& name : std::as_const(fFileList)) {
      CleanUpDeleteFile(folder, name);
      if (stopped())
        return;
      if (const QString twin = GetTildeFileName(name); !twin.isEmpty())
        CleanUpDeleteFile(folder, twin);
      if (stopped())
        return;
    }
    if (stopped())
      return;
  }
  DeleteOriginalRecord();
}

// The relaunched copy reads a copy of the record; the original it was started for goes too, and
// only when it still is that record (a file named by hand after the switch stays).
void TCleanUpRun::DeleteOriginalRecord()
{
  const QString original = Globals().CleanUpRecordFile;
  if (original.isEmpty())
    return;
  const QFileInfo info(QDir::cleanPath(QFileInfo(original).absoluteFilePath()));
  struct stat status {};
  if (::lstat(QFile::encodeName(info.filePath()).constData(), &status) != 0)
    return;
  QFile originalFile(info.filePath()), copy(Globals().InstallIniFileName);
  const bool sameRecord = S_ISREG(status.st_mode) && originalFile.open(QIODevice::ReadOnly) &&
                          copy.open(QIODevice::ReadOnly) && originalFile.readAll() == copy.readAll();
  if (!sameRecord) {
    fEngine.Log(QStringLiteral("WARNING %1 is not the clean-up record that was read; it is left alone").arg(info.filePath()));
    return;
  }
  CleanUpDeleteFile(info.path(), info.fileName());
}

void TCleanUpRun::CleanUpFolders()
{
  fEngine.InfoLines = {GetLangStr(159), QString()};
  QStringList folders = fSubDirList;
  std::sort(folders.begin(), folders.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (auto folder = folders.crbegin(); folder != folders.crend() && !fEngine.StopRequested; ++folder)
    RemoveFolder(withoutTrailingSlash(ExpandSysDir(*folder)));
}

void TCleanUpRun::RemoveFolder(const QString& folder)
{
  const QString clean = QDir::cleanPath(folder);
  if (clean == QFileInfo(ProgramFileName()).absolutePath()) {
    for (const QString& sub : subFolders(clean))
      RemoveFolder(sub);
    // The uninstall copy takes itself, its record and this folder away at exit; anything
    // else here keeps the folder, which is said now.
    if (Globals().UninstallCopy && !onlyExitFilesIn(clean))
      AddCleanUpError(FormatLangStr(167, {clean}));
    return;
  }
  if (!folderExists(clean))
    return;
  notify(1, clean, smCleanUpFolder);
  int error = 0;
  if (removeFolderEntry(clean, &error))
    return;
  if (error != ENOTDIR) {
    for (const QString& sub : subFolders(clean))
      RemoveFolder(sub);
    notify(1, clean, smCleanUpFolder);
    if (removeFolderEntry(clean, &error))
      return;
  } else {
    fEngine.Log(QStringLiteral("WARNING %1 is no longer a folder (a link?); it is left alone").arg(clean));
  }
  AddCleanUpError(FormatLangStr(167, {clean}));
}

bool TCleanUpRun::onlyExitFilesIn(const QString& folder) const
{
  const TFd fd = openFolder(folder);
  if (!fd.valid())
    return true;
  const QStringList goAtExit = {QFileInfo(ProgramFileName()).fileName(), QFileInfo(Globals().InstallIniFileName).fileName()};
  for (const QString& name : entryNames(fd.get()))
    if (!goAtExit.contains(name))
      return false;
  return true;
}

// The .menu and .directory file of a group that another program still has entries in stay.
bool TCleanUpRun::isSharedMenuFile(const QString& name) const
{
  const QString id = name.section(u'.', 0, -2);
  for (const QString& group : fSubDirList) {
    if (MenuFileId(group) != id)
      continue;
    const TFd fd = openFolder(group);
    const QStringList names = fd.valid() ? entryNames(fd.get()) : QStringList();
    if (std::any_of(names.cbegin(), names.cend(), [](const QString& entry) { return entry.endsWith(QStringLiteral(".desktop")); }))
      return true;
  }
  return false;
}

void TCleanUpRun::removeGroupEntries(const QString& folder, bool menuFiles)
{
  const TFd fd = openFolder(folder);
  for (const QString& name : fFileList) {
    const QByteArray base = QFile::encodeName(name);
    if (!isNameBelow(name) || name.contains(u'/') || !fd.valid() || entryKind(fd.get(), base) == TEntryKind::Missing)
      continue;
    const bool isMenuFile = name.endsWith(QStringLiteral(".menu")) || name.endsWith(QStringLiteral(".directory"));
    if (isMenuFile != menuFiles)
      continue;
    if (menuFiles && isSharedMenuFile(name)) {
      fEngine.Log(QStringLiteral("%1 stays: other programs of its group are still installed").arg(JoinPath(folder, name)));
      continue;
    }
    if (entryKind(fd.get(), base) == TEntryKind::Folder || ::unlinkat(fd.get(), base.constData(), 0) != 0)
      AddCleanUpError(GetLangStr(188) + QStringLiteral(" : ") + JoinPath(folder, name));
  }
}

void TCleanUpRun::CleanUpGroups()
{
  fSubDirList = fIni ? decodedKeys(*fIni, GroupsSection) : QStringList();
  fEngine.InfoLines = {GetLangStr(159), GetLangStr(188), QString()};
  fEngine.NotifyStep(saUpdate, smCleanUpGrp);
  // The entries first, so that the menu files know whether their group still has others.
  for (const bool menuFiles : {false, true})
    for (const QString& folder : std::as_const(fSubDirList)) {
      fFileList = decodedKeys(*fIni, folder);
      removeGroupEntries(folder, menuFiles);
    }
  for (const QString& folder : std::as_const(fSubDirList)) {
    notify(1, GetLangStr(189), smCleanUpGrp);
    RemoveGroupFolder(folder);
  }
  RemoveMadeFolders();
}

// The desktop's shared folders the install made go when nothing is left in them, deepest first.
void TCleanUpRun::RemoveMadeFolders()
{
  QStringList folders = fIni ? decodedKeys(*fIni, MadeFoldersSection()) : QStringList();
  std::sort(folders.begin(), folders.end());
  for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder) {
    const TFd fd = openFolder(*folder);
    int error = 0;
    if (fd.valid() && entryNames(fd.get()).isEmpty())
      removeFolderEntry(*folder, &error);
  }
}

void TCleanUpRun::RemoveGroupFolder(const QString& folder)
{
  const QString clean = QDir::cleanPath(withoutTrailingSlash(folder));
  // The shared folders that hold every program's entries stay, whatever the record says.
  TFolderTable& table = FolderTable();
  const QStringList kept = {GetDesktopFolder(true), GetDesktopFolder(false), GetProgramsFolder(true),
                            GetProgramsFolder(false), table.folder(TFolderKind::MenuDirectories),
                            table.folder(TFolderKind::CommonMenuDirectories), table.folder(TFolderKind::MenuDefinitions),
                            table.folder(TFolderKind::CommonMenuDefinitions), QDir::cleanPath(Globals().SourcePath)};
  for (const QString& protectedFolder : kept)
    if (!protectedFolder.isEmpty() && QDir::cleanPath(protectedFolder) == clean)
      return;
  if (!folderExists(clean))
    return;
  notify(2, clean, smCleanUpGrp);
  int error = 0;
  if (removeFolderEntry(clean, &error) || error == ENOTDIR)
    return;
  for (const QString& sub : subFolders(clean))
    RemoveGroupFolder(sub);
  notify(2, clean, smCleanUpGrp);
  removeFolderEntry(clean, &error);
}

void TCleanUpRun::CleanUpUninstallKey()
{
  if (!fIni)
    return;
  const QString key = ReadIniLangString(*fIni, QStringLiteral("Uninstall"), QStringLiteral("Key"), QString()).trimmed();
  if (key.isEmpty())
    return;
  // One key of its own below the list; a key that names a path would reach others' keys.
  if (key.contains(u'\\') || key.contains(u'/') || key == QStringLiteral("..") || key == QStringLiteral(".")) {
    fEngine.Log(QStringLiteral("WARNING the uninstall key \"%1\" is no single key name; it is left alone").arg(key));
    return;
  }
  TRegistry registry(TRegistryRoot::LocalMachine);
  if (registry.keyExists(UninstallKeyPath + key) && !registry.deleteKey(UninstallKeyPath + key))
    fEngine.Log(QStringLiteral("WARNING the uninstall key cannot be deleted: ") + registry.lastError());
}
