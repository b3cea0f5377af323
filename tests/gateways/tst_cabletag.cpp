// Guards the cable search on both engines: every filter of the full search alone and combined
// ("%" values with LIKE, others with "=" without case and trailing blanks, the from-or-to
// filters always "="), the structured length and advanced conditions (refused when they name
// anything outside their lists), the routed and plain searches, and the per-tag report rows.
#include "DbCableTagTable.h"
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestRegistry.h"

#include <QtTest>

#include <algorithm>

using namespace GatewayProject;

namespace {
struct TFullSearch {
    QString name, type, segregation, status, project, contractor, discipline, system;
    QString fromNode, fromTag, toNode, toTag, fromToNode, fromToTag, hasStatus;
    TSearchConditions lengths, extra;
};
} // namespace
Q_DECLARE_METATYPE(TFullSearch)

namespace {
QStringList names(const TObjList<TDbCableTag> &aCables)
{
    QStringList result;
    for (const auto &cable : aCables)
        result << cable->CABLE_NAME;
    std::sort(result.begin(), result.end());
    return result;
}

QStringList sorted(QStringList aNames)
{
    std::sort(aNames.begin(), aNames.end());
    return aNames;
}

TSearchCondition condition(const QString &aColumn, const QString &aOperator, const QVariant &aValue, bool aOr = false)
{
    return TSearchCondition{aColumn, aOperator, aValue, aOr};
}

const QStringList kAll = sorted({QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("W-1010"),
                                 QStringLiteral("X-200"), QStringLiteral("w-101a")});
} // namespace

class TestCableTag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullSearch_data();
    void fullSearch();
    void refusedConditions_data() { AddEngineRows(); }
    void refusedConditions();
    void routedAndPlainSearches_data() { AddEngineRows(); }
    void routedAndPlainSearches();
    void singleCables_data() { AddEngineRows(); }
    void singleCables();
    void reportByTag_data() { AddEngineRows(); }
    void reportByTag();

private:
    TEngineFixture m_fixture;
};

