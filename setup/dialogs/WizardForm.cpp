#include "WizardForm.h"

#include "GlobalDefs.h"
#include "InstallIni.h"
#include "ProgressMonitor.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SetupWork.h"
#include "ShortCutDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The band colours of the themes, as the descriptions name them.
QColor themeColour(TSetupTheme theme)
{
  switch (theme) {
    case thPlandor: return QColor(0x27, 0x67, 0x5F);
    case thGaugera: return QColor(0x10, 0x6B, 0x7E);
    case thQuillon: return QColor(0x52, 0x6B, 0x3D);
    default: return QColor(0x30, 0x59, 0x7C);
  }
}

void fillWith(QWidget* widget, const QColor& colour)
{
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QPushButton* navigatorButton(const char* name, QWidget* parent)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumSize(80, 24);
  // Return means the default button, never the one that happened to have the focus.
  button->setAutoDefault(false);
  button->hide();
  return button;
}

}  // namespace

TWizardForm::TWizardForm(TSetupEngine& engine, QWidget* parent)
    : QDialog(parent), fSetup(engine), Timer1(new QTimer(this))
{
  setObjectName(QStringLiteral("WizardForm"));
  setWindowTitle(QStringLiteral("Setup"));
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  BuildFrame();
  BuildLoadPages();
  BuildOptionPages();
  BuildProgressPages();
  BuildInfoPages();
  resize(640, 440);
  setMinimumSize(640, 440);
  SetLanguageTexts();
  CopyrightPanel->setText(QStringLiteral("Copyright \u00A9 %1 Tarvelin. All rights reserved.")
                              .arg(QDate::currentDate().year()));

  Timer1->setSingleShot(true);
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { fSetup.ExecuteStep(); }); });
  const std::pair<QPushButton*, void (TWizardForm::*)()> clicks[] = {
      {NextBtn, &TWizardForm::NextBtnClick}, {PrevBtn, &TWizardForm::PrevBtnClick},
      {ExitBtn, &TWizardForm::ExitBtnClick}, {CancelBtn, &TWizardForm::CancelBtnClick},
      {OkBtn, &TWizardForm::OkBtnClick},     {YesBtn, &TWizardForm::YesBtnClick},
      {NoBtn, &TWizardForm::NoBtnClick}};
  for (const auto& [button, handler] : clicks)
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { Guarded([this, handler] { (this->*handler)(); }); });
  fSetup.OnStep = [this](TSetupEngine& sender) { SetupStep(sender); };
  // A path of a file that is not there opens the dialog at its folder with its name filled in.
  fSetup.OnBrowseForFile = [this](const QString& folder, const QString& fileName) {
    return QFileDialog::getOpenFileName(this, GetLangStr(23), JoinPath(folder, fileName), fileName);
  };
  // One shortcut dialog for the whole run, so that a changed group folder is kept between entries.
  auto* shortCutDialog = new TShortCutDialog(this);
  fSetup.OnShortCutDialog = [shortCutDialog](TGroupCmdRec& command) { return shortCutDialog->Execute(command); };
}

TWizardForm::~TWizardForm()
{
  fSetup.OnStep = nullptr;
  fSetup.OnShortCutDialog = nullptr;
  fSetup.OnBrowseForFile = nullptr;
}

// ---- the frame -----------------------------------------------------------------------------

