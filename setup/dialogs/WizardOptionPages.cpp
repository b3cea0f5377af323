// The wizard's pages on which the user decides what is installed and where: Default or Custom,
// the option list with its sub-options and folders, the install folder and the system search.
#include "WizardForm.h"

#include "GlobalDefs.h"
#include "IOptionsSubMenuForm.h"
#include "Language.h"
#include "Macros.h"
#include "MainOption.h"
#include "MainOptionDelegate.h"
#include "SetupEngine.h"
#include "SetupUtils.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Plain text format makes the label show markup characters in a text literally instead of
// rendering them. The parent owns the label, so callers never delete it.
QLabel* wrappedLabel(const char* name, QWidget* parent)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Presses in the option list: the check-box column toggles, Enter toggles, a double click opens
// the sub-options; anywhere else a press only moves the cursor.
class TOptionListEvents : public QObject {
public:
  // The list is the QObject parent and deletes the filter with itself. The wizard is held by
  // reference and has to live at least as long as the list.
  TOptionListEvents(TWizardForm& wizard, QListWidget& list) : QObject(&list), fWizard(wizard), fList(list) {}

protected:
  // One filter serves two watched objects: mouse events reach the list's viewport, key events
  // reach the list itself. Returning true swallows an event, so the list's own handling of it does
  // not run.
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // The event position is in viewport coordinates, which is what indexAt expects. Below the
      // last item the index is invalid and its row is -1.
      const int row = fList.indexAt(mouse->position().toPoint()).row();
      if (row >= 0)
        fList.setCurrentRow(row);
      // The row was made current first because MainMenuListBoxClick works on the current row, not
      // on a position. The second argument is the screen scale: 1.0 at 96 dpi, 1.5 at 144 dpi.
      if (row >= 0 && TMainOptionDelegate::InCheckBoxColumn(int(mouse->position().x()), fList.logicalDpiX() / 96.0))
        fWizard.MainMenuListBoxClick(true);
      // A press on a row ends here; a press on the empty area still goes to the list.
      return row >= 0;
    }
    // Qt delivers the first press of a double click as an ordinary press, so the branch above has
    // already made the row current when ShowSubOptions looks it up.
    if (event->type() == QEvent::MouseButtonDblClick) {
      if (fList.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
        fWizard.ShowSubOptions();
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Qt reports the main Return key and the keypad Enter as different keys. Consuming them
      // keeps the press from travelling on to the parent widgets.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        fWizard.MainMenuListBoxClick(true);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  TWizardForm& fWizard;
  QListWidget& fList;
};

}  // namespace

// Creates the widgets behind the member pointers that the Step and Click methods below use without
// a null check, so it has to run before any of them.
void TWizardForm::BuildOptionPages()
{
  BuildWheretoPage();
  BuildDeftCustPage();
  BuildOptionsPage();
  BuildFindProgPage();
}

void TWizardForm::BuildWheretoPage()
{
  Whereto = AddPage(QStringLiteral("Whereto"));
  auto* where = new QVBoxLayout(Whereto);
  WhereToLabel = wrappedLabel("WhereToLabel", Whereto);
  where->addStretch();
  where->addWidget(WhereToLabel);
  auto* pathRow = new QHBoxLayout;
  InstallPathEdit = new QLineEdit(Whereto);
  InstallPathEdit->setObjectName(QStringLiteral("InstallPathEdit"));
  BrowseBtn = new QPushButton(Whereto);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  // Stretch factor 1 gives the edit field all the spare width; the button keeps its natural size.
  pathRow->addWidget(InstallPathEdit, 1);
  pathRow->addWidget(BrowseBtn);
  where->addLayout(pathRow);
  where->addStretch();
  connect(BrowseBtn, &QPushButton::clicked, this, [this] { Guarded([this] { BrowseBtnClick(); }); });
}

