#include "CleanUpRecord.h"

#include "Folders.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "SetupUtils.h"
#include "UnInstallInfo.h"
#include "VersionInfo.h"

#include <QFileInfo>

namespace {

bool needsEscape(QChar c, qsizetype at, qsizetype size)
{
  if (c == u'%' || c == u'=' || c == u']' || c.unicode() < 0x20 || c.unicode() == 0x7F)
    return true;
  if (at == 0 && (c == u';' || c == u'['))
    return true;
  return (at == 0 || at == size - 1) && c == u' ';
}

TIniFile* openRecord(TSetupEngine& engine)
{
  return engine.CleanUpIniWriteFailed ? nullptr : CleanUpIni();
}

void write(TSetupEngine& engine, const QString& section, const QString& key, const QString& value)
{
  TIniFile* ini = openRecord(engine);
  if (ini && !ini->writeString(EncodeCleanUpName(section), EncodeCleanUpName(key), value))
    CleanUpIniWriteError(engine);
}

// The running program's copy beside the record is skipped when the one there is newer.
bool setupCopyIsOlder(const QString& source, const QString& target)
{
  const TVersionInfo existing(target);
  if (!QFileInfo::exists(target) || !existing.isVersionInfoFound())
    return true;
  const TVersionInfo running(source);
  if (running.fixedFileVersion() != existing.fixedFileVersion())
    return running.fixedFileVersion() > existing.fixedFileVersion();
  return running.fixedFileBuild() >= existing.fixedFileBuild();
}

void copySetupProgram(TSetupEngine& engine)
{
  const QString target = JoinPath(Globals().SystemPath, QStringLiteral("setup"));
  const QString source = ProgramFileName();
  if (!setupCopyIsOlder(source, target))
    return;
  engine.InfoLines = {source, target};
  engine.NotifyStep(saUpdate, smFromToFile);
  const int result = CopyFileWithAttr(source, target, 0);
  if (result < 0)
    engine.LogAndShowMsg(GetLangStr(138), FormatLangStr(153, {QString::number(result), target, engine.SystemName()}), mtError);
}

}  // namespace

QString EncodeCleanUpName(const QString& name)
{
  QString encoded;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (needsEscape(c, i, name.size()))
      encoded += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    else
      encoded += c;
  }
  return encoded;
}

QString DecodeCleanUpName(const QString& name)
{
  QString decoded;
  for (qsizetype i = 0; i < name.size(); ++i) {
    bool ok = false;
    const int code = name.at(i) == u'%' && i + 2 < name.size() ? name.mid(i + 1, 2).toInt(&ok, 16) : 0;
    if (ok) {
      decoded += QChar(code);
      i += 2;
    } else {
      decoded += name.at(i);
    }
  }
  return decoded;
}

void CleanUpWriteString(TSetupEngine& engine, const QString& section, const QString& key, const QString& value)
{
  write(engine, section, key, value);
}

void CleanUpWriteInteger(TSetupEngine& engine, const QString& section, const QString& key, int value)
{
  write(engine, section, key, QString::number(value));
}

