// Guards the tag, document, terminal row and terminal point gateways on both engines: searches
// with and without "%", equipment counts, document links of a cable and of equipment that share
// a key, FILE_NO numbering, terminal points generated for a table of ranges, empty row ids, and
// the use test of connected points.
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

namespace {
int addTag(TDbObj &aDb, const QString &aTagNo, const QString &aCategory = QStringLiteral("PL"))
{
    if (aDb.Table<TDbTagTable>().Add(aTagNo, QStringLiteral("Panel ") + aTagNo, aCategory, QString(), QString(), QString(),
                                     QString(), QString(), QString())
        != 0)
        qFatal("fixture tag %s not added", qPrintable(aTagNo));
    return aDb.Table<TDbTagTable>().Get(aTagNo)->TAG_SEQ_NO;
}

int addRow(TDbObj &aDb, int aTag, const QString &aId1)
{
    auto &rows = aDb.Table<TDbTermrowTable>();
    if (rows.Add(aTag, aId1, QString(), QString(), QString(), 0) != 0)
        qFatal("fixture row %s not added", qPrintable(aId1));
    return rows.GetById(aTag, aId1, QString(), QString())->TERM_ROW_SEQ_NO;
}

// The points of a row as "number letter", in the order they were added.
QStringList pointsInAddedOrder(TDbObj &aDb, int aRow)
{
    QStringList points;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT TERM_NO, TERM_ALPHA_CODE FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = :ROW "
                                "ORDER BY TERM_SEQ_NO"));
    query.setIntParam(QStringLiteral("ROW"), aRow);
    for (query.open(); !query.eof(); query.next())
        points << query.asString(QStringLiteral("TERM_NO")) + query.asString(QStringLiteral("TERM_ALPHA_CODE"));
    return points;
}

QStringList tagNumbers(const TObjList<TDbTag> &aTags)
{
    QStringList numbers;
    for (const auto &tag : aTags)
        numbers << tag->TAG_NO;
    return numbers;
}
} // namespace

class TestEquipment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagSearches_data();
    void tagSearches();
    void tagsAndCounts_data() { AddEngineRows(); }
    void tagsAndCounts();
    void documentsOfCablesAndEquipment_data() { AddEngineRows(); }
    void documentsOfCablesAndEquipment();
    void generatedTerminalPoints_data();
    void generatedTerminalPoints();
    void generationGoesOnPastAFailingPoint_data() { AddEngineRows(); }
    void generationGoesOnPastAFailingPoint();
    void terminalRows_data() { AddEngineRows(); }
    void terminalRows();
    void terminalPoints_data() { AddEngineRows(); }
    void terminalPoints();

private:
    TProjectFixture m_fixture;
};

void TestEquipment::tagSearches_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("byName");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aName) -> QTestData & { return QTest::newRow(qPrintable(engine + QLatin1Char('/') + aName)); };
        row("prefix") << engine << QStringLiteral("P-1%") << QStringList({"P-1", "P-10", "P-1A"});
        row("exact") << engine << QStringLiteral("P-1") << QStringList({"P-1"});
        row("other case") << engine << QStringLiteral("p-1a") << QStringList({"P-1A"});
        row("quote") << engine << QStringLiteral("P'1%") << QStringList();
        row("empty") << engine << QString() << QStringList({"P-1", "P-10", "P-1A", "Q-1", "W-1"});
    }
}

void TestEquipment::tagSearches()
{
    QFETCH(QString, engine);
    QFETCH(QString, value);
    QFETCH(QStringList, byName);
    auto db = m_fixture.connect(engine);
    for (const QString &tagNo : {QStringLiteral("P-1"), QStringLiteral("P-10"), QStringLiteral("P-1A"), QStringLiteral("Q-1")})
        addTag(*db, tagNo);
    addTag(*db, QStringLiteral("W-1"), QStringLiteral("CABLE"));
    auto &tags = db->Table<TDbTagTable>();
    QCOMPARE(tagNumbers(tags.LoadTableByName(QString(), value)), byName);
    byName.removeAll(QStringLiteral("W-1"));
    QCOMPARE(tagNumbers(tags.LoadTableFullSearchNotCable(value, QString(), QString(), QString(), QString(), QString(),
                                                         QString())),
             byName);
}

