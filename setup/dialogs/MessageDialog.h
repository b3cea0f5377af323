#pragma once
// The setup's message dialog: an icon, the text cut into lines at "&&", an optional check box and
// up to four buttons that answer their number (Escape or the close box answer 0).

#include "SetupMessages.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

class TMessageDialog : public QDialog {
  Q_OBJECT
public:
  explicit TMessageDialog(QWidget* parent = nullptr);

  // Prepares the dialog without showing it (Execute shows it modally).
  void Prepare(const QString& caption, const QString& message, TMsgDlgType type, const QStringList& buttonCaptions,
               bool checkBox, const QString& checkCaption, bool checked);
  int Execute(const QString& caption, const QString& message, TMsgDlgType type, const QStringList& buttonCaptions,
              bool checkBox, const QString& checkCaption, bool* checked);

  int LineCount = 0;
  bool ButtonClicked = false;
  TMsgDlgType DlgType = mtCustom;
  int LongestLine = 0;
  int FGwidth = 0;

private:
  QLabel* Glyph;
  QVBoxLayout* fLines;
  QWidget* CheckboxPanel;
  QCheckBox* CheckBox1;
  QList<QPushButton*> fButtons;
};

// Shows the message dialogs of the GUI-free code in windows.
class TMessageDialogSink : public TSetupMessageSink {
public:
  int showMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                        const QStringList& buttonCaptions, bool checkBox, const QString& checkCaption,
                        bool* checked) override;
  void showPlainMessage(const QString& message) override;
};
