#pragma once
// The widget side of the user-interface sink: message dialogs centred over the owner window and
// the one progress window. The program installs it at start with InstallWidgetUserInterface.
#include "UserInterface.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QWidget;
class TProgressDialog;

class TWidgetUserInterface : public TUserInterface
{
public:
    // aHideProgress: the progress window is created and stepped but never shown ("VELKWEB").
    explicit TWidgetUserInterface(bool aHideProgress);
    ~TWidgetUserInterface() override;

    TMsgAnswer message(const QString &aMsg, TMsgKind aKind) override;
    TMsgAnswer askYesNoCancel(const QString &aMsg) override;
    void showProgress(const QString &aCaption, const QString &aHeader, int aCount) override;
    void stepProgress(bool aWithCounter) override;
    void closeProgress() override;
    bool isProgressOpen() const override;

    TProgressDialog *progressDialog() const { return mProgress.get(); }

private:
    bool mHideProgress;
    std::unique_ptr<TProgressDialog> mProgress;
};

// Installs the widget implementation; the program parameters decide whether progress is shown.
void InstallWidgetUserInterface(const QStringList &aArguments);
