/*
 * Drives a setup run as a state machine. ExecuteStep makes NextStep the current step, tells the
 * OnStep handler, logs the step's name and has runStep call the step's method, which normally
 * picks the next step from SetupMode, Silent and the loaded lists. A method then either calls
 * ExecuteStep again, nested inside the first call, or returns so that the wizard can move on
 * later. Files, registry, shortcuts and external programs are left to the TSetupWork object, which
 * reads and changes the engine's public fields. In a few steps that object, not the engine, has to
 * set NextStep.
 */
#include "SetupEngine.h"

#include "GlobalDefs.h"
#include "InstallDescriptionFile.h"
#include "Language.h"
#include "LocaleIds.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SetupWorkInterface.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {

// Indexed by the numeric step value, so the order must follow TStepTypes exactly; a step inserted
// in the enum needs its line at the same place here. The null entry marks a number without a name.
const char* const stepNames[StepTypeCount] = {
    "Start",                           // stStart
    "Application Run Test",            // stAppRunTest
    "Show Welcome Picture",            // stShowWelcomePicture
    "Install or Update",               // stInstUpd
    "Select Language",                 // stSelectLanguage (no name of its own before)
    "Set Language",                    // stSetLanguage
    "Start Info",                      // StStartInfo
    "SmallFont test",                  // stSmallFontTest
    nullptr,                           // 8
    "User Accept Licenses",            // stAcceptLicens
    "Default or Custom",               // stDeftCust
    "Options",                         // stIoptions
    "Where To Install",                // stWhereTo
    "Read Externals",                  // StReadInstallIniExternals
    "Install files",                   // stInstallFiles
    "Confirm",                         // stIconfirm
    "Read Options",                    // StReadInstallIniOptions
    "Update shortcuts",                // stUpdGroups
    "Do Update shortcuts",             // stDoUpdGroups
    "do Force shortcuts",              // stDoForceUpdGroups
    "Update Uninstall info",           // stUpdUnInstallInfo
    "Copy Externals",                  // stCopyExternals
    "Execute externals",               // stExecuteExternals
    "Check Installpath",               // stCheckWhereTo
    "Verify SystemInfo Users rights",  // stVerifySystemInfoUserRights
    "Verify user rigths",              // stVerifyUserRights
    "Execute Choices",                 // stExecuteChoices
    "Start clean up",                  // stCleanUpStart
    "Clean up dir info",               // stCleanUpDirInfo
    "Clean up execute",                // stCleanUpExecute
    "Clean up show errors",            // stCleanUpShowErrors
    "Finish generate workstation",     // stFinishGenWorkStation
    "Finish CleanUp",                  // stFinishCleanUp
    "Final info",                      // stFinalInfo
    "Finish",                          // stFinish
    "Terminate",                       // stTerminate
    "Wait",                            // stWait
};

}  // namespace

// Returns a reference so that the main block can store and clear the pointer through it. It is
// null until then, and nothing here frees the engine.
TSetupEngine*& SetupEngine()
{
  static TSetupEngine* engine = nullptr;
  return engine;
}

namespace {
// A static inside a function is built at its first use, so the name can be set or read during the
// start of other static objects too.
QString& programFileName()
{
  static QString fileName;
  return fileName;
}
}  // namespace

// A name that was set wins. Otherwise Qt is asked, which needs an application object; with
// neither, the result is empty.
QString ProgramFileName()
{
  if (programFileName().isEmpty() && QCoreApplication::instance())
    return QCoreApplication::applicationFilePath();
  return programFileName();
}

void SetProgramFileName(const QString& fileName)
{
  programFileName() = fileName;
}

// The log's file name is fixed here from the program file and the current time, so
// SetProgramFileName changes it only when called before the engine is made.
TSetupEngine::TSetupEngine()
    : fWork(MakePendingSetupWork()),
      FLanguageChoice(std::make_unique<TLanguageChoice>(UserLCID())),
      FTranslation(QStringLiteral("UK"))
{
  AdministratorTest = IsAdministrator;
  PowerUserTest = IsPowerUser;
  fLog.setFileName(MakeLogFileName(ProgramFileName(), QDateTime::currentDateTime()));
}

