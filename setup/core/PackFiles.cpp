#include "PackFiles.h"

#include "Folders.h"
#include "Language.h"
#include "ProgressMonitor.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <zip.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The masks of a ";"-separated list, each made into a pattern once for all the entries of a pack.
class TFileMasks {
public:
  explicit TFileMasks(const QString& fileList)
  {
    QStringList masks = fileList.split(';');
    if (!masks.isEmpty() && masks.last().isEmpty())
      masks.removeLast();
    for (const QString& mask : std::as_const(masks)) {
      if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        fAll = true;
      else
        fPatterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(mask),
                                            QRegularExpression::CaseInsensitiveOption));
    }
  }

  bool matches(const QString& fileName) const
  {
    if (fAll)
      return true;
    const QString name = fileName.section('/', -1);
    return std::any_of(fPatterns.cbegin(), fPatterns.cend(),
                       [&](const QRegularExpression& pattern) { return pattern.match(name).hasMatch(); });
  }

private:
  bool fAll = false;
  QList<QRegularExpression> fPatterns;
};

}  // namespace

bool MatchesFileList(const QString& fileName, const QString& fileList)
{
  return TFileMasks(fileList).matches(fileName);
}

qint64 GetZipUncompressedSize(const QString& zipName, const QString& fileList)
{
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &error);
  if (!archive)
    return 0;
  // The sum is 64-bit: a pack file of more than 2 GiB must not turn negative.
  qint64 size = 0;
  const TFileMasks masks(fileList);
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries; ++i) {
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &status) != 0 || !(status.valid & ZIP_STAT_SIZE) ||
        !(status.valid & ZIP_STAT_NAME))
      continue;
    const QString name = QString::fromUtf8(status.name);
    if (!name.endsWith('/') && masks.matches(name))
      size += qint64(status.size);
  }
  zip_discard(archive);
  return size;
}

// ---- extraction --------------------------------------------------------------------------

namespace {

enum TSkipReason { skipPassword, skipReadOnly, skipOpen, skipCreate, skipUnsafeName, skipLink, skipDevice };

QString skipTitle(TSkipReason reason)
{
  switch (reason) {
    case skipPassword: return QStringLiteral("BAD Password");
    case skipReadOnly: return QStringLiteral("ReadOnly Error");
    case skipOpen: return QStringLiteral("File open Error");
    case skipCreate: return QStringLiteral("File create Error");
    case skipUnsafeName: return QStringLiteral("Unsafe name");
    case skipLink: return QStringLiteral("Link entry");
    case skipDevice: return QStringLiteral("Device entry");
  }
  return {};
}

QString skipText(TSkipReason reason)
{
  switch (reason) {
    case skipPassword: return QStringLiteral("Target file is password proteceted");
    case skipReadOnly: return QStringLiteral("Target file is marked as readonly");
    case skipOpen: return QStringLiteral("Can't open target file");
    case skipCreate: return QStringLiteral("Can't create target file");
    case skipUnsafeName: return QStringLiteral("The name leaves the target folder");
    case skipLink: return QStringLiteral("Links are not extracted");
    case skipDevice: return QStringLiteral("Device files are not extracted");
  }
  return {};
}

// The entry's path below the destination, or nothing when it would leave it. Packs made on
// Windows separate with "\".
std::optional<QStringList> confinedPath(QString name)
{
  name.replace(u'\\', u'/');
  if (name.startsWith(u'/') || (name.size() >= 2 && name.at(1) == u':'))
    return std::nullopt;
  QStringList parts;
  for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
    if (part == QLatin1String(".."))
      return std::nullopt;
    if (part != QLatin1String("."))
      parts << part;
  }
  return parts;
}

class TFd {
public:
  explicit TFd(int fd = -1) : fFd(fd) {}
  ~TFd() { reset(); }
  TFd(TFd&& other) noexcept : fFd(std::exchange(other.fFd, -1)) {}
  TFd& operator=(TFd&& other) noexcept
  {
    if (this != &other) {
      reset();
      fFd = std::exchange(other.fFd, -1);
    }
    return *this;
  }
  int get() const { return fFd; }
  void reset()
  {
    if (fFd >= 0)
      ::close(fFd);
    fFd = -1;
  }

private:
  int fFd;
};

