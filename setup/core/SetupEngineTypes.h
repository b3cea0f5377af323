#pragma once
// The enumerations the setup engine, its drivers and the wizard share.

#include <QString>

enum TStepTypes {
  stStart,                       // 0
  stAppRunTest,                  // 1
  stShowWelcomePicture,          // 2
  stInstUpd,                     // 3
  stSelectLanguage,              // 4
  stSetLanguage,                 // 5
  StStartInfo,                   // 6
  stSmallFontTest,               // 7
  stStep8,                       // 8: a number without a step
  stAcceptLicens,                // 9
  stDeftCust,                    // 10
  stIoptions,                    // 11
  stWhereTo,                     // 12
  StReadInstallIniExternals,     // 13
  stInstallFiles,                // 14
  stIconfirm,                    // 15
  StReadInstallIniOptions,       // 16
  stUpdGroups,                   // 17
  stDoUpdGroups,                 // 18
  stDoForceUpdGroups,            // 19
  stUpdUnInstallInfo,            // 20
  stCopyExternals,               // 21
  stExecuteExternals,            // 22
  stCheckWhereTo,                // 23
  stVerifySystemInfoUserRights,  // 24
  stVerifyUserRights,            // 25
  stExecuteChoices,              // 26
  stCleanUpStart,                // 27
  stCleanUpDirInfo,              // 28
  stCleanUpExecute,              // 29
  stCleanUpShowErrors,           // 30
  stFinishGenWorkStation,        // 31
  stFinishCleanUp,               // 32
  stFinalInfo,                   // 33
  stFinish,                      // 34
  stTerminate,                   // 35
  stWait                         // 36
};
constexpr int StepTypeCount = stWait + 1;

enum TStepAction { saNone, saEnter, saLeave, saUpdate };

enum TStepMessage {
  smNone, smSysAdmRightsFailed, smSysPowerRightsFailed, smStartFindSystem, smFindSystem,
  smFoundSystem, smFoundDir, smInitProgressMonitor, smUpdate, smProgressMax, smProgressStep,
  smNoProgressBar, smFromToFile, smFromFile, smUnPackText, smYesNoBtn, smRs_Ask, smRs_RunProg,
  smDiskDrive, smGetProgInfo, smFindFile, smShowErrorLog, smCleanUpExt, smCleanUpFile,
  smCleanUpFolder, smCleanUpGrp, smChoice
};

enum TShowButtonType {
  sbPrevNextExit, sbPrevNext, sbNextExit, sbPrevExit, sbNext, sbExit, sbYesNo, sbYesNoDefault,
  sbOkCancel, sbOkAbort, sbOk, SbCancel, sbContinue, sbAbort, sbStop
};

enum TRunStates {
  rs_getprog, rs_ask, rs_scandrive, rs_runprog, rs_ForceRunprog, rs_getnextprog, rs_extAppIsRunning
};

enum TChoiceStates { ch_ask, ch_set };

// One entry of the wizard's back stack.
struct TPrevStep {
  TStepTypes PrevStep = stStart;
};

// Message types of the setup's message dialogs.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
