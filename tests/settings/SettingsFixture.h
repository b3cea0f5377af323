#pragma once
// A demonstration project of either engine opened by its first administrator, with the means
// to close and reopen it the way the program does.
#include "DbUnit.h"
#include "LogonFixture.h"
#include "OpenerScript.h"
#include "ProjectOpener.h"

#include <QSqlQuery>

class TSettingsFixture
{
public:
    explicit TSettingsFixture(const QString &aEngine, const QString &aScript = TdbCreator::DemoScript)
        : link(fixture.newProject(aEngine, aScript)), index(fixture.addLink(link))
    {
        TOpenerScript script;
        if (!TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index))
            qFatal("the first logon failed");
        fixture.ui->messages.clear();
    }

    TDbObj &db() { return *fixture.state->Db; }

    // Closes the project and logs on again as the administrator; true when that worked.
    bool reopen()
    {
        fixture.state->Db->Disconnect();
        fixture.state->User.reset();
        TOpenerScript script;
        script.logons = {{QStringLiteral("ADMIN"), QStringLiteral("SECRET")}};
        return TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index);
    }

    // Every MESSAGE row as "ID|TEXT|DESCRIPTION|UPDATED_DATE|UPDATED_BY", by ID.
    QStringList messageRows()
    {
        QStringList rows;
        QSqlQuery query(db().SDACCon());
        query.exec(QStringLiteral("SELECT ID, TEXT, DESCRIPTION, UPDATED_DATE, UPDATED_BY FROM MESSAGE ORDER BY ID"));
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                                query.value(3).toString(), query.value(4).toString()}.join(QLatin1Char('|'));
        return rows;
    }

    QString messageText(int aId)
    {
        QSqlQuery query(db().SDACCon());
        query.prepare(QStringLiteral("SELECT TEXT FROM MESSAGE WHERE ID = :ID"));
        query.bindValue(QStringLiteral(":ID"), aId);
        query.exec();
        return query.next() ? query.value(0).toString() : QStringLiteral("(none)");
    }

    TLogonFixture fixture;
    TDBSQLConnection link;
    int index = -1;
};
