#pragma once
// The one road from GUI-free code to the person at the screen: messages, questions and the
// progress window. The GUI installs a widget-backed implementation at start; tests install a
// recording one, so no core routine ever blocks on a dialog.
#include <QString>
#include <QStringList>
#include <memory>

enum class TMsgKind { Information, Warning, Error, Confirmation };
enum class TMsgAnswer { Ok, Yes, No, Cancel };

class TUserInterface
{
public:
    virtual ~TUserInterface() = default;

    // Shows aMsg with the buttons of aKind (Confirmation: Yes and No) and returns the button pressed.
    virtual TMsgAnswer message(const QString &aMsg, TMsgKind aKind) = 0;
    // Yes, No and Cancel.
    virtual TMsgAnswer askYesNoCancel(const QString &aMsg) = 0;

    // (Re)opens the one progress window; a second call replaces the first and counts anew.
    virtual void showProgress(const QString &aCaption, const QString &aHeader, int aCount) = 0;
    // One step of the bar, with the counter line when aWithCounter; nothing without a window.
    virtual void stepProgress(bool aWithCounter) = 0;
    virtual void closeProgress() = 0;
    // While a progress window is open a long operation runs: the main window must not close.
    virtual bool isProgressOpen() const = 0;
};

// The installed interface; a headless one (answers Yes, records every text) until one is installed.
TUserInterface &UserInterface();
// Takes ownership; passing nullptr goes back to the headless default.
void SetUserInterface(std::unique_ptr<TUserInterface> aInterface);
// While a filter is set, UserInterface() answers what it makes of the installed interface; the
// running user action sets one (UserAction.h). nullptr: the installed interface itself.
using TUserInterfaceFilter = TUserInterface &(*)(TUserInterface &aInstalled);
void SetUserInterfaceFilter(TUserInterfaceFilter aFilter);

// The shared message routines: a confirmation (Yes, No) is true only for Yes.
bool ConfirmDlg(const QString &aMsg);
void InfoDlg(const QString &aMsg);
void ErrorDlg(const QString &aMsg);

// The one progress window of the program: open with a caption, a header line and the number of
// items, step once per item, close at the end.
void ShowProgress(const QString &aCaption, const QString &aHeader, int aCount);
void StepProgress();    // the bar and the counter line
void StepProgressBar(); // the bar alone
void CloseProgress();
bool IsProgressOpen();

// Headless implementation: keeps every text it was shown and answers with preset replies.
class TRecordingUserInterface : public TUserInterface
{
public:
    TMsgAnswer message(const QString &aMsg, TMsgKind aKind) override;
    TMsgAnswer askYesNoCancel(const QString &aMsg) override;
    void showProgress(const QString &aCaption, const QString &aHeader, int aCount) override;
    void stepProgress(bool aWithCounter) override;
    void closeProgress() override;
    bool isProgressOpen() const override { return progressOpen; }

    QStringList messages;            // every text shown, in order
    QList<TMsgKind> messageKinds;    // the kind of each text (askYesNoCancel records Confirmation)
    TMsgAnswer confirmAnswer = TMsgAnswer::Yes;
    TMsgAnswer yesNoCancelAnswer = TMsgAnswer::Yes;
    bool progressOpen = false;
    QString progressCaption;
    QString progressHeader;
    int progressCount = 0;
    int progressSteps = 0;           // every step, with or without the counter line
    int progressOpenings = 0;        // how often showProgress was called
};
