// Guards the nine code-table gateways on both engines: add, change, list, the use test against
// every table that refers to a code, deletes refused while a code is used (codes compare without
// letter case: "lv" on a cable keeps "LV"), and bad codes refused with a clear error and nothing
// written.
#include "DbCableGlandTypeTable.h"
#include "DbCableWireColorTable.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbProjectTable.h"
#include "DbSegregationTable.h"
#include "DbTagCategoryTable.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

#include <functional>
#include <optional>

namespace {

// A table that refers to codes, and the row that makes a code used there.
struct TReferrer
{
    QString Table;
    QString Column;
    QString InsertSql; // ":CODE" is the code
};

// One code table seen through its gateway, whatever the member's further parameters.
struct TCodeTableCase
{
    QString Table;
    QString CodeColumn;
    int CodeLength = 255;
    bool FailureReachesCaller = false;
    std::function<int(TDbObj &, const QString &, const QString &)> Add;
    std::function<int(TDbObj &, const QString &, const QString &)> Update;
    std::function<std::optional<QString>(TDbObj &, const QString &)> Description; // of the row found by Get
    std::function<bool(TDbObj &, const QString &)> Used;
    std::function<bool(TDbObj &, const QString &)> Delete;
    std::function<QStringList(TDbObj &)> LoadCodes;
    QList<TReferrer> Referrers;
};

template <class Gateway>
TCodeTableCase makeCase(const QString &aTable, const QString &aCodeColumn, QList<TReferrer> aReferrers)
{
    TCodeTableCase c;
    c.Table = aTable;
    c.CodeColumn = aCodeColumn;
    // Members with further columns set Add and Update themselves.
    if constexpr (requires(const Gateway &aGateway, const QString &aText) { aGateway.Add(aText, aText); }) {
        c.Add = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) { return aDb.Table<Gateway>().Add(aCode, aDesc); };
        c.Update = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) {
            return aDb.Table<Gateway>().Update(aCode, aDesc);
        };
    }
    c.Description = [](TDbObj &aDb, const QString &aCode) -> std::optional<QString> {
        const auto record = aDb.Table<Gateway>().Get(aCode);
        return record ? std::optional<QString>(record->DESCRIPTION) : std::nullopt;
    };
    c.Used = [](TDbObj &aDb, const QString &aCode) { return aDb.Table<Gateway>().Used(aCode); };
    c.Delete = [](TDbObj &aDb, const QString &aCode) { return aDb.Table<Gateway>().Delete(aCode); };
    if constexpr (requires(const Gateway &aGateway) { aGateway.LoadTableToCb(false); })
        c.LoadCodes = [](TDbObj &aDb) { return aDb.Table<Gateway>().LoadTableToCb(false); };
    else
        c.LoadCodes = [](TDbObj &aDb) { return aDb.Table<Gateway>().LoadTableToCb(); };
    c.Referrers = std::move(aReferrers);
    return c;
}

TReferrer tagWith(const QString &aColumn)
{
    return {QStringLiteral("TAG"), aColumn,
            QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY, %1) VALUES ('P-100', 'PL', :CODE)").arg(aColumn)};
}

TReferrer cableWith(const QString &aColumn)
{
    return {QStringLiteral("CABLE"), aColumn,
            QStringLiteral("INSERT INTO CABLE (CABLE_NAME, %1) VALUES ('W-100', :CODE)").arg(aColumn)};
}

