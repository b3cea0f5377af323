// Guards the carrying of a changed default factor into segments and cableways on both engines:
// every batch of ids in one transaction, a failing later batch changing nothing, the factor
// rounded to three decimals half to even, typed factors read with "," or "." and limited to 0..1.
#include "CableWaySpecDefaultValueChange.h"
#include "CheckRowsModel.h"
#include "FrmCableWaySpecDefaultValueChange.h"
#include "EditorsFixture.h"
#include "TestClassRegistry.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {
// 250 more lanes on the first cableway of type 1, named X001 ...
QList<int> AddLanes(TEditorsFixture &aFixture, int aCount)
{
    // The lane number is padded to three digits, so lane 7 becomes X007. The prefix X is what
    // separates these lanes from the project's own, both in the loop below and in the queries of
    // the test.
    for (int lane = 1; lane <= aCount; ++lane)
        aFixture.run(QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME, MAX_FILL_FACTOR) "
                                    "VALUES ((SELECT MIN(CWY_SEQ_NO) FROM CABLEWAY WHERE CWY_CWT_SEQ_NO = 1), 50, 'X%1', 0.5)")
                         .arg(lane, 3, 10, QLatin1Char('0')));
    // The keys are collected in the order LoadRows returns them, and Apply later receives them in
    // that order. This is what lets a test say in which batch a given position falls.
    QList<int> ids;
    for (const TDefaultChangeRow &row : TCableWayDefaultChange::LoadRows(aFixture.db().SDACCon(), 1, smFillFactor))
        if (row.Segment_name.startsWith(u'X'))
            ids << row.Seq_No;
    return ids;
}
} // namespace

class TestDefaultChange : public QObject
{
    Q_OBJECT
private slots:
    void batchesInOneTransaction_data() { AddEngineRows(); }
    void batchesInOneTransaction();
    void weightFactorOfCableways_data() { AddEngineRows(); }
    void weightFactorOfCableways();
    void rounding_data();
    void rounding();
    void readFactor_data();
    void readFactor();
    void windowWritesTickedRows_data() { AddEngineRows(); }
    void windowWritesTickedRows();
    void windowToggles();
};

void TestDefaultChange::batchesInOneTransaction()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    const QList<int> ids = AddLanes(f, 250);
    QCOMPARE(ids.size(), 250);
    // Any value other than the starting 0.5 counts as changed, so a row left over from a half
    // undone update would be noticed whatever it holds.
    const QString changed = QStringLiteral("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME LIKE 'X%' AND MAX_FILL_FACTOR <> 0.5");

    // The 150th id lies in the second batch of 100: nothing of the first batch stays changed.
    f.failWhen(QStringLiteral("SEGMENT"), QStringLiteral("UPDATE"), QStringLiteral("NEW.SEGMENT_SEQ_NO = %1").arg(ids.at(149)));
    QVERIFY_THROWS_EXCEPTION(std::exception, TCableWayDefaultChange::Apply(f.db().SDACCon(), smFillFactor, 0.65f, ids));
    // The first 100 updates had already succeeded when the second batch failed. A count of 0 shows
    // that they were rolled back with it.
    QCOMPARE(f.count(changed), 0);
    // The forced failure has to be lifted first, or the same call would stop at the 150th id
    // again.
    f.stopFailing(QStringLiteral("SEGMENT"));

    // Apply returns the number of batches, not of rows: 250 ids run as 100, 100 and 50, which
    // gives 3. The rows themselves are counted next.
    QCOMPARE(TCableWayDefaultChange::Apply(f.db().SDACCon(), smFillFactor, 0.65f, ids), 3);
    QCOMPARE(f.count(changed), 250);
    // As a double, 0.65f is about 0.64999998. Finding the rows by an exact 0.65 shows that the
    // factor was rounded to three decimals before it was stored.
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME LIKE 'X%' AND MAX_FILL_FACTOR = 0.65"), 250);
    // Segments of other lanes keep theirs; no ticked row runs nothing.
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME NOT LIKE 'X%' AND MAX_FILL_FACTOR = 0.65"), 0);
    QCOMPARE(TCableWayDefaultChange::Apply(f.db().SDACCon(), smFillFactor, 0.1f, {}), 0);
}

