#include "GroupCmdRec.h"

#include "Folders.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "Translate.h"

#include <QFileInfo>

QString TGroupCmdRec::GetFileName() const
{
  return FileName.contains(u'/') ? FileName : JoinPath(StartDir, FileName);
}

QString TGroupCmdRec::GetStartDir() const
{
  if (!StartDir.isEmpty() || !FileName.contains(u'/'))
    return StartDir;
  return QFileInfo(FileName).path();
}

bool TGroupCmdRec::LoadFromIniFile(const TIniFile* iniFile, const QString& section, int k,
                                   const TTranslation* translation, const TSetupEngine* engine)
{
  if (!iniFile)
    return false;
  const QString n = QString::number(k);
  const auto text = [&](const char* key) {
    return ReadIniLangString(*iniFile, section, QLatin1String(key) + n, QString());
  };
  const auto translated = [&](const char* key) {
    const QString value = text(key);
    return translation ? translation->Translate(value) : value;
  };
  const TMacroContext context{engine, nullptr, nullptr, nullptr};
  GroupName = ExpandedMacros(DescriptionPath(text("GroupName")), context);
  FileName = ExpandedMacros(DescriptionPath(text("FileName")), context);
  Arguments = ExpandedMacros(text("Arguments"), context);
  Title = ExpandedMacros(translated("IconTitle"), context);
  OldTitle = ExpandedMacros(translated("OldIconTitle"), context);
  IconPath = ExpandedMacros(DescriptionPath(text("IconPath")), context);
  IconIndex = iniFile->readInteger(section, QStringLiteral("IconIndex") + n, -1);
  StartDir = ExpandedMacros(DescriptionPath(text("StartDir")), context);
  // Every system this runs on has all-users menus.
  CommonGroup = iniFile->readBool(section, QStringLiteral("Common") + n, false);
  DesktopShortCut = iniFile->readInteger(section, QStringLiteral("DesktopShortCut") + n, 0);
  ForceCreate = iniFile->readBool(section, QStringLiteral("ForceCreate") + n, false);
  UserDefine = iniFile->readBool(section, QStringLiteral("UserDefine") + n, !ForceCreate);
  const int command = iniFile->readInteger(section, QStringLiteral("Command") + n, 0);
  Command = command >= grpCreate && command <= grpDelete ? TGroupCmd(command) : grpCreate;
  return true;
}

bool TGroupCmdRec::SaveToIniFile(TIniFile* iniFile, const QString& section, int k) const
{
  if (!iniFile)
    return false;
  const QString n = QString::number(k);
  bool written = iniFile->writeString(section, QStringLiteral("GroupName") + n, GroupName);
  written = iniFile->writeString(section, QStringLiteral("FileName") + n, FileName) && written;
  written = iniFile->writeString(section, QStringLiteral("Arguments") + n, Arguments) && written;
  written = iniFile->writeString(section, QStringLiteral("IconTitle") + n, Title) && written;
  written = iniFile->writeString(section, QStringLiteral("OldIconTitle") + n, OldTitle) && written;
  written = iniFile->writeString(section, QStringLiteral("IconPath") + n, IconPath) && written;
  written = iniFile->writeInteger(section, QStringLiteral("IconIndex") + n, GetIconIndex()) && written;
  written = iniFile->writeString(section, QStringLiteral("StartDir") + n, StartDir) && written;
  written = iniFile->writeBool(section, QStringLiteral("Common") + n, CommonGroup) && written;
  written = iniFile->writeInteger(section, QStringLiteral("DeskTopShortCut") + n, DesktopShortCut) && written;
  written = iniFile->writeBool(section, QStringLiteral("ForceCreate") + n, ForceCreate) && written;
  written = iniFile->writeBool(section, QStringLiteral("UserDefine") + n, UserDefine) && written;
  return iniFile->writeInteger(section, QStringLiteral("Command") + n, int(Command)) && written;
}
