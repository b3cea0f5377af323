#include "SetupMessages.h"

#include "Language.h"

int MsgDlgOk(const QString& caption, const QString& message, TMsgDlgType type)
{
  return ShowMessageDialog(caption, message, type, {GetLangStr(136)});
}

int MsgDlgYesNo(const QString& caption, const QString& message, TMsgDlgType type)
{
  return ShowMessageDialog(caption, message, type, {GetLangStr(111), GetLangStr(112)});
}

int MsgDlgOkAbort(const QString& caption, const QString& message, TMsgDlgType type)
{
  return ShowMessageDialog(caption, message, type, {GetLangStr(136), GetLangStr(164)});
}

int MsgDlgRetryIgnoreAbort(const QString& caption, const QString& message, TMsgDlgType type)
{
  return ShowMessageDialog(caption, message, type, {GetLangStr(121), GetLangStr(119), GetLangStr(164)});
}
