#pragma once
// The main window on a logon fixture's folder, never shown, logging on through a script, and
// users added to a project as the user administration would.
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "OpenerScript.h"
#include "QuillonMainUnit.h"

#include <QAction>
#include <QtTest>

struct TMainUnderTest
{
    TMainUnderTest(TLogonFixture &aFixture, const QString &aUser, const QString &aPassword,
                   std::function<TfrmCable *()> aCablePage = {})
    {
        aFixture.state.reset(); // the window makes the application state itself
        const QString folder = aFixture.folder();
        TQuillonMainSetup setup;
        setup.CreateGlobalData = [folder] { return std::make_unique<TGlobalData>(folder, folder); };
        setup.Parameters = QStringList();
        script.logons = {{aUser, aPassword}};
        setup.LogonDialogs = script.dialogs();
        setup.PickProject = [] { return -1; };
        setup.CreateCablePage = std::move(aCablePage);
        window = std::make_unique<TQuillonMain>(std::move(setup));
    }
    ~TMainUnderTest() { window.reset(); }

    QAction *entry(const char *aName) const { return window->findChild<QAction *>(QLatin1String(aName)); }

    TOpenerScript script;
    std::unique_ptr<TQuillonMain> window;
};

inline void AddUser(TLogonFixture &aFixture, const TDBSQLConnection &aLink, const QString &aId,
                    const QString &aPermissions)
{
    aFixture.runOn(aLink, [&](TDbObj &aDb) {
        TDbUser user;
        user.SetUserData(aId, aId, QStringLiteral("PW"), aPermissions);
        QVERIFY(aDb.Table<TDbUserTable>().SaveUserDataToDatabase(user));
    });
}
