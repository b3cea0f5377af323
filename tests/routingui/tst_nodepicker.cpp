// Guards the node picker on both engines: nodes are found by any part of their name or
// description in any letter case and by location, listed in a stable order through a model (a
// hundred thousand nodes list and pick like ten), nothing is picked without a row, and a picker
// kept by its owner still holds its search when shown again.
#include "NodeListModel.h"
#include "Node.h"
#include "NodeSelectDlg.h"
#include "RoutingUiFixture.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
// The five nodes differ just where the tests look: XAB-1 and xab-2 in letter case, N10 and N9 in
// natural against plain text order, and some have NULL for location or description.
void AddPickerNodes(const QSqlDatabase &aCon)
{
    RunSql(aCon, QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES ('HALL', 'Hall')"));
    // Every entry is a ready SQL value list in the column order of the INSERT below: name,
    // location, description, X, Y, Z.
    const QStringList rows{QStringLiteral("'XAB-1', 'HALL', 'Main PUMP room', 1.5, 2, 3"),
                           QStringLiteral("'xab-2', NULL, 'spare', -4.25, 0, 0.1"),
                           QStringLiteral("'N10', 'HALL', 'junction box', 0, 0, 0"),
                           QStringLiteral("'N9', NULL, NULL, 1e6, 0, 0"),
                           QStringLiteral("'B_1', NULL, 'pump skid', 0, 0, 0")};
    for (const QString &row : rows)
        RunSql(aCon, QStringLiteral("INSERT INTO NODE (NODE_NO, LOCATION_CODE, DESCRIPTION, X, Y, Z) VALUES (%1)").arg(row));
}

// Reads the model rather than the view, so the names come in the present row order, sorting
// included.
QStringList ListedNames(const TNodeSelectDialog &aDialog)
{
    QStringList names;
    for (int row = 0; row < aDialog.model().rowCount(); ++row)
        names << aDialog.model().text(row, 0);
    return names;
}

// Sets all three fields on every call, so nothing of an earlier search remains. A location not in
// the list makes findText give -1, which clears the choice. The callers read the model straight
// after, so the click has to finish the search before it returns.
void SearchFor(TNodeSelectDialog &aDialog, const QString &aName, const QString &aLocation, const QString &aDescription)
{
    aDialog.EditNodeName->setText(aName);
    aDialog.CbLocation->setCurrentIndex(aDialog.CbLocation->findText(aLocation));
    aDialog.EditDescription->setText(aDescription);
    aDialog.BtnSearch->click();
}
} // namespace

// Qt Test runs a slot once per row of the function with the same name and _data. QFETCH needs a
// column "engine" in every row set, so searches_data adds it itself while the other two leave it
// to AddEngineRows.
class TestNodePicker : public QObject
{
    Q_OBJECT
private slots:
    void searches_data();
    void searches();
    void pickingAndKeptSearch_data() { AddEngineRows(); }
    void pickingAndKeptSearch();
    void hundredThousandNodes_data() { AddEngineRows(); }
    void hundredThousandNodes();
};

void TestNodePicker::searches_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The engine goes into the row name because the same eight cases are added for both
        // engines.
        const auto row = [&](const char *aCase, const char *aName, const char *aLocation, const char *aDescription,
                             const char *aExpected) {
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(aCase)))
                << engine << QString::fromUtf8(aName) << QString::fromUtf8(aLocation) << QString::fromUtf8(aDescription)
                << QString::fromUtf8(aExpected);
        };
        // A search lists N10 before N9, as plain text does; a click on the column header sorts
        // naturally instead.
        row("all fields empty lists every node", "", "", "", "B_1 N10 N9 XAB-1 xab-2");
        row("name part in another case", "ab", "", "", "XAB-1 xab-2");
        // The blanks must be trimmed: "  AB-2 " as typed is part of no name, while AB-2 is part of
        // xab-2.
        row("name with blanks around", "  AB-2 ", "", "", "xab-2");
        row("location", "", "HALL", "", "N10 XAB-1");
        row("description part in any case", "", "", "PUMP", "B_1 XAB-1");
        // The fields narrow each other: x alone finds XAB-1 and xab-2, and room leaves XAB-1.
        row("name and description together", "x", "", "room", "XAB-1");
        row("no match", "zz", "", "", "");
        // Put into the statement as text, the quote would break it; here it must give an empty
        // list and no message.
        row("quote in the text is a value", "'", "", "", "");
    }
}

void TestNodePicker::searches()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    // Declared before the dialog, so the dialog is destroyed first, while the project still
    // exists.
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddPickerNodes(project.con());
    TNodeSelectDialog dialog;
    dialog.show();
    SearchFor(dialog, name, location, description);
    QCOMPARE(ListedNames(dialog).join(QLatin1Char(' ')), expected);
    // No name holds a blank, so names are blanks plus one: "B_1 XAB-1" gives 2. The empty text
    // needs its own case, or it would count as 1.
    const int count = expected.isEmpty() ? 0 : int(expected.count(QLatin1Char(' '))) + 1;
    QCOMPARE(dialog.LabelCount->text(), QString::number(count) + QStringLiteral("  Records found"));
    QCOMPARE(dialog.BtnExport->isEnabled(), count > 0);
    QVERIFY(project.ui().messages.isEmpty());
}

