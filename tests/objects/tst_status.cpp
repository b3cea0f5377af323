// Guards the 21 cable statuses on both engines as one table: which can be signed and removed by
// the gateway and by the cable object, the main status each gives, its history line, the order
// rules for signing by hand, that a refused or failed change writes no history line, and that the
// writers for a list of cables cost a fixed number of statements that read no whole rows.
#include "CableStatusRules.h"
#include "DbCableTable.h"
#include "ObjectsFixture.h"
#include "SqliteStatementTrace.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {

QStringList historyLines(TDbCableTable &aTable, int aCable)
{
    return SplitHistoryLines(aTable.GetStatusHistBySeqNo(aCable));
}

// Reads the column by SQL instead of through the gateway under test, so it shows what was really
// stored.
QString storedStatus(const QSqlDatabase &aCon, int aCable)
{
    return TQvxSQLQuery::GetString(aCon, QStringLiteral("SELECT CABLE_STATUS FROM CABLE WHERE CABLE_SEQ_NO = :K"), aCable);
}
} // namespace

// The projects are shared by the tests, so each test signs fresh cables from newCable and does not
// see signatures left by another. Only the statement counts are limited to SQLite.
class TestStatus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each data row. With the error list emptied, a later last() can
    // only find a message of the current run.
    void init() { DbErrorList().clear(); ShowDbErrors = false; }
    void everyStatus_data();
    void everyStatus();
    void orderRules_data() { AddEngineRows(); }
    void orderRules();
    void failedChangeWritesNoHistory_data() { AddEngineRows(); }
    void failedChangeWritesNoHistory();
    void resetAndHistories_data() { AddEngineRows(); }
    void resetAndHistories();
    void singleColumns_data() { AddEngineRows(); }
    void singleColumns();
    void listWriters_data();
    void listWriters();

private:
    int newCable(const QString &aEngine);
    TProjectPerEngine m_projects;
    // Counts the cables of both engines together, which keeps the names ST-1, ST-2 and so on
    // unique.
    int m_cables = 0;
};

int TestStatus::newCable(const QString &aEngine)
{
    const QSqlDatabase con = m_projects.project(aEngine).SDACCon();
    // A cable needs the code rows first. The counter covers both engines, so it is no longer zero
    // when the second engine is first used; the count of SEGREGATION finds that its project is
    // still empty.
    if (m_cables == 0 || IntOf(con, QStringLiteral("SELECT count(*) FROM SEGREGATION")) == 0)
        AddCodeRows(con);
    return AddCable(con, QStringLiteral("ST-%1").arg(++m_cables), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
}

void TestStatus::everyStatus_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("mainStatus");   // after signing it alone; empty: cannot be signed
    QTest::addColumn<QString>("historyText");
    QTest::addColumn<bool>("objectSigns");     // TCable_Utils.UpdateCableStatus takes it
    QTest::addColumn<QString>("byHandOnNew");  // the order rule's answer on a new cable; empty: allowed
    struct TRow {
        const char *code;
        const char *main;
        const char *history;
        bool objectSigns;
        const char *byHand;
    };
    // The position in this array is the status index, so the rows must keep the order of
    // CableStatusCodes. INST gives INST-FT here because it is signed alone; with TT signed as well
    // the result differs, as orderRules shows.
    const TRow rows[kCableStatusCount] = {
        {"CR", "CR", "", false, "Unknown status"},
        {"ROU", "ROU", "Routed", true, "Unknown status"},
        {"REL", "REL", "Released", true, "Status Routed must be set"},
        {"PSS", "PSS", "Pulling card sent", true, "Status Released must be set"},
        {"TSS", "TSS", "Terminal card sent", true, "Status Released must be set"},
        {"PULL", "PULL", "Pulled", true, "Status Pulling card sent must be set"},
        {"TF", "TF", "Terminated From", true, "Status Pulled must be set"},
        {"TT", "TT", "Terminated To", true, "Status Pulled must be set"},
        {"TFT", "", "", false, "Unknown status"},
        {"TST", "TST", "Tested", false, "Status Terminated from or Terminated to must be set"},
        {"INST", "INST-FT", "Installed", true, "Status Tested must be set"},
        {"INST-F", "", "", false, "Unknown status"},
        {"INST-T", "", "", false, "Unknown status"},
        {"INST-FT", "", "", false, "Unknown status"},
        {"APP", "APP", "Approved", true, "Status Tested must be set"},
        {"DEL", "DEL", "Deleted", true, "Unknown status"},
        {"SUS", "SUS", "Suspended", true, ""},
        {"SPA", "SPA", "Spare", true, ""},
        {"SPC", "SPC", "Special", true, ""},
        {"DEF", "DEF", "Defective", true, ""},
        {"PW", "PW", "Pre-Wired", false, ""}};
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (int index = 0; index < kCableStatusCount; ++index) {
            const TRow &row = rows[index];
            // Stops a table that is out of step with the codes: a failed comparison leaves this
            // function before the row is added.
            QCOMPARE(CableStatusCodes().at(index), QString::fromLatin1(row.code));
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QString::fromLatin1(row.code)))
                << engine << index << QString::fromLatin1(row.main) << QString::fromLatin1(row.history) << row.objectSigns
                << QString::fromLatin1(row.byHand);
        }
}

