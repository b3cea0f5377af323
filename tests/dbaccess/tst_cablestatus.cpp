// Guards the cable status model: the 21 codes in their order with texts and signature columns,
// the priority that gives the main status, and the lookups built on the codes.
#include "CableStatus.h"
#include "CaughtDbError.h"
#include "DbCable.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "TestRegistry.h"

#include <QtTest>

class TestCableStatus : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusTable_data();
    void statusTable();
    void mainStatus_data();
    void mainStatus();
    void blankSignatureIsNotSet();
    void cableStatusType_data();
    void cableStatusType();
    void signatureDateOnlyForPanelStatuses_data();
    void signatureDateOnlyForPanelStatuses();
    void statusListOfDbObj();
    void operationHistoryLast_data();
    void operationHistoryLast();
};

void TestCableStatus::statusTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("column");
    const struct {
        const char *code, *text, *column;
    } rows[] = {
        {"CR", "Created", ""},
        {"ROU", "Routed", "ST_ROU"},
        {"REL", "Released", "ST_REL"},
        {"PSS", "Pulling card sent", "ST_PSS"},
        {"TSS", "Termination card sent", "ST_TSS"},
        {"PULL", "Pulled", "ST_PULL"},
        {"TF", "Terminated from", "ST_TF"},
        {"TT", "Terminated to", "ST_TT"},
        {"TFT", "Terminated from/to", ""},
        {"TST", "Tested", "ST_TEST"},
        {"INST", "Installed", "ST_INST"},
        {"INST-F", "Installed (not terminated in from side)", ""},
        {"INST-T", "Installed (not terminated in to side)", ""},
        {"INST-FT", "Installed (not terminated)", ""},
        {"APP", "Approved", "ST_APP"},
        {"DEL", "Deleted", "ST_DEL"},
        {"SUS", "Suspended", "ST_SUS"},
        {"SPA", "Spare", "ST_SPARE"},
        {"SPC", "Special", "ST_SPC"},
        {"DEF", "Defective", "ST_DEF"},
        {"PW", "Pre-wired", "ST_PW"},
    };
    int index = 0;
    for (const auto &row : rows) {
        QTest::newRow(row.code) << index << QString::fromLatin1(row.code) << QString::fromLatin1(row.text)
                                << QString::fromLatin1(row.column);
        ++index;
    }
}

void TestCableStatus::statusTable()
{
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, column);
    QCOMPARE(CableStatusCodes().size(), 21);
    QCOMPARE(CableStatusTexts().size(), 22);
    QCOMPARE(CableStatusTexts().at(0), QStringLiteral("None"));
    QCOMPARE(CableStatusCodes().at(index), code);
    QCOMPARE(CableStatusTexts().at(index + 1), text);
    QCOMPARE(StatusSignatureColumn(index), column);
    QCOMPARE(StatusSignatureDateColumn(index), column.isEmpty() ? QString() : column + QStringLiteral("_DATE"));
    QCOMPARE(StatusCodeToColumn(code), column);
    QCOMPARE(StatusCodeToColumn(code.toLower()), QString()); // exact comparison
}

void TestCableStatus::mainStatus_data()
{
    QTest::addColumn<QList<int>>("signedStatuses");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing signed") << QList<int>{} << "CR";
    QTest::newRow("routed") << QList<int>{csROU} << "ROU";
    QTest::newRow("ROU REL PULL") << QList<int>{csROU, csREL, csPULL} << "PULL";
    QTest::newRow("TSS outranks PULL") << QList<int>{csROU, csREL, csPULL, csTSS} << "TSS";
    QTest::newRow("PSS over REL") << QList<int>{csREL, csPSS} << "PSS";
    QTest::newRow("TF only") << QList<int>{csPULL, csTF} << "TF";
    QTest::newRow("TT only") << QList<int>{csPULL, csTT} << "TT";
    QTest::newRow("TF and TT") << QList<int>{csTF, csTT} << "TFT";
    QTest::newRow("tested over TFT") << QList<int>{csTF, csTT, csTST} << "TST";
    QTest::newRow("INST with both ends") << QList<int>{csINST, csTF, csTT} << "INST";
    QTest::newRow("INST with TF only") << QList<int>{csINST, csTF} << "INST-T";
    QTest::newRow("INST with TT only") << QList<int>{csINST, csTT} << "INST-F";
    QTest::newRow("INST alone") << QList<int>{csINST} << "INST-FT";
    QTest::newRow("INST over TST") << QList<int>{csINST, csTST, csTF, csTT} << "INST";
    QTest::newRow("approved") << QList<int>{csINST, csTF, csTT, csAPP} << "APP";
    QTest::newRow("SPA over APP") << QList<int>{csAPP, csSPA} << "SPA";
    QTest::newRow("SPC over SPA") << QList<int>{csSPA, csSPC} << "SPC";
    QTest::newRow("DEF over SPC") << QList<int>{csSPC, csDEF} << "DEF";
    QTest::newRow("DEL over TFT") << QList<int>{csTF, csTT, csDEL} << "DEL";
    QTest::newRow("SUS over DEL") << QList<int>{csDEL, csSUS} << "SUS";
    QTest::newRow("PW over everything") << QList<int>{csROU, csREL, csPSS, csTSS, csPULL, csTF, csTT, csTST, csINST,
                                                      csAPP, csDEL, csSUS, csSPA, csSPC, csDEF, csPW}
                                        << "PW";
}

