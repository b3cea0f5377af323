// Guards the set-based write of a group of import rows: new records land in row order with
// their stamps and changed ones take their new values, while a group with a value the table
// refuses, a record deleted meanwhile or a row that renames its record writes nothing at all,
// and the next group is written as if it had not been tried.
#include "DbObj.h"
#include "DbTransaction.h"
#include "ImportGroupWriter.h"
#include "ImportedRows.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

namespace {
TImportWriteShape CableShape()
{
    TImportWriteShape shape;
    shape.table = QStringLiteral("CABLE");
    shape.keyColumn = QStringLiteral("CABLE_SEQ_NO");
    shape.user = QStringLiteral("WRITER");
    shape.insertColumns = shape.updateColumns = QStringList{QStringLiteral("CABLE_NAME"), QStringLiteral("POWER_FACTOR"), QStringLiteral("REMARK")};
    return shape;
}

TImportRowWrite RowWrite(int aRow, int aKey, const QString &aName, double aPowerFactor, const QVariant &aRemark, bool aRenames = false)
{
    return {aRow, aKey, {{QStringLiteral("CABLE_NAME"), aName}, {QStringLiteral("POWER_FACTOR"), aPowerFactor}, {QStringLiteral("REMARK"), aRemark}},
            aRenames};
}

QStringList StoredCables(TDbObj &aDb)
{
    return Rows(aDb, QStringLiteral("SELECT CABLE_NAME, POWER_FACTOR, COALESCE(REMARK, 'null'), COALESCE(INSERTED_BY, '-'), "
                                    "COALESCE(UPDATED_BY, '-') FROM CABLE ORDER BY CABLE_SEQ_NO"));
}
} // namespace

class TestImportGroupWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void refusedGroupWritesNothing_data();
    void refusedGroupWritesNothing();

private:
    TProjectFixture m_fixture;
};

void TestImportGroupWriter::refusedGroupWritesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("fault"); // of the first group; empty: none
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *fault : {"", "refused value", "deleted record", "renaming row"})
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + (*fault ? QLatin1String(fault) : QLatin1String("none")))) << engine << QString::fromLatin1(fault);
}

void TestImportGroupWriter::refusedGroupWritesNothing()
{
    QFETCH(QString, engine);
    QFETCH(QString, fault);
    auto db = m_fixture.connect(engine);
    const int stored = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, REMARK) VALUES ('E1', 'old')"), QStringLiteral("CABLE_SEQ_NO"));
    const QStringList before = StoredCables(*db);
    TDbTransaction pass(db->SDACCon());
    TImportGroupWriter writer(db->SDACCon(), CableShape());
    QList<TImportRowWrite> good{RowWrite(2, 0, QStringLiteral("W2"), 0.5, QStringLiteral("two")), RowWrite(3, stored, QStringLiteral("E1"), 0.25, QVariant()),
                                RowWrite(4, 0, QStringLiteral("W4"), 1, QStringLiteral("")), RowWrite(5, 0, QStringLiteral("W0"), 0, QStringLiteral("zero"))};
    if (!fault.isEmpty()) {
        QList<TImportRowWrite> faulty = good;
        if (fault == u"refused value")
            faulty[2] = RowWrite(4, 0, QStringLiteral("W4"), 1.5, QString());
        else if (fault == u"deleted record")
            faulty[1].key = stored + 100;
        else
            faulty[1] = RowWrite(3, stored, QStringLiteral("E9"), 0.25, QVariant(), true);
        QVERIFY(!writer.Write(faulty));
        QCOMPARE(StoredCables(*db), before);
    }
    QVERIFY(writer.Write(good));
    QVERIFY(writer.Write({}));
    pass.commit();
    // A null value is stored as NULL, an empty text as it was bound.
    QCOMPARE(StoredCables(*db), QStringList({QStringLiteral("E1|0.25|null|-|WRITER"), QStringLiteral("W2|0.5|two|WRITER|WRITER"),
                                             QStringLiteral("W4|1||WRITER|WRITER"), QStringLiteral("W0|0|zero|WRITER|WRITER")}));
}

static TTestRegistration<TestImportGroupWriter> registration;
#include "tst_importgroupwriter.moc"
