#pragma once
// A private settings folder with the application state on it, a recording user interface, and
// project databases of either engine made from the program's own creation scripts.
#include "DbTestEngines.h"
#include "GlobalData.h"
#include "SqlHelpUnit.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

class TLogonFixture
{
public:
    TLogonFixture()
    {
        for (const char *name : {"Quillon.INI", "DbInit.INI"})
            QFile::copy(QStringLiteral(QUILLON_PROGRAM_DATA "/") + QLatin1String(name), m_dir.filePath(QLatin1String(name)));
        // The settings stay in this folder, never in the user's own.
        QFile marker(m_dir.filePath(QStringLiteral("USE_SYS.TXT")));
        marker.open(QIODevice::WriteOnly);
        auto recorder = std::make_unique<TRecordingUserInterface>();
        ui = recorder.get();
        SetUserInterface(std::move(recorder));
        ShowDbErrors = false;
        state = std::make_unique<TGlobalData>(m_dir.path(), m_dir.path());
        GlobalData = state.get();
        ui->messages.clear();
    }
    ~TLogonFixture()
    {
        ResetTranslationState();
        state.reset();
        GlobalData = nullptr;
        CurrentDbUserId = kPlaceholderDbUserId;
        SetUserInterface(nullptr);
    }

    QString folder() const { return m_dir.path(); }

    // A link to a new project database of aEngine made from aScript; brought to the current
    // version unless aUpgrade is false (it then stays at the version the script creates).
    TDBSQLConnection newProject(const QString &aEngine, const QString &aScript = TdbCreator::DemoScript,
                                bool aUpgrade = true)
    {
        TDBSQLConnection link;
        if (aEngine == kSQLiteEngine) {
            const QString file = m_dir.filePath(QStringLiteral("project%1.qvx").arg(++m_count));
            if (!TdbCreator::CreateSQLiteDatabase(file, aScript))
                qFatal("creating the SQLite project failed");
            link.setProvider(TDBSQLConnection::kSQLite);
            link.setDatabase(file);
        } else {
            TestPgCluster &cluster = SharedPgCluster();
            if (!cluster.isRunning())
                qFatal("PostgreSQL test cluster: %s", qPrintable(cluster.error()));
            const QString name = QStringLiteral("qvx") + QUuid::createUuid().toString(QUuid::Id128).left(12);
            if (!TdbCreator::CreatePostgresDatabase(cluster.connection(QStringLiteral("postgres"),
                                                                       QStringLiteral("logon-server")),
                                                    name, aScript))
                qFatal("creating the PostgreSQL project failed");
            link.setProvider(TDBSQLConnection::kPostgreSQL);
            link.setServer(cluster.socketDir());
            link.setPort(cluster.port());
            link.setDatabase(name);
            link.setUseWindowsAuth(false);
            link.setUserName(cluster.user());
            link.setPassword(QStringLiteral("trusted"));
        }
        link.setName(QStringLiteral("%1 project %2").arg(aEngine).arg(++m_names));
        if (aUpgrade)
            runOn(link, [](TDbObj &aDb) { TDbUpgrader(aDb.SDACCon(), true, false).ValidateDbVersion(); });
        ui->messages.clear();
        return link;
    }

    // Adds the link to the application state's list; its index.
    int addLink(const TDBSQLConnection &aLink)
    {
        return state->dbList.add(std::make_unique<TDBSQLConnection>(aLink));
    }

    // Runs aWork on a data-access object of its own connected to aLink.
    template <class Work>
    void runOn(const TDBSQLConnection &aLink, Work &&aWork)
    {
        TDbObj db;
        db.DbConnect(aLink);
        aWork(db);
    }

    void exec(const TDBSQLConnection &aLink, const QString &aSql)
    {
        runOn(aLink, [&](TDbObj &aDb) { aDb.RunQuery(aSql); });
    }

    int count(const TDBSQLConnection &aLink, const QString &aSql)
    {
        int result = 0;
        runOn(aLink, [&](TDbObj &aDb) { result = TQvxSQLQuery::GetInt(aDb.SDACCon(), aSql); });
        return result;
    }

    std::unique_ptr<TGlobalData> state;
    TRecordingUserInterface *ui = nullptr;

private:
    QTemporaryDir m_dir;
    int m_count = 0;
    int m_names = 0;
};
