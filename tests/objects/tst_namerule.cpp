// One name rule for every name or code that must be unique, on both engines and every save
// path: a second user who writes a name the first one has just written, in another letter case
// (also of a letter beyond A-Z, which SQLite's NOCASE does not fold) or as the name of a cable
// beside an equipment and back, is refused and nothing is stored twice; the saves check by
// themselves while a unique key waits for older duplicates; the demonstration project holds no
// duplicate natural key of any kind.
#include "CableWayType.h"
#include "DbDisciplineTable.h"
#include "DbNodeTable.h"
#include "DbSegregationTable.h"
#include "DbTagTable.h"
#include "DbTransaction.h"
#include "NaturalKey.h"
#include "Node.h"
#include "ObjectsFixture.h"
#include "OtherSession.h"
#include "SchemaUniqueKeys.h"
#include "TestProjectDb.h"
#include "TestRegistry.h"

#include <QSet>
#include <QtTest>

namespace {
// Writes one named record of aKind on aDb; the refusal, empty when written.
QString WriteNamed(TDbObj &aDb, const QString &aKind, const QString &aName)
{
    const QSqlDatabase con = aDb.SDACCon();
    const int before = int(DbErrorList().size());
    const auto logged = [&](int aResult) {
        return aResult == 0 ? QString() : DbErrorList().mid(before).join(QLatin1Char('\n'));
    };
    try {
        if (aKind == QStringLiteral("segregation"))
            return logged(aDb.Table<TDbSegregationTable>().Add(aName, QStringLiteral("d"), -1, 1));
        if (aKind == QStringLiteral("discipline"))
            return logged(aDb.Table<TDbDisciplineTable>().Add(aName, QStringLiteral("d")));
        if (aKind == QStringLiteral("equipment"))
            return logged(aDb.Table<TDbTagTable>().Add(aName, QStringLiteral("d"), QStringLiteral("PL"), QString(), QString(),
                                                       QString(), QString(), QString(), QString()));
        if (aKind == QStringLiteral("cable")) {
            TCable cable;
            cable.CABLE_NAME = aName;
            cable.CABLE_TYPE = QStringLiteral("CT10");
            cable.SEGREGATION_CODE = QStringLiteral("LV");
            TCable_Utils::SaveNewCable(con, cable, true);
        } else if (aKind == QStringLiteral("node")) {
            TNode node;
            node.node_no = aName;
            node.Save(con);
        } else if (aKind == QStringLiteral("node connection")) {
            const int a = TNode_Utils::GetNodeSeqNo(con, QStringLiteral("A"));
            const int b = TNode_Utils::GetNodeSeqNo(con, QStringLiteral("B"));
            AddConnection(con, aName, a, b);
        } else if (aKind == QStringLiteral("cableway type")) {
            TCableWayType type;
            type.CWT_NAME = aName;
            type.CWT_SHAPE_SEQ_NO = 0;
            type.CWT_DIAMETER = 50;
            TCableWayTypeUtils::SaveNewCablewayType(con, type);
        } else {
            qFatal("unknown kind");
        }
    } catch (const std::exception &error) {
        return ErrorText(error);
    }
    return {};
}

// The rows of the tables a kind writes whose name is aName by the rule.
int Holders(const QSqlDatabase &aCon, const QString &aKind, const QString &aName)
{
    static const QHash<QString, QStringList> columns{
        {QStringLiteral("segregation"), {QStringLiteral("SEGREGATION.SEGREGATION_CODE")}},
        {QStringLiteral("discipline"), {QStringLiteral("DISCIPLINE.DISCIPLINE_CODE")}},
        {QStringLiteral("equipment"), {QStringLiteral("TAG.TAG_NO"), QStringLiteral("CABLE.CABLE_NAME")}},
        {QStringLiteral("cable"), {QStringLiteral("TAG.TAG_NO"), QStringLiteral("CABLE.CABLE_NAME")}},
        {QStringLiteral("node"), {QStringLiteral("NODE.NODE_NO")}},
        {QStringLiteral("node connection"), {QStringLiteral("NODE_CONNECTION.NCO_NAME")}},
        {QStringLiteral("cableway type"), {QStringLiteral("CABLEWAY_TYPE.CWT_NAME")}},
    };
    int count = 0;
    for (const QString &column : columns.value(aKind)) {
        QSqlQuery query(aCon);
        query.exec(QStringLiteral("SELECT %1 FROM %2").arg(column.section(QLatin1Char('.'), 1), column.section(QLatin1Char('.'), 0, 0)));
        while (query.next())
            count += TrimText(query.value(0).toString()).toCaseFolded() == TrimText(aName).toCaseFolded() ? 1 : 0;
    }
    return count;
}

// Every natural key of the schema: table and column.
const QList<QPair<QString, QString>> &NaturalKeys()
{
    static const QList<QPair<QString, QString>> keys{
        {QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME")},
        {QStringLiteral("TAG"), QStringLiteral("TAG_NO")},
        {QStringLiteral("NODE"), QStringLiteral("NODE_NO")},
        {QStringLiteral("NODE_CONNECTION"), QStringLiteral("NCO_NAME")},
        {QStringLiteral("SEGREGATION"), QStringLiteral("SEGREGATION_CODE")},
        {QStringLiteral("CABLEWAY_TYPE"), QStringLiteral("CWT_NAME")},
        {QStringLiteral("CABLE_TYPE"), QStringLiteral("CABLE_TYPE")},
        {QStringLiteral("CABLE_SPEC"), QStringLiteral("CABLE_SPEC_CODE")},
        {QStringLiteral("CABLE_CODE"), QStringLiteral("CCO_CODE")},
        {QStringLiteral("FUNC_SYSTEM"), QStringLiteral("SYSTEM_NO")},
        {QStringLiteral("LOCATION"), QStringLiteral("LOCATION_CODE")},
        {QStringLiteral("DISCIPLINE"), QStringLiteral("DISCIPLINE_CODE")},
        {QStringLiteral("CONTRACTOR"), QStringLiteral("CONTRACTOR_CODE")},
        {QStringLiteral("PROJECT"), QStringLiteral("PROJECT_CODE")},
        {QStringLiteral("TAG_CATEGORY"), QStringLiteral("TAG_CATEGORY")},
        {QStringLiteral("CABLE_GLAND_TYPE"), QStringLiteral("GLAND_TYPE")},
        {QStringLiteral("CABLE_WIRE_COLOR"), QStringLiteral("WIRE_COLOR")},
        {QStringLiteral("DRUM"), QStringLiteral("DRUM_NAME")},
    };
    return keys;
}
} // namespace

class TestNameRule : public QObject
{
    Q_OBJECT

