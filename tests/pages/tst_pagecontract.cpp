// Guards the frame every object page shares and the way the main window drives it: "Save" and
// "Cancel" only while editing, the list and search locked while editing, the splitter never
// narrower than 301 pixels, the list keys following the user's rights, the page's "Save" and
// the close question validating before they write.
#include "PagesFixture.h"
#include "QvxSQLQuery.h"
#include "TestClassRegistry.h"
#include "UserInterface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>

namespace {
// A cable page with one edited value (the description of W-101) that must not be empty, and
// counters for what the main window and the keys asked of it.
class TProbeCablePage : public TfrmCable
{
public:
    // Puts one fixed row into the list in place of the page's own model, so that the key tests
    // have a row to select without a search. setModel() takes no ownership; the model is a member
    // and goes with the page.
    TProbeCablePage()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Name")});
        model.appendRow(new QStandardItem(QStringLiteral("W-101")));
        List()->setModel(&model);
    }
    // A plain flag takes the place of a loaded cable, so a test decides directly whether an object
    // counts as shown.
    bool IsObjectShown() const override { return shown; }
    void NewObject() override { ++news; }
    // Offered unconditionally, so that in the key tests the user's rights alone decide whether the
    // keypad "+" creates something.
    bool OffersNew() const override { return true; }
    void CopyObject() override { ++copies; }
    void DeleteObject() override { ++deletes; }
    // Refuses an empty description. The message goes through ErrorDlg and ends up in the fixture's
    // message list, where the tests read it; false has to keep the page in edit mode.
    bool ValidateObject() override
    {
        if (!description.isEmpty())
            return true;
        ErrorDlg(QStringLiteral("Description must be given"));
        return false;
    }
    // Writes the description without looking at it, even an empty one. That is on purpose useful
    // here: if a caller saved without validating first, DescriptionOfW101() would show the empty
    // value in the table.
    bool SaveObject() override
    {
        TQvxSQLQuery query(GlobalData->Db->SDACCon());
        query.setSql(QStringLiteral("UPDATE CABLE SET DESCRIPTION = :D WHERE CABLE_NAME = 'W-101'"));
        query.setStringParam(QStringLiteral("D"), description);
        query.exec();
        return true;
    }
    void SelectFirstRow() { List()->setCurrentIndex(model.index(0, 0)); }

    bool shown = false;
    QString description = QStringLiteral("Edited");
    int news = 0;
    int copies = 0;
    int deletes = 0;
    QStandardItemModel model;
};

// Reads the table through the fixture and not through the page, so it tells what was really
// written. Key 1 is W-101, the cable SaveObject() updates by name; the two have to stay in step.
// The callback fills text by reference before runOn() returns.
QString DescriptionOfW101(TLoggedOnMain &aMain)
{
    QString text;
    aMain.fixture.runOn(aMain.link, [&](TDbObj &aDb) {
        text = TQvxSQLQuery::GetString(aDb.SDACCon(), QStringLiteral("SELECT DESCRIPTION FROM CABLE WHERE CABLE_SEQ_NO = :K"), 1);
    });
    return text;
}
} // namespace

// The tests of Save, of the list keys and of closing put a TProbeCablePage in the place of the
// cable page; the other two drive the real pages.
class TestPageContract : public QObject
{
    Q_OBJECT
private slots:
    void editModeLocksTheSearch();
    void searchRunsFromButtonAndEnter_data();
    void searchRunsFromButtonAndEnter();
    void saveButtonValidatesFirst_data();
    void saveButtonValidatesFirst();
    void listKeysFollowTheRights_data();
    void listKeysFollowTheRights();
    void closingInEditModeValidatesFirst_data();
    void closingInEditModeValidatesFirst();
};

void TestPageContract::editModeLocksTheSearch()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    main.window().show();
    // The window has to be on the screen before the splitters are tried, because sizes of a window
    // without a layout say nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&main.window()));
    for (TPageKind kind : {TPageKind::Cables, TPageKind::Cableways, TPageKind::Nodes, TPageKind::Equipment,
                           TPageKind::Drums}) {
        TObjectPage *page = main.window().Page(kind);
        const auto list = page->findChild<QTreeView *>(QStringLiteral("SearchList"));
        QVERIFY(list);
        QCOMPARE(page->CountText(), QStringLiteral("Count : 0"));
        QVERIFY(list->isEnabled());
        page->SetEditMode(true);
        // isVisibleTo(page) asks whether the button would show if the page did. isVisible() would
        // be false for a page that is behind another one, whatever its mode.
        QVERIFY(page->SaveButton()->isVisibleTo(page) && page->CancelButton()->isVisibleTo(page));
        QVERIFY(!list->isEnabled());
        page->SetEditMode(false);
        QVERIFY(!page->SaveButton()->isVisibleTo(page) && !page->CancelButton()->isVisibleTo(page));
        QVERIFY(list->isEnabled());
        // The splitter gives neither side less than 301 pixels.
        main.window().PageAction(kind)->trigger();
        // The page is brought to the front so that its splitter has its real size before the
        // widths are set.
        QCOMPARE(main.window().ActivePage(), page);
        // Asks for 100 pixels on the left, far below the minimum, so the splitter has to keep at
        // least 301 there. The second call tries the same on the right.
        page->Splitter()->setSizes({100, 900});
        QVERIFY2(page->Splitter()->sizes().at(0) >= TObjectPage::MinimumPanelWidth,
                 qPrintable(QString::number(page->Splitter()->sizes().at(0))));
        page->Splitter()->setSizes({900, 100});
        QVERIFY(page->Splitter()->sizes().at(1) >= TObjectPage::MinimumPanelWidth);
    }
    // Without a project the list and search stay locked.
    GlobalData->Db->Disconnect();
    // Leaving edit mode normally unlocks the list; with the project closed it must not. This comes
    // last because the loop above needs the connection.
    main.cables().SetEditMode(false);
    QVERIFY(!main.cables().findChild<QTreeView *>(QStringLiteral("SearchList"))->isEnabled());
}

