// Guards the translation editors on both engines: a workbook exported and imported back leaves
// every translation table as it was; a column naming no language, a missing English column or a
// file that is no workbook is refused with a message and nothing changed; edits, "Delete all",
// abandoned new texts, and the language editor's refusals.
#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "EditTranslationsDlg.h"
#include "LanguagesDlg.h"
#include "SettingsFixture.h"
#include "TestClassRegistry.h"
#include "Workbook.h"
#include "XlsxWriter.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableWidget>

namespace {
// German and French with descriptions, screen texts and a few report labels translated.
struct TTranslatedProject
{
    explicit TTranslatedProject(const QString &aEngine) : project(aEngine, TdbCreator::EmptyScript)
    {
        TDbObj &db = project.db();
        db.Table<TDbLanguages>().Add(QStringLiteral("German"));
        db.Table<TDbLanguages>().Add(QStringLiteral("French"));
        german = db.Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("German"));
        french = db.Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("French"));
        const auto &texts = db.Table<TDbBaseLanguageTexts>();
        const auto &translations = db.Table<TDbTranslations>();
        open = texts.Add(QStringLiteral("Open"), 0);
        translations.Add(open, german, QStringLiteral("Offen"));
        translations.Add(open, french, QStringLiteral("Ouvert"));
        const int closed = texts.Add(QStringLiteral("Closed"), 0);
        translations.Add(closed, french, QStringLiteral("Fermé"));
        texts.Add(QStringLiteral("Released"), 0);
        translations.Add(texts.Add(QStringLiteral("Cable type"), 1), german, QStringLiteral("Kabeltyp"));
        const auto &labels = db.Table<TDbTranslationsLabels>();
        labels.Add(1, german, QStringLiteral("Kabel"));
        labels.Add(2, french, QStringLiteral("Câble de: 2"));
        project.fixture.ui->messages.clear();
    }

    QStringList rows(const QString &aSql)
    {
        QStringList result;
        QSqlQuery query(project.db().SDACCon());
        if (!query.exec(aSql))
            qFatal("%s", qPrintable(query.lastError().text()));
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    // Every translation table without the row keys that a re-add renews.
    QStringList tables()
    {
        return rows(QStringLiteral("SELECT * FROM BASE_LANGUAGE_TEXTS ORDER BY SEQ_NO"))
            + rows(QStringLiteral("SELECT BASE_LANGUAGE_SEQ_NO, LANGUAGE_SEQ_NO, TEXT FROM TRANSLATIONS "
                                  "ORDER BY BASE_LANGUAGE_SEQ_NO, LANGUAGE_SEQ_NO"))
            + rows(QStringLiteral("SELECT LABEL_IDENTIFIER, LANGUAGE_SEQ_NO, TEXT FROM TRANSLATIONS_LABELS "
                                  "ORDER BY LABEL_IDENTIFIER, LANGUAGE_SEQ_NO"))
            + rows(QStringLiteral("SELECT * FROM LANGUAGES ORDER BY SEQ_NO"));
    }

    QString saveBook(const QList<QStringList> &aRows)
    {
        TWorkbook book;
        TWorksheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
        for (int row = 0; row < aRows.size(); ++row)
            for (int col = 0; col < aRows.at(row).size(); ++col)
                if (!aRows.at(row).at(col).isEmpty())
                    sheet.setCell(row + 1, col + 1, TCell::string(aRows.at(row).at(col)));
        const QString file = project.fixture.folder() + QStringLiteral("/book%1.xlsx").arg(++books);
        TXlsxWriter::Save(book, file);
        return file;
    }

    TSettingsFixture project;
    int german = -1;
    int french = -1;
    int open = -1;
    int books = 0;
};
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void exportImportRoundTrip_data();
    void exportImportRoundTrip();
    void refusedWorkbooks_data();
    void refusedWorkbooks();
    void importNewAndSkipped();
    void headerCaseAndLabels();
    void labelEdits();
    void abandonedNewText();
    void languageEditor();
    void languageEditorShowsWhatTheProjectHolds();
};