// Defined here and not in the header, because the unique_ptr members need the complete TSetupWork
// to delete it, and the header only declares that class.
TSetupEngine::~TSetupEngine() = default;

// The previous work object is destroyed at once. The steps use fWork without a null test, so a
// real object must be passed.
void TSetupEngine::setWork(std::unique_ptr<TSetupWork> work)
{
  fWork = std::move(work);
}

QString TSetupEngine::MakeLogFileName(const QString& programFile, const QDateTime& now)
{
  // Without a usable temporary folder there is no log (the program start refuses to run).
  if (GetTempDir().isEmpty())
    return QString();
  // A program setup.exe started on 5 March 2024 at 14:07:09 logs to setup_050324_140709.log. The
  // name is appended directly, so the temporary folder has to come with its closing separator.
  // Only the last suffix is cut: my.setup.exe gives my.setup.
  return GetTempDir() + QFileInfo(programFile).completeBaseName() + '_' + now.toString(QStringLiteral("ddMMyy")) +
         '_' + now.toString(QStringLiteral("HHmmss")) + QStringLiteral(".log");
}

QString TSetupEngine::GetStepName(int step)
{
  // Tests the range before the array is read. Number 8 is in range but has a null name, so it
  // gives "Unknown step: 8".
  if (step < 0 || step >= StepTypeCount || !stepNames[step])
    return QStringLiteral("Unknown step: %1").arg(step);
  return QString::fromLatin1(stepNames[step]);
}

QString TSetupEngine::GetStepName(TStepTypes step)
{
  return GetStepName(int(step));
}

// ---- notification, log, messages ---------------------------------------------------------

bool TSetupEngine::NotifyStep(TStepAction action, TStepMessage message)
{
  // False means that nobody is there to answer. Several steps use this to go on by themselves
  // instead of waiting for a button that will never come. StepAction and StepMessage then keep
  // their old values.
  if (!OnStep)
    return false;
  StepAction = action;
  StepMessage = message;
  OnStep(*this);
  return true;
}

// Messages break their lines at "&&" in the log as they do on the screen.
void TSetupEngine::Log(const QString& logMessage)
{
  if (!doLog)
    return;
  for (const QString& line : MessageLines(logMessage))
    fLog.append(line);
}

// A silent run must not block on a dialog, so there the log is the only place the message can
// appear, and only when doLog is set.
void TSetupEngine::LogAndShowMsg(const QString& caption, const QString& message, TMsgDlgType type)
{
  if (!Silent)
    MsgDlgOk(caption, message, type);
  Log(message);
}

// Does not stop the machine: the steps go on, but one reason is enough to make RunFailed true for
// the rest of the run.
void TSetupEngine::MarkRunFailed(const QString& reason)
{
  fFailureReasons << reason;
  Log(reason);
}

// ---- texts and languages -----------------------------------------------------------------

QString TSetupEngine::TranslateText(const QString& aText, bool doTranslateVars) const
{
  const QString translated = FTranslation.Translate(aText);
  // A text the tables leave unchanged goes back as it is, its macros unexpanded. The const_cast is
  // needed because ExpandMacros takes an engine it may change.
  if (doTranslateVars && translated != aText)
    return fWork->ExpandMacros(const_cast<TSetupEngine&>(*this), translated);
  return translated;
}

// Clears first, so a null file leaves no translations behind. One table is read per language
// option, so the language choice must be filled before this is called.
void TSetupEngine::LoadTranslations(const TIniFile* aIniFile)
{
  FTranslation.Clear();
  if (!aIniFile)
    return;
  for (int i = 0; i < FLanguageChoice->count(); ++i)
    FTranslation.LoadFromIniFile(*aIniFile, FLanguageChoice->option(i).VarValue);
}

// The options are loaded before the translations, which loop over them. The current language code
// becomes the default when there are no options or when one of them matches it; otherwise the
// default set before stays.
void TSetupEngine::LoadLanguages(const TIniFile* aIniFile)
{
  FLanguageChoice->LoadFromIniFile(aIniFile, QStringLiteral("Language"));
  LoadTranslations(aIniFile);
  const QString langCode = GetLangCode();
  if (FLanguageChoice->count() == 0)
    FLanguageChoice->DefaultLangCode = langCode;
  else if (FLanguageChoice->SetSelectedFromLangCode(langCode))
    FLanguageChoice->DefaultLangCode = langCode;
}