void TWizardForm::BuildDeftCustPage()
{
  DeftCust = AddPage(QStringLiteral("DeftCust"));
  auto* deftCust = new QGridLayout(DeftCust);
  CustomLabel = wrappedLabel("CustomLabel", DeftCust);
  DefaultLabel = wrappedLabel("DefaultLabel", DeftCust);
  CustomBtn = new QPushButton(DeftCust);
  CustomBtn->setObjectName(QStringLiteral("CustomBtn"));
  DefaultBtn = new QPushButton(DeftCust);
  DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
  for (QPushButton* button : {CustomBtn, DefaultBtn}) {
    button->setMinimumSize(90, 90);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
    // press it. Here a choice needs a deliberate click.
    button->setAutoDefault(false);
  }
  deftCust->addWidget(CustomLabel, 0, 0);
  deftCust->addWidget(CustomBtn, 0, 1);
  deftCust->addWidget(DefaultLabel, 1, 0);
  deftCust->addWidget(DefaultBtn, 1, 1);
  deftCust->setColumnStretch(0, 1);
  connect(CustomBtn, &QPushButton::clicked, this, [this] { Guarded([this] { CustomBtnClick(); }); });
  connect(DefaultBtn, &QPushButton::clicked, this, [this] { Guarded([this] { DefaultBtnClick(); }); });
}

// The option list beside the chosen option's description, its folder below, the sizes at the foot.
void TWizardForm::BuildOptionsPage()
{
  // The page comes first because the three helpers called below use Options as parent.
  // BuildOptionFolder also has to run before the layout is filled, since it creates GroupBox2.
  Options = AddPage(QStringLiteral("Options"));
  auto* options = new QGridLayout(Options);
  MainLabel = wrappedLabel("MainLabel", Options);
  QFont bold = MainLabel->font();
  bold.setBold(true);
  MainLabel->setFont(bold);
  MainMenuListBox = new QListWidget(Options);
  MainMenuListBox->setObjectName(QStringLiteral("MainMenuListBox"));
  // setItemDelegate does not take ownership, so the list is passed as the delegate's parent to
  // have it deleted along with the list.
  MainMenuListBox->setItemDelegate(new TMainOptionDelegate(fSetup, MainMenuListBox));
  // Lets the view measure one item and reuse the result, which holds only while the delegate gives
  // all rows the same height.
  MainMenuListBox->setUniformItemSizes(true);
  auto* listEvents = new TOptionListEvents(*this, *MainMenuListBox);
  // Both installations are needed: the viewport receives the mouse events and the list widget the
  // key presses.
  MainMenuListBox->viewport()->installEventFilter(listEvents);
  MainMenuListBox->installEventFilter(listEvents);
  QWidget* detail = BuildOptionDetail();
  BuildOptionFolder();
  QGridLayout* sizes = BuildSizeRows();

  options->addWidget(MainLabel, 0, 0);
  options->addWidget(MainMenuListBox, 1, 0);
  // Spans rows 0 and 1, so the description stands beside both the heading and the list.
  options->addWidget(detail, 0, 1, 2, 1);
  options->addWidget(GroupBox2, 2, 0, 1, 2);
  options->addLayout(sizes, 3, 0, 1, 2);
  options->setColumnStretch(0, 3);
  options->setColumnStretch(1, 2);
  options->setRowStretch(1, 1);
  // The signal also fires when code moves the current row, so SetOptionsPageTexts gets the detail
  // panel filled just by selecting row 0.
  connect(MainMenuListBox, &QListWidget::currentRowChanged, this, [this] { UpdateOptionDetail(); });
}

