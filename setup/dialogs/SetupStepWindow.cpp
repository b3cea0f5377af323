#include "SetupStepWindow.h"

#include "ShortCutDialog.h"

#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupWork.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TSetupStepWindow::TSetupStepWindow(TSetupEngine& engine, QWidget* parent)
    : QDialog(parent), fEngine(engine), fDriver(engine), fTimer(new QTimer(this))
{
  auto* outer = new QVBoxLayout(this);
  StepLabel = new QLabel(this);
  QFont bold = StepLabel->font();
  bold.setBold(true);
  StepLabel->setFont(bold);
  outer->addWidget(StepLabel);
  PictureLabel = new QLabel(this);
  PictureLabel->setAlignment(Qt::AlignCenter);
  PictureLabel->hide();
  outer->addWidget(PictureLabel, 1);
  InfoMemo = new QPlainTextEdit(this);
  InfoMemo->setReadOnly(true);
  outer->addWidget(InfoMemo, 1);
  auto* buttons = new QHBoxLayout;
  InstallBtn = new QPushButton(this);
  UpdateBtn = new QPushButton(this);
  buttons->addWidget(InstallBtn);
  buttons->addWidget(UpdateBtn);
  buttons->addStretch();
  BackBtn = new QPushButton(this);
  NextBtn = new QPushButton(this);
  ExitBtn = new QPushButton(this);
  buttons->addWidget(BackBtn);
  buttons->addWidget(NextBtn);
  buttons->addWidget(ExitBtn);
  outer->addLayout(buttons);
  // Return always means the default button, never the one that happened to have the focus.
  for (QPushButton* button : {InstallBtn, UpdateBtn, BackBtn, NextBtn, ExitBtn})
    button->setAutoDefault(false);
  NextBtn->setDefault(true);
  resize(640, 440);
  retranslate();

  fTimer->setSingleShot(true);
  fTimer->setInterval(10);
  connect(fTimer, &QTimer::timeout, this, [this] { guarded([this] { fDriver.Run(); }); });
  fDriver.ScheduleRun = [this] { fTimer->start(); };
  connect(InstallBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.ChooseInstallMode(1); }); });
  connect(UpdateBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.ChooseInstallMode(2); }); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.Next(); }); });
  connect(BackBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.Back(); }); });
  connect(ExitBtn, &QPushButton::clicked, this, [this] {
    fUserExit = true;
    guarded([this] { fDriver.Exit(); });
  });
  fEngine.OnStep = [this](TSetupEngine& stepEngine) { onStep(stepEngine); };
  // One shortcut dialog for the whole run, so that a changed group folder is kept between entries.
  auto* shortCutDialog = new TShortCutDialog(this);
  fEngine.OnShortCutDialog = [shortCutDialog](TGroupCmdRec& command) { return shortCutDialog->Execute(command); };
}

TSetupStepWindow::~TSetupStepWindow()
{
  fEngine.OnStep = nullptr;
  fEngine.OnShortCutDialog = nullptr;
}

void TSetupStepWindow::guarded(const std::function<void()>& move)
{
  // No exception may leave a slot: the run ends through its terminate step instead.
  try {
    move();
  } catch (const std::exception& error) {
    MsgDlgOk(GetLangStr(109), QString::fromLocal8Bit(error.what()), mtError);
    fEngine.NextStep = stTerminate;
    fEngine.ExecuteStep();
  }
}