// Publishes the selected language as the variables LANGCODE and LCID. It has to run again after
// each change of the selection, as stepSetLanguage does.
void TSetupEngine::SetLanguagetoUserVals()
{
  fWork->SetSystemVar(*this, QStringLiteral("LANGCODE"), FLanguageChoice->SelectedLangCode());
  fWork->SetSystemVar(*this, QStringLiteral("LCID"), FLanguageChoice->SelectedLCID());
}

// Ignores case. An unknown or empty name gives thCorp, for which GetThemeName returns an empty
// string, so a name read there and set here again yields the same theme.
void TSetupEngine::SetThemeByName(const QString& aValue)
{
  if (aValue.compare(QLatin1String("Plandor"), Qt::CaseInsensitive) == 0)
    Theme = thPlandor;
  else if (aValue.compare(QLatin1String("Quillon"), Qt::CaseInsensitive) == 0)
    Theme = thQuillon;
  else if (aValue.compare(QLatin1String("Gaugera"), Qt::CaseInsensitive) == 0)
    Theme = thGaugera;
  else
    Theme = thCorp;
}

QString TSetupEngine::GetThemeName() const
{
  switch (Theme) {
    case thPlandor: return QStringLiteral("Plandor");
    case thGaugera: return QStringLiteral("Gaugera");
    case thQuillon: return QStringLiteral("Quillon");
    default: return QString();  // the plain theme has no name
  }
}

// Bit 2 asks for the administrator test and bit 1 for the power user test. StepMessage is left
// holding the kind of right that failed, which stepVerifySystemInfoUserRights passes to the wizard
// or turns into a log line. Without either bit the result is true and StepMessage is not touched.
bool TSetupEngine::CheckSystemUserRights(quint8 flags)
{
  bool result = true;
  if (flags & 2) {
    result = AdministratorTest();
    StepMessage = result ? smNone : smSysAdmRightsFailed;
  }
  if (flags & 1) {
    result = PowerUserTest();
    StepMessage = result ? smNone : smSysPowerRightsFailed;
  }
  return result;
}

// Looks for the agreement of the selected language first, then for the one under DEFAULT, and
// gives null when neither exists. The pointer is borrowed: LicensAgreementList keeps the
// ownership.
TAgreement* TSetupEngine::LicensAgreement() const
{
  if (const TChoiceOption* selected = FLanguageChoice->SelectedOption()) {
    const auto found = LicensAgreementList.constFind(selected->VarValue);
    if (found != LicensAgreementList.cend())
      return found->get();
  }
  const auto fallback = LicensAgreementList.constFind(QStringLiteral("DEFAULT"));
  return fallback == LicensAgreementList.cend() ? nullptr : fallback->get();
}

// LicensAgreementTest alone is enough for true, even without an agreement, so a caller must still
// expect LicensAgreement to return null.
bool TSetupEngine::hasLicenseAgreementTest() const
{
  const TAgreement* agreement = LicensAgreement();
  if (!agreement)
    return LicensAgreementTest;
  return LicensAgreementTest || agreement->AgreementSize > 0 || !agreement->Agreement.isEmpty();
}

// ---- the back stack ----------------------------------------------------------------------

void TSetupEngine::UpdatePrevSteps()
{
  // Only steps at which the user could have decided something are worth returning to. The target
  // folder is left out when the command line gave it, and the choices are pushed only at index 0,
  // so a series of choices takes one entry on the stack and not one per choice.
  bool push = false;
  switch (Step) {
    case stStart:
    case stShowWelcomePicture:
    case stInstUpd:
    case stIoptions:
    case stInstallFiles:
    case stCleanUpStart:
      push = true;
      break;
    case stSelectLanguage: push = FLanguageChoice->count() >= 1; break;
    case stDeftCust: push = DeftCustMode == 0; break;
    case stWhereTo: push = !cmdLineInstallPath; break;
    case stExecuteChoices: push = ChoiceIndex == 0; break;
    default: break;
  }
  if (push)
    setPrevStep(Step);
}

