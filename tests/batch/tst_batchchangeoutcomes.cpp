// Guards the batch changes over a long list of cables of every state on both engines: the result
// of every cable and every column, route row, drum and wire the changes touch stay the ones
// recorded for the generated project; a cable whose write fails in the middle of a group is the
// only one left as it was; a process killed in the middle of an unroute leaves every group whole;
// a group costs the same statements whatever its number of cables; and a change every cable
// takes reads no cable rows, yet fails a vanished cable and holds its group's rows.
#include "BatchFixture.h"
#include "CableBatchActions.h"
#include "CableBatchChanges.h"
#include "CableBatchDrums.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "Drum.h"
#include "OtherSession.h"
#include "SqliteStatementTrace.h"
#include "TestClassRegistry.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlRecord>
#include <QtTest>

namespace {
// The slices in outcomesAsRecorded are cut for this number, the last numeric one ending at 298.
// Another count changes the recorded digest. Three-digit names keep the order by name equal to the
// list order.
constexpr int kCables = 300;

// The first fifteen are columns of CABLE and are spliced into the query of StoredLines by
// position; LENGTH, the sixteenth, belongs to DRUM. A new cable column must go before LENGTH, and
// the count taken there must grow with it.
const QStringList kNumericColumns = {
    QStringLiteral("VOLTAGE"),        QStringLiteral("CURRENT"),       QStringLiteral("MAX_LEN"),
    QStringLiteral("ESTIMATED_LEN"),  QStringLiteral("PULLED_LEN"),    QStringLiteral("INSTALLED_LEN"),
    QStringLiteral("ROUTED_LEN"),     QStringLiteral("FROM_TARA_LEN"), QStringLiteral("TO_TARA_LEN"),
    QStringLiteral("CURR_CORR_FACTOR"), QStringLiteral("START_CURRENT_FACTOR"), QStringLiteral("POWER_FACTOR"),
    QStringLiteral("START_POWER_FACTOR"), QStringLiteral("MAX_VD"),    QStringLiteral("MAX_START_VD"),
    QStringLiteral("LENGTH")};

QString CellText(const QSqlRecord &aRecord, int aField)
{
    // Both engines must yield the same text for the shared digest. Null becomes a tilde so that it
    // differs from an empty text and from zero, and numbers get four decimals whatever type the
    // driver returns: 400 and 400.0 both read 400.0000.
    const QVariant value = aRecord.value(aField);
    if (value.isNull())
        return QStringLiteral("~");
    if (kNumericColumns.contains(aRecord.fieldName(aField).toUpper()))
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

// The history lines without the date and time each starts with.
QString WithoutDates(const QString &aHistory)
{
    QStringList lines = aHistory.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // The text from the hash sign on is kept, the sign included. A line without one stays whole,
    // as indexOf gives -1 and mid then starts at the beginning.
    for (QString &line : lines)
        line = line.mid(line.indexOf(QLatin1Char('#')));
    return lines.join(QLatin1Char('/'));
}

QStringList RowsOf(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    // A statement that fails stops the run at once: an empty list would go into the digest as if
    // the table had no rows.
    if (!query.exec(aSql))
        qFatal("%s", qPrintable(aSql));
    QStringList rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QStringList cells;
        for (int field = 0; field < record.count(); ++field)
            cells << (record.fieldName(field).compare(QLatin1String("ST_HIST"), Qt::CaseInsensitive) == 0
                          ? WithoutDates(record.value(field).toString())
                          : CellText(record, field));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Every stored value the batch changes write, dates left out.
QStringList StoredLines(const QSqlDatabase &aCon)
{
    QStringList signers;
    for (int index = 0; index < kCableStatusCount; ++index)
        if (StatusHasSignature(index))
            signers << QStringLiteral("C.") + StatusSignatureColumn(index);
    // Nodes, drums and cables appear by number or name and not by key, so the text does not depend
    // on how an engine hands out keys. The left joins keep cables without nodes or drum in the
    // list. For %2 the first column has its C. in the statement; the others get theirs from the
    // joining text.
    QStringList lines = RowsOf(
        aCon, QStringLiteral("SELECT C.CABLE_NAME, C.CABLE_TYPE, C.CABLE_STATUS, %1, C.ST_HIST, C.SYSTEM_NO, C.%2, "
                             "FN.NODE_NO, TN.NODE_NO, D.DRUM_NAME, C.UPDATED_BY FROM CABLE C "
                             "LEFT JOIN NODE FN ON FN.NODE_SEQ_NO = C.FROM_NODE_SEQ_NO LEFT JOIN NODE TN ON TN.NODE_SEQ_NO = C.TO_NODE_SEQ_NO "
                             "LEFT JOIN DRUM D ON D.DRUM_SEQ_NO = C.DRUM_SEQ_NO ORDER BY C.CABLE_NAME")
                     .arg(signers.join(QStringLiteral(", ")), QStringList(kNumericColumns.mid(0, 15)).join(QStringLiteral(", C."))));
    lines << RowsOf(aCon, QStringLiteral("SELECT C.CABLE_NAME, S.SEGMENT_NAME, R.ORDER_NO FROM CABLE_ROUTE R JOIN CABLE C ON "
                                         "C.CABLE_SEQ_NO = R.TAG_SEQ_NO JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                         "ORDER BY C.CABLE_NAME, R.ORDER_NO"));
    lines << RowsOf(aCon, QStringLiteral("SELECT DRUM_NAME, CABLE_TYPE, LENGTH FROM DRUM ORDER BY DRUM_NAME"));
    lines << RowsOf(aCon, QStringLiteral("SELECT C.CABLE_NAME, W.WIRE_GROUP, W.WIRE_NO, W.WIRE_COLOR, W.UPDATED_BY FROM CABLE_WIRE W "
                                         "JOIN CABLE C ON C.CABLE_SEQ_NO = W.TAG_SEQ_NO "
                                         "ORDER BY C.CABLE_NAME, W.WIRE_GROUP, W.WIRE_NO, W.WIRE_COLOR"));
    // The totals catch rows that the inner joins above leave out, such as wires whose cable is
    // gone. They are also the only trace of the via nodes.
    lines << RowsOf(aCon, QStringLiteral("SELECT (SELECT count(*) FROM CABLE_WIRE), (SELECT count(*) FROM CABLE_ROUTE_VIA), "
                                         "(SELECT count(*) FROM CABLE)"));
    return lines;
}

// 300 cables of two types over a 6 x 6 grid: every seventh without nodes, every seventeenth
// without a type, routed, some released or pre-wired, some on a drum, some with wires of a wrong
// colour or beyond the specification, some with a via node.
std::vector<TBatchCable> AddVariedCables(TRoutingUiFixture &aProject)
{
    // The order of the steps matters: cables are routed first, then given a status or a drum, and
    // lose their type last, so routing and status changes still find the type. Remainders by
    // different numbers pick the features, which makes them overlap in many combinations.
    const QSqlDatabase con = aProject.con();
    BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 6);
    for (const char *wire : {"1", "2", "3"})
        RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                                   "VALUES ('SP10', 'A', '%1', 'BK')").arg(QLatin1String(wire)));
    for (const char *wire : {"1", "2"})
        RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                                   "VALUES ('SP20', 'B', '%1', 'RD')").arg(QLatin1String(wire)));
    RunSql(con, QStringLiteral("INSERT INTO FUNC_SYSTEM (SYSTEM_NO) VALUES ('SYS-7')"));
    RunSql(con, QStringLiteral("UPDATE CABLE_TYPE SET MAX_DRUM_LENGTH = 40, DRUM_LENGTH_MARGIN_PCT = 10"));
    TDrum drum;
    drum.DRUM_NAME = QStringLiteral("CABLEDRUM-CT10-002");
    drum.CABLE_TYPE = QStringLiteral("CT10");
    drum.LENGTH = 30;
    // Has to come before the loops, as the key the drum gets here is put into the cables further
    // down.
    drum.SaveNew(con);
    QStringList names;
    for (int i = 0; i < kCables; ++i) {
        names << QStringLiteral("X-%1").arg(i, 3, 10, QLatin1Char('0'));
        // The offset to the other end is 1 plus a remainder of 35, thus 1 to 35, and never leads
        // back to the same node. For index 40, from is 4, 440 % 35 is 20, and the other end is 25.
        const int from = i % 36;
        const bool noNodes = i % 7 == 3;
        const int key = AddCable(con, names.back(), i % 2 ? QStringLiteral("CT20") : QStringLiteral("CT10"), QStringLiteral("LV"),
                                 noNodes ? 0 : grid.at(from), noNodes ? 0 : grid.at((from + 1 + i * 11 % 35) % 36));
        if (i % 5 == 2)
            RunSql(con, QStringLiteral("UPDATE CABLE SET FROM_TARA_LEN = 1.5, TO_TARA_LEN = 2.25 WHERE CABLE_SEQ_NO = %1").arg(key));
        // For a CT10 cable such as 18 the first wire has the specified group and number but WH in
        // place of BK; group Z is in neither specification. GenerateWires is later given all of
        // these cables, since every ninth index is also a third one.
        if (i % 9 == 0) {
            RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, 'A', '1', 'WH')")
                            .arg(key));
            RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, 'Z', '9', 'GN')")
                            .arg(key));
        }
        if (i % 10 == 4)
            RunSql(con, QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, "
                                       "INSERTED_BY) VALUES (%1, %2, 1, %3, 'T')")
                            .arg(key).arg(grid.at(14)).arg(TSqlDialect::forConnection(con).now()));
    }
    const std::vector<TBatchCable> cables = BatchOf(aProject, names);
    TCableBatchRouter(aProject.db()).Run(cables);
    QList<int> released, preWired, typeless;
    for (int i = 0; i < kCables; ++i) {
        const int key = cables[std::size_t(i)].SeqNo;
        // Only a cable that was really routed is released; index 17, for example, has no nodes and
        // is left out.
        if (i % 4 == 1 && aProject.status(key) == QLatin1String("ROU"))
            released << key;
        if (i % 11 == 5)
            preWired << key;
        if (i % 17 == 8)
            typeless << key;
        // Only even indexes, because these are the CT10 cables and the drum is for that type.
        if (i % 13 == 6 && i % 2 == 0)
            RunSql(con, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1 WHERE CABLE_SEQ_NO = %2").arg(drum.DRUM_SEQ_NO).arg(key));
    }
    const TDbCableTable &table = aProject.db().Table<TDbCableTable>();
    // Index 5 passes both tests above: if routed, it is released first and pre-wired second.
    // Anything but zero means a refusal, which would leave the project other than the recorded
    // one.
    if (table.UpdateStatus(released, csREL, false) != 0 || table.UpdateStatus(preWired, csPW, false) != 0)
        qFatal("the statuses of the generated project were refused");
    for (const int key : typeless)
        RunSql(con, QStringLiteral("UPDATE CABLE SET CABLE_TYPE = NULL WHERE CABLE_SEQ_NO = %1").arg(key));
    return cables;
}