void TestNodePicker::pickingAndKeptSearch()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddPickerNodes(project.con());
    TNodeSelectDialog dialog;
    dialog.show();
    QCOMPARE(dialog.model().headerData(3, Qt::Horizontal).toString(), QStringLiteral("X POS"));
    SearchFor(dialog, QStringLiteral("ab"), QString(), QString());
    QCOMPARE(dialog.model().text(1, 3), QStringLiteral("-4.25"));
    // 0.1 has no exact binary form; a float widened to double and printed in full would show
    // further digits.
    QCOMPARE(dialog.model().text(1, 5), QStringLiteral("0.1"));

    // Nothing selected: nothing picked, the dialog stays open.
    dialog.ListView->clearSelection();
    dialog.BtnSelect->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.SelectedNodeSeqNo, 0);

    // Sorting by name twice reverses; the natural order puts N9 before N10.
    SearchFor(dialog, QString(), QString(), QString());
    // The search already lists by name ascending, so the first click on that column turns the
    // order round.
    dialog.ColumnClick(0);
    QCOMPARE(ListedNames(dialog).first(), QStringLiteral("xab-2"));
    // N10 and B_1 both have X 0 and stay as the descending name sort left them, N10 first. The
    // text -4.25 comes last, after 1.5 and the million of N9, so this is not a numeric order.
    dialog.ColumnClick(3);
    // Coordinates sort as texts by the shared natural order; equal texts keep the order before.
    QCOMPARE(ListedNames(dialog), QStringList({"N10", "B_1", "XAB-1", "N9", "xab-2"}));

    // Row 2 is XAB-1 after the sort by X, so the pick has to follow the sorted rows, not those of
    // the search.
    dialog.ListView->selectRow(2);
    dialog.BtnSelect->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SelectedNode_No, QStringLiteral("XAB-1"));
    QCOMPARE(dialog.SelectedLocation, QStringLiteral("HALL"));
    QCOMPARE(dialog.SelectedNodeSeqNo, TNode_Utils::GetNodeSeqNo(project.con(), QStringLiteral("XAB-1")));
    QCOMPARE(dialog.X, 1.5f);
    QCOMPARE(dialog.Z, 3.0f);

    // Shown again, the kept picker holds its rows and texts.
    dialog.show();
    QCOMPARE(dialog.model().rowCount(), 5);
    // The blank entry and HALL; filling the list again on show without clearing it would give
    // more.
    QCOMPARE(dialog.CbLocation->count(), 2);
    // N9 matches the name too but has no location, so N10 alone is left.
    SearchFor(dialog, QStringLiteral("n"), QStringLiteral("HALL"), QString());
    dialog.hide();
    dialog.show();
    QCOMPARE(ListedNames(dialog), QStringList{QStringLiteral("N10")});
    QCOMPARE(dialog.EditNodeName->text(), QStringLiteral("n"));
    QCOMPARE(dialog.CbLocation->currentText(), QStringLiteral("HALL"));
    // The picture's name holds no engine, so a second engine would overwrite it.
    if (engine == kSQLiteEngine) {
        SearchFor(dialog, QStringLiteral("ab"), QString(), QString());
        SaveSizedScreenshot(&dialog, QStringLiteral("routing-nodepicker.png"), QSize(700, 420));
    }
}

// The names are padded by cutting the leading 1 from 1000000 + I: 1 gives 1000001 and so P000001.
// With equal lengths, text order is number order, which is why the first and last rows can be
// named.
void TestNodePicker::hundredThousandNodes()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    // One statement makes the nodes P000001 .. P100000 with a description every tenth matches.
    RunSql(project.con(), QStringLiteral(
        "INSERT INTO NODE (NODE_NO, DESCRIPTION, X, Y, Z) "
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000) "
        "SELECT 'P' || SUBSTR(CAST(1000000 + I AS VARCHAR(10)), 2, 6), "
        "CASE WHEN I % 10 = 0 THEN 'Riser ' || CAST(I AS VARCHAR(10)) ELSE 'tray' END, I * 0.5, 0, 0 FROM N"));
    TNodeSelectDialog dialog;
    dialog.show();
    SearchFor(dialog, QString(), QString(), QString());
    QCOMPARE(dialog.model().rowCount(), 100000);
    // The view shows the model without a proxy between, so a view row is the same model row.
    QCOMPARE(dialog.ListView->model(), &dialog.model());
    QCOMPARE(dialog.model().text(0, 0), QStringLiteral("P000001"));
    QCOMPARE(dialog.model().text(99999, 0), QStringLiteral("P100000"));
    // 100000 * 0.5, written out and not in exponent form.
    QCOMPARE(dialog.model().text(99999, 3), QStringLiteral("50000"));

    // The name part matches P099900 to P099999, and every tenth of those is a Riser, which leaves
    // 10.
    SearchFor(dialog, QStringLiteral("p0999"), QString(), QStringLiteral("RISER"));
    QCOMPARE(dialog.model().rowCount(), 10);
    QCOMPARE(dialog.model().text(0, 2), QStringLiteral("Riser 99900"));

    SearchFor(dialog, QString(), QString(), QString());
    dialog.ColumnClick(0);
    QCOMPARE(dialog.model().text(0, 0), QStringLiteral("P100000"));
    // The click on the name column put P000001 last, so this picks from the far end of the full
    // list.
    dialog.ListView->selectRow(99999);
    dialog.BtnSelect->click();
    QCOMPARE(dialog.SelectedNode_No, QStringLiteral("P000001"));
}

// Being static, the object registers the class before main runs, and its name can be used again in
// another test source.
static TTestRegistration<TestNodePicker> registration;
#include "tst_nodepicker.moc"
