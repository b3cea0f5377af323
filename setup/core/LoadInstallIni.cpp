#include "LoadInstallIni.h"

#include "Choice.h"
#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupUtils.h"
#include "WelcomeImage.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString systemInfo = QStringLiteral("System Info");

QString langString(const TIniFile& ini, const QString& section, const char* key, const QString& aDefault = QString())
{
  return ReadIniLangString(ini, section, QLatin1String(key), aDefault);
}

// A ";"-list of folders with its first entry selected (-1 when empty).
void readFolderList(TSelectableList& list, const TIniFile& ini, const char* key)
{
  list.Items = ListToStrings(DescriptionPath(langString(ini, systemInfo, key)));
  list.Items.removeAll(QString());
  list.Selected = list.Items.isEmpty() ? -1 : 0;
}

void readFolders(TSetupEngine& engine, const TIniFile& ini)
{
  TGlobalDefs& g = Globals();
  readFolderList(g.InstallRootList, ini, "InstallRoot");
  readFolderList(g.SystemDirList, ini, "SystemDir");
  if (g.SetupMode != 3 && !g.InstallPathFromCommandLine)
    g.InstallPath = DescriptionPath(langString(ini, systemInfo, "InstallDrive", g.InstallPath));
  if (g.SetupMode == 2)
    g.InstallPath = DescriptionPath(langString(ini, systemInfo, "WorkStationDrive", g.InstallPath));
  ExpandMacros(g.InstallPath, {&engine});
  QString root = langString(ini, systemInfo, "WorkStationRoot");
  if (root.size() >= 2 && root.startsWith('"') && root.endsWith('"'))
    root = root.mid(1, root.size() - 2);
  g.WorkStationRoot = DescriptionPath(root);
  if (g.SetupMode == 3 && g.InstallPath.isEmpty())
    g.InstallPath = JoinPath(DefaultInstallPath(), g.WorkStationRoot);
}

void readNames(TSetupEngine& engine, const TIniFile& ini)
{
  engine.fSystemName = langString(ini, systemInfo, "Name", QStringLiteral("SystemName"));
  engine.fSystemTitle = langString(ini, systemInfo, "Title", engine.fSystemName);
  engine.fWelcomeTitle = langString(ini, systemInfo, "WelcomeTitle", engine.fSystemTitle);
  engine.SetThemeByName(langString(ini, systemInfo, "Theme"));
  engine.fSetupCaption = FormatLangStr(65, {engine.fSystemName});
  engine.SaveCleanUpInfo = ini.readBool(systemInfo, QStringLiteral("SaveCleanUp"), true);
  engine.SaveCleanUpProgInfo = ini.readBool(systemInfo, QStringLiteral("SaveProgInfo"), true);
  engine.CopySetupExeFile = ini.readBool(systemInfo, QStringLiteral("CopySetup"), true);
  engine.EncodeSysDir = ini.readBool(systemInfo, QStringLiteral("EncodeSysDir"), false);
  engine.OemGui = ini.readBool(systemInfo, QStringLiteral("OemGui"), false);
  engine.InstallUserRights = quint8(UserRightsFlags(langString(ini, systemInfo, "IUserRights")));
  engine.UpdateUserRights = quint8(UserRightsFlags(langString(ini, systemInfo, "UUserRights")));
}

void readVersions(TSetupEngine& engine, const TIniFile& ini)
{
  engine.SystemVer = langString(ini, systemInfo, "Version", QStringLiteral("x.xx"));
  SetSystemVar(QStringLiteral("SysVer"), engine.SystemVer);
  engine.SystemFileVer = langString(ini, systemInfo, "FileVersion");
  SetSystemVar(QStringLiteral("SysFileVer"), engine.SystemFileVer);
  engine.OemVer = langString(ini, systemInfo, "OEMVersion");
  if (!engine.OemVer.isEmpty())
    SetSystemVar(QStringLiteral("OemVer"), engine.OemVer);
  engine.OemFileVer = langString(ini, systemInfo, "OemFileVersion");
  if (!engine.OemFileVer.isEmpty())
    SetSystemVar(QStringLiteral("OemFileVer"), engine.OemFileVer);
  const QString flash = ExpandedMacros(langString(ini, systemInfo, "Flash"), {&engine});
  const QString workStationFlash = ExpandedMacros(langString(ini, systemInfo, "WSFlash", flash), {&engine});
  const quint8 mode = Globals().SetupMode;
  if (mode == 0)
    engine.fFlashStr = flash;
  else if (mode == 2 || mode == 3)
    engine.fFlashStr = workStationFlash;
}

