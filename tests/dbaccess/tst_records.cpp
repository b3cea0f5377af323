// Guards the record classes: defaults the gateways rely on, the audit stamp, lengths, terminal
// ids, and the DB_USER access text (rights from permissions; the password kept as a digest).
#include "DbTypesUnit.h"
#include "DbUnit.h"
#include "StringUtils.h"
#include "TestRegistry.h"

#include <QtTest>

class TestRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newCableDefaults();
    void totalLength_data();
    void totalLength();
    void auditStamp();
    void termRowId_data();
    void termRowId();
    void termPoint();
    void userRights_data();
    void userRights();
    void accessTextKeepsNoReadablePassword();
    void oldReadableAccessIsAccepted();
    void damagedAccessGivesNoRights();
    void naturalSort();
    void displayRows();
    void changedData();
};

void TestRecords::newCableDefaults()
{
    const TDbCable cable;
    QCOMPARE(cable.CABLE_SEQ_NO, -1);
    for (const double length : {cable.FROM_TARA_LEN, cable.TO_TARA_LEN, cable.MAX_LEN, cable.ESTIMATED_LEN,
                                cable.ROUTED_LEN, cable.PULLED_LEN, cable.INSTALLED_LEN})
        QCOMPARE(length, -1.0);
    for (const int key : {cable.FROM_TAG_SEQ_NO, cable.TO_TAG_SEQ_NO, cable.FROM_NODE_SEQ_NO, cable.TO_NODE_SEQ_NO,
                          cable.FROM_GLAND_SEQ_NO, cable.TO_GLAND_SEQ_NO})
        QCOMPARE(key, -1);
    QCOMPARE(cable.CABLE_DRUM_SEQ_NO, 0);
    QCOMPARE(cable.CURR_CORR_FACTOR, 1.0);
    QCOMPARE(cable.POWER_FACTOR, 1.0);
    QCOMPARE(int(cable.StatusSet.size()), 21);
    QVERIFY(std::none_of(cable.StatusSet.begin(), cable.StatusSet.end(), [](bool aSet) { return aSet; }));
    QCOMPARE(cable.GetMainStatus(), QStringLiteral("CR"));
}

void TestRecords::totalLength_data()
{
    QTest::addColumn<double>("installed");
    QTest::addColumn<double>("pulled");
    QTest::addColumn<double>("routed");
    QTest::addColumn<double>("estimated");
    QTest::addColumn<double>("expected");
    QTest::newRow("routed plus tara") << 0.0 << 0.0 << 40.0 << 100.0 << 45.0;
    QTest::newRow("unrouted: estimated") << -1.0 << -1.0 << -1.0 << 100.0 << 100.0;
    QTest::newRow("pulled wins over routed") << 0.0 << 52.5 << 40.0 << 100.0 << 52.5;
    QTest::newRow("installed wins") << 51.0 << 52.5 << 40.0 << 100.0 << 51.0;
}

void TestRecords::totalLength()
{
    QFETCH(double, installed);
    QFETCH(double, pulled);
    QFETCH(double, routed);
    QFETCH(double, estimated);
    QFETCH(double, expected);
    TDbCable cable;
    cable.INSTALLED_LEN = installed;
    cable.PULLED_LEN = pulled;
    cable.ROUTED_LEN = routed;
    cable.ESTIMATED_LEN = estimated;
    cable.FROM_TARA_LEN = 2;
    cable.TO_TARA_LEN = 3;
    QCOMPARE(cable.GetTotalLen(), expected);
}

void TestRecords::auditStamp()
{
    const QString saved = CurrentDbUserId;
    QCOMPARE(CurrentDbUserId, kPlaceholderDbUserId);
    TDbModify stamp;
    QCOMPARE(stamp.GetInsertedDateAsStr(), QString());
    CurrentDbUserId = QStringLiteral("ENG1");
    stamp.SetData();
    QCOMPARE(stamp.INSERTED_BY, QStringLiteral("ENG1"));
    QVERIFY(stamp.INSERTED_DATE.isValid());
    QVERIFY(stamp.UPDATED_BY.isEmpty());
    CurrentDbUserId = QStringLiteral("ENG2");
    stamp.SetData();
    QCOMPARE(stamp.INSERTED_BY, QStringLiteral("ENG1"));
    QCOMPARE(stamp.UPDATED_BY, QStringLiteral("ENG2"));
    CurrentDbUserId = saved;
    QVERIFY(stamp.GetAsText().startsWith(QStringLiteral("Created date ") + stamp.GetInsertedDateAsStr()
                                         + QStringLiteral("   by   ENG1.       Updated date ")));
    QVERIFY(stamp.GetAsText().endsWith(QStringLiteral("   by   ENG2.")));
    TDbModify copy;
    stamp.CopyData(copy);
    QCOMPARE(copy.UPDATED_BY, QStringLiteral("ENG2"));
}

