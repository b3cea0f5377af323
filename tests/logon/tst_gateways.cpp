// Guards the user, message and translation gateways on both engines: lookups that ignore case
// and quotes, reads that trim, updates that never insert, label seeding that runs once, and
// language lists whose first entry is the base language.
#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbMessageTable.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "TestClassRegistry.h"

class TestGateways : public QObject
{
    Q_OBJECT
private slots:
    void users_data() { AddEngineRows(); }
    void users();
    void messages_data() { AddEngineRows(); }
    void messages();
    void translations_data() { AddEngineRows(); }
    void translations();
    void reportLabels_data() { AddEngineRows(); }
    void reportLabels();
    void languageOrder_data() { AddEngineRows(); }
    void languageOrder();
};

void TestGateways::users()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.runOn(link, [&](TDbObj &db) {
        const auto &users = db.Table<TDbUserTable>();
        QCOMPARE(users.Add(QStringLiteral("O'NEIL"), QStringLiteral("Quoted"), TDbUser::PackAccess(QStringLiteral("NA"), QStringLiteral("PW"))), 0);
        // Stored with blanks around: read back without them.
        db.RunQuery(QStringLiteral("INSERT INTO DB_USER (USER_ID, USER_DESC, ACCESS) VALUES (' BLANK ', ' Desc ', '%1')")
                        .arg(TDbUser::PackAccess(QString(), QStringLiteral("X"))));

        const auto quoted = users.Get(QStringLiteral("o'neil"));
        QVERIFY(quoted);
        QCOMPARE(quoted->USER_ID, QStringLiteral("O'NEIL"));
        QVERIFY(quoted->PasswordMatches(QStringLiteral("PW")));
        QVERIFY(quoted->HasNormalAc());
        QCOMPARE(quoted->Modify.INSERTED_BY, CurrentDbUserId);
        QVERIFY(quoted->Modify.INSERTED_DATE.isValid());

        TObjList<TDbUser> list;
        list.push_back(std::make_unique<TDbUser>());
        QCOMPARE(users.LoadTable(list), 0);
        QCOMPARE(int(list.size()), 3); // appends to what the list held
        QCOMPARE(list[1]->USER_ID, QStringLiteral("BLANK"));
        QCOMPARE(list[1]->USER_DESC, QStringLiteral("Desc"));

        QCOMPARE(users.Edit(QStringLiteral("NOBODY"), QStringLiteral("x"), QStringLiteral("y")), 0);
        QVERIFY(!users.Exists(QStringLiteral("NOBODY")));

        TDbUser changed;
        changed.SetUserData(QStringLiteral("O'NEIL"), QStringLiteral("Changed"), QStringLiteral("NEW"), QStringLiteral("TA"));
        QVERIFY(users.SaveUserDataToDatabase(changed));
        TDbUser added;
        added.SetUserData(QStringLiteral("ADDED"), QStringLiteral("New one"), QStringLiteral("PW2"), QString());
        QVERIFY(users.SaveUserDataToDatabase(added));
        QVERIFY(users.Get(QStringLiteral("O'NEIL"))->HasTagAc());
        QVERIFY(users.Get(QStringLiteral("O'NEIL"))->PasswordMatches(QStringLiteral("NEW")));
        QVERIFY(users.Exists(QStringLiteral("added")));

        QCOMPARE(users.Delete(QStringLiteral("o'neil")), 0);
        QVERIFY(!users.Exists(QStringLiteral("O'NEIL")));
        // A row the table refuses (an id longer than 20) is reported and answered with -2.
        QCOMPARE(users.Add(QString(21, QLatin1Char('A')), QStringLiteral("Long"), QStringLiteral("X")), -2);
    });
}

void TestGateways::messages()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.runOn(link, [&](TDbObj &db) {
        const auto &messages = db.Table<TDbMessageTable>();
        db.RunQuery(QStringLiteral("DELETE FROM MESSAGE WHERE ID IN (9, 12)"));
        QCOMPARE(messages.GetMessage(12), QString());
        QCOMPARE(messages.GetMessageDef(12, QStringLiteral("dflt")), QStringLiteral("dflt"));
        QCOMPARE(messages.UpdateText(12, QStringLiteral("3")), 0);
        QVERIFY(!messages.Exists(12)); // an update inserts nothing
        QCOMPARE(messages.Add(9, QString(), QStringLiteral("Separator")), 0);
        QCOMPARE(messages.GetMessageDef(9, QStringLiteral("-")), QString()); // a present empty row wins
        QCOMPARE(messages.Update(9, QStringLiteral("/"), QStringLiteral("Sep")), 0);
        const auto row = messages.Get(9);
        QCOMPARE(row->TEXT, QStringLiteral("/"));
        QCOMPARE(row->DESCRIPTION, QStringLiteral("Sep"));
        QCOMPARE(messages.Add(9, QStringLiteral("again"), QString()), -2); // the key is taken
        QCOMPARE(messages.Delete(9), 0);
        QVERIFY(!messages.Exists(9));
        const TObjList<TDbMessage> all = messages.LoadTable();
        QVERIFY(all.size() >= 2);
        QCOMPARE(all.front()->ID, 0);
    });
}

