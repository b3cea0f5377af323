#include "SetupUtils.h"

#include "FolderTable.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString nearestExistingFolder(const QString& path)
{
  const QFileInfo info(NearestExistingPath(path));
  return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

}  // namespace

QString GetTempDirSetting()
{
  const QString setting = qEnvironmentVariable("TMPDIR");
  return setting.isEmpty() ? QStringLiteral("/tmp") : setting;
}

QString GetTempDir()
{
  // A temporary folder that is missing or cannot be written is none: never the file-system root.
  const QString folder = FolderTable().folder(TFolderKind::Temp);
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isAbsolute() || !info.isDir() || !info.isWritable())
    return QString();
  return EnsureTrailingSlash(folder);
}

QString GetWindowsDir()
{
  return FolderTable().folder(TFolderKind::Windows);
}

QString GetSystemDir()
{
  return FolderTable().folder(TFolderKind::System);
}

QString GetProgramFilesDir()
{
  return FolderTable().folder(TFolderKind::ProgramFiles);
}

bool IsTerminalServer()
{
  return !qEnvironmentVariableIsEmpty("XRDP_SESSION") || !qEnvironmentVariableIsEmpty("SSH_CONNECTION");
}

bool IsAdministrator()
{
  return geteuid() == 0;
}

bool IsPowerUserMember()
{
  return IsAdministrator();
}

bool IsPowerUser()
{
  return IsAdministrator() || IsPowerUserMember();
}

bool IsSmallFonts(int logicalDpiX)
{
  return logicalDpiX == 96;
}

QString ConcatPath(const QString& dir, const QString& name)
{
  return JoinPath(dir, name);
}

QString CutAtChar(const QString& text, bool keepBefore, QChar ch)
{
  const int at = text.indexOf(ch);
  if (at < 0)
    return text;
  return keepBefore ? text.left(at) : text.mid(at + 1);
}

QString GetPathRoot(const QString& path)
{
  if (!path.startsWith('/'))
    return QString();
  // Inside a chroot or container the mount table may name no mount above the path; the
  // file system's root still holds it.
  const QString mountRoot = QStorageInfo(nearestExistingFolder(path)).rootPath();
  return mountRoot.isEmpty() ? QStringLiteral("/") : mountRoot;
}

QString GetParentDir(const QString& path)
{
  const QString trimmed = TrimTrailingSlashes(path);
  const int slash = trimmed.lastIndexOf('/');
  if (slash < 0)
    return QString();
  if (slash == 0)
    return QStringLiteral("/");
  return trimmed.left(slash);
}

QString NearestExistingPath(const QString& path)
{
  QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
  while (!info.exists() && !info.isRoot())
    info.setFile(info.absolutePath());
  return info.absoluteFilePath();
}

QString GetFileNamePart(int kind, const QString& fileName)
{
  const int slash = fileName.lastIndexOf('/');
  const QString folder = fileName.left(slash + 1);
  const QString name = fileName.mid(slash + 1);
  const int dot = name.indexOf('.');
  const QString bareName = dot < 0 ? name : name.left(dot);
  const QString extension = dot < 0 ? QString() : name.mid(dot);
  switch (kind) {
    case 0: return bareName;
    case 1: return extension;
    case 2: return name;
    case 3: return folder + bareName;
    case 4: return folder;
    default: return QString();
  }
}

QString ShortenPath(const QString& path, const std::function<int(const QString&)>& textWidth, int width)
{
  if (textWidth(path) <= width)
    return path;
  const bool absolute = path.startsWith('/');
  QStringList parts = path.split('/', Qt::SkipEmptyParts);
  if (parts.size() < 3)
    return path;
  const QString head = (absolute ? QStringLiteral("/") : QString()) + parts.takeFirst() + QStringLiteral("/.../");
  QString candidate;
  while (!parts.isEmpty()) {
    candidate = head + parts.join('/');
    if (textWidth(candidate) <= width)
      return candidate;
    parts.removeFirst();
  }
  return head;
}

qint64 GetDiskFree(const QString& path)
{
  // statvfs answers wherever the folder exists, also where the mount table names no mount for it.
  struct statvfs fs;
  if (statvfs(QFile::encodeName(nearestExistingFolder(path)).constData(), &fs) != 0)
    return -1;
  return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

bool IsDriveReady(const QString& path)
{
  QFileInfo info(path);
  if (!info.isDir())
    info.setFile(info.absolutePath());
  return info.isDir() && info.isReadable();
}

int TryChDir(const QString& dir)
{
  if (::chdir(QFile::encodeName(dir).constData()) == 0)
    return 0;
  return errno != 0 ? errno : -1;
}

bool ChangeDir(const QString& dir, bool /*reconnect: mounts are the system's*/)
{
  return TryChDir(dir) == 0;
}

namespace {

// Writes every byte of the source to the open descriptor.
bool copyInto(QFile& in, int fd)
{
  while (!in.atEnd()) {
    const QByteArray chunk = in.read(1 << 16);
    if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
      return false;
    qsizetype done = 0;
    while (done < chunk.size()) {
      const ssize_t written = ::write(fd, chunk.constData() + done, size_t(chunk.size() - done));
      if (written < 0 && errno == EINTR)
        continue;
      if (written <= 0)
        return false;
      done += written;
    }
  }
  return true;
}

bool isSymbolicLink(const QByteArray& path)
{
  struct stat status {};
  return ::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

}  // namespace

int CopyFileWithAttr(const QString& source, const QString& target, quint16 attr)
{
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly))
    return -1;
  // A link planted at the target is refused; the copy is written beside the target under a new
  // name and renamed over it, so neither a link nor a running program's file is written through.
  const QByteArray targetPath = QFile::encodeName(target);
  if (isSymbolicLink(targetPath))
    return -1;
  QByteArray temporary = targetPath + ".~kxvXXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    return -1;
  struct stat sourceStatus {};
  mode_t mode = ::fstat(in.handle(), &sourceStatus) == 0 ? (sourceStatus.st_mode & 0777) : 0644;
  mode = (attr & faReadOnly) ? (mode & ~mode_t(0222)) : (mode | S_IWUSR);
  const bool written = copyInto(in, fd) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temporary.constData(), targetPath.constData()) != 0) {
    ::unlink(temporary.constData());
    return -1;
  }
  return 0;
}

bool CreateUnicodeFile(const QString& fileName)
{
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const unsigned char bom[2] = {0xFF, 0xFE};
  const bool written = ::write(fd, bom, 2) == 2;
  ::close(fd);
  return written;
}

QString GetMD5Hex(QIODevice& stream)
{
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(&stream);
  return QString::fromLatin1(hash.result().toHex());
}

QString GetMD5Hex(const QByteArray& bytes)
{
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

bool CheckMD5(QIODevice& stream, const QString& expected)
{
  return GetMD5Hex(stream).compare(expected, Qt::CaseInsensitive) == 0;
}