void storeAgreement(TSetupEngine& engine, const QStringList& lines, const QString& code, const QString& begin,
                    const QString& end, int size)
{
  bool found = false;
  for (const QString& line : lines)
    found = found || line.compare(begin, Qt::CaseInsensitive) == 0;
  // Two language lines with one code: the first agreement stays.
  if (!found || engine.LicensAgreementList.contains(code))
    return;
  auto agreement = std::make_shared<TAgreement>();
  agreement->Agreement = ExtractIniBlock(lines, begin, end);
  agreement->AgreementSize = size;
  engine.LicensAgreementList.insert(code, agreement);
}

void readMediaBlocks(TSetupEngine& engine, const TIniFile& ini, const QString& aftmode)
{
  const QString media = QStringLiteral("Media");
  const int blocks = ini.readInteger(media, QStringLiteral("blocks"), -1);
  engine.LicensAgreementTest = !aftmode.isEmpty() || blocks != -1;
  const QStringList lines = ReadTextLines(Globals().InstallIniFileName);
  engine.LicensAgreementList.clear();
  storeAgreement(engine, lines, QStringLiteral("DEFAULT"), QStringLiteral("[Licens Agreement]"),
                 QStringLiteral("[End Licens Agreement]"), blocks);
  const TLanguageChoice& languages = engine.LanguageChoice();
  for (int i = 0; i < languages.count(); ++i) {
    const QString code = languages.option(i).VarValue;
    storeAgreement(engine, lines, code, '[' + code + QStringLiteral(" Licens Agreement]"),
                   '[' + code + QStringLiteral(" End Licens Agreement]"),
                   ini.readInteger(media, code + QStringLiteral("_blocks"), -1));
  }
  LoadWelcomeImage(lines, &engine);
}

void setFreeDiskSpace(TSetupEngine& engine)
{
  const qint64 free = GetDiskFree(QDir::currentPath());
  engine.FreeDiskSpace = free < 0 ? qint64(2147483648LL) : free;
}

}  // namespace

void ShowIniError(int code, const QString& text, TSetupEngine& engine)
{
  QString message;
  switch (code) {
    case 1: message = GetLangStr(1); break;
    case 46: message = FormatLangStr(46, {QFileInfo(Globals().InstallIniFileName).fileName()}); break;
    case 47: message = FormatLangStr(47, {text, QFileInfo(Globals().InstallIniFileName).fileName()}); break;
    default: message = text; break;
  }
  engine.LogAndShowMsg(GetLangStr(138), message, mtError);
}

QStringList ExtractIniBlock(const QStringList& lines, const QString& beginLine, const QString& endLine)
{
  int begin = -1;
  int end = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (begin < 0 && lines.at(i).compare(beginLine, Qt::CaseInsensitive) == 0)
      begin = i;
    if (end < 0 && lines.at(i).compare(endLine, Qt::CaseInsensitive) == 0)
      end = i;
  }
  if (begin < 0 || (end >= 0 && end < begin))
    return {};
  return lines.mid(begin + 1, (end < 0 ? int(lines.size()) : end) - begin - 1);
}

void LoadSystemInfo(TSetupEngine& engine)
{
  const TIniFile* ini = InstallIni();
  if (!ini || !QFileInfo(Globals().InstallIniFileName).isFile()) {
    ShowIniError(46, QString(), engine);
    return;
  }
  readVersions(engine, *ini);
  readFolders(engine, *ini);
  readNames(engine, *ini);
  const quint8 mode = Globals().SetupMode;
  const QString aftmode = langString(*ini, systemInfo, "aftmode");
  if (engine.Instmode == 0)
    engine.Instmode = ini->readInteger(systemInfo, QStringLiteral("Installmode"), 0);
  if (engine.Instmode == 0)
    engine.InstallMode = 2;
  if (mode == 0)
    readMediaBlocks(engine, *ini, aftmode);
  const QString uninstall = QStringLiteral("UnInstall");
  engine.UninstallInfo.Key = langString(*ini, uninstall, "Key");
  engine.UninstallInfo.DisplayName = ExpandedMacros(langString(*ini, uninstall, "DisplayName"), {&engine});
  engine.UninstallInfo.Publisher = langString(*ini, uninstall, "Publisher");
  engine.UninstallInfo.UninstallString = langString(*ini, uninstall, "UninstallString");
  setFreeDiskSpace(engine);
}