const QList<TCodeTableCase> &cases()
{
    static const QList<TCodeTableCase> all = [] {
        QList<TCodeTableCase> list;
        auto project = makeCase<TDbProjectTable>(QStringLiteral("PROJECT"), QStringLiteral("PROJECT_CODE"),
                                                 {tagWith(QStringLiteral("PROJECT_CODE")), cableWith(QStringLiteral("PROJECT_CODE"))});
        project.FailureReachesCaller = true;
        list << project;

        auto location = makeCase<TDbLocationTable>(
            QStringLiteral("LOCATION"), QStringLiteral("LOCATION_CODE"),
            {tagWith(QStringLiteral("LOCATION_CODE")),
             {QStringLiteral("NODE"), QStringLiteral("LOCATION_CODE"),
              QStringLiteral("INSERT INTO NODE (NODE_NO, LOCATION_CODE, x, y, z) VALUES ('N-100', :CODE, 0, 0, 0)")},
             cableWith(QStringLiteral("LOCATION_CODE"))});
        location.Add = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) {
            return aDb.Table<TDbLocationTable>().Add(aCode, aDesc, QStringLiteral("Deck 2"));
        };
        location.Update = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) {
            return aDb.Table<TDbLocationTable>().Update(aCode, aDesc, QString());
        };
        list << location;

        list << makeCase<TDbFuncSystemTable>(QStringLiteral("FUNC_SYSTEM"), QStringLiteral("SYSTEM_NO"),
                                             {tagWith(QStringLiteral("SYSTEM_NO")), cableWith(QStringLiteral("SYSTEM_NO"))});
        auto discipline = makeCase<TDbDisciplineTable>(QStringLiteral("DISCIPLINE"), QStringLiteral("DISCIPLINE_CODE"),
                                                       {tagWith(QStringLiteral("DISCIPLINE_CODE")),
                                                        cableWith(QStringLiteral("DISCIPLINE_CODE"))});
        discipline.FailureReachesCaller = true;
        list << discipline;
        auto contractor = makeCase<TDbContractorTable>(QStringLiteral("CONTRACTOR"), QStringLiteral("CONTRACTOR_CODE"),
                                                       {tagWith(QStringLiteral("CONTRACTOR_CODE")),
                                                        cableWith(QStringLiteral("CONTRACTOR_CODE"))});
        contractor.FailureReachesCaller = true;
        list << contractor;

        auto segregation = makeCase<TDbSegregationTable>(
            QStringLiteral("SEGREGATION"), QStringLiteral("SEGREGATION_CODE"),
            {cableWith(QStringLiteral("SEGREGATION_CODE")),
             {QStringLiteral("SEGMENT"), QStringLiteral("SEGREGATION_CODE"),
              QStringLiteral("INSERT INTO SEGMENT (SEGREGATION_CODE, CWY_SEQ_NO, CABLEWAY_FILL_PCT) VALUES (:CODE, 1, 0)")}});
        segregation.Add = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) {
            return aDb.Table<TDbSegregationTable>().Add(aCode, aDesc, -1, 5);
        };
        segregation.Update = [](TDbObj &aDb, const QString &aCode, const QString &aDesc) {
            return aDb.Table<TDbSegregationTable>().Update(aCode, aDesc, -1, 7);
        };
        segregation.Description = [](TDbObj &aDb, const QString &aCode) -> std::optional<QString> {
            if (!aDb.Table<TDbSegregationTable>().Exists(aCode))
                return std::nullopt;
            return aDb.Table<TDbSegregationTable>().Get(aCode)->DESCRIPTION;
        };
        list << segregation;

        auto colour = makeCase<TDbCableWireColorTable>(
            QStringLiteral("CABLE_WIRE_COLOR"), QStringLiteral("WIRE_COLOR"),
            {{QStringLiteral("CABLE_SPEC_WIRE"), QStringLiteral("WIRE_COLOR"),
              QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                             "VALUES ('NYY 3x2.5', '1', '1', :CODE)")},
             {QStringLiteral("CABLE_WIRE"), QStringLiteral("WIRE_COLOR"),
              QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                             "VALUES ((SELECT MIN(CABLE_SEQ_NO) FROM CABLE), '1', '1', :CODE)")}});
        colour.CodeLength = 20;
        list << colour;

        list << makeCase<TDbCableGlandTypeTable>(
            QStringLiteral("CABLE_GLAND_TYPE"), QStringLiteral("GLAND_TYPE"),
            {{QStringLiteral("CABLE_GLAND"), QStringLiteral("GLAND_TYPE"),
              QStringLiteral("INSERT INTO CABLE_GLAND (GLAND_TYPE, GLAND_SIZE) VALUES (:CODE, 'M20')")}});

        list << makeCase<TDbTagCategoryTable>(
            QStringLiteral("TAG_CATEGORY"), QStringLiteral("TAG_CATEGORY"),
            {{QStringLiteral("TAG"), QStringLiteral("TAG_CATEGORY"),
              QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('P-100', :CODE)")}});
        return list;
    }();
    return all;
}

const TCodeTableCase &caseOf(const QString &aTable)
{
    for (const TCodeTableCase &c : cases())
        if (c.Table == aTable)
            return c;
    qFatal("no code table case %s", qPrintable(aTable));
}

// Add through the gateway; a failure that reaches the caller is answered as −2 here.
int addCode(const TCodeTableCase &aCase, TDbObj &aDb, const QString &aCode, const QString &aDesc, QString *aError)
{
    try {
        return aCase.Add(aDb, aCode, aDesc);
    } catch (const TDbError &error) {
        if (!aCase.FailureReachesCaller)
            throw;
        if (aError)
            *aError = error.message();
        return -2;
    }
}

} // namespace

