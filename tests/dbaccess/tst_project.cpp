// Guards the database layer on real project databases of both engines (made by the program's
// own creator and upgrader): a new cable gets its key through RETURNING past the demonstration
// rows, audit stamps and status signatures land in the schema's columns, names compare without
// case and trailing blanks, and display headers keep the schema's spelling.
#include "DbCable.h"
#include "DbTestEngines.h"
#include "DbUnit.h"
#include "SqlHelpUnit.h"
#include "TestProjectDb.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
TDBSQLConnection demoProjectLink(TEngineFixture &aFixture, const QString &aEngine)
{
    TDBSQLConnection link = aFixture.newLink(aEngine);
    if (aEngine == kSQLiteEngine) {
        const QString file = aFixture.folder() + QStringLiteral("/demo-%1.qvx").arg(QDateTime::currentMSecsSinceEpoch());
        if (!CreateDemoProject(file))
            qFatal("the demonstration project could not be created");
        link.setDatabase(file);
        return link;
    }
    const QString name = link.Database() + QStringLiteral("demo");
    if (!CreatePostgresTestProject(SharedPgCluster(), name, TdbCreator::DemoScript))
        qFatal("the demonstration project could not be created on PostgreSQL");
    link.setDatabase(name);
    return link;
}
} // namespace

class TestProject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newCableOnDemoProject_data() { AddEngineRows(); }
    void newCableOnDemoProject();
    void displayHeadersKeepSchemaSpelling_data() { AddEngineRows(); }
    void displayHeadersKeepSchemaSpelling();

private:
    TEngineFixture m_fixture;
};

void TestProject::newCableOnDemoProject()
{
    QFETCH(QString, engine);
    TDbObj db;
    db.DbConnect(demoProjectLink(m_fixture, engine));
    const QSqlDatabase con = db.SDACCon();
    const int highestKey = TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT MAX(CABLE_SEQ_NO) FROM CABLE"));
    QVERIFY(highestKey > 0);

    const QString savedUser = CurrentDbUserId;
    CurrentDbUserId = QStringLiteral("ENG1");
    TQvxSQLQuery query(con);
    query.setSql(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE, FROM_TAG_SEQ_NO, ESTIMATED_LEN, "
                                "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:CABLE_NAME, :CABLE_TYPE, :FROM_TAG, :EST, %1, :pUser, %1, :pUser)")
                     .arg(db.dialect().now()));
    query.setStringParam(QStringLiteral("CABLE_NAME"), QStringLiteral("W-9001   "));
    query.SetStringParamWNull(QStringLiteral("CABLE_TYPE"), QStringLiteral("  "));
    query.SetIntParamWNull(QStringLiteral("FROM_TAG"), 0);
    query.setFloatParam(QStringLiteral("EST"), 12.5);
    query.setStringParam(QStringLiteral("pUser"), CurrentDbUserId);
    const qint64 key = query.execInsertReturning(QStringLiteral("CABLE_SEQ_NO"));
    QCOMPARE(key, qint64(highestKey) + 1);

    // Sign "Routed" into the column the status model names for it.
    const QString column = StatusCodeToColumn(QStringLiteral("ROU"));
    query.setSql(QStringLiteral("UPDATE CABLE SET %1 = :BY, %1_DATE = %2 WHERE CABLE_SEQ_NO = :KEY")
                     .arg(column, db.dialect().now()));
    query.setStringParam(QStringLiteral("BY"), CurrentDbUserId);
    query.setIntParam(QStringLiteral("KEY"), key);
    query.exec();
    QCOMPARE(query.rowsAffected(), 1);
    CurrentDbUserId = savedUser;

    query.setSql(QStringLiteral("SELECT * FROM CABLE WHERE CABLE_NAME = :NAME"));
    query.setStringParam(QStringLiteral("NAME"), QStringLiteral("w-9001 "));
    query.open();
    QVERIFY(!query.eof());
    TDbCable cable;
    cable.CABLE_SEQ_NO = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
    cable.CABLE_STATUS = query.asString(QStringLiteral("CABLE_STATUS"));
    ReadModify(query, cable.Modify);
    for (int index = 0; index < kCableStatusCount; ++index)
        if (StatusHasSignature(index))
            cable.SetStatusSignature(index, query.asString(StatusSignatureColumn(index)),
                                     query.asDateTime(StatusSignatureDateColumn(index)));
    QCOMPARE(cable.CABLE_SEQ_NO, int(key));
    QCOMPARE(query.asRawString(QStringLiteral("CABLE_NAME")), QStringLiteral("W-9001"));
    QVERIFY(query.isNull(QStringLiteral("CABLE_TYPE")));
    QVERIFY(query.isNull(QStringLiteral("FROM_TAG_SEQ_NO")));
    QCOMPARE(cable.CABLE_STATUS, QStringLiteral("CR")); // the schema's default
    QCOMPARE(cable.Modify.INSERTED_BY, QStringLiteral("ENG1"));
    QVERIFY(cable.Modify.INSERTED_DATE.isValid());
    QCOMPARE(cable.GetMainStatus(), QStringLiteral("ROU"));
    QString by;
    QDateTime signedAt;
    cable.GetStatusSignatureDate(csROU, by, signedAt);
    QCOMPARE(by, QStringLiteral("ENG1"));
    QVERIFY(signedAt >= cable.Modify.INSERTED_DATE);
}

void TestProject::displayHeadersKeepSchemaSpelling()
{
    QFETCH(QString, engine);
    TDbObj db;
    db.DbConnect(demoProjectLink(m_fixture, engine));
    TQvxSQLQuery::declareColumnNames({QStringLiteral("Cable_Seq_No")}); // a caller's own spelling
    QStringList rows;
    db.ReturnDataQuery(QStringLiteral("SELECT CABLE_SEQ_NO, b_From_node, b_To_node FROM QVX_CABLE_BATCH "
                                      "ORDER BY CABLE_SEQ_NO"),
                       rows, -1);
    QCOMPARE(rows.first(), QStringLiteral("%1#b_From_node#b_To_node").arg(engine == kPostgresEngine ? "Cable_Seq_No" : "CABLE_SEQ_NO"));
    QVERIFY(rows.size() > 1);
    TQvxSQLQuery::declareColumnNames({QStringLiteral("CABLE_SEQ_NO")});
    rows.clear();
    db.ReturnDataQuery(QStringLiteral("SELECT from_node_x, to_node_no, NCO_NAME FROM QVX_SEGMENTS_CAD"), rows, -1);
    QCOMPARE(rows.first(), QStringLiteral("from_node_x#to_node_no#NCO_NAME"));
}

static TTestRegistration<TestProject> registration;
#include "tst_project.moc"