void TestDefaultChange::weightFactorOfCableways()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // With smWeightFactor the rows stand for cableways, so Seq_No is a CWY_SEQ_NO here and not a
    // segment key as it is for the fill factor.
    const QList<TDefaultChangeRow> rows = TCableWayDefaultChange::LoadRows(f.db().SDACCon(), 1, smWeightFactor);
    QCOMPARE(rows.size(), f.count("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_CWT_SEQ_NO = 1"));
    // first() on an empty list is not allowed, so the test leaves here if the type has no
    // cableways.
    QVERIFY(!rows.isEmpty());
    QList<int> ids{rows.first().Seq_No};
    QCOMPARE(TCableWayDefaultChange::Apply(f.db().SDACCon(), smWeightFactor, 0.12345f, ids), 1);
    // Scaling by 100000 keeps five decimals visible: the rounded 0.123 gives 12300, while an
    // unrounded 0.12345 would give 12345. ROUND and the cast to an integer remove the
    // floating-point remainder, so the comparison can be exact on both engines.
    QCOMPARE(f.count(QStringLiteral("SELECT CAST(ROUND(CWY_MAX_WEIGHT_FACTOR * 100000) AS INTEGER) FROM CABLEWAY WHERE CWY_SEQ_NO = %1")
                         .arg(ids.first())),
             12300);
    // The new factor is the only one below 0.2, so a count of 1 shows that the other cableways
    // kept theirs.
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_MAX_WEIGHT_FACTOR < 0.2"), 1);
    // A type without cableways has no rows.
    QVERIFY(TCableWayDefaultChange::LoadRows(f.db().SDACCon(), 99, smWeightFactor).isEmpty());
}

void TestDefaultChange::rounding_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<double>("expected");
    QTest::newRow("five decimals") << 0.12345f << 0.123;
    // 2.0625 is exact in binary, so times 1000 it is a true tie at 2062.5. Rounding half up would
    // give 2.063; half to even gives 2.062.
    QTest::newRow("half to even") << 2.0625f << 2.062;
    // Here the even neighbour of 37.5 is the upper one, 38. Together with the row above this rules
    // out simply cutting off the digits.
    QTest::newRow("half up to even") << 0.0375f << 0.038;
    QTest::newRow("plain") << 0.8f << 0.8;
}

void TestDefaultChange::rounding()
{
    QFETCH(float, factor);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a relative difference of about one in 10^12. A factor merely widened
    // from float, such as 0.8f as 0.800000012, would therefore fail.
    QCOMPARE(TCableWayDefaultChange::RoundFactor(factor), expected);
}

void TestDefaultChange::readFactor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "0.75" << true << 0.75;
    QTest::newRow("comma") << "0,75" << true << 0.75;
    // Blanks around the number are accepted, and the upper limit itself is still valid.
    QTest::newRow("one") << " 1 " << true << 1.0;
    // For rejected texts the value column is only a filler; the test does not read it when valid
    // is false.
    QTest::newRow("above one") << "1.01" << false << 0.0;
    QTest::newRow("negative") << "-0.1" << false << 0.0;
    QTest::newRow("text") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestDefaultChange::readFactor()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const auto factor = TCableWayDefaultChange::ReadFactor(text);
    QCOMPARE(factor.has_value(), valid);
    // A rejected text gives an empty optional, and reading through an empty optional is undefined,
    // so the value is compared only where one is expected.
    if (valid)
        QCOMPARE(*factor, value);
}