void TestEquipment::tagsAndCounts()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &tags = db->Table<TDbTagTable>();
    const int panel = addTag(*db, QStringLiteral("P-1"));
    const int box = addTag(*db, QStringLiteral("JB-1"), QStringLiteral("JB"));
    addTag(*db, QStringLiteral("M-1"), QStringLiteral("MOT"));
    addTag(*db, QStringLiteral("W-1"), QStringLiteral("CABLE"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO) VALUES ('W-1', %1, %2)")
                        .arg(panel)
                        .arg(box));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO) VALUES ('W-2', %1, %1)")
                        .arg(box));
    QCOMPARE(tags.GetTagEquCount(), 3);
    QCOMPARE(tags.GetTagEquCountUsed(), 2);
    QCOMPARE(tags.GetTagEquCountUnUsed(), 1);
    QVERIFY(tags.Used(box)); // only cable ends
    QVERIFY(!tags.Used(tags.Get(QStringLiteral("M-1"))->TAG_SEQ_NO));
    QCOMPARE(tagNumbers(tags.LoadTableByType(QStringLiteral("jb"))), QStringList({"JB-1"}));
    QCOMPARE(tagNumbers(tags.LoadTableNotCables(QString(), QString())), QStringList({"P-1", "JB-1", "M-1"}));

    QCOMPARE(tags.Update(panel, QStringLiteral("P-1"), QStringLiteral("Main panel"), QString(), QString(), QString(),
                         QStringLiteral("checked")),
             0);
    QCOMPARE(CountRows(*db, QStringLiteral("TAG"), QStringLiteral("TAG_TYPE IS NULL AND REMARK = 'checked'")), 1);
    QCOMPARE(tags.UpdateName(panel, QStringLiteral("P-01")), 0);
    QVERIFY(tags.Exists(QStringLiteral("p-01")));
    QVERIFY(!tags.UsedTermrows(panel));
    addRow(*db, panel, QStringLiteral("X1"));
    QVERIFY(tags.UsedTermrows(panel));
    tags.CleanUp();
    QCOMPARE(CountRows(*db, QStringLiteral("TAG")), 4);

    RunFixture(*db, QStringLiteral("INSERT INTO PROJECT (PROJECT_CODE) VALUES ('PRJ1')"));
    QCOMPARE(tags.UpdateCodes(box, QStringLiteral("prj1"), QString(), QStringLiteral("EL"), QString()), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("TAG"),
                       QStringLiteral("PROJECT_CODE = 'PRJ1' AND SYSTEM_NO IS NULL AND DISCIPLINE_CODE = 'EL' "
                                      "AND CONTRACTOR_CODE IS NULL")),
             1);
    QCOMPARE(tagNumbers(tags.LoadTableByFields(QString(), QStringLiteral("JB"), QStringLiteral("PRJ1"), QString(), QString())),
             QStringList({"JB-1"}));
    QCOMPARE(tagNumbers(tags.LoadTableByFields(QStringLiteral("%-1"), QStringLiteral("%"), QString(), QString(), QString())),
             QStringList({"JB-1", "M-1", "W-1"}));
    const int cable = TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT MIN(CABLE_SEQ_NO) FROM CABLE"));
    QCOMPARE(tags.UpdateRemark(cable, QStringLiteral("pulled twice")), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("REMARK = 'pulled twice'")), 1);
}

