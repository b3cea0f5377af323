#pragma once
// A generated cable-way network for the routing benchmarks, written set-based from a number
// table: a square grid of aNodes nodes 2 m apart, every node joined to its right and lower
// neighbour by one tray with one LV lane of the one-layer method; connection 2i - 1 joins node i
// to its right neighbour, 2i to the one below, and each cableway and lane has the key of its
// connection. Cable type CT10 on specification SP10. The number table BENCH_NUM (1 to twice the
// nodes) stays for the caller's own rows; the caller runs inside aCon's open transaction.
#include "BenchSupport.h"
#include "SqlHelpUnit.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

// The number of nodes on a side of the grid.
inline int GridSide(int aNodes)
{
    return int(std::lround(std::sqrt(double(aNodes))));
}

inline void GenerateGridNetwork(const QSqlDatabase &aCon, int aNodes)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    const int side = GridSide(aNodes);
    run(aCon, QStringLiteral("CREATE TABLE BENCH_NUM (I integer PRIMARY KEY)"));
    run(aCon, QStringLiteral("INSERT INTO BENCH_NUM (I) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                     "WHERE I < %1) SELECT I FROM N").arg(2 * aNodes));
    run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                                     "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                                     "VALUES (1, 'Tray600', 1, 600, 60, 100, %1, 'B', %1, 'B')").arg(now));
    run(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) "
                                     "VALUES (1, 'SP10', 10, 0.2, 1)"));
    run(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (1, 'CT10', 1)"));
    run(aCon, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) SELECT I, 'N' || CAST(I AS text), "
                                     "((I - 1) % %1) * 2.0, ((I - 1) / %1) * 2.0, 0 FROM BENCH_NUM WHERE I <= %2")
                          .arg(side).arg(aNodes));
    const QString connections = QStringLiteral(
        "INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, "
        "NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) SELECT 2 * I - %1, I, I + %2, 'NC' || CAST(2 * I - %1 AS text), "
        "%3, 'B', %3, 'B' FROM BENCH_NUM WHERE I + %2 <= %4 AND %5");
    run(aCon, connections.arg(1).arg(1).arg(now).arg(aNodes).arg(QStringLiteral("I % %1 <> 0").arg(side)));
    run(aCon, connections.arg(0).arg(side).arg(now).arg(aNodes).arg(QStringLiteral("1 = 1")));
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, "
                                     "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                                     "SELECT NCO_SEQ_NO, NCO_SEQ_NO, 1, 2, %1, 'B', %1, 'B' FROM NODE_CONNECTION").arg(now));
    run(aCon, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                                     "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                                     "SELECT CWY_SEQ_NO, CWY_SEQ_NO, 'L' || CAST(CWY_SEQ_NO AS text), 'LV', 1, 100, 1 FROM CABLEWAY"));
}

// Moves the identity counters past the keys written, commits, drops the number table and
// refreshes the planner's figures.
inline void FinishGridProject(const QSqlDatabase &aCon)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    run(aCon, QStringLiteral("DROP TABLE BENCH_NUM"));
    for (const auto &[table, key] : {std::pair{"NODE", "NODE_SEQ_NO"}, {"NODE_CONNECTION", "NCO_SEQ_NO"},
                                     {"CABLEWAY", "CWY_SEQ_NO"}, {"SEGMENT", "SEGMENT_SEQ_NO"}, {"CABLE", "CABLE_SEQ_NO"}}) {
        const QString move = dialect.moveIdentityPastKeys(QString::fromLatin1(table), QString::fromLatin1(key));
        if (!move.isEmpty())
            run(aCon, move);
    }
    run(aCon, QStringLiteral("COMMIT"));
    run(aCon, QStringLiteral("ANALYZE"));
}
