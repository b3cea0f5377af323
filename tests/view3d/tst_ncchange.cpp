// Guards the node-connection changes made from the 3D view on both engines: a self-loop, a pair
// that already has a connection, an automatic name another connection holds and a connection
// with routed cables are refused with nothing written; a change saves name and nodes together,
// and a failure later in the same transaction (the segment lengths) leaves both as they were.
// Also the cable search's length filter: fixed columns and operators, "Routed + Tara" with a
// missing tara counted as 0.
#include "CableWay.h"
#include "NodeConnectionChange.h"
#include "TestClassRegistry.h"
#include "View3DCableSearch.h"
#include "View3DFixture.h"
#include "DbCableTagTable.h"
#include "StringUtils.h"

namespace {
// The separator "-" is what turns the nodes A and C into the automatic name A-C that the saved and
// the name clash rows expect.
const TConnectionNaming kNaming{QStringLiteral("-"), false};

// Holds the three values that a change must save or leave together. The defaulted comparison
// covers all of them, so one QCOMPARE notices a name saved without its node or the other way
// round.
struct TStoredConnection
{
    int from, to;
    QString name;
    bool operator==(const TStoredConnection &) const = default;
};

// Loads the row again instead of using an object the test already holds, so the result shows what
// was really written. The result of Load is dereferenced at once, so aKey must belong to an
// existing connection.
TStoredConnection Stored(const QSqlDatabase &aCon, int aKey)
{
    const auto nc = TNode_ConnectionUtils::Load(aCon, aKey);
    return {nc->NCO_FROM_NODE_SEQ_NO, nc->NCO_TO_NODE_SEQ_NO, nc->NCO_NAME};
}
} // namespace

