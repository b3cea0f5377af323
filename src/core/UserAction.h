#pragma once
// One user action (a command of the main window, a page's Save, Cancel or search): the person
// sees one message for it. Failures that lower layers catch and log while it runs are held back;
// when it ends the first is shown only if the action showed no message of its own. Once the
// connection to the project database is lost during the action, only the message that says so
// is shown, once. Actions nest: only the outermost one counts.
#include <QString>
#include <QStringList>

class TUserInterface;

class TUserAction
{
public:
    TUserAction();
    ~TUserAction();
    TUserAction(const TUserAction &) = delete;
    TUserAction &operator=(const TUserAction &) = delete;

    static bool Running();
    // Counts the outermost actions begun so far, so that work done once per action can tell them apart.
    static int Generation();
    // A failure a lower layer caught: shown now outside an action, else held back as above.
    static void ReportCaughtFailure(const QString &aMessage);
    // The project database connection was lost; aMessage says so in plain words. Outside an
    // action it is shown at once, and later failures are held back until ConnectionRestored.
    static void NoteConnectionLost(const QString &aMessage);
    static void ConnectionRestored();

    // What UserInterface() answers while an action runs: aTarget, filtered as described above.
    static TUserInterface &Filtered(TUserInterface &aTarget);
};