// Only takes the entry off the stack; the caller has to put it into NextStep and run it. On an
// empty stack repeated calls keep returning stStart.
TStepTypes TSetupEngine::PrevStep()
{
  if (fPrevSteps.isEmpty())
    return stStart;
  return fPrevSteps.takeLast().PrevStep;
}

void TSetupEngine::setPrevStep(TStepTypes step)
{
  fPrevSteps.append(TPrevStep{step});
}

// ---- the machine -------------------------------------------------------------------------

void TSetupEngine::ExecuteStep()
{
  // Must run before Step is overwritten. If stAppRunTest finds a running program and goes to
  // stTerminate, fStoppedAt stays stAppRunTest, which tells why the run ended. After stFinish has
  // set fRunFinished, it becomes stTerminate like any other step.
  if (NextStep != stTerminate || fRunFinished || Step == stTerminate)
    fStoppedAt = NextStep;
  else
    fStoppedAt = Step;
  Step = NextStep;
  NotifyStep(saEnter, smNone);
  Log(GetStepName(Step));
  // May run many further steps before it returns. The saLeave notices therefore arrive in reverse
  // order, innermost first, and Step may by then name a later step than the one being left.
  runStep();
  NotifyStep(saLeave, smNone);
}

void TSetupEngine::ExecuteStepIfSilent()
{
  if (Silent)
    ExecuteStep();
}

// Goes on in a wizard run too, unlike ExecuteStepIfSilent, so it suits steps that have no page to
// wait on.
void TSetupEngine::continueWith(TStepTypes next)
{
  NextStep = next;
  ExecuteStep();
}

// True when the files go to a network folder and not to a terminal server. Shortcuts and the
// uninstall entry are then skipped.
bool TSetupEngine::networkOnly() const
{
  return Globals().NetInstall && !Globals().TerminalServerInstall;
}

void TSetupEngine::runStep()
{
  switch (Step) {
    case stStart: stepStart(); break;
    case stAppRunTest: stepAppRunTest(); break;
    case stShowWelcomePicture:
      NextStep = stInstUpd;
      ExecuteStepIfSilent();
      break;
    case stInstUpd: stepInstUpd(); break;
    case stSelectLanguage: stepSelectLanguage(); break;
    case stSetLanguage: stepSetLanguage(); break;
    case StStartInfo: stepStartInfo(); break;
    case stSmallFontTest: stepSmallFontTest(); break;
    case stAcceptLicens: stepAcceptLicens(); break;
    case stDeftCust: stepDeftCust(); break;
    case stIoptions:
      NotifyStep(saUpdate, smNone);
      NextStep = stExecuteChoices;
      ExecuteStepIfSilent();
      break;
    case stWhereTo:
      NextStep = stCheckWhereTo;
      // A folder given on the command line leaves nothing to ask, so even a wizard run goes
      // straight to the check.
      if (cmdLineInstallPath || Silent)
        ExecuteStep();
      break;
    case StReadInstallIniExternals: stepReadExternals(); break;
    case stInstallFiles: stepInstallFiles(); break;
    case stIconfirm: stepIconfirm(); break;
    case StReadInstallIniOptions: stepReadOptions(); break;
    case stUpdGroups: stepUpdGroups(); break;
    case stDoUpdGroups:
      fWork->UpdateProgramGroups(*this, true, false);
      continueWith(stUpdUnInstallInfo);
      break;
    case stDoForceUpdGroups:
      fWork->UpdateProgramGroups(*this, Silent, Silent);
      continueWith(stUpdUnInstallInfo);
      break;
    case stUpdUnInstallInfo: stepUpdUnInstallInfo(); break;
    case stCopyExternals: stepCopyExternals(); break;
    case stExecuteExternals: stepExecuteExternals(); break;
    case stCheckWhereTo: stepCheckWhereTo(); break;
    case stVerifySystemInfoUserRights: stepVerifySystemInfoUserRights(); break;
    case stVerifyUserRights: stepVerifyUserRights(); break;
    case stExecuteChoices: stepExecuteChoices(); break;
    case stCleanUpStart:
      // The work object has to set NextStep here. If it stayed at stCleanUpStart, a silent run
      // would enter this same step again and again.
      fWork->CleanUpStart(*this);
      ExecuteStepIfSilent();
      break;
    case stCleanUpDirInfo:
      NextStep = stAppRunTest;
      ExecuteStepIfSilent();
      break;
    case stCleanUpExecute: stepCleanUpExecute(); break;
    case stCleanUpShowErrors:
      NextStep = stFinishCleanUp;
      ExecuteStepIfSilent();
      break;
    case stFinalInfo: stepFinalInfo(); break;
    case stFinishCleanUp:
    case stFinish: stepFinish(); break;
    case stTerminate: stepTerminate(); break;
    // These steps do nothing and leave NextStep alone; the machine rests until someone sets it and
    // calls ExecuteStep.
    case stStep8:
    case stFinishGenWorkStation:
    case stWait:
      break;
  }
}