class TPackExtractor {
public:
  TPackExtractor(zip_t* archive, TProgressMonitor& monitor, const QString& destination, const TUnzipRecorder& record)
      : fArchive(archive), fMonitor(monitor), fDestination(destination), fRecord(record)
  {
  }

  bool openDestination()
  {
    fRoot = TFd(::open(QFile::encodeName(fDestination).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fRoot.get() >= 0;
  }

  void entry(zip_uint64_t index, const zip_stat_t& status, const QStringList& parts);

  bool NewerOnly = false;
  quint16 FileAttr = 0;
  int UnpackMode = 0;
  TUnzipResult Result;

private:
  QString fullPath(const QStringList& parts) const { return JoinPath(fDestination, parts.join(u'/')); }
  int ask(const QString& text, bool withRetry);
  void report(TSkipReason reason, const QString& path, bool ask);
  TFd openParent(const QStringList& parts);
  bool extract(zip_uint64_t index, const zip_stat_t& status, int parentFd, const QString& leaf, const QString& path,
               mode_t mode, bool readOnly, bool targetExists);
  bool copyData(zip_uint64_t index, const zip_stat_t& status, int fd, const QString& path);

  zip_t* fArchive;
  TProgressMonitor& fMonitor;
  QString fDestination;
  const TUnzipRecorder& fRecord;
  TFd fRoot;
  std::map<QString, TFd> fOpenFolders;
  std::vector<char> fBuffer = std::vector<char>(1 << 16);  // one for every entry, not cleared each time
};

// Continue (1), Retry (2 when offered) or Abort; a silent run never asks and continues.
int TPackExtractor::ask(const QString& text, bool withRetry)
{
  if (fMonitor.Silent)
    return 1;
  QStringList buttons{GetLangStr(185)};
  if (withRetry)
    buttons << GetLangStr(132);
  buttons << GetLangStr(133);
  const int answer = ShowMessageDialog(GetLangStr(109), text, mtError, buttons);
  if (answer == buttons.size() || answer == 0) {
    fMonitor.AbortFlag = true;
    return 3;
  }
  return withRetry ? answer : 1;
}

void TPackExtractor::report(TSkipReason reason, const QString& path, bool askUser)
{
  const QString text = FormatLangStr(186, {QStringLiteral("-1"), path, skipTitle(reason), skipText(reason)});
  fMonitor.Log(text);
  fMonitor.RetryFlag = askUser && ask(text, true) == 2;
}

// The folders of the path below the destination, made as needed, each opened without following a
// link, so that a link planted in the target tree cannot lead the write elsewhere. The folders
// opened last are kept open: most entries go into a folder that an entry before them opened.
TFd TPackExtractor::openParent(const QStringList& parts)
{
  const QString folders = parts.mid(0, parts.size() - 1).join(u'/');
  if (const auto known = fOpenFolders.find(folders); known != fOpenFolders.end())
    return TFd(::dup(known->second.get()));
  TFd current(::dup(fRoot.get()));
  for (qsizetype i = 0; i + 1 < parts.size() && current.get() >= 0; ++i) {
    const QByteArray name = QFile::encodeName(parts.at(i));
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    TFd next(::openat(current.get(), name.constData(), flags));
    if (next.get() < 0 && errno == ENOENT && ::mkdirat(current.get(), name.constData(), 0755) == 0) {
      if (fRecord)
        fRecord(parts.mid(0, i + 1).join(u'/'), true);
      next = TFd(::openat(current.get(), name.constData(), flags));
    }
    current = std::move(next);
  }
  if (current.get() >= 0) {
    if (fOpenFolders.size() >= 64)
      fOpenFolders.clear();
    fOpenFolders.emplace(folders, TFd(::dup(current.get())));
  }
  return current;
}

bool TPackExtractor::copyData(zip_uint64_t index, const zip_stat_t& status, int fd, const QString& path)
{
  zip_file_t* file = zip_fopen_index(fArchive, index, 0);
  if (!file) {
    report(skipOpen, path, true);
    return false;
  }
  std::vector<char>& buffer = fBuffer;
  uLong crc = crc32(0, nullptr, 0);
  quint64 done = 0;
  bool writeFailed = false;
  zip_int64_t got = 0;
  while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(got));
    for (zip_int64_t written = 0; written < got && !writeFailed;) {
      const ssize_t n = ::write(fd, buffer.data() + written, size_t(got - written));
      if (n < 0 && errno == EINTR)
        continue;
      writeFailed = n <= 0;
      written += std::max<ssize_t>(n, 0);
    }
    if (writeFailed)
      break;
    done += quint64(got);
    if (status.size > 0)
      fMonitor.FilePercentDone(int(done * 100 / status.size));
  }
  const bool readFailed = got < 0;
  zip_fclose(file);
  if (writeFailed) {
    report(skipCreate, path, true);
    return false;
  }
  if (readFailed || done != status.size || ((status.valid & ZIP_STAT_CRC) && crc != status.crc)) {
    const QString crcText = QStringLiteral(" Target file CRC = %1 expected CRC = %2 ")
                                .arg(quint32(crc), 0, 16)
                                .arg(quint32(status.crc), 0, 16);
    fMonitor.Log(QStringLiteral("BAD CRC:  ") + path);
    fMonitor.RetryFlag = false;
    if (!fMonitor.Silent)
      fMonitor.RetryFlag = ask(FormatLangStr(186, {QStringLiteral("-1"), path, QStringLiteral("CRC Error"), crcText}), true) == 2;
    return false;
  }
  return true;
}

