// Cables with their end tags on SQLite and on PostgreSQL:
// - WriteCablesWithTags: the tags through the tag gateway and the cables through the cable
//   object, the way the program creates them, all in one transaction; then read back and checked.
//   Beside it in the same run the floor: the same rows inserted one at a time through one
//   prepared statement per table in one transaction. The statements of 100 new cables in the
//   middle of the write are counted by the engine (all of them, and those prepared anew).
// - ReadCableView: 100,000 cables (laid down set-wise, not measured) read in one list read of the
//   cable-tag gateway over the view QVX_CABLE_TAG, beside the same statement read bare.
// The statements of each read are counted by the engine itself: one, not one per cable.
// - StatementOverhead: 20,000 rounds of one insert (six values) and one read of that row by its
//   key (five fields by name) through the query class, a new query object per statement as the
//   program's objects do, beside the same through two bare QSqlQuery prepared once (values by
//   number), both in one transaction: the cost the query class adds per statement.
// QUILLON_BENCH_CABLES sets the number of cables written (100,000 by default).
#include "BenchProject.h"
#include "BenchRunner.h"
#include "Cable.h"
#include "DbCableTagTable.h"
#include "DbTagTable.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "DomainSettings.h"
#include "StatementCounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

namespace {
// Each cable runs from one of the distribution boards to a consumer of its own, between nodes.
constexpr int kBoardCount = 1000;
// NODE rows laid down per project; NodeOf wraps around the range read back from the table.
constexpr int kNodeCount = 1000;
constexpr int kReadCableCount = 100000;
// The window at the start and at the end of the write whose time per cable is reported.
constexpr int kWindow = 1000;
// The cables whose statements are counted, right after the first window.
constexpr int kCountedCables = 100;
// Written as the CABLE_TYPE code row, given to each cable and compared again by CheckCables, so
// the three places must agree.
const QString kCableType = QStringLiteral("NYY-J 3x2.5");
const QString kSegregation = QStringLiteral("LV");

// One object for all benchmarks here, built on the first call, so the projects and the PostgreSQL
// log file come from the same source.
TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// Runs a statement whose values already stand in its text; nothing is bound, so it suits the fixed
// texts and numbers used here.
void Run(const QSqlDatabase &aCon, const QString &aSql)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.exec();
}

// The number wraps at kBoardCount: index 0 gives DB-0001, 999 gives DB-1000 and 1000 gives DB-0001
// again, so cables share boards.
QString BoardName(int aIndex) { return QStringLiteral("DB-%1").arg(aIndex % kBoardCount + 1, 4, 10, QLatin1Char('0')); }
// No wrap here: index 0 gives M-000001, and each cable index has a consumer of its own.
QString ConsumerName(int aIndex) { return QStringLiteral("M-%1").arg(aIndex + 1, 6, 10, QLatin1Char('0')); }
// Carries the same number as the consumer of the same index; CheckCables relies on that pairing to
// recognise a cable's far end.
QString CableName(int aIndex) { return QStringLiteral("W-%1").arg(aIndex + 1, 6, 10, QLatin1Char('0')); }

// The keys of a run of rows that one creation gave consecutive keys; raises when they are not.
struct TKeyRange {
    // Lowest key; the others follow without a gap up to first + count - 1.
    int first = 0;
    int count = 0;
};

// Compares the span of the keys with their number: MIN 5, MAX 1004 and COUNT 1000 pass because
// 1004 - 5 + 1 = 1000, while one missing key makes the span larger than the count. The names and
// the condition are pasted into the SQL, and the condition must select just the rows of the one
// creation.
TKeyRange KeyRange(const QSqlDatabase &aCon, const QString &aTable, const QString &aKey, const QString &aWhere)
{
    const auto aggregate = [&](const char *aFunction) {
        return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT %1(%2) FROM %3 WHERE %4")
                                              .arg(QLatin1String(aFunction), aKey, aTable, aWhere));
    };
    const int low = aggregate("MIN");
    const int high = aggregate("MAX");
    const int count = aggregate("COUNT");
    // Zero is tested by itself, since MIN and MAX over no rows are NULL and the span would then
    // say nothing.
    if (count == 0 || high - low + 1 != count)
        throw std::runtime_error("the keys of " + aTable.toStdString() + " are not consecutive");
    return {low, count};
}