void TestStatus::everyStatus()
{
    QFETCH(QString, engine);
    QFETCH(int, index);
    QFETCH(QString, mainStatus);
    QFETCH(QString, historyText);
    QFETCH(bool, objectSigns);
    QFETCH(QString, byHandOnNew);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    TDbCableTable &cables = db.Table<TDbCableTable>();
    // The history lines carry this user, so it is set before the first signature.
    CurrentDbUserId = QStringLiteral("SIGNER");
    QCOMPARE(TDbCableTable::StatusToType(CableStatusCodes().at(index)), index);

    // The gateway.
    const int cable = newCable(engine);
    // The last argument of the gateway means remove, so false signs.
    const int signedResult = cables.UpdateStatus(cable, index, false);
    if (mainStatus.isEmpty()) {
        // Applies to TFT, INST-F, INST-T and INST-FT. The refusal must leave the cable at CR,
        // without a history line and with a message in the error list.
        QCOMPARE(signedResult, -5);
        QVERIFY(DbErrorList().last().startsWith(QStringLiteral("update Status error, code not found ")));
        QCOMPARE(storedStatus(con, cable), QStringLiteral("CR"));
        QVERIFY(historyLines(cables, cable).isEmpty());
    } else {
        QCOMPARE(signedResult, 0);
        QCOMPARE(storedStatus(con, cable), mainStatus);
        QCOMPARE(cables.GetMainStatus(cable), mainStatus);
        const QStringList lines = historyLines(cables, cable);
        if (historyText.isEmpty()) {
            QVERIFY(lines.isEmpty()); // the reset to CR writes none
        } else {
            QCOMPARE(lines.size(), 1);
            const QStringList fields = lines.first().split(QLatin1Char('#'));
            // Fields are separated by "#". The first one is left out of the comparison; the user,
            // the action and the status text follow.
            QCOMPARE(fields.mid(1), (QStringList{QStringLiteral("SIGNER"), QStringLiteral("Added"), historyText}));
            // The signature is checked twice, by a direct query for the cable and in the loaded
            // record, and both must agree.
            QVERIFY(TCable_Utils::HasStatus(con, cable, index));
            const std::unique_ptr<TDbCable> record = cables.GetBySeqNo(cable);
            QVERIFY(record->StatusSet[size_t(index)]);
            // This was the only signature, so removing it brings the main status back to CR.
            QCOMPARE(cables.UpdateStatus(cable, index, true), 0);
            QCOMPARE(storedStatus(con, cable), QStringLiteral("CR"));
            QVERIFY(!TCable_Utils::HasStatus(con, cable, index));
            // A removal is appended as a second line; the line of the signature stays.
            QCOMPARE(historyLines(cables, cable).size(), 2);
            QCOMPARE(historyLines(cables, cable).last().split(QLatin1Char('#')).at(2), QStringLiteral("Removed"));
        }
    }

    // The cable object.
    const int other = newCable(engine);
    // Here the last argument has the opposite sense to the gateway's: true signs and false
    // removes.
    const QString objectError = errorOf([&] { TCable_Utils::UpdateCableStatus(con, other, index, true); });
    if (objectSigns) {
        QVERIFY2(objectError.isEmpty(), qPrintable(objectError));
        QCOMPARE(storedStatus(con, other), mainStatus);
        QVERIFY(historyLines(cables, other).isEmpty()); // the object writes no history line
        TCable_Utils::UpdateCableStatus(con, other, index, false);
        QCOMPARE(storedStatus(con, other), QStringLiteral("CR"));
    } else {
        // Besides the codes the gateway refuses, this covers CR, TST and PW, which the gateway
        // does accept.
        QCOMPARE(objectError, QStringLiteral("Unknown status"));
        QCOMPARE(storedStatus(con, other), QStringLiteral("CR"));
    }

    // The order rule on a new cable.
    const std::unique_ptr<TDbCable> fresh = cables.GetBySeqNo(other);
    QString message;
    // The answer and the message must agree: a change is allowed exactly when the message is
    // empty.
    QCOMPARE(TCableStatusRules::CanChangeStatus(*fresh, index, false, message), byHandOnNew.isEmpty());
    QCOMPARE(message, byHandOnNew);
}

