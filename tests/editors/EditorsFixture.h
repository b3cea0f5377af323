#pragma once
// The demonstration project for the editor tests, with a trigger that makes chosen writes fail
// on either engine and the wire list of a specification as one text.
#include "ItemDialogsFixture.h"
#include "SqlDialect.h"

// A row of a table of cases that starts with the engine.
inline QTestData &EngineRow(const QString &aEngine, const char *aCase)
{
    return QTest::newRow(qPrintable(aEngine + QStringLiteral(": ") + QLatin1String(aCase))) << aEngine;
}

class TEditorsFixture : public TItemDialogsFixture
{
public:
    using TItemDialogsFixture::TItemDialogsFixture;

    bool postgres() { return db().dialect().isPostgres(); }

    // Every aEvent on aTable fails while aCondition (over NEW or OLD) holds, until StopFailing.
    void failWhen(const QString &aTable, const QString &aEvent, const QString &aCondition)
    {
        if (postgres()) {
            run(QStringLiteral("CREATE OR REPLACE FUNCTION qvx_forced_failure() RETURNS trigger LANGUAGE plpgsql AS "
                               "$$BEGIN IF %1 THEN RAISE EXCEPTION 'forced failure'; END IF; "
                               "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END$$")
                    .arg(aCondition));
            run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION qvx_forced_failure()")
                    .arg(aEvent, aTable));
        } else {
            run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                    .arg(aEvent, aTable, aCondition));
        }
    }
    void stopFailing(const QString &aTable)
    {
        run(postgres() ? QStringLiteral("DROP TRIGGER QVX_FAIL ON %1").arg(aTable) : QStringLiteral("DROP TRIGGER QVX_FAIL"));
    }

    void run(const QString &aSql)
    {
        QSqlQuery query(db().SDACCon());
        if (!query.exec(aSql))
            qFatal("fixture statement failed: %s", qPrintable(query.lastError().text()));
    }

    // "group/colour/no" per wire of aCode, in group and number order.
    QStringList wires(const QString &aCode)
    {
        QSqlQuery query(db().SDACCon());
        query.prepare(QStringLiteral("SELECT WIRE_GROUP, WIRE_COLOR, WIRE_NO FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = ? "
                                     "ORDER BY CAB_SPEC_W_SEQ_NO"));
        query.addBindValue(aCode);
        query.exec();
        QStringList rows;
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()}.join(u'/');
        return rows;
    }
};