class TestNodeConnectionChange : public QObject
{
    Q_OBJECT
private slots:
    // Six cases on two engines give twelve rows. The change text is more than a label:
    // endNodeChange compares it to choose its setup, so a case renamed here must be renamed there
    // too. An empty refusal means that the change must succeed.
    void endNodeChange_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        const std::pair<const char *, const char *> cases[] = {
            {"self-loop", "A Node connection cannot start and end at the same node"},
            {"existing pair", "The Node connection C-D already connects these nodes"},
            {"name clash", "Cannot change name\nThe given name: A-C already exists in the database"},
            {"routed cables", "Cannot change nodes on Node connection, as it contains routed cables"},
            {"lengths fail", "forced failure"},
            {"saved", ""}};
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
            for (const auto &[change, refusal] : cases)
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(change)))
                    << engine << QString::fromLatin1(change) << QString::fromLatin1(refusal);
    }
    // Each row works on a project of its own, because the rows add connections, cables and a
    // forced failure that would disturb one another.
    void endNodeChange()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        const QSqlDatabase con = db->SDACCon();
        const TNetwork n = BuildDrawingNetwork(con);
        // C-D is stored from C to D, while the existing pair row turns B-C into D-C. The refusal
        // therefore has to recognise the pair in either direction.
        AddConnection(con, QStringLiteral("C-D"), n.C, n.D);
        if (change == QLatin1String("name clash"))
            AddConnection(con, QStringLiteral("a-c"), n.B, n.D); // the same name in other letters
        // W1 is routed over S1 before the change is tried on A-B, so this row is the one where the
        // connection has a cable to protect.
        if (change == QLatin1String("routed cables")) {
            const int cable = AddCable(con, QStringLiteral("W1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
            TCable_Route::SaveNewRoute(con, cable, {n.S1});
        }
        // This setting is global. It is on only for the row that needs the segment lengths
        // written, and it is switched off again before the first check, since a failing QVERIFY
        // leaves the function at once.
        DomainSettings().AutomaticSegmentLength = change == QLatin1String("lengths fail");
        if (change == QLatin1String("lengths fail"))
            FailOn(con, QStringLiteral("CABLEWAY"), QStringLiteral("UPDATE"));
        // A-B gets a new to-end: A (a loop), else C; B-C gets D as from-end for the existing pair.
        const bool pair = change == QLatin1String("existing pair");
        const int key = pair ? n.BC : n.AB;
        TEndNodeChange endChange;
        endChange.fromEnd = pair;
        // Traced by row: the self-loop makes A-B into A-A, the existing pair makes B-C into D-C,
        // and each other row makes A-B into A-C. nodeNo must name the same node as nodeSeqNo, and
        // otherNodeNo the end that stays.
        endChange.nodeSeqNo = change == QLatin1String("self-loop") ? n.A : pair ? n.D : n.C;
        endChange.nodeNo = change == QLatin1String("self-loop") ? QStringLiteral("A") : pair ? QStringLiteral("D") : QStringLiteral("C");
        endChange.otherNodeNo = pair ? QStringLiteral("C") : QStringLiteral("A");
        endChange.automaticNaming = true;
        endChange.naming = kNaming;
        const TStoredConnection before = Stored(con, key);
        auto connection = TNode_ConnectionUtils::Load(con, key);
        const QString answer = TNodeConnectionChange::ChangeEndNode(con, *connection, endChange);
        DomainSettings().AutomaticSegmentLength = false;
        // An empty answer means success. Otherwise the expected refusal only has to occur
        // somewhere in the answer, so text around it does not matter.
        QVERIFY2(refusal.isEmpty() ? answer.isEmpty() : answer.contains(refusal), qPrintable(answer));
        if (!refusal.isEmpty()) {
            QCOMPARE(Stored(con, key), before);
            // The loaded object was handed to ChangeEndNode as well. After a refusal it must match
            // the untouched row, or later code would go on with nodes and a name that were not
            // saved.
            QCOMPARE((TStoredConnection{connection->NCO_FROM_NODE_SEQ_NO, connection->NCO_TO_NODE_SEQ_NO, connection->NCO_NAME}), before);
            return;
        }
        const TStoredConnection after{n.A, n.C, QStringLiteral("A-C")};
        QCOMPARE(Stored(con, key), after);
        QCOMPARE(connection->NCO_NAME, QStringLiteral("A-C"));
        DomainSettings().Db = nullptr;
    }

    // Surrounding spaces do not count: " A-B " is the present name and two spaces are an empty
    // one. Letter case counts only against the connection itself: b-c clashes with B-C, but A-B
    // may become a-B.
    void rename_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::newRow(qPrintable(engine + QStringLiteral(" unchanged"))) << engine << " A-B " << "The Node connection name has not changed";
            QTest::newRow(qPrintable(engine + QStringLiteral(" empty"))) << engine << "  " << "cannot be empty";
            QTest::newRow(qPrintable(engine + QStringLiteral(" other's name"))) << engine << "b-c" << "The given name: b-c already exists";
            QTest::newRow(qPrintable(engine + QStringLiteral(" own name in capitals"))) << engine << "a-B" << "";
            QTest::newRow(qPrintable(engine + QStringLiteral(" new"))) << engine << "Main run" << "";
        }
    }
    void rename()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        TDbObj &db = m_projects.project(engine);
        // The project of an engine is kept for all its rows, so the network is built only on the
        // first of them.
        if (!m_built.contains(engine)) {
            BuildDrawingNetwork(db.SDACCon());
            m_built << engine;
        }
        const QSqlDatabase con = db.SDACCon();
        // The lookup by name relies on the row before having put A-B back.
        const int key = TNode_ConnectionUtils::GetNCO_Seq_No_For(con, QStringLiteral("A-B"));
        auto connection = TNode_ConnectionUtils::Load(con, key);
        const QString answer = TNodeConnectionChange::Rename(con, *connection, name);
        QVERIFY2(refusal.isEmpty() ? answer.isEmpty() : answer.contains(refusal), qPrintable(answer));
        // The stored name is expected without surrounding spaces but otherwise as typed, so a-B is
        // kept in those letters.
        QCOMPARE(Stored(con, key).name, refusal.isEmpty() ? TrimText(name) : QStringLiteral("A-B"));
        // Gives the next row of this engine its starting name. After a refusal this writes the
        // name that is already stored.
        connection->NCO_NAME = QStringLiteral("A-B");
        TNode_ConnectionUtils::Update(con, *connection);
    }

    // Accepted and column are separate answers. Unusable text is refused, while type 0 or an
    // unknown operator is accepted without adding a condition. An empty column stands for no
    // condition added.
    void lengthCondition_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("length");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("no type") << 0 << ">" << "5" << true << "" << QVariant();
        QTest::newRow("maximum") << 1 << ">=" << "5,5" << true << "MAX_LEN" << QVariant(5.5);
        QTest::newRow("routed + tara") << 4 << "<" << " 12.5 " << true
                                       << "COALESCE(FROM_TARA_LEN, 0) + ROUTED_LEN + COALESCE(TO_TARA_LEN, 0)" << QVariant(12.5);
        QTest::newRow("empty text is 0") << 3 << "=" << "" << true << "ROUTED_LEN" << QVariant(0.0);
        QTest::newRow("Empty tests NULL") << 5 << "Empty" << "x" << true << "PULLED_LEN" << QVariant();
        QTest::newRow("negative") << 6 << ">" << "-1" << false << "" << QVariant();
        QTest::newRow("not a number") << 6 << ">" << "1x" << false << "" << QVariant();
        // The operator text must not end up in a condition, so this row expects an empty list
        // although the input is accepted.
        QTest::newRow("operator outside the list") << 6 << "; DROP" << "1" << true << "" << QVariant();
    }
    void lengthCondition()
    {
        QFETCH(int, type);
        QFETCH(QString, op);
        QFETCH(QString, length);
        QFETCH(bool, accepted);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        TSearchConditions conditions;
        QCOMPARE(TView3DCableSearch::AddLengthCondition(type, op, length, conditions), accepted);
        QCOMPARE(conditions.size(), column.isEmpty() ? 0 : 1);
        if (column.isEmpty())
            return;
        QCOMPARE(conditions.first().Column, column);
        // Compared before the number, because a null QVariant also converts to 0.0 and would pass
        // for a real length of 0.
        QCOMPARE(conditions.first().Value.isNull(), value.isNull());
        if (!value.isNull())
            QCOMPARE(conditions.first().Value.toDouble(), value.toDouble());
        // Ties the search to the table class: a column the search can produce must also be in the
        // list of expressions there.
        QVERIFY(TDbCableTagTable::LengthExpressions().contains(column));
    }

    // The schema stores a missing tara as 0 (NOT NULL DEFAULT 0); the sum still reads it as 0 if NULL.
    void routedPlusTaraCountsAMissingTaraAsZero_data() { AddEngineRows(); }
    void routedPlusTaraCountsAMissingTaraAsZero()
    {
        QFETCH(QString, engine);
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        const QSqlDatabase con = db->SDACCon();
        const TNetwork n = BuildDrawingNetwork(con);
        const int cable = AddCable(con, QStringLiteral("W-TARA"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
        TCable_Route::SaveNewRoute(con, cable, {n.S1});
        // The sum is 0 + 9 + 1 = 10. The figures are written after the route is saved, so that
        // saving it cannot replace them.
        RunSql(con, QStringLiteral("UPDATE CABLE SET ROUTED_LEN = 9, FROM_TARA_LEN = 0, TO_TARA_LEN = 1, ST_ROU = 'T' WHERE CABLE_SEQ_NO = %1").arg(cable));
        // Both operators are tried at exactly 10. ">=" finds the cable and ">" does not, which a
        // sum of 9 or 11 could not satisfy.
        for (const auto &[op, found] : {std::pair{">=", true}, std::pair{">", false}}) {
            TSearchConditions conditions;
            QVERIFY(TView3DCableSearch::AddLengthCondition(4, QString::fromLatin1(op), QStringLiteral("10"), conditions));
            const auto cables = db->CableTag().LoadTableRoutedSeg(QStringLiteral("W-%"), {}, conditions, 100);
            QCOMPARE(int(cables.size()), found ? 1 : 0);
        }
        DomainSettings().Db = nullptr;
    }

private:
    TProjectPerEngine m_projects;
    // Engines whose shared project already holds the network.
    QStringList m_built;
};

static TTestRegistration<TestNodeConnectionChange> registration;
#include "tst_ncchange.moc"
