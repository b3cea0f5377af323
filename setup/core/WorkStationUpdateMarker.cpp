#include "WorkStationUpdateMarker.h"

#include "GlobalDefs.h"
#include "IniFile.h"
#include "SetupUtils.h"

#include <QDateTime>
#include <QFileInfo>

// "ws" + the minute of making + ".wsupdate", with "-1", "-2", ... when that name is taken.
void CreateWorkStationUpdateMarker()
{
  TGlobalDefs& g = Globals();
  if (!g.WsUpdateMarkerFile.isEmpty() || g.SystemPath.isEmpty())
    return;
  const QString date = QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyyHHmm"));
  const QString base = JoinPath(g.SystemPath, QStringLiteral("ws") + date);
  QString name = base + QStringLiteral(".wsupdate");
  for (int n = 1; !CreateUnicodeFile(name); ++n) {
    if (!QFileInfo::exists(name) || n > 1000)
      return;
    name = base + QStringLiteral("-%1.wsupdate").arg(n);
  }
  TIniFile marker(name, TIniFile::TReading::Profile);
  marker.writeString(QStringLiteral("WorkStation Update"), QStringLiteral("created"), date);
  marker.updateFile();
  g.WsUpdateMarkerFile = name;
}
