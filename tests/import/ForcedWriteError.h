#pragma once
// Makes chosen writes of a project fail on either engine, for the tests that an import lands
// whole or not at all.
#include "DbObj.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TForcedWriteError
{
public:
    // Every aEvent ("INSERT", "UPDATE") on aTable fails while aCondition (over NEW) holds.
    TForcedWriteError(TDbObj &aDb, const QString &aTable, const QString &aEvent, const QString &aCondition) : mDb(aDb), mTable(aTable)
    {
        if (aDb.dialect().isPostgres()) {
            run(QStringLiteral("CREATE OR REPLACE FUNCTION qvx_forced_failure() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$BEGIN IF %1 THEN RAISE EXCEPTION 'forced failure'; END IF; RETURN NEW; END$$")
                    .arg(aCondition));
            run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION qvx_forced_failure()").arg(aEvent, aTable));
        } else {
            run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                    .arg(aEvent, aTable, aCondition));
        }
    }
    ~TForcedWriteError()
    {
        run(mDb.dialect().isPostgres() ? QStringLiteral("DROP TRIGGER QVX_FAIL ON %1").arg(mTable) : QStringLiteral("DROP TRIGGER QVX_FAIL"));
    }

private:
    void run(const QString &aSql)
    {
        QSqlQuery query(mDb.SDACCon());
        if (!query.exec(aSql))
            qFatal("fixture statement failed: %s", qPrintable(query.lastError().text()));
    }
    TDbObj &mDb;
    QString mTable;
};
