#pragma once
// The moves a wizard makes on the step machine: Next goes on from the page of the current step,
// Back returns to the last step on the back stack, Exit ends the run. The machine itself decides
// what each step does; the driver only knows which call goes on from which page.

#include "SetupEngineTypes.h"

#include <functional>

class TSetupEngine;

class TStepDriver {
public:
  explicit TStepDriver(TSetupEngine& engine);

  // Runs the machine from NextStep. The wizard calls it from its one-shot timer.
  void Run();
  void Next();
  void Back();
  void Exit();
  // Answers of the yes/no pages (the shortcut question, the licence agreement).
  void Yes();
  void No();
  // The Install (1) and Update (2) buttons of the install-or-update page.
  void ChooseInstallMode(int installMode);

  // Set by a window to run the machine later (its 10 ms timer); unset: at once.
  std::function<void()> ScheduleRun;

private:
  void runSoon();
  TSetupEngine& fEngine;
};
