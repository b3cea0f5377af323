#include "ProjectOpener.h"

#include "AccessRights.h"
#include "DbLanguages.h"
#include "DbMessageTable.h"
#include "DbTagTable.h"
#include "DbTransaction.h"
#include "DbTranslationsLabels.h"
#include "DbUserTable.h"
#include "GlobalData.h"
#include "KeyState.h"
#include "CommandLineSwitches.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QProcessEnvironment>

namespace {
const QString kAdministrator = QStringLiteral("FA");

double NumberOr(const QString &aText, double aDefault)
{
    return ParseNumberTolerant(aText).value_or(aDefault);
}

int IntegerOr(const QString &aText, int aDefault)
{
    bool ok = false;
    const int value = TrimText(aText).toInt(&ok);
    return ok ? value : aDefault;
}

bool IsYes(const QString &aText)
{
    return aText == QLatin1String("YES");
}
} // namespace

TProjectRights TProjectRights::Current()
{
    TProjectRights rights;
    rights.CopyDatabase = HasAdminAccess();
    rights.ImportLengthsAndDrums = HasNormalAccess() || HasServiceEditAccess();
    rights.Users = HasAdminAccess();
    rights.ChangeNames = HasNormalAccess();
    rights.Imports = HasAdminAccess();
    return rights;
}

TProjectOpener::TProjectOpener(TGlobalData &aGlobalData, TProjectOpenerHooks aHooks, TLogonDialogs aDialogs,
                               QStringList aParameters)
    : FGlobalData(aGlobalData)
    , FHooks(std::move(aHooks))
    , FDialogs(std::move(aDialogs))
    , FParameters(std::move(aParameters))
{
}

void TProjectOpener::Run(const std::function<void()> &aHook) const
{
    if (aHook)
        aHook();
}

bool TProjectOpener::DevLogonAvailable(const QStringList &aParameters)
{
    return HasSwitch(aParameters, QStringLiteral("autologin")) && IsDevEnvironmentRunning();
}

void TProjectOpener::Disconnect()
{
    FGlobalData.Db->Disconnect();
    FGlobalData.User.reset();
    CurrentDbUserId = kPlaceholderDbUserId;
    ResetTranslationState();
}

bool TProjectOpener::TryLogon(int aDbIndex)
{
    Run(FHooks.DropView3D);
    Run(FHooks.ClearPages);
    Run(FHooks.ClearStatus);
    Run(FHooks.DisableProjectEntries);
    Disconnect();
    Run(FHooks.ShowCablesTab);

    bool loggedOn = false;
    if (Connect(aDbIndex)) {
        try {
            loggedOn = OpenProject(aDbIndex);
        } catch (const std::exception &error) {
            Disconnect();
            ErrorDlg(QString::fromUtf8(error.what()));
        }
    }
    Run(FHooks.Finish);
    return loggedOn;
}

bool TProjectOpener::OpenProject(int aDbIndex)
{
    Run(FHooks.ResetCaches);
    FGlobalData.dbList.setLastUsedDatabase(FGlobalData.dbList.at(aDbIndex).name());
    try {
        FGlobalData.SaveDbLinkList();
    } catch (const TDbError &error) {
        ErrorDlg(error.message());
    }
    if (!Logon()) {
        Disconnect();
        return false;
    }
    CurrentDbUserId = FGlobalData.User->GetUserId();
    if (!CheckVersion()) {
        Disconnect();
        return false;
    }
    ReadProjectSettings();
    Run(FHooks.ProjectOpened);
    if (FHooks.EnableByRights)
        FHooks.EnableByRights(TProjectRights::Current());
    Run(FHooks.RunCablesAction);
    if (FHooks.SetStatusText)
        FHooks.SetStatusText(QStringLiteral("Database : ") + FGlobalData.dbList.LastUsedDatabase() +
                             QStringLiteral(" User id : ") + FGlobalData.User->GetUserId());
    if (FGlobalData.Db->IsReadOnly())
        InfoDlg(ReadOnlyNote(aDbIndex));
    else
        Housekeeping();
    UILanguageSeqNo = FGlobalData.UILanguage;
    Run(FHooks.SetText);
    return true;
}