std::vector<TBatchCable> Slice(const std::vector<TBatchCable> &aCables, int aFirst, int aEnd, int aStep = 1)
{
    // The end is exclusive and cut to the list, so a range past the last cable just gives fewer.
    // From 0 to 150 by 3 gives 50 cables, the last of them index 147.
    std::vector<TBatchCable> slice;
    for (int i = aFirst; i < aEnd && i < int(aCables.size()); i += aStep)
        slice.push_back(aCables[std::size_t(i)]);
    return slice;
}

// The CT10 cables without a drum, in list order.
TDrumBatch DrumBatchOf(TRoutingUiFixture &aProject, const std::vector<TBatchCable> &aCables)
{
    // The database is asked, not the generating pattern, because earlier changes may have altered
    // the type or the drum of a cable.
    TDrumBatch batch{QStringLiteral("CT10"), {}};
    for (const TBatchCable &cable : aCables)
        if (IntOf(aProject.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_SEQ_NO = %1 AND CABLE_TYPE = 'CT10' "
                                                 "AND DRUM_SEQ_NO IS NULL").arg(cable.SeqNo)) == 1)
            batch.Cables.push_back(cable);
    return batch;
}

// The value each numeric parameter is set to, inside its range.
double NumericValue(int aIndex)
{
    // Indexes 9 to 12 get 0.25, 0.375, 0.5 and 0.625; the rest follow 12.3456 plus the index, up
    // to 26.3456 at 14. Different values make a change written to the wrong column show up, and
    // four decimals pass through CellText without loss.
    return aIndex >= 9 && aIndex <= 12 ? 0.125 * (aIndex - 7) : 12.3456 + aIndex;
}