void TestStatus::orderRules()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    TDbCableTable &cables = db.Table<TDbCableTable>();
    const int cable = newCable(engine);

    // Signed by hand through the rules: a status out of order is refused before anything is
    // written, so only the changes that happen leave history lines.
    const auto change = [&](int aIndex, bool aRemove) {
        QString message;
        // The rules judge the signatures in the loaded record, so it is read again for each
        // change. A record kept from before would miss the status signed a moment ago.
        const std::unique_ptr<TDbCable> record = cables.GetBySeqNo(cable);
        if (!TCableStatusRules::CanChangeStatus(*record, aIndex, aRemove, message))
            return message;
        // An empty text means the change was made, "failed" that the rules allowed it but the
        // gateway did not, and other texts are the refusal of the rules.
        return cables.UpdateStatus(cable, aIndex, aRemove) == 0 ? QString() : QStringLiteral("failed");
    };
    QCOMPARE(change(csREL, false), QStringLiteral("Status Routed must be set"));
    QVERIFY(historyLines(cables, cable).isEmpty());
    // The rules answer "Unknown status" for ROU, so it is signed directly through the gateway.
    QCOMPARE(cables.UpdateStatus(cable, csROU, false), 0); // routing signs ROU
    // The sequence matters: PSS and TSS need REL, PULL needs PSS, and TT needs PULL.
    for (const int index : {csREL, csPSS, csTSS, csPULL, csTT})
        QCOMPARE(change(index, false), QString());
    // A status cannot be removed while a later one that rests on it is signed. PSS and TSS both
    // rest on REL here, and the message names TSS.
    QCOMPARE(change(csREL, true), QStringLiteral("Status Termination card sent is set"));
    QCOMPARE(change(csTT, false), QStringLiteral("Status Terminated to is already set"));
    QCOMPARE(change(csTF, true), QStringLiteral("Status Terminated from is already not set"));
    // TT alone is enough for TST; TF was never signed on this cable.
    QCOMPARE(change(csTST, false), QString());
    QCOMPARE(change(csTT, true), QStringLiteral("Status Tested is set"));
    QCOMPARE(change(csINST, false), QString());
    // With only TT signed, INST gives INST-F, where a cable with neither end signed gets INST-FT.
    QCOMPARE(cables.GetMainStatus(cable), QStringLiteral("INST-F"));
    QCOMPARE(change(csSUS, false), QString());
    // SUS takes precedence over the installed status, which remains signed.
    QCOMPARE(cables.GetMainStatus(cable), QStringLiteral("SUS"));
    // ROU, the five of the loop, TST, INST and SUS make nine. The five refused changes left no
    // line.
    QCOMPARE(historyLines(cables, cable).size(), 9);
}

