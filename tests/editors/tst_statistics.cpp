// Guards the statistics on both engines: the grouped statements give the same rows in the same
// order as one count per combination through the gateways, for all segregations and for one.
#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbSegmentTable.h"
#include "DbStatesticsDlg.h"
#include "DbStatistics.h"
#include "EditorsFixture.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

namespace {
QStringList Segregations(TEditorsFixture &aFixture)
{
    QStringList codes;
    QSqlQuery query(aFixture.db().SDACCon());
    query.exec(QStringLiteral("SELECT SEGREGATION_CODE FROM SEGREGATION ORDER BY SORT_ORDER, SEGREGATION_CODE"));
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

void Add(QList<QStringList> &aRows, const QString &aInfo, const QString &aSeg, int aCount)
{
    if (aCount > 0)
        aRows << QStringList{aInfo, aSeg, QString::number(aCount)};
}

// The cable tab as one count statement per combination.
QList<QStringList> CableRowsOneByOne(TDbObj &aDb, const QStringList &aSegs)
{
    const TDbCableTable &cables = aDb.Table<TDbCableTable>();
    QList<QStringList> rows;
    for (const QString &seg : aSegs)
        Add(rows, QStringLiteral("Cables"), seg, cables.GetCableCount(seg));
    for (const QString &status : CableStatusCodes())
        for (const QString &seg : aSegs)
            Add(rows, QStringLiteral("Status : ") + status, seg, cables.GetCableCountByStatus(status, seg));
    for (const QString &type : TDbStatistics::CableTypeNames(aDb.SDACCon()))
        for (const QString &seg : aSegs)
            Add(rows, QStringLiteral("Cable types ") + type + QStringLiteral(" used"), seg, cables.GetCableCountByType(type, seg));
    return rows;
}

QList<QStringList> SegmentRowsOneByOne(TDbObj &aDb, const QStringList &aSegs)
{
    const TDbSegmentTable &segments = aDb.Table<TDbSegmentTable>();
    QList<QStringList> rows;
    for (const QString &seg : aSegs)
        Add(rows, QStringLiteral("Segments"), seg, segments.GetSegmentCountUsed(seg) + segments.GetSegmentCountUnUsed(seg));
    for (const QString &seg : aSegs)
        Add(rows, QStringLiteral("Segments not used (No cables on)"), seg, segments.GetSegmentCountUnUsed(seg));
    for (const QString &seg : aSegs)
        Add(rows, QStringLiteral("Segments used (Cables on)"), seg, segments.GetSegmentCountUsed(seg));
    return rows;
}
} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
private slots:
    void groupedEqualsOneCountPerCombination_data() { AddEngineRows(); }
    void groupedEqualsOneCountPerCombination();
    void windowKeepsTotalsAndRebuildsLists();
    void windowOpensWithTheFigures();
};

void TestStatistics::windowOpensWithTheFigures()
{
    TEditorsFixture f(kSQLiteEngine);
    QString cables;
    int rows = -1;
    WhenModal<TDbStatesticsDialog>([&](TDbStatesticsDialog *aWindow) {
        cables = aWindow->CountLabels.at(0)->text();
        rows = aWindow->Lists.at(0)->topLevelItemCount();
        aWindow->reject();
    });
    ShowDbStatesticsDialog();
    QCOMPARE(cables, QStringLiteral("Cables: %1").arg(f.count("SELECT COUNT(*) FROM CABLE")));
    QVERIFY(rows > 0);
}

void TestStatistics::windowKeepsTotalsAndRebuildsLists()
{
    TEditorsFixture f(kSQLiteEngine);
    TDbStatesticsDialog window;
    QCOMPARE(window.CountLabels.at(0)->text(), QStringLiteral("Cables: 0"));
    window.SearchClick();
    const int cables = f.count("SELECT COUNT(*) FROM CABLE");
    const int nodes = f.count("SELECT COUNT(*) FROM NODE");
    QCOMPARE(window.CountLabels.at(0)->text(), QStringLiteral("Cables: %1").arg(cables));
    QCOMPARE(window.CountLabels.at(3)->text(), QStringLiteral("Nodes: %1").arg(nodes));
    const int rows = window.Lists.at(0)->topLevelItemCount();
    QVERIFY(rows > 0);
    window.SearchClick();
    QCOMPARE(window.Lists.at(0)->topLevelItemCount(), rows);
    QCOMPARE(window.Lists.at(0)->columnCount(), 3);
    // One segregation: its cables, but the totals of nodes and equipment stay.
    window.SegregationCombo->setCurrentIndex(2);
    const QString seg = window.SegregationCombo->currentText().section(u'\t', 0, 0).trimmed();
    window.SearchClick();
    QCOMPARE(window.CountLabels.at(0)->text(),
             QStringLiteral("Cables: %1").arg(f.count("SELECT COUNT(*) FROM CABLE WHERE SEGREGATION_CODE = :S", seg)));
    QCOMPARE(window.CountLabels.at(3)->text(), QStringLiteral("Nodes: %1").arg(nodes));
    for (int row = 0; row < window.Lists.at(0)->topLevelItemCount(); ++row)
        QCOMPARE(window.Lists.at(0)->topLevelItem(row)->text(1), seg);
    window.SegregationCombo->setCurrentIndex(0);
    window.SearchClick();
    window.Tabs->setCurrentIndex(0);
    SaveWindowShot(&window, QStringLiteral("quillon-statistics.png"));
}

void TestStatistics::groupedEqualsOneCountPerCombination()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // Statuses spread, a code in another letter case, a type with no cable.
    f.run(QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'RO' WHERE CABLE_SEQ_NO IN (SELECT MIN(CABLE_SEQ_NO) FROM CABLE)"));
    f.run(QStringLiteral("UPDATE CABLE SET SEGREGATION_CODE = 'lv' WHERE CABLE_SEQ_NO IN (SELECT MAX(CABLE_SEQ_NO) FROM CABLE)"));
    f.run(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('UNUSED-T', 1)"));
    const QStringList all = Segregations(f);
    QVERIFY(all.size() >= 2);
    for (const QStringList &segs : {all, QStringList{all.at(1)}}) {
        const QList<QStringList> cables = TDbStatistics::CableRows(f.db().SDACCon(), segs);
        QCOMPARE(cables, CableRowsOneByOne(f.db(), segs));
        QVERIFY(cables.size() > segs.size());
        QCOMPARE(TDbStatistics::SegmentRows(f.db().SDACCon(), segs), SegmentRowsOneByOne(f.db(), segs));
    }
    // The cable-type tab names only types some cable has.
    const QList<QStringList> types = TDbStatistics::CableTypeRows(f.db());
    QCOMPARE(types.first(), (QStringList{"Cable type unused", "1"}));
    for (const QStringList &row : types)
        QVERIFY(!row.first().contains(QLatin1String("UNUSED-T")));
    // Two runs give the same rows.
    QCOMPARE(TDbStatistics::CableRows(f.db().SDACCon(), all), TDbStatistics::CableRows(f.db().SDACCon(), all));
}

static TTestRegistration<TestStatistics> registration;
#include "tst_statistics.moc"