using TChange = std::function<std::vector<TBatchCableResult>(TDbObj &, const std::vector<TBatchCable> &)>;

// The change of each row of the fault table, over the cables it is given.
TChange ChangeNamed(const QString &aName)
{
    // Each branch fixes the target value, so the tests differ only in the cables and connection
    // they pass. A name that matches none gets Unroute, the last line; a new change needs its
    // branch before that.
    if (aName == QLatin1String("type"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) {
            return TCableBatchChanges::ChangeType(aDb, aCables, QStringLiteral("CT20"));
        };
    if (aName == QLatin1String("status"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) {
            return TCableBatchChanges::ChangeStatus(aDb, aCables, csREL, false);
        };
    if (aName == QLatin1String("number"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) {
            return TCableBatchChanges::ChangeNumeric(aDb, aCables, 0, 400);
        };
    if (aName == QLatin1String("system"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) {
            return TCableBatchChanges::ChangeSystem(aDb, aCables, QString());
        };
    if (aName == QLatin1String("nodes"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) { return TCableBatchChanges::ChangeNodes(aDb, aCables, -1, 0); };
    if (aName == QLatin1String("wires"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) { return TCableBatchActions::GenerateWires(aDb, aCables); };
    if (aName == QLatin1String("delete"))
        return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) { return TCableBatchActions::Delete(aDb, aCables); };
    return [](TDbObj &aDb, const std::vector<TBatchCable> &aCables) { return TCableBatchActions::Unroute(aDb, aCables); };
}

// aCount cables from A to C of a type whose specification has a wire, in the batch's order.
std::vector<TBatchCable> AddWiredCables(TRoutingUiFixture &aProject, int aCount)
{
    const QSqlDatabase con = aProject.con();
    const TNetwork n = BuildNetwork(con);
    RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES ('SP10', 'A', '1', 'BK')"));
    QStringList names;
    for (int i = 0; i < aCount; ++i) {
        names << QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0'));
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    }
    return BatchOf(aProject, names);
}

// Ten cables from A to C; the fifth deleted after the list was taken.
std::vector<TBatchCable> ListedThenOneDeleted(TRoutingUiFixture &aProject)
{
    const QSqlDatabase con = aProject.con();
    const TNetwork n = BuildNetwork(con);
    QStringList names;
    for (int i = 0; i < 10; ++i) {
        names << QStringLiteral("E-%1").arg(i, 3, 10, QLatin1Char('0'));
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    }
    // Taken before the delete, so the list still holds the key of E-004 though its row is gone.
    // The tests rely on index 4 being that cable.
    const std::vector<TBatchCable> batch = BatchOf(aProject, names);
    RunSql(con, QStringLiteral("DELETE FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(batch[4].SeqNo));
    return batch;
}
} // namespace

// Counting statements needs the SQLite trace and the lock test needs PostgreSQL, so these run on
// one engine; the others run on both. Each test row builds its own project.
class TestBatchChangeOutcomes : public QObject
{
    Q_OBJECT
private slots:
    void outcomesAsRecorded_data();
    void outcomesAsRecorded();
    void faultUndoesOneCable_data();
    void faultUndoesOneCable();
    void killedUnrouteLeavesWholeGroups_data() { AddEngineRows(); }
    void killedUnrouteLeavesWholeGroups();
    void statementsPerGroup_data();
    void statementsPerGroup();
    void groupsOfEachWork_data();
    void groupsOfEachWork();
    void changesEveryCableTakes_data();
    void changesEveryCableTakes();
    void changeHoldsItsGroupsRows();
};

void TestBatchChangeOutcomes::outcomesAsRecorded_data()
{
    // One digest serves both engines, so a difference in text between them fails here even when
    // the stored values agree. A deliberate change to an outcome, to the generated project or to
    // the listed columns needs a new digest.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("SQLite") << kSQLiteEngine << QByteArray("1e21993a5145def50ce20f62cf86a8eec3e8b12459a8e89bce182346fd261fde");
    QTest::newRow("PostgreSQL") << kPostgresEngine << QByteArray("1e21993a5145def50ce20f62cf86a8eec3e8b12459a8e89bce182346fd261fde");
}

// Every batch change in turn over overlapping parts of the list, refusals included: each step's
// results and everything stored after it, hashed. The digest is the one the changes gave when
// each cable was written on its own.
void TestBatchChangeOutcomes::outcomesAsRecorded()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, digest);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> all = AddVariedCables(project);
    TDbObj &db = project.db();
    const QSqlDatabase con = project.con();
    // The untouched project goes in first, so a change in the generator or the router shows at the
    // head of a dump.
    QStringList lines = StoredLines(con);
    // Results alone would not show a write to a cable outside the slice, hence the whole store is
    // added after each step.
    const auto record = [&](const std::vector<TBatchCableResult> &aResults) {
        lines << ResultLines(aResults) << StoredLines(con);
    };
    // Neighbouring slices of 60 start 17 apart and share 43 cables, so many cables take several
    // changes. Index 14 covers 238 to 297.
    for (int index = 0; index < 15; ++index)
        record(TCableBatchChanges::ChangeNumeric(db, Slice(all, index * 17, index * 17 + 60), index, NumericValue(index)));
    record(TCableBatchChanges::ChangeType(db, Slice(all, 0, 150, 3), QStringLiteral("CT20")));
    record(TCableBatchChanges::ChangeType(db, Slice(all, 150, 160), QStringLiteral("NO-SUCH-TYPE")));
    record(TCableBatchChanges::ChangeSystem(db, Slice(all, 20, 240, 2), QStringLiteral("SYS-7")));
    record(TCableBatchChanges::ChangeSystem(db, Slice(all, 30, 60), QString()));
    record(TCableBatchChanges::ChangeSystem(db, Slice(all, 60, 70), QStringLiteral("NO-SYSTEM")));
    record(TCableBatchChanges::ChangeStatus(db, Slice(all, 100, 230), csREL, false));
    record(TCableBatchChanges::ChangeStatus(db, Slice(all, 150, 210), csREL, true));
    record(TCableBatchChanges::ChangeStatus(db, Slice(all, 0, 300, 4), csPSS, false));
    record(TCableBatchChanges::ChangeStatus(db, Slice(all, 0, 100, 2), csCR, true));
    record(TCableBatchChanges::ChangeNodes(db, Slice(all, 190, 270), -1, 0));
    const int node = IntOf(con, QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = 'G2_3'"));
    record(TCableBatchChanges::ChangeNodes(db, Slice(all, 0, 120, 5), node, -1));
    record(TCableBatchActions::Unroute(db, Slice(all, 40, 180)));
    record(TCableBatchChanges::ChangeNodes(db, Slice(all, 40, 180, 3), 0, -1));
    // The batch is made only now, so that it leaves out cables whose type the steps above have
    // changed.
    const TDrumBatchOutcome drums = TCableBatchDrums::Distribute(db, DrumBatchOf(project, all));
    lines << TCableBatchDrums::OutcomeText(drums) << StoredLines(con);
    record(TCableBatchActions::GenerateWires(db, Slice(all, 0, 300, 3)));
    // Indexes 0, 6 and so on to 54 are in both slices: for these ten the second run meets wires
    // the first has dealt with.
    record(TCableBatchActions::GenerateWires(db, Slice(all, 0, 60, 2)));
    // Deletes come last, since a cable once gone would turn later steps into failures.
    record(TCableBatchActions::Delete(db, Slice(all, 200, 300, 2)));
    record(TCableBatchActions::Delete(db, Slice(all, 0, 60)));
    QCOMPARE(DigestOf(lines, digest, QStringLiteral("/tmp/batch_change_outcomes_%1.txt").arg(engine)), digest);
}

void TestBatchChangeOutcomes::faultUndoesOneCable_data()
{
    // The event names a column that the change writes, and the trigger fails the update there;
    // before and after are what the column expression must give for the failing cable and for the
    // rest.
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aChange, const char *aEvent, const char *aColumn, const char *aBefore, const char *aAfter) {
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(aChange)))
                << engine << QString::fromLatin1(aChange) << QString::fromLatin1(aEvent) << QString::fromLatin1(aColumn)
                << QString::fromLatin1(aBefore) << QString::fromLatin1(aAfter);
        };
        row("type", "UPDATE OF CABLE_TYPE", "CABLE_TYPE", "CT10", "CT20");
        row("status", "UPDATE OF ST_REL", "CABLE_STATUS", "ROU", "REL");
        // COALESCE lets an empty VOLTAGE read as 0, and the cast gives 400 without decimals on
        // both engines.
        row("number", "UPDATE OF VOLTAGE", "CAST(COALESCE(VOLTAGE, 0) AS INTEGER)", "0", "400");
        row("unroute", "UPDATE OF ST_ROU", "CABLE_STATUS", "ROU", "CR");
    }
}

// Ten routed cables of one group; the write of X-003 fails: it alone keeps its old value and its
// route, history and status, the others carry the change.
void TestBatchChangeOutcomes::faultUndoesOneCable()
{
    QFETCH(QString, engine);
    QFETCH(QString, change);
    QFETCH(QString, event);
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(QString, after);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 4);
    QStringList names;
    // Nodes i and 15 - i never coincide, as their sum is odd: index 7 runs from node 7 to 8, index
    // 8 the other way.
    for (int i = 0; i < 10; ++i) {
        names << QStringLiteral("X-%1").arg(i, 3, 10, QLatin1Char('0'));
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), grid.at(i), grid.at(15 - i));
    }
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    QCOMPARE(CountDone(TCableBatchRouter(project.db()).Run(batch)), 10);
    const QString faulty = batch[3].Name;
    // The full history with its dates is kept, so even a line rewritten for X-003 would show.
    const QString storedBefore = StoredRouting(project, batch[3].SeqNo) + project.history(batch[3].SeqNo);
    // The trigger is set only now: routing above must succeed for all ten cables, X-003 included.
    FailOn(con, QStringLiteral("CABLE"), event, QStringLiteral("NEW.CABLE_NAME = '%1'").arg(faulty));

    const auto results = ChangeNamed(change)(project.db(), batch);
    QCOMPARE(results.size(), batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const TBatchCableResult &result = results[i];
        const bool failing = result.CableName == faulty;
        QVERIFY2(failing ? result.Failed && !result.Done : result.Done && !result.Failed,
                 qPrintable(result.CableName + QStringLiteral(": ") + result.Result));
        const QString stored = TQvxSQLQuery::GetString(
            con, QStringLiteral("SELECT %1 FROM CABLE WHERE CABLE_SEQ_NO = :KEY").arg(column), batch[i].SeqNo);
        QCOMPARE(stored, failing ? before : after);
    }
    QCOMPARE(StoredRouting(project, batch[3].SeqNo) + project.history(batch[3].SeqNo), storedBefore);
}

