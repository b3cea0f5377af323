// Guards the older generic table operations and the value and list loaders on both engines:
// names that are not the project's tables or columns and "#" values that are not NULL, a
// number or GETDATE() are refused before anything is written; values are bound and upper-cased
// as the operations promise; display rows are cut with their quoting undone.
#include "DBUtils.h"
#include "DbCableTagTable.h"
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestRegistry.h"
#include "UserInterface.h"

#include <QtTest>

using namespace GatewayProject;

namespace {
int columnCount(TDbObj &aDb, const QString &aTable)
{
    return aDb.ReturnQuery(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(aTable))->fieldCount();
}
} // namespace

class TestGeneric : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordOperations_data() { AddEngineRows(); }
    void recordOperations();
    void refusedNamesAndValues_data() { AddEngineRows(); }
    void refusedNamesAndValues();
    void nodesRoutesAndAudit_data() { AddEngineRows(); }
    void nodesRoutesAndAudit();
    void cableTypesOfASpecification_data() { AddEngineRows(); }
    void cableTypesOfASpecification();
    void valueAndListLoaders_data() { AddEngineRows(); }
    void valueAndListLoaders();
    void cutField();

private:
    TEngineFixture m_fixture;
};

void TestGeneric::recordOperations()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    QVERIFY(db->RecordExist(QStringLiteral("location"), QStringLiteral("location_code"), QStringLiteral("l2"), true));
    QVERIFY(!db->RecordExist(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_CODE"), QStringLiteral("L9"), true));
    QVERIFY(db->RecordExist(QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), QStringLiteral("4"), false));

    // PROJECT: PROJECT_CODE, DESCRIPTION and the audit columns; a quote is only a letter.
    const int columns = columnCount(*db, QStringLiteral("PROJECT"));
    QStringList values{QStringLiteral("p-o'neil"), QStringLiteral("Harbour"), QStringLiteral("#GETDATE()"),
                       QStringLiteral("eng"), QStringLiteral("#NULL"), QStringLiteral("#NULL")};
    while (values.size() < columns)
        values << QStringLiteral("#NULL");
    QVERIFY(db->RecordInsert(QStringLiteral("PROJECT"), values.mid(0, columns)));
    const auto row = db->ReturnQuery(QStringLiteral("SELECT * FROM PROJECT WHERE PROJECT_CODE = 'P-O''NEIL'"));
    QVERIFY(!row->eof());
    QCOMPARE(row->asString(QStringLiteral("DESCRIPTION")), QStringLiteral("HARBOUR"));
    QVERIFY(row->asDateTime(QStringLiteral("INSERTED_DATE")).isValid());

    // The first entry holds the key when the key column is no SEQ_NO column.
    QStringList update{QStringLiteral("ignored"), QStringLiteral("Quay"), QStringLiteral("#NULL"), QStringLiteral("#null")};
    while (update.size() < columns)
        update << QStringLiteral("#NULL");
    QVERIFY(db->RecordUpdate(QStringLiteral("PROJECT"), update, QStringLiteral("PROJECT_CODE"), QStringLiteral("p-o'neil")));
    QCOMPARE(db->ReturnQuery(QStringLiteral("SELECT DESCRIPTION FROM PROJECT WHERE PROJECT_CODE = 'P-O''NEIL'"))
                 ->asString(QStringLiteral("DESCRIPTION")),
             QStringLiteral("QUAY"));
    QVERIFY(db->RecordDelete(QStringLiteral("PROJECT"), QStringLiteral("PROJECT_CODE"), QStringLiteral("P-O'NEIL"), true));
    QVERIFY(!db->RecordExist(QStringLiteral("PROJECT"), QStringLiteral("PROJECT_CODE"), QStringLiteral("P-O'NEIL"), true));

    // A table whose first column is its identity key: the key is left out and numbered.
    const int nodeColumns = columnCount(*db, QStringLiteral("NODE"));
    QStringList node{QStringLiteral("n-new"), QStringLiteral("roof"), QStringLiteral("L1"), QStringLiteral("#1.5"),
                     QStringLiteral("#2"), QStringLiteral("#-3")};
    while (node.size() < nodeColumns - 1)
        node << QStringLiteral("#NULL");
    QVERIFY(db->RecordInsert(QStringLiteral("NODE"), node));
    const auto newNode = db->ReturnQuery(QStringLiteral("SELECT * FROM NODE WHERE NODE_NO = 'N-NEW'"));
    QVERIFY(newNode->asInteger(QStringLiteral("NODE_SEQ_NO")) > int(N7));
    QCOMPARE(newNode->asFloat(QStringLiteral("X")), 1.5);
    QCOMPARE(newNode->asFloat(QStringLiteral("Z")), -3.0);
}

