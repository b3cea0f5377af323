#pragma once
// One program-group command of the install description: a shortcut to make, rename or remove.

#include "OptionItem.h"

#include <QString>

enum TGroupCmd { grpCreate, grpRename, grpDelete };

class TGroupCmdRec : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TGroupCmdRec>(*this); }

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