class TestCodeTableGateways : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codeLifeCycle_data() { addTableRows(); }
    void codeLifeCycle();
    void badCodesWriteNothing_data();
    void badCodesWriteNothing();
    void selectionBoxItems_data() { AddEngineRows(); }
    void selectionBoxItems();
    void segregationSpecifics_data() { AddEngineRows(); }
    void segregationSpecifics();
    void wireColourLists_data() { AddEngineRows(); }
    void wireColourLists();
    void failingUseTestKeepsCode_data() { AddEngineRows(); }
    void failingUseTestKeepsCode();

private:
    static void addTableRows()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("table");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
            for (const TCodeTableCase &c : cases())
                QTest::newRow(qPrintable(engine + QLatin1Char('/') + c.Table)) << engine << c.Table;
    }

    TProjectFixture m_fixture;
};

void TestCodeTableGateways::codeLifeCycle()
{
    QFETCH(QString, engine);
    QFETCH(QString, table);
    const TCodeTableCase &c = caseOf(table);
    auto db = m_fixture.connect(engine);
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('W-0')")); // owner of fixture wires

    QCOMPARE(addCode(c, *db, QStringLiteral("LV"), QStringLiteral("Low voltage"), nullptr), 0);
    QCOMPARE(c.Description(*db, QStringLiteral("lv")), std::optional<QString>(QStringLiteral("Low voltage")));
    QVERIFY(c.LoadCodes(*db).contains(QStringLiteral("LV")));
    QCOMPARE(c.Update(*db, QStringLiteral("lv"), QStringLiteral("Low voltage, 400 V")), 0);
    QCOMPARE(c.Description(*db, QStringLiteral("LV")), std::optional<QString>(QStringLiteral("Low voltage, 400 V")));
    QCOMPARE(TQvxSQLQuery::GetString(db->SDACCon(),
                                     QStringLiteral("SELECT UPDATED_BY FROM %1 WHERE 1 = :ONE").arg(c.Table) +
                                         QStringLiteral(" AND %1 = 'LV'").arg(c.CodeColumn),
                                     1),
             QStringLiteral("TESTER"));
    QVERIFY(!c.Used(*db, QStringLiteral("LV")));

    for (const TReferrer &referrer : c.Referrers) {
        RunFixture(*db, referrer.InsertSql, {QStringLiteral("lv")});
        QVERIFY2(c.Used(*db, QStringLiteral("LV")), qPrintable(referrer.Table));
        QVERIFY2(!c.Delete(*db, QStringLiteral("LV")), qPrintable(referrer.Table));
        QVERIFY(LastDbError().contains(QStringLiteral("\"LV\" is in use")));
        QVERIFY(c.Description(*db, QStringLiteral("LV")).has_value());
        RunFixture(*db, QStringLiteral("DELETE FROM %1 WHERE %2 = :CODE").arg(referrer.Table, referrer.Column),
                   {QStringLiteral("LV")});
        QVERIFY2(!c.Used(*db, QStringLiteral("lv")), qPrintable(referrer.Table));
    }
    QVERIFY(c.Delete(*db, QStringLiteral("lv")));
    QVERIFY(!c.Description(*db, QStringLiteral("LV")).has_value());
    QVERIFY(c.Delete(*db, QStringLiteral("LV"))); // a code without a row
    QCOMPARE(c.Update(*db, QStringLiteral("LV"), QStringLiteral("gone")), 0);
    QVERIFY(!c.Description(*db, QStringLiteral("LV")).has_value());
}

