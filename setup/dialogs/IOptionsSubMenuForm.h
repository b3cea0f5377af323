#pragma once
// Lets the user pick the sub-options of one main option and narrow a sub-option's files by masks,
// with the running install size. Works on copies; Ok hands them back to the main option.

#include "MainOption.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSetupEngine;

class TIOptionsSubMenuForm : public QDialog {
  Q_OBJECT
public:
  explicit TIOptionsSubMenuForm(QWidget* parent = nullptr);

  void setSetup(TSetupEngine* engine);
  void setMainOption(TMainOption* mainOption);
  bool IsOptionChanged() const { return fIsOptionChanged; }

  // The pieces of the dialog, public for tests.
  void ToggleRow(int row);
  void SelectAll();
  void ClearAll();
  bool ApplyFileFilter();  // false (message 68 shown, focus kept) for an invalid filter
  static bool IsValidFileFilter(const QString& filter);
  TOptionList<TSubOption>& WorkingList() { return fWorking; }
  qint64 RunningSize() const { return fRunningSize; }
  int SelectedCount() const { return fSelectedCount; }

  QLabel* MainLabel;
  QListWidget* SubMenuListBox;
  QLabel* OptionDetailLabel;
  QPushButton* SelectAllBtn;
  QPushButton* ClearAllBtn;
  QGroupBox* GroupBox1;
  QLineEdit* SelectFilesEdit;
  QLabel* InstallSizeLabel;
  QLabel* FreeDiskSizeLabel;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showRow(int row);
  void setState(TSubOption& subOption, int state);
  void refreshSizeLabel();
  void okClicked();

  TSetupEngine* FSetupEngine = nullptr;
  TMainOption* FMainOption = nullptr;
  TOptionList<TSubOption> fWorking;
  qint64 fRunningSize = 0;
  int fSelectedCount = 0;
  bool fIsOptionChanged = false;
  friend class TSubOptionDelegate;
};
