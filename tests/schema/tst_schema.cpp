// Guards the project database on both engines: the catalogue equals the transcribed schema
// (tables, columns, keys, indexes, views), checks and case-insensitive keys hold, the views give
// hand-computed fill, weight and lengths, and creation and upgrade land whole or not at all.
#include "SchemaCatalogue.h"
#include "SchemaReadIndexes.h"
#include "TestFiles.h"
#include "TestPgCluster.h"
#include "ViewFixture.h"

#include "SqlHelpUnit.h"
#include "SqlScript.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {

// SCHEMA_TEST_DIR must be defined by the build as a quoted string literal, because the compiler
// joins it to the file name before QStringLiteral sees it.
const QString ExpectedFile = QStringLiteral(SCHEMA_TEST_DIR "/expected_schema.txt");

// Hex SHA-256 of the file's bytes. Tests take it before and after a refused or read-only open, so
// that even a one-byte change to the user's file shows up.
QString fileHash(const QString &aFile)
{
    return QString::fromLatin1(QCryptographicHash::hash(ReadTestFile(aFile), QCryptographicHash::Sha256).toHex());
}

// Runs aSql with values bound by position; answers whether the engine took it.
bool tryExec(const QSqlDatabase &aDb, const QString &aSql, const QVariantList &aValues = {})
{
    QSqlQuery q(aDb);
    if (aValues.isEmpty()) // PostgreSQL prepares no DDL
        return q.exec(aSql);
    if (!q.prepare(aSql))
        return false;
    // The placeholders are named :p0, :p1 and so on, and the number is the index in aValues. SQL
    // passed with values must use exactly these names; TTestRow writes both of its statements that
    // way.
    for (int i = 0; i < aValues.size(); ++i)
        q.bindValue(QStringLiteral(":p%1").arg(i), aValues.at(i));
    return q.exec();
}

// First column of the first row. When the query fails or gives no row, the answer is the engine's
// error text in angle brackets, so a failed string comparison prints the cause, while toInt() on
// it gives 0.
QVariant scalar(const QSqlDatabase &aDb, const QString &aSql)
{
    QSqlQuery q(aDb);
    if (!q.exec(aSql) || !q.next())
        return QVariant(QStringLiteral("<%1>").arg(q.lastError().text()));
    return q.value(0);
}

// The schema version is stored as data, in the VALUE column of the MESSAGE row with ID 0. Without
// that row the answer is 0, since scalar() then returns text that is no number.
int version(const QSqlDatabase &aDb)
{
    return scalar(aDb, QStringLiteral("SELECT VALUE FROM MESSAGE WHERE ID = 0")).toInt();
}

// The cast is unchecked, so it holds only while the current user interface is a
// TRecordingUserInterface. A test that installs another kind of interface must not call this
// function.
TRecordingUserInterface &recorder()
{
    return static_cast<TRecordingUserInterface &>(UserInterface());
}

// Renders a column as one line, for example "X int not null identity []", where the empty brackets
// mean no default. Comparing lines instead of fields lets a failure print both sides in readable
// form.
QString columnLine(const TCatColumn &c)
{
    return QStringLiteral("%1 %2%3%4 [%5]").arg(c.name, c.type, c.notNull ? " not null" : "",
                                               c.identity ? " identity" : "", c.defaultValue);
}

// Keeps the order of the columns, so a comparison of two such lists also fails when the same
// columns stand in another order.
QStringList columnLines(const QList<TCatColumn> &aColumns)
{
    QStringList lines;
    for (const TCatColumn &c : aColumns)
        lines << columnLine(c);
    return lines;
}

// The constraint name comes last and takes part in the comparison. compareWithExpected() therefore
// blanks the engine's name first wherever the schema gives none.
QStringList keyLines(const QList<TCatForeignKey> &aKeys)
{
    QStringList lines;
    for (const TCatForeignKey &k : aKeys)
        lines << QStringLiteral("%1 -> %2.%3 %4").arg(k.column, k.refTable, k.refColumn, k.name);
    return lines;
}

// For an index over several columns, the column field holds their names joined by commas, as
// uniqueKeysIgnoreCase() relies on when it splits it. The order of the columns is thus compared as
// well.
QStringList indexLines(const QList<TCatIndex> &aIndexes)
{
    QStringList lines;
    for (const TCatIndex &i : aIndexes)
        lines << QStringLiteral("%1%2 on %3").arg(i.name, i.unique ? " unique" : "", i.column);
    return lines;
}

// A value of the column's type that no check refuses; aKey keeps rows apart.
QVariant plainValue(const TExpColumn &aColumn, int aKey)
{
    // The type names are those of SQL Server for both engines, since the expected schema is
    // written in them. A type that matches none of the branches below is treated as text.
    const QString t = aColumn.sqlServerType.toLower();
    if (t == QLatin1String("int"))
        return aKey;
    // Maps the key to 10..209, which fits a tinyint's 0..255. Key 9999 gives 199 + 10 = 209, and
    // 9001 and 9002 give 11 and 12, so neighbouring keys stay apart.
    if (t == QLatin1String("tinyint"))
        return aKey % 200 + 10;
    if (t == QLatin1String("float") || t.startsWith(QLatin1String("numeric")))
        return 1.0;
    // Dates are bound as ISO text with milliseconds, the form that the other inserts of this file
    // use for both engines.
    if (t.startsWith(QLatin1String("datetime")))
        return QStringLiteral("2026-01-01T00:00:00.000");
    if (t.startsWith(QLatin1String("varbinary")))
        return QByteArray("x");
    // Cut to the column's length so that the length check does not refuse it: key 9999 gives
    // "K9999", and in a column of length 2 it becomes "K9". A textLength of 0 means text without a
    // limit and a negative one means no text column.
    const QString text = QStringLiteral("K%1").arg(aKey);
    return aColumn.textLength > 0 ? text.left(aColumn.textLength) : text;
}

// One row of a table with every key and every NOT NULL column filled.
struct TTestRow
{
    // Runs parallel to values: the entry at index i of one belongs to index i of the other, and
    // insertSql() numbers its placeholders by that index.
    QStringList columns;
    QVariantList values;
    // A condition that finds this row again for its deletion. It numbers its placeholders from :p0
    // on its own, because it is run as a separate statement with whereValues and not with values.
    QString where;
    QVariantList whereValues;

    // Two columns A and B give "INSERT INTO T (A, B) VALUES (:p0, :p1)", ready for tryExec() with
    // the values list.
    QString insertSql(const QString &aTable) const
    {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral(":p%1").arg(i);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(aTable, columns.join(", "), marks.join(", "));
    }
};

// Builds the smallest row the table takes: key columns, NOT NULL columns and the columns named in
// aValues. A value from aValues wins over the plain one, also for a key column, and the condition
// then uses that same value.
TTestRow testRow(const TExpTable &aTable, int aKey, const QHash<QString, QVariant> &aValues)
{
    TTestRow row;
    QStringList keys = aTable.table.primaryKey;
    QStringList whereParts;
    for (int i = 0; i < aTable.columns.size(); ++i) {
        // The table is described by two parallel lists, aTable.columns with types and lengths and
        // aTable.table.columns with the catalogue facts. The same index must mean the same column
        // in both.
        const TExpColumn &c = aTable.columns.at(i);
        const bool isKey = keys.contains(c.name);
        // A nullable column without a given value is left out, so it takes its default or NULL and
        // cannot disturb the test of another column.
        if (!isKey && !aTable.table.columns.at(i).notNull && !aValues.contains(c.name))
            continue;
        row.columns << c.name;
        row.values << aValues.value(c.name, plainValue(c, aKey));
        // A table without a primary key is found again by its int columns, which carry aKey unless
        // aValues says otherwise. Without this its condition would be empty and the DELETE that
        // uses it would not parse.
        if (isKey || (keys.isEmpty() && c.sqlServerType == QLatin1String("int"))) {
            // The size is read before the value is appended, so the first condition gets :p0 and
            // the number matches the index that the value is about to take in whereValues.
            whereParts << QStringLiteral("%1 = :p%2").arg(c.name).arg(row.whereValues.size());
            row.whereValues << row.values.last();
        }
    }
    row.where = whereParts.join(QStringLiteral(" AND "));
    return row;
}

// Shorthand for a row with one chosen value. An empty column name gives a row of plain values
// only.
TTestRow testRow(const TExpTable &aTable, int aKey, const QString &aColumn = {}, const QVariant &aValue = {})
{
    return testRow(aTable, aKey, aColumn.isEmpty() ? QHash<QString, QVariant>() : QHash<QString, QVariant>{{aColumn, aValue}});
}

} // namespace

// QtTest runs each private slot as a test, once per row of the slot of the same name ending in
// _data, with init() before and cleanup() after each row. The PostgreSQL cluster, the temporary
// folder and the view fixtures last for the whole run; the other projects are made anew by the
// test that needs them.
class TestSchema : public QObject
{
    Q_OBJECT

private:
    // Started in initTestCase() and stopped in cleanupTestCase(), after the connections to it are
    // closed.
    std::unique_ptr<TestPgCluster> m_cluster;
    // Holds the project files of the whole run. The files are not removed between tests, so a name
    // used twice would meet the earlier file; uniqueName() prevents that for the generated names.
    QTemporaryDir m_dir;
    // Names of the connections that belong to the current test. cleanup() closes and removes them,
    // so a connection that must live longer has to be taken out of this list, as fixture() does.
    QStringList m_connections;
    // Index 0 is SQLite and index 1 PostgreSQL. An empty name means that the fixture has not been
    // built yet.
    QString m_fixture[2]; // connection names of the view fixture, per engine
    // Shared by all prefixes and not reset between tests, so connections, files and databases get
    // different numbers throughout the run.
    int m_counter = 0;

    // Connection to the "postgres" database, from which the project databases are created and
    // looked up. Its fixed name is not entered in m_connections, so it survives cleanup() and is
    // closed in cleanupTestCase().
    QSqlDatabase server() { return m_cluster->connection(QStringLiteral("postgres"), QStringLiteral("pgserver")); }

    // The number goes up with each call whatever the prefix is: after "project1" the next
    // connection is "lite2", not "lite1".
    QString uniqueName(const QString &aPrefix) { return aPrefix + QString::number(++m_counter); }

