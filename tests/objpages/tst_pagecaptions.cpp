// Guards the caption labels of the object pages on both engines: they follow the screen language
// the window's texts are set in, and come back to their English wording.
#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbTranslations.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"
#include "TextUnit.h"

#include <QLabel>

namespace {
// The texts of the caption labels aPage shows.
QStringList LabelTexts(const TObjectPage &aPage)
{
    QStringList texts;
    // findChildren searches the whole widget tree and returns hidden labels too, so a caption
    // counts even when its panel is not open.
    for (const QLabel *label : aPage.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// A screen language "Testish" with "Cable type" and "Description" translated; its key.
int AddTestishLanguage(TDbObj &aDb)
{
    const int language = aDb.Table<TDbLanguages>().Add(QStringLiteral("Testish"));
    const auto &texts = aDb.Table<TDbBaseLanguageTexts>();
    const auto &translations = aDb.Table<TDbTranslations>();
    // A translation joins the key of an English text with the key of a language, so the text is
    // added first and its new key passed straight on.
    translations.Add(texts.Add(QStringLiteral("Cable type"), 1), language, QStringLiteral("Kabeltyp"));
    translations.Add(texts.Add(QStringLiteral("Description"), 1), language, QStringLiteral("Beschreibung"));
    return language;
}
} // namespace

class TestPageCaptions : public QObject
{
    Q_OBJECT
private slots:
    void followTheScreenLanguage_data();
    void followTheScreenLanguage();
};

void TestPageCaptions::followTheScreenLanguage_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("translated");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The page kind travels as an int and is cast back in the test. The English caption must
        // be one of the two that AddTestishLanguage translates.
        EngineRow(engine, "cable page") << int(TPageKind::Cables) << "Cable type" << "Kabeltyp";
        EngineRow(engine, "drum page") << int(TPageKind::Drums) << "Cable type" << "Kabeltyp";
        EngineRow(engine, "node page") << int(TPageKind::Nodes) << "Description" << "Beschreibung";
        EngineRow(engine, "equipment page") << int(TPageKind::Equipment) << "Description" << "Beschreibung";
    }
}

void TestPageCaptions::followTheScreenLanguage()
{
    QFETCH(QString, engine);
    QFETCH(int, kind);
    QFETCH(QString, english);
    QFETCH(QString, translated);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // The page is fetched once, before the switch, so its existing labels have to change in place.
    const TObjectPage &page = *main.window().Page(static_cast<TPageKind>(kind));
    QVERIFY(LabelTexts(page).contains(english));
    const int englishLanguage = GlobalData->UILanguage;
    GlobalData->UILanguage = AddTestishLanguage(*GlobalData->Db);
    // Changing the language key alone does not touch labels already set; SetText applies it.
    main.window().SetText();
    QVERIFY(LabelTexts(page).contains(translated));
    // The English wording must be gone as well, so no second label with the same caption was left
    // behind.
    QVERIFY(!LabelTexts(page).contains(english));
    // Switching back starts from translated labels, so a lookup by the text now shown would search
    // for "Kabeltyp" and not find the English caption.
    GlobalData->UILanguage = englishLanguage;
    main.window().SetText();
    QVERIFY(LabelTexts(page).contains(english));
    QVERIFY(!LabelTexts(page).contains(translated));
}

#include "tst_pagecaptions.moc"
// Exists for its constructor, which runs at program start.
static TTestRegistration<TestPageCaptions> registration;
