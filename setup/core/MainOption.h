#pragma once
// The options of an installation: main options, shown as the lines of the option page, each with
// the sub-options that are the installable units.

#include "GroupCmdRec.h"
#include "IniFileCmd.h"
#include "OptionItem.h"

#include <QString>
#include <QStringList>

#include <functional>

class TIniFile;

class TSubOption : public TOptionItem {
public:
  // The copy keeps every field and list; the event is not copied.
  std::unique_ptr<TOptionItem> Copy() const override;

  // Reads [ISubOption<n>.<m>] or [USubOption<n>.<m>]; false without a file.
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section, bool silent, int installMode);
  bool CheckUserRights() const;
  QString NeededUserRightsStr() const;

  std::function<void(const QString& source, const QString& target)> OnBeginCopyCommonFile;
  QString Caption;
  QString Describe;
  QString LibName;
  QString LibAlias;
  QStringList Packfile;
  quint8 Disk = 0;
  QString Files = QStringLiteral("*.*");
  quint16 FileAttr = 0;
  QStringList FileAttrList;  // the file-attribute rules as written, FileAttr1, FileAttr2, ...
  bool NewerOnly = false;
  int Unpackmode = 0;
  qint64 Size = 0;
  int State = 0;  // 0 not selected, 1 selected, 2 selected with only some of its files
  int cleanup = 0;
  QString cleanupFiles;
  int UpdateInifiles = 0;
  TGroupCmdList GroupCmdList;
  TGroupCmdList WStationGrpCmdList;
  TOptionList<TIniFileCmd> IniFileCmdList;  // the edit lines, run before (UpdateInifiles 1) or after (0) unpacking
  QString WStationFiles;
  QString WStationCleanupFiles;
  QStringList DeleteFiles;
  QString CommonFolder;
  QString Commonfiles;
  QString WorkStationCommonFolder;
  QString WorkStationCommonFiles;
  int UserRights = 0;
};

class TMainOption : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TMainOption>(*this); }

  // Reads [IMainOption<n>] or [UMainOption<n>]; false without a file.
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section);
  bool CheckUserRights() const;
  QString NeededUserRightsStr() const;

  qint64 Size() const;
  int SelectedOptions() const;
  int State() const;

  bool IsSharedDocuments = false;
  QString Caption;
  QString Describe;
  QString Path;
  QString RootLib;
  quint16 LibraryAttr = 0;
  TOptionList<TSubOption> SubOption;
  int UserRights = 0;
};

// Rights flags of options and of the system: 1 power user, 2 administrator. A UserRights value
// naming POWERUSER or ADMINISTRATOR asks for the administrator: power users hold its rights on
// every system this runs on.
int UserRightsFlags(const QString& value);
bool CheckOptionUserRights(int flags);
QString NeededUserRightsText(int flags, const QString& caption);

class TMainOptionList : public TOptionList<TMainOption> {
public:
  // Some selected sub-option has a shortcut the user may change.
  bool AskUserBeforeUpdateGroups() const;
  // Some selected sub-option names pack files to unpack, whether or not they can be read.
  bool HasSelectedPackFiles() const;
};