namespace {

template <class TInfo>
void loadInfoPages(QList<std::shared_ptr<TCommonInfo>>& list, const TIniFile& ini, const QString& section)
{
  list.clear();
  auto page = std::make_shared<TInfo>();
  if (page->LoadFromIniFile(&ini, section))
    list << page;
  for (int n = 1;; ++n) {
    auto numbered = std::make_shared<TInfo>();
    if (!numbered->LoadFromIniFile(&ini, section + QString::number(n)))
      break;
    list << numbered;
  }
}

void readDialogs(TSetupEngine& engine, const TIniFile& ini, const QString& section)
{
  engine.fDefaultBtnCaption = langString(ini, section, "DefaultBtn", GetLangStr(16));
  engine.fDefaultLabelCaption = langString(ini, section, "DefaultLabel", GetLangStr(26));
  engine.fCustomBtnCaption = langString(ini, section, "CustomBtn", GetLangStr(17));
  engine.fCustomLabelCaption = langString(ini, section, "CustomLabel", GetLangStr(27));
  if (engine.DeftCustMode == -1)
    engine.DeftCustMode = ini.readInteger(section, QStringLiteral("DeftCustMode"), 0);
}

// Reads the sub-options of main option n; false when it ends up with none.
bool loadSubOptions(TSetupEngine& engine, const TIniFile& ini, TMainOption& mainOption, const QString& prefix, int n)
{
  for (int m = 1;; ++m) {
    const QString section = QStringLiteral("%1SubOption%2.%3").arg(prefix).arg(n).arg(m);
    auto subOption = std::make_unique<TSubOption>();
    const bool loaded = subOption->LoadFromIniFile(&ini, section, engine.Silent, engine.InstallMode);
    if (!loaded || subOption->Caption.isEmpty()) {
      if (mainOption.SubOption.Count() == 0 && loaded)
        ShowIniError(47, section, engine);
      return mainOption.SubOption.Count() > 0;
    }
    mainOption.SubOption.Add(std::move(subOption));
  }
}

}  // namespace

bool LoadOptions(TSetupEngine& engine)
{
  engine.Installsize = 0;
  const TIniFile* ini = InstallIni();
  if (!ini || !QFileInfo(Globals().InstallIniFileName).isFile()) {
    ShowIniError(46, QString(), engine);
    return false;
  }
  const QString prefix = engine.InstallMode == 2 ? QStringLiteral("U") : QStringLiteral("I");
  readDialogs(engine, *ini, prefix + QStringLiteral("Dialogs"));
  loadInfoPages<TStartInfo>(engine.StartInfoList, *ini, prefix + QStringLiteral("StartInfo"));
  loadInfoPages<TFinalInfo>(engine.FinalInfoList, *ini, prefix + QStringLiteral("FinalInfo"));
  LoadChoices(engine, ini, QStringLiteral("Choice"));
  engine.NormalMainOptionList = std::make_unique<TMainOptionList>();
  engine.MainOptionList = engine.NormalMainOptionList.get();
  for (int n = 1;; ++n) {
    const QString section = QStringLiteral("%1MainOption%2").arg(prefix).arg(n);
    auto mainOption = std::make_unique<TMainOption>();
    if (!mainOption->LoadFromIniFile(ini, section) || mainOption->Caption.isEmpty()) {
      if (n == 1) {
        ShowIniError(47, section, engine);
        return false;
      }
      break;
    }
    if (!loadSubOptions(engine, *ini, *mainOption, prefix, n))
      return false;
    if (mainOption->State() == 1 || mainOption->State() == 2)
      engine.Installsize += mainOption->Size();
    engine.NormalMainOptionList->Add(std::move(mainOption));
  }
  setFreeDiskSpace(engine);
  return true;
}