// Modes 1 and 4 are the clean-up runs and need no system info here. In the others
// ShowWelcomePicture is read after LoadSystemInfo, so a value set by the loading counts.
void TSetupEngine::stepStart()
{
  Log(CommandLine);
  const quint8 mode = Globals().SetupMode;
  if (mode == 1 || mode == 4) {
    NextStep = stCleanUpStart;
  } else {
    fWork->LoadSystemInfo(*this);
    NextStep = ShowWelcomePicture ? stShowWelcomePicture : stSelectLanguage;
  }
  ExecuteStepIfSilent();
}

void TSetupEngine::stepAppRunTest()
{
  // Set before the wizard is told, so the handler already sees where the run is heading. A program
  // found running ends the run in both kinds of run.
  NextStep = stTerminate;
  if (fWork->IsAppRunning(*this)) {
    if (!Silent)
      NotifyStep(saUpdate, smNone);
    else
      Log(QStringLiteral("A program of the description is running; setup ends."));
    ExecuteStep();
    return;
  }
  const quint8 mode = Globals().SetupMode;
  continueWith(mode == 1 || mode == 4 ? stCleanUpExecute : StReadInstallIniOptions);
}

void TSetupEngine::stepInstUpd()
{
  NextStep = stVerifySystemInfoUserRights;
  switch (Globals().SetupMode) {
    // Instmode 0 means ask, but a silent run has nobody to ask and installs: Silent with Instmode
    // 0 gives 1, Silent with Instmode 2 gives 2. In a wizard run the 0 stays for the page to
    // replace.
    case 0: InstallMode = (Silent && Instmode == 0) ? 1 : Instmode; break;
    case 2: InstallMode = 1; break;
    case 3: InstallMode = 2; break;
    default: break;
  }
  Log(InstallMode == 1 ? QStringLiteral("   Install") : QStringLiteral("   Update"));
  ExecuteStepIfSilent();
}

void TSetupEngine::stepSelectLanguage()
{
  NextStep = stSetLanguage;
  // With fewer than two languages, or none selected, there is nothing to choose. Otherwise a
  // second saEnter follows the one from ExecuteStep, this time with NextStep already set.
  if (Silent || FLanguageChoice->selected() == -1 || FLanguageChoice->count() < 2)
    ExecuteStep();
  else
    NotifyStep(saEnter, smNone);
}

// The translation tables, the program's own texts and the variables are all switched before the
// notice, so a wizard that refreshes its captions on saUpdate gets them in the new language.
void TSetupEngine::stepSetLanguage()
{
  const QString code = FLanguageChoice->SelectedLangCode();
  FTranslation.setSelectedLangCode(code);
  SetLanguage(code);
  SetLanguagetoUserVals();
  NextStep = stInstUpd;
  if (!Silent)
    NotifyStep(saUpdate, smNone);
  ExecuteStep();
}

void TSetupEngine::stepStartInfo()
{
  NextStep = stAcceptLicens;
  if (Silent || StartInfoList.isEmpty())
    ExecuteStep();
  else
    NotifyStep(saUpdate, smNone);
}

void TSetupEngine::stepSmallFontTest()
{
  NextStep = StReadInstallIniOptions;
  if (!IsSmallFonts(ScreenLogicalDpi))
    LogAndShowMsg(GetLangStr(181), FormatLangStr(206, {SystemName()}), mtWarning);
  ExecuteStep();
}

