// Guards the GUI-free shared routines: natural order, number parsing and the "0.###" format
// (a point under any locale), display rows, the name counter, the electrical formulas and the
// message/progress routines routed through the replaceable user interface.
#include "GlobalUnit.h"
#include "NameCounter.h"
#include "ObjList.h"
#include "RowListModel.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cmath>

namespace {
// A comma-decimal C library locale: an installed one, else one compiled once into a private
// folder (LOCPATH) from the locale sources. Empty when neither is possible.
QByteArray commaNumericLocale()
{
    static const QByteArray name = []() -> QByteArray {
        const QByteArray old = std::setlocale(LC_NUMERIC, nullptr);
        auto usable = [&](const char *aName) {
            const bool ok = std::setlocale(LC_NUMERIC, aName) && *std::localeconv()->decimal_point == ',';
            std::setlocale(LC_NUMERIC, old.constData());
            return ok;
        };
        for (const char *installed : {"de_DE.UTF-8", "de_DE.utf8", "fi_FI.UTF-8"}) {
            if (usable(installed))
                return installed;
        }
        static QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("de_DE.UTF-8"));
        if (QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), target}) != 0)
            return {};
        qputenv("LOCPATH", QFile::encodeName(folder.path()));
        return usable("de_DE.UTF-8") ? QByteArray("de_DE.UTF-8") : QByteArray();
    }();
    return name;
}

// Switches the Qt default locale and the C library's LC_NUMERIC to a comma-decimal locale.
class TCommaLocale
{
public:
    TCommaLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        mOldNumeric = std::setlocale(LC_NUMERIC, nullptr);
        mNumeric = commaNumericLocale();
        if (!mNumeric.isEmpty())
            std::setlocale(LC_NUMERIC, mNumeric.constData());
    }
    ~TCommaLocale()
    {
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, mOldNumeric.constData());
    }
    bool hasNumeric() const { return !mNumeric.isEmpty(); }

private:
    QByteArray mOldNumeric;
    QByteArray mNumeric;
};
} // namespace

class TestCore : public QObject
{
    Q_OBJECT
private slots:
    void trimText_data();
    void trimText();
    void compareNatural_data();
    void compareNatural();
    void compareNaturalIsAntisymmetric();
    void replaceAllText_data();
    void replaceAllText();
    void lineBreaksToBlanks();

    void parseNumber_data();
    void parseNumber();
    void strToFloatAnySep_data();
    void strToFloatAnySep();
    void strToFloatTolerant_data();
    void strToFloatTolerant();
    void floatInStringListUnderCommaLocale_data();
    void floatInStringListUnderCommaLocale();

    void formatFloatPattern_data();
    void formatFloatPattern();
    void formatFloat3UsesPointUnderCommaLocale();

    void quoteField_data();
    void quoteField();
    void extractQuotedField_data();
    void extractQuotedField();
    void displayRowRoundTrip_data();
    void displayRowRoundTrip();
    void textBeforeTab_data();
    void textBeforeTab();

    void rowListModelShowsRows();
    void rowListModelSortsNaturally();
    void listViewToStrings();
    void objListFreesItems();

    void nameCounter_data();
    void nameCounter();

    void splitFileName();
    void makeConnectionName_data();
    void makeConnectionName();
    void wireColorDescription_data();
    void wireColorDescription();
    void swapRedBlue();

    void voltageDrop_data();
    void voltageDrop();
    void power_data();
    void power();

    void messageRoutinesReachTheInstalledInterface();
    void progressRoutinesReachTheInstalledInterface();
};

void TestCore::trimText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "  a b  " << "a b";
    QTest::newRow("control characters") << QString("\t\x01" "a\r\n") << "a";
    QTest::newRow("no-break space is kept") << QString::fromUtf8("\u00a0a\u00a0") << QString::fromUtf8("\u00a0a\u00a0");
    QTest::newRow("only blanks") << " \t " << "";
    QTest::newRow("empty") << "" << "";
}

void TestCore::trimText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TrimText(text), expected);
}

