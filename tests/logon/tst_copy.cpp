// Guards the project copy on every pair of engines: every table holds the same rows with the
// same keys afterwards, new rows in the copy get fresh keys, a target that exists is refused
// untouched, and a copy that fails half-way leaves no database behind.
#include "CopyDatabase.h"
#include "DbLanguages.h"
#include "LogonFixture.h"
#include "TestClassRegistry.h"

#include <QRegularExpression>

namespace {
QString Canonical(const QVariant &aValue)
{
    if (aValue.isNull())
        return QStringLiteral("<null>");
    static const QRegularExpression dateText(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d[T ]\\d\\d:\\d\\d"));
    switch (aValue.metaType().id()) {
    case QMetaType::QDateTime:
        return aValue.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(aValue.toDouble(), 'g', 12);
    case QMetaType::QByteArray:
        return QString::fromLatin1(aValue.toByteArray().toHex());
    default:
        break;
    }
    const QString text = aValue.toString();
    if (dateText.match(text).hasMatch())
        return TSqlDialect::dateTimeFromValue(aValue).toString(Qt::ISODateWithMs);
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber ? QString::number(number, 'g', 12) : text;
}

// Every row of the table as one text, sorted, so that rows compare whatever the engine.
QStringList Rows(TDbObj &aDb, const QString &aTable)
{
    QStringList rows;
    QSqlQuery query(aDb.SDACCon());
    if (!query.exec(QStringLiteral("SELECT * FROM ") + aTable))
        qWarning("%s", qPrintable(query.lastError().text()));
    while (query.next()) {
        QStringList fields;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            fields << record.fieldName(i).toUpper() + QLatin1Char('=') + Canonical(query.value(i));
        fields.sort();
        rows << fields.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

TDBSQLConnection TargetLink(TLogonFixture &aFixture, const QString &aEngine, const QString &aName)
{
    TDBSQLConnection link;
    if (aEngine == kSQLiteEngine) {
        link.setProvider(TDBSQLConnection::kSQLite);
        link.setDatabase(aFixture.folder() + QLatin1Char('/') + aName + QStringLiteral(".qvx"));
    } else {
        TestPgCluster &cluster = SharedPgCluster();
        link.setProvider(TDBSQLConnection::kPostgreSQL);
        link.setServer(cluster.socketDir());
        link.setPort(cluster.port());
        link.setDatabase(aName);
        link.setUseWindowsAuth(false);
        link.setUserName(cluster.user());
        link.setPassword(QStringLiteral("trusted"));
    }
    link.setName(aName);
    return link;
}
} // namespace

class TestCopy : public QObject
{
    Q_OBJECT
private slots:
    void everyRowAndKey_data();
    void everyRowAndKey();
    void existingTargetRefused_data() { AddEngineRows(); }
    void existingTargetRefused();
    void failureLeavesNothing_data() { AddEngineRows(); }
    void failureLeavesNothing();
};

void TestCopy::everyRowAndKey_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    for (const QString &from : {kSQLiteEngine, kPostgresEngine})
        for (const QString &to : {kSQLiteEngine, kPostgresEngine})
            QTest::newRow(qPrintable(from + QStringLiteral(" to ") + to)) << from << to;
}

void TestCopy::everyRowAndKey()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TLogonFixture fixture;
    const TDBSQLConnection source = fixture.newProject(from);
    // Rows beyond the demonstration data: a user, a language, a key gap, a picture.
    fixture.exec(source, QStringLiteral("INSERT INTO DB_USER (USER_ID, USER_DESC, ACCESS) VALUES ('O''NEIL', 'Quoted', 'X')"));
    fixture.exec(source, QStringLiteral("INSERT INTO LANGUAGES (SEQ_NO, NAME) VALUES (7, 'German')"));
    TDbObj db;
    db.DbConnect(source);
    {
        QSqlQuery blob(db.SDACCon());
        blob.prepare(QStringLiteral("INSERT INTO RAW_DATA (ID, DESCRIPTION, DATA) VALUES (1, 'LOGO', :DATA)"));
        blob.bindValue(QStringLiteral(":DATA"), QByteArray("\x00\x01\xff picture", 12));
        QVERIFY2(blob.exec(), qPrintable(blob.lastError().text()));
    }
    const QString name = QStringLiteral("copy%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    const TDBSQLConnection target = TargetLink(fixture, to, name);
    QVERIFY(!TDatabaseReplicator::DatabaseExists(target));
    const auto failure = CaughtDbError([&] { QVERIFY(TDatabaseReplicator(db.SDACCon(), target).CopyDatabase()); });
    QVERIFY2(!failure, failure ? qPrintable(failure->message() + failure->driverText() + failure->statement()) : "");
    QVERIFY(TDatabaseReplicator::DatabaseExists(target));

    TDbObj copy;
    copy.DbConnect(target);
    int rowsCompared = 0;
    for (const QString &table : TDatabaseReplicator::TablesToCopy()) {
        const QStringList expected = Rows(db, table);
        QCOMPARE(Rows(copy, table), expected);
        rowsCompared += int(expected.size());
    }
    QVERIFY(rowsCompared > 300);
    QCOMPARE(TDbUpgrader::ReadVersion(copy.SDACCon()).value_or(-1), 50);
    // A new row in the copy gets a key past the copied ones.
    copy.Table<TDbLanguages>().Add(QStringLiteral("French"));
    QVERIFY(copy.Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("French")) > 7);
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestCopy::existingTargetRefused()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection source = fixture.newProject(engine);
    const TDBSQLConnection existing = fixture.newProject(engine, TdbCreator::EmptyScript);
    const int usersBefore = fixture.count(existing, QStringLiteral("SELECT COUNT(*) FROM CABLE"));
    TDbObj db;
    db.DbConnect(source);
    QVERIFY(TDatabaseReplicator::DatabaseExists(existing));
    QVERIFY(!TDatabaseReplicator(db.SDACCon(), existing).CopyDatabase());
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("An error occured during copy of the database"));
    QCOMPARE(fixture.count(existing, QStringLiteral("SELECT COUNT(*) FROM CABLE")), usersBefore);
    QCOMPARE(fixture.count(existing, QStringLiteral("SELECT VALUE FROM MESSAGE WHERE ID = 0")), 50);
}

void TestCopy::failureLeavesNothing()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection source = fixture.newProject(engine);
    fixture.exec(source, QStringLiteral("DROP TABLE TAG_DOC"));
    TDbObj db;
    db.DbConnect(source);
    const TDBSQLConnection target = TargetLink(fixture, engine, QStringLiteral("halfway"));
    const auto error = CaughtDbError([&] { TDatabaseReplicator(db.SDACCon(), target).CopyDatabase(); });
    QVERIFY(error);
    QVERIFY2(error->message().contains(QStringLiteral("TAG_DOC")), qPrintable(error->message()));
    QVERIFY(!TDatabaseReplicator::DatabaseExists(target));
    // The source's connection is usable again: its snapshot was closed.
    QCOMPARE(TQvxSQLQuery::GetInt(db.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE")) > 0, true);
    QVERIFY(!TDbTransaction::isActive(db.SDACCon()));
}

#include "tst_copy.moc"
static TTestRegistration<TestCopy> registration;
