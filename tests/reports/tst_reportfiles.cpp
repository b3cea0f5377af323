// Report file names and the word wrap the reports break their texts with.
#include "PdfCanvas.h"
#include "ReportError.h"
#include "ReportFileNames.h"
#include "ReportWordWrap.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks how reports get their file names and how their texts are broken into lines. Names come
// about in two ways: one function replaces unsuitable characters, the other builds the path of a
// list from a document number and refuses bad numbers and missing folders. The wrap tests use a
// canvas only to measure text in a set font, then compare the lines with the input or count the
// measured characters. Files go into temporary folders that are removed when the test ends.
class TestReportFiles : public QObject
{
    Q_OBJECT

private slots:
    void safeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "K-1001_pull" << "K-1001_pull";
        QTest::newRow("slash") << "K/1001_pull" << "K_1001_pull";
        // Slashes become underscores and leading dots go: ../../etc/x_pull corresponds to
        // .._.._etc_x_pull, which without its leading dots is _.._etc_x_pull. The dots in the
        // middle stay, as without a slash they are plain characters of the name.
        QTest::newRow("parent") << "../../etc/x_pull" << "_.._etc_x_pull";
        QTest::newRow("backslash") << "..\\x_term" << "_x_term";
        QTest::newRow("hidden") << ".K1_status" << "K1_status";
    }
    void safeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QString safe = SafeReportFileName(name);
        QCOMPARE(safe, expected);
        QTemporaryDir dir;
        // Joined to a folder, the name must still point straight into that folder, which fails if
        // a separator is left in it.
        QCOMPARE(QFileInfo(QDir(dir.path()).filePath(safe)).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }

    void listName_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "" << "D1" << "D1_CableList.pdf";
        QTest::newRow("next free") << "D1_CableList.pdf D1_CableList_1.pdf" << "D1" << "D1_CableList_2.pdf";
        // The lowest free number wins: with 2 taken and 1 free, 1 is given and not 3.
        QTest::newRow("gap") << "D1_CableList.pdf D1_CableList_2.pdf" << "D1" << "D1_CableList_1.pdf";
        // A dot inside the number stays; only a typed .pdf ending is dropped, in small or capital
        // letters.
        QTest::newRow("dot kept") << "" << "D1.A" << "D1.A_CableList.pdf";
        QTest::newRow("typed pdf") << "" << "D1.pdf" << "D1_CableList.pdf";
        QTest::newRow("typed PDF, trimmed") << "" << " D1.PDF " << "D1_CableList.pdf";
        QTest::newRow("leading dot") << "" << ".hidden" << "hidden_CableList.pdf";
        QTest::newRow("leading dots") << "" << "..x" << "x_CableList.pdf";
        QTest::newRow("only dots and more") << "" << "...D1" << "D1_CableList.pdf";
    }
    void listName()
    {
        QFETCH(QString, existing);
        QFETCH(QString, document);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Blanks separate the existing names, so a name in this column cannot contain one.
        for (const QString &name : existing.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QFile file(QDir(dir.path()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(ListReportFileName(dir.path(), document, QStringLiteral("_CableList")), QDir(dir.path()).filePath(expected));
    }

    void listNameRefused_data()
    {
        QTest::addColumn<QString>("document");
        QTest::newRow("parent") << "../x";
        QTest::newRow("absolute") << "/tmp/x";
        QTest::newRow("backslash") << "..\\x";
        QTest::newRow("dots") << "..";
        QTest::newRow("empty") << "  ";
    }
    void listNameRefused()
    {
        QFETCH(QString, document);
        QTemporaryDir dir;
        QVERIFY(!DocumentNumberProblem(document).isEmpty());
        QVERIFY_THROWS_EXCEPTION(TReportError, ListReportFileName(dir.path(), document, QStringLiteral("_CableList")));
        // A refused number must leave no file behind.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void missingFolder()
    {
        QTemporaryDir dir;
        try {
            // filePath only forms the path and creates nothing, so the folder is missing when the
            // call is made.
            ListReportFileName(dir.filePath(QStringLiteral("gone")), QStringLiteral("D1"), QStringLiteral("_CableList"));
            QFAIL("a name in a missing folder was given");
        } catch (const TReportError &error) {
            QCOMPARE(error.message(), QStringLiteral("Directory does not exist"));
        }
    }

    // Every line fits, the words come back in order, and a word wider than a line is cut
    // instead of giving empty lines for ever.
    void wrap_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::newRow("words") << QStringLiteral("NC-A (S1) \u2013 NC-B (S2) \u2013 NC-C (S3) \u2013 NC-D (S4)").repeated(8) << 0;
        QTest::newRow("300-character word") << QString(300, QLatin1Char('W')) << 0;
        QTest::newRow("long word between words") << QStringLiteral("a ") + QString(300, QLatin1Char('x')) + QStringLiteral(" b") << 0;
        QTest::newRow("limited") << QStringLiteral("word ").repeated(400) << 3;
    }
    void wrap()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QTemporaryDir dir;
        TPdfCanvas canvas(dir.filePath(QStringLiteral("measure.pdf")), TPdfCanvas::TOrientation::Portrait);
        canvas.setFont(8);
        // 20 and 160 are the left and right edges, so a line may be 140 wide. 100 is the starting
        // height, 4 the step per line and 0 sets no limit on the lines; 5 lines would end at 100 +
        // 4 x 5 = 120.
        const TWrapResult all = WordWrap(canvas, text, 20, 160, 100, 4, 0, false);
        QVERIFY(all.Lines > 0);
        QVERIFY(all.Rest.isEmpty());
        QCOMPARE(all.Y, 100 + 4.0 * all.Lines);
        QCOMPARE(all.Texts.size(), all.Lines);
        for (const QString &line : all.Texts) {
            QVERIFY(!line.isEmpty());
            QVERIFY2(canvas.textWidth(line) <= 140, qPrintable(line));
        }
        // Blanks are left out because a line break can replace them. Everything else must match,
        // so a cut word gets no hyphen and loses no letter.
        QCOMPARE(all.Texts.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
        if (maxLines > 0) {
            const TWrapResult part = WordWrap(canvas, text, 20, 160, 100, 4, maxLines, false);
            QCOMPARE(part.Lines, maxLines);
            QVERIFY(!part.Rest.isEmpty());
            // Rest must carry on where the limit stopped: with the first 3 lines taken, wrapping
            // it gives as many lines as remained.
            QCOMPARE(WordWrap(canvas, part.Rest, 20, 160, 100, 4, 0, false).Lines, all.Lines - maxLines);
        }
    }

    // Each word is measured about once, so a long text costs in proportion to its length; a word
    // cut over several lines is measured again for each cut.
    void wrapMeasuresEachWordOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("perCharacter");
        // The route has 24 x 300 = 7200 characters, so at most 28800 may be measured.
        QTest::newRow("route") << QStringLiteral("NC-A (S1) \u2013 NC-B (S2) \u2013 ").repeated(300) << 4;
        QTest::newRow("short words") << QStringLiteral("ab cd ef ").repeated(1000) << 4;
        QTest::newRow("300-character words") << (QString(300, QLatin1Char('W')) + QLatin1Char(' ')).repeated(20) << 8;
    }
    void wrapMeasuresEachWordOnce()
    {
        QFETCH(QString, text);
        QFETCH(int, perCharacter);
        QTemporaryDir dir;
        TPdfCanvas canvas(dir.filePath(QStringLiteral("measure.pdf")), TPdfCanvas::TOrientation::Portrait);
        canvas.setFont(8);
        // The canvas keeps one running count, so only the difference belongs to this wrap.
        const qint64 before = canvas.measuredCharacters();
        const TWrapResult all = WordWrap(canvas, text, 20, 160, 100, 4, 0, false);
        QVERIFY(all.Lines > 10);
        const qint64 measured = canvas.measuredCharacters() - before;
        QVERIFY2(measured <= perCharacter * text.size(), qPrintable(QStringLiteral("%1 characters measured for %2").arg(measured).arg(text.size())));
    }

    // A dash joins the word before it, so no line has to start with one, and double or outer
    // blanks give no empty words.
    void dashStaysWithWordBefore()
    {
        QCOMPARE(WrapWords(QStringLiteral(" A \u2013 B  \u2013 C ")),
                 QStringList({QStringLiteral("A \u2013"), QStringLiteral("B \u2013"), QStringLiteral("C")}));
    }
};

static TTestRegistration<TestReportFiles> registration;
#include "tst_reportfiles.moc"