    // Opens the file, or creates it when it does not exist, which is how foreignFilesAreRefused()
    // makes the database of another program.
    QSqlDatabase openSQLite(const QString &aFile)
    {
        const QString name = uniqueName(QStringLiteral("lite"));
        // Noted before the open is tried, so that a connection that fails to open is removed by
        // cleanup() as well.
        m_connections << name;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(aFile);
        // SQLite enforces foreign keys only on connections that ask for it, and the setting is not
        // stored in the file. Without this line the tests that expect a bad reference to be
        // refused would fail on SQLite.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        return db;
    }

    QSqlDatabase openPostgres(const QString &aDatabase)
    {
        const QString name = uniqueName(QStringLiteral("pg"));
        m_connections << name;
        return m_cluster->connection(aDatabase, name);
    }

    // A new project database (empty or demo), at 46 or brought to 50; invalid on failure.
    QSqlDatabase newProject(bool aPostgres, bool aDemo = false, bool aUpgrade = true, QString *aName = nullptr)
    {
        // Both scripts create version 46. The way to 50 leads through TDbUpgrader even for a new
        // project, so each test that takes the default also exercises the upgrade.
        const QString script = aDemo ? TdbCreator::DemoScript : TdbCreator::EmptyScript;
        QSqlDatabase db;
        if (aPostgres) {
            const QString name = uniqueName(QStringLiteral("qvxproject"));
            // The database is created over the server connection and then opened over one of its
            // own, because a PostgreSQL connection stays on the database it was opened for.
            if (!TdbCreator::CreatePostgresDatabase(server(), name, script))
                return {};
            db = openPostgres(name);
            // The caller gets what it needs to open the project again later: the database name on
            // PostgreSQL, the file path on SQLite.
            if (aName)
                *aName = name;
        } else {
            const QString file = m_dir.filePath(uniqueName(QStringLiteral("project")) + QStringLiteral(".qvx"));
            if (!TdbCreator::CreateSQLiteDatabase(file, script))
                return {};
            db = openSQLite(file);
            if (aName)
                *aName = file;
        }
        // The second argument is the administrator right, without which the upgrade is refused. If
        // the upgrade fails, the caller gets an invalid database and sees it through isOpen(); the
        // real connection stays in m_connections for cleanup().
        if (aUpgrade && !TDbUpgrader(db, true, false).ValidateDbVersion())
            return {};
        return db;
    }

    // Lets rows stand without their referenced rows, for tests of single columns.
    static void disableForeignKeys(const QSqlDatabase &aDb, bool aPostgres)
    {
        // Both settings last for this connection only. The replica role stops the triggers by
        // which PostgreSQL enforces foreign keys and needs superuser rights. NOT NULL, CHECK and
        // unique keys keep working on both engines, and these are what the callers test.
        QSqlQuery(aDb).exec(aPostgres ? QStringLiteral("SET session_replication_role = replica")
                                      : QStringLiteral("PRAGMA foreign_keys = OFF"));
    }

    // Gives a test one row per engine. The column name "pg" must match the variable in the QFETCH
    // of the test.
    static void addEngines()
    {
        QTest::addColumn<bool>("pg");
        QTest::newRow("sqlite") << false;
        QTest::newRow("postgresql") << true;
    }

    void compareWithExpected(const QSqlDatabase &aDb, bool aPostgres);

    // The view fixture on an empty project, built once per engine.
    QSqlDatabase fixture(bool aPostgres)
    {
        // A reference, so that storing the name below fills m_fixture and the next call finds the
        // finished fixture.
        QString &name = m_fixture[aPostgres ? 1 : 0];
        if (name.isEmpty()) {
            const QSqlDatabase db = newProject(aPostgres);
            if (!db.isOpen())
                return {};
            // Taken off the list of the current test; otherwise cleanup() would close the
            // connection after the first row and the later rows would find none.
            m_connections.removeAll(db.connectionName());
            // A statement that fails is only reported, and the rest still runs. The tests then
            // fail on the values they read, and the warning tells which statement was behind it.
            for (const QString &statement : ViewFixtureStatements())
                if (!tryExec(db, statement))
                    qWarning("fixture: %s", qPrintable(statement));
            name = db.connectionName();
        }
        // The false keeps Qt from opening the connection again, so a closed fixture is seen by the
        // isOpen() check of the test and not hidden.
        return QSqlDatabase::database(name, false);
    }

private Q_SLOTS:
    // A failure here makes QtTest skip the remaining tests, so the SQLite rows do not run without
    // a working cluster either.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_cluster = std::make_unique<TestPgCluster>();
        QVERIFY2(m_cluster->isRunning(), qPrintable(m_cluster->error()));
    }
    // Tests such as upgradeRunsBlocks() count messages without clearing them first, so they depend
    // on this reset leaving an empty recorder before every row.
    void init() { SetUserInterface(nullptr); }
    // Some tests also call this themselves, to have a file closed before they hash it or open it
    // again. Qt warns when a connection is removed while a QSqlDatabase copy still exists, so
    // those tests keep their copies in inner blocks that end before the call. The recorded
    // messages are left alone.
    void cleanup()
    {
        for (const QString &name : std::as_const(m_connections)) {
            // The handle is a temporary that is gone at the end of the statement, so it does not
            // count as a use of the connection when the next line removes it.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        m_connections.clear();
    }
    // The long-lived connections go first and the cluster last, so that no open connection is left
    // when the server stops.
    void cleanupTestCase()
    {
        for (const QString &name : m_fixture) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        QSqlDatabase::database(QStringLiteral("pgserver"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("pgserver"));
        m_cluster.reset();
    }

    // The _data slot has no body of its own beyond the engine rows; QtTest pairs it with its test
    // by name, so the two must be renamed together.
    void catalogueMatchesSchema_data() { addEngines(); }
    void catalogueMatchesSchema();
    void textLengthsAreLimited_data() { addEngines(); }
    void textLengthsAreLimited();
    void checksRefuseBadValues_data() { addEngines(); }
    void checksRefuseBadValues();
    void uniqueKeysIgnoreCase_data() { addEngines(); }
    void uniqueKeysIgnoreCase();
    void uniqueKeysMadeOnOpen_data() { addEngines(); }
    void uniqueKeysMadeOnOpen();
    void readIndexesMadeOnOpen_data() { addEngines(); }
    void readIndexesMadeOnOpen();
    void segmentViewsRenewedOnOpen_data() { addEngines(); }
    void segmentViewsRenewedOnOpen();
    void namesCompareWithoutCase_data() { addEngines(); }
    void namesCompareWithoutCase();
    void defaultsAndKeys_data() { addEngines(); }
    void defaultsAndKeys();

    void creationScripts_data();
    void creationScripts();
    void creationFailureLeavesNothing_data() { addEngines(); }
    void creationFailureLeavesNothing();
    void creationRefusals();
    void postgresNamesAreQuoted();
    void scriptNamesIgnoreCase();
    void demoProject();

    void upgradeRunsBlocks_data() { addEngines(); }
    void upgradeRunsBlocks();
    void upgradeRefusals_data();
    void upgradeRefusals();
    void failingBlockKeepsLastGoodVersion_data();
    void failingBlockKeepsLastGoodVersion();
    void concurrentUpgradesRunEachBlockOnce_data() { addEngines(); }
    void concurrentUpgradesRunEachBlockOnce();
    void foreignFilesAreRefused_data();
    void foreignFilesAreRefused();

    void segmentUsage_data();
    void segmentUsage();
    void cableViews_data() { addEngines(); }
    void cableViews();
};

// Compares the whole catalogue of a project at version 50 with the expected file. The checks are
// QtTest macros, which on failure return from this function only; the test is marked as failed,
// but the caller's next line still runs.
void TestSchema::compareWithExpected(const QSqlDatabase &aDb, bool aPostgres)
{
    const TExpectedSchema expected = ReadExpectedSchema(ExpectedFile, aPostgres);
    // Pins the size of the expected schema itself. If the file were read short, the loops below
    // would have less to compare and could pass for the wrong reason.
    QCOMPARE(expected.tables.size(), 41);
    QCOMPARE(expected.views.size(), 8);
    // The lists are compared in order, so a missing, an extra and a renamed table all fail here,
    // before the details of single tables are looked at.
    QCOMPARE(CatalogueTables(aDb), QStringList(expected.tables.keys()));
    QCOMPARE(CatalogueViews(aDb), QStringList(expected.views.keys()));
    for (const TExpTable &exp : expected.tables) {
        // A copy that may be changed, because the names of some foreign keys are cleared before
        // the comparison. The loop stops at the shorter list; a difference in number is still
        // caught when the complete key lists are compared below.
        TCatTable actual = CatalogueTable(aDb, exp.table.name);
        // Where the schema names no foreign key, the engine's own name stands.
        for (int i = 0; i < actual.foreignKeys.size() && i < exp.table.foreignKeys.size(); ++i)
            if (exp.table.foreignKeys.at(i).name.isEmpty())
                actual.foreignKeys[i].name.clear();
        // QVERIFY2 takes plain characters as its message, hence UTF-8 bytes. Without the table
        // name a failure in this loop would not tell which table it met.
        const QByteArray where = exp.table.name.toUtf8();
        QVERIFY2(columnLines(actual.columns) == columnLines(exp.table.columns),
                 where + "\n" + columnLines(actual.columns).join('\n').toUtf8() + "\nexpected\n" +
                     columnLines(exp.table.columns).join('\n').toUtf8());
        QVERIFY2(actual.primaryKey == exp.table.primaryKey, where);
        QVERIFY2(actual.uniqueColumns == exp.table.uniqueColumns, where);
        QVERIFY2(keyLines(actual.foreignKeys) == keyLines(exp.table.foreignKeys),
                 where + ": " + keyLines(actual.foreignKeys).join("; ").toUtf8());
        QVERIFY2(indexLines(actual.indexes) == indexLines(exp.table.indexes),
                 where + ": " + indexLines(actual.indexes).join("; ").toUtf8());
        // Checks that the text columns, with and without a length limit, are the ones that compare
        // without case on SQLite. A column missing there would let 'W-1' and 'w-1' stand side by
        // side under a unique key.
        if (!aPostgres) {
            QStringList textColumns;
            for (const TExpColumn &c : exp.columns)
                if (c.textLength >= 0)
                    textColumns << c.name;
            QVERIFY2(SQLiteNoCaseColumns(aDb, exp.table.name) == textColumns, where);
        }
    }
    // For views the names and order of the columns are compared here; the values they compute are
    // checked by segmentUsage() and cableViews().
    for (auto it = expected.views.cbegin(); it != expected.views.cend(); ++it)
        QVERIFY2(CatalogueViewColumns(aDb, it.key()) == it.value(),
                 it.key().toUtf8() + ": " + CatalogueViewColumns(aDb, it.key()).join(',').toUtf8());
}

void TestSchema::catalogueMatchesSchema()
{
    QFETCH(bool, pg);
    // An empty project taken through the creation script and all the upgrade blocks, so a
    // difference may come from either of the two.
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    QCOMPARE(version(db), 50);
    compareWithExpected(db, pg);
}

// Whether a row of aTable whose aColumn holds aValue (all else plain) is taken; it is removed again.
bool rowAccepted(const QSqlDatabase &aDb, const TExpTable &aTable, const QString &aColumn, const QVariant &aValue)
{
    // Uses one fixed key, 9999, for each trial. The row must go again, because a second trial with
    // the same key would be refused for its key and look like a refused value.
    const TTestRow row = testRow(aTable, 9999, aColumn, aValue);
    if (!tryExec(aDb, row.insertSql(aTable.table.name), row.values))
        return false;
    // The answer is that of the deletion, so a row that was taken but could not be removed counts
    // as not accepted and shows up in the test.
    return tryExec(aDb, QStringLiteral("DELETE FROM %1 WHERE %2").arg(aTable.table.name, row.where), row.whereValues);
}

void TestSchema::textLengthsAreLimited()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // The row stands alone with made-up keys, so its references lead nowhere. With foreign keys
    // on, it would be refused for that reason and say nothing about lengths.
    disableForeignKeys(db, pg);
    const TExpectedSchema expected = ReadExpectedSchema(ExpectedFile, pg);
    int limits = 0;
    for (const TExpTable &table : expected.tables) {
        for (const TExpColumn &c : table.columns) {
            // Skips columns that are no text and texts without a limit.
            if (c.textLength <= 0)
                continue;
            ++limits;
            const QByteArray where = (table.table.name + QLatin1Char('.') + c.name).toUtf8();
            // Tests both sides of the limit: with a length of 30, a text of 30 letters must be
            // taken and one of 31 refused. SQLite does not enforce the length in a declared type,
            // so there the refusal has to come from a check in the schema.
            QVERIFY2(rowAccepted(db, table, c.name, QString(c.textLength, QLatin1Char('a'))), where);
            QVERIFY2(!rowAccepted(db, table, c.name, QString(c.textLength + 1, QLatin1Char('a'))), where);
        }
    }
    // The number of limits tested per engine. It has to be changed together with the schema, and
    // it keeps the test from passing when the loop finds fewer columns than it should.
    QCOMPARE(limits, 215);
}

