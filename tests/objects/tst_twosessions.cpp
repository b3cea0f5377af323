// Two users on one project at once, each with a session of their own: the second writer of a
// name, code or document number that the first one has just written gets the message the user
// is given for it and nothing is stored twice; the second of two saves of one record loaded by
// both is refused with who changed it and when, and nothing of the first save is lost. The
// second writer runs in a thread of its own while the first one's transaction is still open,
// so that its check cannot see the first row and only the database's unique key stands between.
#include "DbCableTagTable.h"
#include "DbNodeTable.h"
#include "DbSegregationTable.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "Drum.h"
#include "ObjectsFixture.h"
#include "OtherSession.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {

// Builds the cable in memory; nothing is stored until it goes to SaveNewCable. Both sessions take
// their cable from here, so the two records differ in nothing but the case of the name.
TCable newCable(const QString &aName)
{
    TCable cable;
    cable.CABLE_NAME = aName;
    cable.CABLE_TYPE = QStringLiteral("CT10");
    cable.SEGREGATION_CODE = QStringLiteral("LV");
    cable.POWER_FACTOR = 0.9;
    return cable;
}

} // namespace

// Qt Test runs init(), one data row of a test and cleanup() in turn, on one object of this class.
// Each test calls openProject() first, because first() and m_link have no use before it. Who is
// saving is set by the global CurrentDbUserId and not by the session, so a test switches that name
// whenever the other user takes over.
class TestTwoSessions : public QObject
{
    Q_OBJECT

    TEngineFixture m_fixture;
    // Kept after openProject() so that a test can connect its second session to the same project
    // as the first.
    TDBSQLConnection m_link;
    // Owns the first session. DomainSettings().Db holds a plain pointer to it between
    // openProject() and cleanup().
    std::unique_ptr<TDbObj> m_first;

    // Dereferences m_first, so it may be called only after openProject(). Copies of a QSqlDatabase
    // refer to the same connection, so what one call writes inside a transaction belongs to that
    // transaction in the next call too.
    QSqlDatabase first() { return m_first->SDACCon(); }

    void openProject(const QString &aEngine)
    {
        m_link = NewProjectLink(m_fixture, aEngine);
        m_first = std::make_unique<TDbObj>();
        m_first->DbConnect(m_link);
        DomainSettings().Db = m_first.get();
        // Goes through first(), so it has to come after the connect.
        AddCodeRows(first());
    }

private Q_SLOTS:
    void init()
    {
        // The error list is global and the tests look at its last entry or search its whole text,
        // so a message left by an earlier row could satisfy a check wrongly.
        DbErrorList().clear();
        ShowDbErrors = false;
        // Several tests leave the name at BERT, while the first save of each stale-save test is
        // expected to be recorded as ANNA's.
        CurrentDbUserId = QStringLiteral("ANNA");
    }
    void cleanup()
    {
        // The global pointer is cleared before the object behind it is destroyed, so that it never
        // dangles.
        DomainSettings().Db = nullptr;
        m_first.reset();
    }

