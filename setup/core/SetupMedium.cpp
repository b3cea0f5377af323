#include "SetupMedium.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

bool isBelow(const QString& path, const QString& folder)
{
  return path == folder || folder == QLatin1String("/") || path.startsWith(folder + u'/');
}

// Removable media are mounted below these folders; optical file systems are media wherever they are.
bool isMediumMount(const QString& mountPoint, const QString& fileSystemType)
{
  if (mountPoint.isEmpty() || mountPoint == QLatin1String("/"))
    return false;
  for (const char* place : {"/media", "/run/media", "/mnt"})
    if (mountPoint.startsWith(QLatin1String(place) + u'/'))
      return true;
  return fileSystemType == QLatin1String("iso9660") || fileSystemType == QLatin1String("udf");
}

QString resolvedUpTo(const QString& path, int linksLeft)
{
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  if (!canonical.isEmpty())
    return canonical;
  if (info.isSymLink() && linksLeft > 0)  // a link to something missing goes where it points
    return resolvedUpTo(info.symLinkTarget(), linksLeft - 1);
  const qsizetype slash = path.lastIndexOf(u'/');
  if (slash <= 0)
    return QDir::cleanPath(path);
  return QDir::cleanPath(resolvedUpTo(path.left(slash), linksLeft) + u'/' + path.mid(slash + 1));
}

}  // namespace

TSetupMedium::TSetupMedium(const QString& sourcePath)
{
  const QString source = Resolved(sourcePath);
  const QStorageInfo storage(source);
  fRoot = RootOf(source, storage.isValid() ? storage.rootPath() : QString(), QString::fromLatin1(storage.fileSystemType()));
}

TSetupMedium::TSetupMedium(const QString& sourcePath, const QString& mountPoint, const QString& fileSystemType)
    : fRoot(RootOf(Resolved(sourcePath), Resolved(mountPoint), fileSystemType))
{
}

QString TSetupMedium::RootOf(const QString& sourcePath, const QString& mountPoint, const QString& fileSystemType)
{
  const QString source = QDir::cleanPath(sourcePath);
  const QString mount = QDir::cleanPath(mountPoint);
  return isMediumMount(mount, fileSystemType) && isBelow(source, mount) ? mount : source;
}

QString TSetupMedium::Resolved(const QString& path)
{
  if (path.isEmpty())
    return QString();
  QString absolute = path;
  while (absolute.size() > 1 && absolute.endsWith(u'/'))
    absolute.chop(1);
  if (!absolute.startsWith(u'/'))
    absolute = QDir::currentPath() + u'/' + absolute;
  return resolvedUpTo(absolute, 40);
}

bool TSetupMedium::holds(const QString& path) const
{
  return !fRoot.isEmpty() && !path.isEmpty() && isBelow(Resolved(path), fRoot);
}
