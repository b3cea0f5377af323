// Guards the test harness itself: a throwaway PostgreSQL cluster starts, answers and has citext.
#include "TestPgCluster.h"
#include <QtTest>

class TestPgClusterSelf : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsAndAnswers()
    {
        TestPgCluster cluster;
        QVERIFY2(cluster.isRunning(), qPrintable(cluster.error()));
        const QString name = cluster.createDatabase();
        {
            QSqlDatabase db = cluster.connection(name, QStringLiteral("self"));
            QVERIFY(db.isOpen());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext")));
            QVERIFY(q.exec(QStringLiteral("SELECT 'w-101'::citext = 'W-101'::citext")));
            QVERIFY(q.next());
            QVERIFY(q.value(0).toBool());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("self"));
        QSqlDatabase::removeDatabase(QStringLiteral("pgadmin"));
    }
};

QTEST_GUILESS_MAIN(TestPgClusterSelf)
#include "tst_pgcluster.moc"
