// Guards the setup's fixed texts: the built-in table holds every text in all 16 languages with the
// same placeholders as the UK text, lookups fall back to UK, resource scripts parse as specified,
// and the description's translation tables replace their %Name% places.

#include "CDSLanguages.h"
#include "IniFile.h"
#include "Language.h"
#include "SetupTestSupport.h"
#include "Translate.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList placeholders(const QString& text)
{
  QStringList found;
  static const QRegularExpression place(QStringLiteral("%(?:\\.\\d+)?[sSdx]"));
  for (auto match = place.globalMatch(text); match.hasNext();)
    found << match.next().captured().replace('S', 's');
  return found;
}

TRSLanguage& builtInTable()
{
  static TRSLanguage table(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
  table.load(QStringLiteral("UK"));
  return table;
}

}  // namespace

class TestSetupTexts : public QObject {
  Q_OBJECT

private slots:
  void init()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage(QStringLiteral("uk"));
  }

  void tableHoldsEveryTextInEveryLanguage()
  {
    TRSLanguage& table = builtInTable();
    QVERIFY(table.isOpen());
    QCOMPARE(table.rowCount(), 245);
    for (int id = 1; id <= 245; ++id) {
      QVERIFY2(table.ids().contains(id), qPrintable(QString::number(id)));
      if (id == 110)
        continue;  // the one text that is empty in every language
      for (const QString& code : BuiltInLanguageCodes())
        QVERIFY2(!table.cell(id, code).isEmpty(), qPrintable(QStringLiteral("%1 %2").arg(id).arg(code)));
    }
  }

  // A translation must fill the same places as the UK text, keep its line breaks and, for
  // captions, an access key.
  void translationsKeepPlaceholdersLinesAndAccessKeys()
  {
    TRSLanguage& table = builtInTable();
    for (int id : table.ids()) {
      const QString uk = table.cell(id, QStringLiteral("UK"));
      for (const QString& code : BuiltInLanguageCodes()) {
        const QString text = table.cell(id, code);
        const QString where = QStringLiteral("%1 %2: %3").arg(id).arg(code, text);
        QVERIFY2(placeholders(text) == placeholders(uk), qPrintable(where));
        QVERIFY2(text.count(QStringLiteral("&&")) == uk.count(QStringLiteral("&&")), qPrintable(where));
        QVERIFY2(text.count('\n') == uk.count('\n'), qPrintable(where));
        const bool ukHasKey = uk.contains(QRegularExpression(QStringLiteral("&[^&\\s]"))) && !uk.contains("&&");
        if (ukHasKey)
          QVERIFY2(text.contains(QRegularExpression(QStringLiteral("&[^&\\s]"))), qPrintable(where));
      }
    }
  }

  void getLangStr_data()
  {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("column");
    QTest::newRow("UK 109") << "uk" << 109 << "UK";
    QTest::newRow("DE 119") << "DE" << 119 << "DE";
    QTest::newRow("de lower case") << "de" << 119 << "DE";
    QTest::newRow("DK 29") << "DK" << 29 << "DK";
    QTest::newRow("unknown code gives UK") << "XX" << 119 << "UK";
    QTest::newRow("TW 241") << "TW" << 241 << "TW";
  }
  void getLangStr()
  {
    QFETCH(QString, code);
    QFETCH(int, number);
    QFETCH(QString, column);
    SetLanguage(code);
    QVERIFY(HasBuiltInLanguageTable());
    QCOMPARE(GetLangStr(number), builtInTable().cell(number, column));
    QCOMPARE(GetLangStr(999), QString());
  }

  void emptyCellFallsBackToDefaultLanguage()
  {
    TCommonCDSLanguage table(QString(), QStringLiteral("UK"));
    QVERIFY(table.loadFromTsv("ID\tName\tUK\tSE\n241\tIDS_LangSetupDescription\tSelect language\t\n"
                              "242\tIDS_LangSetupInfo\tSelect program language\tV\xC3\xA4lj spr\xC3\xA5k\n"));
    QVERIFY(table.load(QStringLiteral("SE")));
    QCOMPARE(table.ls(241), QStringLiteral("Select language"));
    QCOMPARE(table.ls(QStringLiteral("ids_langsetupinfo")), QString::fromUtf8("V\xC3\xA4lj spr\xC3\xA5k"));
    QVERIFY(!table.load(QStringLiteral("FR")));
    QCOMPARE(table.ls(241), QStringLiteral("Select language"));
  }

  void brokenTablesAreRefused_data()
  {
    QTest::addColumn<QByteArray>("tsv");
    QTest::newRow("no header") << QByteArray("1\tA\tx\n");
    QTest::newRow("number twice") << QByteArray("ID\tName\tUK\n1\tA\tx\n1\tB\ty\n");
    QTest::newRow("name twice, other case") << QByteArray("ID\tName\tUK\n1\tA\tx\n2\ta\ty\n");
    QTest::newRow("no number") << QByteArray("ID\tName\tUK\nx\tA\tx\n");
    QTest::newRow("too many cells") << QByteArray("ID\tName\tUK\n1\tA\tx\ty\n");
  }
  void brokenTablesAreRefused()
  {
    QFETCH(QByteArray, tsv);
    TCommonCDSLanguage table(QString(), QStringLiteral("UK"));
    QVERIFY(!table.loadFromTsv(tsv));
    QVERIFY(!table.isOpen());
  }

  void formatFillsPlacesInOrder()
  {
    QCOMPARE(FormatSetupText(QStringLiteral("Error %d while copying %s"), {"-1", "a > b"}),
             QStringLiteral("Error -1 while copying a > b"));
    QCOMPARE(FormatSetupText(QStringLiteral("%S needs 100%% and %s"), {"X"}), QStringLiteral("X needs 100% and "));
  }

  void rcScripts_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("include");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("the five-line example") << "#include ids.inc\nSTRINGTABLE\n{\nIDS_Yes, \"&Yes\"\n}\n"
                                           << "IDS_Yes = 111;\n" << true << 111 << "&Yes";
    QTest::newRow("quoted include name") << "#include \"ids.inc\"\nSTRINGTABLE\n{\nIDS_Yes, \"&Yes\"\n}\n"
                                         << "IDS_Yes = 111;\n" << true << 111 << "&Yes";
    QTest::newRow("stray line after the last block") << "#include ids.inc\nSTRINGTABLE\n{\nIDS_Yes, \"&Yes\"\n}\nrubbish\n"
                                                     << "IDS_Yes = 111;\n" << true << 111 << "&Yes";
    QTest::newRow("two blocks") << "#include ids.inc\nSTRINGTABLE\n{\nA, \"one\"\n}\n\nSTRINGTABLE\n{\nB, \"two\"\n}\n"
                                << "A = 1;\nB = 2;\n" << true << 2 << "two";
    QTest::newRow("include after STRINGTABLE stops") << "STRINGTABLE\n#include ids.inc\n{\nIDS_Yes, \"&Yes\"\n}\n"
                                                     << "IDS_Yes = 111;\n" << false << 111 << "";
    QTest::newRow("unclosed block") << "#include ids.inc\nSTRINGTABLE\n{\nIDS_Yes, \"&Yes\"\n"
                                    << "IDS_Yes = 111;\n" << false << 111 << "";
    QTest::newRow("entry without number keeps 0") << "#include ids.inc\nSTRINGTABLE\n{\nIDS_No, \"&No\"\n}\n"
                                                  << "IDS_Yes = 111;\n" << true << 0 << "&No";
    QTest::newRow("escapes and doubled quotes") << "#include ids.inc\nSTRINGTABLE\n{\nT, \"a\\nb \\251 \"\"q\"\"\"\n}\n"
                                                << "T = 5;\n" << true << 5 << "a\nb \u00A9 \"q\"";
  }
  void rcScripts()
  {
    QFETCH(QString, script);
    QFETCH(QString, include);
    QFETCH(bool, read);
    QFETCH(int, number);
    QFETCH(QString, text);
    QTemporaryDir folder;
    QVERIFY(WriteTestFile(folder.filePath("setupde.rc"), script.toUtf8()));
    QVERIFY(WriteTestFile(folder.filePath("ids.inc"), include.toUtf8()));
    FreeLanguageModules();
    QCOMPARE(LoadRCStringTable(folder.filePath("setupde.rc")), read);
    if (read && number > 0)
      QCOMPARE(GetRCLangStr(number), text);
    if (read && number == 0)
      QCOMPARE(GetRCLangStr(111), QString());
  }

  // Without the built-in table the texts come from the resource script the settings ask for.
  void withoutBuiltInTableTextsComeFromTheScript()
  {
    QTemporaryDir folder;
    QVERIFY(WriteTestFile(folder.filePath("setupde.rc"), "#include ids.inc\nSTRINGTABLE\n{\nIDS_Yes, \"&Ja\"\n}\n"));
    QVERIFY(WriteTestFile(folder.filePath("ids.inc"), "IDS_Yes = 111;\n"));
    SetBuiltInLanguageTableEnabled(false);
    InitLanguage(folder.path(), QStringLiteral("de"), true);
    QVERIFY(!HasBuiltInLanguageTable());
    QCOMPARE(GetLangStr(111), QStringLiteral("&Ja"));
    SetBuiltInLanguageTableEnabled(true);
    InitLanguage(folder.path(), QStringLiteral("uk"), false);
    QVERIFY(HasBuiltInLanguageTable());
  }

  void translate_data()
  {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("split over selected and default") << "DK" << "%PRODUCT% for %USER%" << "X for %USER%";
    QTest::newRow("only the default table") << "DK" << "Hello %USER%" << "Hello Y";
    QTest::newRow("case of the place ignored") << "DK" << "%product%!" << "X!";
    QTest::newRow("nothing to replace") << "DK" << "plain %NONE%" << "plain %NONE%";
    QTest::newRow("default selected") << "UK" << "%PRODUCT% for %USER%" << "P for Y";
  }
  void translate()
  {
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    const QString iniName = folder.filePath("desc.ini");
    QVERIFY(WriteTestFile(iniName, "[DK_Texts]\nPRODUCT=X\n[UK_Texts]\nPRODUCT=P\nUSER=Y\n"));
    const TIniFile ini(iniName, TIniFile::TReading::InMemory);
    TTranslation translation(QStringLiteral("uk"));
    translation.LoadFromIniFile(ini, QStringList{"dk", "UK", "SE"});
    QCOMPARE(translation.LangCodes(), (QStringList{"DK", "UK"}));
    translation.setSelectedLangCode(selected);
    QCOMPARE(translation.Translate(text), expected);
  }

  void translationTablesAreWrittenBack()
  {
    QTemporaryDir folder;
    QVERIFY(WriteTestFile(folder.filePath("in.ini"), "[DK_Texts]\nPRODUCT=X\n[Other]\nkeep=1\n"));
    const TIniFile in(folder.filePath("in.ini"), TIniFile::TReading::InMemory);
    TTranslation translation(QStringLiteral("UK"));
    translation.LoadFromIniFile(in, QStringLiteral("DK"));
    TIniFile out(folder.filePath("out.ini"), TIniFile::TReading::InMemory);
    QVERIFY(translation.SaveToIniFile(out));
    QVERIFY(out.updateFile());
    const TIniFile reread(folder.filePath("out.ini"), TIniFile::TReading::InMemory);
    QCOMPARE(reread.readString("DK_Texts", "PRODUCT", QString()), QStringLiteral("X"));
    QCOMPARE(reread.readSections(), QStringList{"DK_Texts"});
  }
};

static TTestRegistration<TestSetupTexts> registration;
#include "tst_texts.moc"