void TestEquipment::documentsOfCablesAndEquipment()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &docs = db->Table<TDbTagDocTable>();
    const int equipment = addTag(*db, QStringLiteral("P-1"));
    const int cable = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-1')"),
                                    QStringLiteral("CABLE_SEQ_NO"));
    QCOMPARE(cable, equipment); // two numberings that overlap
    const QString pl = QStringLiteral("PL");
    const QString cab = QStringLiteral("CABLE");
    QVERIFY(!docs.HasDoc(equipment, pl));
    for (const QString &name : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf"), QStringLiteral("c.pdf")})
        QCOMPARE(docs.Add(equipment, name, QStringLiteral("Drawing"), QString(), pl), 0);
    QCOMPARE(docs.Add(cable, QStringLiteral("w1.pdf"), QString(), QStringLiteral("-p"), cab), 0);
    QCOMPARE(docs.GetMaxFileNo(equipment, pl), 3);
    QCOMPARE(docs.GetMaxFileNo(cable, cab), 1);

    QCOMPARE(docs.Delete(equipment, 2, pl), 0);
    QCOMPARE(docs.Add(equipment, QStringLiteral("d.pdf"), QString(), QString(), pl), 0);
    QCOMPARE(docs.GetMaxFileNo(equipment, pl), 4);
    QCOMPARE(docs.Delete(equipment, 4, pl), 0);
    QCOMPARE(docs.Add(equipment, QStringLiteral("e.pdf"), QString(), QString(), pl), 0);
    QCOMPARE(docs.GetMaxFileNo(equipment, pl), 4); // the highest number is drawn again once deleted

    QCOMPARE(docs.Update(cable, 1, QStringLiteral("w1-rev2.pdf"), QStringLiteral("Rev 2"), QString(), cab), 0);
    const auto cableDocs = docs.LoadTableByTag(cable, cab);
    QCOMPARE(cableDocs.size(), size_t(1));
    QCOMPARE(cableDocs.front()->FILE_NAME, QStringLiteral("w1-rev2.pdf"));
    QCOMPARE(cableDocs.front()->PARAM, QString());
    QStringList equipmentFiles;
    for (const auto &doc : docs.LoadTableByTag(equipment, pl))
        equipmentFiles << QStringLiteral("%1:%2").arg(doc->FILE_NO).arg(doc->FILE_NAME);
    QCOMPARE(equipmentFiles, QStringList({"1:a.pdf", "3:c.pdf", "4:e.pdf"}));

    // The whole list names every link's owner: the cable's link and the equipment's links.
    QStringList owners;
    for (const auto &doc : docs.LoadTable())
        owners << QStringLiteral("%1/%2/%3").arg(doc->TAG_CATEGORY).arg(doc->TAG_SEQ_NO).arg(doc->FILE_NO);
    owners.sort();
    QCOMPARE(owners, QStringList({QStringLiteral("CABLE/%1/1").arg(cable), QStringLiteral("PL/%1/1").arg(equipment),
                                  QStringLiteral("PL/%1/3").arg(equipment), QStringLiteral("PL/%1/4").arg(equipment)}));
    QCOMPARE(docs.DeleteAll(equipment, pl), 0);
    QVERIFY(!docs.HasDoc(equipment, pl));
    QVERIFY(docs.HasDoc(cable, cab));
}

