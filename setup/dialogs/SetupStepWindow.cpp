#include "SetupStepWindow.h"

#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TSetupStepWindow::TSetupStepWindow(TSetupEngine& engine, QWidget* parent)
    : QDialog(parent), fEngine(engine), fDriver(engine), fTimer(new QTimer(this))
{
  setWindowTitle(GetLangStr(48));
  auto* outer = new QVBoxLayout(this);
  StepLabel = new QLabel(this);
  QFont bold = StepLabel->font();
  bold.setBold(true);
  StepLabel->setFont(bold);
  outer->addWidget(StepLabel);
  InfoMemo = new QPlainTextEdit(this);
  InfoMemo->setReadOnly(true);
  outer->addWidget(InfoMemo, 1);
  auto* buttons = new QHBoxLayout;
  InstallBtn = new QPushButton(GetLangStr(5), this);
  UpdateBtn = new QPushButton(GetLangStr(6), this);
  buttons->addWidget(InstallBtn);
  buttons->addWidget(UpdateBtn);
  buttons->addStretch();
  BackBtn = new QPushButton(GetLangStr(8), this);
  NextBtn = new QPushButton(GetLangStr(7), this);
  ExitBtn = new QPushButton(GetLangStr(12), this);
  buttons->addWidget(BackBtn);
  buttons->addWidget(NextBtn);
  buttons->addWidget(ExitBtn);
  outer->addLayout(buttons);
  NextBtn->setDefault(true);
  resize(640, 440);

  fTimer->setSingleShot(true);
  fTimer->setInterval(10);
  connect(fTimer, &QTimer::timeout, this, [this] { guarded([this] { fDriver.Run(); }); });
  fDriver.ScheduleRun = [this] { fTimer->start(); };
  connect(InstallBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.ChooseInstallMode(1); }); });
  connect(UpdateBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.ChooseInstallMode(2); }); });
  connect(NextBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.Next(); }); });
  connect(BackBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.Back(); }); });
  connect(ExitBtn, &QPushButton::clicked, this, [this] { guarded([this] { fDriver.Exit(); }); });
  fEngine.OnStep = [this](TSetupEngine& stepEngine) { onStep(stepEngine); };
}

TSetupStepWindow::~TSetupStepWindow()
{
  fEngine.OnStep = nullptr;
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

void TSetupStepWindow::onStep(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter || engine.StepAction == saUpdate) {
    StepLabel->setText(engine.SetupCaption().isEmpty() ? TSetupEngine::GetStepName(engine.Step)
                                                        : engine.SetupCaption() + QStringLiteral(" - ") +
                                                              TSetupEngine::GetStepName(engine.Step));
    const TAgreement* agreement = engine.Step == stAcceptLicens ? engine.LicensAgreement() : nullptr;
    QStringList lines = agreement ? agreement->Agreement : engine.InfoLines;
    if (engine.Step == stInstUpd && lines.isEmpty())
      lines << FormatLangStr(2, {engine.SystemName()}) << QString() << GetLangStr(3);
    InfoMemo->setPlainText(lines.join('\n'));
    BackBtn->setEnabled(engine.PrevStepCount() > 0);
    // Install or update is asked only where the description leaves it open.
    const bool askInstallMode = engine.Step == stInstUpd && engine.Instmode == 0;
    InstallBtn->setVisible(askInstallMode);
    UpdateBtn->setVisible(askInstallMode);
    NextBtn->setVisible(!askInstallMode);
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
  exec();
  return 0;
}

int RunSetupStepWindow(TSetupEngine& engine)
{
  TSetupStepWindow window(engine);
  return window.Execute();
}
