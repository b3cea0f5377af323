// Guards the version checks: the version record of a program (and the numbers of a shared
// library's name) compared as numbers or as its FileVersion text, INI and registry values with
// their tags, alternatives, and the asymmetric rules for numbers that are not given. A missing
// file fails every test unless the test allows it to be missing.

#include "FileVersionCheck.h"
#include "Language.h"
#include "Registry.h"
#include "SetupTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TVersionTests)

namespace {

// An empty text gives a default-constructed version instead of one set from "", which is how the
// table rows express a version whose numbers are not given.
TfileVersion versionOf(const QString& text)
{
  TfileVersion v;
  if (!text.isEmpty())
    v.SetFromText(text);
  return v;
}

}  // namespace

// The files and registry keys are made once in initTestCase and the tests just read them. The
// names none.ini and nothing must stay absent from the folder, because several rows depend on
// their being missing.
class TestSetupVersionCheck : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString fProgram;  // a real program with the version record 5.10.0.0

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    fProgram = fFolder.filePath("prog");
    QVERIFY(MakeVersionedProgram(fProgram, "5.10.0.0"));
    // The content carries no version, so the 2.2 that the library row expects has to come from the
    // file's name. The row asks for libfoo.so, which has no number either, so the link must be
    // followed to libfoo.so.2.2.
    QVERIFY(WriteTestFile(fFolder.filePath("libfoo.so.2.2"), "not really a library"));
    QVERIFY(QFile::link(fFolder.filePath("libfoo.so.2.2"), fFolder.filePath("libfoo.so")));
    QVERIFY(WriteTestFile(fFolder.filePath("app.ini"), "[Version]\nNumber=4.3.1\nText=Build B\nde_Text=Ausgabe B\n"));
    // The hive folder is redirected before the first key is opened, so that the keys written below
    // land in the temporary folder and not in the user's own settings.
    TRegistry::setUserHiveFolder(fFolder.filePath("hives"));
    TRegistry registry(TRegistryRoot::CurrentUser);
    QVERIFY(registry.openKey("\\Software\\Tarvelin\\Quillon", true));
    QVERIFY(registry.writeString("Version", "3.2"));
    // Subkeys for the VALORKEY row, which expects 3.9. Neither 3.10, the higher one when read as
    // version numbers, nor Extras, which sorts behind the digits as text, may win there.
    QVERIFY(registry.openKey("\\Software\\Tarvelin\\Quillon\\3.9", true));
    QVERIFY(registry.openKey("\\Software\\Tarvelin\\Quillon\\3.10", true));
    QVERIFY(registry.openKey("\\Software\\Tarvelin\\Quillon\\Extras", true));
  }
  // The folder is set through a static member and would outlast this object, while the temporary
  // folder is removed with it.
  void cleanupTestCase() { TRegistry::setUserHiveFolder(QString()); }

  void testVersion_data()
  {
    QTest::addColumn<QString>("found");
    QTest::addColumn<int>("test");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("holds");
    // The second number decides as a number: 10 is more than 2, although "5.10" sorts before "5.2"
    // as text.
    QTest::newRow("5.10 >= 5.2") << "5.10.0.0" << int(vtEqualOrGreater) << "5.2" << true;
    QTest::newRow("5.1 >= 5.2") << "5.1.0.0" << int(vtEqualOrGreater) << "5.2" << false;
    QTest::newRow("5 means 5.0.0.0") << "5.0.0.0" << int(vtEqual) << "5" << true;
    QTest::newRow("5.0.0.1 = 5") << "5.0.0.1" << int(vtEqual) << "5" << false;
    // A found version without a major number passes =, > and < alike against 9.9: an unknown
    // version does not fail the test. The row "wanted without major" shows the same for a missing
    // wanted version.
    QTest::newRow("no major = anything") << "" << int(vtEqual) << "9.9" << true;
    QTest::newRow("no major > anything") << "" << int(vtGreater) << "9.9" << true;
    QTest::newRow("no major < anything") << "" << int(vtLess) << "9.9" << true;
    QTest::newRow("wanted without major") << "1.0" << int(vtLess) << "" << true;
    // The first number that differs settles it: 6 against 5 wins, although the other three are 0
    // against 9.
    QTest::newRow("6 > 5.9") << "6.0.0.0" << int(vtGreater) << "5.9.9.9" << true;
    QTest::newRow("build decides >") << "5.2.1.8" << int(vtGreater) << "5.2.1.7" << true;
    QTest::newRow("same is not >") << "5.2.1.7" << int(vtGreater) << "5.2.1.7" << false;
    QTest::newRow("same is not <") << "5.2.1.7" << int(vtLess) << "5.2.1.7" << false;
    QTest::newRow("<= same") << "5.2.1.7" << int(vtEqualOrLess) << "5.2.1.7" << true;
    QTest::newRow("4.9 < 5.0") << "4.9.0.0" << int(vtLess) << "5.0.0.0" << true;
    QTest::newRow("<> other") << "4.9.0.0" << int(vtNotEqual) << "5.0.0.0" << true;
    QTest::newRow("none holds") << "1.0.0.0" << int(VtNone) << "9.0" << true;
  }
  void testVersion()
  {
    QFETCH(QString, found);
    QFETCH(int, test);
    QFETCH(QString, wanted);
    QFETCH(bool, holds);
    QCOMPARE(versionOf(found).TestVersion(TVersionTests(test), versionOf(wanted)), holds);
  }

  // The [UVersionCheck] form over files, INI values and registry values.
  void checks_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("test");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QString>("target");
    QTest::newRow("fixed 5.10 >= 5.2") << "prog" << "FixedFileVersion>=5.2" << "" << true << "5.10.0.0";
    QTest::newRow("text 5.10 >= 5.2") << "prog" << "FileVersion" << "FileVersion>=5.2" << false << "5.10.0.0";
    QTest::newRow("fixed < 6") << "prog" << "FixedFileVersion<6" << "" << true << "5.10.0.0";
    QTest::newRow("library name 2.2") << "libfoo.so" << "FixedFileVersion" << "x=2.2" << true << "2.2.0.0";
    // Alternatives are separated by '|' and one match is enough. Letter case is ignored, so the
    // stored "Build B" matches the second one, "BUILD B".
    QTest::newRow("text alternatives") << "app.ini" << "Version" << "Text=build a|BUILD B" << true << "Build B";
    QTest::newRow("ini number") << "app.ini" << "Version" << "Number>=4.3" << true << "4.3.1";
    QTest::newRow("ini number too low") << "app.ini" << "Version" << "Number>=4.4" << false << "4.3.1";
    QTest::newRow("missing ini fails") << "none.ini" << "Version" << "Number>=1" << false << "File Don't Exists";
    QTest::newRow("missing ini, FILEEXISTS") << "<FILEEXISTS>none.ini" << "Version" << "Number>=1" << true
                                            << "File Don't Exists";
    QTest::newRow("missing file, FILEEXISTS") << "<FileExists>nothing" << "FixedFileVersion>=9" << "" << true
                                             << "File Don't Exists";
    QTest::newRow("missing file fails") << "nothing" << "FixedFileVersion>=1.0" << "" << false << "File Don't Exists";
    // The operator is < on purpose: a missing file taken as version 0 would pass "<9", so this row
    // proves that absence itself fails the test.
    QTest::newRow("missing file fails a text test") << "nothing" << "FileVersion" << "FileVersion<9" << false
                                                    << "File Don't Exists";
    QTest::newRow("missing file fails without operator") << "nothing" << "FixedFileVersion" << "" << false
                                                         << "File Don't Exists";
    QTest::newRow("missing file, FILEEXISTS, text test") << "<FILEEXISTS>nothing" << "FileVersion" << "FileVersion>9"
                                                         << true << "File Don't Exists";
    // Unlike a missing file, a missing key in an existing file is compared as 0, and 0 < 1 holds.
    // With KEYEXISTS in the next row the comparison is skipped, since 0 > 5 would fail.
    QTest::newRow("missing key is 0") << "app.ini" << "Version" << "Absent<1" << true << "0";
    QTest::newRow("missing key, KEYEXISTS") << "<KEYEXISTS>app.ini" << "Version" << "Absent>5" << true
                                           << "Key Don't Exists";
    QTest::newRow("registry value") << "HKEY_CURRENT_USER" << "\\Software\\Tarvelin\\Quillon" << "Version>=3.1" << true
                                    << "3.2";
    QTest::newRow("registry absent is 0") << "HKEY_CURRENT_USER" << "\\Software\\Tarvelin\\Quillon" << "Other>0"
                                          << false << "0";
    QTest::newRow("registry absent, KEYEXISTS") << "HKEY_CURRENT_USER<KEYEXISTS>" << "\\Software\\Tarvelin\\Quillon"
                                                << "Other>0" << true << "Key Don't Exists";
    // No value named Other is written under this key, so the 3.9 must come from the names of its
    // subkeys.
    QTest::newRow("registry highest key") << "HKEY_CURRENT_USER<VALORKEY>" << "\\Software\\Tarvelin\\Quillon"
                                          << "Other=3.9" << true << "3.9";
  }
  void checks()
  {
    QFETCH(QString, file);
    QFETCH(QString, section);
    QFETCH(QString, test);
    QFETCH(bool, holds);
    QFETCH(QString, target);
    // A tag before a file name stays in front of the fixture's full path.
    const qsizetype nameStart = file.startsWith('<') ? file.indexOf('>') + 1 : 0;
    // For "<FILEEXISTS>none.ini" the '>' is at index 11, so the name starts at 12. Without a
    // leading tag the start is 0 and the whole text is the name. A tag behind a registry root
    // stays part of the name.
    const QString name = file.mid(nameStart);
    TFileVersionCheck check;
    check.SetVersionTest(file.left(nameStart) + (name.startsWith("HKEY_") ? name : fFolder.filePath(name)), section, test);
    QCOMPARE(check.IsVersionOk(), holds);
    QCOMPARE(check.GetTestTargetVersion(), target);
  }

  void parsing()
  {
    TFileVersionCheck check;
    // The one-argument form is split at its commas, and the operator and the number are then cut
    // from the section.
    check.SetVersionTest(fProgram + ",FixedFileVersion>=5.2.1");
    QCOMPARE(check.filename, fProgram);
    QCOMPARE(check.Section, QStringLiteral("FixedFileVersion"));
    QCOMPARE(check.VerTest, vtEqualOrGreater);
    // 5.2.1 gives three numbers: Release is the third, and Build, the fourth, becomes 0.
    QCOMPARE(check.version.Release, 1);
    QCOMPARE(check.version.Build, 0);
    QVERIFY(check.IsVersionOk());

    TFileVersionCheck keyed;
    // The leading tag is removed from the file name and clears KeyMustExists. "<>" must be read as
    // one operator, not as '<' with a value of "> 2.0", and the blank before the value is dropped.
    keyed.SetVersionTest("<KEYEXISTS>HKEY_LOCAL_MACHINE,\\Software\\X,Version<> 2.0");
    QCOMPARE(keyed.filename, QStringLiteral("HKEY_LOCAL_MACHINE"));
    QVERIFY(!keyed.KeyMustExists);
    QCOMPARE(keyed.Section, QStringLiteral("\\Software\\X"));
    QCOMPARE(keyed.Key, QStringLiteral("Version"));
    QCOMPARE(keyed.VerTest, vtNotEqual);
    QCOMPARE(keyed.Value, QStringLiteral("2.0"));

    TFileVersionCheck odd;
    // "=<" is not an operator the parser knows, so no test is set, rather than half of it being
    // taken as '=' or '<'.
    odd.SetVersionTest("a.ini", "S", "K=<1");
    QCOMPARE(odd.VerTest, VtNone);
  }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it, or the meta-object functions would be missing at link time.
static TTestRegistration<TestSetupVersionCheck> registration;
#include "tst_versioncheck.moc"