void TestEquipment::generatedTerminalPoints_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("minNo");
    QTest::addColumn<int>("maxNo");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("points"); // every point of the row in the order added
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aName) -> QTestData & { return QTest::newRow(qPrintable(engine + QLatin1Char('/') + aName)); };
        row("existing kept") << engine << QStringList({"2A"}) << 1 << 3 << 2 << true
                             << QStringList({"2A", "1A", "1B", "2B", "3A", "3B"});
        row("all there") << engine << QStringList({"1A", "2A"}) << 1 << 2 << 1 << true << QStringList({"1A", "2A"});
        row("one letter") << engine << QStringList() << 8 << 10 << 1 << true << QStringList({"8A", "9A", "10A"});
        row("from zero") << engine << QStringList() << 0 << 1 << 1 << true << QStringList({"0A", "1A"});
        row("max below min") << engine << QStringList() << 1 << 0 << 1 << true << QStringList();
        row("no letters") << engine << QStringList() << 1 << 3 << 0 << true << QStringList();
        row("all 26 letters") << engine << QStringList() << 1 << 1 << 26 << true
                              << QStringList({"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H", "1I", "1J", "1K", "1L", "1M",
                                              "1N", "1O", "1P", "1Q", "1R", "1S", "1T", "1U", "1V", "1W", "1X", "1Y", "1Z"});
        row("negative count") << engine << QStringList({"1A"}) << 1 << 3 << -1 << false << QStringList({"1A"});
        row("27 letters") << engine << QStringList() << 1 << 2 << 27 << false << QStringList();
        row("negative number") << engine << QStringList() << -2 << 1 << 1 << false << QStringList();
        row("six digits") << engine << QStringList() << 99999 << 100000 << 1 << false << QStringList();
    }
}

void TestEquipment::generatedTerminalPoints()
{
    QFETCH(QString, engine);
    QFETCH(QStringList, existing);
    QFETCH(int, minNo);
    QFETCH(int, maxNo);
    QFETCH(int, count);
    QFETCH(bool, result);
    QFETCH(QStringList, points);
    auto db = m_fixture.connect(engine);
    const int row = addRow(*db, addTag(*db, QStringLiteral("P-1")), QStringLiteral("X1"));
    auto &termPoints = db->Table<TDbTermpointTable>();
    for (const QString &point : existing)
        QCOMPARE(termPoints.Add(row, point.chopped(1), point.right(1), QString()), 0);
    DbErrorList().clear();

    QCOMPARE(termPoints.GenTermPoints(row, minNo, maxNo, count), result);
    QCOMPARE(pointsInAddedOrder(*db, row), points);
    QCOMPARE(DbErrorList().isEmpty(), result);
    if (!result)
        QVERIFY(LastDbError().startsWith(QStringLiteral("Generate terminal points : ")));
}

void TestEquipment::generationGoesOnPastAFailingPoint()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int row = addRow(*db, addTag(*db, QStringLiteral("P-1")), QStringLiteral("X1"));
    if (engine == kSQLiteEngine) {
        RunFixture(*db, QStringLiteral("CREATE TRIGGER NO_TWO BEFORE INSERT ON TERMPOINT WHEN NEW.TERM_NO = '2' "
                                       "BEGIN SELECT RAISE(ABORT, 'no two'); END"));
    } else {
        RunFixture(*db, QStringLiteral("CREATE FUNCTION NO_TWO() RETURNS trigger AS $$ BEGIN IF NEW.TERM_NO = '2' THEN "
                                       "RAISE EXCEPTION 'no two'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        RunFixture(*db, QStringLiteral("CREATE TRIGGER NO_TWO BEFORE INSERT ON TERMPOINT FOR EACH ROW EXECUTE FUNCTION NO_TWO()"));
    }
    QVERIFY(!db->Table<TDbTermpointTable>().GenTermPoints(row, 1, 3, 1));
    QCOMPARE(pointsInAddedOrder(*db, row), QStringList({"1A", "3A"}));
    QCOMPARE(DbErrorList().size(), 1);
    QVERIFY2(LastDbError().startsWith(QStringLiteral("Generate terminal points : 1 terminal points could not be added (2A: ")),
             qPrintable(LastDbError()));
}

void TestEquipment::terminalRows()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &rows = db->Table<TDbTermrowTable>();
    const int tag = addTag(*db, QStringLiteral("P-1"));
    QCOMPARE(rows.Add(tag, QStringLiteral("X2"), QString(), QString(), QString(), 1), 0);
    QCOMPARE(rows.Add(tag, QStringLiteral("X10"), QStringLiteral("B"), QString(), QStringLiteral("Aux"), 0), 0);
    RunFixture(*db, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1, TERM_ROW_ID2) VALUES (%1, 'X3', '')").arg(tag));
    QCOMPARE(rows.Add(tag, QString(), QString(), QString(), QString(), 0), -2);

    const auto x2 = rows.GetById(tag, QStringLiteral("x2"), QString(), QString());
    QVERIFY(x2);
    QCOMPARE(x2->ROW_CATEGORY, 1);
    QVERIFY(rows.Exists(tag, QStringLiteral("X3"), QString(), QString())); // TERM_ROW_ID2 is ''
    QVERIFY(!rows.Exists(tag, QStringLiteral("X2"), QStringLiteral("B"), QString()));
    QVERIFY(rows.Exists(tag, QStringLiteral("X10"), QStringLiteral("b"), QString()));
    QVERIFY(!rows.Exists(tag, QStringLiteral("X10"), QString(), QString()));

    QCOMPARE(rows.Edit(x2->TERM_ROW_SEQ_NO, QStringLiteral("X2"), QString(), QString(), QString(), 2), 0);
    QCOMPARE(CountRows(*db, QStringLiteral("TERMROW"), QStringLiteral("TERM_ROW_ID2 = '' AND TERM_ROW_ID3 = '' AND ROW_CATEGORY = 2")), 1);
    QVERIFY(rows.Exists(tag, QStringLiteral("X2"), QString(), QString()));
    QStringList names;
    for (const auto &row : rows.LoadTableByTagSeqNo(tag))
        names << row->TERM_ROW_ID1;
    QCOMPARE(names, QStringList({"X10", "X2", "X3"}));
    QVERIFY(rows.Delete(x2->TERM_ROW_SEQ_NO));
    QVERIFY(!rows.GetBySeqNo(x2->TERM_ROW_SEQ_NO));
}