void TestSchema::checksRefuseBadValues()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // As in the length test, a missing referenced row must not be the reason for a refusal.
    disableForeignKeys(db, pg);
    const TExpectedSchema expected = ReadExpectedSchema(ExpectedFile, pg);
    int checks = 0;
    for (const TExpTable &table : expected.tables) {
        for (const TExpCheck &check : table.checks) {
            ++checks;
            const QByteArray where = (table.table.name + QLatin1Char('.') + check.column).toUtf8();
            // Ties the trial to the table and column of this check, so that the lines below differ
            // only in the value they try.
            const auto accepts = [&](const QVariant &aValue) { return rowAccepted(db, table, check.column, aValue); };
            // This kind of check refuses the empty text and also a text of blanks, so the stored
            // value must hold something visible.
            if (check.notEmpty) {
                QVERIFY2(!accepts(QStringLiteral("")), where);
                QVERIFY2(!accepts(QStringLiteral("   ")), where);
                QVERIFY2(accepts(QStringLiteral("x")), where);
            } else {
                // A range check includes both its limits. With limits 0 and 1, for example, 1.5
                // and -0.5 must be refused and 0 and 1 taken.
                QVERIFY2(!accepts(check.high + 0.5), where);
                QVERIFY2(!accepts(check.low - 0.5), where);
                QVERIFY2(accepts(check.low), where);
                QVERIFY2(accepts(check.high), where);
            }
        }
    }
    // Twenty checks per engine; a check lost from the expected file would otherwise go unnoticed,
    // since the loop would just be shorter.
    QCOMPARE(checks, 20);
}

void TestSchema::uniqueKeysIgnoreCase()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    disableForeignKeys(db, pg);
    const TExpectedSchema expected = ReadExpectedSchema(ExpectedFile, pg);
    QStringList tested;
    for (const TExpTable &table : expected.tables) {
        // Collects the keys from three places: unique constraints, unique indexes, and primary
        // keys that consist of a single text column.
        QStringList uniqueColumns = table.table.uniqueColumns;
        for (const TCatIndex &index : table.table.indexes)
            if (index.unique)
                uniqueColumns << index.column;
        // Numeric primary keys have no case to ignore and are left out by the length test; primary
        // keys of several columns are left out by the size test.
        if (table.table.primaryKey.size() == 1 && !table.table.columns.isEmpty())
            for (const TExpColumn &c : table.columns)
                if (c.name == table.table.primaryKey.first() && c.textLength >= 0)
                    uniqueColumns << c.name;
        // An entry may name several columns, such as "TAG_SEQ_NO,TAG_CATEGORY,FILE_NO". It is one
        // key, so the whole combination is tested at once.
        for (const QString &column : std::as_const(uniqueColumns)) {
            // A key of several columns gets the same values in each of them, texts in two cases.
            QHash<QString, QVariant> firstValues;
            QHash<QString, QVariant> secondValues;
            for (const QString &part : column.split(QLatin1Char(','))) {
                // The result is dereferenced without a test for the end, so each part of a key
                // must be spelt exactly like a column of the same table, with no blanks after the
                // commas.
                const TExpColumn c = *std::find_if(table.columns.cbegin(), table.columns.cend(),
                                                   [&](const TExpColumn &e) { return e.name == part; });
                const bool text = c.textLength >= 0;
                // Columns that are no text get 77 in both rows. If they differed, the combinations
                // would differ too and the second row would rightly be taken.
                firstValues.insert(part, text ? QVariant(QStringLiteral("W-101")) : QVariant(77));
                secondValues.insert(part, text ? QVariant(QStringLiteral("w-101")) : QVariant(77));
            }
            // The two rows use different keys, 9001 and 9002. An int primary key outside the
            // tested columns thus differs, and the refusal of the second row is left to the key
            // under test.
            const TTestRow first = testRow(table, 9001, firstValues);
            const TTestRow second = testRow(table, 9002, secondValues);
            const QByteArray where = (table.table.name + QLatin1Char('.') + column).toUtf8();
            QVERIFY2(tryExec(db, first.insertSql(table.table.name), first.values), where);
            QVERIFY2(!tryExec(db, second.insertSql(table.table.name), second.values), where);
            // Removes the first row so that the next key of the same table starts without it.
            QVERIFY2(tryExec(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(table.table.name, first.where),
                             first.whereValues),
                     where);
            // Recorded as TABLE.COLUMN for the list below. The loop tests only what the expected
            // file declares, and the list makes sure that the important keys are declared at all.
            tested << where;
        }
    }
    // The keys that people type: tags, specifications, cableway types, cable codes, users, wires.
    for (const char *key : {"TAG.TAG_NO", "CABLE_SPEC.CABLE_SPEC_CODE", "CABLEWAY_TYPE.CWT_NAME",
                            "CABLE_CODE.CCO_CODE", "DB_USER.USER_ID", "CONN.CABLE_WIRE_SEQ_NO", "CABLE_TYPE.CABLE_TYPE",
                            "LOCATION.LOCATION_CODE", "TAG_CATEGORY.TAG_CATEGORY", "CABLE.CABLE_NAME",
                            "SEGREGATION.SEGREGATION_CODE", "NODE_CONNECTION.NCO_NAME",
                            "TAG_DOC.TAG_SEQ_NO,TAG_CATEGORY,FILE_NO"})
        QVERIFY2(tested.contains(QString::fromLatin1(key)), key);
}