// The code rows and nodes the cables refer to; not part of what is measured.
TKeyRange AddReferencedRows(const QSqlDatabase &aCon)
{
    // The codes go in before any cable names them; BenchCable and LayDownCables use the same two
    // constants.
    Run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('%1', 'Low voltage')")
                  .arg(kSegregation));
    Run(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) VALUES ('NYY3', 13, 0.25, 1)"));
    // The type takes the key of the spec row by its code, so the spec has to be inserted first.
    Run(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) "
                             "SELECT '%1', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'NYY3'")
                  .arg(kCableType));
    // Counts from 0 to kNodeCount - 1 and places the nodes on a grid 40 wide: I = 85 gives N85 at
    // x = 5, y = 2, by integer division.
    Run(aCon, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                             "INSERT INTO NODE (NODE_NO, x, y, z) SELECT 'N' || CAST(I AS varchar(10)), I % 40, I / 40, 0 "
                             "FROM N ORDER BY I")
                  .arg(kNodeCount - 1));
    // The condition takes in the whole table, so rows already in NODE would become part of the
    // range, or raise if they leave a gap.
    return KeyRange(aCon, QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), QStringLiteral("1 = 1"));
}

// Wraps any index that is not negative into the range: with first 1 and count 1000, index 1013
// gives key 14.
int NodeOf(const TKeyRange &aNodes, int aIndex) { return aNodes.first + aIndex % aNodes.count; }

void AddTag(const TDbTagTable &aTags, const QString &aCode, const QString &aCategory)
{
    // The gateway answers 0 for success. For anything else the collected error texts go into the
    // exception, which ends the benchmark run.
    if (aTags.Add(aCode, QStringLiteral("Benchmark equipment"), aCategory, QString(), QString(), QString(), QString(),
                  QString(), QString())
        != 0)
        throw std::runtime_error("a tag was refused: " + DbErrorList().join(QLatin1Char('\n')).toStdString());
}

// Times in seconds by WriteCables' own clocks, and the statement counts averaged over
// kCountedCables cables.
struct TWriteTimes {
    // From before the transaction opens until after its commit, so the tags and the list read of
    // their keys are in it.
    double total = 0;
    double firstWindow = 0; // seconds for the first kWindow cables
    double lastWindow = 0;  // and for the last
    double statementsPerCable = 0; // every statement the engine ran, per new cable
    double preparedPerCable = 0;   // of them prepared anew
};

// Builds the cable from its index alone, apart from the keys looked up. The program's write and
// the floor both call it, so they store the same values and differ just in how they store them.
TCable BenchCable(int aIndex, const QHash<QString, int> &aTagKeys, const TKeyRange &aNodes)
{
    TCable cable;
    cable.CABLE_NAME = CableName(aIndex);
    cable.DESCRIPTION = QStringLiteral("Feeder");
    cable.CABLE_TYPE = kCableType;
    cable.SEGREGATION_CODE = kSegregation;
    // QHash::value gives 0 for a name that is not there, so the tags have to be in the hash before
    // the first cable is built.
    cable.FROM_TAG_SEQ_NO = aTagKeys.value(BoardName(aIndex));
    cable.TO_TAG_SEQ_NO = aTagKeys.value(ConsumerName(aIndex));
    // Reduced by the board count first, so the cables of one board start at one node: indexes 5
    // and 1005 both use board DB-0006 and node index 5.
    cable.FROM_NODE_SEQ_NO = NodeOf(aNodes, aIndex % kBoardCount);
    // Spreads the far ends over the nodes: index 200 gives 1413, which NodeOf wraps to the node at
    // offset 413.
    cable.TO_NODE_SEQ_NO = NodeOf(aNodes, aIndex * 7 + 13);
    // Lengths run from 10 to 99 and then start over.
    cable.ESTIMATED_LEN = 10 + aIndex % 90;
    cable.PHASES = 3;
    cable.VOLTAGE = 400;
    cable.CURRENT = 16;
    cable.POWER_FACTOR = 0.85;
    return cable;
}

