#pragma once
// One program-group command of the install description: a shortcut to make, rename or remove.

#include "OptionItem.h"

#include <QString>

class TIniFile;
class TSetupEngine;
class TTranslation;

enum TGroupCmd { grpCreate, grpRename, grpDelete };

class TGroupCmdRec : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TGroupCmdRec>(*this); }

  // Entry k of a section: GroupName<k>, FileName<k>, ... Command<k>; the texts with the language
  // override, the titles translated, the macros expanded. False without a file.
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section, int k, const TTranslation* translation,
                       const TSetupEngine* engine = nullptr);
  bool SaveToIniFile(TIniFile* iniFile, const QString& section, int k) const;

  QString CmdLine() const { return Arguments.isEmpty() ? FileName : FileName + u' ' + Arguments; }
  QString GetFileName() const;  // FileName, below StartDir when it has no folder part
  QString GetStartDir() const;  // StartDir, else the folder part of FileName
  int GetIconIndex() const { return IconIndex < 0 ? 0 : IconIndex; }
  QString GetIconIndexstr() const { return IconIndex < 0 ? QString() : QString::number(IconIndex); }

  QString GroupName;
  QString FileName;
  QString Arguments;
  QString Title;
  QString OldTitle;
  QString StartDir;
  QString IconPath;
  int IconIndex = -1;
  bool CommonGroup = false;
  int DesktopShortCut = 0;  // 0 group only, 1 group and desktop, 2 desktop only, 3 the folder GroupName
  bool ForceCreate = false;
  bool UserDefine = false;
  TGroupCmd Command = grpCreate;
};

class TGroupCmdList : public TOptionList<TGroupCmdRec> {
public:
  bool AskUserBeforeUpdateGroups() const;
};