// Returns the panel without placing it; BuildOptionsPage puts it into the grid. Options is already
// its parent.
QWidget* TWizardForm::BuildOptionDetail()
{
  auto* detail = new QFrame(Options);
  detail->setObjectName(QStringLiteral("DetailPanel"));
  detail->setFrameShape(QFrame::StyledPanel);
  detail->setFrameShadow(QFrame::Sunken);
  auto* detailLayout = new QVBoxLayout(detail);
  OptionDetailLabel = wrappedLabel("OptionDetailLabel", detail);
  OptionDetailLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  OptionSelectedLabel = wrappedLabel("OptionSelectedLabel", detail);
  OptionSelectedLabel->setAlignment(Qt::AlignCenter);
  ChangeOptionBtn = new QPushButton(detail);
  ChangeOptionBtn->setObjectName(QStringLiteral("ChangeOptionBtn"));
  ChangeOptionBtn->setAutoDefault(false);
  detailLayout->addWidget(OptionDetailLabel, 1);
  detailLayout->addWidget(OptionSelectedLabel);
  detailLayout->addWidget(ChangeOptionBtn, 0, Qt::AlignHCenter);
  connect(ChangeOptionBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ShowSubOptions(); }); });
  return detail;
}

void TWizardForm::BuildOptionFolder()
{
  GroupBox2 = new QWidget(Options);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* folder = new QGridLayout(GroupBox2);
  folder->setContentsMargins(0, 0, 0, 0);
  GroupBox2Caption = wrappedLabel("GroupBox2Caption", GroupBox2);
  PathEdit = new QLineEdit(GroupBox2);
  PathEdit->setObjectName(QStringLiteral("PathEdit"));
  ChDirBtn = new QPushButton(GroupBox2);
  ChDirBtn->setObjectName(QStringLiteral("ChDirBtn"));
  ChDirBtn->setAutoDefault(false);
  folder->addWidget(GroupBox2Caption, 0, 0, 1, 2);
  folder->addWidget(PathEdit, 1, 0);
  folder->addWidget(ChDirBtn, 1, 1);
  // editingFinished comes on Enter and on loss of focus, whether or not the text was changed.
  // PathEditExit therefore checks the modified flag before it stores anything.
  connect(PathEdit, &QLineEdit::editingFinished, this, [this] { Guarded([this] { PathEditExit(); }); });
  connect(ChDirBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ChDirBtnClick(); }); });
}

// The layout is created without a parent; it belongs to the page once the caller adds it to the
// page's grid. The labels have Options as parent from the start.
QGridLayout* TWizardForm::BuildSizeRows()
{
  auto* sizes = new QGridLayout;
  DSLabel = wrappedLabel("DSLabel", Options);
  FreeDiskSizeLabel = wrappedLabel("FreeDiskSizeLabel", Options);
  ISLabel = wrappedLabel("ISLabel", Options);
  InstallSizeLabel = wrappedLabel("InstallSizeLabel", Options);
  for (QLabel* value : {FreeDiskSizeLabel, InstallSizeLabel})
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  sizes->addWidget(ISLabel, 0, 0);
  sizes->addWidget(InstallSizeLabel, 0, 1);
  sizes->addWidget(new QLabel(QStringLiteral("Kb"), Options), 0, 2);
  sizes->addWidget(DSLabel, 1, 0);
  sizes->addWidget(FreeDiskSizeLabel, 1, 1);
  sizes->addWidget(new QLabel(QStringLiteral("Kb"), Options), 1, 2);
  sizes->setColumnStretch(0, 1);
  return sizes;
}

void TWizardForm::BuildFindProgPage()
{
  FindProg = AddPage(QStringLiteral("FindProg"));
  auto* find = new QVBoxLayout(FindProg);
  FindDescLabel = wrappedLabel("FindDescLabel", FindProg);
  FindPathLabel = wrappedLabel("FindPathLabel", FindProg);
  FindPathLabel->setFrameShape(QFrame::Panel);
  FindPathLabel->setFrameShadow(QFrame::Sunken);
  find->addStretch();
  find->addWidget(FindDescLabel);
  find->addWidget(FindPathLabel);
  find->addStretch();
}

// ---- Default or Custom ---------------------------------------------------------------------

void TWizardForm::StepDeftCust(TSetupEngine& engine)
{
  // The captions come from the engine at each update, so the page keeps no texts of its own. Other
  // step actions leave the form as it is.
  if (engine.StepAction != saUpdate)
    return;
  Showbuttons(sbPrevExit);
  DefaultBtn->setText(engine.DefaultBtnCaption());
  DefaultLabel->setText(engine.DefaultLabelCaption());
  CustomBtn->setText(engine.CustomBtnCaption());
  CustomLabel->setText(engine.CustomLabelCaption());
  ShowPage(DeftCust);
}