void TestStatus::failedChangeWritesNoHistory()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    TDbCableTable &cables = db.Table<TDbCableTable>();
    const int cable = newCable(engine);

    // The history append (the last statement) fails: the signature and main status go too.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE OF ST_HIST"));
    // The result is kept and compared after StopFailing, because a failed comparison leaves the
    // function at once and would keep the failure in place.
    const int result = cables.UpdateStatus(cable, csROU, false);
    StopFailing(con, QStringLiteral("CABLE"));
    QCOMPARE(result, -2);
    QVERIFY(!TCable_Utils::IsCableRouted(con, cable));
    QCOMPARE(storedStatus(con, cable), QStringLiteral("CR"));
    QVERIFY(historyLines(cables, cable).isEmpty());

    // The main status fails after the signature: nothing stays, no line.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE OF CABLE_STATUS"));
    QCOMPARE(cables.UpdateStatus(cable, csROU, false), -2);
    // The object meets the same failure, but reports it by an exception where the gateway returns
    // -2.
    const QString objectError = errorOf([&] { TCable_Utils::UpdateCableStatus(con, cable, csROU, true); });
    StopFailing(con, QStringLiteral("CABLE"));
    QVERIFY(!objectError.isEmpty());
    QVERIFY(!TCable_Utils::IsCableRouted(con, cable));
    QVERIFY(historyLines(cables, cable).isEmpty());

    // The reset to CR of a list: a cable missing from it, or main statuses that cannot be
    // stored, leave every cable as it was.
    QCOMPARE(cables.UpdateStatus(cable, csROU, false), 0);
    QCOMPARE(cables.UpdateStatus(cable, csSUS, false), 0);
    // With ROU and SUS signed the cable is away from CR, so a reset that is only half undone would
    // show.
    const QString signedStatus = storedStatus(con, cable);
    // One unknown key refuses the whole list with -1; the valid cable in it is not reset either.
    QCOMPARE(cables.UpdateStatus(QList<int>{cable, 999999}, csCR, true), -1);
    QCOMPARE(storedStatus(con, cable), signedStatus);
    // The condition lets a write of CR through and fails one of another status. SUS survives this
    // reset, so its main status has to be written again after CR. That second write fails, and the
    // first must be undone with it.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE OF CABLE_STATUS"), QStringLiteral("NEW.CABLE_STATUS <> 'CR'"));
    const int failedReset = cables.UpdateStatus(QList<int>{cable}, csCR, true);
    StopFailing(con, QStringLiteral("CABLE"));
    QCOMPARE(failedReset, -2);
    QCOMPARE(storedStatus(con, cable), signedStatus);
    // The main status alone would not prove the rollback; the ROU signature must be back too.
    QVERIFY(TCable_Utils::IsCableRouted(con, cable));

    // A cable that does not exist.
    QCOMPARE(cables.UpdateStatus(999999, csROU, false), -1);
    // For a missing cable the gateway returns -1, while the object throws with the key in its
    // message.
    QCOMPARE(cables.ResetStatus(999999), -1);
    QCOMPARE(errorOf([&] { TCable_Utils::HasStatus(con, 999999, csROU); }), QStringLiteral("No cable found for Seq. no: 999999"));
}