void TestEquipment::terminalPoints()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &points = db->Table<TDbTermpointTable>();
    const int row = addRow(*db, addTag(*db, QStringLiteral("P-1")), QStringLiteral("X1"));
    for (const QString &number : {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1")})
        QCOMPARE(points.Add(row, number, QStringLiteral("A"), QString()), 0);
    QCOMPARE(points.Add(row, QStringLiteral("3"), QString(), QString()), -2);
    QStringList numbers;
    for (const auto &point : points.LoadTableByTermrowSeqNo(row))
        numbers << point->TERM_NO;
    QCOMPARE(numbers, QStringList({"1", "10", "2"}));

    const auto ten = points.GetById(row, QStringLiteral("10"), QStringLiteral("a"));
    QVERIFY(ten);
    QCOMPARE(ten->GetIntTermNo(), 10);
    QCOMPARE(points.Edit(ten->TERM_SEQ_NO, QStringLiteral("11"), QStringLiteral("PE")), 0);
    QCOMPARE(points.GetBySeqNo(ten->TERM_SEQ_NO)->TERM_NO_DESC, QStringLiteral("PE"));
    QVERIFY(!points.InUse(ten->TERM_SEQ_NO));
    RunFixture(*db, QStringLiteral("INSERT INTO CONN (TO_TERM_SEQ_NO, DIRECTION) VALUES (%1, 'N')").arg(ten->TERM_SEQ_NO));
    QVERIFY(points.InUse(ten->TERM_SEQ_NO));

    // A use test that cannot ask keeps the point.
    RunFixture(*db, QStringLiteral("ALTER TABLE CONN RENAME TO CONN_AWAY"));
    const auto one = points.GetById(row, QStringLiteral("1"), QStringLiteral("A"));
    QVERIFY(points.InUse(one->TERM_SEQ_NO));
    QVERIFY(points.Delete(one->TERM_SEQ_NO));
    QVERIFY(!points.Exists(row, QStringLiteral("1"), QStringLiteral("A")));
}

static TTestRegistration<TestEquipment> registration;
#include "tst_equipment.moc"
