#pragma once
// How the GUI-free setup code asks or tells the user: the fixed-button wrappers of the message
// dialog, with their captions from the text table.

#include "SetupMessageSink.h"

int MsgDlgOk(const QString& caption, const QString& message, TMsgDlgType type);
int MsgDlgYesNo(const QString& caption, const QString& message, TMsgDlgType type);
int MsgDlgOkAbort(const QString& caption, const QString& message, TMsgDlgType type);
int MsgDlgRetryIgnoreAbort(const QString& caption, const QString& message, TMsgDlgType type);