namespace {

// The heading of a step in the run's language; steps without a text of their own keep their name.
QString stepHeading(const TSetupEngine& engine)
{
  static const QMap<TStepTypes, int> headings = {
      {stStart, 70}, {stShowWelcomePicture, 22}, {stInstUpd, 22}, {stSelectLanguage, 241}, {stSetLanguage, 241},
      {StStartInfo, 204}, {stAcceptLicens, 195}, {stIoptions, 34}, {stIconfirm, 30},
      {stInstallFiles, 30}, {stUpdGroups, 125}, {stUpdUnInstallInfo, 191}, {stExecuteExternals, 127},
      {stVerifyUserRights, 207}, {stVerifySystemInfoUserRights, 207}, {stAppRunTest, 144},
      {stCleanUpStart, 152}, {stCleanUpExecute, 152}, {stFinalInfo, 204}, {stFinish, 28},
      {stFinishCleanUp, 28}, {stTerminate, 28}};
  if (engine.Step == stDeftCust)
    return FormatLangStr(engine.InstallMode == 2 ? 25 : 24, {engine.SystemName()});
  if (engine.Step == stWhereTo || engine.Step == stCheckWhereTo)
    return FormatLangStr(49, {engine.SystemName()});
  const auto found = headings.constFind(engine.Step);
  return found == headings.cend() ? GetLangStr(48) : GetLangStr(found.value());
}

// The information pages that this run shows, one after the other.
QStringList infoPageLines(const TSetupEngine& engine, const QList<std::shared_ptr<TCommonInfo>>& pages)
{
  QStringList lines;
  for (const std::shared_ptr<TCommonInfo>& page : pages)
    if (page->doShow(Globals().NetInstall, Globals().TerminalServerInstall))
      lines << page->getInfoStrings(engine.Translations()) << QString();
  return lines;
}

// The question of a choice with its options; the preselected one is marked, and Next takes it.
QStringList choiceLines(const TSetupEngine& engine, const TChoice& choice)
{
  QStringList lines{engine.TranslateText(choice.Description, true), engine.TranslateText(choice.Info, true), QString()};
  for (int i = 0; i < choice.count(); ++i)
    lines << (i == choice.selected() ? QStringLiteral("(x) ") : QStringLiteral("( ) ")) +
                 engine.TranslateText(choice.option(i).Text, true);
  return lines;
}

}  // namespace

void TSetupStepWindow::retranslate()
{
  setWindowTitle(fEngine.SystemName().isEmpty() ? GetLangStr(48) : FormatLangStr(65, {fEngine.SystemName()}));
  InstallBtn->setText(GetLangStr(5));
  UpdateBtn->setText(GetLangStr(6));
  BackBtn->setText(GetLangStr(8));
  NextBtn->setText(GetLangStr(7));
  ExitBtn->setText(GetLangStr(12));
}

void TSetupStepWindow::onStep(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter || engine.StepAction == saUpdate) {
    // The language may have been chosen by the step before.
    retranslate();
    StepLabel->setText(stepHeading(engine));
    const TAgreement* agreement = engine.Step == stAcceptLicens ? engine.LicensAgreement() : nullptr;
    QStringList lines = agreement ? agreement->Agreement : engine.InfoLines;
    if (engine.Step == StStartInfo || engine.Step == stFinalInfo)
      lines = infoPageLines(engine, engine.Step == StStartInfo ? engine.StartInfoList : engine.FinalInfoList);
    if (engine.Step == stExecuteChoices && engine.StepMessage == smChoice && engine.SelectedChoice())
      lines = choiceLines(engine, *engine.SelectedChoice());
    if (engine.Step == stInstUpd && lines.isEmpty())
      lines << FormatLangStr(2, {engine.SystemName()}) << QString() << GetLangStr(3);
    InfoMemo->setPlainText(lines.join('\n'));
    // The description's welcome picture stands in place of the text on its step.
    const bool picture = engine.Step == stShowWelcomePicture && engine.ShowWelcomePicture && !engine.WelcomePicture.isNull();
    PictureLabel->setPixmap(picture ? QPixmap::fromImage(engine.WelcomePicture) : QPixmap());
    PictureLabel->setVisible(picture);
    InfoMemo->setVisible(!picture);
    BackBtn->setEnabled(engine.PrevStepCount() > 0);
    // Install or update is asked only where the description leaves it open.
    const bool askInstallMode = engine.Step == stInstUpd && engine.Instmode == 0;
    InstallBtn->setVisible(askInstallMode);
    UpdateBtn->setVisible(askInstallMode);
    NextBtn->setVisible(!askInstallMode);
    InstallBtn->setDefault(askInstallMode);
    NextBtn->setDefault(!askInstallMode);
    (askInstallMode ? InstallBtn : NextBtn)->setFocus();
  }
  if (engine.Step == stTerminate && engine.StepAction == saLeave)
    accept();
}

void TSetupStepWindow::StartMachine()
{
  fTimer->start();
}

int TSetupStepWindow::Execute()
{
  StartMachine();
  const bool closedByUser = exec() == QDialog::Rejected || fUserExit;
  if (!fEngine.Terminated()) {
    // Closed in the middle of a step: what was recorded for a later removal is kept all the same.
    fEngine.Work().SaveCleanUpIni(fEngine, true);
    CloseInstallIni();
  }
  // A run that ended itself short of its finish (a description it could not load) failed.
  return fEngine.RunFinished() || closedByUser ? 0 : 1;
}

int RunSetupStepWindow(TSetupEngine& engine)
{
  TSetupStepWindow window(engine);
  return window.Execute();
}
