#pragma once
// Empty project databases made by the program's own creator and upgrader on both engines, a
// small cable-way network built through the domain objects, and failures injected into chosen
// statements (a trigger that refuses them) to show that writers land whole or not at all.
#include "Cable.h"
#include "CableWay.h"
#include "Cable_Route.h"
#include "DbTestEngines.h"
#include "DomainSettings.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "SegmentExtended.h"
#include "SqlHelpUnit.h"
#include "TestProjectDb.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <map>

// A connected TDbObj on a new, empty project of aEngine at the current schema version.
// The link to a new project at the current version, empty unless aScript says otherwise.
inline TDBSQLConnection NewProjectLink(TEngineFixture &aFixture, const QString &aEngine,
                                       const QString &aScript = TdbCreator::EmptyScript)
{
    static int counter = 0;
    TDBSQLConnection link = aFixture.newLink(aEngine);
    if (aEngine == kSQLiteEngine) {
        const QString file = aFixture.folder() + QStringLiteral("/objects-%1.qvx").arg(++counter);
        if (!CreateSQLiteTestProject(file, aScript))
            qFatal("the project could not be created");
        link.setDatabase(file);
    } else {
        const QString name = link.Database() + QStringLiteral("obj");
        if (!CreatePostgresTestProject(SharedPgCluster(), name, aScript))
            qFatal("the project could not be created on PostgreSQL");
        link.setDatabase(name);
    }
    return link;
}

inline std::unique_ptr<TDbObj> NewProject(TEngineFixture &aFixture, const QString &aEngine)
{
    auto db = std::make_unique<TDbObj>();
    db->DbConnect(NewProjectLink(aFixture, aEngine));
    DomainSettings().Db = db.get();
    return db;
}

inline void RunSql(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        qFatal("fixture statement failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(aSql));
}

inline int IntOf(const QSqlDatabase &aCon, const QString &aSql)
{
    return TQvxSQLQuery::GetInt(aCon, aSql);
}

// Makes every aEvent ("INSERT", "UPDATE OF REMARK", "DELETE") on aTable fail until removed; with
// aWhen (a condition over NEW, e.g. "NEW.CABLE_NAME = 'F-3'", or over OLD for a delete) only the
// rows it holds for.
inline void FailOn(const QSqlDatabase &aCon, const QString &aTable, const QString &aEvent, const QString &aWhen = QString())
{
    const bool pg = TSqlDialect::forConnection(aCon).isPostgres();
    if (pg) {
        const QString body = aWhen.isEmpty()
                                 ? QStringLiteral("BEGIN RAISE EXCEPTION 'forced failure'; END")
                                 : QStringLiteral("BEGIN IF %1 THEN RAISE EXCEPTION 'forced failure'; END IF; RETURN COALESCE(NEW, OLD); END").arg(aWhen);
        RunSql(aCon, QStringLiteral("CREATE OR REPLACE FUNCTION qvx_forced_failure() RETURNS trigger LANGUAGE plpgsql AS $$%1$$")
                         .arg(body));
        RunSql(aCon, QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                    "qvx_forced_failure()")
                         .arg(aEvent, aTable));
    } else {
        const QString when = aWhen.isEmpty() ? QString() : QStringLiteral(" WHEN ") + aWhen;
        RunSql(aCon, QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2%3 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                         .arg(aEvent, aTable, when));
    }
}

inline void StopFailing(const QSqlDatabase &aCon, const QString &aTable)
{
    const bool pg = TSqlDialect::forConnection(aCon).isPostgres();
    RunSql(aCon, pg ? QStringLiteral("DROP TRIGGER QVX_FAIL ON %1").arg(aTable) : QStringLiteral("DROP TRIGGER QVX_FAIL"));
}