void TWizardForm::CustomBtnClick()
{
  fSetup.UpdatePrevSteps();
  fSetup.ExecuteUseCustomOptions();
}

void TWizardForm::DefaultBtnClick()
{
  fSetup.UpdatePrevSteps();
  fSetup.ExecuteUseDefaultOptions();
}

// ---- the option list -----------------------------------------------------------------------

void TWizardForm::StepIoptions(TSetupEngine& engine)
{
  if (engine.StepAction != saUpdate)
    return;
  SetOptionsPageTexts();
  Showbuttons(sbPrevNextExit);
  // Comes after Showbuttons so that the size rule has the last word on whether Next can be
  // pressed.
  EnableNextBySize();
  ShowPage(Options);
  MainMenuListBox->setFocus();
}

// Rebuilds the page's texts and its list from the engine's current state. It can run again on each
// visit, because the list is cleared before it is filled.
void TWizardForm::SetOptionsPageTexts()
{
  const bool install = fSetup.InstallMode == 1;
  MainLabel->setText(GetLangStr(install ? 98 : 100));
  // The same caption is kept in InstallToCaption as well as shown, so the two have to change
  // together.
  InstallToCaption = GetLangStr(install ? 42 : 101);
  GroupBox2Caption->setText(InstallToCaption);
  ChangeOptionBtn->setText(GetLangStr(11));
  ChDirBtn->setText(GetLangStr(43));
  ISLabel->setText(GetLangStr(35));
  // The space that counts is where the product goes, not where the setup was started from.
  const QString target = Globals().InstallPath.isEmpty() ? QDir::currentPath() : Globals().InstallPath;
  DSLabel->setText(GetLangStr(36) + ' ' + GetPathRoot(NearestExistingPath(target)));
  MainMenuListBox->clear();
  const int count = fSetup.MainOptionList ? fSetup.MainOptionList->Count() : 0;
  // Each item carries just the option's index as text. Row number and index in MainOptionList have
  // to stay equal, since CurrentMainOption uses the row directly as the index; sorting or
  // filtering the list would break that.
  for (int i = 0; i < count; ++i)
    MainMenuListBox->addItem(QString::number(i));
  EnableNextBySize();
  if (count > 0)
    MainMenuListBox->setCurrentRow(0);
  // A negative result means that the free space could not be determined and is shown as question
  // marks. The raw value stays in fSetup.
  fSetup.FreeDiskSpace = GetDiskFree(target);
  FreeDiskSizeLabel->setText(fSetup.FreeDiskSpace < 0 ? QStringLiteral("???")
                                                      : TMainOptionDelegate::SizeInKb(fSetup.FreeDiskSpace));
}

// Returns a pointer into the engine's list, not a copy, so callers edit the real option. The
// result is null without a list, without a current row (-1), or when the row lies past the end of
// the list.
TMainOption* TWizardForm::CurrentMainOption() const
{
  const int row = MainMenuListBox->currentRow();
  if (!fSetup.MainOptionList || row < 0 || row >= fSetup.MainOptionList->Count())
    return nullptr;
  return &(*fSetup.MainOptionList)[row];
}

void TWizardForm::UpdateOptionDetail()
{
  const TMainOption* option = CurrentMainOption();
  if (!option)
    return;
  OptionDetailLabel->setText(fSetup.TranslateText(option->Describe, true));
  PathEdit->setText(option->Path);
  // Text put here by code must not count as typed, or PathEditExit would take it for an edit when
  // the field loses focus.
  PathEdit->setModified(false);
  // With two of five sub-options selected, the text is built from "2" and "5".
  OptionSelectedLabel->setText(FormatLangStr(37, {QString::number(option->SelectedOptions()),
                                                  QString::number(option->SubOption.Count())}));
  // This is the running total for the whole installation, not the size of the option being
  // described.
  InstallSizeLabel->setText(TMainOptionDelegate::SizeInKb(fSetup.Installsize));
}

