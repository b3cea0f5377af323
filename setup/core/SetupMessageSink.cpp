#include "SetupMessageSink.h"

#include <cstdio>

namespace {

TSetupMessageSink*& currentSink()
{
  static TSetupMessageSink* sink = nullptr;
  return sink;
}

}  // namespace

QStringList MessageLines(const QString& message)
{
  return message.split(QStringLiteral("&&"));
}

void SetMessageSink(TSetupMessageSink* sink)
{
  currentSink() = sink;
}

TSetupMessageSink* MessageSink()
{
  return currentSink();
}

int ShowMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                      const QStringList& buttonCaptions, bool checkBox, const QString& checkCaption,
                      bool* checked)
{
  if (TSetupMessageSink* sink = currentSink())
    return sink->showMessageDialog(caption, message, type, buttonCaptions, checkBox, checkCaption, checked);
  std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(QString(message).replace("&&", " ")));
  return 0;
}

void ShowPlainMessage(const QString& message)
{
  if (TSetupMessageSink* sink = currentSink())
    sink->showPlainMessage(message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int TRecordingMessageSink::showMessageDialog(const QString& caption, const QString& message,
                                             TMsgDlgType type, const QStringList& buttonCaptions,
                                             bool, const QString&, bool*)
{
  messages << TMessage{caption, message, type, buttonCaptions, false};
  return answers.isEmpty() ? 1 : answers.takeFirst();
}

void TRecordingMessageSink::showPlainMessage(const QString& message)
{
  messages << TMessage{QString(), message, mtCustom, {}, true};
}
