// The wizard's pages that show what the engine does once the choices are made: the confirmation
// with its free-space check, the unpacking, the program groups and uninstall entry, the external
// setup programs, the clean-up and the finish.
#include "WizardForm.h"

#include "ConfirmListDelegate.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "Language.h"
#include "LogDialog.h"
#include "MainOption.h"
#include "ProgressMonitor.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* pageLabel(const char* name, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Gives an empty string past the end of the list, so a step that sends fewer lines than the page
// has labels blanks the rest. QList::at would not accept such an index. The index must not be
// negative.
QString lineAt(const QStringList& lines, int index)
{
  return index < lines.size() ? lines.at(index) : QString();
}

// Drive holds a complete target folder, not just a drive or root; size is in bytes.
struct TFolderNeed {
  QString Drive;
  qint64 size = 0;
};

// Every selected sub-option's target folder with the bytes it needs, folders told apart by text.
QList<TFolderNeed> folderNeeds(const TMainOptionList& options)
{
  QList<TFolderNeed> needs;
  for (int i = 0; i < options.Count(); ++i) {
    const TMainOption& mainOption = options[i];
    // Skips options with nothing selected as well as those with a negative state, the same test
    // that FillConfirmList uses.
    if (mainOption.State() <= 0)
      continue;
    for (int j = 0; j < mainOption.SubOption.Count(); ++j) {
      const TSubOption& sub = mainOption.SubOption[j];
      if (sub.State == 0)
        continue;
      // A LibAlias is the complete target by itself; without one the target is LibName below the
      // option's path.
      const QString target = sub.LibAlias.isEmpty() ? JoinPath(mainOption.Path, sub.LibName) : sub.LibAlias;
      // Sub-options with the same target share one entry: 3000 and 5000 bytes for one folder
      // become 8000. The comparison is exact, so two spellings of a folder give two entries.
      auto found = std::find_if(needs.begin(), needs.end(), [&](const TFolderNeed& need) { return need.Drive == target; });
      if (found != needs.end())
        found->size += sub.Size;
      else
        needs.append({target, sub.Size});
    }
  }
  return needs;
}

}  // namespace

// Creates the widgets that the Step methods below use without a null check, so it has to run
// before the first of them.
void TWizardForm::BuildProgressPages()
{
  BuildConfirmPage();
  BuildInstallPage();
  BuildInfoPage();
  BuildCleanUpPages();
  BuildRunExternalsPage();
}

void TWizardForm::BuildConfirmPage()
{
  confirm = AddPage(QStringLiteral("confirm"));
  auto* confirmLayout = new QVBoxLayout(confirm);
  ConfirmTitle = pageLabel("ConfirmTitle", confirm);
  QFont bold = ConfirmTitle->font();
  bold.setBold(true);
  ConfirmTitle->setFont(bold);
  ConFirmListBox = new QListWidget(confirm);
  ConFirmListBox->setObjectName(QStringLiteral("ConFirmListBox"));
  ConFirmListBox->setItemDelegate(new TConfirmListDelegate(fSetup, ConFirmListBox));
  // The list is a summary to read. Its choices are changed on the option page, not here.
  ConFirmListBox->setSelectionMode(QAbstractItemView::NoSelection);
  ErrorLabel = pageLabel("ErrorLabel", confirm, Qt::AlignCenter);
  ErrorLabel->setFont(bold);
  confirmLayout->addWidget(ConfirmTitle);
  confirmLayout->addWidget(ConFirmListBox, 1);
  confirmLayout->addWidget(ErrorLabel);
}

void TWizardForm::BuildInstallPage()
{
  install = AddPage(QStringLiteral("install"));
  auto* installLayout = new QVBoxLayout(install);
  UnpackText = pageLabel("UnpackText", install);
  FromFileInfoText = pageLabel("FromFileInfoText", install);
  FromFileLabel = pageLabel("FromFileLabel", install);
  ToFileInfoText = pageLabel("ToFileInfoText", install);
  ToFileLabel = pageLabel("ToFileLabel", install);
  // These two show file paths, which SetShortened cuts to fit a single line, so wrapping is turned
  // off.
  for (QLabel* label : {FromFileLabel, ToFileLabel})
    label->setWordWrap(false);
  ProgressBar1 = new QProgressBar(install);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // Progress is counted in thousandths, whatever the size of the job. The OnChange handler in
  // StepInstallFiles scales to the same 1000, so both have to change together.
  ProgressBar1->setRange(0, 1000);
  installLayout->addStretch();
  // The list type is spelled out because labels and a progress bar have different pointer types,
  // from which the compiler cannot deduce a common one.
  for (QWidget* widget : std::initializer_list<QWidget*>{UnpackText, FromFileInfoText, FromFileLabel, ToFileInfoText,
                                                         ToFileLabel, ProgressBar1})
    installLayout->addWidget(widget);
  installLayout->addStretch();
}

