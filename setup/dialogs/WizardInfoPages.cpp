// The wizard's pages that greet, ask and inform: the running-programs warning, the welcome picture,
// install or update, the language and the other choices, the start and final information, the
// licence agreement and the user-rights warnings.
#include "WizardForm.h"

#include "Agreement.h"
#include "Choice.h"
#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "Language.h"
#include "LocaleIds.h"
#include "SetupEngine.h"
#include "SetupMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QLabel* infoLabel(const char* name, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

void TWizardForm::BuildInfoPages()
{
  InstUpd = AddPage(QStringLiteral("InstUpd"));
  auto* instUpd = new QVBoxLayout(InstUpd);
  InstUpdLabel = infoLabel("InstUpdLabel", InstUpd, Qt::AlignCenter);
  UpdateRadioBtn = new QRadioButton(InstUpd);
  UpdateRadioBtn->setObjectName(QStringLiteral("UpdateRadioBtn"));
  UpdateRadioBtn->setChecked(true);
  InstallRadioBtn = new QRadioButton(InstUpd);
  InstallRadioBtn->setObjectName(QStringLiteral("InstallRadioBtn"));
  instUpd->addStretch();
  instUpd->addWidget(InstUpdLabel);
  instUpd->addSpacing(16);
  instUpd->addWidget(UpdateRadioBtn, 0, Qt::AlignHCenter);
  instUpd->addWidget(InstallRadioBtn, 0, Qt::AlignHCenter);
  instUpd->addStretch();
  connect(InstallRadioBtn, &QRadioButton::clicked, this, [this] { fSetup.InstallMode = 1; });
  connect(UpdateRadioBtn, &QRadioButton::clicked, this, [this] { fSetup.InstallMode = 2; });

  LicensAgreement = AddPage(QStringLiteral("LicensAgreement"));
  auto* licence = new QVBoxLayout(LicensAgreement);
  LicensLabel1 = infoLabel("LicensLabel1", LicensAgreement);
  LicensMemo = new QPlainTextEdit(LicensAgreement);
  LicensMemo->setObjectName(QStringLiteral("LicensMemo"));
  LicensMemo->setReadOnly(true);
  LicensMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  LicensLabel2 = infoLabel("LicensLabel2", LicensAgreement);
  licence->addWidget(LicensLabel1);
  licence->addWidget(LicensMemo, 1);
  licence->addWidget(LicensLabel2);

  RichEditInfoPage = AddPage(QStringLiteral("RichEditInfoPage"));
  reInfo = new QTextEdit(RichEditInfoPage);
  reInfo->setObjectName(QStringLiteral("reInfo"));
  reInfo->setReadOnly(true);
  reInfo->setFrameShape(QFrame::NoFrame);
  reInfo->setLineWrapMode(QTextEdit::NoWrap);
  (new QVBoxLayout(RichEditInfoPage))->addWidget(reInfo);

  ChoicePage = AddPage(QStringLiteral("ChoicePage"));
  auto* choice = new QVBoxLayout(ChoicePage);
  ChoiceGrpBoxCaption = infoLabel("ChoiceGrpBox", ChoicePage);
  QFont bold = ChoiceGrpBoxCaption->font();
  bold.setBold(true);
  ChoiceGrpBoxCaption->setFont(bold);
  ChoiceInfo = infoLabel("ChoiceInfo", ChoicePage);
  choice->addWidget(ChoiceGrpBoxCaption);
  choice->addStretch();
  choice->addWidget(ChoiceInfo);
  ChoiceComboBox = new QComboBox(ChoicePage);
  ChoiceComboBox->setObjectName(QStringLiteral("ChoiceComboBox"));
  choice->addWidget(ChoiceComboBox, 0, Qt::AlignHCenter);
  connect(ChoiceComboBox, &QComboBox::activated, this, [this] { RBChoiceClick(-1); });
  for (int i = 0; i < 4; ++i) {
    RBChoice[i] = new QRadioButton(ChoicePage);
    RBChoice[i]->setObjectName(QStringLiteral("RBChoice%1").arg(i + 1));
    choice->addWidget(RBChoice[i], 0, Qt::AlignHCenter);
    connect(RBChoice[i], &QRadioButton::clicked, this, [this, i] { RBChoiceClick(i); });
  }
  choice->addStretch();
}

// ---- running programs, welcome, install or update ------------------------------------------

void TWizardForm::StepAppRunTest(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  const quint8 mode = Globals().SetupMode;
  QString text;
  if (mode == 1 || mode == 4)
    text = GetLangStr(146);
  else if (mode == 0 || mode == 2 || mode == 3)
    text = GetLangStr(145);
  else
    return;
  const int answer = ShowMessageDialog(GetLangStr(115), text, mtWarning, {GetLangStr(185), GetLangStr(12)});
  engine.NextStep = answer == 1 ? stAppRunTest : stTerminate;
  if (answer != 1)
    fUserExit = true;
}