void TestRecords::termRowId_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("altName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all three") << QStringList{"X1", "A", "3"} << "" << "X1/A/3";
    QTest::newRow("empty second leaves two slashes") << QStringList{"X1", "", "3"} << "" << "X1//3";
    QTest::newRow("first only") << QStringList{"X1", "", ""} << "" << "X1";
    QTest::newRow("alternative name wins") << QStringList{"X1", "", "3"} << "AUX" << "AUX";
}

void TestRecords::termRowId()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, altName);
    QFETCH(QString, expected);
    TDBTermRow row;
    row.TERM_ROW_ID1 = ids.at(0);
    row.TERM_ROW_ID2 = ids.at(1);
    row.TERM_ROW_ID3 = ids.at(2);
    row.ALT_NAME = altName;
    QCOMPARE(row.GetId(), expected);
}

void TestRecords::termPoint()
{
    TDBTermPoint point;
    point.TERM_NO = QStringLiteral("12");
    QCOMPARE(point.GetTermNoAndDesc(), QStringLiteral("12"));
    point.SetTermNoDesc(QStringLiteral("12"));
    QCOMPARE(point.TERM_NO_DESC, QString());
    point.SetTermNoDesc(QStringLiteral("PE"));
    QCOMPARE(point.GetTermNoAndDesc(), QStringLiteral("12 (PE)"));
    QCOMPARE(point.GetIntTermNo(), 12);
    point.TERM_NO = QStringLiteral("A");
    QCOMPARE(point.GetIntTermNo(), 12); // cached once above 0
}

void TestRecords::userRights_data()
{
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("serviceEdition");
    QTest::addColumn<QList<bool>>("before"); // admin, tag, normal
    QTest::addColumn<QList<bool>>("afterReadOnly"); // admin, tag, normal, service
    QTest::newRow("FA") << "FA" << false << QList<bool>{true, true, true} << QList<bool>{false, false, false, false};
    QTest::newRow("TA") << "TA" << false << QList<bool>{false, true, true} << QList<bool>{false, false, false, false};
    QTest::newRow("NA") << "NA" << false << QList<bool>{false, false, true} << QList<bool>{false, false, false, false};
    QTest::newRow("none") << "" << true << QList<bool>{false, false, false} << QList<bool>{false, false, false, false};
    QTest::newRow("TA, service edition") << "TA" << true << QList<bool>{false, true, true} << QList<bool>{false, false, false, true};
    QTest::newRow("FA, service edition") << "FA" << true << QList<bool>{true, true, true} << QList<bool>{false, false, false, true};
}

void TestRecords::userRights()
{
    QFETCH(QString, permissions);
    QFETCH(bool, serviceEdition);
    QFETCH(QList<bool>, before);
    QFETCH(QList<bool>, afterReadOnly);
    TDbUser user;
    user.SetUserData(QStringLiteral("ENG1"), QStringLiteral("Engineer"), QStringLiteral("PW"), permissions);
    QCOMPARE((QList<bool>{user.HasAdminAc(), user.HasTagAc(), user.HasNormalAc()}), before);
    QVERIFY(!user.HasServiceAc());
    TDbUser stored;
    stored.SetDbUserData(user.USER_ID, user.USER_DESC, user.ACCESS);
    QCOMPARE(stored.GetUserPermission(), permissions);
    stored.SetUserAcReadOnly(serviceEdition);
    QCOMPARE((QList<bool>{stored.HasAdminAc(), stored.HasTagAc(), stored.HasNormalAc(), stored.HasServiceAc()}),
             afterReadOnly);
}

void TestRecords::accessTextKeepsNoReadablePassword()
{
    TDbUser user;
    user.SetUserData(QStringLiteral("ENG1"), QStringLiteral("Engineer"), QStringLiteral("SECRET"), QStringLiteral("NA"));
    const QString first = user.ACCESS;
    QCOMPARE(first.size(), 200);
    QVERIFY(QByteArray::fromHex(first.toLatin1()).size() == 100);
    QVERIFY(!QByteArray::fromHex(first.toLatin1()).contains("SECRET"));
    user.SetUserData(QStringLiteral("ENG1"), QStringLiteral("Engineer"), QStringLiteral("SECRET"), QStringLiteral("NA"));
    QVERIFY(user.ACCESS != first); // random salt and filler

    TDbUser stored;
    stored.SetDbUserData(QStringLiteral("ENG1"), QStringLiteral("Engineer"), first);
    QVERIFY(stored.PasswordMatches(QStringLiteral("SECRET")));
    QVERIFY(!stored.PasswordMatches(QStringLiteral("secret")));
    QVERIFY(!stored.PasswordMatches(QString()));
    QCOMPARE(stored.GetPassWord(), QString());
    QVERIFY(!stored.NeedsNewDigest());
}