// These three labels are shared by the program group, uninstall entry, clean-up and finish steps.
// Each step sets them through SetInfoLabels, so nothing from the step before remains.
void TWizardForm::BuildInfoPage()
{
  infopage = AddPage(QStringLiteral("infopage"));
  auto* infoLayout = new QVBoxLayout(infopage);
  InfoLabel1 = pageLabel("InfoLabel1", infopage, Qt::AlignCenter);
  InfoLabel2 = pageLabel("InfoLabel2", infopage, Qt::AlignCenter);
  InfoLabel3 = pageLabel("InfoLabel3", infopage, Qt::AlignCenter);
  infoLayout->addStretch();
  for (QLabel* label : {InfoLabel1, InfoLabel2, InfoLabel3})
    infoLayout->addWidget(label);
  infoLayout->addStretch();
}

void TWizardForm::BuildCleanUpPages()
{
  ErrorCleanup = AddPage(QStringLiteral("ErrorCleanup"));
  Memo1 = new QPlainTextEdit(ErrorCleanup);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // The user can read and copy the report but not change it. StepCleanUpStart writes its first
  // text and StepCleanUpShowErrors appends the lines.
  Memo1->setReadOnly(true);
  (new QVBoxLayout(ErrorCleanup))->addWidget(Memo1);

  InfoCleanUp = AddPage(QStringLiteral("InfoCleanUp"));
  auto* cleanUpLayout = new QVBoxLayout(InfoCleanUp);
  InfoCleanUpLabel = pageLabel("InfoCleanUpLabel", InfoCleanUp);
  CleanupDirList = new QListWidget(InfoCleanUp);
  CleanupDirList->setObjectName(QStringLiteral("CleanupDirList"));
  cleanUpLayout->addWidget(InfoCleanUpLabel);
  cleanUpLayout->addWidget(CleanupDirList, 1);
}

// Either the request for the medium of an external program or what it will do, with its choices.
void TWizardForm::BuildRunExternalsPage()
{
  RunExternals = AddPage(QStringLiteral("RunExternals"));
  auto* runLayout = new QVBoxLayout(RunExternals);
  // Both boxes are created before the layout takes them. StepExecuteExternals shows one and hides
  // the other, so they can share the same place on the page.
  BuildRunExternalsInsertBox();
  BuildRunExternalsInfoBox();
  runLayout->addWidget(grpRunExtInsertGrpBox);
  runLayout->addWidget(grpRunExtInfoGrpBox);
  runLayout->addStretch();
}

void TWizardForm::BuildRunExternalsInsertBox()
{
  grpRunExtInsertGrpBox = new QWidget(RunExternals);
  grpRunExtInsertGrpBox->setObjectName(QStringLiteral("grpRunExtInsertGrpBox"));
  auto* insertLayout = new QVBoxLayout(grpRunExtInsertGrpBox);
  insertLabel = pageLabel("insertLabel", grpRunExtInsertGrpBox, Qt::AlignCenter);
  DescribeLabel = pageLabel("DescribeLabel", grpRunExtInsertGrpBox, Qt::AlignCenter);
  DiskIdLabel = pageLabel("DiskIdLabel", grpRunExtInsertGrpBox, Qt::AlignCenter);
  Inlabel = pageLabel("Inlabel", grpRunExtInsertGrpBox, Qt::AlignCenter);
  for (QLabel* label : {insertLabel, DescribeLabel, DiskIdLabel, Inlabel})
    insertLayout->addWidget(label);
  auto* driveRow = new QHBoxLayout;
  DiskDrivePanel = pageLabel("DiskDrivePanel", grpRunExtInsertGrpBox);
  DiskDrivePanel->setFrameShape(QFrame::Panel);
  DiskDrivePanel->setFrameShadow(QFrame::Sunken);
  BrowseExt = new QPushButton(grpRunExtInsertGrpBox);
  BrowseExt->setObjectName(QStringLiteral("BrowseExt"));
  BrowseExt->setAutoDefault(false);
  driveRow->addWidget(DiskDrivePanel, 1);
  driveRow->addWidget(BrowseExt);
  insertLayout->addLayout(driveRow);
  // Shares its handler with the browse button of the install folder page; BrowseBtnClick tells
  // them apart by the visible page.
  connect(BrowseExt, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseBtnClick(); }); });
}