void TestCore::compareNatural_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("A2 < A10") << "A2" << "A10" << -1;
    QTest::newRow("A10 > A2") << "A10" << "A2" << 1;
    QTest::newRow("A02 < A10") << "A02" << "A10" << -1;
    QTest::newRow("7 < 007") << "7" << "007" << -1;
    QTest::newRow("007 > 7") << "007" << "7" << 1;
    QTest::newRow("B < a by code") << "B" << "a" << -1;
    QTest::newRow("a > B by code") << "a" << "B" << 1;
    QTest::newRow("x < x1") << "x" << "x1" << -1;
    QTest::newRow("x1 > x") << "x1" << "x" << 1;
    QTest::newRow("a1 < a1b") << "a1" << "a1b" << -1;
    QTest::newRow("a1b > a1") << "a1b" << "a1" << 1;
    QTest::newRow("10 > 9") << "10" << "9" << 1;
    QTest::newRow("digit before letter") << "1" << "a" << -1;
    QTest::newRow("letter after digit") << "a" << "1" << 1;
    QTest::newRow("two empty") << "" << "" << 0;
    QTest::newRow("empty before text") << "" << "a" << -1;
    QTest::newRow("blank-only before text") << "   " << "!" << -1;
    QTest::newRow("text after blank-only") << "!" << "   " << 1;
    QTest::newRow("identical") << "W-101" << "W-101" << 0;
    QTest::newRow("trailing blank one way") << "x" << "x " << -1;
    QTest::newRow("trailing blank other way") << "x " << "x" << -1;
    QTest::newRow("longer text run") << "ab1" << "a1" << 1;
    QTest::newRow("TR9 < TR10") << "TR9" << "TR10" << -1;
    QTest::newRow("case matters") << "cable" << "Cable" << 1;
}

void TestCore::compareNatural()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(CompareNatural(a, b), expected);
}

void TestCore::compareNaturalIsAntisymmetric()
{
    const QStringList texts = {"", "a", "A", "a1", "a1b", "a01", "a10", "a2", "10", "9", "007", "7",
                               "x", "x1", "B", "b-2", "b-10", "1a", "1b", "Z9Z", "Z10A"};
    for (const QString &a : texts) {
        for (const QString &b : texts) {
            if (a == b)
                continue;
            QVERIFY2(CompareNatural(a, b) == -CompareNatural(b, a), qPrintable(a + " / " + b));
        }
    }
}

void TestCore::replaceAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("combo row") << "K1#Main cable" << "#" << " \t " << "K1 \t Main cable";
    QTest::newRow("repeats from the start") << "aaaa" << "aa" << "a" << "a";
    QTest::newRow("absent") << "abc" << "x" << "y" << "abc";
    QTest::newRow("new holds old: one pass, no hang") << "a-b-c" << "-" << "--" << "a--b--c";
    QTest::newRow("empty old: unchanged") << "abc" << "" << "x" << "abc";
}

void TestCore::replaceAllText()
{
    QFETCH(QString, text);
    QFETCH(QString, old);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    ReplaceAllText(text, old, replacement);
    QCOMPARE(text, expected);
}

void TestCore::lineBreaksToBlanks()
{
    QCOMPARE(LineBreaksToBlanks(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b cd"));
    QString text = QStringLiteral("a,b,c");
    ReplaceChar(text, QLatin1Char(','), QLatin1Char(';'));
    QCOMPARE(text, QStringLiteral("a;b;c"));
    RemoveChar(text, QLatin1Char(';'));
    QCOMPARE(text, QStringLiteral("abc"));
    ReplaceFirstText(text, QStringLiteral("b"), QStringLiteral("BB"));
    QCOMPARE(text, QStringLiteral("aBBc"));
}

void TestCore::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << "2.5" << true << 2.5;
    QTest::newRow("comma refused") << "2,5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("word") << "abc" << false << 0.0;
    QTest::newRow("leading blank") << " 2" << true << 2.0;
    QTest::newRow("trailing blank refused") << "2 " << false << 0.0;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("signed exponent") << "-2.5E-2" << true << -0.025;
    QTest::newRow("plus sign") << "+4" << true << 4.0;
    QTest::newRow(".5") << ".5" << true << 0.5;
    QTest::newRow("5.") << "5." << true << 5.0;
    QTest::newRow("lone point") << "." << false << 0.0;
    QTest::newRow("lone sign") << "-" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("hex") << "0x10" << false << 0.0;
    QTest::newRow("thousands separator") << "1,234.5" << false << 0.0;
    QTest::newRow("overflow") << "1e400" << false << 0.0;
}

void TestCore::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    TCommaLocale commaLocale; // the parser must not care
    const std::optional<double> parsed = ParseNumber(text);
    QCOMPARE(parsed.has_value(), valid);
    double value = -1;
    QCOMPARE(TryTextToFloat(value, text), valid);
    QCOMPARE(value, expected);
    if (valid)
        QCOMPARE(*parsed, expected);
}