void TestGeneric::refusedNamesAndValues()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const int locations = TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM LOCATION"));
    const QStringList location{QStringLiteral("L9"), QStringLiteral("x"), QStringLiteral("y")};
    QVERIFY(CaughtDbError([&] { db->RecordInsert(QStringLiteral("LOCATION; DROP TABLE CABLE"), location); }));
    QVERIFY(CaughtDbError([&] { db->RecordInsert(QStringLiteral("NO_SUCH_TABLE"), location); }));
    QVERIFY(CaughtDbError([&] {
        db->RecordExist(QStringLiteral("LOCATION"), QStringLiteral("1=1 OR LOCATION_CODE"), QStringLiteral("x"), true);
    }));
    QVERIFY(CaughtDbError([&] { db->RecordExist(QStringLiteral("LOCATION"), QStringLiteral("NO_COLUMN"), QStringLiteral("x"), true); }));
    QVERIFY(CaughtDbError([&] { db->RecordDelete(QStringLiteral("LOCATION"), QStringLiteral("LOCATION_SEQ_NO"), QStringLiteral("1 OR 1=1"), false); }));
    QStringList sneaky(columnCount(*db, QStringLiteral("LOCATION")), QStringLiteral("#NULL"));
    sneaky[1] = QStringLiteral("#(SELECT MAX(CABLE_NAME) FROM CABLE)");
    QVERIFY(CaughtDbError([&] { db->RecordInsert(QStringLiteral("LOCATION"), sneaky); }));
    QVERIFY(CaughtDbError([&] { db->RecordInsert(QStringLiteral("LOCATION"), {QStringLiteral("too few")}); }));
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM LOCATION")), locations);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE")), 5);

    QVERIFY(db->Run_SqlCommand(QString()));
    QVERIFY(!db->Run_SqlCommand(QStringLiteral("UPDATE NO_SUCH_TABLE SET X = 1")));
    QVERIFY(!db->DbErrorString.isEmpty());
    QVERIFY(db->Run_SqlCommand(QStringLiteral("UPDATE CABLE SET UPDATED_DATE = :pUPDATED_DATE, UPDATED_BY = :pUPDATED_BY "
                                              "WHERE CABLE_SEQ_NO = 1")));
    QVERIFY(db->DbErrorString.isEmpty());
    QCOMPARE(db->CableTag().GetBySeqNo(W101)->Modify.UPDATED_BY, CurrentDbUserId);
}

void TestGeneric::nodesRoutesAndAudit()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    auto *ui = new TRecordingUserInterface;
    SetUserInterface(std::unique_ptr<TUserInterface>(ui));
    QCOMPARE(db->NodeExist(QStringLiteral("n2")), int(N2));
    QCOMPARE(db->NodeExist(QStringLiteral("N99")), -1);
    const int created = db->NodeInsert(QStringLiteral("N99"), QStringLiteral("Roof"), 1, 2, 3);
    QVERIFY(created > int(N7));
    QCOMPARE(db->NodeInsert(QStringLiteral("n99"), QStringLiteral("again"), 0, 0, 0), created);
    QCOMPARE(ui->messages, QStringList{QStringLiteral("Node N99 already exist")});
    QVERIFY(db->NodeUpdate(created, QStringLiteral("N98"), QStringLiteral("Roof east"), 4, 5, 6));
    QCOMPARE(db->NodeExist(QStringLiteral("N98")), created);
    SetUserInterface(nullptr);

    QCOMPARE(db->CableRouteAdd(W102, S4, 1), 0);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE_ROUTE WHERE TAG_SEQ_NO = 2")), 1);
    const int errors = int(DbErrorList().size());
    QCOMPARE(db->CableRouteAdd(W102, S4, 2), -2); // the pair exists
    QVERIFY(DbErrorList().at(errors).startsWith(QStringLiteral("Add : ")));

    // The fixture's route rows carry no audit values: the insert pair fills them.
    QCOMPARE(db->SetInsertUpdateData(QStringLiteral("I"), QStringLiteral("CABLE_ROUTE")), 0);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE_ROUTE WHERE INSERTED_BY IS NULL "
                                                                "OR UPDATED_DATE IS NULL")),
             0);
    QCOMPARE(db->SetInsertUpdateData(QStringLiteral("U"), QStringLiteral("TAG")), 0);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM TAG WHERE UPDATED_BY IS NULL")), 0);
    QCOMPARE(db->SetInsertUpdateData(QStringLiteral("I"), QStringLiteral("TAG WHERE 1=1; --")), -2);
}