void TestCodeTableGateways::badCodesWriteNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("error");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const TCodeTableCase &c : cases()) {
            const QString row = engine + QLatin1Char('/') + c.Table + QLatin1Char('/');
            QTest::newRow(qPrintable(row + QStringLiteral("empty"))) << engine << c.Table << QStringLiteral("  ")
                                                                   << QStringLiteral("The code is empty.");
            QTest::newRow(qPrintable(row + QStringLiteral("too long")))
                << engine << c.Table << QString(c.CodeLength + 1, QLatin1Char('X'))
                << QStringLiteral("is longer than %1 characters.").arg(c.CodeLength);
            QTest::newRow(qPrintable(row + QStringLiteral("other case")))
                << engine << c.Table << QStringLiteral("hv") << QStringLiteral("The code \"hv\" exists already as \"HV\".");
        }
}

void TestCodeTableGateways::badCodesWriteNothing()
{
    QFETCH(QString, engine);
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, error);
    const TCodeTableCase &c = caseOf(table);
    auto db = m_fixture.connect(engine);
    QCOMPARE(addCode(c, *db, QStringLiteral("HV"), QStringLiteral("High voltage"), nullptr), 0);
    const int rows = CountRows(*db, c.Table);
    DbErrorList().clear();

    QString passed;
    QCOMPARE(addCode(c, *db, code, QStringLiteral("bad"), &passed), -2);
    const QString reported = c.FailureReachesCaller ? passed : LastDbError();
    QVERIFY2(reported.contains(error), qPrintable(reported));
    QCOMPARE(CountRows(*db, c.Table), rows);
    QCOMPARE(c.Description(*db, QStringLiteral("HV")), std::optional<QString>(QStringLiteral("High voltage")));
}

void TestCodeTableGateways::selectionBoxItems()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &locations = db->Table<TDbLocationTable>();
    for (const QString &code : {QStringLiteral("A10"), QStringLiteral("A2"), QStringLiteral("B1")})
        QCOMPARE(locations.Add(code, QStringLiteral("Room ") + code, QString()), 0);
    QCOMPARE(locations.LoadTableToCb(true),
             QStringList({QStringLiteral("A2 \t Room A2"), QStringLiteral("A10 \t Room A10"), QStringLiteral("B1 \t Room B1")}));
    QStringList codes{QStringLiteral("stale")};
    locations.LoadCodeTable(codes);
    QCOMPARE(codes, QStringList({QStringLiteral("A10"), QStringLiteral("A2"), QStringLiteral("B1")}));
    const auto rows = locations.LoadTable();
    QCOMPARE(rows.size(), size_t(3));
    QVERIFY(rows.front()->POSITION.isEmpty());
    QVERIFY(rows.front()->Modify.INSERTED_DATE.isValid());
    QCOMPARE(rows.front()->Modify.INSERTED_BY, QStringLiteral("TESTER"));
    QVERIFY(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM LOCATION WHERE POSITION IS NULL")) == 3);

    // An empty description is NULL, which TAG_CATEGORY refuses: logged, −2.
    QCOMPARE(db->Table<TDbTagCategoryTable>().Add(QStringLiteral("XX"), QString()), -2);
    QVERIFY(LastDbError().startsWith(QStringLiteral("Add TagCategory : ")));
    QVERIFY(!db->Table<TDbTagCategoryTable>().Exists(QStringLiteral("XX")));
}