void TestCore::strToFloatAnySep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << "2.5" << 2.5;
    QTest::newRow("2,5") << "2,5" << 2.5;
    QTest::newRow("3,5") << "3,5" << 3.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "word" << 0.0;
    QTest::newRow("leading blank") << " 2,5" << 2.5;
    QTest::newRow("trailing blank") << "2,5 " << 0.0;
    QTest::newRow("thousands separator gives 0") << "1,234.5" << 0.0;
}

void TestCore::strToFloatAnySep()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(StrToFloatAnySep(text), expected);
}

void TestCore::strToFloatTolerant_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("tolerantValid");
    QTest::newRow("1,5") << "1,5" << 1.5 << true;
    QTest::newRow("1.5") << "1.5" << 1.5 << true;
    QTest::newRow("empty reads 0") << "" << 0.0 << false;
    QTest::newRow("blanks read 0") << "  " << 0.0 << false;
    QTest::newRow("letters") << "abc" << NotANumberMark << false;
    QTest::newRow("2 between blanks") << " 2 " << 2.0 << true;
    QTest::newRow("tab and line break trimmed") << "\t-0,3\r\n" << -0.3 << true;
    QTest::newRow("two separators") << "1,2,3" << NotANumberMark << false;
    QTest::newRow("real -123456 reads as the mark") << "-123456" << NotANumberMark << true;
}

void TestCore::strToFloatTolerant()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(bool, tolerantValid);
    TCommaLocale commaLocale;
    QCOMPARE(StrToFloatTolerant(text), expected);
    // The optional form tells a real -123456 from a failure.
    QCOMPARE(ParseNumberTolerant(text).has_value(), tolerantValid);
}

void TestCore::floatInStringListUnderCommaLocale_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<bool>("commaLocale");
    QTest::addColumn<bool>("expected");
    const QStringList crossSections = {"1,5", "2,50", "4"};
    QTest::newRow("2.5 in 2,50 on a comma computer") << "2.5" << crossSections << true << true;
    QTest::newRow("2,5 in 2,50 on a comma computer") << "2,5" << crossSections << true << true;
    QTest::newRow("4.0 equals 4") << "4.0" << crossSections << true << true;
    QTest::newRow("not in the list") << "6" << crossSections << true << false;
    QTest::newRow("value not a number") << "abc" << crossSections << true << false;
    QTest::newRow("2,50 unreadable on a point computer") << "2.5" << crossSections << false << false;
    QTest::newRow("4 on a point computer") << "4" << crossSections << false << true;
}

void TestCore::floatInStringListUnderCommaLocale()
{
    QFETCH(QString, value);
    QFETCH(QStringList, list);
    QFETCH(bool, commaLocale);
    QFETCH(bool, expected);
    std::optional<TCommaLocale> locale;
    if (commaLocale)
        locale.emplace();
    QCOMPARE(FloatInStringList(value, list), expected);
}

void TestCore::formatFloatPattern_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("2") << 2.0 << "0.###" << "2";
    QTest::newRow("2.5") << 2.5 << "0.###" << "2.5";
    QTest::newRow("0.12345") << 0.12345 << "0.###" << "0.123";
    QTest::newRow("1234.5 without grouping") << 1234.5 << "0.###" << "1234.5";
    QTest::newRow("half rounds up") << 2.0005 << "0.###" << "2.001";
    QTest::newRow("decimal half of 2.675") << 2.675 << "0.##" << "2.68";
    QTest::newRow("carry into integer") << 9.9996 << "0.###" << "10";
    QTest::newRow("below one") << 0.5 << "0.###" << "0.5";
    QTest::newRow("negative") << -1.25 << "0.###" << "-1.25";
    QTest::newRow("tiny negative shows 0") << -0.0001 << "0.###" << "0";
    QTest::newRow("negative zero") << -0.0 << "0.###" << "0";
    QTest::newRow("fixed two") << 3.0 << "0.00" << "3.00";
    QTest::newRow("fixed one") << 2.25 << "0.0" << "2.3";
    QTest::newRow("grouped") << 1234567.891 << ",0.00" << "1,234,567.89";
    QTest::newRow("grouped small") << 12.5 << ",0.00" << "12.50";
    QTest::newRow("grouped negative") << -1234.5 << ",0.0" << "-1,234.5";
    QTest::newRow("cos phi pattern") << 0.85 << "#,###0.000" << "0.850";
    QTest::newRow("integer pattern") << 2.5 << "0" << "3";
    QTest::newRow("large") << 1e20 << "0.###" << "100000000000000000000";
    QTest::newRow("largest keeps its shortest digits")
        << 1.7976931348623157e308 << ",0" << "179,769,313,486,231,570" + QString(",000").repeated(97);
    QTest::newRow("smallest rounds to zero") << 5e-324 << "0.###" << "0";
    QTest::newRow("small shortest digits") << 1.5e-7 << "0.0000000" << "0.0000002";
    QTest::newRow("carry through grouping") << 999999.995 << ",0.00" << "1,000,000.00";
    QTest::newRow("no integer digit asked") << 0.5 << ".##" << ".5";
    QTest::newRow("more integer digits asked") << 7.25 << "000.0" << "007.3";
}

