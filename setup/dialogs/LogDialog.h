#pragma once
// Shows the warnings and errors of a run, and saves them to a text file.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TLogDialog : public QDialog {
  Q_OBJECT
public:
  explicit TLogDialog(QWidget* parent = nullptr);
  void Fill(const QStringList& aLog, const QString& aCaption);
  int Execute(const QStringList& aLog, const QString& aCaption);
  // Writes the lines to the file; false with the reason on failure.
  bool SaveTo(const QString& fileName, QString* error) const;

  QPlainTextEdit* Memo1;
  QPushButton* okBtn;
  QPushButton* SaveBtn;
  QStatusBar* StatusBar;

private:
  void saveClicked();
};

void ShowLogDialog(const QStringList& aLog, const QString& aCaption);