void TestCableStatus::mainStatus()
{
    QFETCH(QList<int>, signedStatuses);
    QFETCH(QString, expected);
    TDbCable cable;
    for (const int index : signedStatuses)
        cable.SetStatusSignature(index, QStringLiteral("ENG1"), QDateTime::currentDateTime());
    QCOMPARE(cable.GetMainStatus(), expected);
}

void TestCableStatus::blankSignatureIsNotSet()
{
    TDbCable cable;
    cable.SetStatusSignature(csREL, QStringLiteral("   "), QDateTime::currentDateTime());
    QVERIFY(!cable.StatusSet[csREL]);
    QCOMPARE(cable.GetMainStatus(), QStringLiteral("CR"));
    QVERIFY_THROWS_EXCEPTION(TDbError, cable.SetStatusSignature(csTFT, QStringLiteral("X"), {}));
}

void TestCableStatus::cableStatusType_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("expected");
    QTest::newRow("CR") << "CR" << 0;
    QTest::newRow("INST-FT") << "INST-FT" << 13;
    QTest::newRow("PW") << "PW" << 20;
    QTest::newRow("lower case") << "inst" << 255;
    QTest::newRow("empty") << "" << 255;
    QTest::newRow("unknown") << "XYZ" << 255;
}

void TestCableStatus::cableStatusType()
{
    QFETCH(QString, status);
    QFETCH(int, expected);
    TDbCable cable;
    cable.CABLE_STATUS = status;
    QCOMPARE(cable.CableStatusType(), expected);
}

void TestCableStatus::signatureDateOnlyForPanelStatuses_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("answers");
    for (int index = 0; index < kCableStatusCount; ++index) {
        const bool answers = index != 0 && index != 8 && index != 11 && index != 12 && index != 13 && index != 15;
        QTest::newRow(qPrintable(CableStatusCodes().at(index))) << index << answers;
    }
}

void TestCableStatus::signatureDateOnlyForPanelStatuses()
{
    QFETCH(int, index);
    QFETCH(bool, answers);
    TDbCable cable;
    const QDateTime signedAt(QDate(2026, 12, 31), QTime(8, 15));
    if (StatusHasSignature(index))
        cable.SetStatusSignature(index, QStringLiteral("SIGNER"), signedAt);
    QString by;
    QDateTime date;
    if (!answers) {
        const std::optional<TDbError> error = CaughtDbError([&] { cable.GetStatusSignatureDate(index, by, date); });
        QVERIFY(error);
        QCOMPARE(error->message(), QStringLiteral("Error: Unknown Status"));
        return;
    }
    cable.GetStatusSignatureDate(index, by, date);
    QCOMPARE(by, QStringLiteral("SIGNER"));
    QCOMPARE(date, signedAt);
}

void TestCableStatus::statusListOfDbObj()
{
    const TDbObj db;
    QCOMPARE(db.CableStatusList.CodeList, CableStatusCodes());
    QCOMPARE(db.CableStatusList.DescList.size(), 21);
    QCOMPARE(db.CableStatusList.DescList.first(), QStringLiteral("Created"));
    QCOMPARE(db.CableStatusList.DescList.last(), QStringLiteral("Pre-wired"));
    QCOMPARE(db.CableStatusList.ComboItems(true).at(1), QStringLiteral("ROU \t Routed"));
    QCOMPARE(db.CableStatusList.ComboItems(false).at(1), QStringLiteral("ROU"));
}

void TestCableStatus::operationHistoryLast_data()
{
    QTest::addColumn<QString>("history");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << QString() << QStringList{QString(), QString(), QString()};
    QTest::newRow("two lines") << QStringLiteral("2026-12-01#ENG1#first\r\n2026-12-02#ENG2#\"pulled #2\"\r\n")
                               << QStringList{"2026-12-02", "ENG2", "pulled #2"};
}

void TestCableStatus::operationHistoryLast()
{
    QFETCH(QString, history);
    QFETCH(QStringList, expected);
    TDbCableTag cable;
    cable.OP_STATUS_HIST = history;
    QString date, user, message;
    cable.GetOperationStatushistLast(date, user, message);
    QCOMPARE((QStringList{date, user, message}), expected);
    QCOMPARE(cable.GetOperationStatushistList().size(), history.isEmpty() ? 0 : 2);
}

static TTestRegistration<TestCableStatus> registration;
#include "tst_cablestatus.moc"