void CleanUpWriteBool(TSetupEngine& engine, const QString& section, const QString& key, bool value)
{
  write(engine, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void CleanUpWriteList(TSetupEngine& engine, const QString& section, const QString& list)
{
  if (!engine.SaveCleanUpInfo)
    return;
  QStringList names = list.split(u';');
  if (!names.isEmpty() && names.last().isEmpty())
    names.removeLast();
  for (const QString& name : names)
    if (!name.isEmpty())
      write(engine, section, name, QString());
}

void CleanUpIniWriteError(TSetupEngine& engine)
{
  if (engine.CleanUpIniWriteFailed)
    return;
  engine.CleanUpIniWriteFailed = true;
  const TIniFile* ini = CleanUpIni();
  engine.LogAndShowMsg(GetLangStr(181), FormatLangStr(201, {ini ? ini->fileName() : QString()}), mtError);
}

void CleanUpRecordFolder(TSetupEngine& engine, const QString& folder, int cleanupValue)
{
  CleanUpWriteInteger(engine, QStringLiteral("Kxv CleanUp Directories"), folder, cleanupValue);
}

void CleanUpRecordFile(TSetupEngine& engine, const QString& folder, const QString& relativePath)
{
  CleanUpWriteString(engine, folder, relativePath, QString());
}

void SaveUninstallExternals(TSetupEngine&, TIniFile* iniFile, const QList<TUnInstallInfo>& list)
{
  const QString section = QStringLiteral("UninstallExternals");
  for (const TUnInstallInfo& entry : list) {
    bool stored = entry.UpdateIniFile(iniFile, section, -1);
    for (int number = 1; !stored && number <= 10; ++number)
      stored = entry.UpdateIniFile(iniFile, section, number);
    if (!stored)
      entry.AddToIniFile(iniFile, section);
  }
}

void CleanUpWriteSystemEntries(TSetupEngine& engine, const QString& flashKey)
{
  const QString head = QStringLiteral("Kxv CleanUp");
  CleanUpWriteString(engine, head, QStringLiteral("System"), engine.SystemName());
  CleanUpWriteString(engine, head, QStringLiteral("Version"), engine.OemVer.isEmpty() ? engine.SystemVer : engine.OemVer);
  CleanUpWriteString(engine, head, QStringLiteral("flash"), engine.FlashStr());
  const TIniFile* description = InstallIni();
  CleanUpWriteString(engine, head, QStringLiteral("CLflash"),
                     description ? ReadIniLangString(*description, QStringLiteral("System Info"), flashKey, engine.FlashStr())
                                 : engine.FlashStr());
  if (engine.OemGui)
    CleanUpWriteBool(engine, head, QStringLiteral("oemgui"), true);
}

void SaveCleanUpInfo(TSetupEngine& engine)
{
  const QString systemPath = Globals().SystemPath;
  if (engine.CopySetupExeFile && !systemPath.isEmpty())
    copySetupProgram(engine);
  if (!engine.SaveCleanUpProgInfo)
    return;
  const QString head = QStringLiteral("Kxv CleanUp");
  CleanUpWriteSystemEntries(engine, QStringLiteral("CLFlash"));
  const TIniFile* description = InstallIni();
  CleanUpWriteString(engine, head, QStringLiteral("Theme"), engine.GetThemeName());
  CleanUpRecordFolder(engine, systemPath, 1);
  CleanUpRecordFile(engine, systemPath, QStringLiteral("setup"));
  CleanUpWriteString(engine, QStringLiteral("Language"), QStringLiteral("LangCode"), GetLangCode());
  const TLanguageChoice& languages = engine.LanguageChoice();
  for (int i = 0; i < languages.count(); ++i)
    if (!languages.option(i).VarName.isEmpty())
      CleanUpWriteString(engine, QStringLiteral("Language"), languages.option(i).VarName, languages.option(i).VarValue);
  if (description) {
    const QString appTest = QStringLiteral("AppTest");
    for (const QString& key : description->readSection(appTest))
      CleanUpWriteString(engine, appTest, key, description->readString(appTest, key, QString()));
  }
  if (TIniFile* ini = openRecord(engine)) {
    engine.Translations().SaveToIniFile(*ini);
    SaveUninstallExternals(engine, ini, engine.UninstallExternals);
  }
}

void WriteUninstallKey(TSetupEngine& engine, TUnInstallInfo& entry, bool saveToCleanUp)
{
  TRegistry registry(TRegistryRoot::LocalMachine);
  entry.UninstallString = ExpandedMacros(entry.UninstallString, {&engine});
  if (registry.openKey(QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + entry.Key, true)) {
    registry.writeString(QStringLiteral("DisplayName"), engine.TranslateText(entry.DisplayName, true));
    registry.writeString(QStringLiteral("Publisher"), engine.TranslateText(entry.Publisher, true));
    registry.writeString(QStringLiteral("Uninstallstring"), entry.UninstallString);
  } else {
    engine.Log(QStringLiteral("The uninstall key cannot be written here: ") + registry.lastError());
  }
  if (saveToCleanUp)
    if (TIniFile* ini = openRecord(engine))
      entry.SaveToIniFile(ini, QStringLiteral("Uninstall"), -1);
}