    TEngineFixture m_fixture;
    TDBSQLConnection m_link;
    std::unique_ptr<TDbObj> m_first;

    void openProject(const QString &aEngine)
    {
        m_link = NewProjectLink(m_fixture, aEngine);
        m_first = std::make_unique<TDbObj>();
        m_first->DbConnect(m_link);
        DomainSettings().Db = m_first.get();
        AddCodeRows(m_first->SDACCon());
        AddNode(m_first->SDACCon(), QStringLiteral("A"), 0, 0, 0);
        AddNode(m_first->SDACCon(), QStringLiteral("B"), 10, 0, 0);
    }

private Q_SLOTS:
    void init()
    {
        DbErrorList().clear();
        ShowDbErrors = false;
        CurrentDbUserId = QStringLiteral("ANNA");
    }
    void cleanup()
    {
        DomainSettings().Db = nullptr;
        m_first.reset();
    }

    void secondWriterRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("firstKind");
        QTest::addColumn<QString>("secondKind");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("secondName");
        const QList<QStringList> cases{
            {"segregation", "segregation", "ÄX", "äx"},
            {"segregation", "segregation", "LV2", "lv2"},
            {"discipline", "discipline", "Ü1", "ü1"},
            {"node connection", "node connection", "Öltrasse", "öltrasse"},
            {"node", "node", "N3", "n3"},
            {"node", "node", "Ölknoten", "ÖLKNOTEN"},
            {"cableway type", "cableway type", "Kanäle", "KANÄLE"},
            {"cable", "cable", "W-Öl", "w-öL"},
            {"equipment", "equipment", "P-Öl", "p-öl"},
            {"cable", "equipment", "W-101", "w-101"},
            {"equipment", "cable", "P-1", "p-1"},
        };
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
            for (const QStringList &c : cases)
                QTest::addRow("%s %s %s, %s %s", qPrintable(engine), qPrintable(c.at(0)), qPrintable(c.at(2)),
                              qPrintable(c.at(1)), qPrintable(c.at(3)))
                    << engine << c.at(0) << c.at(1) << c.at(2) << c.at(3);
    }
    // The second writer checks while the first one's transaction is still open.
    void secondWriterRefused()
    {
        QFETCH(QString, engine);
        QFETCH(QString, firstKind);
        QFETCH(QString, secondKind);
        QFETCH(QString, firstName);
        QFETCH(QString, secondName);
        openProject(engine);
        QString refusal;
        {
            TDbTransaction transaction(m_first->SDACCon());
            QCOMPARE(WriteNamed(*m_first, firstKind, firstName), QString());
            TOtherSession second(m_link, [&](TDbObj &aDb) {
                const QString answer = WriteNamed(aDb, secondKind, secondName);
                if (!answer.isEmpty())
                    throw TObjectError(answer);
            });
            WaitForBlockedSession(m_first->SDACCon());
            transaction.commit();
            refusal = second.join();
        }
        QVERIFY2(refusal.contains(QStringLiteral("already")), qPrintable(refusal));
        QCOMPARE(Holders(m_first->SDACCon(), secondKind, firstName), 1);
        // One's own name in another case stays one's own.
        QCOMPARE(WriteNamed(*m_first, firstKind, firstName + QStringLiteral("-2")), QString());
    }

