#include "SetupLogFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TSetupLogFile::~TSetupLogFile()
{
  close();
}

void TSetupLogFile::setFileName(const QString& fileName)
{
  close();
  fName = fileName;
  fErrorReported = false;
}

void TSetupLogFile::close()
{
  if (fFd >= 0)
    ::close(fFd);
  fFd = -1;
}

bool TSetupLogFile::open(QString* error)
{
  const QByteArray path = QFile::encodeName(fName);
  fFd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fFd < 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  struct stat status {};
  if (::fstat(fFd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
      status.st_uid != ::geteuid()) {
    *error = QStringLiteral("%1 is not a log file of this user").arg(fName);
    close();
    return false;
  }
  // Other writers that lock are kept out for the run.
  if (::flock(fFd, LOCK_EX | LOCK_NB) != 0) {
    *error = QString::fromLocal8Bit(std::strerror(errno));
    close();
    return false;
  }
  return true;
}

bool TSetupLogFile::write(const QByteArray& bytes, QString* error)
{
  if (fFd < 0 && !open(error))
    return false;
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fFd, bytes.constData() + done, size_t(bytes.size() - done));
    if (written < 0) {
      if (errno == EINTR)
        continue;
      *error = QString::fromLocal8Bit(std::strerror(errno));
      return false;
    }
    done += written;
  }
  return true;
}

void TSetupLogFile::append(const QString& line)
{
  if (fName.isEmpty())
    return;
  QString error;
  if (write(line.toUtf8() + "\r\n", &error))
    return;
  QString ignored;
  if (!write(error.toUtf8() + "\r\n", &ignored) && !fErrorReported)
    std::fprintf(stderr, "%s: %s\n", qPrintable(fName), qPrintable(error));
  fErrorReported = true;
}