    // Qt Test calls the function with the _data suffix before the test of the same name and then
    // runs that test once for each row. The rows supply the engine column that QFETCH reads.
    void cableNameWrittenOnce_data() { AddEngineRows(); }
    void cableNameWrittenOnce()
    {
        QFETCH(QString, engine);
        openProject(engine);
        TCable cable = newCable(QStringLiteral("W-DUP"));
        QString secondError;
        {
            // The inner block limits the transaction's life: the checks after it read committed
            // data.
            TDbTransaction transaction(first());
            // The last argument is false here, where a transaction is already open around the
            // call, and true in the second session, which has none of its own.
            TCable_Utils::SaveNewCable(first(), cable, false);
            TOtherSession second(m_link, [](TDbObj &aDb) {
                // The lower-case spelling makes the test cover case as well: w-dup has to clash
                // with W-DUP.
                TCable other = newCable(QStringLiteral("w-dup"));
                TCable_Utils::SaveNewCable(aDb.SDACCon(), other, true);
            });
            // Has to stand before the commit. If the first session committed earlier, the second
            // one's own check could already find the row, and the path through the unique key
            // would go untested.
            WaitForBlockedSession(first());
            transaction.commit();
            // join() must follow the commit. The second session waits for this transaction to end,
            // so joining earlier would leave the two waiting for each other. It returns the text
            // of the error that ended the second session's work.
            secondError = second.join();
        }
        QCOMPARE(secondError, QStringLiteral("Save new cable failed.\r\nThe name is already used."));
        QCOMPARE(IntOf(first(), QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_NAME = 'W-DUP'")), 1);
    }

    // A segregation code, a document number and a node-connection name.
    void codeAndNumbersWrittenOnce_data() { AddEngineRows(); }
    void codeAndNumbersWrittenOnce()
    {
        QFETCH(QString, engine);
        openProject(engine);
        // The cable and the three nodes are written before the transaction opens, so the second
        // session can see them and refer to their keys.
        const int tag = AddCable(first(), QStringLiteral("W-DOC"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
        const int a = AddNode(first(), QStringLiteral("A"), 0, 0, 0);
        const int b = AddNode(first(), QStringLiteral("B"), 10, 0, 0);
        const int c = AddNode(first(), QStringLiteral("C"), 20, 0, 0);
        // The second thread writes both results through the lambda's reference capture, so they
        // are read only after join() has returned.
        int secondCode = 0;
        int secondDoc = 0;
        {
            TDbTransaction transaction(first());
            QCOMPARE(m_first->Table<TDbSegregationTable>().Add(QStringLiteral("HV"), QStringLiteral("High"), -1, 1), 0);
            QCOMPARE(m_first->Table<TDbTagDocTable>().Add(tag, QStringLiteral("a.pdf"), QStringLiteral("A"), QString(),
                                                          QStringLiteral("CABLE")),
                     0);
            AddConnection(first(), QStringLiteral("NC-1"), a, b);
            // The three writes run one after another and fail in different ways. Add reports a
            // refusal by its return value, so the work goes on to the document; AddConnection ends
            // with an error, which is what join() returns. It therefore has to stay last, or the
            // writes after it would not run.
            TOtherSession second(m_link, [&](TDbObj &aDb) {
                secondCode = aDb.Table<TDbSegregationTable>().Add(QStringLiteral("hv"), QStringLiteral("high"), -1, 2);
                secondDoc = aDb.Table<TDbTagDocTable>().Add(tag, QStringLiteral("b.pdf"), QStringLiteral("B"), QString(),
                                                            QStringLiteral("CABLE"));
                // The nodes are b and c where the first connection has a and b, so the name is the
                // only thing the two connections share in full.
                AddConnection(aDb.SDACCon(), QStringLiteral("nc-1"), b, c);
            });
            WaitForBlockedSession(first());
            transaction.commit();
            QCOMPARE(second.join(),
                     QStringLiteral("Cannot create or update Node connection\r\nA Connection with the name: nc-1 already exists"));
        }
        QCOMPARE(IntOf(first(), QStringLiteral("SELECT count(*) FROM NODE_CONNECTION")), 1);
        QCOMPARE(secondCode, -2);
        // The whole list is searched and not its last entry, because the refused code is followed
        // by further writes that may add messages of their own.
        QVERIFY2(DbErrorList().join(QLatin1Char('\n')).contains(QStringLiteral("exists already")),
                 qPrintable(DbErrorList().join(QLatin1Char('\n'))));
        QCOMPARE(IntOf(first(), QStringLiteral("SELECT count(*) FROM SEGREGATION WHERE SEGREGATION_CODE = 'HV'")), 1);
        // The second document drew the number again once the first one's stood.
        QCOMPARE(secondDoc, 0);
        QSqlQuery numbers(first());
        // Ordering by number fixes the order of the list compared below. a.pdf took number 1 in
        // the open transaction, so b.pdf has to end up with 2, although 1 was the next number it
        // could see while the first row was uncommitted.
        QVERIFY(numbers.exec(QStringLiteral("SELECT FILE_NAME, FILE_NO FROM TAG_DOC WHERE TAG_SEQ_NO = %1 ORDER BY FILE_NO").arg(tag)));
        QStringList stored;
        while (numbers.next())
            stored << numbers.value(0).toString() + QLatin1Char('=') + numbers.value(1).toString();
        QCOMPARE(stored, (QStringList{QStringLiteral("a.pdf=1"), QStringLiteral("b.pdf=2")}));
    }

    void renameToTakenNameRefused_data() { AddEngineRows(); }
    // No thread is needed here: K3 is already stored when the second session tries to take its
    // name, so the clash can be seen before writing.
    void renameToTakenNameRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        AddCable(first(), QStringLiteral("K3"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
        const int k4 = AddCable(first(), QStringLiteral("K4"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
        TDbObj second;
        second.DbConnect(m_link);
        const TDbCableTagTable &cables = second.CableTag();
        std::unique_ptr<TDbCableTag> loaded = cables.GetBySeqNo(k4);
        QVERIFY(loaded);
        loaded->CABLE_NAME = QStringLiteral("k3");
        QCOMPARE(cables.Update(k4, *loaded), -2);
        QVERIFY2(DbErrorList().last().contains(QStringLiteral("Cannot change name\r\nThe given name: k3 already exists in the database")),
                 qPrintable(DbErrorList().last()));
        // Reads the row again through the first session, because the object in memory already
        // carries the refused name.
        QCOMPARE(TCable_Utils::GetCableFromDb(first(), k4)->CABLE_NAME, QStringLiteral("K4"));
        // Its own name in another case, and a free name, are fine.
        loaded->CABLE_NAME = QStringLiteral("k4");
        // The cable's own row matches k4 when case is ignored, so the search for a taken name must
        // leave out the record being saved.
        QCOMPARE(cables.Update(k4, *loaded), 0);
        loaded->CABLE_NAME = QStringLiteral("K5");
        // The same object is saved again without a reload, so the stamp it holds after the
        // previous update has to be accepted.
        QCOMPARE(cables.Update(k4, *loaded), 0);
        QCOMPARE(TCable_Utils::GetCableFromDb(first(), k4)->CABLE_NAME, QStringLiteral("K5"));
    }

    void staleSaveRefused_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("gateway"); // the cable gateway's save, or the cable object's
        // Two engines times two ways of saving give four rows, with the object row before the
        // gateway row for each engine.
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
            for (const bool gateway : {false, true})
                QTest::addRow("%s %s", qPrintable(engine), gateway ? "gateway" : "object") << engine << gateway;
    }
    void staleSaveRefused()
    {
        QFETCH(QString, engine);
        QFETCH(bool, gateway);
        openProject(engine);
        const int key = AddCable(first(), QStringLiteral("W-7"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
        TDbObj secondDb;
        secondDb.DbConnect(m_link);
        // Refers to the connection of secondDb, which therefore has to outlive it.
        const QSqlDatabase second = secondDb.SDACCon();
        // Both load the cable; Anna saves a new description, then Bert a new remark.
        std::unique_ptr<TCable> annas = TCable_Utils::GetCableFromDb(first(), key);
        std::unique_ptr<TCable> berts = TCable_Utils::GetCableFromDb(second, key);
        // Bert's copy is loaded in both forms before Anna saves, so whichever one the row uses
        // carries the old stamp.
        std::unique_ptr<TDbCableTag> bertsRow = secondDb.CableTag().GetBySeqNo(key);
        annas->DESCRIPTION = QStringLiteral("Anna's description");
        TCable_Utils::UpdateCable(first(), *annas, true);
        // Switched after Anna's save, which has to be recorded under her name, and before Bert's
        // attempt.
        CurrentDbUserId = QStringLiteral("BERT");
        QString refusal;
        // The two ways report a refusal differently: the gateway returns -2 and leaves the text in
        // DbErrorList, while the cable object throws and errorOf picks up the message.
        if (gateway) {
            bertsRow->REMARK = QStringLiteral("Bert's remark");
            QCOMPARE(secondDb.CableTag().Update(key, *bertsRow), -2);
            refusal = DbErrorList().last();
        } else {
            berts->REMARK = QStringLiteral("Bert's remark");
            refusal = errorOf([&] { TCable_Utils::UpdateCable(second, *berts, true); });
        }
        // Anna's save writes its new stamp back into her object, so this is the time the refusal
        // has to name, to the second.
        const QString when = annas->UPDATED_DATE.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(refusal.contains(QStringLiteral("The cable has been changed by ANNA on %1 since it was loaded.").arg(when)),
                 qPrintable(refusal));
        std::unique_ptr<TCable> stored = TCable_Utils::GetCableFromDb(first(), key);
        QCOMPARE(stored->DESCRIPTION, QStringLiteral("Anna's description"));
        // QString compares a null string equal to an empty one, so the check holds whichever of
        // the two the load gives.
        QCOMPARE(stored->REMARK, QString());
        QCOMPARE(stored->UPDATED_BY, QStringLiteral("ANNA"));

        // Bert reloads and saves again; then saves once more with the stamp his save gave back.
        if (gateway) {
            bertsRow = secondDb.CableTag().GetBySeqNo(key);
            bertsRow->REMARK = QStringLiteral("Bert's remark");
            QCOMPARE(secondDb.CableTag().Update(key, *bertsRow), 0);
            bertsRow->REMARK = QStringLiteral("Bert's second remark");
            // No reload in between: the first save has to refresh the stamp in bertsRow, or this
            // one would be refused as changed by Bert himself.
            QCOMPARE(secondDb.CableTag().Update(key, *bertsRow), 0);
        } else {
            berts = TCable_Utils::GetCableFromDb(second, key);
            berts->REMARK = QStringLiteral("Bert's remark");
            TCable_Utils::UpdateCable(second, *berts, true);
            berts->REMARK = QStringLiteral("Bert's second remark");
            TCable_Utils::UpdateCable(second, *berts, true);
        }
        stored = TCable_Utils::GetCableFromDb(first(), key);
        // Bert's reload brought in Anna's description, so it must survive both of his saves.
        QCOMPARE(stored->DESCRIPTION, QStringLiteral("Anna's description"));
        QCOMPARE(stored->REMARK, QStringLiteral("Bert's second remark"));
        QCOMPARE(stored->UPDATED_BY, QStringLiteral("BERT"));

        // A cable deleted meanwhile is not brought back.
        QString error;
        QVERIFY(TCable_Utils::DeleteCable(first(), key, error));
        stored->REMARK = QStringLiteral("late");
        // stored was loaded after Bert's last save and its stamp is up to date, so the refusal can
        // come only from the missing row.
        QVERIFY(errorOf([&] { TCable_Utils::UpdateCable(second, *stored, true); }).contains(QStringLiteral("deleted")));
        QCOMPARE(IntOf(first(), QStringLiteral("SELECT count(*) FROM CABLE")), 0);
    }

    void staleConnectionSaveRefused_data() { AddEngineRows(); }
    void staleConnectionSaveRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        const int a = AddNode(first(), QStringLiteral("A"), 0, 0, 0);
        const int b = AddNode(first(), QStringLiteral("B"), 10, 0, 0);
        const int key = AddConnection(first(), QStringLiteral("NC-1"), a, b);
        TDbObj secondDb;
        secondDb.DbConnect(m_link);
        const auto save = [](const QSqlDatabase &aCon, TNode_Connection &aConnection, const QString &aDescription) {
            // The loaded stamp is copied before the fields are overwritten, because Update needs
            // the old values to tell whether the row has changed and the new ones to store. Taken
            // later, it would hold the new time and user and match no stored row.
            const TDbModify loaded{aConnection.NCO_INSERTED_DATE, aConnection.NCO_INSERTED_BY, aConnection.NCO_UPDATED_DATE,
                                   aConnection.NCO_UPDATED_BY};
            aConnection.NCO_DESCRIPTION = aDescription;
            aConnection.NCO_UPDATED_DATE = QDateTime::currentDateTime();
            aConnection.NCO_UPDATED_BY = CurrentDbUserId;
            TNode_ConnectionUtils::Update(aCon, aConnection, loaded);
        };
        std::unique_ptr<TNode_Connection> annas = TNode_ConnectionUtils::Load(first(), key);
        std::unique_ptr<TNode_Connection> berts = TNode_ConnectionUtils::Load(secondDb.SDACCon(), key);
        save(first(), *annas, QStringLiteral("Anna's"));
        CurrentDbUserId = QStringLiteral("BERT");
        QString refusal;
        try {
            save(secondDb.SDACCon(), *berts, QStringLiteral("Bert's"));
        } catch (const TDbError &error) {
            refusal = error.message();
        }
        QVERIFY2(refusal.startsWith(QStringLiteral("The node connection has been changed by ANNA on ")), qPrintable(refusal));
        QCOMPARE(TNode_ConnectionUtils::Load(first(), key)->NCO_DESCRIPTION, QStringLiteral("Anna's"));
        // The reload is necessary: save() has already put a new time and user into the old object,
        // although the database refused them.
        berts = TNode_ConnectionUtils::Load(secondDb.SDACCon(), key);
        save(secondDb.SDACCon(), *berts, QStringLiteral("Bert's"));
        QCOMPARE(TNode_ConnectionUtils::Load(first(), key)->NCO_DESCRIPTION, QStringLiteral("Bert's"));
    }

    void staleEquipmentSaveRefused_data() { AddEngineRows(); }
    void staleEquipmentSaveRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        RunSql(first(), QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('P-1', 'PL')"));
        TDbObj secondDb;
        secondDb.DbConnect(m_link);
        const std::unique_ptr<TDbTag> loaded = m_first->Table<TDbTagTable>().Get(QStringLiteral("P-1"));
        QVERIFY(loaded);
        // Each session keeps a stamp of its own, while the key comes from the one loaded record.
        TDbModify annas = loaded->Modify;
        TDbModify berts = secondDb.Table<TDbTagTable>().Get(QStringLiteral("P-1"))->Modify;
        // The stamp is passed by address, so Update can compare it with the row and, after a
        // successful save, put the new one in its place.
        const auto save = [&](TDbObj &aDb, TDbModify &aStamp, const QString &aDescription) {
            return aDb.Table<TDbTagTable>().Update(loaded->TAG_SEQ_NO, QStringLiteral("P-1"), aDescription, QString(), QString(),
                                                   QString(), QString(), &aStamp);
        };
        QCOMPARE(save(*m_first, annas, QStringLiteral("Anna's pump")), 0);
        CurrentDbUserId = QStringLiteral("BERT");
        QCOMPARE(save(secondDb, berts, QStringLiteral("Bert's pump")), -2);
        QVERIFY2(DbErrorList().last().contains(QStringLiteral("The equipment has been changed by ANNA on ")),
                 qPrintable(DbErrorList().last()));
        QCOMPARE(m_first->Table<TDbTagTable>().Get(QStringLiteral("P-1"))->DESCRIPTION, QStringLiteral("Anna's pump"));
        CurrentDbUserId = QStringLiteral("ANNA");
        // Works without a reload because Anna's first save refreshed annas; Bert's refused attempt
        // must not have touched the row's stamp.
        QCOMPARE(save(*m_first, annas, QStringLiteral("Anna's second pump")), 0);
        QCOMPARE(secondDb.Table<TDbTagTable>().Get(QStringLiteral("P-1"))->DESCRIPTION, QStringLiteral("Anna's second pump"));
    }

    void staleNodeSaveRefused_data() { AddEngineRows(); }
    void staleNodeSaveRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        const int node = AddNode(first(), QStringLiteral("N1"), 0, 0, 0);
        TDbObj secondDb;
        secondDb.DbConnect(m_link);
        TDbModify annas = m_first->Node().GetBySeqNo(node)->Modify;
        TDbModify berts = secondDb.Node().GetBySeqNo(node)->Modify;
        // The name stays N1 in both saves, so Bert's -2 cannot come from a name clash.
        QCOMPARE(m_first->Node().Update(node, QStringLiteral("N1"), QStringLiteral("Anna's"), QString(), &annas), 0);
        CurrentDbUserId = QStringLiteral("BERT");
        QCOMPARE(secondDb.Node().Update(node, QStringLiteral("N1"), QStringLiteral("Bert's"), QString(), &berts), -2);
        QVERIFY2(DbErrorList().last().contains(QStringLiteral("The node has been changed by ANNA on ")),
                 qPrintable(DbErrorList().last()));
        QCOMPARE(secondDb.Node().GetBySeqNo(node)->DESCRIPTION, QStringLiteral("Anna's"));
    }

    void staleDrumSaveRefused_data() { AddEngineRows(); }
    void staleDrumSaveRefused()
    {
        QFETCH(QString, engine);
        openProject(engine);
        TDrum drum;
        drum.DRUM_NAME = QStringLiteral("D-1");
        drum.CABLE_TYPE = QStringLiteral("CT10");
        drum.LENGTH = 500;
        drum.SaveNew(first());
        TDbObj secondDb;
        secondDb.DbConnect(m_link);
        // Relies on SaveNew having put the new key into drum.
        std::unique_ptr<TDrum> annas = TDrum_Utils::GetDrum(first(), drum.DRUM_SEQ_NO);
        std::unique_ptr<TDrum> berts = TDrum_Utils::GetDrum(secondDb.SDACCon(), drum.DRUM_SEQ_NO);
        annas->LENGTH = 450;
        annas->Update(first());
        CurrentDbUserId = QStringLiteral("BERT");
        // Anna changed the length and Bert changes the remark. The save is refused all the same,
        // since the stamp covers the whole record and not single fields.
        berts->Remark = QStringLiteral("Bert's remark");
        QString refusal;
        try {
            berts->Update(secondDb.SDACCon());
        } catch (const TDbError &error) {
            refusal = error.message();
        }
        QVERIFY2(refusal.contains(QStringLiteral("The drum has been changed by ANNA on %1")
                                      .arg(annas->UPDATED_DATE.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))),
                 qPrintable(refusal));
        // Bert's object still holds the length 500, so a stored 450 shows that his stale copy did
        // not overwrite Anna's.
        QCOMPARE(TDrum_Utils::GetDrum(first(), drum.DRUM_SEQ_NO)->LENGTH, 450.0);
        // Anna saves again with the stamp her first save gave back.
        CurrentDbUserId = QStringLiteral("ANNA");
        annas->LENGTH = 400;
        annas->Update(first());
        // Read through the second session, which shows that the length 400 was committed and is
        // visible outside Anna's connection.
        QCOMPARE(TDrum_Utils::GetDrum(secondDb.SDACCon(), drum.DRUM_SEQ_NO)->LENGTH, 400.0);
    }
};

static TTestRegistration<TestTwoSessions> registration;
#include "tst_twosessions.moc"