void TWizardForm::EnableNextBySize()
{
  // Deselecting the last option brings the total back to 0 and so disables Next. Code that changes
  // Installsize has to call this afterwards, as MainMenuListBoxClick and ShowSubOptions do.
  NextBtn->setEnabled(fSetup.Installsize > 0);
}

// Toggles the current option. State 0 means nothing is selected, a positive state means something
// is, and a negative state is left alone. Calls from outside the check-box column change nothing.
void TWizardForm::MainMenuListBoxClick(bool inCheckBox)
{
  TMainOption* option = CurrentMainOption();
  if (!inCheckBox || !option)
    return;
  const int state = option->State();
  if (state == 0) {
    // A single sub-option leaves nothing to choose and is switched on directly. With two or more,
    // the user picks them in the sub-option dialog.
    if (option->SubOption.Count() < 2) {
      TSubOption& only = option->SubOption[0];
      // A sub-option whose Files contain "*.*" gets state 1, any other gets 2. Both count as
      // selected, because the other code tests for a state different from 0.
      only.State = only.Files.contains(QLatin1String("*.*")) ? 1 : 2;
      // The state is set before the size is read, because Size() follows the selection.
      fSetup.Installsize += option->Size();
    } else {
      ShowSubOptions();
      // ShowSubOptions has already corrected the total and refreshed the page.
      return;
    }
  } else if (state > 0) {
    // Subtract first, then clear the states: once they are 0, Size() no longer gives the bytes
    // that were added earlier. With a total of 500 and an option of 200, 300 remain.
    fSetup.Installsize -= option->Size();
    for (int i = 0; i < option->SubOption.Count(); ++i)
      option->SubOption[i].State = 0;
  }
  EnableNextBySize();
  UpdateOptionDetail();
  // The states live in the options, not in the list items, so the view does not notice the change
  // and has to be told to repaint.
  MainMenuListBox->viewport()->update();
}

void TWizardForm::ShowSubOptions()
{
  TMainOption* option = CurrentMainOption();
  if (!option)
    return;
  // The editor changes the option in place, so the old size has to be taken beforehand. Going from
  // 300 to 450 adds 150 to the total; deselecting everything subtracts 300.
  const qint64 sizeBefore = option->Size();
  bool changed = false;
  // When EditSubOptions is set it replaces the dialog. It has to edit the option itself and return
  // true if it changed something, otherwise the total is not corrected.
  if (EditSubOptions) {
    changed = EditSubOptions(*option);
  } else {
    TIOptionsSubMenuForm dialog(this);
    dialog.setSetup(&fSetup);
    dialog.setMainOption(option);
    dialog.move(mapToGlobal(QPoint(0, 0)));
    dialog.exec();
    changed = dialog.IsOptionChanged();
  }
  if (changed) {
    fSetup.Installsize += option->Size() - sizeBefore;
    EnableNextBySize();
  }
  UpdateOptionDetail();
  MainMenuListBox->viewport()->update();
}

// ---- folders -------------------------------------------------------------------------------

void TWizardForm::SetOptionPath(const QString& path)
{
  // The folder is taken as typed: on this system letter case names another folder.
  TMainOption* option = CurrentMainOption();
  // An unchanged path stops here, which also keeps the sub-options' LibAlias values; only a real
  // change drops them.
  if (!option || path == option->Path)
    return;
  option->Path = path;
  // A LibAlias takes precedence over the option's path when folderNeeds works out the target. Left
  // in place, it would keep the sub-option in its former folder after the user chose another.
  for (int i = 0; i < option->SubOption.Count(); ++i)
    option->SubOption[i].LibAlias.clear();
}

void TWizardForm::PathEditExit()
{
  if (!PathEdit->isModified())
    return;
  SetOptionPath(PathEdit->text());
  // Marks the text as stored, so that the next editingFinished without further typing does
  // nothing.
  PathEdit->setModified(false);
}