// The hand-made network (keys are the engine's):
//   nodes A (0,0,0), B (10,0,0), C (10,5,0), D (10,5,3)
//   A-B: cableway 1 "Tray300" (weight factor 0.8, to-end offset (0, 0.2, 0.5)), lanes S1 LV method 1
//        50 %, S2 LV method 2 50 %; cableway 2 "Tray300" (factor 1, 0.3 m higher), lanes S3 LV
//        method 1 50 %, S4 IC method 1 50 %
//   B-C: cableway 3 "Conduit50" (from-end offset (0, -0.1, 0.3)), lane S5 LV method 0
//   D-D: a connection with both ends at D, lane S6 (never in the usage list)
//   cable types CT10 (10 mm, 0.2 kg/m) and CT20 (20 mm, 0.9 kg/m); segregations LV and IC
struct TNetwork {
    int A = 0, B = 0, C = 0, D = 0;
    int AB = 0, BC = 0, DD = 0;
    int CW1 = 0, CW2 = 0, CW3 = 0, CW4 = 0;
    int S1 = 0, S2 = 0, S3 = 0, S4 = 0, S5 = 0, S6 = 0;
};

inline int AddNode(const QSqlDatabase &aCon, const QString &aNo, double aX, double aY, double aZ)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES (:NO, :X, :Y, :Z)"));
    query.setStringParam(QStringLiteral("NO"), aNo);
    query.setFloatParam(QStringLiteral("X"), aX);
    query.setFloatParam(QStringLiteral("Y"), aY);
    query.setFloatParam(QStringLiteral("Z"), aZ);
    return int(query.execInsertReturning(QStringLiteral("NODE_SEQ_NO")));
}

inline int AddConnection(const QSqlDatabase &aCon, const QString &aName, int aFrom, int aTo)
{
    TNode_Connection connection;
    connection.NCO_NAME = aName;
    connection.NCO_FROM_NODE_SEQ_NO = aFrom;
    connection.NCO_TO_NODE_SEQ_NO = aTo;
    TNode_ConnectionUtils::SaveNew(aCon, connection);
    return connection.NCO_SEQ_NO;
}

inline int AddCableway(const QSqlDatabase &aCon, int aConnection, int aType, float aLength, float aWeightFactor,
                       TCablewayOffset aOffset = {})
{
    TCableWay cableway;
    cableway.CWY_NCO_SEQ_NO = aConnection;
    cableway.CWY_CWT_SEQ_NO = aType;
    cableway.CWY_LENGTH = aLength;
    cableway.CWY_MAX_WEIGHT_FACTOR = aWeightFactor;
    cableway.CWY_FROM_DX = aOffset.FromX;
    cableway.CWY_FROM_DY = aOffset.FromY;
    cableway.CWY_FROM_DZ = aOffset.FromZ;
    cableway.CWY_TO_DX = aOffset.ToX;
    cableway.CWY_TO_DY = aOffset.ToY;
    cableway.CWY_TO_DZ = aOffset.ToZ;
    if (!TCableWayUtils::SaveNewCableway(aCon, cableway, true))
        qFatal("a cableway of the fixture was refused");
    return cableway.CWY_SEQ_NO;
}

inline int AddLane(const QSqlDatabase &aCon, int aCableway, const QString &aName, const QString &aSegregation,
                   int aMethod, float aSharePct)
{
    TSegment segment;
    segment.CWY_SEQ_NO = aCableway;
    segment.SEGMENT_NAME = aName;
    segment.SEGREGATION_CODE = aSegregation;
    segment.INSTALLATION_REFERENCE_METHOD = aMethod;
    segment.CABLEWAY_FILL_PCT = aSharePct;
    segment.MAX_FILL_FACTOR = 1;
    TSegmentUtils::SaveSegment(aCon, segment);
    return segment.SEGMENT_SEQ_NO;
}

inline int TypeKey(const QSqlDatabase &aCon, const QString &aName)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWT_SEQ_NO FROM CABLEWAY_TYPE WHERE CWT_NAME = :N"));
    query.setStringParam(QStringLiteral("N"), aName);
    query.open();
    return query.asInteger(0);
}

// The code-table rows the network and its cables need.
inline void AddCodeRows(const QSqlDatabase &aCon)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    RunSql(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    RunSql(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('IC', 'Instrument')"));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                                "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                                "VALUES ('Tray300', 1, 300, 60, 100, %1, 'T', %1, 'T')")
                     .arg(now));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_DIAMETER, CWT_NORMAL_LOAD, "
                                "CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                                "VALUES ('Conduit50', 0, 50, 20, %1, 'T', %1, 'T')")
                     .arg(now));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING, NBR_GROUPS) "
                                "VALUES ('SP10', 10, 0.2, 1, 2)"));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) VALUES ('SP20', 20, 0.9, 2)"));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) "
                                "SELECT 'CT10', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'SP10'"));
    RunSql(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) "
                                "SELECT 'CT20', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'SP20'"));
}