void TSetupEngine::stepAcceptLicens()
{
  // Only a wizard install in mode 0 stops for the licence. NextStep is not set while it waits; the
  // wizard goes on by calling GoOnAfterAcceptLicens.
  if (Globals().SetupMode == 0 && !Silent && hasLicenseAgreementTest()) {
    NotifyStep(saUpdate, smNone);
    return;
  }
  GoOnAfterAcceptLicens();
}

void TSetupEngine::GoOnAfterAcceptLicens()
{
  const quint8 mode = Globals().SetupMode;
  continueWith(mode == 1 || mode == 4 ? stCleanUpExecute : stWhereTo);
}

void TSetupEngine::stepDeftCust()
{
  // The loaded list is the normal one; the custom list starts as a copy the user may change.
  if (!CustomMainOptionList) {
    // Made only once, so coming back to this step keeps the user's changes. stepReadOptions drops
    // both lists, and the next copy then starts afresh.
    CustomMainOptionList = std::make_unique<TMainOptionList>();
    if (NormalMainOptionList)
      CustomMainOptionList->Assign(*NormalMainOptionList);
  }
  if (DeftCustMode == 1 || Silent) {
    ExecuteUseDefaultOptions();
  } else if (DeftCustMode == 2) {
    ExecuteUseCustomOptions();
  } else if (!NotifyStep(saUpdate, smNone)) {
    // No handler answered, so the defaults are used rather than letting the run stop here.
    ExecuteUseDefaultOptions();
  }
}

void TSetupEngine::ExecuteUseDefaultOptions()
{
  Log(QStringLiteral("   Use Default Options"));
  // MainOptionList only borrows the list and must be switched before CalcInstallSize, so that the
  // size belongs to the options now in use.
  MainOptionList = NormalMainOptionList.get();
  fWork->CalcInstallSize(*this);
  continueWith(stExecuteChoices);
}

void TSetupEngine::ExecuteUseCustomOptions()
{
  Log(QStringLiteral("   Use Custom Options"));
  MainOptionList = CustomMainOptionList.get();
  fWork->CalcInstallSize(*this);
  continueWith(stIoptions);
}

void TSetupEngine::stepReadExternals()
{
  fWork->LoadExternals(*this);
  switch (Globals().SetupMode) {
    case 0: continueWith(stDeftCust); break;
    case 2:
    case 3: continueWith(stInstallFiles); break;
    default: continueWith(stTerminate); break;
  }
}

// The clean-up record is opened before anything is installed. In mode 0 InstallFiles has to set
// NextStep, since this method does not; the workstation modes 2 and 3 go on to the shortcuts.
void TSetupEngine::stepInstallFiles()
{
  fWork->OpenCleanUpIni(*this);
  switch (Globals().SetupMode) {
    case 0:
      NotifyStep(saUpdate, smInitProgressMonitor);
      fWork->InstallFiles(*this);
      break;
    case 2:
    case 3:
      fWork->InstallWorkStation(*this);
      NextStep = stUpdGroups;
      break;
    default:
      NextStep = stTerminate;
      break;
  }
  ExecuteStep();
}

void TSetupEngine::stepIconfirm()
{
  NextStep = stInstallFiles;
  if (Silent || !NotifyStep(saUpdate, smNone))
    ExecuteStep();
}

void TSetupEngine::stepReadOptions()
{
  CustomMainOptionList.reset();
  NormalMainOptionList.reset();
  // Points into one of the two lists just freed, so it must be cleared with them.
  MainOptionList = nullptr;
  if (Globals().SetupMode == 0) {
    NextStep = fWork->LoadOptions(*this) ? StStartInfo : stTerminate;
  } else {
    fWork->LoadWorkStationInfo(*this);
    NextStep = stWhereTo;
  }
  ExecuteStepIfSilent();
}