// The boards and consumers, then the cables between them, all in one transaction.
TWriteTimes WriteCables(TDbObj &aDb, int aCableCount, const TKeyRange &aNodes, const QString &aEngine)
{
    const QSqlDatabase con = aDb.SDACCon();
    const TDbTagTable &tags = aDb.Table<TDbTagTable>();
    TWriteTimes times;
    QElapsedTimer clock;
    clock.start();
    // Opened after the clock starts, so the cost of beginning the transaction counts towards the
    // total.
    TDbTransaction transaction(con);
    for (int i = 0; i < kBoardCount; ++i)
        AddTag(tags, BoardName(i), QStringLiteral("PL"));
    for (int i = 0; i < aCableCount; ++i)
        AddTag(tags, ConsumerName(i), QStringLiteral("MOT"));
    // The gateway's insert answers no key: one list read gives them all.
    QHash<QString, int> tagKeys;
    // Read over the same connection inside the open transaction, so the tags just added are
    // visible before the commit. The hash then answers both ends of each cable without a further
    // query.
    for (const auto &tag : tags.LoadTableNotCables(QString(), QString()))
        tagKeys.insert(tag->TAG_NO, tag->TAG_SEQ_NO);
    QElapsedTimer window;
    // The log file is handed over for PostgreSQL alone. The counter is made here but does not
    // count until its start in the loop.
    TStatementCounter counter(con, aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString());
    for (int i = 0; i < aCableCount; ++i) {
        // One timer serves both windows. With 100,000 cables it starts at index 0 and again at
        // 99,000. The count must be at least 2 * kWindow, otherwise the second start would fall
        // before the first window has been read.
        if (i == 0 || i == aCableCount - kWindow)
            window.start();
        // Index 1000 comes after the first window was read, so counting does not slow the cables
        // timed there.
        if (i == kWindow)
            counter.start();
        TCable cable = BenchCable(i, tagKeys, aNodes);
        // The program's own path for a new cable, run once per cable; this call is the one whose
        // statements are counted.
        TCable_Utils::SaveNewCable(con, cable, false);
        // Index 1099 is the last of the 100 counted cables, 1000 to 1099; the counter stops after
        // its save so that this cable's statements are included.
        if (i == kWindow + kCountedCables - 1) {
            const QStringList statements = counter.stop();
            // An average: 250 statements over the 100 cables would be reported as 2.5 per cable.
            times.statementsPerCable = double(statements.size()) / kCountedCables;
            times.preparedPerCable = double(counter.prepared()) / kCountedCables;
            // A sample of at most 12 statements, each folded to one line and cut to 160
            // characters, goes to stderr to keep it apart from the results.
            for (const QString &statement : statements.mid(0, 12))
                std::fprintf(stderr, "%s write statement: %s\n", qPrintable(aEngine), qPrintable(statement.simplified().left(160)));
        }
        if (i == kWindow - 1)
            times.firstWindow = window.nsecsElapsed() / 1e9;
        // Read before the commit, so the cost of the commit shows in the total but not in the last
        // window.
        if (i == aCableCount - 1)
            times.lastWindow = window.nsecsElapsed() / 1e9;
    }
    transaction.commit();
    times.total = clock.nsecsElapsed() / 1e9;
    return times;
}