void TestCore::formatFloatPattern()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(FormatFloatPattern(value, pattern), expected);
}

void TestCore::formatFloat3UsesPointUnderCommaLocale()
{
    TCommaLocale commaLocale;
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QCOMPARE(FormatFloat3(2.5), QStringLiteral("2.5"));
    QCOMPARE(FormatFloat3(0.12345), QStringLiteral("0.123"));
    QCOMPARE(FormatFloat3(1234.5), QStringLiteral("1234.5"));
    QCOMPARE(FormatFloatPattern(1234.5, QStringLiteral(",0.00")), QStringLiteral("1,234.50"));
    // A formatted number reads back with the locale-free parser.
    QCOMPARE(ParseNumber(FormatFloat3(-17.125)), std::optional<double>(-17.125));
    if (!commaLocale.hasNumeric())
        QSKIP("no comma-decimal C library locale can be made here (package locales)");
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
    QCOMPARE(FormatFloat3(2.5), QStringLiteral("2.5"));
    QCOMPARE(StrToFloatTolerant(QStringLiteral("2,5")), 2.5);
    QCOMPARE(ParseNumber(QStringLiteral("2.5")), std::optional<double>(2.5));
}

void TestCore::quoteField_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain unchanged") << "W-101" << "W-101";
    QTest::newRow("blanks kept") << " a b " << " a b ";
    QTest::newRow("separator") << "a#b" << "\"a#b\"";
    QTest::newRow("one quote") << "\"" << "\"\"\"\"";
    QTest::newRow("inner quotes") << "5\" pipe" << "\"5\"\" pipe\"";
    QTest::newRow("empty") << "" << "";
}

void TestCore::quoteField()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(QuoteField(field), expected);
    QCOMPARE(QuoteField(field, QLatin1Char('#')), expected);
}

void TestCore::extractQuotedField_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("no separator") << "  whole row " << QStringList{"whole row"};
    QTest::newRow("empty middle field") << "a##b" << QStringList{"a", "", "b"};
    QTest::newRow("quoted separator") << "\"a#b\"#c" << QStringList{"a#b", "c"};
    QTest::newRow("four quotes become two") << "\"x\"\"\"\"y\"#z" << QStringList{"x\"\"y", "z"};
    QTest::newRow("unquoted fields trimmed") << " a # b " << QStringList{"a", "b"};
}

void TestCore::extractQuotedField()
{
    QFETCH(QString, row);
    QFETCH(QStringList, fields);
    for (const QString &expected : fields) {
        QString field;
        ExtractQuotedField(row, field);
        QCOMPARE(field, expected);
    }
    QCOMPARE(row, QString());
}

void TestCore::displayRowRoundTrip_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << QStringList{"K1", "Main cable", "12.5"};
    QTest::newRow("separator and quotes") << QStringList{"a#b", "\"", "\"\"", "say \"hi\"", ""};
    QTest::newRow("empty fields") << QStringList{"", "", "x"};
    QTest::newRow("semicolon separator") << QStringList{"a;b", "c"};
}

void TestCore::displayRowRoundTrip()
{
    QFETCH(QStringList, fields);
    const QChar separator = QTest::currentDataTag() == QByteArray("semicolon separator") ? QLatin1Char(';') : QLatin1Char('#');
    const QString row = JoinDisplayRow(fields, separator);
    QCOMPARE(SplitDisplayRow(row, int(fields.size()), separator), fields);
}