void TestRecords::oldReadableAccessIsAccepted()
{
    TDbUser stored;
    stored.SetDbUserData(QStringLiteral("ADMIN"), QString(), TDbUser::PackReadableAccess(QStringLiteral("FA"), QStringLiteral("ADMIN")));
    QVERIFY(stored.HasAdminAc());
    QVERIFY(stored.PasswordMatches(QStringLiteral("ADMIN")));
    QVERIFY(!stored.PasswordMatches(QStringLiteral("OTHER")));
    QVERIFY(stored.NeedsNewDigest());
    stored.SetUserData(stored.USER_ID, stored.USER_DESC, stored.GetPassWord(), stored.GetUserPermission());
    QVERIFY(!stored.NeedsNewDigest());
    QVERIFY(stored.PasswordMatches(QStringLiteral("ADMIN")));
}

void TestRecords::damagedAccessGivesNoRights()
{
    TDbUser user;
    user.SetUserData(QStringLiteral("ENG1"), QString(), QStringLiteral("PW"), QStringLiteral("FA"));
    QString damaged = user.ACCESS;
    damaged[150] = damaged[150] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    for (const QString &access : {damaged, QString(), QStringLiteral("FA"), user.ACCESS.left(198)}) {
        TDbUser stored;
        stored.SetDbUserData(QStringLiteral("ENG1"), QString(), access);
        QVERIFY(!stored.HasNormalAc());
        QVERIFY(!stored.PasswordMatches(QStringLiteral("PW")));
    }
}

void TestRecords::naturalSort()
{
    QStringList list{"A10", "A2", "b", "A2", "a1"};
    SortStringsNatural(list);
    QCOMPARE(list, (QStringList{"A2", "A2", "A10", "a1", "b"}));
}

void TestRecords::displayRows()
{
    TDbCableSpec spec;
    spec.CABLE_SPEC_CODE = QStringLiteral("NYY 3x2.5");
    spec.DESCRIPTION = QStringLiteral("Power #1");
    spec.NBR_GROUPS = 1;
    spec.NBR_WIRES = 3;
    spec.CROSS_SEC_SIZE = 2.5f;
    spec.COMMEN_SCR = 1;
    spec.O_DIAM = 12.3456;
    spec.CURRENT_RATING = 25.0f;
    const QStringList specFields = SplitDisplayRow(spec.GetShowStr(QStringLiteral("Ja"), QStringLiteral("Nein")));
    QCOMPARE(specFields.size(), 18);
    QCOMPARE(specFields.mid(0, 7), (QStringList{"NYY 3x2.5", "Power #1", "1", "3", "2.5", "Ja", "Nein"}));
    QCOMPARE(specFields.at(9), QStringLiteral("12.346"));
    QCOMPARE(specFields.at(13), QStringLiteral("25.00"));
    QVERIFY(spec.GetShowStr().contains(QStringLiteral("\"Power #1\"")));

    TDbNode node;
    node.NODE_NO = QStringLiteral("N1");
    node.LOCATION_CODE = QStringLiteral("L1");
    node.X = 1.5;
    node.Y = 0;
    node.Z = -2;
    QCOMPARE(node.GetShowStr(), QStringLiteral("N1#L1##1.5#0#-2"));

    TDbCableTag cable;
    cable.CABLE_NAME = QStringLiteral("W-101");
    cable.CURRENT = 10;
    cable.START_CURRENT_FACTOR = 6;
    cable.OP_STATUS_HIST = QStringLiteral("2026-12-01#ENG1#pulled");
    const QStringList cableFields = SplitDisplayRow(cable.GetShowStr(QStringLiteral("Power"), QStringLiteral("A-77")));
    QCOMPARE(cableFields.size(), 48);
    QCOMPARE(cableFields.first(), QStringLiteral("W-101"));
    QCOMPARE(cableFields.at(3), QStringLiteral("Power"));
    QCOMPARE(cableFields.at(38), QStringLiteral("60")); // start current = factor x current
    QCOMPARE(cableFields.mid(40, 3), (QStringList{"2026-12-01", "ENG1", "pulled"}));
    QCOMPARE(cableFields.last(), QStringLiteral("A-77"));
}

void TestRecords::changedData()
{
    TDbTag tag;
    tag.TAG_NO = QStringLiteral("P-1");
    tag.DESCRIPTION = QStringLiteral("Pump");
    tag.NewData.TAG_NO = tag.TAG_NO;
    tag.NewData.DESCRIPTION = tag.DESCRIPTION;
    QVERIFY(!tag.DataChangedDb());
    TTagNewData older = tag.NewData;
    tag.NewData.TAG_NO = QStringLiteral("P-2");
    QVERIFY(tag.DataChangedDb());
    QVERIFY(!tag.DataChangedUser(older)); // the tag number is not compared with the older copy
    tag.NewData.DESCRIPTION = QStringLiteral("pump");
    QVERIFY(tag.DataChangedUser(older)); // texts compare exactly

    TDbNode node;
    node.NewData.X = node.X;
    node.NewData.Y = node.Y;
    node.NewData.Z = node.Z;
    QVERIFY(!node.DataChangedDb());
    node.NewData.Z = 0.5;
    QVERIFY(node.DataChangedDb());
}

static TTestRegistration<TestRecords> registration;
#include "tst_records.moc"