void TestTranslations::exportImportRoundTrip_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("mode");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (int mode : {0, 1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1 mode %2").arg(engine).arg(mode))) << engine << mode;
}

void TestTranslations::exportImportRoundTrip()
{
    QFETCH(QString, engine);
    QFETCH(int, mode);
    TTranslatedProject fixture(engine);
    TTranslationTable table(fixture.project.db(), TTranslationMode(mode));
    table.LoadTranslationRows();
    QCOMPARE(table.Languages(), (QStringList{"English", "German", "French"}));
    QCOMPARE(table.LineCount(), mode == 0 ? 52 : mode == 1 ? 3 : 1);
    const QStringList before = fixture.tables();
    const QList<TData> rowsBefore = table.Rows();
    const QString file = table.Export();
    QVERIFY(file.endsWith(QLatin1String(".xlsx")) && QFileInfo(file).fileName().startsWith(QLatin1String("tmp")));
    QVERIFY(table.Import(file));
    QCOMPARE(fixture.project.fixture.ui->messages, QStringList());
    QCOMPARE(fixture.tables(), before);
    QCOMPARE(table.Rows().size(), rowsBefore.size());
    for (int i = 0; i < rowsBefore.size(); ++i)
        QCOMPARE(table.Rows().at(i).the_text, rowsBefore.at(i).the_text);
    QFile::remove(file);
}

void TestTranslations::refusedWorkbooks_data()
{
    QTest::addColumn<QList<QStringList>>("sheet");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown language") << QList<QStringList>{{"English", "German", "Klingon"}, {"Open", "Auf", "qoH"}}
                                      << QStringLiteral("Column 3 is headed \"Klingon\", which is not a language of this project.");
    QTest::newRow("no English column") << QList<QStringList>{{"German", "French"}, {"Offen", "Ouvert"}}
                                       << QStringLiteral("Row 1 holds no column \"English\" with the English texts.");
    QTest::newRow("texts under no heading") << QList<QStringList>{{"English", ""}, {"Open", "Auf"}}
                                            << QStringLiteral("Column 2 holds texts but no language name in row 1.");
    QTest::newRow("empty sheet") << QList<QStringList>{}
                                 << QStringLiteral("Row 1 holds no column \"English\" with the English texts.");
}

void TestTranslations::refusedWorkbooks()
{
    QFETCH(QList<QStringList>, sheet);
    QFETCH(QString, problem);
    TTranslatedProject fixture(kSQLiteEngine);
    const QStringList before = fixture.tables();
    TEditTranslations dialog(trDescr);
    dialog.LoadTranslationRows();
    QVERIFY(!dialog.ImportFile(fixture.saveBook(sheet)));
    const QStringList &messages = fixture.project.fixture.ui->messages;
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(problem), qPrintable(messages.first()));
    QVERIFY(messages.first().contains(QStringLiteral("nothing was changed")));
    QCOMPARE(fixture.tables(), before);
    QVERIFY(!fixture.project.fixture.ui->progressOpen);
    QCOMPARE(dialog.VirtualST->rowCount(), 3);
}

