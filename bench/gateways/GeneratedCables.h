/*
 * Fills a project with generated tags, nodes and cables through set-wise SQL, and keeps one such
 * project open per engine for the benchmarks that share it. The first request for an engine opens
 * its project and runs the generator; later requests get the same object back. A cable-way network
 * can be added on top, but it refers to the nodes and so needs the generated project first. The
 * runner sets the global database state, runs the benchmarks and then closes the projects before
 * it returns.
 */
#pragma once
// A generated project for the cable benchmarks, written in bulk (not measured): 2,000 tags, 1,000
// nodes and the given number of cables named W-000001 ..., every other one LV, a third routed,
// four projects and three contractors.
#include "BenchProject.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "DbModify.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <memory>

// Works on a copy, as replace changes the string in place. The %NOW% mark passes through arg
// untouched, because no digit follows its percent sign.
inline void RunBenchSql(TDbObj &aDb, const QString &aSql)
{
    aDb.RunQuery(QString(aSql).replace(QStringLiteral("%NOW%"), aDb.dialect().now()));
}

inline constexpr int kTagCount = 2000;
inline constexpr int kNodeCount = 1000;

// Numbers 1..aCount as a derived table both engines read.
inline QString Numbers(int aCount)
{
    // Goes at the end of a statement, after FROM, and offers the column i. The count must be at
    // least 1, since the row 1 is there even for 0.
    return QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n) g")
        .arg(aCount);
}

inline void Generate(TDbObj &aDb, int aCableCount)
{
    RunBenchSql(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT) VALUES ('SPEC', 13, 0.25)"));
    // Takes each row of CABLE_SPEC, so it counts on the single spec inserted above.
    RunBenchSql(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'NYY-J 3x2.5', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
    RunBenchSql(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'NYY-J 5x10', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
    // Keys are given outright, 1 to kTagCount, so the cables can compute their ends; this needs an
    // empty table.
    RunBenchSql(aDb, QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) "
                            "SELECT i, 'EQ-' || CAST(i AS TEXT), 'PL', 'Equipment', 'L' || CAST(i % 20 AS TEXT) FROM ")
                 + Numbers(kTagCount));
    RunBenchSql(aDb, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, LOCATION_CODE, x, y, z) "
                            "SELECT i, 'N' || CAST(i AS TEXT), 'L' || CAST(i % 20 AS TEXT), i % 40, i / 40, 0 FROM ")
                 + Numbers(kNodeCount));
    // For i = 6: W-000006, LV, routed, project P2, contractor C0, tags 7 to 43, nodes 7 to 79,
    // length 16, routed length 26. The name is cut to six digits, which holds up to 999,999. The
    // arg calls apply to this text alone, as Numbers has filled its own %1.
    RunBenchSql(aDb, QStringLiteral(
                 "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, "
                 "PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, "
                 "TO_NODE_SEQ_NO, ESTIMATED_LEN, ROUTED_LEN, ST_ROU, ST_ROU_DATE, REMARK, INSERTED_DATE, INSERTED_BY) "
                 "SELECT i, 'W-' || substr('000000' || CAST(i AS TEXT), length(CAST(i AS TEXT)) + 1), 'Feeder', "
                 "CASE WHEN i % 4 = 0 THEN 'NYY-J 5x10' ELSE 'NYY-J 3x2.5' END, "
                 "CASE WHEN i % 2 = 0 THEN 'LV' ELSE 'HV' END, CASE WHEN i % 3 = 0 THEN 'ROU' ELSE 'CR' END, "
                 "'P' || CAST(i % 4 AS TEXT), 'C' || CAST(i % 3 AS TEXT), 'EL', 1 + i % %1, 1 + (i * 7) % %1, "
                 "1 + i % %2, 1 + (i * 13) % %2, 10 + i % 90, CASE WHEN i % 3 = 0 THEN 20 + i % 80 ELSE 0 END, "
                 "CASE WHEN i % 3 = 0 THEN 'BENCH' END, CASE WHEN i % 3 = 0 THEN %NOW% END, 'Line one', %NOW%, 'BENCH' FROM ")
                 .arg(kTagCount)
                 .arg(kNodeCount)
                 + Numbers(aCableCount));
    // The rows brought their own keys, so the engine's key generator must be moved past them, or a
    // later insert without a key could meet one already taken.
    for (const char *table : {"TAG", "NODE", "CABLE"}) {
        const QString move = aDb.dialect().moveIdentityPastKeys(QString::fromUtf8(table), QString::fromUtf8(table) + QStringLiteral("_SEQ_NO"));
        if (!move.isEmpty())
            aDb.ReturnQuery(move);
    }
    // Gives the PostgreSQL planner statistics for the freshly filled tables before anything is
    // timed.
    if (aDb.dialect().isPostgres())
        RunBenchSql(aDb, QStringLiteral("ANALYZE"));
}