// The floor: the same tags and cables inserted one row at a time through one prepared statement
// per table, in one transaction, bare Qt SQL.
double WriteFloor(const QSqlDatabase &aCon, int aCableCount, const TKeyRange &aNodes)
{
    // Started before the statements are prepared, so the floor carries the cost of preparing them
    // once, as well as the transaction.
    QElapsedTimer clock;
    clock.start();
    // An SQL expression of the engine, not a value, so it is put into the statement text and
    // cannot be bound.
    const QString now = TSqlDialect::forConnection(aCon).now();
    // Prepares a statement or raises with the driver's message; the caller owns the query and
    // reuses it for each row.
    const auto prepared = [&](const QString &aSql) {
        auto query = std::make_unique<QSqlQuery>(aCon);
        if (!query->prepare(aSql))
            throw std::runtime_error("the floor statement failed: " + query->lastError().text().toStdString());
        return query;
    };
    const auto run = [](QSqlQuery &aQuery) {
        if (!aQuery.exec())
            throw std::runtime_error("a floor row failed: " + aQuery.lastError().text().toStdString());
    };
    TDbTransaction transaction(aCon);
    {
        // RETURNING hands back the new key with the insert, so the floor needs no read to learn
        // the keys. The enclosing block destroys both prepared queries before the commit.
        auto tag = prepared(QStringLiteral("INSERT INTO TAG (TAG_NO, DESCRIPTION, TAG_CATEGORY, INSERTED_DATE, INSERTED_BY, "
                                           "UPDATED_DATE, UPDATED_BY) VALUES (?, 'Benchmark equipment', ?, %1, 'BENCH', %1, "
                                           "'BENCH') RETURNING TAG_SEQ_NO")
                               .arg(now));
        QHash<QString, int> tagKeys;
        const auto addTag = [&](const QString &aName, const QString &aCategory) {
            tag->bindValue(0, aName);
            tag->bindValue(1, aCategory);
            run(*tag);
            // The query stands before its first row after exec; next moves onto the returned row
            // so that its key can be read.
            tag->next();
            tagKeys.insert(aName, tag->value(0).toInt());
            // Closes the result but keeps the statement prepared for the next tag.
            tag->finish();
        };
        for (int i = 0; i < kBoardCount; ++i)
            addTag(BoardName(i), QStringLiteral("PL"));
        for (int i = 0; i < aCableCount; ++i)
            addTag(ConsumerName(i), QStringLiteral("MOT"));
        // Thirteen placeholders, in the order of the values list below; the two dates share the
        // one %1, which arg replaces in both places.
        auto cable = prepared(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, "
                                             "FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, ESTIMATED_LEN, "
                                             "PHASES, VOLTAGE, CURRENT, POWER_FACTOR, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                                             "UPDATED_BY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1, 'BENCH', %1, 'BENCH') "
                                             "RETURNING CABLE_SEQ_NO")
                                  .arg(now));
        for (int i = 0; i < aCableCount; ++i) {
            const TCable row = BenchCable(i, tagKeys, aNodes);
            // Bound by position, so the order here must match the column list of the insert:
            // position 4 is FROM_TAG_SEQ_NO, position 12 is POWER_FACTOR.
            const QVariantList values{row.CABLE_NAME, row.DESCRIPTION, row.CABLE_TYPE, row.SEGREGATION_CODE,
                                      row.FROM_TAG_SEQ_NO, row.TO_TAG_SEQ_NO, row.FROM_NODE_SEQ_NO, row.TO_NODE_SEQ_NO,
                                      row.ESTIMATED_LEN, row.PHASES, row.VOLTAGE, row.CURRENT, row.POWER_FACTOR};
            for (int v = 0; v < values.size(); ++v)
                cable->bindValue(v, values.at(v));
            run(*cable);
            // The returned key is not needed, but its result is closed before the statement runs
            // again.
            cable->finish();
        }
    }
    // Inside the timed span, as in WriteCables, so that the two totals can be compared.
    transaction.commit();
    return clock.nsecsElapsed() / 1e9;
}