void TestCore::textBeforeTab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code and description") << "A1\tFirst floor" << "A1";
    QTest::newRow("no tab") << " A1 " << "A1";
    QTest::newRow("blank before tab") << "A1 \t x" << "A1";
    QTest::newRow("combo row made from a display row") << "K1 \t Main" << "K1";
}

void TestCore::textBeforeTab()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TextBeforeTab(text), expected);
}

void TestCore::rowListModelShowsRows()
{
    TRowList rows;
    AddRow(rows, QStringLiteral("Name#Description#Length"));
    AddRow(rows, QStringLiteral("W-1#\"Pump #1\"#12.5"), 41);
    AddRow(rows, QStringLiteral("W-2##"), 42);
    TRowListModel model;
    model.setRows({}, rows);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Pump #1"));
    QCOMPARE(model.index(1, 2).data().toString(), QString());
    QCOMPARE(model.index(1, 0).data(Qt::UserRole).toInt(), 42);

    // Given titles: every line is a row.
    model.setRows({{QStringLiteral("Code"), 80}}, {TDisplayLine{QStringLiteral("X"), {}}});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.titles().at(0).width, 80);

    model.setRows({}, {});
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.rowCount(), 0);
}

void TestCore::rowListModelSortsNaturally()
{
    TRowList rows;
    AddRow(rows, QStringLiteral("Name"));
    for (const char *name : {"A10", "A2", "a1", "A1"})
        AddRow(rows, QString::fromLatin1(name), QString::fromLatin1(name));
    TRowListModel model;
    model.setRows({}, rows);
    const QPersistentModelIndex a2 = model.index(1, 0);
    model.sort(0, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.field(row, 0);
    QCOMPARE(names, (QStringList{"A1", "A2", "A10", "a1"}));
    QCOMPARE(model.object(2).toString(), QStringLiteral("A10"));
    QCOMPARE(a2.row(), 1); // a kept selection follows its row
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(model.field(0, 0), QStringLiteral("a1"));
    QCOMPARE(a2.row(), 2);
}

void TestCore::listViewToStrings()
{
    TRowList rows;
    AddRow(rows, QStringLiteral("Name#Note;s#Length"));
    AddRow(rows, QStringLiteral("W;1#two\nlines#1;5"));
    TRowListModel model;
    model.setRows({}, rows);
    const QStringList tabLines = ListViewToStrings(model, QLatin1Char('\t'));
    QCOMPARE(tabLines, (QStringList{"Name\t\"Note;s\"\tLength", "W;1\ttwo lines\t\"1;5\""}));
}

void TestCore::objListFreesItems()
{
    struct TCounted
    {
        explicit TCounted(int &aAlive) : alive(aAlive) { ++alive; }
        ~TCounted() { --alive; }
        int &alive;
    };
    int alive = 0;
    std::unique_ptr<TCounted> kept;
    {
        TObjList<TCounted> list;
        for (int i = 0; i < 3; ++i)
            list.push_back(std::make_unique<TCounted>(alive));
        QCOMPARE(alive, 3);
        kept.reset(list.front().release()); // taken out without freeing
        list.erase(list.begin());
        QCOMPARE(alive, 3);
    }
    QCOMPARE(alive, 1);
}

void TestCore::nameCounter_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal TR9") << 2 << "TR9" << "TR10";
    QTest::newRow("decimal X-09B") << 2 << "X-09B" << "X-10B";
    QTest::newRow("decimal A1B2") << 2 << "A1B2" << "A1B3";
    QTest::newRow("decimal 99") << 2 << "99" << "100";
    QTest::newRow("decimal TR") << 2 << "TR" << "TR1";
    QTest::newRow("decimal empty") << 2 << "" << "1";
    QTest::newRow("decimal suffix kept") << 2 << "TB-19-X" << "TB-20-X";
    QTest::newRow("hex tr0f") << 3 << "tr0f" << "TR10";
    QTest::newRow("hex CABLE") << 3 << "CABLE" << "CABLF";
    QTest::newRow("hex 9 to A") << 3 << "X9" << "XA";
    QTest::newRow("hex FF") << 3 << "ff" << "100";
    QTest::newRow("upper AZ") << 4 << "AZ" << "BA";
    QTest::newRow("upper Z") << 4 << "Z" << "AA";
    QTest::newRow("upper keeps digits") << 4 << "12B-3" << "12C-3";
    QTest::newRow("lower az") << 5 << "az" << "ba";
    QTest::newRow("binary 11") << 0 << "11" << "100";
    QTest::newRow("binary 10") << 0 << "R10" << "R11";
    QTest::newRow("octal 7") << 1 << "T7" << "T10";
}