void TWizardForm::BuildFrame()
{
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  Logo = new QWidget(this);
  Logo->setObjectName(QStringLiteral("Logo"));
  Logo->setFixedHeight(80);
  auto* logoLayout = new QHBoxLayout(Logo);
  logoLayout->setContentsMargins(8, 8, 8, 8);
  BannerImage = new QLabel(Logo);
  BannerImage->setObjectName(QStringLiteral("Image2"));
  QFont logoFont = BannerImage->font();
  logoFont.setPointSize(20);
  logoFont.setBold(true);
  BannerImage->setFont(logoFont);
  BannerImage->setText(QStringLiteral("Tarvelin"));
  BannerImage->setStyleSheet(QStringLiteral("color: white"));
  logoLayout->addWidget(BannerImage);
  logoLayout->addStretch();
  outer->addWidget(Logo);

  PageTitlePanel = new QWidget(this);
  PageTitlePanel->setObjectName(QStringLiteral("PageTitlePanel"));
  PageTitlePanel->setFixedHeight(41);
  auto* titleLayout = new QHBoxLayout(PageTitlePanel);
  FlashTitle = new QLabel(PageTitlePanel);
  FlashTitle->setObjectName(QStringLiteral("FlashTitle"));
  FlashTitle->setAlignment(Qt::AlignCenter);
  FlashTitle->setTextFormat(Qt::PlainText);
  QFont titleFont = FlashTitle->font();
  titleFont.setPointSize(12);
  titleFont.setBold(true);
  FlashTitle->setFont(titleFont);
  FlashTitle->setStyleSheet(QStringLiteral("color: white"));
  titleLayout->addWidget(FlashTitle);
  outer->addWidget(PageTitlePanel);

  WelcomeImage = new QLabel(this);
  WelcomeImage->setObjectName(QStringLiteral("WelcomeImage"));
  WelcomeImage->setAlignment(Qt::AlignCenter);
  WelcomeImage->setScaledContents(true);
  WelcomeImage->setMinimumSize(1, 1);
  WelcomeImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  WelcomeImage->hide();
  outer->addWidget(WelcomeImage, 1);

  PageControl = new QStackedWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  outer->addWidget(PageControl, 1);

  outer->addWidget(BuildNavigator());
  CopyrightPanel = new QLabel(this);
  CopyrightPanel->setObjectName(QStringLiteral("CopyrightPanel"));
  CopyrightPanel->setFixedHeight(16);
  QFont small = CopyrightPanel->font();
  small.setPointSize(7);
  CopyrightPanel->setFont(small);
  CopyrightPanel->setContentsMargins(8, 0, 8, 0);
  fillWith(CopyrightPanel, Qt::white);
  outer->addWidget(CopyrightPanel);
  InitGui(false);
}

QWidget* TWizardForm::BuildNavigator()
{
  auto* navigator = new QWidget(this);
  navigator->setObjectName(QStringLiteral("Navigator"));
  navigator->setFixedHeight(36);
  fillWith(navigator, Qt::white);
  fButtonRow = new QHBoxLayout(navigator);
  fButtonRow->setContentsMargins(8, 4, 8, 4);
  fButtonRow->addStretch();
  OkBtn = navigatorButton("OkBtn", navigator);
  PrevBtn = navigatorButton("PrevBtn", navigator);
  NextBtn = navigatorButton("NextBtn", navigator);
  ExitBtn = navigatorButton("ExitBtn", navigator);
  YesBtn = navigatorButton("YesBtn", navigator);
  NoBtn = navigatorButton("NoBtn", navigator);
  CancelBtn = navigatorButton("CancelBtn", navigator);
  return navigator;
}

QWidget* TWizardForm::AddPage(const QString& name)
{
  auto* page = new QWidget(PageControl);
  page->setObjectName(name);
  PageControl->addWidget(page);
  return page;
}

void TWizardForm::BuildLoadPages()
{
  Loadini = AddPage(QStringLiteral("Loadini"));
  auto* layout = new QVBoxLayout(Loadini);
  inifileLabel = new QLabel(Loadini);
  inifileLabel->setObjectName(QStringLiteral("inifileLabel"));
  inifileLabel->setAlignment(Qt::AlignCenter);
  inifileLabel->setWordWrap(true);
  inifileLabel->setTextFormat(Qt::PlainText);
  layout->addWidget(inifileLabel);
}

