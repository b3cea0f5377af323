#pragma once
// A fresh, empty project database at the current schema version on either engine, made by the
// program's own creator and upgrader, reached through TDbObj as the program does; and the few
// helpers the tests use to write fixture rows and count what landed.
#include "DbTestEngines.h"
#include "DbUnit.h"
#include "SqlHelpUnit.h"
#include "TestProjectDb.h"
#include "UserInterface.h"

#include <QtTest>

class TProjectFixture
{
public:
    TProjectFixture()
    {
        ShowDbErrors = false;
        CurrentDbUserId = QStringLiteral("TESTER");
    }

    // aScript: TdbCreator::EmptyScript, or DemoScript for the demonstration project.
    std::unique_ptr<TDbObj> connect(const QString &aEngine, const QString &aScript = TdbCreator::EmptyScript)
    {
        auto db = std::make_unique<TDbObj>();
        db->DbConnect(projectLink(aEngine, aScript));
        DbErrorList().clear();
        return db;
    }

private:
    TDBSQLConnection projectLink(const QString &aEngine, const QString &aScript)
    {
        TDBSQLConnection link = m_engines.newLink(aEngine);
        if (aEngine == kSQLiteEngine) {
            const QString file = m_engines.folder() + QStringLiteral("/empty-%1.qvx").arg(++m_count);
            if (!CreateSQLiteTestProject(file, aScript))
                qFatal("the project could not be created");
            link.setDatabase(file);
            return link;
        }
        if (!SharedPgCluster().isRunning())
            qFatal("PostgreSQL test cluster: %s", qPrintable(SharedPgCluster().error()));
        const QString name = link.Database() + QStringLiteral("p");
        if (!CreatePostgresTestProject(SharedPgCluster(), name, aScript))
            qFatal("the project could not be created on PostgreSQL");
        link.setDatabase(name);
        return link;
    }

    TEngineFixture m_engines;
    int m_count = 0;
};

// "%1" in a fixture statement is the engine's current time.
inline QString WithNow(TDbObj &aDb, const QString &aSql)
{
    return aSql.contains(QLatin1String("%1")) ? aSql.arg(aDb.dialect().now()) : aSql;
}

// Runs a fixture statement with ":CODE" (and further named values) bound as texts.
inline void RunFixture(TDbObj &aDb, const QString &aSql, const QStringList &aValues = {})
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(WithNow(aDb, aSql));
    const QStringList names = query.paramNames();
    for (int i = 0; i < names.size(); ++i)
        query.setStringParam(names.at(i), aValues.value(i));
    query.exec();
}

// A new row's key, the INSERT given without RETURNING.
inline int InsertFixture(TDbObj &aDb, const QString &aSql, const QString &aKeyColumn, const QStringList &aValues = {})
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(WithNow(aDb, aSql));
    const QStringList names = query.paramNames();
    for (int i = 0; i < names.size(); ++i)
        query.setStringParam(names.at(i), aValues.value(i));
    return int(query.execInsertReturning(aKeyColumn));
}

inline int CountRows(TDbObj &aDb, const QString &aTable, const QString &aWhere = QStringLiteral("1 = 1"))
{
    return TQvxSQLQuery::GetInt(aDb.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(aTable, aWhere));
}

// The last caught database error, or an empty text.
inline QString LastDbError()
{
    return DbErrorList().isEmpty() ? QString() : DbErrorList().last();
}