void TestTranslations::importNewAndSkipped()
{
    TTranslatedProject fixture(kPostgresEngine);
    // Not a workbook at all.
    const QString garbage = fixture.project.fixture.folder() + QStringLiteral("/garbage.xlsx");
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no workbook");
    file.close();
    const QStringList before = fixture.tables();
    TTranslationTable table(fixture.project.db(), trDescr);
    table.LoadTranslationRows();
    QVERIFY(!table.Import(garbage));
    QCOMPARE(fixture.project.fixture.ui->messages.size(), 1);
    QVERIFY(fixture.project.fixture.ui->messages.first().contains(QStringLiteral("could not be read as a workbook")));
    QCOMPARE(fixture.tables(), before);
    fixture.project.fixture.ui->messages.clear();
    // A new English text comes with its translations; a row without one is skipped; a changed
    // translation replaces the old one.
    QVERIFY(table.Import(fixture.saveBook({{"English", "German", "French"},
                                           {"Finished", " Fertig ", "Fini"},
                                           {"", "Verloren", "Perdu"},
                                           {"Open", "Geöffnet", ""}})));
    QCOMPARE(fixture.project.fixture.ui->messages, QStringList());
    const auto &translations = fixture.project.db().Table<TDbTranslations>();
    const int finished = fixture.project.db().Table<TDbBaseLanguageTexts>().GetSeqNo(QStringLiteral("Finished"), 0);
    QVERIFY(finished > 0);
    QCOMPARE(translations.Get(finished, fixture.german), QStringLiteral("Fertig"));
    QCOMPARE(translations.Get(finished, fixture.french), QStringLiteral("Fini"));
    QCOMPARE(translations.Get(fixture.open, fixture.german), QStringLiteral("Geöffnet"));
    QCOMPARE(translations.Get(fixture.open, fixture.french), QStringLiteral("Ouvert"));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS WHERE TEXT = 'Verloren'")), QStringList{"0"});
    QCOMPARE(table.LineCount(), 4);
}

void TestTranslations::headerCaseAndLabels()
{
    TTranslatedProject fixture(kSQLiteEngine);
    TTranslationTable table(fixture.project.db(), trLables);
    table.LoadTranslationRows();
    const QString first = table.Rows().at(0).the_text.at(0);
    QVERIFY(!first.isEmpty());
    QVERIFY(table.Import(fixture.saveBook({{" english ", "GERMAN"}, {first, "Leitung"}, {"No such label", "Nichts"}})));
    QCOMPARE(fixture.project.db().Table<TDbTranslationsLabels>().Get(1, fixture.german), QStringLiteral("Leitung"));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS_LABELS WHERE TEXT = 'Nichts'")), QStringList{"0"});
}