inline TNetwork BuildNetwork(const QSqlDatabase &aCon)
{
    AddCodeRows(aCon);
    TNetwork n;
    n.A = AddNode(aCon, QStringLiteral("A"), 0, 0, 0);
    n.B = AddNode(aCon, QStringLiteral("B"), 10, 0, 0);
    n.C = AddNode(aCon, QStringLiteral("C"), 10, 5, 0);
    n.D = AddNode(aCon, QStringLiteral("D"), 10, 5, 3);
    n.AB = AddConnection(aCon, QStringLiteral("A-B"), n.A, n.B);
    n.BC = AddConnection(aCon, QStringLiteral("B-C"), n.B, n.C);
    n.DD = AddConnection(aCon, QStringLiteral("D-D"), n.D, n.D);
    const int tray = TypeKey(aCon, QStringLiteral("Tray300"));
    const int conduit = TypeKey(aCon, QStringLiteral("Conduit50"));
    n.CW1 = AddCableway(aCon, n.AB, tray, 10, 0.8f, MakeCablewayOffset(0, 0, 0, 0, 0.2f, 0.5f));
    n.CW2 = AddCableway(aCon, n.AB, tray, 10, 1, MakeCablewayOffset(0, 0, 0.3f, 0, 0, 0.3f));
    n.CW3 = AddCableway(aCon, n.BC, conduit, 5, 1, MakeCablewayOffset(0, -0.1f, 0.3f, 0, 0, 0));
    n.CW4 = AddCableway(aCon, n.DD, conduit, 1, 1);
    n.S1 = AddLane(aCon, n.CW1, QStringLiteral("S1"), QStringLiteral("LV"), 1, 50);
    n.S2 = AddLane(aCon, n.CW1, QStringLiteral("S2"), QStringLiteral("LV"), 2, 50);
    n.S3 = AddLane(aCon, n.CW2, QStringLiteral("S3"), QStringLiteral("LV"), 1, 50);
    n.S4 = AddLane(aCon, n.CW2, QStringLiteral("S4"), QStringLiteral("IC"), 1, 50);
    n.S5 = AddLane(aCon, n.CW3, QStringLiteral("S5"), QStringLiteral("LV"), 0, 100);
    n.S6 = AddLane(aCon, n.CW4, QStringLiteral("S6"), QStringLiteral("LV"), 0, 100);
    return n;
}

// A new cable of the network (saved in its own transaction).
inline int AddCable(const QSqlDatabase &aCon, const QString &aName, const QString &aType, const QString &aSegregation,
                    int aFromNode, int aToNode)
{
    TCable cable;
    cable.CABLE_NAME = aName;
    cable.CABLE_TYPE = aType;
    cable.SEGREGATION_CODE = aSegregation;
    cable.FROM_NODE_SEQ_NO = aFromNode;
    cable.TO_NODE_SEQ_NO = aToNode;
    cable.POWER_FACTOR = 0.9;
    TCable_Utils::SaveNewCable(aCon, cable, true);
    return cable.CABLE_SEQ_NO;
}

// The message of the TObjectError that aWork raises; empty when it raises none.
inline QString errorOf(const std::function<void()> &aWork)
{
    try {
        aWork();
    } catch (const TObjectError &error) {
        return error.message();
    }
    return {};
}

// One project per engine for a whole test class, with the network built on first use.
class TProjectPerEngine
{
public:
    TDbObj &project(const QString &aEngine)
    {
        auto found = m_projects.find(aEngine);
        if (found == m_projects.end())
            found = m_projects.emplace(aEngine, NewProject(m_fixture, aEngine)).first;
        DomainSettings().Db = found->second.get();
        return *found->second;
    }

    TNetwork network(const QString &aEngine)
    {
        const QSqlDatabase con = project(aEngine).SDACCon();
        auto found = m_networks.find(aEngine);
        if (found == m_networks.end())
            found = m_networks.emplace(aEngine, BuildNetwork(con)).first;
        return found->second;
    }

private:
    TEngineFixture m_fixture;
    std::map<QString, std::unique_ptr<TDbObj>> m_projects;
    std::map<QString, TNetwork> m_networks;
};