void TestCore::nameCounter()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    SetNameCounterMode(mode);
    IncrementNameCounter(name);
    SetNameCounterMode(2);
    QCOMPARE(name, expected);
}

void TestCore::splitFileName()
{
    QString path, name, ext;
    SplitFileName(QStringLiteral("/home/a/b.c.txt"), path, name, ext);
    QCOMPARE(path, QStringLiteral("/home/a/"));
    QCOMPARE(name, QStringLiteral("b"));
    QCOMPARE(ext, QStringLiteral(".txt"));
    SplitFileName(QStringLiteral("Makefile"), path, name, ext);
    QCOMPARE(path, QString());
    QCOMPARE(name, QStringLiteral("Makefile"));
    QCOMPARE(ext, QString());
}

void TestCore::makeConnectionName_data()
{
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dash spaced") << "-" << true << "N1 - N2";
    QTest::newRow("dash unspaced") << "-" << false << "N1-N2";
    QTest::newRow("empty spaced: one blank") << "" << true << "N1 N2";
    QTest::newRow("empty unspaced: joined") << "" << false << "N1N2";
    QTest::newRow("slash spaced") << "/" << true << "N1 / N2";
}

void TestCore::makeConnectionName()
{
    QFETCH(QString, separator);
    QFETCH(bool, spaced);
    QFETCH(QString, expected);
    QCOMPARE(MakeConnectionName(QStringLiteral("N1"), QStringLiteral("N2"), TConnectionNaming{separator, spaced}), expected);
}

void TestCore::wireColorDescription_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("known") << "BK" << "Black";
    QTest::newRow("any letter case") << "bu" << "Blue";
    QTest::newRow("description trimmed") << "GNYE" << "Green/yellow";
    QTest::newRow("empty description gives code") << "WH" << "WH";
    QTest::newRow("unknown gives code") << "XX" << "XX";
}

void TestCore::wireColorDescription()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    const TWireColorLists lists{{"BK", "BU", "GNYE", "WH"}, {"Black", "Blue", " Green/yellow\t", ""}};
    QCOMPARE(WireColorDescription(code, lists), expected);
}

void TestCore::swapRedBlue()
{
    QCOMPARE(SwapRedBlue(0x00112233u), 0x00332211u);
    QCOMPARE(SwapRedBlue(0xFF0000FFu), 0x00FF0000u);
    QCOMPARE(SwapRedBlue(SwapRedBlue(0x00ABCDEFu)), 0x00ABCDEFu);
}

