// The search-list export finds the cables the list shows, in its order, a cable without type
// among them, and has a title for every column.
#include "CableSearchReport.h"
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
// Runs the query and reads it to its end, so the names come back in result order. The query stays
// open afterwards, which lets equalsList() still ask the export for its field count.
QStringList NamesOf(TQvxSQLQuery &aQuery)
{
    QStringList names;
    for (aQuery.open(); !aQuery.eof(); aQuery.next())
        names << aQuery.asString(QStringLiteral("CABLE_NAME"));
    return names;
}
} // namespace

class TestSearchExport : public QObject
{
    Q_OBJECT

private slots:
    void equalsList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("segregation");
        QTest::addColumn<QString>("expected");
        // The expected names are one string split by spaces, so a cable name used here must not
        // hold a space.
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            const QString prefix = engine + QStringLiteral(": ");
            QTest::newRow(qPrintable(prefix + QStringLiteral("all"))) << engine << QString() << QString() << "K1 K2 K_1 NOTYPE";
            QTest::newRow(qPrintable(prefix + QStringLiteral("begins"))) << engine << "K" << QString() << "K1 K2 K_1";
            // With the underscore read as a LIKE wildcard, "K_" would find K1 and K2 as well as
            // K_1.
            QTest::newRow(qPrintable(prefix + QStringLiteral("underscore"))) << engine << "K_" << QString() << "K_1";
            QTest::newRow(qPrintable(prefix + QStringLiteral("segregation"))) << engine << QString() << "IC" << "K2 NOTYPE";
        }
    }
    void equalsList()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, segregation);
        QFETCH(QString, expected);
        const QSqlDatabase con = m_projects.project(engine).SDACCon();
        const TNetwork n = m_projects.network(engine);
        // The data rows of one engine share its project, so the cables go in for the first row and
        // later rows find them there.
        if (IntOf(con, QStringLiteral("SELECT COUNT(*) FROM CABLE")) == 0) {
            AddCable(con, QStringLiteral("K1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
            AddCable(con, QStringLiteral("K2"), QStringLiteral("CT20"), QStringLiteral("IC"), n.A, n.B);
            AddCable(con, QStringLiteral("K_1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.B, n.C);
            // Written by plain SQL with no cable type. An inner join to the type table would lose
            // this cable in the rows "all" and "segregation".
            RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE) VALUES ('NOTYPE', 'IC')"));
        }
        const TCableSearchFilter filter{name, segregation, QString()};
        auto list = getCableSearchQuery(con, filter, true, std::nullopt);
        auto exported = TCableSearchReport::Query(con, filter);
        const QStringList listed = NamesOf(*list);
        // Compared with the list before the fixed names, so a difference between the two queries
        // shows up as such.
        QCOMPARE(NamesOf(*exported), listed);
        QCOMPARE(listed.join(QLatin1Char(' ')), expected);
        QCOMPARE(exported->fieldCount(), int(TCableSearchReport::Titles().size()));
    }

    void titles()
    {
        // The prefix marks the titles that went through the function: "Inserted date" comes back
        // as "T:Inserted date", while "Cable Name" and "Discipline Code" come back unchanged.
        const QStringList titles = TCableSearchReport::Titles([](const QString &aText) { return QStringLiteral("T:") + aText; });
        QCOMPARE(titles.first(), QStringLiteral("Cable Name"));
        QVERIFY(titles.contains(QStringLiteral("Sheat Color")));
        QCOMPARE(titles.mid(titles.size() - 5),
                 QStringList({QStringLiteral("Discipline Code"), QStringLiteral("T:Inserted date"), QStringLiteral("T:Inserted by"),
                              QStringLiteral("T:Updated date"), QStringLiteral("T:Updated by")}));
    }

private:
    TProjectPerEngine m_projects;
};

static TTestRegistration<TestSearchExport> registration;
#include "tst_searchexport.moc"
