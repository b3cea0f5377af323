#include "StepDriver.h"

#include "SetupEngine.h"
#include "SetupWork.h"

TStepDriver::TStepDriver(TSetupEngine& engine) : fEngine(engine) {}

void TStepDriver::Run()
{
  fEngine.ExecuteStep();
}

void TStepDriver::runSoon()
{
  if (ScheduleRun)
    ScheduleRun();
  else
    Run();
}

void TStepDriver::Next()
{
  fEngine.UpdatePrevSteps();
  switch (fEngine.Step) {
    case stDeftCust:
      fEngine.ExecuteUseDefaultOptions();
      return;
    case stAcceptLicens:
      fEngine.GoOnAfterAcceptLicens();
      return;
    case stExecuteChoices:
      fEngine.Work().ExecuteChoices(fEngine);
      return;
    case stCheckWhereTo:
      fEngine.NextStep = stCheckWhereTo;
      break;
    case stFinish:
    case stFinishCleanUp:
      fEngine.NextStep = stTerminate;
      break;
    default:
      break;  // the step has set the step that follows its page
  }
  runSoon();
}

void TStepDriver::Back()
{
  fEngine.NextStep = fEngine.PrevStep();
  runSoon();
}

void TStepDriver::Exit()
{
  fEngine.NextStep = stTerminate;
  runSoon();
}

void TStepDriver::Yes()
{
  if (fEngine.Step == stUpdGroups)
    fEngine.NextStep = stDoUpdGroups;
  Next();
}

void TStepDriver::No()
{
  if (fEngine.Step == stUpdGroups) {
    fEngine.NextStep = stDoForceUpdGroups;
    runSoon();
    return;
  }
  Exit();
}

void TStepDriver::ChooseInstallMode(int installMode)
{
  fEngine.InstallMode = installMode;
  Next();
}