void TestPageContract::searchRunsFromButtonAndEnter_data()
{
    QTest::addColumn<QString>("engine");
    // The page kind travels as an int and is cast back when fetched, so the enum need not be made
    // known to Qt's type system.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("jumpTo"); // shown first, so the search must replace its one-row list
    QTest::addColumn<int>("count");
    struct TPageRow {
        const char *name;
        TPageKind kind;
        const char *jumpTo;
        int count;
    };
    // The counts are those of the demonstration project. Rows with an empty jumpTo start from the
    // page's still empty list; the others start from one row, as in 1 turning into 24 for the
    // cables.
    const TPageRow rows[] = {{"cables", TPageKind::Cables, "W-101", 24},
                             {"cableways", TPageKind::Cableways, "", 47},
                             {"nodes", TPageKind::Nodes, "", 51},
                             {"equipment", TPageKind::Equipment, "PLC-01", 20},
                             {"drums", TPageKind::Drums, "", 0}};
    // Two engines, five pages and two ways to start the search give 20 rows.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const TPageRow &row : rows)
            for (bool enter : {false, true})
                QTest::addRow("%s: %s by %s", qPrintable(engine), row.name, enter ? "Enter" : "Search")
                    << engine << int(row.kind) << enter << QString::fromLatin1(row.jumpTo) << row.count;
}

void TestPageContract::searchRunsFromButtonAndEnter()
{
    QFETCH(QString, engine);
    QFETCH(int, kind);
    QFETCH(bool, enter);
    QFETCH(QString, jumpTo);
    QFETCH(int, count);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    main.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window()));
    main.window().PageAction(TPageKind(kind))->trigger();
    TObjectPage *page = main.window().Page(TPageKind(kind));
    if (!jumpTo.isEmpty()) {
        page->JumpToObject(jumpTo);
        QCOMPARE(page->CountText(), QStringLiteral("Count : 1"));
        // The jump leaves its name in the search box. If it stayed, the search for "W-101" would
        // find the same single row again instead of 24. The cast lets a page whose box is no line
        // edit pass through.
        if (auto *field = qobject_cast<QLineEdit *>(page->SearchBox()))
            field->clear();
    }
    if (enter) {
        QVERIFY(page->SearchBox());
        page->SearchBox()->setFocus();
        QTest::keyClick(page->SearchBox(), Qt::Key_Return);
    } else {
        QTest::mouseClick(page->SearchButton(), Qt::LeftButton);
    }
    QCOMPARE(page->CountText(), QStringLiteral("Count : %1").arg(count));
    // The model is counted as well as the caption, since a right number above a list that was not
    // refilled would be wrong.
    QCOMPARE(page->findChild<QTreeView *>(QStringLiteral("SearchList"))->model()->rowCount(), count);
    QVERIFY(main.fixture.ui->messages.isEmpty());
}

void TestPageContract::saveButtonValidatesFirst_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("saved");
    QTest::newRow("valid value is written") << "Pump feeder" << true;
    QTest::newRow("refused value stays in edit mode") << "" << false;
}

void TestPageContract::saveButtonValidatesFirst()
{
    QFETCH(QString, description);
    QFETCH(bool, saved);
    TProbeCablePage *page = nullptr;
    // The lambda is called while main builds its window; it notes the page in the local pointer
    // and hands it over. The pointer is therefore valid after this line, and the test must not
    // delete the page.
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"), [&] { return page = new TProbeCablePage; });
    QVERIFY(main.ok());
    page->shown = true;
    // No cable has been loaded, so Edit is enabled by hand; trigger() does nothing on a disabled
    // action.
    main.window().acEdit->setEnabled(true);
    main.window().acEdit->trigger();
    QVERIFY(page->EditMode() && main.window().EditMode());
    page->description = description;
    page->SaveButton()->click();
    // Page and window have to agree: after a refused value both are still editing and Edit stays
    // off, after a save both have left the mode and Edit is on again.
    QCOMPARE(page->EditMode(), !saved);
    QCOMPARE(main.window().EditMode(), !saved);
    QCOMPARE(main.window().acEdit->isEnabled(), saved);
    // A refused value must leave the demonstration's text in the table. An empty text here would
    // mean that the page saved before it validated.
    QCOMPARE(DescriptionOfW101(main), saved ? description : QStringLiteral("PLC-01 to JB-01"));
    QCOMPARE(main.fixture.ui->messages,
             saved ? QStringList() : QStringList{QStringLiteral("Description must be given")});
}