void TSetupEngine::stepUpdGroups()
{
  const quint8 mode = Globals().SetupMode;
  // A network-only install, or one without group updates, makes no shortcuts and falls through to
  // the uninstall entry or past it.
  if (GroupUpdate && !networkOnly()) {
    const bool ask = mode == 2 || (mode == 0 && MainOptionList && MainOptionList->AskUserBeforeUpdateGroups());
    if (ask && !Silent) {
      NextStep = stDoForceUpdGroups;
      if (NotifyStep(saUpdate, smNone))
        return;  // the wizard asks "Create program groups and icons ?"
    }
    // With nothing to ask, a wizard run makes every entry as the silent run does; only a "No"
    // leaves it at the forced ones.
    continueWith(ask || Silent ? stDoForceUpdGroups : stDoUpdGroups);
    return;
  }
  continueWith(!UninstallInfo.Key.isEmpty() && !networkOnly() ? stUpdUnInstallInfo : stCopyExternals);
}

void TSetupEngine::stepUpdUnInstallInfo()
{
  // Tested again because the two shortcut steps come here without looking at the key.
  if (UninstallInfo.Key.isEmpty() || networkOnly()) {
    continueWith(stCopyExternals);
    return;
  }
  NotifyStep(saUpdate, smNone);
  NextStep = stCopyExternals;
  fWork->WriteUninstallKey(*this);
  ExecuteStep();
}

void TSetupEngine::stepCopyExternals()
{
  if (Globals().NetInstall && !ExternalProgList.isEmpty()) {
    // With nothing to unpack the install-files step was passed over, and the record with it.
    if (Installsize == 0 && Globals().SetupMode == 0)
      fWork->OpenCleanUpIni(*this);
    NotifyStep(saUpdate, smNone);
    fWork->CopyExternals(*this);
  }
  continueWith(stExecuteExternals);
}

// Prepares a second, smaller machine: the program index, its state and the stop flag are reset
// before ExecuteRunState starts with the first program. Going on to the next step is up to the
// work object, as NextStep is not set here.
void TSetupEngine::stepExecuteExternals()
{
  if (ExternalProgList.isEmpty()) {
    continueWith(stFinalInfo);
    return;
  }
  CopyExtProg2Net = Globals().NetInstall;
  NotifyStep(saUpdate, smNone);
  ExtProgIndex = 0;
  Globals().StopWaitingForProgram = false;
  RunExtState = rs_getprog;
  fWork->ExecuteRunState(*this);
}

void TSetupEngine::stepCheckWhereTo()
{
  // On success the work object must have set NextStep, as it is executed unchanged. On failure the
  // wizard stays so that the user can pick another folder, while a silent run ends.
  if (fWork->CheckWhereTo(*this)) {
    ExecuteStep();
  } else if (Silent) {
    continueWith(stTerminate);
  } else {
    NotifyStep(saUpdate, smNone);
  }
}

void TSetupEngine::stepVerifySystemInfoUserRights()
{
  NextStep = stAppRunTest;
  quint8 rights = 0;
  if (InstallMode == 1)
    rights = InstallUserRights;
  else if (InstallMode == 2)
    rights = UpdateUserRights;
  if (rights == 0 || CheckSystemUserRights(rights)) {
    ExecuteStep();
    return;
  }
  // A silent run makes no further ExecuteStep call, so the chain unwinds with fStoppedAt at this
  // step and fRunFinished false.
  if (Silent)  // nothing follows; the reason goes to the log
    Log(GetLangStr(StepMessage == smSysAdmRightsFailed ? 208 : 209));
  NotifyStep(saUpdate, StepMessage);
}

void TSetupEngine::stepVerifyUserRights()
{
  // Packs that are missing or cannot be read count nothing; the install step still goes to them,
  // so that they are reported and the run does not end as a success.
  const bool packsToUnpack = MainOptionList && MainOptionList->HasSelectedPackFiles();
  // With Installsize 0 and no pack selected, confirming and installing are both skipped. With
  // Installsize 0 but a selected pack that cannot be read, the run still goes to stIconfirm.
  NextStep = Installsize != 0 || packsToUnpack ? stIconfirm : stCopyExternals;
  if (fWork->VerifyUserRights(*this)) {
    ExecuteStep();
    return;
  }
  if (!NotifyStep(saUpdate, smNone))
    continueWith(stTerminate);
}

void TSetupEngine::stepExecuteChoices()
{
  if (ChoiceList.isEmpty()) {
    continueWith(stVerifyUserRights);
    return;
  }
  // Both fields are reset on each entry, so coming back to this step starts with the first choice
  // again. The work object then takes over, including the way to the next step.
  ChoiceIndex = 0;
  ChoiceState = ch_ask;
  fWork->ExecuteChoices(*this);
}

