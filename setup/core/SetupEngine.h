#pragma once
// Everything the setup program knows during one run, and the machine of 37 steps that drives the
// run: silently (no step handler, one chain of nested steps) or for a wizard (the OnStep handler
// is told of every step and moves the machine on from its buttons).

#include "Agreement.h"
#include "ChoiceItems.h"
#include "CommonFileCmd.h"
#include "MainOption.h"
#include "SetupEngineTypes.h"
#include "SetupLogFile.h"
#include "Translate.h"
#include "UnInstallInfo.h"
#include "WorkStationFileCmd.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>

class TSetupWork;
class TExternalProg;
class TCommonInfo;
class TFileVersionCheck;
class TProgressMonitor;

enum TSetupTheme { thCorp, thPlandor, thGaugera, thQuillon };


class TSetupEngine {
public:
  TSetupEngine();
  ~TSetupEngine();
  TSetupEngine(const TSetupEngine&) = delete;
  TSetupEngine& operator=(const TSetupEngine&) = delete;

  // The machine.
  void ExecuteStep();
  void ExecuteStepIfSilent();
  bool NotifyStep(TStepAction action, TStepMessage message);
  void ExecuteUseDefaultOptions();
  void ExecuteUseCustomOptions();
  // Goes on after an accepted licence agreement (the wizard's Yes).
  void GoOnAfterAcceptLicens();

  // The back stack: UpdatePrevSteps pushes the current step when it is one to come back to;
  // PrevStep pops (stStart when empty); setPrevStep pushes.
  void UpdatePrevSteps();
  TStepTypes PrevStep();
  void setPrevStep(TStepTypes step);
  int PrevStepCount() const { return int(fPrevSteps.size()); }

  static QString GetStepName(TStepTypes step);
  static QString GetStepName(int step);

  // The log and the messages.
  void Log(const QString& logMessage);
  void LogAndShowMsg(const QString& caption, const QString& message, TMsgDlgType type);
  QString LogFileName() const { return fLog.fileName(); }
  void setLogFileName(const QString& fileName) { fLog.setFileName(fileName); }
  static QString MakeLogFileName(const QString& programFile, const QDateTime& now);

  // Texts of the description through its translation tables, macros expanded when translated.
  QString TranslateText(const QString& aText, bool doTranslateVars) const;
  void LoadLanguages(const TIniFile* aIniFile);
  void LoadTranslations(const TIniFile* aIniFile);
  void SetLanguagetoUserVals();
  void SetThemeByName(const QString& aValue);
  QString GetThemeName() const;
  bool CheckSystemUserRights(quint8 flags);

  TAgreement* LicensAgreement() const;
  bool hasLicenseAgreementTest() const;

  QString FlashStr() const { return TranslateText(fFlashStr, true); }
  QString SetupCaption() const { return TranslateText(fSetupCaption, true); }
  QString SystemName() const { return TranslateText(fSystemName, true); }
  QString SystemTitle() const { return TranslateText(fSystemTitle, true); }
  QString WelcomeTitle() const { return TranslateText(fWelcomeTitle, true); }
  QString DefaultBtnCaption() const { return TranslateText(fDefaultBtnCaption, true); }
  QString DefaultLabelCaption() const { return TranslateText(fDefaultLabelCaption, true); }
  QString CustomBtnCaption() const { return TranslateText(fCustomBtnCaption, true); }
  QString CustomLabelCaption() const { return TranslateText(fCustomLabelCaption, true); }

  TLanguageChoice& LanguageChoice() { return *FLanguageChoice; }
  const TLanguageChoice& LanguageChoice() const { return *FLanguageChoice; }
  void setLanguageChoice(std::unique_ptr<TLanguageChoice> choice) { FLanguageChoice = std::move(choice); }
  TTranslation& Translations() { return FTranslation; }
  const TTranslation& Translations() const { return FTranslation; }

  // The work of the later steps (a stand-in that logs until each piece is built).
  TSetupWork& Work() { return *fWork; }
  void setWork(std::unique_ptr<TSetupWork> work);

  // How the run ended: exit code 0 only for a run that reached its finish step and was not
  // marked as failed by the work of a step.
  bool RunFinished() const { return fRunFinished; }
  bool Terminated() const { return fTerminated; }
  // The step the run stopped at: the one that sent it to stTerminate unfinished, else the last.
  TStepTypes StoppedAtStep() const { return fStoppedAt; }
  void MarkRunFailed(const QString& reason);
  bool RunFailed() const { return !fFailureReasons.isEmpty(); }
  const QStringList& FailureReasons() const { return fFailureReasons; }

  // The shortcut dialog of the wizard: false leaves the shortcut out. Unset: no dialog.
  std::function<bool(TGroupCmdRec&)> OnShortCutDialog;

  // A file dialog opened at the folder for a file of the given name: the file picked, empty when
  // none. Unset: none.
  std::function<QString(const QString& folder, const QString& fileName)> OnBrowseForFile;

  // The step handler (the wizard); unset in a silent run.
  std::function<void(TSetupEngine&)> OnStep;

  bool Silent = false;
  bool doLog = false;
  TStepTypes Step = stStart;
  TStepTypes NextStep = stStart;
  TStepMessage StepMessage = smNone;
  TStepAction StepAction = saNone;
  QString Info;
  QStringList InfoLines;
  bool StopRequested = false;  // the wizard's Stop button