void TWizardForm::StepShowWelcomePicture(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  Showbuttons(sbNextExit);
  SetWelcomePicture(true);
}

void TWizardForm::HideInstUpdButtons()
{
  for (QRadioButton* button : {InstallRadioBtn, UpdateRadioBtn}) {
    button->hide();
    button->setEnabled(false);
  }
}

void TWizardForm::StepInstUpd(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  Showbuttons(engine.ShowWelcomePicture || engine.LanguageChoice().count() > 1 ? sbPrevNextExit : sbNextExit);
  const QString head = FormatLangStr(2, {engine.WelcomeTitle()});
  QString second;
  const quint8 mode = Globals().SetupMode;
  if (mode == 0 && engine.Instmode == 0) {
    second = GetLangStr(3);
    InstallRadioBtn->setText(GetLangStr(5));
    UpdateRadioBtn->setText(GetLangStr(6));
    for (QRadioButton* button : {InstallRadioBtn, UpdateRadioBtn}) {
      button->show();
      button->setEnabled(true);
    }
  } else {
    HideInstUpdButtons();
    if (mode == 0 && engine.Instmode == 1)
      second = GetLangStr(4);
    else if (mode == 0 && engine.Instmode == 2)
      second = GetLangStr(108);
    else if (mode == 2)
      second = FormatLangStr(169, {engine.SystemTitle()});
    else if (mode == 3)
      second = FormatLangStr(202, {engine.SystemTitle()});
  }
  InstUpdLabel->setText(second.isEmpty() && !(mode == 0 || mode == 2 || mode == 3) ? QString()
                                                                                   : head + QStringLiteral("\n\n") + second);
  ShowPage(InstUpd);
  RepaintNow();
}

// ---- choices -------------------------------------------------------------------------------

void TWizardForm::StepSelectLanguage(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  Showbuttons(engine.ShowWelcomePicture ? sbPrevNextExit : sbNextExit);
  engine.LanguageChoice().Description = GetLangStr(241);
  engine.LanguageChoice().Info = GetLangStr(242);
  ShowChoiceOf(true);
  ShowPage(ChoicePage);
}

void TWizardForm::ShowChoiceOf(bool languageChoice)
{
  TChoice* choice = languageChoice ? &fSetup.LanguageChoice() : fSetup.SelectedChoice();
  if (!choice)
    return;
  ChoiceGrpBoxCaption->setText(fSetup.TranslateText(choice->Description, true));
  ChoiceInfo->setText(fSetup.TranslateText(choice->Info, true));
  NextBtn->setEnabled(false);
  const bool combo = choice->ControlType == ctCombo;
  ChoiceComboBox->setVisible(combo);
  if (combo) {
    ChoiceComboBox->clear();
    int width = 150;
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8 + 24;
    for (int i = 0; i < choice->count(); ++i) {
      const TChoiceOption& option = choice->option(i);
      QString text = languageChoice ? option.Text : fSetup.TranslateText(option.Text, true);
      bool isNumber = false;
      const int lcid = option.VarName.toInt(&isNumber);
      if (languageChoice && isNumber && lcid >= 0 && lcid <= 65535)
        if (const QString name = NativeLanguageName(lcid); !name.isEmpty())
          text += ' ' + name;
      ChoiceComboBox->addItem(text);
      width = std::max(width, ChoiceComboBox->fontMetrics().horizontalAdvance(text) + margin);
    }
    ChoiceComboBox->setFixedWidth(width);
    const int selected = choice->selected();
    ChoiceComboBox->setCurrentIndex(selected >= 0 && selected < choice->count() ? selected : -1);
    NextBtn->setEnabled(ChoiceComboBox->currentIndex() >= 0);
  }
  for (int i = 0; i < 4; ++i) {
    QRadioButton* button = RBChoice[i];
    const bool shown = !combo && choice->count() > i;
    button->setVisible(shown);
    button->setAutoExclusive(false);
    button->setChecked(choice->selected() == i);
    button->setAutoExclusive(true);
    if (shown) {
      button->setText(fSetup.TranslateText(choice->option(i).Text, true));
      if (button->isChecked())
        NextBtn->setEnabled(true);
    }
  }
}

void TWizardForm::RBChoiceClick(int index)
{
  if (fSetup.Step == stSelectLanguage) {
    fSetup.LanguageChoice().setSelected(ChoiceComboBox->currentIndex());
  } else if (TChoice* choice = fSetup.SelectedChoice()) {
    choice->setSelected(index < 0 ? ChoiceComboBox->currentIndex() : index);
  }
  NextBtn->setEnabled(true);
}