void TestBatchChangeOutcomes::killedUnrouteLeavesWholeGroups()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 6);
    QStringList names;
    for (int i = 0; i < 300; ++i) {
        names << QStringLiteral("K-%1").arg(i, 3, 10, QLatin1Char('0'));
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), grid.at(i % 36), grid.at((i % 36 + 1 + i * 7 % 35) % 36));
    }
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    QCOMPARE(CountDone(TCableBatchRouter(project.db()).Run(batch)), 300);
    // The child has its own connection, so its death ends an open transaction without touching the
    // one used here. The kill comes when 250 cables are reported: with groups of 200 the first is
    // committed and the open second one is lost. An unroute that never reports 250 makes this
    // check fail.
    QVERIFY(RunInKilledChild(project.link, 250, [&batch](TDbObj &aDb, const TBatchContinue &aContinue) {
        TCableBatchActions::Unroute(aDb, batch, aContinue);
    }));

    int unrouted = 0;
    for (const TBatchCable &cable : batch) {
        const QString what = cable.Name + QLatin1Char(' ') + StoredRouting(project, cable.SeqNo);
        const int removals = HistoryLines(project.history(cable.SeqNo), QStringLiteral("Removed"), QStringLiteral("Routed"));
        // Only two states are allowed: everything taken off with one history line for it, or
        // route, length and status all as before. A mixture means a group was committed in part.
        if (project.status(cable.SeqNo) == QLatin1String("CR")) {
            QVERIFY2(project.routeRows(cable.SeqNo) == 0 && project.routedLen(cable.SeqNo) == 0 && removals == 1, qPrintable(what));
            ++unrouted;
        } else {
            QVERIFY2(project.status(cable.SeqNo) == QLatin1String("ROU") && project.routeRows(cable.SeqNo) > 0
                         && project.routedLen(cable.SeqNo) > 0 && removals == 0,
                     qPrintable(what));
        }
    }
    // The first cables are unrouted, the group open at the kill is not.
    QVERIFY2(unrouted > 0 && unrouted < 250, qPrintable(QString::number(unrouted)));
    // As many cables as were counted must stand at the front of the list, which shows that groups
    // are written in list order and none was skipped.
    for (int i = 0; i < unrouted; ++i)
        QCOMPARE(project.status(batch[std::size_t(i)].SeqNo), QStringLiteral("CR"));
}

