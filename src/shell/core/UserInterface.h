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

    virtual void showProgress(const QString &aCaption, const QString &aHeader, int aCount) = 0;
    virtual void stepProgress(bool aWithCounter) = 0;
    virtual void closeProgress() = 0;
};

// The installed interface; a headless one (answers Yes, records every text) until one is installed.
TUserInterface &UserInterface();
// Takes ownership; passing nullptr goes back to the headless default.
void SetUserInterface(std::unique_ptr<TUserInterface> aInterface);

// Headless implementation: keeps every text it was shown and answers with preset replies.
class TRecordingUserInterface : public TUserInterface
{
public:
    TMsgAnswer message(const QString &aMsg, TMsgKind aKind) override;
    TMsgAnswer askYesNoCancel(const QString &aMsg) override;
    void showProgress(const QString &aCaption, const QString &aHeader, int aCount) override;
    void stepProgress(bool aWithCounter) override;
    void closeProgress() override;

    QStringList messages;            // every text shown, in order
    TMsgAnswer confirmAnswer = TMsgAnswer::Yes;
    TMsgAnswer yesNoCancelAnswer = TMsgAnswer::Yes;
    bool progressOpen = false;
    int progressSteps = 0;
};
