#include "MainOption.h"

#include "DelimitedList.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "PackFiles.h"
#include "SetupUtils.h"

#include <QFileInfo>

namespace {

bool isSelected(const TSubOption& subOption)
{
  return subOption.State == 1 || subOption.State == 2;
}

}  // namespace

bool TGroupCmdList::AskUserBeforeUpdateGroups() const
{
  for (int i = 0; i < Count(); ++i)
    if ((*this)[i].UserDefine)
      return true;
  return false;
}

qint64 TMainOption::Size() const
{
  qint64 size = 0;
  for (int i = 0; i < SubOption.Count(); ++i)
    if (isSelected(SubOption[i]))
      size += SubOption[i].Size;
  return size;
}

int TMainOption::SelectedOptions() const
{
  int selected = 0;
  for (int i = 0; i < SubOption.Count(); ++i)
    if (isSelected(SubOption[i]))
      ++selected;
  return selected;
}

int TMainOption::State() const
{
  if (SubOption.Count() == 0)
    return -1;
  int highest = 0;
  for (int i = 0; i < SubOption.Count(); ++i)
    highest = std::max(highest, SubOption[i].State);
  if (highest == 1 && SelectedOptions() < SubOption.Count())
    return 2;
  return highest;
}

bool TMainOptionList::AskUserBeforeUpdateGroups() const
{
  for (int i = 0; i < Count(); ++i) {
    const TMainOption& mainOption = (*this)[i];
    for (int j = 0; j < mainOption.SubOption.Count(); ++j)
      if (isSelected(mainOption.SubOption[j]) && mainOption.SubOption[j].GroupCmdList.AskUserBeforeUpdateGroups())
        return true;
  }
  return false;
}

bool TMainOptionList::HasSelectedPackFiles() const
{
  for (int i = 0; i < Count(); ++i) {
    const TMainOption& mainOption = (*this)[i];
    if (mainOption.State() != 1 && mainOption.State() != 2)
      continue;
    for (int j = 0; j < mainOption.SubOption.Count(); ++j) {
      const TSubOption& subOption = mainOption.SubOption[j];
      if (isSelected(subOption) && !subOption.Packfile.isEmpty() && subOption.Files != QLatin1String("$$$$$$$$.$$$"))
        return true;
    }
  }
  return false;
}

namespace {

QStringList pathList(const QString& value)
{
  QStringList items = ListToStrings(DescriptionPath(value));
  items.removeAll(QString());
  return items;
}

qint64 packFileSize(const QStringList& packFiles, const QString& files)
{
  qint64 size = 0;
  for (const QString& packFile : packFiles) {
    const QString path = FindFileNoCase(JoinPath(Globals().SourcePath, packFile));
    if (QFileInfo(path).isFile())
      size += GetZipUncompressedSize(path, files);
  }
  return size;
}

}  // namespace

int UserRightsFlags(const QString& value)
{
  const QString upper = value.toUpper();
  return upper.contains(QLatin1String("POWERUSER")) || upper.contains(QLatin1String("ADMINISTRATOR")) ? 2 : 0;
}

bool CheckOptionUserRights(int flags)
{
  if (flags & 2)
    return IsAdministrator();
  if (flags & 1)
    return IsPowerUser();
  return true;
}

QString NeededUserRightsText(int flags, const QString& caption)
{
  if (flags & 2)
    return FormatLangStr(212, {caption});
  if (flags & 1)
    return FormatLangStr(213, {caption});
  return QString();
}

std::unique_ptr<TOptionItem> TSubOption::Copy() const
{
  auto copy = std::make_unique<TSubOption>(*this);
  copy->OnBeginCopyCommonFile = nullptr;
  return copy;
}

bool TSubOption::LoadFromIniFile(const TIniFile* iniFile, const QString& section, bool, int installMode)
{
  if (!iniFile)
    return false;
  const TIniFile& ini = *iniFile;
  auto text = [&](const char* key, const QString& aDefault = QString()) {
    return ReadIniLangString(ini, section, QLatin1String(key), aDefault);
  };
  auto number = [&](const char* key, int aDefault) { return ini.readInteger(section, QLatin1String(key), aDefault); };
  LibAlias.clear();
  Caption = text("Caption");
  Describe = text("Describe");
  State = number("Selected", 0);
  LibName = DescriptionPath(text("LibName"));
  Files = text("Files", QStringLiteral("*.*"));
  if (Files.isEmpty())
    Files = QStringLiteral("*.*");
  if (State == 1 && Files != QLatin1String("*.*"))
    State = 2;
  FileAttr = quint16(number("FileAttr", 0));
  Packfile = pathList(text("PackFile"));
  DeleteFiles = pathList(text("DeleteFiles"));
  Disk = quint8(number("Disk", 1));
  NewerOnly = ini.readBool(section, QStringLiteral("NewerOnly"), installMode != 1);
  Unpackmode = number("Unpack", 0);
  cleanup = number("CLEANUP", 1);
  cleanupFiles = DescriptionPath(text("CLEANUPFILES"));
  WStationFiles = DescriptionPath(text("WORKSTATIONFILES"));
  WStationCleanupFiles = DescriptionPath(text("WorkStationCleanUpFiles"));
  FileAttrList.clear();
  for (int n = 1;; ++n) {
    const QString rule = text(QStringLiteral("FileAttr%1").arg(n).toLatin1().constData());
    if (rule.isEmpty())
      break;
    FileAttrList << rule;
  }
  CommonFolder = DescriptionPath(text("CommonFolder"));
  Commonfiles = text("CommonFiles");
  WorkStationCommonFolder = DescriptionPath(text("WorkStationCommonFolder"));
  WorkStationCommonFiles = text("WorkStationCommonFiles");
  UserRights = UserRightsFlags(text("UserRights"));
  Size = packFileSize(Packfile, Files);
  return true;
}

bool TSubOption::CheckUserRights() const
{
  return CheckOptionUserRights(UserRights);
}

QString TSubOption::NeededUserRightsStr() const
{
  return NeededUserRightsText(UserRights, Caption);
}

bool TMainOption::LoadFromIniFile(const TIniFile* iniFile, const QString& section)
{
  if (!iniFile)
    return false;
  // The folder is set by the install-folder check; until then it names none.
  Path.clear();
  UserRights = 0;
  Caption = ReadIniLangString(*iniFile, section, QStringLiteral("Caption"), QString());
  Describe = ReadIniLangString(*iniFile, section, QStringLiteral("Describe"), QString());
  RootLib = DescriptionPath(ReadIniLangString(*iniFile, section, QStringLiteral("RootLib"), QString()));
  IsSharedDocuments = iniFile->readBool(section, QStringLiteral("SharedDocuments"), false);
  LibraryAttr = quint16(iniFile->readInteger(section, QStringLiteral("LibraryAttr"), 0));
  UserRights = UserRightsFlags(ReadIniLangString(*iniFile, section, QStringLiteral("UserRights"), QString()));
  return true;
}

bool TMainOption::CheckUserRights() const
{
  return CheckOptionUserRights(UserRights);
}

QString TMainOption::NeededUserRightsStr() const
{
  return NeededUserRightsText(UserRights, Caption);
}