void TWizardForm::BuildRunExternalsInfoBox()
{
  grpRunExtInfoGrpBox = new QWidget(RunExternals);
  grpRunExtInfoGrpBox->setObjectName(QStringLiteral("grpRunExtInfoGrpBox"));
  auto* runInfoLayout = new QVBoxLayout(grpRunExtInfoGrpBox);
  for (int i = 0; i < 4; ++i) {
    // Object names are matched letter by letter, for instance by findChild or a style sheet, and
    // the last two are written with a small "l".
    RunInfoLabel[i] = pageLabel(i == 0 ? "RunInfoLabel1" : i == 1 ? "RunInfoLabel2" : i == 2 ? "RunInfolabel3" : "RunInfolabel4",
                                grpRunExtInfoGrpBox, Qt::AlignCenter);
    runInfoLayout->addWidget(RunInfoLabel[i]);
  }
  for (int i = 0; i < 4; ++i) {
    RB[i] = new QRadioButton(grpRunExtInfoGrpBox);
    RB[i]->setObjectName(QStringLiteral("RB%1").arg(i + 1));
    // The buttons stay hidden until ShowExternalChoices has a text for them.
    RB[i]->hide();
    runInfoLayout->addWidget(RB[i]);
    // The index is captured by value, so each button reports its own number. The clicked signal
    // comes from the user and not from setChecked, so preselecting a button in ShowExternalChoices
    // does not run RBClick.
    connect(RB[i], &QRadioButton::clicked, this, [this, i] { Guarded([this, i] { RBClick(i); }); });
  }
}

// ---- confirmation --------------------------------------------------------------------------

void TWizardForm::StepIconfirm(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  ConfirmTitle->setText(GetLangStr(30));
  Showbuttons(sbPrevNextExit);
  // The page is shown before the list is filled, because FillConfirmList may open message boxes,
  // and these should appear over the confirmation.
  ShowPage(confirm);
  FillConfirmList();
}

// Lists the selected options and then compares the space each target folder needs with what is
// free there. A shortfall is reported in a message and in ErrorLabel; the buttons are not touched.
void TWizardForm::FillConfirmList()
{
  ConFirmListBox->clear();
  // Resets the label to its opening text, so shortfalls reported on an earlier visit do not pile
  // up.
  ErrorLabel->setText(GetLangStr(87));
  ErrorLabel->hide();
  if (!fSetup.MainOptionList)
    return;
  const TMainOptionList& options = *fSetup.MainOptionList;
  for (int i = 0; i < options.Count(); ++i) {
    if (options[i].State() <= 0)
      continue;
    // An item's text holds indices instead of a caption: option 2 with sub-options 0 and 3
    // selected gives the rows "2", "2.0" and "2.3". The numbers are positions in the engine's
    // lists, so gaps are normal.
    ConFirmListBox->addItem(QString::number(i));
    for (int j = 0; j < options[i].SubOption.Count(); ++j)
      if (options[i].SubOption[j].State != 0)
        ConFirmListBox->addItem(QStringLiteral("%1.%2").arg(i).arg(j));
  }
  for (const TFolderNeed& need : folderNeeds(options)) {
    const qint64 free = GetDiskFree(need.Drive);
    // A negative value means the free space is unknown, which gives no warning. Exactly as much
    // free space as needed is enough.
    if (free < 0 || free >= need.size)
      continue;
    const QString root = GetPathRoot(NearestExistingPath(need.Drive));
    // Integer division rounds down, so 2047 bytes are shown as 1. The comparison above uses the
    // exact byte counts.
    const QString freeKb = QString::number(free / 1024);
    const QString needKb = QString::number(need.size / 1024);
    MsgDlgOk(GetLangStr(115), FormatLangStr(86, {freeKb, root, needKb}), mtWarning);
    // Text is appended, so with several folders short of space the label ends up naming them all,
    // while the message boxes come one at a time.
    ErrorLabel->setText(ErrorLabel->text() + FormatLangStr(103, {root + '\n', freeKb, needKb}));
    ErrorLabel->show();
  }
  ConFirmListBox->setCurrentRow(-1);
}

