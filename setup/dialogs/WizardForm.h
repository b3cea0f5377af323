#pragma once
// The setup wizard: the step-by-step window over the engine's step machine. The engine decides
// what happens next; the wizard shows the page of the current step, sets its buttons and lets the
// machine run on from its 10 ms timer, so that no notification re-enters the machine.

#include "SetupEngineTypes.h"

#include <QDialog>

#include <functional>
#include <map>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QTimer;
class TExternalProg;
class TMainOption;
class TSetupEngine;

class TWizardForm : public QDialog {
  Q_OBJECT
public:
  explicit TWizardForm(TSetupEngine& engine, QWidget* parent = nullptr);
  ~TWizardForm() override;

  // Runs the window until the run ends; the exit code as the program answers it.
  int Execute();

  TSetupEngine& Setup() const { return fSetup; }
  void StateMachineRun();
  void Showbuttons(TShowButtonType showbutton);
  void InitGui(bool useOemGui);
  void SetWelcomePicture(bool onOff);
  void SetupStep(TSetupEngine& sender);

  void NextBtnClick();
  void PrevBtnClick();
  void ExitBtnClick();
  void CancelBtnClick();
  void OkBtnClick();
  void YesBtnClick();
  void NoBtnClick();
  void CustomBtnClick();
  void DefaultBtnClick();
  void BrowseBtnClick();
  void ChDirBtnClick();
  void PathEditExit();
  // A click on the option list; aInCheckBox tells whether it fell into the check-box column.
  void MainMenuListBoxClick(bool inCheckBox);
  void ShowSubOptions();
  void RBChoiceClick(int index);  // 0-3 the radio buttons, -1 the combo box
  void RBClick(int index);        // the external program's radio buttons 0-3

  // A folder picker (title, start folder) answering the folder or empty; tests replace it.
  std::function<QString(const QString&, const QString&)> BrowseForFolder;
  // The sub-option dialog for one option: true when the option changed; tests replace it.
  std::function<bool(TMainOption&)> EditSubOptions;

  // The frame.
  QWidget* Logo;
  QLabel* BannerImage;
  QLabel* FlashTitle;
  QWidget* PageTitlePanel;
  QLabel* WelcomeImage;
  QStackedWidget* PageControl;
  QLabel* CopyrightPanel;
  QPushButton* OkBtn;
  QPushButton* PrevBtn;
  QPushButton* NextBtn;
  QPushButton* ExitBtn;
  QPushButton* YesBtn;
  QPushButton* NoBtn;
  QPushButton* CancelBtn;

  // The pages and the controls other code reads.
  QWidget *Loadini, *InstUpd, *Whereto, *DeftCust, *Options, *confirm, *install, *infopage, *ErrorCleanup,
      *RunExternals, *FindProg, *InfoCleanUp, *LicensAgreement, *RichEditInfoPage, *ChoicePage;
  QLabel* inifileLabel;
  QLabel* InstUpdLabel;
  QRadioButton* InstallRadioBtn;
  QRadioButton* UpdateRadioBtn;
  QLabel* WhereToLabel;
  QLineEdit* InstallPathEdit;
  QPushButton* BrowseBtn;
  QPushButton* CustomBtn;
  QPushButton* DefaultBtn;
  QLabel* CustomLabel;
  QLabel* DefaultLabel;
  QLabel* MainLabel;
  QListWidget* MainMenuListBox;
  QLabel* OptionDetailLabel;
  QLabel* OptionSelectedLabel;
  QPushButton* ChangeOptionBtn;
  QLabel* ISLabel;
  QLabel* InstallSizeLabel;
  QLabel* DSLabel;
  QLabel* FreeDiskSizeLabel;
  QWidget* GroupBox2;
  QLabel* GroupBox2Caption;
  QLineEdit* PathEdit;
  QPushButton* ChDirBtn;
  QLabel* ConfirmTitle;
  QListWidget* ConFirmListBox;
  QLabel* ErrorLabel;
  QLabel* UnpackText;
  QLabel* FromFileInfoText;
  QLabel* FromFileLabel;
  QLabel* ToFileInfoText;
  QLabel* ToFileLabel;
  QProgressBar* ProgressBar1;
  QLabel* InfoLabel1;
  QLabel* InfoLabel2;
  QLabel* InfoLabel3;
  QPlainTextEdit* Memo1;
  QWidget* grpRunExtInsertGrpBox;
  QWidget* grpRunExtInfoGrpBox;
  QLabel* insertLabel;
  QLabel* DescribeLabel;
  QLabel* DiskIdLabel;
  QLabel* Inlabel;
  QLabel* DiskDrivePanel;
  QPushButton* BrowseExt;
  QLabel* RunInfoLabel[4];
  QRadioButton* RB[4];
  QLabel* FindDescLabel;
  QLabel* FindPathLabel;
  QLabel* InfoCleanUpLabel;
  QListWidget* CleanupDirList;
  QLabel* LicensLabel1;
  QPlainTextEdit* LicensMemo;
  QLabel* LicensLabel2;
  QTextEdit* reInfo;
  QLabel* ChoiceGrpBoxCaption;
  QLabel* ChoiceInfo;
  QRadioButton* RBChoice[4];
  QComboBox* ChoiceComboBox;

