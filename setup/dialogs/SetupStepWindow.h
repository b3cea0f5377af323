#pragma once
// A plain window over the step machine: it shows the step the machine waits at with the lines the
// engine hands over, and Back, Next and Exit. It serves until the full wizard with its pages is
// built and closes itself when the run terminates.

#include "StepDriver.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TSetupEngine;

class TSetupStepWindow : public QDialog {
  Q_OBJECT
public:
  explicit TSetupStepWindow(TSetupEngine& engine, QWidget* parent = nullptr);
  ~TSetupStepWindow() override;
  // Starts the machine and runs the window; answers the exit code: 0 when the run finished or the
  // user closed it, 1 when it ended itself unfinished.
  int Execute();
  void StartMachine();

  QLabel* StepLabel;
  QLabel* PictureLabel;
  QPlainTextEdit* InfoMemo;
  QPushButton* InstallBtn;
  QPushButton* UpdateBtn;
  QPushButton* BackBtn;
  QPushButton* NextBtn;
  QPushButton* ExitBtn;

private:
  void onStep(TSetupEngine& engine);
  void retranslate();
  void guarded(const std::function<void()>& move);

  TSetupEngine& fEngine;
  TStepDriver fDriver;
  QTimer* fTimer;
  bool fUserExit = false;
};

// The program's wizard run.
int RunSetupStepWindow(TSetupEngine& engine);
