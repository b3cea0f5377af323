/*
 * Holds helpers for reading description texts and looks after the clean-up record. The record is a
 * single in-memory file in a function-local static: OpenCleanUpIni fills it, callers reach it
 * through CleanUpIni, and SaveCleanUpIni writes or drops it. HaltWithCleanUp saves it before it
 * ends the run by an exception.
 */
#include "InstallIni.h"

#include "GlobalDefs.h"
#include "Folders.h"
#include "IniFile.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupHalt.h"
#include "TextFileEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

std::unique_ptr<TIniFile>& cleanUpIni()
{
  static std::unique_ptr<TIniFile> ini;
  return ini;
}

}  // namespace

QString FindFileNoCase(const QString& path)
{
  const QFileInfo info(path);
  if (info.exists())
    return path;
  const QDir folder = info.dir();
  // Only the file name is compared without case; the folder part must match as written. If several
  // names differ just in case, the first one listed wins.
  const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : entries)
    if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
      return folder.filePath(entry);
  return path;
}

QString DescriptionPath(QString value)
{
  return value.replace('\\', '/');
}

QString ReadIniLangString(const TIniFile& iniFile, const QString& section, const QString& key, const QString& aDefault)
{
  // The plain key serves as the default for the language key: with code EN and key Name, EN_Name
  // wins over Name, and Name over aDefault.
  const QString value = iniFile.readString(section, key, aDefault);
  return iniFile.readString(section, QStringLiteral("%1_%2").arg(GetLangCode(), key), value);
}

QStringList ReadTextLines(const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = file.readAll();
  // The pair \r\n stands first, or one such line end would count as two. A text that ends with a
  // line end yields an empty last line.
  static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
  return DecodeText(bytes, DetectTextEncoding(bytes)).split(lineEnd);
}

void OpenCleanUpIni(TSetupEngine* engine)
{
  // The record still open is written first, so that opening the same file again reads its latest
  // state.
  SaveCleanUpIni(engine, true);
  const QString systemPath = Globals().SystemPath;
  if (systemPath.isEmpty()) {
    // Never a record in whatever folder the program happens to run in.
    if (engine)
      engine->Log(QStringLiteral("No system folder: the clean-up record is not kept."));
    return;
  }
  auto ini = std::make_unique<TIniFile>(FindFileNoCase(JoinPath(systemPath, QStringLiteral("CLEANUP.INI"))),
                                        TIniFile::TReading::InMemory);
  if (!QFileInfo::exists(ini->fileName()))
    ini->setEncoding(TTextEncoding::Utf16LE);
  cleanUpIni() = std::move(ini);
}

void SaveCleanUpIni(TSetupEngine* engine, bool write)
{
  // Taking the record out first makes CleanUpIni answer null from here on, even if the write
  // fails. Without write, unsaved changes are lost.
  std::unique_ptr<TIniFile> ini = std::move(cleanUpIni());
  if (!ini || !write)
    return;
  if (!ini->updateFile() && engine)
    engine->LogAndShowMsg(GetLangStr(115), ini->lastError(), mtWarning);
}

TIniFile* CleanUpIni()
{
  return cleanUpIni().get();
}

void HaltWithCleanUp()
{
  CloseInstallIni();
  // No engine is passed, so a failed write goes unreported here.
  SaveCleanUpIni(nullptr, true);
  FreeLanguageModules();
  throw TSetupHalt{1};
}

void ClearSystemDirLists()
{
  TGlobalDefs& g = Globals();
  g.SystemDirList.clear();
  g.InstallRootList.clear();
  g.WsUpdateMarkerFile.clear();
}
