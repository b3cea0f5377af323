#pragma once
// The main window on the fixture's folder, never shown, logged on to a new demo project of the
// engine as ANNA with the rights code given ("FA" administrator, "TA", "NA" normal, "" none).
// The service edition is chosen as an installation chooses it, in the program folder's
// Quillon.INI; the project's "Service edit mode" setting is stored before the logon reads it.
#include "DbMessageTable.h"
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "OpenerScript.h"
#include "QuillonMainUnit.h"

#include <QAction>
#include <QFile>

enum class TEdition { Normal, Service, ServiceEdit };

struct TMainWindowOnProject
{
    explicit TMainWindowOnProject(TLogonFixture &aFixture, const QString &aEngine = kSQLiteEngine,
                                  const QString &aRights = QStringLiteral("FA"),
                                  TEdition aEdition = TEdition::Normal)
    {
        link = aFixture.newProject(aEngine);
        aFixture.runOn(link, [&aRights, aEdition](TDbObj &aDb) {
            TDbUser user;
            user.SetUserData(QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("PW"), aRights);
            if (!aDb.Table<TDbUserTable>().SaveUserDataToDatabase(user))
                qFatal("saving the test user failed");
            const QString editMode = aEdition == TEdition::ServiceEdit ? QStringLiteral("YES") : QStringLiteral("NO");
            const TDbMessageTable &messages = aDb.Table<TDbMessageTable>();
            const int stored = messages.Exists(5) ? messages.UpdateText(5, editMode)
                                                  : messages.Add(5, editMode, QStringLiteral("Service edit mode"));
            if (stored != 0)
                qFatal("storing the service edit mode failed");
        });
        aFixture.state.reset();
        const QString folder = aFixture.folder();
        if (aEdition != TEdition::Normal)
            writeServiceEdition(folder);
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

    static void writeServiceEdition(const QString &aFolder)
    {
        QFile settings(aFolder + QStringLiteral("/Quillon.INI"));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || settings.write("[SYSTEM]\nVersion=4.00\nProgramType=Service\n") < 0)
            qFatal("writing the service edition failed");
    }

    TDBSQLConnection link;
    TOpenerScript script;
    std::unique_ptr<TQuillonMain> window;
};
