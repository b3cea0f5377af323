#pragma once
// Where the GUI-free setup code's messages go: the sink the dialog library installs (tests install
// a recorder), the message dialog with up to four buttons and the plain box.

#include "SetupEngineTypes.h"

#include <QList>
#include <QStringList>

class TSetupMessageSink {
public:
  virtual ~TSetupMessageSink() = default;
  // Answers the number (1 to 4) of the button pressed, or 0 when closed otherwise.
  virtual int showMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                                const QStringList& buttonCaptions, bool checkBox,
                                const QString& checkCaption, bool* checked) = 0;
  // A plain box with an OK button, for the moments when no text table is available.
  virtual void showPlainMessage(const QString& message) = 0;
};

// The lines of a message text, in which "&&" breaks the line.
QStringList MessageLines(const QString& message);

// Installs the sink (none: messages go to the standard error and answer 0).
void SetMessageSink(TSetupMessageSink* sink);
TSetupMessageSink* MessageSink();

int ShowMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                      const QStringList& buttonCaptions, bool checkBox = false,
                      const QString& checkCaption = QString(), bool* checked = nullptr);
void ShowPlainMessage(const QString& message);

// A sink for tests: records every message and answers with the next scripted button (default 1).
class TRecordingMessageSink : public TSetupMessageSink {
public:
  struct TMessage {
    QString caption;
    QString message;
    TMsgDlgType type = mtCustom;
    QStringList buttons;
    bool plain = false;
  };
  QList<TMessage> messages;
  QList<int> answers;

  int showMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                        const QStringList& buttonCaptions, bool checkBox,
                        const QString& checkCaption, bool* checked) override;
  void showPlainMessage(const QString& message) override;
};