bool TProjectOpener::Connect(int aDbIndex)
{
    QString reason;
    if (aDbIndex < 0 || aDbIndex >= FGlobalData.dbList.count()) {
        reason = QStringLiteral("There is no project link number %1.").arg(aDbIndex + 1);
    } else {
        try {
            FGlobalData.Db->DbConnect(FGlobalData.dbList.at(aDbIndex));
            return IsProjectDatabase();
        } catch (const TDbError &error) {
            reason = error.message();
        } catch (const std::exception &error) {
            reason = QString::fromUtf8(error.what());
        }
    }
    Disconnect();
    if (FHooks.SetStatusText)
        FHooks.SetStatusText(QStringLiteral("Not connected"));
    ErrorDlg(QStringLiteral("Program is not connected") + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason));
    return false;
}

bool TProjectOpener::IsProjectDatabase()
{
    QString error;
    const std::optional<int> version = TDbUpgrader::ReadVersion(FGlobalData.Db->SDACCon(), &error);
    if (version && *version >= OldestUpgradableVersion)
        return true;
    const QString link = FGlobalData.Db->ConnectedLinkName();
    Disconnect();
    if (FHooks.SetStatusText)
        FHooks.SetStatusText(QStringLiteral("Not connected"));
    if (version)
        ErrorDlg(QStringLiteral("Program is not connected\n\nThe database of \"%1\" has version %2. This program opens "
                                "projects from version %3 on and can not upgrade older ones.")
                     .arg(link)
                     .arg(*version)
                     .arg(OldestUpgradableVersion));
    else
        ErrorDlg(QStringLiteral("Program is not connected\n\nThe database of \"%1\" is not a Quillon project database.")
                     .arg(link)
                 + (error.isEmpty() ? QString() : QStringLiteral("\n") + error));
    return false;
}

bool TProjectOpener::CheckVersion()
{
    return TDbUpgrader(FGlobalData.Db->SDACCon(), HasAdminAccess(), true).ValidateDbVersion();
}

QString TProjectOpener::ReadOnlyNote(int aDbIndex) const
{
    const int index = aDbIndex >= 0 ? aDbIndex : FGlobalData.dbList.LastUsedIndex();
    return TranslateText(QStringLiteral("The project file can only be read: changes cannot be saved."))
           + (index >= 0 && index < FGlobalData.dbList.count() ? QStringLiteral("\n\n") + FGlobalData.dbList.at(index).Database()
                                                              : QString());
}

bool TProjectOpener::Logon()
{
    FGlobalData.User.reset();
    // The logon already speaks the project's language.
    UILanguageSeqNo = IntegerOr(FGlobalData.Db->Table<TDbMessageTable>().GetMessage(12), 0);
    TObjList<TDbUser> users;
    if (FGlobalData.Db->Table<TDbUserTable>().LoadTable(users) != 0)
        return false; // the gateway has shown why; an unreadable table is no empty one
    // The first administrator could not be saved: say why before asking for one.
    if (users.empty() && FGlobalData.Db->IsReadOnly()) {
        InfoDlg(ReadOnlyNote(-1) + QStringLiteral("\n\n")
                + TranslateText(QStringLiteral("The project has no user yet, and its first administrator cannot be saved.")));
        return false;
    }
    const bool loggedOn = users.empty() ? CreateFirstAdministrator() : LogonExistingUser();
    if (!loggedOn) {
        FGlobalData.User.reset();
        return false;
    }
    FGlobalData.SaveCurDbUser();
    if (FGlobalData.IsService() || FGlobalData.Db->IsReadOnly())
        FGlobalData.User->SetUserAcReadOnly(true);
    return true;
}

bool TProjectOpener::LogonExistingUser()
{
    QString userId = FGlobalData.ReadCurDbUser();
    bool devLogon = DevLogonAvailable(FParameters);
    bool autoSubmit = HasSwitch(FParameters, QStringLiteral("autologon"));
    for (;;) {
        QString password;
        if (devLogon) {
            const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            userId = environment.value(QStringLiteral("QUILLON_DEV_LOGON_USER"));
            password = environment.value(QStringLiteral("QUILLON_DEV_LOGON_PASSWORD"));
        } else if (FDialogs.AskLogon) {
            FDialogs.AskLogon(userId, password, autoSubmit);
        } else {
            userId.clear();
        }
        userId = TrimText(userId);
        if (userId.isEmpty())
            return false;
        if (TryCredentials(userId, password))
            return true;
        // A failed automatic attempt is not repeated: the next try is the plain dialog.
        devLogon = false;
        autoSubmit = false;
    }
}