void TestTranslations::labelEdits()
{
    TTranslatedProject fixture(kPostgresEngine);
    TEditTranslations dialog(trLables);
    dialog.LoadTranslationRows();
    QVERIFY(!dialog.ButtonNew->isVisibleTo(&dialog));
    QCOMPARE(dialog.ButtonDeleteAll->toolTip(), QStringLiteral("Delete all. (not English)"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit label translations"));
    QCOMPARE(dialog.VirtualST->columnCount(), 4);
    QVERIFY(!(dialog.VirtualST->item(0, 0)->flags() & Qt::ItemIsEditable));
    const auto &labels = fixture.project.db().Table<TDbTranslationsLabels>();
    // An emptied cell deletes the text; the English column can be edited.
    dialog.VirtualST->item(0, 2)->setText(QStringLiteral("   "));
    QCOMPARE(labels.Get(1, fixture.german), QString());
    dialog.VirtualST->item(0, 1)->setText(QStringLiteral("Cable no"));
    QCOMPARE(labels.Get(1, 1), QStringLiteral("Cable no"));
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/settings-translations.png"));
    fixture.project.fixture.ui->confirmAnswer = TMsgAnswer::Yes;
    dialog.ButtonDeleteAllClick();
    QCOMPARE(fixture.project.fixture.ui->messages.last(), QStringLiteral("Delete all texts?"));
    QCOMPARE(dialog.VirtualST->rowCount(), 52);
    QCOMPARE(dialog.LabelCount->text(), QStringLiteral("Showing 52 texts"));
    QCOMPARE(labels.Get(2, fixture.french), QString());
    QCOMPARE(labels.Get(1, 1), QStringLiteral("Cable no"));
}

void TestTranslations::abandonedNewText()
{
    TTranslatedProject fixture(kSQLiteEngine);
    const QStringList before = fixture.tables();
    {
        TEditTranslations dialog(trDescr);
        dialog.LoadTranslationRows();
        QCOMPARE(dialog.ButtonDeleteAll->toolTip(), QStringLiteral("Delete all."));
        dialog.ButtonNewClick();
        QCOMPARE(dialog.VirtualST->rowCount(), 4);
        QCOMPARE(dialog.LabelCount->text(), QStringLiteral("Showing 4 texts"));
        dialog.reject();
    }
    QCOMPARE(fixture.tables(), before);
    // Deleting selected rows takes their translations along.
    TEditTranslations dialog(trDescr);
    dialog.LoadTranslationRows();
    dialog.VirtualST->selectRow(0);
    dialog.ButtonDeleteClick();
    QCOMPARE(dialog.VirtualST->rowCount(), 2);
    QCOMPARE(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS WHERE TEXT = 'Offen'")), QStringList{"0"});
}

void TestTranslations::languageEditor()
{
    TTranslatedProject fixture(kSQLiteEngine);
    {
        // A grid that shows one empty row fills that row.
        TLanguagesDialog empty({});
        QCOMPARE(empty.StringGridLanguages->rowCount(), 1);
        QVERIFY(empty.AddLanguage(QStringLiteral("Swedish")));
        QCOMPARE(empty.Names(), QStringList{"Swedish"});
    }
    TLanguagesDialog dialog({"English", "German", "French", "Swedish"});
    QVERIFY(!dialog.AddLanguage(QStringLiteral("german")));
    QVERIFY(fixture.project.fixture.ui->messages.last().contains(QStringLiteral("exists already")));
    QVERIFY(dialog.AddLanguage(QStringLiteral("Finnish")));
    QCOMPARE(dialog.StringGridLanguages->rowCount(), 5);
    // The base language stays; a used language stays; an unused one goes.
    dialog.StringGridLanguages->setCurrentCell(0, 0);
    dialog.ButtonDeleteClick();
    dialog.StringGridLanguages->setCurrentCell(2, 0);
    dialog.ButtonDeleteClick();
    QCOMPARE(fixture.project.fixture.ui->messages.last(), QStringLiteral("Language can't be deleted, as it is being used."));
    dialog.StringGridLanguages->setCurrentCell(3, 0);
    dialog.ButtonDeleteClick();
    QCOMPARE(dialog.Names(), (QStringList{"English", "German", "French", "Finnish"}));
    QCOMPARE(fixture.project.db().Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("Swedish")), -1);
    dialog.show();
    dialog.grab().save(QStringLiteral("/tmp/settings-languages.png"));
}

// A language the project refused is not shown; a row is deleted by its own key, so that of two
// languages of one name (an older project may hold them) the used one is never the one deleted.
void TestTranslations::languageEditorShowsWhatTheProjectHolds()
{
    TTranslatedProject fixture(kSQLiteEngine);
    TDbObj &db = fixture.project.db();
    QStringList names;
    QList<int> keys;
    db.Table<TDbLanguages>().LoadTable(names, keys);
    TLanguagesDialog dialog(names, nullptr, keys);
    const QStringList shown = dialog.Names();
    QVERIFY(!dialog.AddLanguage(QString(101, QLatin1Char('x')))); // longer than the project holds
    QCOMPARE(dialog.Names(), shown);

    QSqlQuery twin(db.SDACCon());
    if (!twin.exec(QStringLiteral("INSERT INTO LANGUAGES (NAME) VALUES ('German')")))
        QSKIP("the project refuses two languages of one name");
    db.Table<TDbLanguages>().LoadTable(names, keys);
    const int usedGerman = fixture.german;
    const int unusedGerman = keys.last();
    QCOMPARE(names.last(), QStringLiteral("German"));
    // The used German comes first by key: a delete by name would take it along.
    TLanguagesDialog twins(names, nullptr, keys);
    twins.StringGridLanguages->setCurrentCell(int(names.size()) - 1, 0);
    twins.ButtonDeleteClick();
    db.Table<TDbLanguages>().LoadTable(names, keys);
    QVERIFY(keys.contains(usedGerman));
    QVERIFY(!keys.contains(unusedGerman));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS WHERE TEXT = 'Offen'")), QStringList{"1"});
    QCOMPARE(twins.Names(), names);
}

static TTestRegistration<TestTranslations> registration;
#include "tst_translations.moc"