void TestBatchChangeOutcomes::statementsPerGroup_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"type", "number", "system", "nodes", "unroute", "wires", "delete"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// A group of 20 cables and one of 150 alike run the same statements.
void TestBatchChangeOutcomes::statementsPerGroup()
{
    QFETCH(QString, change);
    TRoutingUiFixture project(kSQLiteEngine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    // The 170 cables are split into two separate slices, so the larger group does not meet cables
    // the smaller has changed or deleted. Both stay below 200, so each is one group.
    const std::vector<TBatchCable> all = AddWiredCables(project, 170);
    const TChange work = ChangeNamed(change);
    std::vector<TBatchCableResult> small, large;
    const qsizetype smallStatements = SqliteStatementsRun(con, [&] { small = work(project.db(), Slice(all, 0, 20)); }).size();
    const qsizetype largeStatements = SqliteStatementsRun(con, [&] { large = work(project.db(), Slice(all, 20, 170)); }).size();
    // Equal counts would mean little if the cables had been refused, so both slices must be done
    // in full first.
    QCOMPARE(CountDone(small), 20);
    QCOMPARE(CountDone(large), 150);
    // One statement per cable would make a difference of 130 here.
    QCOMPARE(largeStatements, smallStatements);
}

void TestBatchChangeOutcomes::groupsOfEachWork_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("commits");
    for (const char *change : {"type", "number", "system", "nodes"})
        QTest::newRow(change) << QString::fromLatin1(change) << 1;
    // 450 cables in groups of 200 make 200, 200 and 50, thus three commits.
    for (const char *change : {"unroute", "wires", "delete"})
        QTest::newRow(change) << QString::fromLatin1(change) << 3;
}