void TestGeneric::cableTypesOfASpecification()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    // SPEC1's types are used by cables: nothing goes.
    QVERIFY(!db->CableSpec_Type_wire_Delete(QStringLiteral("SPEC1")));
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE")), 2);
    Exec(*db, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE) VALUES (2, 'SPEC2')"));
    Exec(*db, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (3, 'CT-A', 2)"));
    Exec(*db, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (4, 'CT-B', 2)"));
    QVERIFY(db->CableSpec_Type_wire_Delete(QStringLiteral("spec2")));
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE")), 2);
    QVERIFY(!db->CableSpec_Type_wire_Delete(QStringLiteral("SPEC9")));
}

void TestGeneric::valueAndListLoaders()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const QSqlDatabase con = db->SDACCon();
    QCOMPARE(TDBUtils::GetString(con, QStringLiteral("SELECT NODE_NO FROM NODE WHERE NODE_SEQ_NO = 3")), QStringLiteral("N3"));
    QCOMPARE(TDBUtils::GetString(con, QStringLiteral("SELECT NODE_NO FROM NODE WHERE NODE_SEQ_NO = 99")), QString());
    QCOMPARE(TDBUtils::GetString(con, QStringLiteral("SELECT DESCRIPTION FROM LOCATION WHERE LOCATION_CODE = :anything"),
                                 QStringLiteral("L3")),
             QStringLiteral("Control room"));
    const auto missing = CaughtDbError([&] {
        TDBUtils::GetString(con, QStringLiteral("SELECT DESCRIPTION FROM LOCATION WHERE LOCATION_CODE = :c"), QStringLiteral("L9"));
    });
    QVERIFY(missing);
    QCOMPARE(missing->message(), QStringLiteral("Record Count = 0 ??"));

    TComboItems items;
    items.ItemIndex = 2;
    TDBUtils::LoadDataToComboBox(con, QStringLiteral("SELECT LOCATION_CODE FROM LOCATION ORDER BY LOCATION_CODE"), items, true);
    QCOMPARE(items.Texts, (QStringList{QStringLiteral(" = "), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}));
    QCOMPARE(items.ItemIndex, 2);
    TDBUtils::LoadDataToComboBoxNameValue(con, QStringLiteral("SELECT LOCATION_CODE FROM LOCATION ORDER BY LOCATION_CODE"), items,
                                          false);
    QCOMPARE(items.Texts.first(), QStringLiteral("L1  L1"));
    TDBUtils::LoadDataToComboBoxNameValue(
        con, QStringLiteral("SELECT LOCATION_CODE, DESCRIPTION FROM LOCATION ORDER BY LOCATION_CODE"), items, false);
    QCOMPARE(items.Texts.last(), QStringLiteral("L3  Control room"));
    items.ItemIndex = 5;
    TDBUtils::LoadDataToAdvCombobox(con, QStringLiteral("SELECT LOCATION_CODE, DESCRIPTION FROM LOCATION ORDER BY LOCATION_CODE"),
                                    items, true);
    QCOMPARE(items.Texts.at(1), QStringLiteral("L1 Pump house"));
    QCOMPARE(items.Values.at(1), QStringLiteral("L1"));
    QCOMPARE(items.Texts.first(), QString());
    QCOMPARE(items.ItemIndex, -1); // 5 is past the four items
}

void TestGeneric::cutField()
{
    QString row = QStringLiteral("\"Fan #1 \"\"main\"\"\" # W-101 #rest");
    QString field;
    TDbObj::CutField(row, field);
    QCOMPARE(field, QStringLiteral("Fan #1 \"main\""));
    QCOMPARE(row, QStringLiteral("W-101 #rest"));
    TDbObj::CutField(row, field);
    TDbObj::CutField(row, field);
    QCOMPARE(field, QStringLiteral("rest"));
    QCOMPARE(row, QString());
}

static TTestRegistration<TestGeneric> registration;
#include "tst_generic.moc"