// BrowseForFolder, when set, stands in for Qt's dialog and gets the same title and start folder.
// An empty result means that no folder was chosen, and both callers treat it so.
QString TWizardForm::PickFolder(const QString& start)
{
  if (BrowseForFolder)
    return BrowseForFolder(GetLangStr(23), start);
  return QFileDialog::getExistingDirectory(this, GetLangStr(23), start);
}

void TWizardForm::ChDirBtnClick()
{
  const QString folder = PickFolder(QString());
  if (!folder.isEmpty())
    SetOptionPath(folder);
  // Runs after a cancelled choice too and puts the option's stored path back into the edit field.
  UpdateOptionDetail();
  MainMenuListBox->setFocus();
}

// Serves the browse buttons of two pages, so the visible page decides where the folder goes. On
// Whereto only the edit field changes, and StepCheckWhereTo stores it later; on RunExternals the
// engine's DiskDrive is set at once.
void TWizardForm::BrowseBtnClick()
{
  const QString folder = PickFolder(InstallPathEdit->text());
  if (folder.isEmpty())
    return;
  if (PageControl->currentWidget() == Whereto) {
    InstallPathEdit->setText(folder);
  } else if (PageControl->currentWidget() == RunExternals) {
    fSetup.DiskDrive = folder;
    DiskDrivePanel->setText(folder);
  }
}

// ---- the install folder and the system search ----------------------------------------------

void TWizardForm::StepWhereTo(TSetupEngine& engine)
{
  if (engine.StepAction != saEnter)
    return;
  const QString name = engine.SystemName();
  const QString path = Globals().InstallPath;
  // Modes 0, 2 and 3 each have their own prompt and their own way of proposing a folder. In any
  // other mode the label and the edit field keep what they had, but the page is still shown.
  switch (Globals().SetupMode) {
    case 0:
      WhereToLabel->setText(FormatLangStr(engine.InstallMode == 1 ? 52 : 53, {name}));
      InstallPathEdit->setText(engine.InstallMode == 1 ? GetSystemPathWithRoot(path) : path);
      break;
    case 2:
      WhereToLabel->setText(FormatLangStr(171, {name}));
      InstallPathEdit->setText(GetSystemPathWithDir(path));
      break;
    case 3:
      WhereToLabel->setText(FormatLangStr(203, {name}));
      InstallPathEdit->setText(path);
      break;
    default:
      break;
  }
  Showbuttons(sbPrevNextExit);
  ShowPage(Whereto);
  InstallPathEdit->setFocus();
  // With the proposal selected, the first key typed replaces it.
  InstallPathEdit->selectAll();
}

void TWizardForm::StepCheckWhereTo(TSetupEngine& engine)
{
  // On entry the typed folder is stored in the globals. The updates that follow report how the
  // check goes.
  if (engine.StepAction == saEnter) {
    Globals().InstallPath = InstallPathEdit->text();
    return;
  }
  if (engine.StepAction != saUpdate)
    return;
  // Search messages change the form only in this combination. Otherwise their cases still end in
  // break, so they do not reach the default branch, which would bring the folder page back.
  const bool searching = Globals().SetupMode == 0 && engine.InstallMode == 2;
  switch (engine.StepMessage) {
    case smStartFindSystem:
      if (searching) {
        Showbuttons(sbStop);
        ShowPage(FindProg);
      }
      break;
    case smFindSystem:
      if (searching) {
        CancelBtn->setText(GetLangStr(92));
        FindDescLabel->setText(engine.Info);
        // The text changes in the middle of the engine's search, so the repaint is requested at
        // once.
        RepaintNow();
      }
      break;
    case smFoundDir:
      if (searching) {
        FindPathLabel->setText(engine.Info);
        RepaintNow();
      }
      break;
    default:
      // The search ended, or the folder was refused: the folder page again, to be edited.
      ShowPage(Whereto);
      Showbuttons(sbPrevNextExit);
      break;
  }
}