// 450 cables: a change written by key alone commits them as one group, one that reads their rows
// in groups of 200.
void TestBatchChangeOutcomes::groupsOfEachWork()
{
    QFETCH(QString, change);
    QFETCH(int, commits);
    TRoutingUiFixture project(kSQLiteEngine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> all = AddWiredCables(project, 450);
    std::vector<TBatchCableResult> results;
    const QStringList statements = SqliteStatementsRun(project.con(), [&] { results = ChangeNamed(change)(project.db(), all); });
    QCOMPARE(CountDone(results), 450);
    QCOMPARE(statements.filter(QRegularExpression(QStringLiteral("^COMMIT"), QRegularExpression::CaseInsensitiveOption)).size(),
             commits);
}

void TestBatchChangeOutcomes::changesEveryCableTakes_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("change");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *change : {"type", "number", "system", "nodes"})
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(change))) << engine << QString::fromLatin1(change);
}

// A change that every existing cable takes asks only which of the group's cables still exist,
// without reading their rows through the cable view; a cable gone since the list was taken
// still fails with its reason.
void TestBatchChangeOutcomes::changesEveryCableTakes()
{
    QFETCH(QString, engine);
    QFETCH(QString, change);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> batch = ListedThenOneDeleted(project);
    std::vector<TBatchCableResult> results;
    // The trace exists only for SQLite; on PostgreSQL the comma runs the change and yields an
    // empty list, so the search at the end has nothing to look at there.
    const QStringList statements = engine == kSQLiteEngine
                                       ? SqliteStatementsRun(project.con(), [&] { results = ChangeNamed(change)(project.db(), batch); })
                                       : (results = ChangeNamed(change)(project.db(), batch), QStringList());
    QCOMPARE(results.size(), batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // E-004 is the deleted cable; its failure must not stop the five cables after it.
        if (i == 4) {
            QCOMPARE(results[i].Result, QStringLiteral("Not changed. The cable no longer exists."));
            QVERIFY(results[i].Failed && !results[i].Done);
        } else {
            QVERIFY2(results[i].Done && !results[i].Failed, qPrintable(results[i].CableName + QStringLiteral(": ") + results[i].Result));
        }
    }
    // Nine rows: the change has neither brought the deleted cable back nor lost another.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE")), 9);
    for (const QString &statement : statements)
        QVERIFY2(!statement.contains(QLatin1String("QVX_CABLE_TAG"), Qt::CaseInsensitive), qPrintable(statement));
}