bool TPackExtractor::extract(zip_uint64_t index, const zip_stat_t& status, int parentFd, const QString& leaf,
                             const QString& path, mode_t mode, bool readOnly, bool targetExists)
{
  const QByteArray leafName = QFile::encodeName(leaf);
  QByteArray temporary;
  TFd fd;
  // A new file is written under its own name, made here and now, so nothing else can be behind
  // it; a file that exists is replaced through a temporary name.
  if (!targetExists) {
    temporary = leafName;
    fd = TFd(::openat(parentFd, leafName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  }
  for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
    temporary = ".~kxv" + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
    fd = TFd(::openat(parentFd, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0 && errno != EEXIST)
      break;
  }
  if (fd.get() < 0) {
    report(skipCreate, path, true);
    return false;
  }
  bool done = copyData(index, status, fd.get(), path);
  if (done) {
    if (readOnly)
      mode &= ~mode_t(0222);
    struct timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = (status.valid & ZIP_STAT_MTIME) ? status.mtime : ::time(nullptr);
    times[1].tv_nsec = 0;
    done = ::fchmod(fd.get(), mode) == 0 && ::futimens(fd.get(), times) == 0;
  }
  fd.reset();
  // The rename replaces the name itself: a running program keeps its old file, a link at the
  // target is replaced, not followed.
  if (done && (temporary == leafName || ::renameat(parentFd, temporary.constData(), parentFd, leafName.constData()) == 0))
    return true;
  ::unlinkat(parentFd, temporary.constData(), 0);
  if (done)
    report(skipCreate, path, true);
  return false;
}

void TPackExtractor::entry(zip_uint64_t index, const zip_stat_t& status, const QStringList& parts)
{
  const QString path = fullPath(parts);
  TFd parent = openParent(parts);
  if (parent.get() < 0) {
    report(skipCreate, path, false);
    ++Result.Failed;
    return;
  }
  const QByteArray leaf = QFile::encodeName(parts.last());
  struct stat target {};
  const bool exists = ::fstatat(parent.get(), leaf.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0;
  const bool isFile = exists && S_ISREG(target.st_mode);
  bool readOnly = isFile && !(target.st_mode & S_IWUSR);
  const bool keptReadOnly = readOnly;
  if (FileAttr != 0 && isFile && (FileAttr & faReadOnly) && readOnly) {
    if (::fchmodat(parent.get(), leaf.constData(), target.st_mode | S_IWUSR, 0) != 0) {
      const QString text = FormatLangStr(122, {path});
      fMonitor.Log(text);
      ask(text, false);
      ++Result.Failed;
      return;
    }
    readOnly = false;
  }
  if (NewerOnly && exists && (!(status.valid & ZIP_STAT_MTIME) || target.st_mtime >= status.mtime))
    return;
  if ((UnpackMode == 1 && !exists) || (UnpackMode == 2 && exists))
    return;
  if (exists && S_ISDIR(target.st_mode)) {
    report(skipCreate, path, false);
    ++Result.Failed;
    return;
  }
  while (readOnly) {
    report(skipReadOnly, path, true);
    if (!fMonitor.RetryFlag) {
      ++Result.Failed;
      return;
    }
    readOnly = ::fstatat(parent.get(), leaf.constData(), &target, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(target.st_mode) && !(target.st_mode & S_IWUSR);
  }
  if (status.valid & ZIP_STAT_ENCRYPTION_METHOD && status.encryption_method != ZIP_EM_NONE) {
    report(skipPassword, path, true);
    ++Result.Failed;
    return;
  }
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  mode_t mode = 0644;
  if (zip_file_get_external_attributes(fArchive, index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX &&
      (attributes >> 16) != 0)
    mode = mode_t(attributes >> 16) & 0777;  // never set-user-id or set-group-id bits
  const bool makeReadOnly = FileAttr != 0 && ((FileAttr & faReadOnly) || keptReadOnly);
  fMonitor.StartFile(parts.join(u'/'), qint64(status.size));
  bool written = false;
  do {
    written = extract(index, status, parent.get(), parts.last(), path, mode, makeReadOnly, exists);
  } while (!written && fMonitor.RetryFlag && !fMonitor.AbortFlag);
  if (!written) {
    ++Result.Failed;
    return;
  }
  ++Result.Extracted;
  if (fRecord)
    fRecord(parts.join(u'/'), false);
}

// The kind of entry from its Unix mode, when a Unix packer wrote one.
std::optional<TSkipReason> refusedKind(zip_t* archive, zip_uint64_t index)
{
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX)
    return std::nullopt;
  const mode_t type = mode_t(attributes >> 16) & S_IFMT;
  if (type == 0 || type == S_IFREG || type == S_IFDIR)
    return std::nullopt;
  return type == S_IFLNK ? skipLink : skipDevice;
}

}  // namespace

TUnzipResult UnzipPackFile(const QString& packFile, const QStringList& masks, bool newerOnly, quint16 fileAttr,
                           int unpackMode, TProgressMonitor& monitor, const QString& destination,
                           const TUnzipRecorder& recordFile)
{
  monitor.AbortFlag = false;
  TUnzipResult result;
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(packFile).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, error);
    const QString text = GetLangStr(72).replace(QLatin1String("%s"), packFile) + u'\r' +
                         QStringLiteral("(%1)").arg(QString::fromUtf8(zip_error_strerror(&zipError)));
    zip_error_fini(&zipError);
    if (!monitor.Silent)
      MsgDlgOk(GetLangStr(138), text, mtError);
    monitor.Log(text);
    result.Unreadable = true;
    return result;
  }
  TPackExtractor extractor(archive, monitor, destination, recordFile);
  extractor.NewerOnly = newerOnly;
  extractor.FileAttr = fileAttr;
  extractor.UnpackMode = unpackMode;
  if (!extractor.openDestination()) {
    monitor.Log(FormatLangStr(186, {QStringLiteral("-1"), destination, skipTitle(skipOpen), skipText(skipOpen)}));
    zip_discard(archive);
    result.Failed = 1;
    return result;
  }
  const TFileMasks fileMasks(masks.join(u';'));
  const zip_int64_t entries = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < entries && !monitor.AbortFlag; ++i) {
    QCoreApplication::processEvents();
    zip_stat_t status;
    zip_stat_init(&status);
    if (zip_stat_index(archive, zip_uint64_t(i), 0, &status) != 0 || !(status.valid & ZIP_STAT_NAME))
      continue;
    const QString name = QString::fromUtf8(status.name);
    if (name.endsWith(u'/') || name.endsWith(u'\\') || !fileMasks.matches(name))
      continue;
    const qint64 newPosition = monitor.Position() + qint64(status.size);
    const std::optional<QStringList> parts = confinedPath(name);
    const std::optional<TSkipReason> refused =
        !parts || parts->isEmpty() ? std::optional<TSkipReason>(skipUnsafeName) : refusedKind(archive, zip_uint64_t(i));
    if (refused) {
      const QString text = FormatLangStr(186, {QStringLiteral("-1"), name, skipTitle(*refused), skipText(*refused)});
      monitor.Log(text);
      if (!monitor.Silent) {
        const int answer = ShowMessageDialog(GetLangStr(109), text, mtError, {GetLangStr(185), GetLangStr(133)});
        monitor.AbortFlag = answer != 1;
      }
      ++extractor.Result.Failed;
    } else {
      extractor.entry(zip_uint64_t(i), status, *parts);
    }
    monitor.setPosition(newPosition);
  }
  zip_discard(archive);
  return extractor.Result;
}
