#include "UserInterface.h"

namespace {
std::unique_ptr<TUserInterface> &installed()
{
    static std::unique_ptr<TUserInterface> instance = std::make_unique<TRecordingUserInterface>();
    return instance;
}
} // namespace

TUserInterface &UserInterface()
{
    return *installed();
}

void SetUserInterface(std::unique_ptr<TUserInterface> aInterface)
{
    installed() = aInterface ? std::move(aInterface) : std::make_unique<TRecordingUserInterface>();
}

TMsgAnswer TRecordingUserInterface::message(const QString &aMsg, TMsgKind aKind)
{
    messages << aMsg;
    return aKind == TMsgKind::Confirmation ? confirmAnswer : TMsgAnswer::Ok;
}

TMsgAnswer TRecordingUserInterface::askYesNoCancel(const QString &aMsg)
{
    messages << aMsg;
    return yesNoCancelAnswer;
}

void TRecordingUserInterface::showProgress(const QString &, const QString &, int)
{
    progressOpen = true;
    progressSteps = 0;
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