// On PostgreSQL another session's write to a cable of the group waits until the group is
// committed, also where the group's rows are not read.
void TestBatchChangeOutcomes::changeHoldsItsGroupsRows()
{
    TRoutingUiFixture project(kPostgresEngine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const std::vector<TBatchCable> batch = ListedThenOneDeleted(project);
    // Declared outside the callback, because the other session has to live on until the group is
    // committed; joining it inside would wait for a commit that comes only after the callback
    // returns.
    std::unique_ptr<TOtherSession> other;
    bool otherWaited = false;
    const auto results = TCableBatchChanges::ChangeType(project.db(), batch, QStringLiteral("CT20"), [&](int aDone) {
        // At one cable done the group is still open, and the row of batch[0] must be held already.
        if (aDone == 1) {
            other = std::make_unique<TOtherSession>(project.link, [&batch](TDbObj &aDb) {
                RunSql(aDb.SDACCon(), QStringLiteral("UPDATE CABLE SET CABLE_TYPE = 'CT10', REMARK = 'other' WHERE CABLE_SEQ_NO = %1")
                                          .arg(batch[0].SeqNo));
            });
            QElapsedTimer clock;
            clock.start();
            // Polls until the server lists a lock that is waited for, for five seconds at most;
            // without one otherWaited stays false and the test fails below.
            while (!otherWaited && clock.elapsed() < 5000) {
                otherWaited = IntOf(con, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) > 0;
                QTest::qWait(20);
            }
        }
        return true;
    });
    // Fails if the callback was never called with 1, before the pointer is used.
    QVERIFY(other);
    // An empty text means the other session's update went through. Had it run before the group's,
    // the type would be CT20 at the end; CT10 shows that it came second.
    QCOMPARE(other->join(), QString());
    QVERIFY(otherWaited);
    QCOMPARE(CountDone(results), 9);
    // The other session's write landed after the group's.
    QCOMPARE(TQvxSQLQuery::GetString(con, QStringLiteral("SELECT CABLE_TYPE || REMARK FROM CABLE WHERE CABLE_SEQ_NO = :KEY"),
                                     batch[0].SeqNo),
             QStringLiteral("CT10other"));
}

static TTestRegistration<TestBatchChangeOutcomes> registration;

#include "tst_batchchangeoutcomes.moc"
