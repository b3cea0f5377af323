// Guards the screen-text translation on both engines: English without a project or with English
// chosen (no query at all), translations from the project, fallback to the English text, the
// report-label chain with its cache, range errors, and the exact built-in texts.
#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "OpenerScript.h"
#include "TestClassRegistry.h"

#include <stdexcept>

namespace {
// German as language 2 with "Cable type" (screen text) and "Open" (description) translated.
struct TGermanProject
{
    explicit TGermanProject(const QString &aEngine)
        : link(fixture.newProject(aEngine, TdbCreator::EmptyScript))
    {
        fixture.state->Db->DbConnect(link);
        TDbObj &db = *fixture.state->Db;
        db.Table<TDbLanguages>().Add(QStringLiteral("German"));
        german = db.Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("German"));
        const auto &texts = db.Table<TDbBaseLanguageTexts>();
        const auto &translations = db.Table<TDbTranslations>();
        translations.Add(texts.Add(QStringLiteral("Cable type"), 1), german, QStringLiteral("Kabeltyp"));
        translations.Add(texts.Add(QStringLiteral("Open"), 0), german, QStringLiteral("Offen"));
        translations.Add(texts.Add(QStringLiteral("Yes"), 1), german, QStringLiteral("Ja"));
        translations.Add(texts.Add(QStringLiteral("Code"), 1), german, QStringLiteral("Kode"));
        translations.Add(texts.Add(TProjectOpener::LogonFailedText, 1), german,
                         QStringLiteral("Anmeldung fehlgeschlagen"));
    }
    TLogonFixture fixture;
    TDBSQLConnection link;
    int german = -1;
};
} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void englishWithoutQueries_data();
    void englishWithoutQueries();
    void fromTheProject_data() { AddEngineRows(); }
    void fromTheProject();
    void logonSpeaksProjectLanguage();
    void labels_data() { AddEngineRows(); }
    void labels();
    void labelErrors();
    void yesNo_data();
    void yesNo();
    void builtInTexts();
};

void TestTranslation::englishWithoutQueries_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("language");
    QTest::newRow("not connected") << false << 2;
    QTest::newRow("none chosen") << true << 0;
    QTest::newRow("English") << true << 1;
}

void TestTranslation::englishWithoutQueries()
{
    QFETCH(bool, connected);
    QFETCH(int, language);
    TGermanProject project(kSQLiteEngine);
    // Without its tables any query would fail: an answer proves that none was asked.
    project.fixture.state->Db->RunQuery(QStringLiteral("DROP TABLE TRANSLATIONS"));
    project.fixture.state->Db->RunQuery(QStringLiteral("DROP TABLE BASE_LANGUAGE_TEXTS"));
    if (!connected)
        project.fixture.state->Db->Disconnect();
    UILanguageSeqNo = language;
    QCOMPARE(TranslateText(QStringLiteral("Cable type")), QStringLiteral("Cable type"));
    QCOMPARE(TranslateText(QStringLiteral("   ")), connected ? QString() : QStringLiteral("   "));
}

void TestTranslation::fromTheProject()
{
    QFETCH(QString, engine);
    TGermanProject project(engine);
    UILanguageSeqNo = project.german;
    QCOMPARE(TranslateText(QStringLiteral("Cable type")), QStringLiteral("Kabeltyp"));
    QCOMPARE(TranslateText(QStringLiteral("Cable spec")), QStringLiteral("Cable spec")); // no translation
    QCOMPARE(TranslateText(QStringLiteral("Open")), QStringLiteral("Open"));             // a description only
    SetCurrentLanguage(1);
    QCOMPARE(LanguageNames, QStringList({QStringLiteral("English"), QStringLiteral("German")}));
    QCOMPARE(TranslateDescription(QStringLiteral("Open")), QStringLiteral("Offen"));
    QCOMPARE(TranslateDescription(QStringLiteral("Cable type")), QStringLiteral("Cable type"));
    SetCurrentLanguage(0);
    QCOMPARE(TranslateDescription(QStringLiteral("Open")), QStringLiteral("Open"));
    const QStringList titles = CableSpecColumnTitles();
    QCOMPARE(titles.size(), 18);
    QCOMPARE(titles[0], QStringLiteral("Kode"));
}

