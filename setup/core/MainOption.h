#pragma once
// The options of an installation: main options, shown as the lines of the option page, each with
// the sub-options that are the installable units.

#include "GroupCmdRec.h"
#include "OptionItem.h"

#include <QString>

class TSubOption : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TSubOption>(*this); }

  QString Caption;
  QString Describe;
  QString LibName;
  QString LibAlias;
  QString Files = QStringLiteral("*.*");
  qint64 Size = 0;
  int State = 0;  // 0 not selected, 1 selected, 2 selected with only some of its files
  TGroupCmdList GroupCmdList;
  int UserRights = 0;
};

class TMainOption : public TOptionItem {
public:
  std::unique_ptr<TOptionItem> Copy() const override { return std::make_unique<TMainOption>(*this); }

  qint64 Size() const;
  int SelectedOptions() const;
  int State() const;

  QString Caption;
  QString Describe;
  QString Path;
  QString RootLib;
  quint16 LibraryAttr = 0;
  TOptionList<TSubOption> SubOption;
  int UserRights = 0;
};

class TMainOptionList : public TOptionList<TMainOption> {
public:
  // Some selected sub-option has a shortcut the user may change.
  bool AskUserBeforeUpdateGroups() const;
};
