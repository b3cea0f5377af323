#include "ConfinedPath.h"

#include "Folders.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString cleanedAbsolute(const QString& path)
{
  return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool lexicallyBelow(const QString& folder, const QString& path)
{
  if (path == folder || folder == QLatin1String("/"))
    return true;
  return path.startsWith(folder + u'/');
}

// The path with every link of its existing part followed; the part that does not exist yet is
// kept as written. Empty when a link on the way points nowhere.
QString resolved(const QString& cleanPath)
{
  QString existing = cleanPath;
  QString rest;
  while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink() && existing != QLatin1String("/")) {
    const QFileInfo info(existing);
    rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
    existing = info.path();
  }
  const QString real = QFileInfo(existing).canonicalFilePath();
  if (real.isEmpty())
    return QString();
  return rest.isEmpty() ? real : JoinPath(real, rest);
}

void refuse(TSetupEngine& engine, const QString& folder, const QString& path)
{
  const QString text = OutsideFolderText(folder, path);
  engine.LogAndShowMsg(GetLangStr(109), text, mtError);
  engine.MarkRunFailed(text);
}

}  // namespace

QString OutsideFolderText(const QString& folder, const QString& path)
{
  return QStringLiteral("Refused: \"%1\"&&leads out of the folder \"%2\".&&Nothing is written there.").arg(path, folder);
}

bool IsBelowFolder(const QString& folder, const QString& path)
{
  const QString cleanFolder = cleanedAbsolute(folder);
  const QString cleanPath = cleanedAbsolute(path);
  if (!lexicallyBelow(cleanFolder, cleanPath))
    return false;
  const QString realFolder = resolved(cleanFolder);
  const QString realPath = resolved(cleanPath);
  return !realFolder.isEmpty() && !realPath.isEmpty() && lexicallyBelow(realFolder, realPath);
}

QString ConfinedJoin(TSetupEngine& engine, const QString& folder, const QString& name)
{
  const QString path = JoinPath(folder, name);
  return ConfinedOrRefused(engine, folder, path) ? path : QString();
}

bool ConfinedOrRefused(TSetupEngine& engine, const QString& folder, const QString& path)
{
  if (IsBelowFolder(folder, path))
    return true;
  refuse(engine, folder, path);
  return false;
}