void TestTranslation::logonSpeaksProjectLanguage()
{
    TGermanProject project(kSQLiteEngine);
    TDbUser user;
    user.SetUserData(QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("PW"), QStringLiteral("NA"));
    project.fixture.state->Db->Table<TDbUserTable>().SaveUserDataToDatabase(user);
    project.fixture.state->Db->RunQuery(
        QStringLiteral("INSERT INTO MESSAGE (ID, TEXT) VALUES (12, '%1')").arg(project.german));
    project.fixture.state->Db->Disconnect();
    TOpenerScript script;
    script.logons = {{QStringLiteral("ANNA"), QStringLiteral("BAD")}, {QStringLiteral("ANNA"), QStringLiteral("PW")}};
    const int index = project.fixture.addLink(project.link);
    QVERIFY(TProjectOpener(*project.fixture.state, script.hooks(), script.dialogs()).TryLogon(index));
    QCOMPARE(project.fixture.ui->messages, QStringList{QStringLiteral("Anmeldung fehlgeschlagen")});
    QCOMPARE(project.fixture.state->UILanguage, project.german);
    QCOMPARE(UILanguageSeqNo, project.german);
    QCOMPARE(script.textsSet, 1);
    QCOMPARE(TranslateText(QStringLiteral("Cable type")), QStringLiteral("Kabeltyp"));
}

void TestTranslation::labels()
{
    QFETCH(QString, engine);
    TGermanProject project(engine);
    TDbObj &db = *project.fixture.state->Db;
    const auto &labels = db.Table<TDbTranslationsLabels>();
    SetCurrentLanguage(1);
    // Neither language has label 16: the built-in text, and the database is asked again.
    QCOMPARE(GetLabelText(16), QStringLiteral("Tara length in \"from\" end"));
    labels.Add(16, 1, QStringLiteral("From-end tara"));
    QCOMPARE(GetLabelText(16), QStringLiteral("From-end tara")); // the first language's text
    labels.Add(17, project.german, QStringLiteral("Tara am Ende"));
    QCOMPARE(GetLabelText(17), QStringLiteral("Tara am Ende"));
    db.RunQuery(QStringLiteral("UPDATE TRANSLATIONS_LABELS SET TEXT = 'changed'"));
    QCOMPARE(GetLabelText(17), QStringLiteral("Tara am Ende")); // cached until the next language is set
    SetCurrentLanguage(1);
    QCOMPARE(GetLabelText(17), QStringLiteral("changed"));
    SetCurrentLanguage(-1);
    QCOMPARE(GetLabelText(17), QString());
}

void TestTranslation::labelErrors()
{
    TGermanProject project(kSQLiteEngine);
    ResetTranslationState();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, GetLabelText(1)); // no language set yet
    SetCurrentLanguage(1);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, GetLabelText(0));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, GetLabelText(53));
    SetCurrentLanguage(5);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, GetLabelText(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, TranslateDescription(QStringLiteral("Open")));
}

void TestTranslation::yesNo_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << QStringLiteral("Ja");
    QTest::newRow("5") << 5 << QStringLiteral("Ja");
    QTest::newRow("0") << 0 << QStringLiteral("No");
    QTest::newRow("-1") << -1 << QStringLiteral("No");
}

void TestTranslation::yesNo()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    TGermanProject project(kSQLiteEngine);
    UILanguageSeqNo = project.german;
    QCOMPARE(YesNoText(value), text);
}

void TestTranslation::builtInTexts()
{
    QCOMPARE(AllReportTexts().size(), 52);
    QCOMPARE(AllReportTextNames().size(), 52);
    QCOMPARE(AllReportTextNames()[16], QStringLiteral("REPORT TARA LENGH IN TO END"));
    QCOMPARE(AllReportTextNames()[30], QStringLiteral("REPORT SEGREGATION DESCRIPTION "));
    QCOMPARE(AllReportTexts()[15], QStringLiteral("Tara length in \"from\" end"));
    QCOMPARE(AllReportTexts()[51], QStringLiteral("Cable drum"));
    QCOMPARE(DrumStatusNames().size(), 5);
    const QStringList spec = CableSpecColumnTitles();
    QCOMPARE(spec[14], QStringLiteral("Max. temp [") + QChar(0x02DA) + QStringLiteral("C]"));
    QCOMPARE(spec[15], QStringLiteral("Resistance [") + QChar(0x03A9) + QStringLiteral("/km]"));
    QCOMPARE(spec[17], QStringLiteral("Temp. coefficient (") + QChar(0x03B1) + QLatin1Char(')'));
    QCOMPARE(spec[4], QStringLiteral("Wire cross section [mm") + QChar(0x00B2) + QLatin1Char(']'));
    QCOMPARE(NodeColumnTitles().size(), 6);
    QCOMPARE(GlandColumnTitles().size(), 7);
}

#include "tst_translation.moc"
static TTestRegistration<TestTranslation> registration;