// ---- unpacking and copying -----------------------------------------------------------------

void TWizardForm::SetShortened(QLabel* label, const QString& path)
{
  // The measurement uses the label's own font, so a changed font calls for setting the text again.
  const QFontMetrics metrics(label->font());
  // A label that has not been laid out yet can report far too small a width. The page area less 40
  // pixels serves as the lower bound: a label of 100 in an area of 600 gives 560.
  const int width = std::max(label->width(), PageControl->width() - 40);
  label->setText(ShortenPath(path, [&metrics](const QString& part) { return metrics.horizontalAdvance(part); }, width));
}

void TWizardForm::SetFromToLabels(TSetupEngine& engine, bool bothLines)
{
  // With too few lines both labels keep their previous text and no repaint is requested.
  if (engine.InfoLines.size() < (bothLines ? 2 : 1))
    return;
  SetShortened(FromFileLabel, engine.InfoLines.at(0));
  if (bothLines)
    SetShortened(ToFileLabel, engine.InfoLines.at(1));
  RepaintNow();
}

void TWizardForm::StepInstallFiles(TSetupEngine& engine)
{
  // Entering prepares an empty page with the bar at zero; the updates that follow only change
  // single parts of it.
  if (engine.StepAction == saEnter) {
    Showbuttons(sbExit);
    UnpackText->setText(GetLangStr(61));
    FromFileInfoText->setText(GetLangStr(62));
    ToFileInfoText->setText(GetLangStr(63));
    FromFileLabel->clear();
    ToFileLabel->clear();
    ProgressBar1->setValue(0);
    ShowPage(install);
    return;
  }
  if (engine.StepAction != saUpdate)
    return;
  switch (engine.StepMessage) {
    case smInitProgressMonitor:
      if (engine.ProgressMonitor)
        engine.ProgressMonitor->OnChange = [this](const TProgressMonitor& monitor) {
          // Guards the division against a maximum of 0. Multiplying before dividing keeps the
          // fraction: position 250 of 800 gives 312, whereas dividing first would give 0. A
          // position beyond the maximum is capped at 1000.
          if (monitor.Max() > 0)
            ProgressBar1->setValue(int(std::min<qint64>(1000, monitor.Position() * 1000 / monitor.Max())));
          SetShortened(ToFileLabel, monitor.CurrentFile());
          RepaintNow();
        };
      break;
    case smUpdate: RepaintNow(); break;
    case smProgressMax: ProgressBar1->setValue(ProgressBar1->maximum()); break;
    // QProgressBar ignores values outside its range, so the step is capped at the end of the bar.
    case smProgressStep: ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 1)); break;
    case smFromToFile: SetFromToLabels(engine, true); break;
    case smFromFile: SetFromToLabels(engine, false); break;
    default: break;
  }
}

void TWizardForm::StepCopyExternals(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  switch (engine.StepMessage) {
    // The update without a message opens the step. It reuses the unpacking page, so the labels are
    // cleared of the last file names first.
    case smNone:
      for (QLabel* label : {UnpackText, FromFileLabel, ToFileLabel})
        label->clear();
      FromFileInfoText->setText(GetLangStr(62));
      ToFileInfoText->setText(GetLangStr(63));
      ShowPage(install);
      Showbuttons(SbCancel);
      break;
    case smNoProgressBar: ProgressBar1->hide(); break;
    case smFromToFile: SetFromToLabels(engine, true); break;
    case smUnPackText:
      UnpackText->setText(lineAt(engine.InfoLines, 0));
      RepaintNow();
      break;
    default: break;
  }
}

// ---- groups, uninstall entry, external programs --------------------------------------------

void TWizardForm::SetInfoLabels(const QStringList& lines, bool shortenSecond)
{
  // Missing lines come back empty from lineAt, so all three labels are rewritten on each call. The
  // second label is shortened only on request, for steps that put a path there.
  InfoLabel1->setText(lineAt(lines, 0));
  if (shortenSecond)
    SetShortened(InfoLabel2, lineAt(lines, 1));
  else
    InfoLabel2->setText(lineAt(lines, 1));
  InfoLabel3->setText(lineAt(lines, 2));
}