void TWizardForm::SetLanguageTexts()
{
  inifileLabel->setText(FormatLangStr(45, {Globals().InstallIniFileName}));
  ExitBtn->setText(GetLangStr(12));
  NextBtn->setText(GetLangStr(7));
  PrevBtn->setText(GetLangStr(8));
  CancelBtn->setText(GetLangStr(10));
  OkBtn->setText(GetLangStr(9));
  YesBtn->setText(GetLangStr(13));
  NoBtn->setText(GetLangStr(14));
  for (QLabel* label : {InfoLabel1, InfoLabel2, InfoLabel3})
    label->clear();
  BrowseBtn->setText(GetLangStr(15));
  BrowseExt->setText(GetLangStr(15));
}

void TWizardForm::ShowPage(QWidget* page)
{
  PageControl->setCurrentWidget(page);
}

void TWizardForm::RepaintNow()
{
  // The engine calls in from its long work: the page is brought up to date before it goes on.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TWizardForm::InitGui(bool useOemGui)
{
  // No theme pictures are carried: the bands take the theme's colour.
  const QColor colour = themeColour(fSetup.Theme);
  fillWith(Logo, colour);
  fillWith(PageTitlePanel, colour);
  if (useOemGui) {
    Logo->hide();
    CopyrightPanel->setText(QStringLiteral("Powered by Tarvelin"));
  }
  WelcomeImage->setPixmap(fSetup.WelcomePicture.isNull() ? QPixmap() : QPixmap::fromImage(fSetup.WelcomePicture));
}

void TWizardForm::SetWelcomePicture(bool onOff)
{
  WelcomeImage->setVisible(onOff);
  PageControl->setVisible(!onOff);
  PageTitlePanel->setVisible(!onOff);
}

// ---- the machine ---------------------------------------------------------------------------

void TWizardForm::StateMachineRun()
{
  Timer1->start();
}

void TWizardForm::Guarded(const std::function<void()>& move)
{
  // No exception leaves a button or the timer: it is logged, shown, and the run goes to its end.
  try {
    move();
  } catch (const std::exception& error) {
    const QString text = QString::fromLocal8Bit(error.what());
    fSetup.Log(text);
    MsgDlgOk(GetLangStr(109), text, mtError);
    fSetup.NextStep = stTerminate;
    Guarded([this] { fSetup.ExecuteStep(); });
  }
}

const std::map<TStepTypes, TWizardForm::THandler>& TWizardForm::Handlers()
{
  static const std::map<TStepTypes, THandler> handlers = {
      {stStart, &TWizardForm::StepStart},
      {stAppRunTest, &TWizardForm::StepAppRunTest},
      {stShowWelcomePicture, &TWizardForm::StepShowWelcomePicture},
      {stInstUpd, &TWizardForm::StepInstUpd},
      {stSelectLanguage, &TWizardForm::StepSelectLanguage},
      {stSetLanguage, &TWizardForm::StepSetLanguage},
      {StStartInfo, &TWizardForm::StepStartInfo},
      {stSmallFontTest, &TWizardForm::StepSmallFontTest},
      {stAcceptLicens, &TWizardForm::StepAcceptLicens},
      {stDeftCust, &TWizardForm::StepDeftCust},
      {stIoptions, &TWizardForm::StepIoptions},
      {stWhereTo, &TWizardForm::StepWhereTo},
      {StReadInstallIniExternals, &TWizardForm::StepReadInstallIniExternals},
      {stInstallFiles, &TWizardForm::StepInstallFiles},
      {stIconfirm, &TWizardForm::StepIconfirm},
      {StReadInstallIniOptions, &TWizardForm::StepReadInstallIniOptions},
      {stUpdGroups, &TWizardForm::StepUpdGroups},
      {stUpdUnInstallInfo, &TWizardForm::StepUpdUnInstallInfo},
      {stCopyExternals, &TWizardForm::StepCopyExternals},
      {stExecuteExternals, &TWizardForm::StepExecuteExternals},
      {stCheckWhereTo, &TWizardForm::StepCheckWhereTo},
      {stVerifySystemInfoUserRights, &TWizardForm::StepVerifySystemInfoUserRights},
      {stVerifyUserRights, &TWizardForm::StepVerifyUserRights},
      {stExecuteChoices, &TWizardForm::StepExecuteChoices},
      {stCleanUpStart, &TWizardForm::StepCleanUpStart},
      {stCleanUpDirInfo, &TWizardForm::StepCleanUpDirInfo},
      {stCleanUpExecute, &TWizardForm::StepCleanUpExecute},
      {stCleanUpShowErrors, &TWizardForm::StepCleanUpShowErrors},
      {stFinishCleanUp, &TWizardForm::StepFinish},
      {stFinish, &TWizardForm::StepFinish},
      {stFinalInfo, &TWizardForm::StepFinalInfo},
      {stTerminate, &TWizardForm::StepTerminate}};
  return handlers;
}

void TWizardForm::SetupStep(TSetupEngine& sender)
{
  if (&sender != &fSetup)
    return;
  const auto found = Handlers().find(sender.Step);
  if (found != Handlers().end())
    (this->*found->second)(sender);
}

// ---- the buttons ---------------------------------------------------------------------------

void TWizardForm::Showbuttons(TShowButtonType showbutton)
{
  if (showbutton > sbStop)
    return;
  struct TSet {
    QList<QPushButton*> order;  // shown, left to right
    QPushButton* defaultButton;
  };
  const auto set = [&]() -> TSet {
    switch (showbutton) {
      case sbPrevNextExit:
      case sbPrevNext:
      case sbNextExit:
      case sbNext: return {{PrevBtn, NextBtn, ExitBtn}, NextBtn};
      case sbPrevExit: return {{PrevBtn, NextBtn, ExitBtn}, PrevBtn};
      case sbExit: return {{ExitBtn}, ExitBtn};
      case sbYesNo: return {{YesBtn, NoBtn}, YesBtn};
      case sbYesNoDefault: return {{YesBtn, NoBtn}, NoBtn};
      case sbOkCancel:
      case sbOkAbort: return {{OkBtn, CancelBtn}, OkBtn};
      case sbOk: return {{OkBtn}, OkBtn};
      default: return {{CancelBtn}, CancelBtn};
    }
  }();
  for (QPushButton* button : {OkBtn, PrevBtn, NextBtn, ExitBtn, YesBtn, NoBtn, CancelBtn}) {
    fButtonRow->removeWidget(button);
    button->setVisible(set.order.contains(button));
    button->setDefault(button == set.defaultButton);
  }
  for (QPushButton* button : set.order)
    fButtonRow->addWidget(button);
  // Enabled states the set does not name stay as they were; a lone Exit always works.
  const auto enable = [](QPushButton* button, int state) {
    if (state >= 0)
      button->setEnabled(state == 1);
  };
  struct TStates {
    int back, next, exit;
  };
  const std::map<TShowButtonType, TStates> states = {
      {sbPrevNextExit, {1, 1, 1}}, {sbPrevNext, {1, 1, 0}}, {sbNextExit, {0, 1, 1}},
      {sbPrevExit, {1, 0, -1}},    {sbNext, {0, 1, 0}},     {sbExit, {-1, -1, 1}}};
  if (const auto found = states.find(showbutton); found != states.end()) {
    enable(PrevBtn, found->second.back);
    enable(NextBtn, found->second.next);
    enable(ExitBtn, found->second.exit);
  }
  const std::map<TShowButtonType, int> cancelCaptions = {
      {sbOkCancel, 10}, {sbOkAbort, 133}, {SbCancel, 10}, {sbContinue, 185}, {sbAbort, 133}, {sbStop, 92}};
  if (const auto caption = cancelCaptions.find(showbutton); caption != cancelCaptions.end())
    CancelBtn->setText(GetLangStr(caption->second));
  set.defaultButton->setFocus();
}

void TWizardForm::NextBtnClick()
{
  fSetup.UpdatePrevSteps();
  switch (fSetup.Step) {
    case stShowWelcomePicture:
      SetWelcomePicture(false);
      break;
    case stInstUpd:
      if (Globals().SetupMode == 0 && UpdateRadioBtn->isVisible())
        fSetup.InstallMode = UpdateRadioBtn->isChecked() ? 2 : 1;
      break;
    case StStartInfo:
      if (StartInfoindex < fSetup.StartInfoList.size()) {
        Showbuttons(sbPrevNext);
        NextStartInfoPage();
        return;
      }
      break;
    case stExecuteExternals:
      fSetup.Work().ExecuteRunState(fSetup);
      return;
    case stExecuteChoices:
      fSetup.Work().ExecuteChoices(fSetup);
      return;
    case stFinalInfo:
      if (FinalInfoindex < fSetup.FinalInfoList.size()) {
        Showbuttons(sbPrevNext);
        NextFinalInfoPage();
        return;
      }
      break;
    default:
      break;
  }
  StateMachineRun();
}

void TWizardForm::PrevBtnClick()
{
  if (fSetup.Step == StStartInfo) {
    PrevStartInfoPage();
  } else if (fSetup.Step == stFinalInfo) {
    PrevFinalInfoPage();
  } else {
    fSetup.NextStep = fSetup.PrevStep();
    StateMachineRun();
  }
}

bool TWizardForm::AskExitDuringRun()
{
  return MsgDlgYesNo(GetLangStr(115), FormatLangStr(60, {fSetup.SystemName()}), mtWarning) == 1;
}

void TWizardForm::ExitBtnClick()
{
  fUserExit = true;
  if (fSetup.Step == stInstallFiles && fSetup.IsUnpacking) {
    if (AskExitDuringRun() && fSetup.ProgressMonitor)
      fSetup.ProgressMonitor->AbortFlag = true;
    return;
  }
  fSetup.NextStep = stTerminate;
  NextBtnClick();
}

void TWizardForm::CancelBtnClick()
{
  switch (fSetup.Step) {
    case stExecuteExternals:
      if (fSetup.RunExtState == rs_extAppIsRunning) {
        fSetup.Log(QStringLiteral(" User Canceled"));
        Globals().StopWaitingForProgram = true;
      } else {
        fSetup.Log(QStringLiteral(" Aborted"));
        fSetup.RunExtState = rs_getnextprog;
        fSetup.Work().ExecuteRunState(fSetup);
      }
      break;
    case stCleanUpDirInfo:
      fUserExit = true;
      fSetup.Log(QStringLiteral(" User Terminated"));
      Globals().RunningAsTempCopy = false;
      Globals().DeleteIniOnExit = false;
      fSetup.NextStep = stTerminate;
      NextBtnClick();
      break;
    case stCleanUpExecute:
      fSetup.Log(QStringLiteral(" User Canceled"));
      Globals().StopWaitingForProgram = true;
      if (MsgDlgYesNo(GetLangStr(118), FormatLangStr(156, {fSetup.SystemName()}), mtInformation) == 1)
        fSetup.StopRequested = true;
      Globals().RunningAsTempCopy = false;
      Globals().DeleteIniOnExit = false;
      break;
    default:
      fUserExit = true;
      fSetup.NextStep = stTerminate;
      fSetup.Log(QStringLiteral(" User Terminated"));
      NextBtnClick();
      break;
  }
}

void TWizardForm::OkBtnClick()
{
  switch (fSetup.Step) {
    case stExecuteExternals:
      fSetup.Work().ExecuteRunState(fSetup);
      break;
    case stCleanUpDirInfo:
    case stCleanUpShowErrors:
      fSetup.ExecuteStep();
      break;
    case stFinishCleanUp:
    case stFinish:
      fSetup.NextStep = stTerminate;
      fSetup.ExecuteStep();
      break;
    case stFinalInfo:
      NextFinalInfoPage();
      break;
    default:
      break;
  }
}

void TWizardForm::YesBtnClick()
{
  switch (fSetup.Step) {
    case stAcceptLicens:
      fSetup.NextStep = stWhereTo;
      NextBtnClick();
      break;
    case stCleanUpStart:
      NextBtnClick();
      break;
    case stUpdGroups:
      fSetup.NextStep = stDoUpdGroups;
      NextBtnClick();
      break;
    case stExecuteExternals:
      fSetup.Work().ExecuteRunState(fSetup);
      break;
    default:
      break;
  }
}

void TWizardForm::NoBtnClick()
{
  switch (fSetup.Step) {
    case stAcceptLicens:
      fUserExit = true;
      fSetup.NextStep = stTerminate;
      NextBtnClick();
      break;
    case stUpdGroups:
      fSetup.NextStep = stDoForceUpdGroups;
      NextBtnClick();
      break;
    case stExecuteExternals:
      if (fSetup.RunExtState == rs_extAppIsRunning) {
        Globals().StopWaitingForProgram = true;
      } else {
        fSetup.RunExtState = rs_getnextprog;
        fSetup.Work().ExecuteRunState(fSetup);
      }
      break;
    case stCleanUpStart:
      fUserExit = true;
      Globals().RunningAsTempCopy = false;
      Globals().DeleteIniOnExit = false;
      fSetup.NextStep = stTerminate;
      NextBtnClick();
      break;
    default:
      break;
  }
}

// ---- opening and closing -------------------------------------------------------------------

void TWizardForm::showEvent(QShowEvent* event)
{
  QDialog::showEvent(event);
  if (!FirstTime)
    return;
  FirstTime = false;
  StateMachineRun();
}

void TWizardForm::closeEvent(QCloseEvent* event)
{
  switch (fSetup.Step) {
    case stExecuteExternals:
      fSetup.ExternalReboot = true;
      event->ignore();
      return;
    case stFinishCleanUp:
    case stFinish:
    case stTerminate:
      event->accept();
      return;
    default:
      if (AskExitDuringRun()) {
        fUserExit = true;
        event->accept();
      }
      else
        event->ignore();
  }
}

void TWizardForm::reject()
{
  // Escape and the close box follow the same rules.
  if (fClosing)
    return;
  fClosing = true;
  close();
  fClosing = false;
}

// ---- load and read steps -------------------------------------------------------------------

void TWizardForm::StepStart(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter) {
    raise();
    activateWindow();
    Showbuttons(sbExit);
    ShowPage(Loadini);
  } else if (engine.StepAction == saLeave) {
    InitGui(engine.OemGui);
    const quint8 mode = Globals().SetupMode;
    if (mode == 0 || mode == 2 || mode == 3) {
      setWindowTitle(engine.SetupCaption());
      FlashTitle->setText(engine.FlashStr());
    }
    NextBtnClick();
  }
}