// A project made before the keys existed gets them when it is opened; duplicates already
// stored keep their key from being made, are named to the user and stay as they are.
void TestSchema::uniqueKeysMadeOnOpen()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // PostgreSQL stores unquoted names in lower case, while the statements below quote the name
    // and so need its exact spelling. SQLite keeps the name as it was written.
    const auto indexName = [&](const char *aName) { return pg ? QString::fromLatin1(aName).toLower() : QString::fromLatin1(aName); };
    for (const char *index : {"CABLE$CABLE_NAME", "SEGREGATION$SEGREGATION_CODE", "NODE_CONNECTION$NCO_NAME", "TAG_DOC$TAG_FILE_NO"})
        QVERIFY(tryExec(db, QStringLiteral("DROP INDEX \"%1\"").arg(indexName(index))));
    // Puts a plain index under the name of the unique one. The opening code must therefore look at
    // whether the index is unique, and not only at whether the name exists.
    QVERIFY(tryExec(db, QStringLiteral("CREATE INDEX \"%1\" ON CABLE (CABLE_NAME)").arg(indexName("CABLE$CABLE_NAME"))));
    // 'W-1' and 'w-1' clash without regard to case, while 'W-2' is still alone. Segregations
    // follow the same pattern with 'LV' and 'HV'.
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-1'), ('w-1'), ('W-2')")));
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE) VALUES ('LV'), ('lv'), ('HV')")));
    // The two rows differ in FILE_NO, so (5, PL, 1) and (5, PL, 2) are no duplicates and the key
    // over these three columns can be made.
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, TAG_CATEGORY) VALUES (5, 1, 'PL'), (5, 2, 'PL')")));

    // Drops whatever was recorded while the project was set up, so the count below covers this one
    // open.
    recorder().messages.clear();
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    // The duplicates of all keys are gathered into one message, so the user is not stopped once
    // for each key.
    QCOMPARE(recorder().messages.size(), 1);
    const QString report = recorder().messages.first();
    // Compared without case, because the test leaves open whether the report shows 'W-1' or 'w-1'.
    QVERIFY2(report.contains(QStringLiteral("Cable names used more than once: W-1"), Qt::CaseInsensitive), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Segregation codes used more than once: LV"), Qt::CaseInsensitive), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("Node connection")) && !report.contains(QStringLiteral("Document")),
             qPrintable(report));
    // Opening must not delete or merge the user's rows: three cables went in and three remain.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE")).toInt(), 3);
    // The comparison ignores case, so it counts both 'LV' and 'lv'.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM SEGREGATION WHERE SEGREGATION_CODE = 'lv'")).toInt(), 2);
    // The keys without duplicates hold at once; the plain cable index still serves lookups.
    QVERIFY(!tryExec(db, QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, TAG_CATEGORY) VALUES (5, 2, 'pl')")));
    // Taken because the cable index is still a plain one. It also makes a second pair, 'W-2' and
    // 'w-2', which is renamed below as well.
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('w-2')")));

    // Once the duplicates are renamed the next open makes the remaining keys, and says nothing.
    QVERIFY(tryExec(db, QStringLiteral("UPDATE CABLE SET CABLE_NAME = 'W-1B' WHERE CABLE_SEQ_NO = "
                                       "(SELECT MAX(CABLE_SEQ_NO) FROM CABLE WHERE CABLE_NAME = 'W-1')")));
    // MAX picks the later row of the pair and the comparison ignores case, so 'w-2' becomes 'W-2B'
    // and 'W-2' stays. The names are then W-1, W-1B, W-2 and W-2B, and the unique key can be made.
    QVERIFY(tryExec(db, QStringLiteral("UPDATE CABLE SET CABLE_NAME = 'W-2B' WHERE CABLE_SEQ_NO = "
                                       "(SELECT MAX(CABLE_SEQ_NO) FROM CABLE WHERE CABLE_NAME = 'W-2')")));
    QVERIFY(tryExec(db, QStringLiteral("UPDATE SEGREGATION SET SEGREGATION_CODE = 'LV2' WHERE SEGREGATION_SEQ_NO = "
                                       "(SELECT MAX(SEGREGATION_SEQ_NO) FROM SEGREGATION WHERE SEGREGATION_CODE = 'LV')")));
    recorder().messages.clear();
    // Opening a project that is already at version 50 still looks for missing keys; they do not
    // belong to the numbered upgrade blocks alone.
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    QCOMPARE(recorder().messages, QStringList());
    QVERIFY(!tryExec(db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('w-1b')")));
    QVERIFY(!tryExec(db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE) VALUES ('hv')")));
    // Three cables at first and one added as 'w-2'; the refused 'w-1b' must have left nothing.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE")).toInt(), 4);
}

// A project without the indexes of the lane and terminal lookups gets them when it is opened.
void TestSchema::readIndexesMadeOnOpen()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // Each engine keeps its list of indexes in its own catalogue. The %1 is filled with the index
    // name once per query.
    const QString count = pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = '%1'")
                             : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'");
    const QStringList names = TSchemaReadIndexes::IndexNames();
    // Keeps the loops below from passing on an empty or shortened list of names.
    QCOMPARE(names.size(), 4);
    for (const QString &name : names) {
        const QString spelt = pg ? name.toLower() : name;
        QVERIFY2(tryExec(db, QStringLiteral("DROP INDEX \"%1\"").arg(spelt)), qPrintable(name));
        // Proves that the index is really gone; otherwise finding it after the open would not show
        // that the open made it.
        QCOMPARE(scalar(db, count.arg(spelt)).toInt(), 0);
    }
    recorder().messages.clear();
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    // Making a missing index needs no decision from the user, so it must happen without a message.
    QCOMPARE(recorder().messages, QStringList());
    for (const QString &name : names)
        QVERIFY2(scalar(db, count.arg(pg ? name.toLower() : name)).toInt() == 1, qPrintable(name));
}

// A project whose segment views still join every route row before grouping (the text an older
// build gave version 50) gets the grouped ones when it is opened; what they answer is the same.
void TestSchema::segmentViewsRenewedOnOpen()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // The older view texts are taken from the upgrade script of the engine, so this test has no
    // copy of them that could drift away.
    const QStringList lines = TSqlScript::upgradeLines(TSqlScript::readResource(
        TSqlScript::resourcePath(pg ? TDbEngine::PostgreSQL : TDbEngine::SQLite, QStringLiteral("upgrade.sql"))));
    // Reads the stored text of the view. PostgreSQL lists the view in lower case, and SQLite under
    // the spelling it was created with.
    const QString definition = pg ? QStringLiteral("SELECT definition FROM pg_views WHERE viewname = 'qvx_segment_basis'")
                                  : QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'QVX_SEGMENT_BASIS'");
    // The older text: the block-47 views, which group after the join.
    const std::optional<QStringList> older = TSqlScript::blockStatements(lines, 47);
    QVERIFY(older);
    // Runs just the statements of block 47 that name these views. The rest of the block changes
    // tables and would fail on a project that is already at 50. The underscore at the end keeps
    // QVX_SEGMENTS out of the match.
    for (const QString &statement : *older)
        if (statement.contains(QLatin1String("QVX_SEGMENT_")))
            QVERIFY2(tryExec(db, statement), qPrintable(statement.left(80)));
    // ROUTE_TOTALS occurs only in the newer text, so its absence here and its presence after the
    // open show that the view was replaced.
    QVERIFY(!scalar(db, definition).toString().contains(QLatin1String("ROUTE_TOTALS"), Qt::CaseInsensitive));
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-1')")));
    const QString usage = QStringLiteral("SELECT COUNT(*), SUM(CABLE_COUNT) FROM QVX_SEGMENT_USAGE");
    const QString before = scalar(db, usage).toString();

    recorder().messages.clear();
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    QCOMPARE(recorder().messages, QStringList());
    QVERIFY(scalar(db, definition).toString().contains(QLatin1String("ROUTE_TOTALS"), Qt::CaseInsensitive));
    QCOMPARE(scalar(db, usage).toString(), before);
}

void TestSchema::namesCompareWithoutCase()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg);
    QVERIFY(db.isOpen());
    // The demonstration data is not loaded here, so the counts below refer to the tags that this
    // test inserts itself.
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('W-101', 'PL')")));
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('ÖLPUMPE 1', 'PL')")));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO = 'w-101'")).toInt(), 1);
    // Must come before 'W-102' is inserted, because the pattern 'w-1%' would match that tag too
    // and the count would be 2.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO LIKE 'w-1%'")).toInt(), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO IN ('w-101', 'x')")).toInt(), 1);
    // A category typed in another case still refers to the category.
    QVERIFY(tryExec(db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('W-102', 'pl')")));
    // No such category exists, and the foreign key refuses the row. Together with the line above
    // it shows that ignoring case does not loosen the reference itself.
    QVERIFY(!tryExec(db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('W-103', 'NO SUCH')")));
    // Values bound as parameters compare the same way.
    QSqlQuery q(db);
    // Run through a prepared statement, because a bound value could reach the engine with a type
    // or collation other than that of a literal.
    QVERIFY(q.prepare(QStringLiteral("SELECT TAG_NO FROM TAG WHERE TAG_NO = :NAME")));
    q.bindValue(QStringLiteral(":NAME"), QStringLiteral("w-101"));
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("W-101"));
    // Letters outside ASCII: PostgreSQL folds them, SQLite's built-in NOCASE does not. Kept so on
    // purpose: a collation of our own would make the project file unusable for other SQLite tools.
    const int folded = scalar(db, QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO = 'ölpumpe 1'")).toInt();
    QCOMPARE(folded, pg ? 1 : 0);
    // Here the Ö has the same case as in the stored tag and only ASCII letters differ, so both
    // engines must find the row.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO = 'ÖLpumpe 1'")).toInt(), 1);
}

void TestSchema::defaultsAndKeys()
{
    QFETCH(bool, pg);
    // Uses the demonstration project, since the generated keys must continue after the rows that
    // the script inserted with keys of its own.
    const QSqlDatabase db = newProject(pg, true);
    QVERIFY(db.isOpen());
    // A cable with only its name takes the schema's defaults.
    QSqlQuery q(db);
    // RETURNING gives the generated key in the same statement on both engines, so no second query
    // has to guess it.
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-900') RETURNING CABLE_SEQ_NO")),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    const int key = q.value(0).toInt();
    QCOMPARE(key, 25); // after the 24 demonstration cables
    QVERIFY(q.exec(QStringLiteral("SELECT CABLE_STATUS, INSTALLATION_REFERENCE_METHOD, POWER_FACTOR, ROUTED_LEN "
                                  "FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(key)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("CR"));
    // The default refers to the seeded row -1, 'Undefined', which is checked below; without that
    // row the foreign key would refuse a cable with only a name.
    QCOMPARE(q.value(1).toInt(), -1);
    QCOMPARE(q.value(2).toDouble(), 1.0);
    QCOMPARE(q.value(3).toDouble(), 0.0);
    // Seeded -1 rows; generated keys start at 1, never 0.
    QCOMPARE(scalar(db, QStringLiteral("SELECT IRM_NAME FROM INSTALLATION_REFERENCE_METHOD WHERE IRM_SEQ_NO = -1")).toString(),
             QStringLiteral("Undefined"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE_CODE WHERE CCO_SEQ_NO = -1")).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, "
                                  "INSERTED_DATE, INSERTED_BY) VALUES (1, 1, 1, '2026-01-01T00:00:00.000', 'T') "
                                  "RETURNING ROV_SEQ_NO")));
    QVERIFY(q.next());
    // The table is empty in the demonstration project, so this is the first key it generates.
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO CABLE_CODE (CCO_CODE, CCO_INSERTED_DATE, CCO_INSERTED_BY, "
                                  "CCO_UPDATED_DATE, CCO_UPDATED_BY) VALUES ('HV', '2026-01-01T00:00:00.000', 'T', "
                                  "'2026-01-01T00:00:00.000', 'T') RETURNING CCO_SEQ_NO")));
    QVERIFY(q.next());
    // This table already holds the row -1. Counting on from the largest key would give 0 here, so
    // the test insists on 1.
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE) VALUES ('NEW') RETURNING LOCATION_SEQ_NO")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5); // after the four demonstration locations
    // Foreign keys hold on SQLite too.
    QVERIFY(!tryExec(db, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = 9999 WHERE CABLE_SEQ_NO = 1")));
    QVERIFY(!tryExec(db, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO) VALUES (1, 9999)")));
}

void TestSchema::segmentUsage_data()
{
    // Each row names a segment of the view fixture and the figures computed for it by hand, which
    // are the same for both engines.
    QTest::addColumn<bool>("pg");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("room");
    QTest::addColumn<double>("available");
    // A QVariant and not a double, because the view answers NULL for some segments and 0 for
    // others, and the test tells the two apart.
    QTest::addColumn<QVariant>("used");
    QTest::addColumn<QVariant>("weight");
    const double pi = 3.14159265358979;
    // An invalid QVariant answers true to isNull(), so it stands for an expected NULL.
    const QVariant none;
    struct TCase
    {
        const char *name;
        int segment, count;
        double room, available;
        QVariant used, weight;
    };
    // The first segment shows how the figures hang together: its cables are 10, 12 and 20 wide. By
    // area it uses 10² + 12² + 20² = 644, and in one layer 10 + 12 + 20 = 42. The frame holds the
    // two thinner ones, 100 + 144 = 244, and the conduit the thickest, 400; their weights 0.5 and
    // 0.9 add up to the 1.4 of the tray.
    const QList<TCase> cases = {
        {"tray area", 1, 3, 11250, 11250, 644.0, 1.4},
        {"tray one layer", 2, 3, 225, 225, 42.0, 1.4},
        {"tray with spacing", 3, 3, 225, 225, 106.0, 1.4},
        {"triplex of three", 4, 3, 225, 225, 36.0, 1.4},
        {"incl. cable spacing", 5, 3, 225, 225, 46.0, 1.4},
        {"triplex of four", 6, 4, 225, 225, 248.0 / 3, 1.6},
        {"triplex of two", 7, 2, 225, 225, 80.0 / 3, 1.1},
        {"frame", 8, 2, 22500, 11250, 244.0, 0.5},
        {"conduit", 9, 1, pi * 400, pi * 400, 400.0, 0.9},
        {"empty width", 10, 0, 200, 200, 0.0, none},
        {"unlimited", 11, 0, -1, -0.8, -9999.0, none},
        {"method undefined", 12, 0, -9999, -9999, -9999.0, none},
        {"empty tray area", 13, 0, 11250, 11250, none, none},
        {"empty frame", 14, 0, 22500, 22500, 0.0, none},
        {"empty incl. spacing", 15, 0, 225, 225, none, none},
        {"empty width spacing", 16, 0, 200, 200, 0.0, none},
        {"empty width triplex", 17, 0, 200, 200, 0.0, none},
        {"empty conduit", 18, 0, pi * 400, pi * 400, none, none},
        {"empty unlimited area", 19, 0, -1, -1, none, none},
        {"shape undefined", 20, 0, -9999, -9999, -9999.0, none},
    };
    // Crosses the twenty cases with the two engines, which makes forty rows named like "sqlite
    // tray area".
    for (bool pg : {false, true})
        for (const TCase &c : cases)
            QTest::addRow("%s %s", pg ? "postgresql" : "sqlite", c.name)
                << pg << c.segment << c.count << c.room << c.available << c.used << c.weight;
}

void TestSchema::segmentUsage()
{
    QFETCH(bool, pg);
    QFETCH(int, segment);
    QFETCH(int, count);
    QFETCH(double, room);
    QFETCH(double, available);
    QFETCH(QVariant, used);
    QFETCH(QVariant, weight);
    // The fixture is shared by all rows of its engine and by cableViews(), so a test that uses it
    // may read but must not change data.
    const QSqlDatabase db = fixture(pg);
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("SELECT CABLE_COUNT, SEGMENT_MAX_AREA_WIDTH, SEGMENT_AVAILABLE_AREA_WIDTH, "
                                   "USED_AREA_WIDTH, TOTAL_WEIGHT, MAX_WEIGHT, MIN_CABLE_DIAMETER, "
                                   "MAX_CABLE_DIAMETER, SUM_DOUBLE_CABLEDIAMETER, SHAPE_NAME, IRM_NAME "
                                   "FROM QVX_SEGMENT_USAGE WHERE SEGMENT_SEQ_NO = %1").arg(segment)),
             qPrintable(q.lastError().text()));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), count);
    QCOMPARE(q.value(1).toDouble(), room);
    QCOMPARE(q.value(2).toDouble(), available);
    QCOMPARE(q.value(3).isNull(), used.isNull());
    if (!used.isNull())
        QCOMPARE(q.value(3).toDouble(), used.toDouble());
    QCOMPARE(q.value(4).isNull(), weight.isNull());
    if (!weight.isNull())
        QCOMPARE(q.value(4).toDouble(), weight.toDouble());
    // The columns that do not depend on the way of laying are checked on one segment, and its
    // values follow from its three cables: smallest 10, largest 20, and twice the sum of the
    // diameters, 2 × 42 = 84.
    if (segment == 1) {
        QCOMPARE(q.value(5).toDouble(), 80.0); // normal load 100 x weight factor 0.8
        QCOMPARE(q.value(6).toDouble(), 10.0);
        QCOMPARE(q.value(7).toDouble(), 20.0);
        QCOMPARE(q.value(8).toDouble(), 84.0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("Width/Height"));
        QCOMPARE(q.value(10).toString(), QStringLiteral("Area"));
    }
    // An empty segment reports a diameter of 0 and not NULL. The two segments whose method or
    // shape is undefined are left out of this rule.
    if (count == 0 && segment != 12 && segment != 20) {
        QCOMPARE(q.value(6).toDouble(), 0.0);
        QCOMPARE(q.value(7).toDouble(), 0.0);
    }
    // The view gives one row per segment, also for the empty ones. A join that multiplied or
    // dropped segments would change the twenty.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENT_BASIS")).toInt(), 20);
}

void TestSchema::cableViews()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = fixture(pg);
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    // Only the most advanced length counts; taras only with a routed length.
    QVERIFY(q.exec(QStringLiteral("SELECT CABLE_SEQ_NO, ESTIMATED_LENGTH, ROUTED_LENGTH, PULLED_LENGTH, "
                                  "INSTALLED_LENGTH FROM QVX_CABLE_LENGTH ORDER BY CABLE_SEQ_NO")));
    // One inner list per cable, in the order estimated, routed, pulled and installed. In each of
    // them a single length is not 0.
    const QList<QList<double>> lengths = {{0, 30, 0, 0}, {40, 0, 0, 0}, {0, 0, 25, 0}, {0, 0, 0, 26}};
    for (const QList<double> &expected : lengths) {
        QVERIFY(q.next());
        // Shifted by one because the first column of the query is the key of the cable.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(q.value(i + 1).toDouble(), expected.at(i));
    }
    QVERIFY(!q.next());

    QVERIFY(q.exec(QStringLiteral("SELECT b_Via_nodes, b_Inserted_date, b_Updated_date, b_From_node, b_To_node, "
                                  "b_From_equipment, b_To_equipment, b_From_gland_type, b_Installation_reference_method, "
                                  "b_Routed_plus_tara_length, b_Cable_type, b_Remark FROM QVX_CABLE_BATCH "
                                  "ORDER BY CABLE_SEQ_NO")));
    QVERIFY(q.next());
    // The via nodes of a cable come as one text, in their order and joined by commas without
    // blanks.
    QCOMPARE(q.value(0).toString(), QStringLiteral("V1,V2,V3"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("2026/12/31"));
    QCOMPARE(q.value(2).toString(), QString());
    // toString() gives an empty text for NULL as well, so the line above cannot tell them apart.
    // The view must deliver an empty text here.
    QVERIFY(!q.value(2).isNull());
    QCOMPARE(q.value(3).toString(), QStringLiteral("B"));
    QCOMPARE(q.value(4).toString(), QString());
    QCOMPARE(q.value(5).toString(), QStringLiteral("MSB-01"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("P-101"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("STD"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("One layer"));
    // The same 30 that the length view gives as the routed length of the first cable.
    QCOMPARE(q.value(9).toDouble(), 30.0);
    QCOMPARE(q.value(10).toString(), QStringLiteral("T10"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString());
    // The second cable has no via nodes, and yet its columns must be empty texts and not NULL. In
    // SQL, joining text to NULL gives NULL and would spread the gap.
    QVERIFY(!q.value(0).isNull() && !q.value(5).isNull() && !q.value(11).isNull());
    // One row for each of the four cables, so the joins neither repeat a cable nor lose one that
    // has references left open.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_CABLE_BATCH")).toInt(), 4);

    QVERIFY(q.exec(QStringLiteral("SELECT FROM_TAG_NO, TO_TAG_DESCRIPTION, FROM_NODE_NO, FROM_NODE_LOCATION, "
                                  "FROM_GLAND_SIZE, DRUM_NAME, CABLE_NAME FROM QVX_CABLE_TAG WHERE CABLE_SEQ_NO = 1")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("MSB-01"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Pump"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("B"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("L2"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("M20"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("D1"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("C1"));

    QVERIFY(q.exec(QStringLiteral("SELECT CABLE_NAME, SEGMENT_NAME, CWT_NAME, FROM_NODE_NO, TO_NODE_NO, LENGTH, "
                                  "IRM_NAME, NCO_NAME, ORDER_NO FROM QVX_CABLE_ROUTE WHERE CABLE_SEQ_NO = 3 "
                                  "ORDER BY ORDER_NO")));
    // Only the first row is read in detail; the number of rows is checked at the end of this
    // block.
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("C3"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("Tray"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("A"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("B"));
    QCOMPARE(q.value(5).toDouble(), 5.0);
    QCOMPARE(q.value(6).toString(), QStringLiteral("Area"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("A-B"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_CABLE_ROUTE WHERE CABLE_SEQ_NO = 3")).toInt(), 8);

    QVERIFY(q.exec(QStringLiteral("SELECT WIDTH, FROM_NODE_NO, TO_NODE_LOCATION_CODE, CWT_NAME, FRAME_COUNT "
                                  "FROM QVX_SEGMENTS WHERE SEGMENT_SEQ_NO = 1")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), 225.0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("A"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("L2"));
    // The columns of this view are spelt partly in lower case. The query asks for them unquoted,
    // which both engines accept without regard to case.
    QVERIFY(q.exec(QStringLiteral("SELECT from_node_no, to_node_x, to_node_y, NCO_NAME FROM QVX_SEGMENTS_CAD "
                                  "WHERE SEGMENT_SEQ_NO = 8")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("A"));
    QCOMPARE(q.value(1).toDouble(), 3.0);
    QCOMPARE(q.value(2).toDouble(), 4.0);
    QCOMPARE(q.value(3).toString(), QStringLiteral("A-B"));
}

namespace {

// References that the program alone keeps (and the foreign keys): child column, parent column.
const QList<QPair<QString, QString>> References = {
    {"CABLE.CABLE_TYPE", "CABLE_TYPE.CABLE_TYPE"}, {"CABLE.SEGREGATION_CODE", "SEGREGATION.SEGREGATION_CODE"},
    {"CABLE.FROM_TAG_SEQ_NO", "TAG.TAG_SEQ_NO"}, {"CABLE.TO_TAG_SEQ_NO", "TAG.TAG_SEQ_NO"},
    {"CABLE.FROM_NODE_SEQ_NO", "NODE.NODE_SEQ_NO"}, {"CABLE.TO_NODE_SEQ_NO", "NODE.NODE_SEQ_NO"},
    {"CABLE.FROM_GLAND_SEQ_NO", "CABLE_GLAND.GLAND_SEQ_NO"}, {"CABLE.TO_GLAND_SEQ_NO", "CABLE_GLAND.GLAND_SEQ_NO"},
    {"CABLE.PROJECT_CODE", "PROJECT.PROJECT_CODE"}, {"CABLE.LOCATION_CODE", "LOCATION.LOCATION_CODE"},
    {"CABLE.CONTRACTOR_CODE", "CONTRACTOR.CONTRACTOR_CODE"}, {"CABLE.SYSTEM_NO", "FUNC_SYSTEM.SYSTEM_NO"},
    {"CABLE.DISCIPLINE_CODE", "DISCIPLINE.DISCIPLINE_CODE"},
    {"CABLE.INSTALLATION_REFERENCE_METHOD", "INSTALLATION_REFERENCE_METHOD.IRM_SEQ_NO"},
    {"TAG.TAG_CATEGORY", "TAG_CATEGORY.TAG_CATEGORY"}, {"TAG.LOCATION_CODE", "LOCATION.LOCATION_CODE"},
    {"TAG.PROJECT_CODE", "PROJECT.PROJECT_CODE"}, {"TAG.CONTRACTOR_CODE", "CONTRACTOR.CONTRACTOR_CODE"},
    {"TAG.SYSTEM_NO", "FUNC_SYSTEM.SYSTEM_NO"}, {"TAG.DISCIPLINE_CODE", "DISCIPLINE.DISCIPLINE_CODE"},
    {"NODE.LOCATION_CODE", "LOCATION.LOCATION_CODE"}, {"SEGMENT.CWY_SEQ_NO", "CABLEWAY.CWY_SEQ_NO"},
    {"SEGMENT.SEGREGATION_CODE", "SEGREGATION.SEGREGATION_CODE"},
    {"SEGMENT.INSTALLATION_REFERENCE_METHOD", "INSTALLATION_REFERENCE_METHOD.IRM_SEQ_NO"},
    {"CABLEWAY.CWY_CWT_SEQ_NO", "CABLEWAY_TYPE.CWT_SEQ_NO"}, {"CABLEWAY.CWY_NCO_SEQ_NO", "NODE_CONNECTION.NCO_SEQ_NO"},
    {"NODE_CONNECTION.NCO_FROM_NODE_SEQ_NO", "NODE.NODE_SEQ_NO"}, {"NODE_CONNECTION.NCO_TO_NODE_SEQ_NO", "NODE.NODE_SEQ_NO"},
    {"CABLE_ROUTE.TAG_SEQ_NO", "CABLE.CABLE_SEQ_NO"}, {"CABLE_ROUTE.SEGMENT_SEQ_NO", "SEGMENT.SEGMENT_SEQ_NO"},
    {"CABLE_TYPE.CABLE_SPEC_SEQ_NO", "CABLE_SPEC.CABLE_SPEC_SEQ_NO"},
    {"CABLE_GLAND.GLAND_TYPE", "CABLE_GLAND_TYPE.GLAND_TYPE"}, {"SEGREGATION.CCO_SEQ_NO", "CABLE_CODE.CCO_SEQ_NO"},
    {"CABLE_SPEC.INSTALLATION_REFERENCE_METHOD", "INSTALLATION_REFERENCE_METHOD.IRM_SEQ_NO"},
    {"CABLEWAY_TYPE.CWT_SHAPE_SEQ_NO", "SHAPE.SHAPE_SEQ_NO"}};

// Counts the child rows whose value has no partner in the parent table. A NULL refers to nothing
// and is not counted. The aliases are needed because child and parent may use the same name, as in
// CABLE.CABLE_TYPE and CABLE_TYPE.CABLE_TYPE.
int orphans(const QSqlDatabase &aDb, const QString &aChild, const QString &aParent)
{
    const QStringList child = aChild.split(QLatin1Char('.'));
    const QStringList parent = aParent.split(QLatin1Char('.'));
    return scalar(aDb, QStringLiteral("SELECT COUNT(*) FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                      "(SELECT 1 FROM %3 p WHERE p.%4 = c.%2)")
                           .arg(child.at(0), child.at(1), parent.at(0), parent.at(1)))
        .toInt();
}

// The content of the MESSAGE table as one text, a line per row in order of ID. It holds the
// version and the name of the last updater, so equal texts before and after show that an open
// wrote nothing there.
QString messageRows(const QSqlDatabase &aDb)
{
    QSqlQuery q(aDb);
    q.exec(QStringLiteral("SELECT ID, TEXT, DESCRIPTION, VALUE, UPDATED_BY FROM MESSAGE ORDER BY ID"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5").arg(q.value(0).toString(), q.value(1).toString(),
                                                     q.value(2).toString(), q.value(3).toString(),
                                                     q.value(4).toString());
    return rows.join(QLatin1Char('\n'));
}

// Looks the name up as a bound value and compares it exactly, so names with quotes, capitals or
// blanks are found under precisely the spelling asked for.
bool databaseExists(const QSqlDatabase &aServer, const QString &aName)
{
    QSqlQuery q(aServer);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = :p0"));
    q.bindValue(QStringLiteral(":p0"), aName);
    return q.exec() && q.next() && q.value(0).toInt() == 1;
}

// Hidden files are included so that a temporary file left behind under a name with a leading dot
// is seen too.
QStringList filesIn(const QString &aFolder)
{
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

void TestSchema::creationScripts_data()
{
    QTest::addColumn<bool>("pg");
    QTest::addColumn<bool>("demo");
    for (bool pg : {false, true})
        for (bool demo : {false, true})
            QTest::addRow("%s %s", pg ? "postgresql" : "sqlite", demo ? "demo" : "empty") << pg << demo;
}

void TestSchema::creationScripts()
{
    QFETCH(bool, pg);
    QFETCH(bool, demo);
    // The last argument leaves out the upgrade, because this test looks at what the creation
    // script alone makes.
    const QSqlDatabase db = newProject(pg, demo, false);
    QVERIFY(db.isOpen());
    // Version 46: the old drum tables are still there, the next logon offers the upgrade.
    QCOMPARE(version(db), 46);
    // One table more than the 41 of version 50; the upgrade removes the old drum tables and adds
    // others.
    QCOMPARE(CatalogueTables(db).size(), 42);
    QVERIFY(CatalogueTables(db).contains(QStringLiteral("DRUM_CABLE")));
    QCOMPARE(CatalogueViews(db).size(), 8);
    QCOMPARE(messageRows(db).split('\n').size(), 11);
    // The value is text with a decimal comma and must arrive as it is, without being turned into a
    // number on the way.
    QCOMPARE(scalar(db, QStringLiteral("SELECT TEXT FROM MESSAGE WHERE ID = 11")).toString(), QStringLiteral("-0,3"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT DESCRIPTION FROM MESSAGE WHERE ID = 6")).toString(),
             QStringLiteral("Standard Current Correction Factor"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT NAME FROM LANGUAGES WHERE SEQ_NO = 1")).toString(), QStringLiteral("English"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM INSTALLATION_REFERENCE_METHOD")).toInt(), 6);
    QCOMPARE(scalar(db, QStringLiteral("SELECT SHAPE_NAME FROM SHAPE WHERE SHAPE_SEQ_NO = 1")).toString(),
             QStringLiteral("Width/Height"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT DESCRIPTION FROM TAG_CATEGORY WHERE TAG_CATEGORY = 'PL'")).toString(),
             QStringLiteral("Panel/Main equipment"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM DB_USER")).toInt(), 0);

    const QList<QPair<QString, int>> counts = {{"CABLE", 24}, {"TAG", 20}, {"NODE", 51}, {"NODE_CONNECTION", 47},
                                               {"CABLEWAY", 47}, {"SEGMENT", 47}, {"CABLE_ROUTE", 24},
                                               {"CABLE_SPEC_WIRE", 19}, {"CABLE_WIRE", 12}, {"TERMROW", 5},
                                               {"TERMPOINT", 24}, {"CONN", 12}};
    // An empty project must have no rows in these tables, so the same list serves both scripts,
    // with 0 as the expected number for the empty one.
    for (const auto &count : counts)
        QVERIFY2(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + count.first).toInt() == (demo ? count.second : 0),
                 qPrintable(count.first));
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    // Run after the upgrade, so that rows which the blocks copied or moved are covered as well.
    for (const auto &reference : References)
        QVERIFY2(orphans(db, reference.first, reference.second) == 0, qPrintable(reference.first));
    if (!pg) {
        // Lists existing rows that break a foreign key, whether or not enforcement was on when
        // they were written. This finds bad rows that a script could have inserted with
        // enforcement off.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt(), 0);
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }
    if (!demo)
        return;
    // Each route runs in order from the cable's from node to its to node, and its length is the routed length.
    QSqlQuery q(db);
    // The loop below handles one cable at a time and moves along its route, so the rows must be
    // sorted by cable and then by their place in the route.
    QVERIFY(q.exec(QStringLiteral("SELECT C.CABLE_SEQ_NO, C.FROM_NODE_SEQ_NO, C.TO_NODE_SEQ_NO, C.ROUTED_LEN, "
                                  "N.NCO_FROM_NODE_SEQ_NO, N.NCO_TO_NODE_SEQ_NO, W.CWY_LENGTH "
                                  "FROM CABLE_ROUTE R JOIN CABLE C ON C.CABLE_SEQ_NO = R.TAG_SEQ_NO "
                                  "JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                  "JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                  "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                  "ORDER BY C.CABLE_SEQ_NO, R.ORDER_NO")));
    int cable = -1, at = -1, to = -1, routes = 0;
    double length = 0, routed = 0;
    // Closes one route: the walk must have arrived at the to node, and the lengths added on the
    // way must equal the stored length within 0.01, which leaves room for rounding.
    const auto finish = [&] {
        QVERIFY2(at == to, qPrintable(QString::number(cable)));
        QVERIFY(qAbs(length - routed) < 0.01);
    };
    while (q.next()) {
        // A new cable number means that the previous route is complete. It is checked first,
        // before the variables are set to the new cable's start.
        if (q.value(0).toInt() != cable) {
            if (cable > 0)
                finish();
            cable = q.value(0).toInt();
            at = q.value(1).toInt();
            to = q.value(2).toInt();
            routed = q.value(3).toDouble();
            length = 0;
            ++routes;
        }
        const int a = q.value(4).toInt(), b = q.value(5).toInt();
        // A connection may be passed in either direction, so it is enough that one of its ends is
        // the node reached so far.
        QVERIFY2(a == at || b == at, qPrintable(QString::number(cable)));
        // Moves on to the other end: standing at node 4, a connection stored from 7 to 4 leads to
        // 7.
        at = a == at ? b : a;
        length += q.value(6).toDouble();
    }
    // The last route has no following row that would trigger its check in the loop.
    finish();
    QCOMPARE(routes, 8);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_CABLE_BATCH")).toInt(), 24);
    // As many used segments as there are route rows, 24, so no segment carries two of the
    // demonstration cables.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENT_USAGE WHERE CABLE_COUNT > 0")).toInt(), 24);
}

void TestSchema::creationFailureLeavesNothing()
{
    QFETCH(bool, pg);
    // The failing statement is added after the complete script. All the real tables and views
    // therefore exist by the time it fails, and there is something to take back.
    const QStringList statements = TdbCreator::ScriptStatements(pg, TdbCreator::EmptyScript)
                                   << QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)");
    // Compared letter by letter with the text of the program, including its spelling, so it must
    // be changed on both sides at once.
    const QString failed = QStringLiteral("An error occured during creation of tables/views\nThe error was: ");
    if (pg) {
        const QString name = uniqueName(QStringLiteral("qvxbroken"));
        QVERIFY(!TdbCreator::BuildPostgresDatabase(server(), name, statements));
        QVERIFY(recorder().messages.last().startsWith(failed));
        QVERIFY(!databaseExists(server(), name));
        // The name is free again.
        QVERIFY(TdbCreator::CreatePostgresDatabase(server(), name, TdbCreator::EmptyScript));
        QVERIFY(databaseExists(server(), name));
    } else {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("broken.qvx"));
        QVERIFY(!TdbCreator::BuildSQLiteDatabase(file, statements));
        QVERIFY(recorder().messages.last().startsWith(failed));
        // Neither the project file nor a temporary or journal file may remain, so the folder must
        // be completely empty.
        QCOMPARE(filesIn(folder.path()), QStringList());
        QVERIFY(TdbCreator::CreateSQLiteDatabase(file, TdbCreator::EmptyScript));
        // After a success the project is the only file; the temporary name it was built under is
        // gone as well.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("broken.qvx")});
        // Built under a private temporary name, the file ends with the permissions of any new file.
        QVERIFY(QFileInfo(file).permissions().testFlag(QFileDevice::ReadOwner));
        // The mask can be read only by setting another one, so it is set to 0 for a moment and put
        // back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a mask of 022 other users may read the new file, with 077 they may not. The
        // expected value follows the mask of whoever runs the test.
        QCOMPARE(QFileInfo(file).permissions().testFlag(QFileDevice::ReadOther), !(mask & S_IROTH));
    }
    // The progress display must be closed after a failure too, on both engines.
    QVERIFY(!recorder().progressOpen);
}

void TestSchema::creationRefusals()
{
    // Only the beginning is compared, because the text after "Error: " comes from the cause and
    // differs between engines.
    const QString refused = QStringLiteral("Could not create database\n"
                                           "This is most likely because you don't have privileges for this\nError: ");
    // SQLite: an existing file is never overwritten, whatever it holds.
    const QString file = m_dir.filePath(QStringLiteral("taken.qvx"));
    {
        // The inner block closes the file before the creation is tried, so the bytes are on disk
        // by then.
        QFile taken(file);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("someone's notes");
    }
    QVERIFY(!TdbCreator::CreateSQLiteDatabase(file, TdbCreator::DemoScript));
    QVERIFY(recorder().messages.last().startsWith(refused));
    QFile taken(file);
    QVERIFY(taken.open(QIODevice::ReadOnly));
    QCOMPARE(taken.readAll(), QByteArray("someone's notes"));
    // The folders in this path do not exist. The creation must report that like any other refusal
    // and must not make them.
    QVERIFY(!TdbCreator::CreateSQLiteDatabase(m_dir.filePath(QStringLiteral("no/such/folder.qvx")),
                                              TdbCreator::EmptyScript));
    QVERIFY(recorder().messages.last().startsWith(refused));

    // PostgreSQL: a name in use is refused before anything else happens.
    const QString name = uniqueName(QStringLiteral("qvxtaken"));
    QVERIFY(TdbCreator::CreatePostgresDatabase(server(), name, TdbCreator::EmptyScript));
    QVERIFY(!TdbCreator::CreatePostgresDatabase(server(), name, TdbCreator::EmptyScript));
    QVERIFY(recorder().messages.last().startsWith(refused));
    // The refused second attempt must not have removed the existing database while tidying up
    // after itself.
    QVERIFY(databaseExists(server(), name));
    // The caller's connection stays on its own database.
    QCOMPARE(scalar(server(), QStringLiteral("SELECT current_database()")).toString(), QStringLiteral("postgres"));
}

void TestSchema::postgresNamesAreQuoted()
{
    // A name is an identifier, never SQL: it creates exactly that database and nothing else happens.
    QVERIFY(tryExec(server(), QStringLiteral("CREATE DATABASE victim")));
    // The first name would end the quoted identifier and start a second statement if its quote
    // were not doubled. The second has capitals, blanks and brackets, and the third a letter
    // outside ASCII.
    for (const QString &name : {QStringLiteral("x\"; DROP DATABASE victim; --"), QStringLiteral("Odd]Name [2]"),
                                QStringLiteral("Ölprojekt")}) {
        QVERIFY2(TdbCreator::CreatePostgresDatabase(server(), name, TdbCreator::EmptyScript), qPrintable(name));
        // The lookup is exact, so a name that was folded to lower case or cut would be missed
        // here.
        QVERIFY2(databaseExists(server(), name), qPrintable(name));
        const QSqlDatabase db = openPostgres(name);
        QCOMPARE(version(db), 46);
    }
    QVERIFY(databaseExists(server(), QStringLiteral("victim")));
    // Longer names are refused, not cut to another name.
    const QString tooLong(64, QLatin1Char('n'));
    QVERIFY(!TdbCreator::CreatePostgresDatabase(server(), tooLong, TdbCreator::EmptyScript));
    QVERIFY(recorder().messages.last().startsWith(QStringLiteral("Could not create database\n")));
    // Looks for the 63 letters that a cut would have left, to show that no database was made under
    // the shortened name.
    QVERIFY(!databaseExists(server(), tooLong.left(63)));
}

void TestSchema::scriptNamesIgnoreCase()
{
    QCOMPARE(TdbCreator::ScriptStatements(false, QStringLiteral("CreateEmptyDatabase")),
             TdbCreator::ScriptStatements(false, QStringLiteral("createemptydatabase")));
    QCOMPARE(TdbCreator::ScriptStatements(true, QStringLiteral("CREATEDEMODATABASE")),
             TdbCreator::ScriptStatements(true, TdbCreator::DemoScript));
    // An unknown script is reported by an exception and not by an empty list, which would
    // otherwise create a project without tables.
    QVERIFY_THROWS_EXCEPTION(TScriptResourceError, TdbCreator::ScriptStatements(false, QStringLiteral("createother")));
    // A statement of the scripts may hold ";" and "--" inside: only GO lines split them.
    QCOMPARE(TSqlScript::splitBatches(QStringLiteral("GO\r\nSELECT 'a;b'\r\n-- note\r\nGO\r\n\r\ngo\r\nSELECT 1 -- x\r\n")),
             (QStringList{QStringLiteral("SELECT 'a;b'"), QStringLiteral("SELECT 1 -- x")}));
    // A block stands between two lines with its number, and a blank line ends a statement inside
    // it. Block 7 thus gives two statements: " a" and " b " are trimmed and joined to "a\nb", and
    // " c" becomes "c".
    const QStringList lines = TSqlScript::upgradeLines(QStringLiteral("##7\n a\n b \n\n c\n##7\n##8\n d\n##8\n"));
    QCOMPARE(*TSqlScript::blockStatements(lines, 7), (QStringList{QStringLiteral("a\nb"), QStringLiteral("c")}));
    QCOMPARE(*TSqlScript::blockStatements(lines, 8), QStringList{QStringLiteral("d")});
    // A missing block gives no value at all, which is different from a block that exists but holds
    // no statement.
    QVERIFY(!TSqlScript::blockStatements(lines, 9));
}

void TestSchema::demoProject()
{
    // What a brand-new user gets on first start: the demonstration project at the current version.
    const QString file = m_dir.filePath(QStringLiteral("Demo project.qvx"));
    QVERIFY(CreateDemoProject(file));
    QVERIFY(recorder().messages.isEmpty());
    // Taken as soon as the project is made, before this test opens it.
    const QString hash = fileHash(file);
    {
        const QSqlDatabase db = openSQLite(file);
        QCOMPARE(version(db), 50);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE")).toInt(), 24);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM QVX_CABLE_ROUTE")).toInt(), 24);
        compareWithExpected(db, false);
    }
    // Closes the connection so that the hash is taken from a file nobody holds open. The block
    // above has already released its handle.
    cleanup();
    // Opening the project and reading from it must leave its bytes as they were.
    QCOMPARE(fileHash(file), hash);
    // The file exists now, so a second call must refuse with one message and leave the project
    // untouched, including whatever the user has entered since.
    QVERIFY(!CreateDemoProject(file));
    QCOMPARE(recorder().messages.size(), 1);
    QCOMPARE(fileHash(file), hash);
}

void TestSchema::upgradeRunsBlocks()
{
    QFETCH(bool, pg);
    const QSqlDatabase db = newProject(pg, true, false);
    QVERIFY(db.isOpen());
    // Objects an older database may still hold; block 49 removes them.
    QVERIFY(tryExec(db, QStringLiteral("CREATE TABLE TAG_NODE (TAG_SEQ_NO INTEGER, NODE_SEQ_NO INTEGER)")));
    QVERIFY(tryExec(db, QStringLiteral("CREATE VIEW QVX_TAG_NODE AS SELECT TAG_SEQ_NO FROM TAG_NODE")));
    // The name passed as the last argument is what the upgrade writes into UPDATED_BY, as checked
    // further down.
    QVERIFY(TDbUpgrader(db, true, true, QStringLiteral("ADMIN")).ValidateDbVersion());
    QCOMPARE(recorder().messages.size(), 2);
    QVERIFY(recorder().messages.at(0).contains(QStringLiteral("Actual database version: 46\r\n"
                                                              "Expected database version: 50\r\n")));
    QVERIFY(recorder().messages.at(0).contains(QStringLiteral("We recommend you do a backup")));
    QCOMPARE(recorder().messages.at(1), QStringLiteral("The database has been updated to the latest version: 50"));
    // One step per block: from 46 to 50 the blocks 47, 48, 49 and 50 are run.
    QCOMPARE(recorder().progressSteps, 4);
    QCOMPARE(version(db), 50);
    QCOMPARE(scalar(db, QStringLiteral("SELECT UPDATED_BY FROM MESSAGE WHERE ID = 0")).toString(), QStringLiteral("ADMIN"));
    compareWithExpected(db, pg);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE")).toInt(), 24);
    // The same catalogue as an empty project brought to 50.
    const QSqlDatabase fresh = newProject(pg);
    // The dump describes the structure and not the rows, so a project with demonstration data and
    // an empty one must agree. It also shows that the two extra objects made above are gone.
    QCOMPARE(CatalogueDump(db), CatalogueDump(fresh));
    // A second logon runs nothing.
    const QString rows = messageRows(db);
    recorder().messages.clear();
    // Logs on under another name, so that a needless write would change UPDATED_BY from ADMIN and
    // be seen in the rows.
    QVERIFY(TDbUpgrader(db, true, true, QStringLiteral("OTHER")).ValidateDbVersion());
    QVERIFY(recorder().messages.isEmpty());
    QCOMPARE(messageRows(db), rows);
}

void TestSchema::upgradeRefusals_data()
{
    QTest::addColumn<bool>("pg");
    // A statement that brings the project into the state to be refused; an empty text leaves it at
    // version 46.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("message");
    for (bool pg : {false, true}) {
        const char *engine = pg ? "postgresql" : "sqlite";
        QTest::addRow("%s newer", engine)
            << pg << "UPDATE MESSAGE SET VALUE = 51 WHERE ID = 0" << true << true
            << "Cannot log on to database\r\nDatabase version is newer than expected database version\r\n\r\n"
               "The database you are trying to log on to has version: 51\r\nQuillon expects version: 50";
        QTest::addRow("%s not administrator", engine)
            << pg << QString() << false << true << "A user with administrator rights must log on";
        // Nothing is wrong with this project: the user simply answers no, and the question itself
        // is the last message recorded.
        QTest::addRow("%s cancelled", engine) << pg << QString() << true << false << "Do you want to upgrade now?";
        QTest::addRow("%s no version", engine)
            << pg << "DELETE FROM MESSAGE WHERE ID = 0" << true << true << "This is not a Quillon project database.";
        // The upgrade begins with the block after the stored version. At 40 it looks for block 41,
        // which the script does not hold, and must stop there instead of going on with a later
        // block.
        QTest::addRow("%s missing block", engine)
            << pg << "UPDATE MESSAGE SET VALUE = 40 WHERE ID = 0" << true << true
            << "Script No.: ##41 not found in DB UpgradeResource ?";
    }
}

void TestSchema::upgradeRefusals()
{
    QFETCH(bool, pg);
    QFETCH(QString, setup);
    QFETCH(bool, admin);
    QFETCH(bool, answerYes);
    QFETCH(QString, message);
    const QSqlDatabase db = newProject(pg, false, false);
    QVERIFY(db.isOpen());
    if (!setup.isEmpty())
        QVERIFY(tryExec(db, setup));
    // Both pictures are taken after the setup statement, so a difference at the end can come only
    // from the refused logon.
    const QString dump = CatalogueDump(db);
    const QString rows = messageRows(db);
    // Decides how the recorder answers the question about upgrading, and has to be set before the
    // upgrader is called.
    recorder().confirmAnswer = answerYes ? TMsgAnswer::Yes : TMsgAnswer::No;
    QVERIFY(!TDbUpgrader(db, admin, true).ValidateDbVersion());
    // The last message is the one that gives the reason; others, such as the question, may have
    // been recorded before it.
    QVERIFY2(recorder().messages.last().contains(message), qPrintable(recorder().messages.last()));
    QCOMPARE(CatalogueDump(db), dump);
    QCOMPARE(messageRows(db), rows);
}

void TestSchema::failingBlockKeepsLastGoodVersion_data()
{
    QTest::addColumn<bool>("pg");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("block");
    for (bool pg : {false, true}) {
        // A column that a block adds is already there: the block's ALTER TABLE fails half-way.
        QTest::addRow("%s block 47", pg ? "postgresql" : "sqlite") << pg << "CABLE" << "DRUM_SEQ_NO" << 47;
        QTest::addRow("%s block 48", pg ? "postgresql" : "sqlite") << pg << "BASE_LANGUAGE_TEXTS" << "TYPE" << 48;
    }
}

void TestSchema::failingBlockKeepsLastGoodVersion()
{
    QFETCH(bool, pg);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, block);
    const QSqlDatabase db = newProject(pg, true, false);
    QVERIFY(db.isOpen());
    // With the column already there, the statement of the block that adds it is refused by the
    // engine in the middle of the block.
    QVERIFY(tryExec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(table, column)));
    const QString dump = CatalogueDump(db);
    QVERIFY(!TDbUpgrader(db, true, false).ValidateDbVersion());
    QVERIFY2(recorder().messages.last().startsWith(QStringLiteral("Exception happened during version: %1\r\n").arg(block)),
             qPrintable(recorder().messages.last()));
    // Each finished block counts. A failure in block 47 leaves 46, and one in block 48 leaves 47,
    // because block 47 has been completed and stays.
    QCOMPARE(version(db), block - 1);
    // The dump can be compared only for block 47. In the other case that block has already changed
    // the catalogue, so it rightly differs from the start.
    if (block == 47) // the block's earlier statements (dropping the views and the old drum tables) are undone
        QCOMPARE(CatalogueDump(db), dump);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CABLE")).toInt(), 24);
    // Once the cause is gone, the next logon runs the remaining blocks.
    QVERIFY(tryExec(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column)));
    QVERIFY(TDbUpgrader(db, true, false).ValidateDbVersion());
    QCOMPARE(version(db), 50);
    compareWithExpected(db, pg);
}

void TestSchema::concurrentUpgradesRunEachBlockOnce()
{
    // Two programs log on to the same database at 46 at once: each block runs once, both end at 50.
    QFETCH(bool, pg);
    QString name;
    {
        // The inner block releases the handle before cleanup() removes the connection; only the
        // name is carried over to open the project again.
        const QSqlDatabase db = newProject(pg, true, false, &name);
        QVERIFY(db.isOpen());
    }
    cleanup();
    // Serves as the pattern for the connections of the two workers and reads the result after they
    // have ended. It takes no part in the upgrade itself.
    const QSqlDatabase model = pg ? openPostgres(name) : openSQLite(name);
    std::atomic<int> upgraded{0};
    // Runs in its own thread and opens a connection of its own there, since Qt allows a connection
    // to be used only in the thread that made it. QtTest checks are left to the main thread, so
    // the outcome is passed on through the atomic counter.
    const auto upgrade = [&](int aWorker) {
        const QString connection = QStringLiteral("worker%1").arg(aWorker);
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(model, connection);
            // These connections do not come from openSQLite(), so foreign keys have to be switched
            // on here. PostgreSQL enforces them without being asked.
            if (db.open() && (pg || QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON")))
                && TDbUpgrader(db, true, false).ValidateDbVersion())
                ++upgraded;
            // Closed inside the block, whose end also destroys the handle, so that the connection
            // can be removed on the line after it.
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    };
    std::thread first(upgrade, 1);
    std::thread second(upgrade, 2);
    first.join();
    second.join();
    // Both must report success. The one that finds the work done by the other has to go on with
    // the version it sees; running block 47 a second time would fail on the column that is already
    // there.
    QCOMPARE(upgraded.load(), 2);
    QCOMPARE(version(model), 50);
    compareWithExpected(model, pg);
}

void TestSchema::foreignFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("otherDatabase");
    // Content is used only for the plain files. The first row builds a real SQLite database
    // instead, one without a MESSAGE table.
    QTest::newRow("another program's database") << QByteArray() << true;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("not a database") << QByteArray("Cable list\r\nW-101;W-102\r\n") << false;
    // The word is a sign for the test to cut a real project, not the content of the file.
    QTest::newRow("truncated project") << QByteArray("truncated") << false;
}

void TestSchema::foreignFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, otherDatabase);
    const QString file = m_dir.filePath(uniqueName(QStringLiteral("foreign")));
    if (otherDatabase) {
        // The connection creates the file with the first table, and cleanup() closes it below.
        const QSqlDatabase other = openSQLite(file);
        QVERIFY(tryExec(other, QStringLiteral("CREATE TABLE NOTES (ID INTEGER PRIMARY KEY, TEXT TEXT)")));
        QVERIFY(tryExec(other, QStringLiteral("INSERT INTO NOTES (TEXT) VALUES ('keep')")));
    } else if (content == "truncated") {
        const QString demo = m_dir.filePath(uniqueName(QStringLiteral("demo")));
        QVERIFY(CreateDemoProject(demo));
        QFile whole(demo);
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        QFile cut(file);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // A third of the file keeps the SQLite header at its beginning, so the file still looks
        // like a database, but most of its pages are missing.
        cut.write(bytes.left(bytes.size() / 3));
    } else {
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(content);
    }
    // Closes the connections first, so that the hash covers the final state of the file. The QFile
    // objects were closed at the end of their branches.
    cleanup();
    const QString hash = fileHash(file);
    {
        const QSqlDatabase db = openSQLite(file);
        // The caller has administrator rights and the upgrade is allowed, so the refusal must come
        // from the content of the file alone.
        QVERIFY(!TDbUpgrader(db, true, true).ValidateDbVersion());
    }
    cleanup();
    // Readable after cleanup(), because the recorder is reset in init() and not there.
    QVERIFY2(recorder().messages.last().startsWith(QStringLiteral("Cannot log on to database\r\n"
                                                                  "This is not a Quillon project database.")),
             qPrintable(recorder().messages.last()));
    QCOMPARE(fileHash(file), hash);
    // An existing file is refused by the demonstration project as well, even when it is empty or
    // no database.
    QVERIFY(!CreateDemoProject(file));
    QCOMPARE(fileHash(file), hash);
}

// Runs the tests without a graphical application, so no display is needed. The include below
// brings in the meta-object code, which is required because a class with Q_OBJECT is defined in a
// source file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