// The consumers, numbered 1 to aCableCount, and their cables, set-wise in one transaction.
void LayDownCables(const QSqlDatabase &aCon, int aCableCount, const TKeyRange &aNodes)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    // A recursive count from 1 to %1, put in front of each insert, so the engine makes the rows
    // itself and no row crosses the driver.
    const QString numbers = QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ");
    const QString tagInsert =
        numbers + QStringLiteral("INSERT INTO TAG (TAG_NO, DESCRIPTION, TAG_CATEGORY, INSERTED_DATE, INSERTED_BY, "
                                 "UPDATED_DATE, UPDATED_BY) SELECT '%2' || CAST(I AS varchar(10)), 'Benchmark equipment', "
                                 "'%3', %4, 'BENCH', %4, 'BENCH' FROM N ORDER BY I");
    TDbTransaction transaction(aCon);
    // The first arg fills the count, the next three the prefix, category and time. Numbers are not
    // padded here: DB-1, not DB-0001.
    Run(aCon, tagInsert.arg(kBoardCount).arg(QStringLiteral("DB-"), QStringLiteral("PL"), now));
    Run(aCon, tagInsert.arg(aCableCount).arg(QStringLiteral("M-"), QStringLiteral("MOT"), now));
    // The category tells boards from consumers, so the project must hold no other tags of these
    // two categories with keys elsewhere.
    const TKeyRange boards = KeyRange(aCon, QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TAG_CATEGORY = 'PL'"));
    const TKeyRange consumers =
        KeyRange(aCon, QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TAG_CATEGORY = 'MOT'"));
    // The count is filled in before the two texts are joined, because both use %1. In the second
    // text the space in "I % 90" keeps arg from taking it as a marker. Cable 1 gets the second
    // board and the first consumer; cable 1000 gets the first board, as 1000 % 1000 is 0 when
    // there are 1000 boards.
    Run(aCon, numbers.arg(aCableCount)
                  + QStringLiteral("INSERT INTO CABLE (CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, FROM_TAG_SEQ_NO, "
                                   "TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, ESTIMATED_LEN, PHASES, VOLTAGE, CURRENT, "
                                   "POWER_FACTOR, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                   "SELECT 'W-' || CAST(I AS varchar(10)), 'Feeder', '%1', '%2', %3 + I % %4, %5 + I - 1, "
                                   "%6 + I % %7, %6 + (I * 7 + 13) % %7, 10 + I % 90, 3, 400, 16, 0.85, "
                                   "%8, 'BENCH', %8, 'BENCH' FROM N ORDER BY I")
                        .arg(kCableType, kSegregation)
                        .arg(boards.first)
                        .arg(boards.count)
                        .arg(consumers.first)
                        .arg(aNodes.first)
                        .arg(aNodes.count)
                        .arg(now));
    transaction.commit();
}

// Every cable through the view the cable-tag gateway lists from; raises on a wrong result.
void CheckCables(const TObjList<TDbCableTag> &aCables, int aCableCount)
{
    // A cable dropped or doubled by the view's joins shows up here before the rows are looked at.
    if (int(aCables.size()) != aCableCount)
        throw std::runtime_error("the list read " + std::to_string(aCables.size()) + " cables");
    for (const auto &cable : aCables) {
        // Drops the prefix W-. Comparing as numbers lets one check serve both writers: W-000042
        // with M-000042 as well as W-42 with M-42.
        const QString number = cable->CABLE_NAME.mid(2);
        // The far end is checked by number. For the board just the prefix is checked, and for the
        // nodes that the view found a name at all.
        if (cable->TO_TAG_NO.mid(2).toInt() != number.toInt() || !cable->FROM_TAG_NO.startsWith(QLatin1String("DB-"))
            || cable->FROM_NODE_NO.isEmpty() || cable->TO_NODE_NO.isEmpty() || cable->CABLE_TYPE != kCableType)
            throw std::runtime_error("cable " + cable->CABLE_NAME.toStdString() + " came back with the wrong ends");
    }
}

struct TRead {
    TObjList<TDbCableTag> cables;
    double seconds = 0;
    QStringList statements;
};

// Every cable through the cable-tag gateway's list read, its statements counted by the engine.
TRead ReadCables(TDbObj &aDb, const QString &aEngine)
{
    // Set up before the clock starts, so that making the counter is not part of the read time.
    TStatementCounter counter(aDb.SDACCon(), aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString());
    TRead read;
    // Started before the clock and stopped after it has been read, which keeps the cost of
    // counting out of the seconds.
    counter.start();
    QElapsedTimer clock;
    clock.start();
    // The time covers the query and the building of a record for each row, which is what sets it
    // apart from the bare read.
    read.cables = aDb.CableTag().LoadTable(QString(), QString(), QString());
    read.seconds = clock.nsecsElapsed() / 1e9;
    read.statements = counter.stop();
    return read;
}

// The same rows by a bare forward-only Qt query, every field fetched: what the engine and the
// driver cost without the records.
double BareReadSeconds(const QSqlDatabase &aCon)
{
    QElapsedTimer clock;
    clock.start();
    QSqlQuery query(aCon);
    // Has to be set before exec to take effect; the driver then need not keep rows that were
    // passed.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM QVX_CABLE_TAG WHERE 1 = 1")))
        throw std::runtime_error("the bare read failed: " + query.lastError().text().toStdString());
    const int fields = query.record().count();
    // Fetching each field makes the driver convert it, and DoNotOptimize keeps the compiler from
    // dropping the unused values.
    while (query.next())
        for (int field = 0; field < fields; ++field)
            benchmark::DoNotOptimize(query.value(field));
    return clock.nsecsElapsed() / 1e9;
}

void ReportRead(benchmark::State &state, const QString &aEngine, const TRead &aRead)
{
    // The counter read_stmts takes the statements that rowStatements picks out, while stderr below
    // gets the whole list.
    const QStringList rows = TStatementCounter::rowStatements(aRead.statements);
    state.counters["read_ms"] = aRead.seconds * 1000;
    state.counters["read_rows/s"] = double(aRead.cables.size()) / aRead.seconds;
    state.counters["read_stmts"] = double(rows.size());
    for (const QString &statement : aRead.statements)
        std::fprintf(stderr, "%s read statement: %s\n", qPrintable(aEngine), qPrintable(statement.simplified()));
}

std::unique_ptr<TDbObj> OpenProject(const QString &aEngine)
{
    std::unique_ptr<TDbObj> db = Projects().open(aEngine);
    // A borrowed pointer: the returned unique_ptr owns the project, so the setting must be
    // replaced or cleared when the project goes.
    DomainSettings().Db = db.get();
    // Starts with an empty list, so that a message raised by AddTag belongs to this project.
    DbErrorList().clear();
    return db;
}

void WriteCablesWithTags(benchmark::State &state, const QString &aEngine)
{
    // The cable count given at registration in main.
    const int cableCount = int(state.range(0));
    try {
        for (auto _ : state) {
            std::unique_ptr<TDbObj> db = OpenProject(aEngine);
            const TKeyRange nodes = AddReferencedRows(db->SDACCon());
            const TWriteTimes times = WriteCables(*db, cableCount, nodes, aEngine);
            // Runs after the commit and outside the write's clock; the check below raises if a
            // cable is missing or has wrong ends.
            const TRead read = ReadCables(*db, aEngine);
            CheckCables(read.cables, cableCount);
            // Closes the first project before the floor opens its own; the next OpenProject points
            // the domain settings at the new one.
            db.reset();
            std::unique_ptr<TDbObj> floorDb = OpenProject(aEngine);
            // The code rows and nodes are an argument, so they are written before WriteFloor
            // starts its clock.
            const double floor = WriteFloor(floorDb->SDACCon(), cableCount, AddReferencedRows(floorDb->SDACCon()));
            state.SetIterationTime(times.total);
            state.counters["cables"] = cableCount;
            state.counters["tags"] = cableCount + kBoardCount;
            state.counters["write_s"] = times.total;
            state.counters["cables/s"] = cableCount / times.total;
            // Boards, consumers and cables together: 100,000 cables make 201,000 rows.
            state.counters["rows/s"] = (2.0 * cableCount + kBoardCount) / times.total;
            state.counters["first1k_ms"] = times.firstWindow * 1000;
            state.counters["last1k_ms"] = times.lastWindow * 1000;
            // Near 1 when a cable costs the same at the end of the write as at its start; a higher
            // value means the cost grows with the table.
            state.counters["last/first"] = times.lastWindow / times.firstWindow;
            state.counters["floor_s"] = floor;
            state.counters["x_floor"] = times.total / floor;
            state.counters["stmts/cable"] = times.statementsPerCable;
            state.counters["prepared/cable"] = times.preparedPerCable;
            ReportRead(state, aEngine, read);
            // Cleared while the project still exists; floorDb closes at the end of this round.
            DomainSettings().Db = nullptr;
        }
    } catch (const std::exception &error) {
        // An exception from any step above ends the loop and marks this benchmark as failed with
        // its message; the other benchmarks can still run.
        state.SkipWithError(error.what());
    }
}

void ReadCableView(benchmark::State &state, const QString &aEngine)
{
    const int cableCount = int(state.range(0));
    try {
        for (auto _ : state) {
            std::unique_ptr<TDbObj> db = OpenProject(aEngine);
            // The referenced rows are written first, as an argument, because the cables need the
            // range of node keys.
            LayDownCables(db->SDACCon(), cableCount, AddReferencedRows(db->SDACCon()));
            const double bare = BareReadSeconds(db->SDACCon());
            const TRead read = ReadCables(*db, aEngine);
            CheckCables(read.cables, cableCount);
            // The gateway's read is the reported time; laying down, the bare read and the check
            // stay out of it.
            state.SetIterationTime(read.seconds);
            state.counters["cables"] = cableCount;
            state.counters["bare_read_ms"] = bare * 1000;
            ReportRead(state, aEngine, read);
            DomainSettings().Db = nullptr;
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

constexpr int kOverheadRounds = 20000;

struct TOverheadRow {
    QString name;
    int qty = 0;
    double length = 0;
};

TOverheadRow OverheadRow(int aIndex)
{
    // Index 200 gives ROW-200, 200 % 97 = 6 and 100.0. Multiples of 0.5 are exact in a double, so
    // CheckOverheadRead can compare with != and needs no tolerance.
    return {QStringLiteral("ROW-%1").arg(aIndex), aIndex % 97, aIndex * 0.5};
}

void CheckOverheadRead(const TOverheadRow &aRead, int aIndex)
{
    // Rebuilt from the index, so no list of written rows has to be kept.
    const TOverheadRow expected = OverheadRow(aIndex);
    if (aRead.name != expected.name || aRead.qty != expected.qty || aRead.length != expected.length)
        throw std::runtime_error("a row read back differs");
}

double OverheadThroughQueryClass(const QSqlDatabase &aCon)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kOverheadRounds; ++i) {
        const TOverheadRow row = OverheadRow(i);
        // Made anew in each round, so setting the text and whatever the class does for a new
        // statement is paid 20,000 times.
        TQvxSQLQuery insert(aCon);
        insert.setSql(QStringLiteral("INSERT INTO BENCH_STMT (K, NAME, QTY, LEN, NOTE, KIND) "
                                     "VALUES (:K, :NAME, :QTY, :LEN, :NOTE, :KIND)"));
        insert.setIntParam(QStringLiteral("K"), i);
        insert.setStringParam(QStringLiteral("NAME"), row.name);
        insert.setIntParam(QStringLiteral("QTY"), row.qty);
        insert.setFloatParam(QStringLiteral("LEN"), row.length);
        insert.SetStringParamWNull(QStringLiteral("NOTE"), QStringLiteral("note"));
        insert.setStringParam(QStringLiteral("KIND"), QStringLiteral("A"));
        insert.exec();
        TQvxSQLQuery read(aCon);
        read.setSql(QStringLiteral("SELECT K, NAME, QTY, LEN, NOTE FROM BENCH_STMT WHERE K = :K"));
        read.setIntParam(QStringLiteral("K"), i);
        read.open();
        const TOverheadRow back{read.asString(QStringLiteral("NAME")), read.asInteger(QStringLiteral("QTY")),
                                read.asFloat(QStringLiteral("LEN"))};
        // Read but not checked, so that both ways fetch the same five fields.
        benchmark::DoNotOptimize(read.asString(QStringLiteral("NOTE")));
        benchmark::DoNotOptimize(read.asInteger(QStringLiteral("K")));
        CheckOverheadRead(back, i);
    }
    return clock.nsecsElapsed() / 1e9;
}

QSqlQuery PreparedBare(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    // Set before prepare, so it holds for each later run of the statement.
    query.setForwardOnly(true);
    if (!query.prepare(aSql))
        throw std::runtime_error("a bare statement could not be prepared: " + query.lastError().text().toStdString());
    return query;
}

// The keys begin at aFirstKey because K is the primary key and the query class has already stored
// 0 to 19,999; this run then takes 20,000 to 39,999.
double OverheadBare(const QSqlDatabase &aCon, int aFirstKey)
{
    QElapsedTimer clock;
    clock.start();
    // Both statements are prepared inside the timed span, once for all rounds.
    QSqlQuery insert = PreparedBare(aCon, QStringLiteral("INSERT INTO BENCH_STMT (K, NAME, QTY, LEN, NOTE, KIND) "
                                                         "VALUES (?, ?, ?, ?, ?, ?)"));
    QSqlQuery read = PreparedBare(aCon, QStringLiteral("SELECT K, NAME, QTY, LEN, NOTE FROM BENCH_STMT WHERE K = ?"));
    for (int i = 0; i < kOverheadRounds; ++i) {
        const TOverheadRow row = OverheadRow(i);
        insert.bindValue(0, aFirstKey + i);
        insert.bindValue(1, row.name);
        insert.bindValue(2, row.qty);
        insert.bindValue(3, row.length);
        insert.bindValue(4, QStringLiteral("note"));
        insert.bindValue(5, QStringLiteral("A"));
        if (!insert.exec())
            throw std::runtime_error("a bare insert failed: " + insert.lastError().text().toStdString());
        read.bindValue(0, aFirstKey + i);
        // A missing row raises just like a failed statement, since the row was inserted a moment
        // ago.
        if (!read.exec() || !read.next())
            throw std::runtime_error("a bare read failed: " + read.lastError().text().toStdString());
        const TOverheadRow back{read.value(1).toString(), read.value(2).toInt(), read.value(3).toDouble()};
        benchmark::DoNotOptimize(read.value(4));
        benchmark::DoNotOptimize(read.value(0));
        // Releases the result so that the read can be bound and run again in the next round.
        read.finish();
        // Takes the round, not the key: the values depend on i and are the same in both ways.
        CheckOverheadRead(back, i);
    }
    return clock.nsecsElapsed() / 1e9;
}

void StatementOverhead(benchmark::State &state, const QString &aEngine)
{
    try {
        for (auto _ : state) {
            std::unique_ptr<TDbObj> db = OpenProject(aEngine);
            const QSqlDatabase con = db->SDACCon();
            Run(con, QStringLiteral("CREATE TABLE BENCH_STMT (K integer PRIMARY KEY, NAME varchar(40), QTY integer, "
                                    "LEN double precision, NOTE varchar(40), KIND varchar(4))"));
            // One transaction around both runs, so neither pays for a commit per insert and the
            // COMMIT itself is outside both clocks.
            Run(con, QStringLiteral("BEGIN"));
            const double program = OverheadThroughQueryClass(con);
            const double bare = OverheadBare(con, kOverheadRounds);
            Run(con, QStringLiteral("COMMIT"));
            // One insert and one read per round, 40,000 statements in all; 2 seconds would be
            // reported as 50 microseconds each.
            const double statements = 2.0 * kOverheadRounds;
            state.SetIterationTime(program);
            state.counters["program_us/stmt"] = program * 1e6 / statements;
            state.counters["bare_us/stmt"] = bare * 1e6 / statements;
            state.counters["x_bare"] = program / bare;
            DomainSettings().Db = nullptr;
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [] {
        // At least 2,000 cables, so the two windows of WriteCables cannot overlap. A setting of
        // 500, or a text that is no number and reads as 0, gives 2,000.
        const int written = qEnvironmentVariableIsSet("QUILLON_BENCH_CABLES")
                                ? qMax(2 * kWindow, qEnvironmentVariableIntValue("QUILLON_BENCH_CABLES"))
                                : 100000;
        RegisterPerEngine("WriteCablesWithTags", &WriteCablesWithTags, written);
        RegisterPerEngine("ReadCableView", &ReadCableView, kReadCableCount);
        // Registered without a count, as its rounds are fixed by kOverheadRounds.
        RegisterPerEngine("StatementOverhead", &StatementOverhead);
    });
}