// A cable-way network over the generated nodes: aConnections node connections (node a to node
// a + d, d = 1..10, around the 1,000 nodes: every pair once), one "Tray300" cableway each with
// two lanes, L0 (LV) and L1 (HV), so 2 x aConnections segments with keys from 1.
inline void GenerateNetwork(TDbObj &aDb, int aConnections)
{
    RunBenchSql(aDb, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                                    "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                                    "VALUES (1, 'Tray300', 1, 300, 60, 100, %NOW%, 'B', %NOW%, 'B')"));
    // The quotient (i - 1) / 1000 is d - 1: i = 1 joins nodes 1 and 2, i = 1000 joins 1000 and 1,
    // and i = 1001 starts the next round with 1 and 3.
    RunBenchSql(aDb, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                                    "NCO_DESCRIPTION, NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) "
                                    "SELECT i, 1 + (i - 1) % %1, 1 + ((i - 1) % %1 + 1 + (i - 1) / %1) % %1, "
                                    "'NC' || CAST(i AS TEXT), 'Ladder along the wall of the hall, level two', "
                                    "%NOW%, 'B', %NOW%, 'B' FROM ")
                         .arg(kNodeCount)
                     + Numbers(aConnections));
    RunBenchSql(aDb, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, "
                                    "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                                    "SELECT i, i, 1, 2, %NOW%, 'B', %NOW%, 'B' FROM ")
                     + Numbers(aConnections));
    // Two segments per cableway: i = 1 and 2 both belong to cableway 1, as L1 with HV and L0 with
    // LV.
    RunBenchSql(aDb, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                                    "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                                    "SELECT i, 1 + (i - 1) / 2, 'L' || CAST(i % 2 AS TEXT), CASE WHEN i % 2 = 0 THEN 'LV' ELSE 'HV' END, "
                                    "1, 50, 1 FROM ")
                     + Numbers(2 * aConnections));
}

// The generated project per engine, made on first use; cleared in main, while Qt still runs.
class TGeneratedProjects
{
public:
    TDbObj &Project(const QString &aEngine, int aCableCount)
    {
        // A reference to the map's slot, so the assignment below stores the project for later
        // calls.
        std::unique_ptr<TDbObj> &project = FOpen[aEngine];
        if (!project) {
            project = FProjects.open(aEngine);
            QElapsedTimer clock;
            clock.start();
            // The count matters on the first call for an engine; a later call with another count
            // gets the project as it is.
            Generate(*project, aCableCount);
            std::fprintf(stderr, "%s: %d cables generated in %.1f s\n", qPrintable(aEngine), aCableCount,
                         clock.nsecsElapsed() / 1e9);
        }
        return *project;
    }
    QString PostgresLogFile() { return FProjects.postgresLogFile(); }
    void Clear() { FOpen.clear(); }

private:
    // Declared before FOpen and so destroyed after it: the open projects go before the object that
    // opened them.
    TBenchProject FProjects;
    std::map<QString, std::unique_ptr<TDbObj>> FOpen;
};

inline TGeneratedProjects &GeneratedProjects()
{
    static TGeneratedProjects projects;
    return projects;
}

// Runs the registered benchmarks on the generated projects and closes them while Qt still runs.
inline int RunGeneratedBenchmarks(int argc, char **argv)
{
    ShowDbErrors = false;
    CurrentDbUserId = QStringLiteral("BENCH");
    benchmark::Initialize(&argc, argv);
    // An unknown argument ends the run before any project is opened.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The static object would otherwise keep its projects open until after main has returned.
    GeneratedProjects().Clear();
    return 0;
}
