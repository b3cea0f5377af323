/*
 * Routes each dialog and progress routine through UserInterface(), so the installed object and the
 * filter over it can change without the callers knowing. The object and the filter live in
 * function-local statics that the two setters write. Without a GUI the recording implementation
 * stands in, which answers at once and keeps what it was told.
 */
#include "UserInterface.h"

namespace {
std::unique_ptr<TUserInterface> &installed()
{
    // Built at the first call, so code that runs before any SetUserInterface still finds an
    // object.
    static std::unique_ptr<TUserInterface> instance = std::make_unique<TRecordingUserInterface>();
    return instance;
}

TUserInterfaceFilter &filter()
{
    static TUserInterfaceFilter current = nullptr;
    return current;
}
} // namespace

TUserInterface &UserInterface()
{
    return filter() ? filter()(*installed()) : *installed();
}

void SetUserInterfaceFilter(TUserInterfaceFilter aFilter)
{
    filter() = aFilter;
}

void SetUserInterface(std::unique_ptr<TUserInterface> aInterface)
{
    // Null is turned into a fresh recorder, so the holder is never empty. The former object is
    // destroyed here: a reference taken from UserInterface() earlier must not be used afterwards.
    installed() = aInterface ? std::move(aInterface) : std::make_unique<TRecordingUserInterface>();
}

bool ConfirmDlg(const QString &aMsg)
{
    return UserInterface().message(aMsg, TMsgKind::Confirmation) == TMsgAnswer::Yes;
}

void InfoDlg(const QString &aMsg)
{
    UserInterface().message(aMsg, TMsgKind::Information);
}

void ErrorDlg(const QString &aMsg)
{
    UserInterface().message(aMsg, TMsgKind::Error);
}

void ShowProgress(const QString &aCaption, const QString &aHeader, int aCount)
{
    UserInterface().showProgress(aCaption, aHeader, aCount);
}

void StepProgress()
{
    UserInterface().stepProgress(true);
}

void StepProgressBar()
{
    UserInterface().stepProgress(false);
}

void CloseProgress()
{
    UserInterface().closeProgress();
}

bool IsProgressOpen()
{
    return UserInterface().isProgressOpen();
}

TMsgAnswer TRecordingUserInterface::message(const QString &aMsg, TMsgKind aKind)
{
    messages << aMsg;
    messageKinds << aKind;
    return aKind == TMsgKind::Confirmation ? confirmAnswer : TMsgAnswer::Ok;
}

TMsgAnswer TRecordingUserInterface::askYesNoCancel(const QString &aMsg)
{
    messages << aMsg;
    messageKinds << TMsgKind::Confirmation;
    return yesNoCancelAnswer;
}

void TRecordingUserInterface::showProgress(const QString &aCaption, const QString &aHeader, int aCount)
{
    progressOpen = true;
    progressCaption = aCaption;
    progressHeader = aHeader;
    progressCount = aCount;
    // Steps restart while openings add up: open, three steps, open again leaves 0 steps and 2
    // openings.
    progressSteps = 0;
    ++progressOpenings;
}

void TRecordingUserInterface::stepProgress(bool)
{
    if (progressOpen)
        ++progressSteps;
}

void TRecordingUserInterface::closeProgress()
{
    progressOpen = false;
}