void TestDefaultChange::windowWritesTickedRows()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    const QList<TDefaultChangeRow> rows = TCableWayDefaultChange::LoadRows(f.db().SDACCon(), 2, smFillFactor);
    QVERIFY(rows.size() > 2);
    // 0.625 is five eighths and exact in binary, so the rows can be counted by plain equality.
    const QString changed = QStringLiteral("SELECT COUNT(*) FROM SEGMENT WHERE MAX_FILL_FACTOR = 0.625");
    {
        // Nothing ticked: OK closes and writes nothing.
        TFrmCableWaySpecDefaultValueChange window(smFillFactor, 2, 0.625f, rows);
        // The rows start out ticked, as the second window below relies on, so they have to be
        // cleared before OK can be tried with nothing chosen.
        window.CheckNoneBtn->click();
        window.OkBtn->click();
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(f.count(changed), 0);
    }
    // The rows loaded at the start still match the database, because the first window wrote
    // nothing, and so the same list serves both windows.
    TFrmCableWaySpecDefaultValueChange window(smFillFactor, 2, 0.625f, rows);
    QCOMPARE(window.Rows->rowCount(), rows.size());
    QCOMPARE(window.Rows->index(0, 2).data().toString(), QStringLiteral("0.800"));
    QVERIFY(window.Description->text().endsWith(QLatin1String("New Fill factor is: 0.625")));
    // The first row unticked: every other segment of the type takes the factor.
    window.Rows->setData(window.Rows->index(0, 3), Qt::Unchecked, Qt::CheckStateRole);
    window.OkBtn->click();
    // The count alone would also fit if a different row had been left out, so the next query looks
    // at the unticked segment itself.
    QCOMPARE(f.count(changed), rows.size() - 1);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT WHERE MAX_FILL_FACTOR = 0.625 AND SEGMENT_SEQ_NO = %1")
                         .arg(rows.first().Seq_No)),
             0);
    // A type without cableways opens no window.
    QVERIFY(!ShowDefaultValueChange(99, smWeightFactor, 0.5f, 1.0f));
}

void TestDefaultChange::windowToggles()
{
    TEditorsFixture f(kSQLiteEngine);
    const QList<TDefaultChangeRow> rows = TCableWayDefaultChange::LoadRows(f.db().SDACCon(), 1, smWeightFactor);
    // The steps below use rows 0, 1 and 2 by position.
    QVERIFY(rows.size() >= 3);
    TFrmCableWaySpecDefaultValueChange window(smWeightFactor, 1, 0.12345f, rows);
    QCOMPARE(window.Rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Old Weight Factor"));
    QVERIFY(window.Description->text().endsWith(QLatin1String("New Weight factor is: 0.123")));
    window.show();
    // The click further down is aimed with visualRect, which needs a view that has been laid out
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Each call replaces the earlier selection and spans columns 0 to 3, so whole rows are
    // selected, including the cell with the tick.
    const auto select = [&](int aFirst, int aLast) {
        window.List->selectionModel()->select(QItemSelection(window.Rows->index(aFirst, 0), window.Rows->index(aLast, 3)),
                                              QItemSelectionModel::ClearAndSelect);
    };
    // Rows 0 and 1 both ticked: Space unticks both; one of them ticked: Space ticks both.
    select(0, 1);
    QTest::keyClick(window.List, Qt::Key_Space);
    QCOMPARE(window.CheckedSeqNos().size(), rows.size() - 2);
    // Row 0 is ticked by hand while row 1 is still clear, which makes the selection mixed. Space
    // then has to tick both rather than flip each one, and the full count returns.
    window.Rows->setData(window.Rows->index(0, 3), Qt::Checked, Qt::CheckStateRole);
    QTest::keyClick(window.List, Qt::Key_Space);
    QCOMPARE(window.CheckedSeqNos().size(), rows.size());
    // A click in "Apply changes" of a row outside the selection acts on that row alone.
    const QRect cell = window.List->visualRect(window.Rows->index(2, 3));
    // visualRect gives coordinates inside the viewport, so the click goes to the viewport and not
    // to the view around it.
    QTest::mouseClick(window.List->viewport(), Qt::LeftButton, {}, cell.center());
    // Rows 0 and 1 are still selected at this point. Had the click acted on the selection, more
    // than one tick would have changed.
    QCOMPARE(window.CheckedSeqNos().size(), rows.size() - 1);
    QVERIFY(!window.CheckedSeqNos().contains(rows.at(2).Seq_No));
    SaveWindowShot(&window, QStringLiteral("editors2-defaultchange.png"));
    window.CancelBtn->click();
    // The window opened with 0.123 as its new factor and most rows still ticked. No cableway below
    // 0.2 means that Cancel wrote nothing.
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_MAX_WEIGHT_FACTOR < 0.2"), 0);
}

static TTestRegistration<TestDefaultChange> registration;
#include "tst_defaultchange.moc"
