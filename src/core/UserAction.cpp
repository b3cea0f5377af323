#include "UserAction.h"

#include "UserInterface.h"

#include <utility>

namespace {
struct TActionState
{
    int Depth = 0;
    int Generation = 0;
    QStringList Held;          // failures caught during the action
    bool Shown = false;        // the action showed a message of its own
    QString Lost;              // the lost-connection message of this action, once noted
    bool LostShown = false;
    bool LostOutside = false;  // a loss was reported outside an action and not yet repaired
    TUserInterface *Target = nullptr;
};

TActionState &State()
{
    static TActionState state;
    return state;
}

// Forwards to the installed interface, keeping the one-message rule of the running action.
class TFilteredInterface : public TUserInterface
{
public:
    TMsgAnswer message(const QString &aMsg, TMsgKind aKind) override
    {
        TActionState &state = State();
        if (aKind == TMsgKind::Confirmation)
            return state.Target->message(aMsg, aKind);
        if (!state.Lost.isEmpty()) {
            // Only a message that tells of the loss gets through, and only the first.
            if (state.LostShown || !aMsg.contains(state.Lost))
                return TMsgAnswer::Ok;
            state.LostShown = true;
        }
        state.Shown = true;
        return state.Target->message(aMsg, aKind);
    }
    TMsgAnswer askYesNoCancel(const QString &aMsg) override { return State().Target->askYesNoCancel(aMsg); }
    void showProgress(const QString &aCaption, const QString &aHeader, int aCount) override
    {
        State().Target->showProgress(aCaption, aHeader, aCount);
    }
    void stepProgress(bool aWithCounter) override { State().Target->stepProgress(aWithCounter); }
    void closeProgress() override { State().Target->closeProgress(); }
    bool isProgressOpen() const override { return State().Target->isProgressOpen(); }
};
} // namespace

TUserAction::TUserAction()
{
    TActionState &state = State();
    if (state.Depth++ > 0)
        return;
    SetUserInterfaceFilter(&TUserAction::Filtered);
    ++state.Generation;
    state.Held.clear();
    state.Shown = false;
    state.Lost.clear();
    state.LostShown = false;
}

TUserAction::~TUserAction()
{
    TActionState &state = State();
    if (--state.Depth > 0)
        return;
    SetUserInterfaceFilter(nullptr);
    const QStringList held = std::exchange(state.Held, {});
    TUserInterface &target = UserInterface();   // no action runs now: the installed one
    if (!state.Lost.isEmpty()) {
        if (!state.LostShown)
            target.message(state.Lost, TMsgKind::Error);
        state.LostOutside = true;   // what fails before the next action is the same loss
    } else if (!state.Shown && !held.isEmpty()) {
        target.message(held.first(), TMsgKind::Error);
    }
    state.Lost.clear();
}

bool TUserAction::Running()
{
    return State().Depth > 0;
}

int TUserAction::Generation()
{
    return State().Generation;
}

void TUserAction::ReportCaughtFailure(const QString &aMessage)
{
    TActionState &state = State();
    if (state.Depth > 0)
        state.Held << aMessage;
    else if (!state.LostOutside)
        UserInterface().message(aMessage, TMsgKind::Error);
}

void TUserAction::NoteConnectionLost(const QString &aMessage)
{
    TActionState &state = State();
    if (state.Depth > 0) {
        if (state.Lost.isEmpty())
            state.Lost = aMessage;
        return;
    }
    if (!state.LostOutside)
        UserInterface().message(aMessage, TMsgKind::Error);
    state.LostOutside = true;
}

void TUserAction::ConnectionRestored()
{
    State().LostOutside = false;
}

TUserInterface &TUserAction::Filtered(TUserInterface &aTarget)
{
    static TFilteredInterface filtered;
    State().Target = &aTarget;
    return filtered;
}