// The external uninstallers run first, while the installed files are still there, and files go
// before folders so that the folders can be empty by then. Only a silent run is marked as failed
// for leftovers; a wizard shows them in the next step.
void TSetupEngine::stepCleanUpExecute()
{
  fWork->RunUninstallExternals(*this);
  fWork->CleanUpFiles(*this);
  fWork->CleanUpFolders(*this);
  fWork->CleanUpGroups(*this);
  fWork->CleanUpUninstallKey(*this);
  Globals().CleanUpRanThrough = !StopRequested;
  if (CleanUpErrors && Silent)
    MarkRunFailed(QStringLiteral("the clean-up left %1 entries").arg(CleanUpErrorList.size()));
  continueWith(CleanUpErrors ? stCleanUpShowErrors : stFinishCleanUp);
}

void TSetupEngine::stepFinalInfo()
{
  // Set before the notice, so a handler may still clear it; stepTerminate reads the final value.
  DoRunOnExit = !RunOnExit.isEmpty();
  NextStep = stFinish;
  if (!Silent && !FinalInfoList.isEmpty())
    NotifyStep(saUpdate, smNone);
  else
    ExecuteStep();
}

// Each mode fills exactly three lines, with an empty one where there is no text, so the page can
// rely on the count.
void TSetupEngine::fillFinishLines()
{
  InfoLines.clear();
  switch (Globals().SetupMode) {
    case 2: InfoLines << GetLangStr(172) << SystemName() << GetLangStr(173); break;
    case 1: InfoLines << QString() << SystemName() << GetLangStr(160); break;
    case 4: InfoLines << GetLangStr(172) << SystemName() << GetLangStr(160); break;
    default:
      InfoLines << SystemName() << GetLangStr(InstallMode == 1 ? 29 : 104) << QString();
      break;
  }
}

void TSetupEngine::stepFinish()
{
  // Must be set before the move to stTerminate, because ExecuteStep uses it to tell a finished run
  // from a broken-off one.
  fRunFinished = true;
  fillFinishLines();
  NotifyStep(saUpdate, smNone);
  CloseInstallIni();
  fWork->SaveCleanUpIni(*this, true);
  if (!ErrorLog.isEmpty()) {
    NotifyStep(saUpdate, smShowErrorLog);
    fWork->LogErrorLog(*this);
  }
  NextStep = stTerminate;
  if (Silent) {
    ExecuteStep();
    return;
  }
  auto ask = [&](int text) {
    return MsgDlgYesNo(GetLangStr(118), FormatLangStr(text, {SystemName()}), mtConfirmation) == 1;
  };
  // At most one question is asked, and a reboot takes precedence over logging off. After a No, or
  // with nothing to ask, the machine waits here with NextStep at stTerminate until the wizard
  // closes.
  if (ExternalReboot) {
    if (ask(224)) {
      doReboot = true;
      ExecuteStep();
    }
  } else if (AskReboot) {
    if (ask(226)) {
      doLogOffOn = true;
      ExecuteStep();
    }
  }
}

void TSetupEngine::stepTerminate()
{
  // Done here as well as in stepFinish, because a run broken off early reaches this step without
  // passing that one.
  CloseInstallIni();
  fWork->SaveCleanUpIni(*this, true);
  // A silent run never restarts the machine or logs the user off, whatever the earlier steps asked
  // for.
  if (Silent) {
    doReboot = false;
    doLogOffOn = false;
  }
  if (doReboot) {
    fWork->RebootWindows(*this);
  } else if (doLogOffOn) {
    fWork->LogOffWindows(*this);
  } else if (DoRunOnExit) {
    // The description writes question marks in place of quotes: ?C:\App\a.exe? /x becomes
    // "C:\App\a.exe" /x. The program is started only when neither a reboot nor a log-off takes
    // place.
    const QString commandLine = QString(RunOnExit).replace('?', '"');
    if (!fWork->StartProgram(*this, commandLine))
      Log(QStringLiteral("Can not start %1").arg(commandLine));
  }
  fTerminated = true;
}