void TestStatus::resetAndHistories()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    TDbCableTable &cables = db.Table<TDbCableTable>();
    const int cable = newCable(engine);
    // The gateway does not apply the order rules, so INST and APP can be signed here without TST.
    for (const int index : {csROU, csINST, csAPP, csSPA})
        QCOMPARE(cables.UpdateStatus(cable, index, false), 0);
    QCOMPARE(cables.ResetStatus(cable), 0);
    QStringList lines = historyLines(cables, cable);
    // Four lines for the signatures and three for the removals.
    QCOMPARE(lines.size(), 7);
    QStringList removed;
    // Skips the four signature lines and keeps each removal from its third field on, which leaves
    // out the first field and the user.
    for (const QString &line : lines.mid(4))
        removed << line.section(QLatin1Char('#'), 2);
    // Removed from the latest status back to ROU, one line each.
    QCOMPARE(removed, (QStringList{QStringLiteral("Removed#Approved"), QStringLiteral("Removed#Installed"),
                                   QStringLiteral("Removed#Routed")}));
    QCOMPARE(storedStatus(con, cable), QStringLiteral("SPA")); // spare is not reset

    // A stored history with trailing blanks and breaks is trimmed before the next line.
    RunSql(con, QStringLiteral("UPDATE CABLE SET ST_HIST = 'old line  ' || '\r\n' WHERE CABLE_SEQ_NO = %1").arg(cable));
    QCOMPARE(cables.UpdateStatusHist(cable, QStringLiteral("next")), 0);
    // The two blanks and the line break at the end of the old text are gone, and one break
    // separates the entries. The text is appended as given, without a user or an action.
    QCOMPARE(cables.GetStatusHistBySeqNo(cable), QStringLiteral("old line\r\nnext"));

    // Operation messages with "#" or quotes are stored as one quoted field.
    QCOMPARE(cables.UpdateOperationStatusHist(cable, QStringLiteral("Pump #2 \"hot\"")), 0);
    QCOMPARE(cables.UpdateOperationStatusHist(cable, QStringLiteral("plain")), 0);
    const QStringList operations = SplitHistoryLines(cables.GetOperationStatusHistBySeqNo(cable));
    QCOMPARE(operations.size(), 2);
    QVERIFY(operations.first().endsWith(QStringLiteral("#\"Pump #2 \"\"hot\"\"\"")));
    QVERIFY(operations.last().endsWith(QStringLiteral("#plain")));
}

void TestStatus::singleColumns()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    TDbCableTable &cables = db.Table<TDbCableTable>();
    const int cable = newCable(engine);
    // Returns the raw value, so a test can tell NULL from a stored 0.
    const auto value = [&](const QString &aColumn) {
        QSqlQuery query(con);
        query.exec(QStringLiteral("SELECT %1 FROM CABLE WHERE CABLE_SEQ_NO = %2").arg(aColumn).arg(cable));
        query.next();
        return query.value(0);
    };
    // A pulled length of 0 is a real value and is stored. For the maximum length below, 0 means
    // none and becomes NULL.
    QCOMPARE(cables.UpdatePulLen(cable, 0), 0);
    QCOMPARE(value(QStringLiteral("PULLED_LEN")).toDouble(), 0.0);
    QCOMPARE(cables.UpdateMaxLen(cable, 0), 0);
    QVERIFY(value(QStringLiteral("MAX_LEN")).isNull());
    // The voltage is rounded to three decimals, 400.12345 to 400.123, but the routed length keeps
    // all its digits.
    QCOMPARE(cables.UpdateVoltage(cable, 400.12345), 0);
    QCOMPARE(value(QStringLiteral("VOLTAGE")).toDouble(), 400.123);
    QCOMPARE(cables.UpdateRoutedLen(cable, 12.34567), 0);
    QCOMPARE(value(QStringLiteral("ROUTED_LEN")).toDouble(), 12.34567);
    // Key 0 stands for no node and is stored as NULL; the drum at the end of this test follows the
    // same rule.
    QCOMPARE(cables.UpdateFromToNode(cable, 0, 0), 0);
    QVERIFY(value(QStringLiteral("TO_NODE_SEQ_NO")).isNull());
    // A negative length is refused and logged; the stored one stays.
    QCOMPARE(cables.UpdateEstLen(cable, -1), -2);
    QVERIFY(DbErrorList().last().startsWith(QStringLiteral("update Estimated length: A length must not be negative")));
    QCOMPARE(cables.UpdateFromTo(cable, QStringLiteral("WIRE; DROP TABLE CABLE"), 1, 1), -2);
    QCOMPARE(cables.GetCableCount(QString()), IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE")));
    // The segregation filter ignores case: "lv" counts the LV cables. The empty filter above
    // counts all of them.
    QCOMPARE(cables.GetCableCount(QStringLiteral("lv")), IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE WHERE SEGREGATION_CODE = 'LV'")));
    QVERIFY(cables.Exists(cable));
    // The routed length stored above does not make the cable count as routed.
    QVERIFY(!cables.UsedRouted(cable));
    const std::unique_ptr<TDbCable> record = cables.GetBySeqNo(cable);
    QCOMPARE(record->CURR_CORR_FACTOR, 1.0);
    TCable_Utils::UpdateCableNodes(con, cable, -1, -1);
    TCable_Utils::UpdateCableDrum(con, cable, 0);
    QVERIFY(value(QStringLiteral("DRUM_SEQ_NO")).isNull());
}

void TestStatus::listWriters_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("cables");
    QTest::addColumn<int>("statements");
    // The main statuses afterwards of the cables that had none, ROU, and ROU with SUS signed.
    QTest::addColumn<QStringList>("mainStatuses");
    struct TRow {
        const char *writer;
        int statements;
        QStringList mainStatuses;
    };
    // Each writer has one statement count for both list sizes, so a statement issued per cable
    // would fail the run with 60. SUS stays the main status of the third group in each row, since
    // none of these writers removes it.
    const TRow rows[] = {
        {"sign REL", 5, {QStringLiteral("REL"), QStringLiteral("REL"), QStringLiteral("SUS")}},
        {"remove ROU", 5, {QStringLiteral("CR"), QStringLiteral("CR"), QStringLiteral("SUS")}},
        {"main status", 4, {QStringLiteral("CR"), QStringLiteral("ROU"), QStringLiteral("SUS")}},
        {"reset", 13, {QStringLiteral("CR"), QStringLiteral("CR"), QStringLiteral("SUS")}},
        {"reset to CR", 7, {QStringLiteral("CR"), QStringLiteral("CR"), QStringLiteral("SUS")}}};
    for (const TRow &row : rows)
        for (const int cables : {3, 60})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 cables").arg(QLatin1String(row.writer)).arg(cables)))
                << QString::fromLatin1(row.writer) << cables << row.statements << row.mainStatuses;
}