void TWizardForm::StepExecuteChoices(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate || engine.StepMessage != smChoice)
    return;
  Showbuttons(sbPrevNextExit);
  if (TChoice* choice = engine.SelectedChoice();
      choice && (choice->ControlType == ctAuto || choice->ControlType == ctRadio || choice->ControlType == ctCombo))
    ShowChoiceOf(false);
  ShowPage(ChoicePage);
}

// ---- information pages ---------------------------------------------------------------------

bool TWizardForm::ShowInfoEntry(bool startList, int index)
{
  const auto& list = startList ? fSetup.StartInfoList : fSetup.FinalInfoList;
  const TCommonInfo& entry = *list.at(index);
  if (!entry.doShow(Globals().NetInstall, Globals().TerminalServerInstall))
    return false;
  ShowPlainInfo(entry.getInfoStrings(fSetup.Translations()));
  return true;
}

void TWizardForm::ShowPlainInfo(const QStringList& lines)
{
  reInfo->clear();
  reInfo->setTextColor(Qt::black);
  reInfo->setPlainText(lines.join('\n'));
  ShowPage(RichEditInfoPage);
}

void TWizardForm::StepStartInfo(TSetupEngine& engine)
{
  // Only the step's wait for the user shows a page: arming the timer on its other notices would
  // carry the machine past the next page the engine waits at.
  if (engine.StepAction != saUpdate || engine.StartInfoList.isEmpty())
    return;
  Showbuttons(sbPrevNextExit);
  FirstStartInfoPage();
}

void TWizardForm::FirstStartInfoPage()
{
  StartInfoindex = 0;
  NextStartInfoPage();
}

void TWizardForm::NextStartInfoPage()
{
  if (fSetup.Step != StStartInfo)
    return;
  while (StartInfoindex < fSetup.StartInfoList.size())
    if (ShowInfoEntry(true, StartInfoindex++))
      return;
  fSetup.NextStep = stAcceptLicens;
  NextBtnClick();
}

void TWizardForm::PrevStartInfoPage()
{
  if (fSetup.Step != StStartInfo || fSetup.StartInfoList.isEmpty() || StartInfoindex <= 0)
    return;
  for (int a = StartInfoindex - 2; a >= 0; --a)
    if (ShowInfoEntry(true, a)) {
      StartInfoindex = a + 1;
      return;
    }
  fSetup.NextStep = fSetup.PrevStep();
  StateMachineRun();
}

void TWizardForm::StepFinalInfo(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  Showbuttons(sbNext);
  FirstFinalInfoPage();
}

void TWizardForm::FirstFinalInfoPage()
{
  FinalInfoindex = 0;
  NextFinalInfoPage();
}

void TWizardForm::NextFinalInfoPage()
{
  if (fSetup.Step != stFinalInfo)
    return;
  while (FinalInfoindex < fSetup.FinalInfoList.size())
    if (ShowInfoEntry(false, FinalInfoindex++))
      return;
  fSetup.NextStep = stFinish;
  NextBtnClick();
}

void TWizardForm::PrevFinalInfoPage()
{
  if (fSetup.Step != stFinalInfo || fSetup.FinalInfoList.isEmpty() || FinalInfoindex <= 0)
    return;
  for (int a = FinalInfoindex - 2; a >= 0; --a)
    if (ShowInfoEntry(false, a)) {
      FinalInfoindex = a + 1;
      break;
    }
  // Back stays while earlier entries remain; on the first entry the page is as it was first shown.
  Showbuttons(FinalInfoindex > 1 ? sbPrevNext : sbNext);
}

// ---- licence and rights --------------------------------------------------------------------

void TWizardForm::StepAcceptLicens(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  engine.NextStep = stAcceptLicens;
  Showbuttons(sbYesNoDefault);
  const TAgreement* agreement = engine.LicensAgreement();
  LicensMemo->setPlainText(agreement ? agreement->Agreement.join('\n') : QString());
  YesBtn->setEnabled(agreement && agreement->Valid());
  LicensLabel1->setText(GetLangStr(199));
  LicensLabel2->setText(GetLangStr(200));
  ShowPage(LicensAgreement);
  LicensMemo->setFocus();
}

void TWizardForm::StepVerifySystemInfoUserRights(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  ShowPlainInfo({QString(), GetLangStr(210), GetLangStr(engine.StepMessage == smSysAdmRightsFailed ? 208 : 209)});
  Showbuttons(sbExit);
}

void TWizardForm::StepVerifyUserRights(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  ShowPlainInfo(engine.InfoLines);
  Showbuttons(sbPrevNextExit);
}