  QString CommandLine;  // the whole command line, as logged at the start
  int InstallMode = 0;  // 1 install, 2 update
  int Instmode = 0;     // asked for: 0 ask, 1 install, 2 update
  int DeftCustMode = -1;
  qint64 FreeDiskSpace = 0;
  qint64 Installsize = 0;
  quint8 InstallUserRights = 0;  // 1 power user, 2 administrator
  quint8 UpdateUserRights = 0;
  QString RunOnExit;
  bool DoRunOnExit = false;
  bool ShowWelcomePicture = false;
  bool OemGui = false;
  bool OverrideVersionCheck = false;
  bool AskReboot = false;
  bool ExternalReboot = false;
  bool doReboot = false;
  bool doLogOffOn = false;
  bool cmdLineInstallPath = false;
  bool GroupUpdate = false;
  bool SaveCleanUpInfo = false;
  bool SaveCleanUpProgInfo = false;
  bool CopySetupExeFile = false;
  bool LicensAgreementTest = false;
  bool EncodeSysDir = false;
  bool CleanUpErrors = false;
  QStringList CleanUpErrorList;  // what the clean-up could not remove, each line once
  QStringList CleanUpDirList;    // the recorded folders, shown before the clean-up
  bool CopyExtProg2Net = false;
  QString DiskDrive;      // the folder the external program at ExtProgIndex is run from
  QString FoundFile;      // what the last file search found
  QString ScandirSystem;  // what the last file search looked for, for its question
  int ExtProgIndex = 0;
  int ChoiceIndex = 0;
  TChoiceStates ChoiceState = ch_ask;
  TRunStates RunExtState = rs_getprog;
  TSetupTheme Theme = thCorp;
  int ScreenLogicalDpi = 96;
  QImage WelcomePicture;  // the description's welcome picture
  QStringList ErrorLog;
  TUnInstallInfo UninstallInfo;
  std::unique_ptr<TGroupCmdRec> CleanUpGrp;  // the clean-up entry of the program group, none when not described
  QList<std::shared_ptr<TFileVersionCheck>> VersionCheckList;
  QList<TUnInstallInfo> UninstallExternals;
  QList<TUnInstallInfo> WorkStationUninstallExternals;
  bool CleanUpIniWriteFailed = false;  // the first failed write of the clean-up record stops all later ones
  bool IsUnpacking = false;
  TProgressMonitor* ProgressMonitor = nullptr;  // while the files are installed
  TGroupCmdList WorkStationGroupCmdList;
  QStringList WorkStationFiles;
  QStringList WorkStationCleanupFiles;
  TCommonFileList WorkStationCommonFiles;
  QList<TWorkStationFileCmd> WorkStationCopyFiles;  // what a workstation setup copies
  TOptionList<TIniFileCmd> WorkStationIniFiles;     // the edit lines a workstation setup runs
  QMap<QString, std::shared_ptr<TAgreement>> LicensAgreementList;

  QString fFlashStr, fSetupCaption, fSystemName, fSystemTitle, fWelcomeTitle;
  QString SystemVer, SystemFileVer, OemVer, OemFileVer;
  QString fDefaultBtnCaption, fDefaultLabelCaption, fCustomBtnCaption, fCustomLabelCaption;

  TMainOptionList* MainOptionList = nullptr;  // the one in use: the normal or the custom list
  std::unique_ptr<TMainOptionList> NormalMainOptionList;
  std::unique_ptr<TMainOptionList> CustomMainOptionList;
  QList<std::shared_ptr<TExternalProg>> ExternalProgList;
  QList<std::shared_ptr<TCommonInfo>> StartInfoList;
  QList<std::shared_ptr<TCommonInfo>> FinalInfoList;
  QList<std::shared_ptr<TChoice>> ChoiceList;
  // The choice at ChoiceIndex, none when the index lies outside the list.
  TChoice* SelectedChoice() const
  {
    return ChoiceIndex >= 0 && ChoiceIndex < ChoiceList.size() ? ChoiceList.at(ChoiceIndex).get() : nullptr;
  }

  // Rights tests, replaceable so that tests need not run as another user.
  std::function<bool()> AdministratorTest;
  std::function<bool()> PowerUserTest;

private:
  void runStep();
  void continueWith(TStepTypes next);
  bool networkOnly() const;
  void stepStart();
  void stepAppRunTest();
  void stepInstUpd();
  void stepSelectLanguage();
  void stepSetLanguage();
  void stepStartInfo();
  void stepSmallFontTest();
  void stepAcceptLicens();
  void stepDeftCust();
  void stepReadExternals();
  void stepInstallFiles();
  void stepIconfirm();
  void stepReadOptions();
  void stepUpdGroups();
  void stepUpdUnInstallInfo();
  void stepCopyExternals();
  void stepExecuteExternals();
  void stepCheckWhereTo();
  void stepVerifySystemInfoUserRights();
  void stepVerifyUserRights();
  void stepExecuteChoices();
  void stepCleanUpExecute();
  void stepFinalInfo();
  void stepFinish();
  void stepTerminate();
  void fillFinishLines();

  QList<TPrevStep> fPrevSteps;
  std::unique_ptr<TSetupWork> fWork;
  std::unique_ptr<TLanguageChoice> FLanguageChoice;
  TTranslation FTranslation;
  TSetupLogFile fLog;
  bool fRunFinished = false;
  bool fTerminated = false;
  TStepTypes fStoppedAt = stStart;
  QStringList fFailureReasons;
};

// The process's one engine, made and freed by the program's main block.
TSetupEngine*& SetupEngine();
// The program file of the running process (settable for tests).
QString ProgramFileName();
void SetProgramFileName(const QString& fileName);