// Statements counted by SQLite's trace; what they do is the same on both engines.
void TestStatus::listWriters()
{
    QFETCH(QString, writer);
    QFETCH(int, cables);
    QFETCH(int, statements);
    QFETCH(QStringList, mainStatuses);
    // Fixed to SQLite because the statements are counted by its trace.
    TDbObj &db = m_projects.project(kSQLiteEngine);
    const QSqlDatabase con = db.SDACCon();
    TDbCableTable &table = db.Table<TDbCableTable>();
    QList<int> keys;
    QList<int> kinds[3];
    for (int i = 0; i < cables; ++i) {
        keys << newCable(kSQLiteEngine);
        // Deals the cables out in turn to three groups: nothing signed, ROU, and ROU with SUS.
        // Three cables put one in each group, 60 put 20 in each.
        kinds[i % 3] << keys.back();
    }
    // The groups are prepared before the trace starts, so these statements are not counted.
    QCOMPARE(table.UpdateStatus(kinds[1] + kinds[2], csROU, false), 0);
    QCOMPARE(table.UpdateStatus(kinds[2], csSUS, false), 0);
    // Holds the calls without running them; only the one named by the data row is made, inside the
    // trace.
    const std::map<QString, std::function<int()>> writers{
        {QStringLiteral("sign REL"), [&] { return table.UpdateStatus(keys, csREL, false); }},
        {QStringLiteral("remove ROU"), [&] { return table.UpdateStatus(keys, csROU, true); }},
        {QStringLiteral("main status"), [&] { return table.UpdateMainStatus(keys); }},
        {QStringLiteral("reset"), [&] { return table.ResetStatus(keys); }},
        {QStringLiteral("reset to CR"), [&] { return table.UpdateStatus(keys, csCR, true); }}};
    // Starts at a value other than 0, so a writer that was not called cannot pass for a success.
    int result = -9;
    const QStringList run = SqliteStatementsRun(con, [&] { result = writers.at(writer)(); });
    QCOMPARE(result, 0);
    // A change to a writer that adds or saves a statement needs the number in the data table
    // changed as well.
    QCOMPARE(run.size(), statements);
    QCOMPARE(run.filter(QStringLiteral("SELECT *")), QStringList());
    // Each group is compared with its own entry, so cables with different signatures in one list
    // must each get their own main status.
    for (int kind = 0; kind < 3; ++kind)
        for (const int cable : kinds[kind])
            QCOMPARE(storedStatus(con, cable), mainStatuses.at(kind));
}

static TTestRegistration<TestStatus> registration;
#include "tst_status.moc"