void TWizardForm::StepUpdGroups(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  Showbuttons(sbYesNo);
  // The empty first line leaves the top label blank and puts the question on the middle one.
  SetInfoLabels({QString(), FormatLangStr(126, {engine.SystemName()})}, false);
  ShowPage(infopage);
}

void TWizardForm::StepUpdUnInstallInfo(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  Showbuttons(SbCancel);
  SetInfoLabels({QString(), FormatLangStr(192, {engine.SystemName()})}, false);
  ShowPage(infopage);
  RepaintNow();
}

void TWizardForm::StepExecuteExternals(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  const QStringList& lines = engine.InfoLines;
  switch (engine.StepMessage) {
    case smNone:
      // Both boxes start hidden, so the page stays blank until a message says which of them is
      // wanted.
      grpRunExtInsertGrpBox->hide();
      grpRunExtInfoGrpBox->hide();
      ShowPage(RunExternals);
      Showbuttons(sbYesNo);
      break;
    case smYesNoBtn: Showbuttons(sbYesNo); break;
    case smRs_Ask:
      // The engine's lines have a fixed order here: four texts from top to bottom, then the folder
      // for DiskDrivePanel.
      insertLabel->setText(lineAt(lines, 0));
      DescribeLabel->setText(lineAt(lines, 1));
      DiskIdLabel->setText(lineAt(lines, 2));
      Inlabel->setText(lineAt(lines, 3));
      DiskDrivePanel->setText(lineAt(lines, 4));
      grpRunExtInsertGrpBox->show();
      grpRunExtInfoGrpBox->hide();
      Showbuttons(sbOkAbort);
      break;
    case smRs_RunProg:
      // ShowExternalChoices may have left this label aligned to the left for an earlier program.
      RunInfoLabel[0]->setAlignment(Qt::AlignCenter);
      RunInfoLabel[0]->setText(lineAt(lines, 0));
      SetShortened(RunInfoLabel[1], lineAt(lines, 1));
      RunInfoLabel[2]->setText(lineAt(lines, 2));
      RunInfoLabel[3]->clear();
      // Clears away the choices of a previous question, since this box is used for both.
      for (QRadioButton* button : RB)
        button->hide();
      grpRunExtInfoGrpBox->show();
      grpRunExtInsertGrpBox->hide();
      Showbuttons(sbContinue);
      RepaintNow();
      break;
    case smDiskDrive: DiskDrivePanel->setText(lineAt(lines, 0)); break;
    case smGetProgInfo:
      grpRunExtInsertGrpBox->hide();
      setWindowTitle(lineAt(lines, 0));
      for (int i = 0; i < 4; ++i)
        RunInfoLabel[i]->setText(lineAt(lines, i + 1));
      // The choices are set before the box appears, so it never shows the buttons of the previous
      // program.
      ShowExternalChoices(engine);
      grpRunExtInfoGrpBox->show();
      break;
    case smFindFile:
      CancelBtn->setText(GetLangStr(92));
      FindDescLabel->setText(lineAt(lines, 0));
      RepaintNow();
      break;
    default: break;
  }
}

// The list keeps ownership of the program, and callers must not delete the pointer. An index
// outside the list, such as -1, gives null.
TExternalProg* TWizardForm::CurrentExternalProg() const
{
  const int index = fSetup.ExtProgIndex;
  return index >= 0 && index < fSetup.ExternalProgList.size() ? fSetup.ExternalProgList.at(index).get() : nullptr;
}