void TWizardForm::StepSetLanguage(TSetupEngine& engine)
{
  if (engine.StepAction == saUpdate)
    SetLanguageTexts();
}

void TWizardForm::StepSmallFontTest(TSetupEngine&) {}

void TWizardForm::StepReadInstallIniOptions(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter) {
    Showbuttons(sbExit);
    ShowPage(Loadini);
    RepaintNow();
  } else if (engine.StepAction == saLeave) {
    NextBtnClick();
  }
}

void TWizardForm::StepReadInstallIniExternals(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter)
    Showbuttons(sbExit);
}

void TWizardForm::StepTerminate(TSetupEngine& engine)
{
  if (engine.StepAction == saLeave) {
    setResult(QDialog::Accepted);
    done(QDialog::Accepted);
  }
}

int TWizardForm::Execute()
{
  const int result = exec();
  if (!fSetup.Terminated()) {
    // Closed in the middle of a step: what was recorded for a later removal is kept all the same.
    fSetup.Work().SaveCleanUpIni(fSetup, true);
    CloseInstallIni();
  }
  // A run that ended itself short of its finish (a description it could not load) failed; the
  // user's own close is an answer, not a failure.
  return fSetup.RunFinished() || fUserExit || result != QDialog::Accepted ? 0 : 1;
}

int RunWizardForm(TSetupEngine& engine)
{
  TWizardForm wizard(engine);
  return wizard.Execute();
}