void TestCodeTableGateways::segregationSpecifics()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &segregations = db->Table<TDbSegregationTable>();
    QCOMPARE(segregations.Add(QStringLiteral("A"), QStringLiteral("Power"), -1, 3), 0);
    QCOMPARE(segregations.Add(QStringLiteral("C"), QStringLiteral("Control"), -1, 1), 0);
    QCOMPARE(segregations.Add(QStringLiteral("B"), QString(), -1, 3), 0);
    QCOMPARE(segregations.LoadTableToCb(false), QStringList({"C", "A", "B"}));
    const auto b = segregations.Get(QStringLiteral("b"));
    QCOMPARE(b->DESCRIPTION, QString());
    QCOMPARE(b->SORT_ORDER, 3);
    QCOMPARE(b->CCO_SEQ_NO, -1);
    QVERIFY(b->SEGREGATION_SEQ_NO > 0);
    QVERIFY(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM SEGREGATION WHERE DESCRIPTION = ''")) == 1);
    const auto missing = CaughtDbError([&] { segregations.Get(QStringLiteral("ZZ")); });
    QVERIFY(missing && missing->message() == QStringLiteral("No Segregation found for code ZZ"));
    QVERIFY(segregations.Exists(QStringLiteral("c")));
}

void TestCodeTableGateways::wireColourLists()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    RunFixture(*db, QStringLiteral("DELETE FROM CABLE_WIRE_COLOR"));
    auto &colours = db->Table<TDbCableWireColorTable>();
    QStringList codes{QStringLiteral("old")};
    QStringList descriptions{QStringLiteral("old")};
    QVERIFY(colours.LoadCodeAndDescToStrLists(codes, descriptions));
    QVERIFY(codes.isEmpty() && descriptions.isEmpty());
    QCOMPARE(colours.Add(QStringLiteral("RD"), QStringLiteral("Red")), 0);
    QCOMPARE(colours.Add(QStringLiteral("BK"), QString()), 0);
    QCOMPARE(colours.LoadCodesToStrList(), QStringList({QStringLiteral("BK, "), QStringLiteral("RD, Red")}));
    QVERIFY(colours.LoadCodeAndDescToStrLists(codes, descriptions));
    QCOMPARE(codes, QStringList({QStringLiteral("BK"), QStringLiteral("RD")}));
    QCOMPARE(descriptions, QStringList({QString(), QStringLiteral("Red")}));
}

void TestCodeTableGateways::failingUseTestKeepsCode()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    auto &systems = db->Table<TDbFuncSystemTable>();
    QCOMPARE(systems.Add(QStringLiteral("S1"), QStringLiteral("Sea water")), 0);
    RunFixture(*db, QStringLiteral("ALTER TABLE TAG RENAME TO TAG_AWAY"));
    DbErrorList().clear();
    QVERIFY(systems.Used(QStringLiteral("S1")));
    QVERIFY(LastDbError().startsWith(QStringLiteral("Used FuncSystem: ")));
    QVERIFY(!systems.Delete(QStringLiteral("S1")));
    QVERIFY(LastDbError().startsWith(QStringLiteral("Delete FuncSystem : ")));
    QVERIFY(systems.Exists(QStringLiteral("S1")));
}

static TTestRegistration<TestCodeTableGateways> registration;
#include "tst_codetablegateways.moc"