void TestCableTag::fullSearch_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<TFullSearch>("search");
    QTest::addColumn<QStringList>("expected");
    struct TCase {
        const char *name;
        TFullSearch search;
        QStringList expected;
    };
    const auto f = [](auto aSetter) {
        TFullSearch search;
        aSetter(search);
        return search;
    };
    const QList<TCase> cases{
        {"all empty: every cable", {}, kAll},
        {"exact name, other case", f([](TFullSearch &s) { s.name = QStringLiteral("w-101  "); }), {QStringLiteral("W-101")}},
        {"name prefix with %", f([](TFullSearch &s) { s.name = QStringLiteral("W-101%"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-1010"), QStringLiteral("w-101a")}},
        {"name % alone", f([](TFullSearch &s) { s.name = QStringLiteral("%"); }), kAll},
        {"name with a quote", f([](TFullSearch &s) { s.name = QStringLiteral("W-101' OR '1'='1"); }), {}},
        {"very long name", f([](TFullSearch &s) { s.name = QString(5000, QLatin1Char('W')); }), {}},
        {"type", f([](TFullSearch &s) { s.type = QStringLiteral("ct-4x10"); }), {QStringLiteral("W-1010"), QStringLiteral("X-200")}},
        {"type pattern", f([](TFullSearch &s) { s.type = QStringLiteral("CT-3%"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("w-101a")}},
        {"segregation", f([](TFullSearch &s) { s.segregation = QStringLiteral("LV"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("X-200")}},
        {"status", f([](TFullSearch &s) { s.status = QStringLiteral("ROU"); }), {QStringLiteral("W-101"), QStringLiteral("W-1010")}},
        {"project", f([](TFullSearch &s) { s.project = QStringLiteral("P2"); }), {QStringLiteral("W-1010"), QStringLiteral("X-200")}},
        {"contractor", f([](TFullSearch &s) { s.contractor = QStringLiteral("C1"); }), {QStringLiteral("W-101"), QStringLiteral("W-1010")}},
        {"discipline", f([](TFullSearch &s) { s.discipline = QStringLiteral("IN"); }), {QStringLiteral("W-1010"), QStringLiteral("X-200")}},
        {"system", f([](TFullSearch &s) { s.system = QStringLiteral("SYS1"); }), {QStringLiteral("W-101"), QStringLiteral("W-1010")}},
        {"has status PULL", f([](TFullSearch &s) { s.hasStatus = QStringLiteral("PULL"); }), {QStringLiteral("W-1010")}},
        {"has status ROU", f([](TFullSearch &s) { s.hasStatus = QStringLiteral("ROU"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-1010"), QStringLiteral("X-200")}},
        {"has status CR adds nothing", f([](TFullSearch &s) { s.hasStatus = QStringLiteral("CR"); }), kAll},
        {"routed length above 35", f([](TFullSearch &s) { s.lengths = {condition(QStringLiteral("ROUTED_LEN"), QStringLiteral(">"), 35.0)}; }),
         {QStringLiteral("W-1010")}},
        {"routed plus tara at least 33.5",
         f([](TFullSearch &s) { s.lengths = {condition(QStringLiteral("from_tara_len + routed_len + to_tara_len"), QStringLiteral(">="), 33.5)}; }),
         {QStringLiteral("W-101"), QStringLiteral("W-1010")}},
        {"max length empty", f([](TFullSearch &s) { s.lengths = {condition(QStringLiteral("MAX_LEN"), QStringLiteral("="), QVariant())}; }),
         {QStringLiteral("W-102")}},
        {"from node", f([](TFullSearch &s) { s.fromNode = QStringLiteral("N1"); }), {QStringLiteral("W-101"), QStringLiteral("W-102")}},
        {"from node pattern", f([](TFullSearch &s) { s.fromNode = QStringLiteral("n%"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("W-1010"), QStringLiteral("w-101a")}},
        {"from tag", f([](TFullSearch &s) { s.fromTag = QStringLiteral("P-101"); }), {QStringLiteral("W-101"), QStringLiteral("W-102")}},
        {"to node", f([](TFullSearch &s) { s.toNode = QStringLiteral("N3"); }), {QStringLiteral("W-101")}},
        {"to tag", f([](TFullSearch &s) { s.toTag = QStringLiteral("M-201"); }), {QStringLiteral("W-101"), QStringLiteral("w-101a")}},
        {"from or to tag", f([](TFullSearch &s) { s.fromToTag = QStringLiteral("P-101"); }),
         {QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("W-1010")}},
        {"from or to tag T% is literal", f([](TFullSearch &s) { s.fromToTag = QStringLiteral("T%"); }),
         {QStringLiteral("W-102"), QStringLiteral("w-101a")}},
        {"from or to tag P% is literal", f([](TFullSearch &s) { s.fromToTag = QStringLiteral("P%"); }), {}},
        {"from or to node", f([](TFullSearch &s) { s.fromToNode = QStringLiteral("N2"); }), {QStringLiteral("W-102"), QStringLiteral("w-101a")}},
        {"advanced filter", f([](TFullSearch &s) { s.extra = {condition(QStringLiteral("B.b_Pulled_length"), QStringLiteral(">"), 0.0)}; }),
         {QStringLiteral("W-1010")}},
        {"advanced filter with OR",
         f([](TFullSearch &s) {
             s.extra = {condition(QStringLiteral("B.b_Pulled_length"), QStringLiteral(">"), 0.0),
                        condition(QStringLiteral("B.b_Description"), QStringLiteral("LIKE"), QStringLiteral("feeder f%"), true)};
         }),
         {QStringLiteral("W-102"), QStringLiteral("W-1010")}},
        {"advanced filter text without case",
         f([](TFullSearch &s) { s.extra = {condition(QStringLiteral("B.b_To_equipment"), QStringLiteral("="), QStringLiteral("m-201"))}; }),
         {QStringLiteral("W-101"), QStringLiteral("w-101a")}},
        {"name, segregation and status",
         f([](TFullSearch &s) {
             s.name = QStringLiteral("W%");
             s.segregation = QStringLiteral("LV");
             s.status = QStringLiteral("CR");
         }),
         {QStringLiteral("W-102")}},
        {"type, literal tag and segregation",
         f([](TFullSearch &s) {
             s.type = QStringLiteral("CT-3X2.5");
             s.fromToTag = QStringLiteral("T%");
             s.segregation = QStringLiteral("HV");
         }),
         {QStringLiteral("w-101a")}},
        {"route like: segregation and both nodes",
         f([](TFullSearch &s) {
             s.name = QStringLiteral("%");
             s.segregation = QStringLiteral("LV");
             s.fromNode = QStringLiteral("N1");
             s.toNode = QStringLiteral("N3");
         }),
         {QStringLiteral("W-101")}},
        {"every kind at once",
         f([](TFullSearch &s) {
             s.name = QStringLiteral("W-10%");
             s.project = QStringLiteral("P1");
             s.contractor = QStringLiteral("C1");
             s.discipline = QStringLiteral("EL");
             s.system = QStringLiteral("SYS1");
             s.hasStatus = QStringLiteral("ROU");
             s.fromTag = QStringLiteral("P-101");
             s.toNode = QStringLiteral("N%");
             s.fromToNode = QStringLiteral("N3");
             s.lengths = {condition(QStringLiteral("ESTIMATED_LEN"), QStringLiteral("<="), 30.0)};
             s.extra = {condition(QStringLiteral("B.b_Cable_type"), QStringLiteral("LIKE"), QStringLiteral("CT-3%"))};
         }),
         {QStringLiteral("W-101")}},
    };
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const TCase &c : cases)
            QTest::addRow("%s: %s", qPrintable(engine), c.name) << engine << c.search << sorted(c.expected);
}

void TestCableTag::fullSearch()
{
    QFETCH(QString, engine);
    QFETCH(TFullSearch, search);
    QFETCH(QStringList, expected);
    auto db = Open(m_fixture, engine);
    const int errorsBefore = int(DbErrorList().size());
    const auto found = db->CableTag().LoadTableFullSearch(
        search.name, search.type, search.segregation, search.status, search.project, search.contractor,
        search.discipline, search.system, search.fromNode, search.fromTag, search.toNode, search.toTag,
        search.fromToNode, search.fromToTag, search.hasStatus, search.lengths, search.extra);
    QCOMPARE(DbErrorList().mid(errorsBefore), QStringList());
    QCOMPARE(names(found), expected);
}

void TestCableTag::refusedConditions()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const auto search = [&](const TSearchConditions &aLengths, const TSearchConditions &aExtra) {
        return db->CableTag().LoadTableFullSearch(QString(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                                  aLengths, aExtra);
    };
    const int errorsBefore = int(DbErrorList().size());
    // Nothing typed reaches the statement: unknown columns and comparisons are refused.
    QVERIFY(search({condition(QStringLiteral("ROUTED_LEN > 0 OR 1=1 --"), QStringLiteral(">"), 0.0)}, {}).empty());
    QVERIFY(search({condition(QStringLiteral("ROUTED_LEN"), QStringLiteral("> 0 OR 1=1 OR ROUTED_LEN >"), 0.0)}, {}).empty());
    QVERIFY(search({}, {condition(QStringLiteral("CABLE_NAME; DROP TABLE CABLE"), QStringLiteral("="), QStringLiteral("x"))}).empty());
    const QStringList errors = DbErrorList().mid(errorsBefore);
    QCOMPARE(errors.size(), 3);
    for (const QString &error : errors)
        QVERIFY2(error.startsWith(QStringLiteral("LoadFullSearch : ")), qPrintable(error));
    // A value is only ever a value: the text "0 OR 1=1" compares as text and finds nothing.
    QVERIFY(search({}, {condition(QStringLiteral("B.b_Remark"), QStringLiteral("="), QStringLiteral("0 OR 1=1"))}).empty());
    QCOMPARE(names(search({}, {})), kAll); // the table is still there
    // A status without a signature column cannot be searched for.
    QVERIFY(db->CableTag().LoadTableFullSearch({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                               QStringLiteral("TFT"), {}, {}).empty());
}

void TestCableTag::routedAndPlainSearches()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbCableTagTable &cables = db->CableTag();
    const QStringList routed{QStringLiteral("W-101"), QStringLiteral("W-1010"), QStringLiteral("X-200")};
    QCOMPARE(names(cables.LoadTableRoutedSeg(QString(), {}, {}, 100000)), routed);
    const auto two = cables.LoadTableRoutedSeg(QString(), {}, {}, 2);
    QCOMPARE(int(two.size()), 2);
    for (const auto &cable : two)
        QVERIFY(routed.contains(cable->CABLE_NAME));
    QCOMPARE(names(cables.LoadTableRoutedSeg(QStringLiteral("W%"), {QStringLiteral("HV"), QStringLiteral("MV")}, {}, 100000)),
             QStringList{QStringLiteral("W-1010")});
    QCOMPARE(names(cables.LoadTableRoutedSeg(QString(), {},
                                             {condition(QStringLiteral("ROUTED_LEN"), QStringLiteral(">="), 30.5)}, 100000)),
             sorted({QStringLiteral("W-101"), QStringLiteral("W-1010")}));

    QCOMPARE(names(cables.LoadTable(QString(), QString(), QString())), kAll);
    QCOMPARE(names(cables.LoadTable(QString(), QString(), QStringLiteral("CR"))),
             sorted({QStringLiteral("W-102"), QStringLiteral("w-101a")}));
    QCOMPARE(names(cables.LoadTable(QStringLiteral("W-10%"), QStringLiteral("LV"), QString())),
             sorted({QStringLiteral("W-101"), QStringLiteral("W-102")}));

    // The direction counts.
    QCOMPARE(names(cables.GetRoutedCablesByNodeSeqNo(N1, N3)), QStringList{QStringLiteral("W-101")});
    QCOMPARE(names(cables.GetRoutedCablesByNodeSeqNo(N3, N1)), QStringList{QStringLiteral("W-1010")});
    QCOMPARE(names(cables.GetRoutedCablesByNodeSeqNo(N1, N2)), QStringList()); // W-102 is not routed
    QCOMPARE(names(cables.LoadTableByFromToTag(TagP101)),
             sorted({QStringLiteral("W-101"), QStringLiteral("W-102"), QStringLiteral("W-1010")}));
}

void TestCableTag::singleCables()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbCableTagTable &cables = db->CableTag();

    const auto w101 = cables.GetBySeqNo(W101);
    QVERIFY(w101);
    QCOMPARE(w101->CABLE_NAME, QStringLiteral("W-101"));
    QCOMPARE(w101->FROM_TAG_NO, QStringLiteral("P-101"));
    QCOMPARE(w101->FROM_TAG_DESC, QStringLiteral("Cooling pump"));
    QCOMPARE(w101->FROM_TAG_LOC, QStringLiteral("L1"));
    QCOMPARE(w101->TO_TAG_NO, QStringLiteral("M-201"));
    QCOMPARE(w101->FROM_NODE_NO, QStringLiteral("N1"));
    QCOMPARE(w101->TO_NODE_LOC, QStringLiteral("L2"));
    QCOMPARE(w101->ROUTED_LEN, 30.5);
    QCOMPARE(w101->StRoutedBy, QStringLiteral("ENG"));
    QCOMPARE(w101->OpStLastUser, QStringLiteral("ENG"));
    QCOMPARE(w101->OpStLastMsg, QStringLiteral("Checked"));

    // A cable without ends: empty texts and keys 0.
    const auto x200 = cables.GetBySeqNo(X200);
    QVERIFY(x200);
    QCOMPARE(x200->FROM_TAG_NO, QString());
    QCOMPARE(x200->TO_TAG_DESC, QString());
    QCOMPARE(x200->FROM_NODE_LOC, QString());
    QCOMPARE(x200->FROM_TAG_SEQ_NO, 0);
    QCOMPARE(x200->TO_NODE_SEQ_NO, 0);
    QVERIFY(!cables.GetBySeqNo(999));

    QVERIFY(cables.Exists(QStringLiteral("x-200 ")));
    QVERIFY(!cables.Exists(QStringLiteral("X-20")));
    QVERIFY(!cables.GetByName(QString()));
    QCOMPARE(cables.GetByName(QStringLiteral("W-1010"))->CABLE_SEQ_NO, int(W1010));

    // The status of a shown cable follows a change made elsewhere.
    db->RunQuery(QStringLiteral("UPDATE CABLE SET ST_REL = 'BOSS', ST_HIST = 'line' WHERE CABLE_SEQ_NO = 1"));
    QVERIFY(w101->StReleasedBy.isEmpty());
    w101->DESCRIPTION = QStringLiteral("kept");
    cables.LoadCableStatus(*w101);
    QCOMPARE(w101->StReleasedBy, QStringLiteral("BOSS"));
    QCOMPARE(w101->StHistory, QStringLiteral("line"));
    QCOMPARE(w101->DESCRIPTION, QStringLiteral("kept"));
}

void TestCableTag::reportByTag()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    db->RunQuery(QStringLiteral("UPDATE CABLE SET DESCRIPTION = 'Fan #1 \"main\"' WHERE CABLE_SEQ_NO = 1"));
    QStringList lines = db->CableTag().LoadReportByFromToTag(QStringLiteral("m-201"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.first(), QStringLiteral("Cable name#Description#Cable type#Cable status#Segregation code#From tag#"
                                           "From tag desc#From tag location#From node#From node location#To tag#"
                                           "To tag desc#To tag location#To node#To node location#Estimated length#"
                                           "Routed length#Pulled length"));
    lines.removeFirst();
    std::sort(lines.begin(), lines.end());
    QCOMPARE(lines.first(), QStringLiteral("W-101#\"Fan #1 \"\"main\"\"\"#CT-3X2.5#ROU#LV#P-101#Cooling pump#L1#N1#L1#"
                                           "M-201#Fan motor#L2#N3#L2#30#30.5#0"));
    QCOMPARE(db->CableTag().LoadReportByFromToTag(QStringLiteral("P-999")).size(), 1);
}

static TTestRegistration<TestCableTag> registration;
#include "tst_cabletag.moc"