    void renameOntoTakenNameRefused_data() { AddEngineRows(); }
    void renameOntoTakenNameRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        const QSqlDatabase con = m_first->SDACCon();
        const int n3 = AddNode(con, QStringLiteral("N3"), 20, 0, 0);
        const int n4 = AddNode(con, QStringLiteral("Ö4"), 30, 0, 0);
        TDbObj second;
        second.DbConnect(m_link);
        QCOMPARE(second.Node().UpdateName(n4, QStringLiteral("n3")), -2);
        QVERIFY2(DbErrorList().last().contains(QStringLiteral("The given name: n3 already exists in the database")),
                 qPrintable(DbErrorList().last()));
        QCOMPARE(second.Node().UpdateName(n3, QStringLiteral("ö4")), -2);
        QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO = 'N3'")), 1);
        // A node keeps its own name in another letter case.
        QCOMPARE(second.Node().UpdateName(n4, QStringLiteral("ö4")), 0);
        // Equipment renamed onto a cable, and back.
        AddCable(con, QStringLiteral("W-7"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
        QCOMPARE(WriteNamed(second, QStringLiteral("equipment"), QStringLiteral("P-7")), QString());
        const int tag = second.Table<TDbTagTable>().Get(QStringLiteral("P-7"))->TAG_SEQ_NO;
        QCOMPARE(second.Table<TDbTagTable>().UpdateName(tag, QStringLiteral("w-7")), -2);
        QCOMPARE(second.Table<TDbTagTable>().UpdateName(tag, QStringLiteral("p-7")), 0);
    }

    // An older project whose unique key could not be made: the saves still check by themselves.
    void savesCheckWithoutUniqueKey_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("index");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::addRow("%s cable", qPrintable(engine)) << engine << QStringLiteral("cable") << QStringLiteral("CABLE$CABLE_NAME");
            QTest::addRow("%s node", qPrintable(engine)) << engine << QStringLiteral("node") << QStringLiteral("NODE$NODE_NO");
            QTest::addRow("%s node connection", qPrintable(engine))
                << engine << QStringLiteral("node connection") << QStringLiteral("NODE_CONNECTION$NCO_NAME");
            QTest::addRow("%s segregation", qPrintable(engine))
                << engine << QStringLiteral("segregation") << QStringLiteral("SEGREGATION$SEGREGATION_CODE");
        }
    }
    void savesCheckWithoutUniqueKey()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, index);
        openProject(engine);
        const QSqlDatabase con = m_first->SDACCon();
        const TSqlDialect &dialect = TSqlDialect::forConnection(con);
        RunSql(con, QStringLiteral("DROP INDEX ") + dialect.quoteIdentifier(dialect.isPostgres() ? index.toLower() : index));
        QCOMPARE(WriteNamed(*m_first, kind, QStringLiteral("K-1")), QString());
        TDbObj second;
        second.DbConnect(m_link);
        const QString refusal = WriteNamed(second, kind, QStringLiteral("k-1"));
        QVERIFY2(refusal.contains(QStringLiteral("already")), qPrintable(refusal));
        QCOMPARE(Holders(con, kind, QStringLiteral("K-1")), 1);
    }

    // A transaction that checks more names than the server's lock table holds (an import, a
    // long batch) still runs: the name locks share a bounded set of keys.
    void manyNamesCheckedInOneTransaction_data() { AddEngineRows(); }
    void manyNamesCheckedInOneTransaction()
    {
        QFETCH(QString, engine);
        openProject(engine);
        const QSqlDatabase con = m_first->SDACCon();
        TDbTransaction transaction(con);
        int taken = 0;
        for (int i = 0; i < 20000; ++i)
            taken += TNaturalKey::Cable().Taken(con, QStringLiteral("N-%1").arg(i)) ? 1 : 0;
        transaction.commit();
        QCOMPARE(taken, 0);
    }

    // Older duplicate node names keep the node key from being made and are named.
    void duplicateNodeNamesReported_data() { AddEngineRows(); }
    void duplicateNodeNamesReported()
    {
        QFETCH(QString, engine);
        openProject(engine);
        const QSqlDatabase con = m_first->SDACCon();
        const TSqlDialect &dialect = TSqlDialect::forConnection(con);
        RunSql(con, QStringLiteral("DROP INDEX ") + dialect.quoteIdentifier(dialect.isPostgres() ? QStringLiteral("node$node_no")
                                                                                                 : QStringLiteral("NODE$NODE_NO")));
        AddNode(con, QStringLiteral("N-903"), 1, 1, 1);
        AddNode(con, QStringLiteral("n-903"), 2, 2, 2);
        const QStringList refused = TSchemaUniqueKeys::Ensure(con);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().compare(QStringLiteral("Node names used more than once: N-903"), Qt::CaseInsensitive) == 0,
                 qPrintable(refused.first()));
        RunSql(con, QStringLiteral("UPDATE NODE SET NODE_NO = 'N-904' WHERE x = 2"));
        QCOMPARE(TSchemaUniqueKeys::Ensure(con), QStringList());
        QVERIFY(WriteNamed(*m_first, QStringLiteral("node"), QStringLiteral("n-904")).contains(QStringLiteral("already")));
    }

    void demoHasNoDuplicateKeys_data() { AddEngineRows(); }
    void demoHasNoDuplicateKeys()
    {
        QFETCH(QString, engine);
        m_link = NewProjectLink(m_fixture, engine, TdbCreator::DemoScript);
        m_first = std::make_unique<TDbObj>();
        m_first->DbConnect(m_link);
        const QSqlDatabase con = m_first->SDACCon();
        QCOMPARE(TSchemaUniqueKeys::Ensure(con), QStringList());
        QStringList twice;
        QSet<QString> tagNames; // cables and equipment share one name space
        for (const auto &[table, column] : NaturalKeys()) {
            QSet<QString> seen;
            QSqlQuery query(con);
            QVERIFY2(query.exec(QStringLiteral("SELECT %1 FROM %2").arg(column, table)), qPrintable(table));
            while (query.next()) {
                const QString folded = TrimText(query.value(0).toString()).toCaseFolded();
                if (seen.contains(folded))
                    twice << table + QLatin1Char(' ') + query.value(0).toString();
                seen.insert(folded);
                if (table == QStringLiteral("CABLE") || table == QStringLiteral("TAG")) {
                    if (tagNames.contains(folded) && table == QStringLiteral("TAG"))
                        twice << QStringLiteral("CABLE and TAG ") + query.value(0).toString();
                    tagNames.insert(folded);
                }
            }
        }
        QCOMPARE(twice, QStringList());
    }
};

static TTestRegistration<TestNameRule> registration;
#include "tst_namerule.moc"
