#include "MainOption.h"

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
