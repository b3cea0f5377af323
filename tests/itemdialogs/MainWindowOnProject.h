#pragma once
// The main window on the fixture's folder, never shown, logged on to a new demo project of the
// engine as ANNA with the rights code given ("FA" administrator, "TA", "NA" normal, "" none).
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "OpenerScript.h"
#include "QuillonMainUnit.h"

#include <QAction>

struct TMainWindowOnProject
{
    explicit TMainWindowOnProject(TLogonFixture &aFixture, const QString &aEngine = kSQLiteEngine,
                                  const QString &aRights = QStringLiteral("FA"))
    {
        link = aFixture.newProject(aEngine);
        aFixture.runOn(link, [&aRights](TDbObj &aDb) {
            TDbUser user;
            user.SetUserData(QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("PW"), aRights);
            if (!aDb.Table<TDbUserTable>().SaveUserDataToDatabase(user))
                qFatal("saving the test user failed");
        });
        aFixture.state.reset();
        const QString folder = aFixture.folder();
        TQuillonMainSetup setup;
        setup.CreateGlobalData = [folder] { return std::make_unique<TGlobalData>(folder, folder); };
        setup.Parameters = QStringList();
        script.logons = {{QStringLiteral("ANNA"), QStringLiteral("PW")}};
        setup.LogonDialogs = script.dialogs();
        setup.PickProject = [] { return -1; };
        window = std::make_unique<TQuillonMain>(std::move(setup));
        const int index = GlobalData->dbList.add(std::make_unique<TDBSQLConnection>(link));
        if (!window->TryLogon(index))
            qFatal("logon failed");
    }
    QAction *entry(const QString &aName) const { return window->findChild<QAction *>(aName); }

    TDBSQLConnection link;
    TOpenerScript script;
    std::unique_ptr<TQuillonMain> window;
};