void TWizardForm::ShowExternalChoices(TSetupEngine& engine)
{
  const TExternalProg* program = CurrentExternalProg();
  const bool choice = program && program->HasRBChoice();
  RunInfoLabel[0]->setAlignment(choice ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  // Without choices the page asks a plain yes or no question.
  if (!choice) {
    for (QRadioButton* button : RB)
      button->hide();
    Showbuttons(sbYesNo);
    return;
  }
  const QString texts[] = {program->RB1, program->RB2, program->RB3, program->RB4};
  for (int i = 0; i < 4; ++i) {
    // A button without a text is not offered; the selected one starts checked.
    const QString text = engine.TranslateText(texts[i], true);
    RB[i]->setText(text);
    // An auto-exclusive group does not let its checked button be unchecked. Switching
    // exclusiveness off for a moment lets a check mark left from the previous program be removed.
    RB[i]->setAutoExclusive(false);
    // Relies on RB_1 to RB_4 having consecutive values: button 2 stands for RB_1 + 2, which is
    // RB_3. RBClick uses the same mapping in the other direction.
    RB[i]->setChecked(!text.isEmpty() && program->SelectedRBoption() == TRBTypes(RB_1 + i));
    RB[i]->setAutoExclusive(true);
    RB[i]->setVisible(!text.isEmpty());
  }
  Showbuttons(sbNext);
  // Has to follow Showbuttons. Next stays off until RBClick turns it on, even when a button starts
  // checked.
  NextBtn->setEnabled(false);
}

void TWizardForm::RBClick(int index)
{
  NextBtn->setEnabled(true);
  // The choice is stored in the program itself, where ShowExternalChoices finds it when the
  // question is shown again. An index outside 0 to 3 is stored as RB_NONE.
  if (TExternalProg* program = CurrentExternalProg())
    program->SetSelectedRBoption(index >= 0 && index < 4 ? TRBTypes(RB_1 + index) : RB_NONE);
}

// ---- clean-up ------------------------------------------------------------------------------

void TWizardForm::StepCleanUpStart(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter) {
    ShowPage(infopage);
    Showbuttons(sbYesNo);
  } else if (engine.StepAction == saLeave) {
    InitGui(engine.OemGui);
    RepaintNow();
    // Replaces the whole text, which drops an earlier report and leaves the heading to which
    // StepCleanUpShowErrors adds its lines.
    Memo1->setPlainText(GetLangStr(168));
    setWindowTitle(FormatLangStr(163, {engine.SystemName()}));
    FlashTitle->setText(engine.FlashStr());
    SetInfoLabels(engine.InfoLines, false);
    // Prepares the label of the folder list page, since StepCleanUpDirInfo fills only the list.
    InfoCleanUpLabel->setText(GetLangStr(194));
  }
}

void TWizardForm::StepCleanUpDirInfo(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  ShowPage(InfoCleanUp);
  // addItems appends, so without clearing a second visit would list the folders twice.
  CleanupDirList->clear();
  CleanupDirList->addItems(engine.CleanUpDirList);
  Showbuttons(sbOkCancel);
}

void TWizardForm::StepCleanUpExecute(TSetupEngine& engine)
{
  if (engine.StepAction == saEnter) {
    ShowPage(infopage);
    Showbuttons(sbStop);
    return;
  }
  if (engine.StepAction != saUpdate)
    return;
  switch (engine.StepMessage) {
    case smCleanUpExt: SetInfoLabels({lineAt(engine.InfoLines, 0), lineAt(engine.InfoLines, 1)}, false); break;
    case smCleanUpFile:
    // For files and folders the second line is shortened to fit the label. The external programs
    // above use the same two lines uncut, and the groups below pass on whatever lines there are.
    case smCleanUpFolder: SetInfoLabels({lineAt(engine.InfoLines, 0), lineAt(engine.InfoLines, 1)}, true); break;
    case smCleanUpGrp: SetInfoLabels(engine.InfoLines, false); break;
    // Unknown messages leave by return and so skip the repaint after the switch.
    default: return;
  }
  RepaintNow();
}

void TWizardForm::StepCleanUpShowErrors(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  // The lines go below the text already in Memo1, and the page is shown once the report is
  // complete.
  for (const QString& line : engine.CleanUpErrorList)
    Memo1->appendPlainText(line);
  ShowPage(ErrorCleanup);
  Showbuttons(sbOk);
}

void TWizardForm::StepFinish(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  // The log opens in its own dialog and the current page stays as it is. The finish page comes
  // with the update that carries no message.
  if (engine.StepMessage == smShowErrorLog) {
    ShowLogDialog(engine.ErrorLog, GetLangStr(229));
    return;
  }
  // Other messages are ignored, so they cannot replace the page or its buttons.
  if (engine.StepMessage != smNone)
    return;
  SetInfoLabels(engine.InfoLines, false);
  ShowPage(infopage);
  Showbuttons(sbOk);
}