  // The cursors of the start and final information pages.
  int StartInfoindex = 0;
  int FinalInfoindex = 0;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

private:
  using THandler = void (TWizardForm::*)(TSetupEngine&);
  static const std::map<TStepTypes, THandler>& Handlers();

  // Building the window.
  void BuildFrame();
  QWidget* BuildNavigator();
  void BuildLoadPages();
  void BuildOptionPages();
  void BuildWheretoPage();
  void BuildDeftCustPage();
  void BuildOptionsPage();
  QWidget* BuildOptionDetail();
  void BuildOptionFolder();
  QGridLayout* BuildSizeRows();
  void BuildFindProgPage();
  void BuildProgressPages();
  void BuildConfirmPage();
  void BuildInstallPage();
  void BuildInfoPage();
  void BuildCleanUpPages();
  void BuildRunExternalsPage();
  void BuildRunExternalsInsertBox();
  void BuildRunExternalsInfoBox();
  void BuildInfoPages();
  QWidget* AddPage(const QString& name);
  void SetLanguageTexts();
  void ShowPage(QWidget* page);
  void Guarded(const std::function<void()>& move);
  void RepaintNow();
  bool AskExitDuringRun();

  // Frame and load steps.
  void StepStart(TSetupEngine& engine);
  void StepSetLanguage(TSetupEngine& engine);
  void StepSmallFontTest(TSetupEngine& engine);
  void StepReadInstallIniOptions(TSetupEngine& engine);
  void StepReadInstallIniExternals(TSetupEngine& engine);
  void StepTerminate(TSetupEngine& engine);

  // Options and folders.
  void StepDeftCust(TSetupEngine& engine);
  void StepIoptions(TSetupEngine& engine);
  void StepWhereTo(TSetupEngine& engine);
  void StepCheckWhereTo(TSetupEngine& engine);
  void SetOptionsPageTexts();
  void UpdateOptionDetail();
  void EnableNextBySize();
  void SetOptionPath(const QString& path);
  TMainOption* CurrentMainOption() const;
  QString PickFolder(const QString& start);

  // Confirmation, progress, external programs and clean-up.
  void StepIconfirm(TSetupEngine& engine);
  void StepInstallFiles(TSetupEngine& engine);
  void StepCopyExternals(TSetupEngine& engine);
  void StepUpdGroups(TSetupEngine& engine);
  void StepUpdUnInstallInfo(TSetupEngine& engine);
  void StepExecuteExternals(TSetupEngine& engine);
  void StepCleanUpStart(TSetupEngine& engine);
  void StepCleanUpDirInfo(TSetupEngine& engine);
  void StepCleanUpExecute(TSetupEngine& engine);
  void StepCleanUpShowErrors(TSetupEngine& engine);
  void StepFinish(TSetupEngine& engine);
  void FillConfirmList();
  void SetInfoLabels(const QStringList& lines, bool shortenSecond);
  void SetShortened(QLabel* label, const QString& path);
  void SetFromToLabels(TSetupEngine& engine, bool bothLines);
  TExternalProg* CurrentExternalProg() const;
  void ShowExternalChoices(TSetupEngine& engine);

  // Welcome, choices and information.
  void StepAppRunTest(TSetupEngine& engine);
  void StepShowWelcomePicture(TSetupEngine& engine);
  void StepInstUpd(TSetupEngine& engine);
  void StepSelectLanguage(TSetupEngine& engine);
  void StepStartInfo(TSetupEngine& engine);
  void StepAcceptLicens(TSetupEngine& engine);
  void StepVerifySystemInfoUserRights(TSetupEngine& engine);
  void StepVerifyUserRights(TSetupEngine& engine);
  void StepExecuteChoices(TSetupEngine& engine);
  void StepFinalInfo(TSetupEngine& engine);
  void HideInstUpdButtons();
  void ShowChoiceOf(bool languageChoice);
  bool ShowInfoEntry(bool startList, int index);
  void FirstStartInfoPage();
  void NextStartInfoPage();
  void PrevStartInfoPage();
  void FirstFinalInfoPage();
  void NextFinalInfoPage();
  void PrevFinalInfoPage();
  void ShowPlainInfo(const QStringList& lines);

  TSetupEngine& fSetup;
  QTimer* Timer1;
  QHBoxLayout* fButtonRow = nullptr;
  QString InstallToCaption;
  bool FirstTime = true;
  bool fClosing = false;
  bool fUserExit = false;
};

// The program's wizard run.
int RunWizardForm(TSetupEngine& engine);