void TestCore::voltageDrop_data()
{
    // Worked by hand; each row gives the inputs and the expected results.
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("sf");
    QTest::addColumn<double>("cosStart");
    QTest::addColumn<double>("cosFull");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("theta");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("i");
    QTest::addColumn<double>("dropFull");
    QTest::addColumn<double>("dropFullPercent");
    QTest::addColumn<double>("dropStart");
    QTest::addColumn<double>("dropStartPercent");
    QTest::addColumn<double>("rCorrected");
    QTest::addColumn<double>("sinFull");

    // 3 phase, 400 V, 100 m, 10 A, R 1.83, X 0.08 at 20 degrees (k = 1), cos 0.8 full, 0.3 start, SF 6.
    // Full: (0.8*1.83 + 0.08*0.6) * 100 * 10 / 1000 = (1.464 + 0.048) * 1 = 1.512 V;
    //       sqrt(3) * 1.512 * 100 / 400 = 0.6547 %.
    // Start: sin = sqrt(1 - 0.09) = 0.953939; (0.3*1.83 + 0.08*0.953939) * 100 * 6 * 10 / 1000
    //        = (0.549 + 0.076315) * 6 = 3.751891 V; sqrt(3) * 3.751891 * 100 / 400 = 1.624616 %.
    QTest::newRow("three phase at 20 degrees")
        << 3 << 400.0 << 6.0 << 0.3 << 0.8 << 100.0 << 20.0 << 0.00393 << 0.08 << 1.83 << 10.0
        << 1.512 << 0.654715 << 3.751891 << 1.624616 << 1.83 << 0.6;
    // 1 phase, 230 V, 50 m, 16 A, R 7.41, X 0.1, 70 degrees, alpha 0.004: k = 1.2, R' 8.892, X' 0.12.
    // cos 1 full (sin 0): 8.892 * 50 * 16 / 1000 = 7.1136 V; 2 * 7.1136 * 100 / 230 = 6.185739 %.
    // Start SF 1, cos 0.5 (sin 0.866025): (4.446 + 0.103923) * 0.8 = 3.639938 V; 3.165164 %.
    QTest::newRow("single phase warm cable")
        << 1 << 230.0 << 1.0 << 0.5 << 1.0 << 50.0 << 70.0 << 0.004 << 0.1 << 7.41 << 16.0
        << 7.1136 << 6.185739 << 3.639938 << 3.165164 << 8.892 << 0.0;
    // Mode 2 weights the percentage with cos: full 0.8: ΔU = (0.8*2 + 0*0.6)*10*5/1000 = 0.08 V;
    // 0.8 * 2 * 0.08 * 100 / 230 = 0.055652 %. Start cos 0 (sin 1): X = 0 gives 0 V.
    QTest::newRow("mode 2 uses cos phi")
        << 2 << 230.0 << 2.0 << 0.0 << 0.8 << 10.0 << 20.0 << 0.0 << 0.0 << 2.0 << 5.0
        << 0.08 << 0.055652 << 0.0 << 0.0 << 2.0 << 0.6;
    // cos 1.2 counts as 1 (sin 0): 3 * 100 * 10 / 1000 = 3 V; sqrt(3) * 3 * 100 / 400 = 1.299038 %.
    QTest::newRow("cos above 1 clamped")
        << 3 << 400.0 << 1.0 << 1.2 << 1.2 << 100.0 << 20.0 << 0.0 << 0.5 << 3.0 << 10.0
        << 3.0 << 1.299038 << 3.0 << 1.299038 << 3.0 << 0.0;
    // Negative cos counts as 0 (sin 1): X' 0.5 * 100 * 10 / 1000 = 0.5 V.
    QTest::newRow("cos below 0 clamped")
        << 3 << 400.0 << 1.0 << -0.5 << -0.5 << 100.0 << 20.0 << 0.0 << 0.5 << 3.0 << 10.0
        << 0.5 << 0.216506 << 0.5 << 0.216506 << 3.0 << 1.0;
    // Unknown phase mode: drops in volts, both percentages 0.
    QTest::newRow("mode 4 gives no percentages")
        << 4 << 400.0 << 1.0 << 1.0 << 1.0 << 100.0 << 20.0 << 0.0 << 0.0 << 3.0 << 10.0
        << 3.0 << 0.0 << 3.0 << 0.0 << 3.0 << 0.0;
    QTest::newRow("current below 0.1: nothing")
        << 3 << 400.0 << 6.0 << 0.3 << 0.8 << 100.0 << 20.0 << 0.0 << 0.08 << 1.83 << 0.09
        << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("voltage below 0.1: nothing")
        << 3 << 0.05 << 6.0 << 0.3 << 0.8 << 100.0 << 20.0 << 0.0 << 0.08 << 1.83 << 10.0
        << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestCore::voltageDrop()
{
    QFETCH(int, mode);
    QFETCH(double, u);
    QFETCH(double, sf);
    QFETCH(double, cosStart);
    QFETCH(double, cosFull);
    QFETCH(double, length);
    QFETCH(double, theta);
    QFETCH(double, alpha);
    QFETCH(double, x);
    QFETCH(double, r);
    QFETCH(double, i);
    QFETCH(double, dropFull);
    QFETCH(double, dropFullPercent);
    QFETCH(double, dropStart);
    QFETCH(double, dropStartPercent);
    QFETCH(double, rCorrected);
    QFETCH(double, sinFull);

    const TVoltageDropResult result = CalcVoltageDrop({mode, u, sf, cosStart, cosFull, length, theta, alpha, x, r, i});
    auto near = [](double aActual, double aExpected) { return std::fabs(aActual - aExpected) < 1e-5; };
    QVERIFY2(near(result.dropFull, dropFull), qPrintable(QString::number(result.dropFull, 'g', 10)));
    QVERIFY2(near(result.dropFullPercent, dropFullPercent), qPrintable(QString::number(result.dropFullPercent, 'g', 10)));
    QVERIFY2(near(result.dropStart, dropStart), qPrintable(QString::number(result.dropStart, 'g', 10)));
    QVERIFY2(near(result.dropStartPercent, dropStartPercent), qPrintable(QString::number(result.dropStartPercent, 'g', 10)));
    QVERIFY(near(result.correctedResistance, rCorrected));
    QVERIFY(near(result.sinPhiFull, sinFull));
}

void TestCore::power_data()
{
    QTest::addColumn<bool>("singlePhase");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("cosStart");
    QTest::addColumn<double>("cosFull");
    QTest::addColumn<double>("sf");
    QTest::addColumn<double>("i");
    QTest::addColumn<double>("power");
    QTest::addColumn<double>("startPower");
    // 230 * 10 * 0.9 = 2070 W; 230 * 10 * 6 * 0.4 = 5520 W.
    QTest::newRow("single phase") << true << 230.0 << 0.4 << 0.9 << 6.0 << 10.0 << 2070.0 << 5520.0;
    // sqrt(3) * 400 * 10 * 0.85 = 5888.972 W; sqrt(3) * 400 * 10 * 5 * 0.3 = 10392.305 W.
    QTest::newRow("three phase") << false << 400.0 << 0.3 << 0.85 << 5.0 << 10.0 << 5888.972746 << 10392.304845;
    QTest::newRow("no current") << false << 400.0 << 0.3 << 0.85 << 5.0 << 0.05 << 0.0 << 0.0;
    QTest::newRow("no voltage") << true << 0.0 << 0.3 << 0.85 << 5.0 << 10.0 << 0.0 << 0.0;
}

void TestCore::power()
{
    QFETCH(bool, singlePhase);
    QFETCH(double, u);
    QFETCH(double, cosStart);
    QFETCH(double, cosFull);
    QFETCH(double, sf);
    QFETCH(double, i);
    QFETCH(double, power);
    QFETCH(double, startPower);
    const TPowerResult result = CalcPower(singlePhase, u, cosStart, cosFull, sf, i);
    QVERIFY2(std::fabs(result.power - power) < 1e-5, qPrintable(QString::number(result.power, 'g', 12)));
    QVERIFY2(std::fabs(result.startPower - startPower) < 1e-5, qPrintable(QString::number(result.startPower, 'g', 12)));
}

void TestCore::messageRoutinesReachTheInstalledInterface()
{
    auto owned = std::make_unique<TRecordingUserInterface>();
    TRecordingUserInterface *recording = owned.get();
    SetUserInterface(std::move(owned));

    recording->confirmAnswer = TMsgAnswer::No;
    QVERIFY(!ConfirmDlg(QStringLiteral("Delete cable W-1?")));
    recording->confirmAnswer = TMsgAnswer::Yes;
    QVERIFY(ConfirmDlg(QStringLiteral("Delete cable W-2?")));
    InfoDlg(QStringLiteral("Done"));
    ErrorDlg(QStringLiteral("Failed"));
    QCOMPARE(recording->messages, (QStringList{"Delete cable W-1?", "Delete cable W-2?", "Done", "Failed"}));
    QCOMPARE(recording->messageKinds, (QList<TMsgKind>{TMsgKind::Confirmation, TMsgKind::Confirmation,
                                                        TMsgKind::Information, TMsgKind::Error}));
    SetUserInterface(nullptr);
}

void TestCore::progressRoutinesReachTheInstalledInterface()
{
    auto owned = std::make_unique<TRecordingUserInterface>();
    TRecordingUserInterface *recording = owned.get();
    SetUserInterface(std::move(owned));

    StepProgress(); // no window: nothing
    QCOMPARE(recording->progressSteps, 0);
    ShowProgress(QStringLiteral("Check"), QStringLiteral("Checking cables"), 3);
    QVERIFY(IsProgressOpen());
    StepProgress();
    StepProgressBar();
    QCOMPARE(recording->progressSteps, 2);
    QCOMPARE(recording->progressHeader, QStringLiteral("Checking cables"));
    ShowProgress(QStringLiteral("Check"), QStringLiteral("Again"), 1); // replaces, counts anew
    QCOMPARE(recording->progressSteps, 0);
    CloseProgress();
    QVERIFY(!IsProgressOpen());
    CloseProgress(); // twice is harmless
    SetUserInterface(nullptr);
}

QTEST_GUILESS_MAIN(TestCore)
#include "TestCore.moc"