void TestGateways::translations()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.runOn(link, [&](TDbObj &db) {
        const auto &languages = db.Table<TDbLanguages>();
        const auto &texts = db.Table<TDbBaseLanguageTexts>();
        const auto &translations = db.Table<TDbTranslations>();
        languages.Add(QStringLiteral("O'Hara"));
        const int hara = languages.GetLangSeqNo(QStringLiteral("o'hara"));
        QVERIFY(hara > 1);
        const int yes = texts.Add(QStringLiteral("Yes"), 1);
        const int open = texts.Add(QStringLiteral("Open"), 0);
        const int empty = texts.Add(QString(), 1);
        QCOMPARE(texts.GetSeqNo(QStringLiteral("yes"), -1), yes);
        QCOMPARE(texts.GetSeqNo(QStringLiteral("Yes"), 1), yes);
        QCOMPARE(texts.GetSeqNo(QStringLiteral("Yes"), 0), -1);
        QCOMPARE(texts.GetSeqNo(QStringLiteral("OPEN"), 0), open);
        QCOMPARE(texts.FindEmpty(), empty);
        translations.Add(yes, hara, QStringLiteral("Ja"));
        translations.Add(open, hara, QStringLiteral("Offen"));
        QCOMPARE(translations.Get(yes, hara), QStringLiteral("Ja"));
        QCOMPARE(translations.Get(0, 0), QStringLiteral("Ja"));        // first row of the table
        QCOMPARE(translations.Get(open, 0), QStringLiteral("Offen"));  // any language
        QCOMPARE(translations.Get(open, 1), QString());
        QStringList found;
        QList<int> foundLanguages;
        translations.Get(yes, found, foundLanguages);
        translations.Get(yes, found, foundLanguages);
        QCOMPARE(found, QStringList({QStringLiteral("Ja"), QStringLiteral("Ja")}));
        QVERIFY(translations.HasTranslations(hara));
        translations.DeleteThisBaseLang(yes);
        QCOMPARE(translations.Get(yes, hara), QString());
        QVERIFY(!languages.Delete(QStringLiteral("O'HARA"))); // a translation still refers to it
        translations.Delete(open, hara);
        QVERIFY(languages.Delete(QStringLiteral("O'HARA")));
        QCOMPARE(languages.GetLangSeqNo(QStringLiteral("O'Hara")), -1);
    });
}

void TestGateways::reportLabels()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.runOn(link, [&](TDbObj &db) {
        const auto &labels = db.Table<TDbTranslationsLabels>();
        db.Table<TDbLanguages>().FindBaseLanguageSeqNo();
        QCOMPARE(BaseLanguageSeqNo, 1);
        labels.Add(16, BaseLanguageSeqNo, QStringLiteral("Edited tara label"));
        labels.WriteReportLabelsToDb();
        labels.WriteReportLabelsToDb();
        QCOMPARE(TQvxSQLQuery::GetInt(db.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS_LABELS")), 52);
        QCOMPARE(labels.Get(16, 1), QStringLiteral("Edited tara label"));
        QCOMPARE(labels.Get(17, 1), QStringLiteral("Tara length in \"to\" end"));
        QCOMPARE(labels.GetLabelIdentifier(1, QStringLiteral("cable drum")), 52);

        db.RunQuery(QStringLiteral("DELETE FROM TRANSLATIONS_LABELS"));
        db.RunQuery(QStringLiteral("UPDATE LANGUAGES SET NAME = 'Englisch'"));
        db.Table<TDbLanguages>().FindBaseLanguageSeqNo();
        QCOMPARE(BaseLanguageSeqNo, -1);
        labels.WriteReportLabelsToDb();
        QVERIFY(!labels.HasTranslations(1));
    });
}

void TestGateways::languageOrder()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.runOn(link, [&](TDbObj &db) {
        // A later language that the engine may hand out first: the list stays by key.
        db.RunQuery(QStringLiteral("UPDATE LANGUAGES SET NAME = 'English' WHERE SEQ_NO = 1"));
        db.Table<TDbLanguages>().Add(QStringLiteral("German"));
        db.RunQuery(QStringLiteral("UPDATE LANGUAGES SET NAME = 'English' WHERE NAME = 'English'"));
        QStringList names;
        QList<int> keys;
        db.Table<TDbLanguages>().LoadTable(names, keys);
        QCOMPARE(names, QStringList({QStringLiteral("English"), QStringLiteral("German")}));
        QCOMPARE(keys.first(), 1);
    });
}

#include "tst_gateways.moc"
static TTestRegistration<TestGateways> registration;
