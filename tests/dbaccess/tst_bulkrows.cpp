// Guards the reads of whole tables on both engines: every value read as the query class reads
// it (NULLs, blanks, letters beyond ASCII, large and small numbers), rows written in the open
// transaction seen, and a failure raised as the layer's one error type.
#include "BulkRows.h"
#include "DbTestEngines.h"
#include "DbTransaction.h"
#include "QvxSQLQuery.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
const QString kSelect = QStringLiteral("SELECT K, R, T FROM BULK_T ORDER BY K");

void Run(const QSqlDatabase &aCon, const QString &aSql)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.exec();
}

void CreateTable(const QSqlDatabase &aCon)
{
    Run(aCon, QStringLiteral("CREATE TABLE BULK_T (K integer, R double precision, T varchar(40))"));
    Run(aCon, QStringLiteral("INSERT INTO BULK_T (K, R, T) VALUES (1, 0.1, '  W-101   '), (2, NULL, NULL), "
                             "(-2147483647, 1e300, 'Ørsted – Ämne ✓'), (4, -2.5e-300, ''), (5, 3, 'x')"));
}

QString Rendered(bool aNull, int aInteger, double aReal, const QString &aText)
{
    return QStringLiteral("%1|%2|%3|%4").arg(aNull).arg(aInteger).arg(QString::number(aReal, 'g', 17), aText);
}

QStringList BulkLines(const QSqlDatabase &aCon, const QString &aSql)
{
    QStringList lines;
    TBulkRows rows(aCon, aSql);
    while (rows.next())
        for (int column = 0; column < 3; ++column)
            lines << Rendered(rows.isNull(column), column == 0 ? rows.integer(column) : 0, column == 1 ? rows.real(column) : 0,
                              column == 2 ? rows.text(column) : QString());
    return lines;
}

QStringList QueryLines(const QSqlDatabase &aCon, const QString &aSql)
{
    QStringList lines;
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    for (query.open(); !query.eof(); query.next())
        for (int column = 0; column < 3; ++column)
            lines << Rendered(query.value(column).isNull(), column == 0 ? query.asInteger(column) : 0,
                              column == 1 && !query.value(column).isNull() ? query.value(column).toDouble() : 0,
                              column == 2 ? query.asString(column) : QString());
    return lines;
}
} // namespace

class TestBulkRows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valuesAsTheQueryClassReadsThem_data() { AddEngineRows(); }
    void valuesAsTheQueryClassReadsThem();
    void rowsOfTheOpenTransaction_data() { AddEngineRows(); }
    void rowsOfTheOpenTransaction();
    void failureIsOneErrorType_data() { AddEngineRows(); }
    void failureIsOneErrorType();

private:
    TEngineFixture m_fixture;
};

void TestBulkRows::valuesAsTheQueryClassReadsThem()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const QSqlDatabase con = db->SDACCon();
    CreateTable(con);
    const QStringList lines = BulkLines(con, kSelect);
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines, QueryLines(con, kSelect));
    QCOMPARE(lines.at(5), QStringLiteral("0|0|0|W-101"));
    QCOMPARE(lines.at(2), QStringLiteral("0|0|0|Ørsted – Ämne ✓"));
    QCOMPARE(lines.at(7), QStringLiteral("1|0|0|"));
    QCOMPARE(lines.at(8), QStringLiteral("1|0|0|"));
    QVERIFY(BulkLines(con, kSelect + QStringLiteral(" LIMIT 0")).isEmpty());
}

void TestBulkRows::rowsOfTheOpenTransaction()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const QSqlDatabase con = db->SDACCon();
    CreateTable(con);
    TDbTransaction transaction(con);
    Run(con, QStringLiteral("INSERT INTO BULK_T (K, R, T) VALUES (6, 6.5, 'new')"));
    QCOMPARE(BulkLines(con, kSelect).size(), 18);
    transaction.rollback();
    QCOMPARE(BulkLines(con, kSelect).size(), 15);
}

void TestBulkRows::failureIsOneErrorType()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const QSqlDatabase con = db->SDACCon();
    CreateTable(con);
    const QString sql = QStringLiteral("SELECT NO_SUCH_COLUMN FROM BULK_T");
    const std::optional<TDbError> error = CaughtDbError([&] {
        TBulkRows rows(con, sql);
        rows.next();
    });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Statement);
    QVERIFY2(error->driverText().contains(QStringLiteral("no_such_column"), Qt::CaseInsensitive), qPrintable(error->driverText()));
    QCOMPARE(error->statement(), sql);
    QCOMPARE(BulkLines(con, kSelect).size(), 15);   // the connection goes on working
}

static TTestRegistration<TestBulkRows> registration;
#include "tst_bulkrows.moc"