bool TProjectOpener::TryCredentials(const QString &aUserId, const QString &aPassword)
{
    if (aUserId.size() > MaxUserIdLength || aPassword.size() > MaxPasswordLength) {
        InfoDlg(TranslateText(QStringLiteral("A user id has at most %1 characters and a password at most %2."))
                    .arg(MaxUserIdLength)
                    .arg(MaxPasswordLength));
        return false;
    }
    const auto &users = FGlobalData.Db->Table<TDbUserTable>();
    if (const auto candidate = users.Get(aUserId); candidate && candidate->PasswordMatches(aPassword)) {
        FGlobalData.User = users.Get(aUserId);
        if (FGlobalData.User && FGlobalData.User->NeedsNewDigest())
            RenewOldPasswordForm(aPassword);
    }
    if (FGlobalData.User)
        return true;
    InfoDlg(TranslateText(LogonFailedText));
    return false;
}

// A record that still holds a readable password gets the digest form now that it is known.
void TProjectOpener::RenewOldPasswordForm(const QString &aPassword)
{
    TDbUser &user = *FGlobalData.User;
    user.SetUserData(user.GetUserId(), user.GetUserDesc(), aPassword, user.GetUserPermission());
    FGlobalData.Db->Table<TDbUserTable>().Edit(user.USER_ID, user.USER_DESC, user.ACCESS);
}

bool TProjectOpener::CreateFirstAdministrator()
{
    QString userId, userDesc, password;
    if (!FDialogs.AskNewUser || !FDialogs.AskNewUser(userId, userDesc, password))
        return false;
    TDbUser user;
    user.SetUserData(userId, userDesc, password, kAdministrator);
    const auto &users = FGlobalData.Db->Table<TDbUserTable>();
    // Another program may have created the first user meanwhile: then this one must log on.
    if (users.Exists(userId) || !users.SaveUserDataToDatabase(user))
        return false;
    FGlobalData.User = users.Get(userId);
    return FGlobalData.User != nullptr;
}

void TProjectOpener::ReadProjectSettings()
{
    const auto &messages = FGlobalData.Db->Table<TDbMessageTable>();
    TGlobalData &g = FGlobalData;
    g.LocalTemp = NumberOr(messages.GetMessage(2), 20);
    g.DefMaxNormalVd = IntegerOr(messages.GetMessage(3), 2);
    g.DefMaxStartVd = IntegerOr(messages.GetMessage(4), 20);
    g.ServiceEditMode = IsYes(messages.GetMessageDef(5, QStringLiteral("NO")));
    g.AutomaticSegmentLength = IsYes(messages.GetMessageDef(7, QStringLiteral("YES")));
    g.StdCurrentCorrectionFactor = NumberOr(messages.GetMessage(6), 1);
    g.ConnectionNaming = IsYes(messages.GetMessageDef(8, QStringLiteral("YES")));
    const TConnectionNaming naming = messages.ConnectionNaming();
    g.ConnectionNamingSeparator = naming.separator;
    g.ConnectionNamingSpaced = naming.spaced;
    g.DefCablewayDistance = NumberOr(messages.GetMessage(11), -0.3);
    g.UILanguage = IntegerOr(messages.GetMessage(12), 0);
}

void TProjectOpener::Housekeeping()
{
    TDbObj &db = *FGlobalData.Db;
    db.Table<TDbTagTable>().CleanUp();
    db.Table<TDbLanguages>().FindBaseLanguageSeqNo();
    // All labels or none; a user who may not write gets the gateway's report, not a failed logon.
    try {
        TDbTransaction::run(db.SDACCon(), [&] { db.Table<TDbTranslationsLabels>().WriteReportLabelsToDb(); });
    } catch (const TDbError &error) {
        LogDbError(error.message());
    }
}