void TestPageContract::listKeysFollowTheRights_data()
{
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("done");   // "new", "copy", "delete" or ""
    // Keys and modifiers are stored as int because the columns are; listKeysFollowTheRights()
    // casts them back to the Qt types.
    const int keypad = int(Qt::KeypadModifier);
    const int none = int(Qt::NoModifier);
    const int control = int(Qt::ControlModifier);
    QTest::newRow("normal: Delete deletes the shown") << "NA" << int(Qt::Key_Delete) << none << true << "delete";
    QTest::newRow("normal: Delete without object") << "NA" << int(Qt::Key_Delete) << none << false << "";
    QTest::newRow("normal: keypad + creates") << "NA" << int(Qt::Key_Plus) << keypad << false << "new";
    // The same key code as in the row above. The keypad modifier alone tells the two apart, so a
    // "+" on the main keys must do nothing.
    QTest::newRow("normal: main + is no key") << "NA" << int(Qt::Key_Plus) << none << false << "";
    QTest::newRow("normal: Ctrl+C copies the shown") << "NA" << int(Qt::Key_C) << control << true << "copy";
    QTest::newRow("normal: Ctrl+C without object") << "NA" << int(Qt::Key_C) << control << false << "";
    QTest::newRow("read-only: Delete") << "" << int(Qt::Key_Delete) << none << true << "";
    QTest::newRow("read-only: keypad +") << "" << int(Qt::Key_Plus) << keypad << false << "";
    QTest::newRow("read-only: Ctrl+C") << "" << int(Qt::Key_C) << control << true << "";
}

void TestPageContract::listKeysFollowTheRights()
{
    QFETCH(QString, permissions);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    QFETCH(QString, done);
    TProbeCablePage *page = nullptr;
    TLoggedOnMain main(kSQLiteEngine, permissions, [&] { return page = new TProbeCablePage; });
    QVERIFY(main.ok());
    page->shown = shown;
    page->SelectFirstRow();
    // The key goes straight to the list, after a row has been made current. The modifier is part
    // of the event, which is how a keypad "+" is told from a plain one.
    QTest::keyClick(page->findChild<QTreeView *>(QStringLiteral("SearchList")), Qt::Key(key),
                    Qt::KeyboardModifiers(modifiers));
    // The three counters are checked in each row, so a key that does the wrong thing fails as well
    // as one that does nothing. With an empty done they all have to be 0.
    QCOMPARE(page->news, done == QLatin1String("new") ? 1 : 0);
    QCOMPARE(page->copies, done == QLatin1String("copy") ? 1 : 0);
    QCOMPARE(page->deletes, done == QLatin1String("delete") ? 1 : 0);
}

void TestPageContract::closingInEditModeValidatesFirst_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("closes");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "valid value written, window closes") << "Pump feeder" << true;
        EngineRow(engine, "refused value keeps the window") << "" << false;
    }
}

void TestPageContract::closingInEditModeValidatesFirst()
{
    QFETCH(QString, engine);
    QFETCH(QString, description);
    QFETCH(bool, closes);
    TProbeCablePage *page = nullptr;
    TLoggedOnMain main(engine, QStringLiteral("NA"), [&] { return page = new TProbeCablePage; });
    QVERIFY(main.ok());
    TQuillonMain &window = main.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->shown = true;
    // Comes before the trigger so that Edit is enabled for the shown object; the check of
    // EditMode() after it confirms that editing really began.
    window.SetMode(true, false);
    window.acEdit->trigger();
    QVERIFY(window.EditMode());
    page->description = description;
    // The answer has to be in place before close(), which asks the question and returns only when
    // it has been dealt with.
    main.fixture.ui->yesNoCancelAnswer = TMsgAnswer::Yes;
    QCOMPARE(window.close(), closes);
    QCOMPARE(window.isVisible(), !closes);
    // The order matters: the question comes first, and validation follows after "Yes". A refused
    // value therefore gives two messages, a valid one just the question.
    QStringList expected{QStringLiteral("Save changes?")};
    if (!closes)
        expected << QStringLiteral("Description must be given");
    QCOMPARE(main.fixture.ui->messages, expected);
    QCOMPARE(DescriptionOfW101(main), closes ? description : QStringLiteral("PLC-01 to JB-01"));
    // After a refusal the user has to be able to correct the value, so both window and page are
    // still editing.
    if (!closes)
        QVERIFY(window.EditMode() && page->EditMode());
}

#include "tst_pagecontract.moc"
static TTestRegistration<TestPageContract> registration;
