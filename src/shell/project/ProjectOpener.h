#pragma once
// Opening a project: connect the data-access object to a link, log the user on against
// DB_USER, test the schema version, read the project settings from MESSAGE and hand the main
// window what to enable. GUI-free: the dialogs and the window's own steps come in as callbacks,
// so the whole road runs in tests without a window.
#include <QString>
#include <QStringList>

#include <functional>

class TGlobalData;
class TDbUser;

// What the main window enables by the logged-on user's rights.
struct TProjectRights
{
    bool CopyDatabase = false;          // File > Copy current database
    bool ImportLengthsAndDrums = false; // Data > Import Cable length..., Import Cable drum data...
    bool Users = false;                 // Settings > Users...
    bool ChangeNames = false;           // change-tag-name and change-node-number buttons
    bool Imports = false;               // Data > Import, Import from Plandor / Gaugera

    // From the rights tests on the logged-on user.
    static TProjectRights Current();
};

// The main window's steps of the road, in the order they run; each may be left empty.
struct TProjectOpenerHooks
{
    std::function<void()> DropView3D;
    std::function<void()> ClearPages;
    std::function<void()> ClearStatus;
    std::function<void()> DisableProjectEntries;
    std::function<void()> ShowCablesTab;
    std::function<void()> ResetCaches;
    // The page actions enabled and the code-table lists of the pages reloaded.
    std::function<void()> ProjectOpened;
    std::function<void(const TProjectRights &)> EnableByRights;
    std::function<void()> RunCablesAction;
    std::function<void(const QString &)> SetStatusText;
    // The window's texts in the language just read.
    std::function<void()> SetText;
    // Always last: the window's mode reset and the focus put back.
    std::function<void()> Finish;
};

// The dialogs of the road.
struct TLogonDialogs
{
    // The logon dialog: aUserId prefills it; on OK both hold the trimmed texts, on Cancel
    // aUserId comes back empty. aAutoSubmit: the dialog submits itself with the id as password.
    std::function<void(QString &aUserId, QString &aPassword, bool aAutoSubmit)> AskLogon;
    // The user dialog in "Add user" mode; true on OK with the three values.
    std::function<bool(QString &aUserId, QString &aUserDesc, QString &aPassword)> AskNewUser;
};

class TProjectOpener
{
public:
    static constexpr int MaxUserIdLength = 20;
    static constexpr int MaxPasswordLength = 10;
    static constexpr int MaxUserDescLength = 50;
    // New projects are created at this version; the upgrade blocks start after it.
    static constexpr int OldestUpgradableVersion = 46;
    static inline const QString LogonFailedText = QStringLiteral("Logon failed, user id/password does not exists!");

    TProjectOpener(TGlobalData &aGlobalData, TProjectOpenerHooks aHooks, TLogonDialogs aDialogs,
                   QStringList aParameters = {});

    // Opens link aDbIndex of the link list and logs a user on; true when a user works on the
    // project afterwards. Every failure is shown and leaves the project closed.
    bool TryLogon(int aDbIndex);
    // Logs a user on to the connected project; true when GlobalData's User is set afterwards.
    // A read-only project without users is refused with the read-only note: its first
    // administrator could not be saved.
    bool Logon();
    // Reads MESSAGE rows 2 to 12 into the application state.
    void ReadProjectSettings();

    // The developer logon: only in debug builds with the developer environment on, from the
    // environment variables QUILLON_DEV_LOGON_USER and QUILLON_DEV_LOGON_PASSWORD.
    static bool DevLogonAvailable(const QStringList &aParameters);

private:
    bool Connect(int aDbIndex);
    // Logon, version test, settings and the window's project state on the connected project.
    bool OpenProject(int aDbIndex);
    bool IsProjectDatabase();
    bool CheckVersion();
    void Housekeeping();
    void Disconnect();
    bool LogonExistingUser();
    bool CreateFirstAdministrator();
    // "The project file can only be read ..." with the file of link aDbIndex (-1: the link
    // opened last).
    QString ReadOnlyNote(int aDbIndex) const;
    bool TryCredentials(const QString &aUserId, const QString &aPassword);
    void RenewOldPasswordForm(const QString &aPassword);
    void Run(const std::function<void()> &aHook) const;

    TGlobalData &FGlobalData;
    TProjectOpenerHooks FHooks;
    TLogonDialogs FDialogs;
    QStringList FParameters;
};
