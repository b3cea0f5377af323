// Guards the gland editor (update of a listed size, creation of a new one, used glands kept, the
// select mode's incoming and chosen keys, rights) and the tag picker (exact numbers unless "%"
// is typed, cable tags left out on request, Cancel hands back -1) on both engines.
#include "GlandDlg.h"
#include "ItemDialogsFixture.h"
#include "RecordListModel.h"
#include "TagSelectDlg.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {
// Type and size together identify a gland, as a size may occur under several types. A gland that
// isn't there gives 0, which the deletion test relies on.
int GlandKey(TItemDialogsFixture &f, const QString &aType, const QString &aSize)
{
    return f.count(QStringLiteral("SELECT GLAND_SEQ_NO FROM CABLE_GLAND WHERE GLAND_TYPE = '%1' AND GLAND_SIZE = '%2'")
                       .arg(aType, aSize));
}

// The box and CableGlandType share the same order, so an index into one is valid for the other. An
// unknown type gives -1, which clears the selection.
void ChooseType(TGlandDialog &aDialog, const QString &aType)
{
    aDialog.TypeBox->setCurrentIndex(int(aDialog.CableGlandType.indexOf(aType)));
}
} // namespace

// The dialogs are driven in two ways: most tests build one directly and call its handlers, while
// those about returned keys go through ShowGlandDialog() and ShowTagSelectDialog() and answer the
// modal window in a callback. Results are compared with the database, whose keys are looked up and
// not written into the tests.
class TestGlandsAndTags : public QObject
{
    Q_OBJECT
private slots:
    void glandSaveUpdatesOrCreates_data() { AddEngineRows(); }
    void glandSaveUpdatesOrCreates();
    void glandDelete_data() { AddEngineRows(); }
    void glandDelete();
    void glandSelectMode_data() { AddEngineRows(); }
    void glandSelectMode();
    void glandRights();
    void tagSearch_data();
    void tagSearch();
    void tagListHeadedByCaptions();
    void tagPickerResult_data() { AddEngineRows(); }
    void tagPickerResult();
    void screenshots();
};

void TestGlandsAndTags::glandSaveUpdatesOrCreates()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    // Opens the editor without select mode and without an incoming gland. SetData() fills it and
    // has to be called before anything is read from the dialog.
    TGlandDialog dialog(false, -1);
    dialog.SetData();
    QCOMPARE(dialog.TypeBox->currentText(), QStringLiteral("EXD")); // the first type
    QCOMPARE(dialog.StatusLine->text(), QStringLiteral("  Records found = 1"));
    ChooseType(dialog, QStringLiteral("STD"));
    QCOMPARE(dialog.TypeDesc->text(), QStringLiteral("Standard nylon gland"));
    QCOMPARE(dialog.Model->rowCount(), 3);

    // A listed size: updated after the question, in place.
    dialog.RowClick(dialog.RowOfSize(QStringLiteral("M25")));
    QCOMPARE(dialog.ThreadInchEdit->text(), QStringLiteral("3/4\""));
    // The blanks around the text are deliberate: the value must be trimmed before it is stored, as
    // the two comparisons below show.
    dialog.ThreadInchEdit->setText(QStringLiteral(" 3/4\" NPT "));
    dialog.SaveClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Update this item : STD, M25 ?")});
    QCOMPARE(f.text(QStringLiteral("SELECT THREAD_SIZE_INCH FROM CABLE_GLAND WHERE GLAND_SIZE = :S AND GLAND_TYPE = 'STD'"),
                    QStringLiteral("M25")), QStringLiteral("3/4\" NPT"));
    // The list must show the new value without being loaded again by the test.
    QCOMPARE(dialog.Model->Field(dialog.RowOfSize(QStringLiteral("M25")), 2), QStringLiteral("3/4\" NPT"));
    QVERIFY(dialog.Changed);

    // A new size: created and appended.
    f.ui().messages.clear();
    // Empties the size but keeps the chosen type, so M40 is created under STD.
    dialog.NewClick();
    QVERIFY(dialog.SizeEdit->text().isEmpty());
    dialog.SizeEdit->setText(QStringLiteral("M40"));
    dialog.InnerMinEdit->setText(QStringLiteral("22"));
    // The size decides between update and creation: M25 was in the list of this type and was
    // updated, M40 isn't and becomes a new row.
    dialog.SaveClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Create this item : STD, M40 ?")});
    QCOMPARE(dialog.Model->rowCount(), 4);
    QVERIFY(GlandKey(f, QStringLiteral("STD"), QStringLiteral("M40")) > 0);
    // The editor takes over the key of the row just created, so that it now stands for that gland.
    QCOMPARE(dialog.SeqNoEdit->text().toInt(), GlandKey(f, QStringLiteral("STD"), QStringLiteral("M40")));

    // Refusals write nothing.
    f.ui().messages.clear();
    dialog.NewClick();
    dialog.SaveClick();
    dialog.SizeEdit->setText(QStringLiteral("M50"));
    dialog.ThreadMmEdit->setText(QString(256, u'x'));
    dialog.SaveClick();
    // Neither attempt asks whether to create the item, so both refusals come before the question.
    QCOMPARE(f.ui().messages, (QStringList{QStringLiteral("Please enter gland size"),
                                           QStringLiteral("Gland: the text is too long (at most 255 characters)")}));
    // One EXD gland, three STD glands and the new M40 make five; a refused save would have added a
    // sixth.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_GLAND")), 5);
}

void TestGlandsAndTags::glandDelete()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    const int used = GlandKey(f, QStringLiteral("STD"), QStringLiteral("M20"));
    // A single cable that refers to the gland at one of its ends is enough to make it count as
    // used.
    f.exec(QStringLiteral("UPDATE CABLE SET TO_GLAND_SEQ_NO = %1 WHERE CABLE_SEQ_NO = (SELECT MIN(CABLE_SEQ_NO) FROM CABLE)").arg(used));
    TGlandDialog dialog(false, -1);
    dialog.SetData();
    ChooseType(dialog, QStringLiteral("STD"));
    dialog.RowClick(dialog.RowOfSize(QStringLiteral("M20")));
    dialog.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Can not delete item, item is used\nUsed in: cables"));
    // The refused gland must remain in the list, not just in the database.
    QVERIFY(dialog.RowOfSize(QStringLiteral("M20")) >= 0);
    dialog.RowClick(dialog.RowOfSize(QStringLiteral("M32")));
    dialog.DeleteClick();
    QCOMPARE(dialog.RowOfSize(QStringLiteral("M32")), -1);
    QCOMPARE(GlandKey(f, QStringLiteral("STD"), QStringLiteral("M32")), 0);
    QVERIFY(dialog.Changed);
}

void TestGlandsAndTags::glandSelectMode()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    const int key = GlandKey(f, QStringLiteral("STD"), QStringLiteral("M25"));
    // Only the key is passed in; the dialog has to find the type itself, select it in the box and
    // mark the matching size.
    TGlandDialog dialog(true, key);
    dialog.SetData();
    QVERIFY(dialog.OkAct->isVisible());
    QCOMPARE(dialog.TypeBox->currentText(), QStringLiteral("STD"));
    QCOMPARE(dialog.SizeEdit->text(), QStringLiteral("M25"));
    QCOMPARE(dialog.ListView->currentIndex().row(), dialog.RowOfSize(QStringLiteral("M25")));
    dialog.RowClick(dialog.RowOfSize(QStringLiteral("M32")));
    dialog.OkClick();
    // OkClick() hands the key of the marked row over to GlandSeqNo, replacing the M25 key the
    // dialog was opened with.
    QCOMPARE(dialog.GlandSeqNo, GlandKey(f, QStringLiteral("STD"), QStringLiteral("M32")));

    // A gland that no longer exists: no type, an empty list.
    TGlandDialog vanished(true, 98765);
    vanished.SetData();
    // An unknown key must not fall back to the first type, as happens in the editor opened with
    // -1, because that would suggest a gland nobody chose.
    QCOMPARE(vanished.TypeBox->currentIndex(), -1);
    QCOMPARE(vanished.Model->rowCount(), 0);

    // Closing without OK hands back the key that came in.
    int incoming = key;
    // Clicking another row before closing shows that a mere selection doesn't reach the caller's
    // variable.
    WhenModal<TGlandDialog>([](TGlandDialog *aDialog) {
        aDialog->RowClick(aDialog->RowOfSize(QStringLiteral("M20")));
        aDialog->reject();
    });
    QVERIFY(!ShowGlandDialog(true, incoming));
    QCOMPARE(incoming, key);
    WhenModal<TGlandDialog>([](TGlandDialog *aDialog) {
        aDialog->RowClick(aDialog->RowOfSize(QStringLiteral("M20")));
        // Goes through the action instead of calling OkClick(), so the connection between the two
        // is checked as well.
        aDialog->OkAct->trigger();
    });
    ShowGlandDialog(true, incoming);
    QCOMPARE(incoming, GlandKey(f, QStringLiteral("STD"), QStringLiteral("M20")));
}

void TestGlandsAndTags::glandRights()
{
    TItemDialogsFixture f(kSQLiteEngine);
    // These rights are enough to change document links, but not to change glands.
    f.setRights(QStringLiteral("NA"));
    TGlandDialog dialog(false, -1);
    dialog.SetData();
    QVERIFY(!dialog.NewAct->isEnabled());
    QVERIFY(!dialog.SaveAct->isEnabled());
    QVERIFY(!dialog.DeleteAct->isEnabled());
    QVERIFY(!dialog.OkAct->isVisible());
    dialog.SizeEdit->setText(QStringLiteral("M99"));
    // Called past the disabled action: the handler has to refuse by itself, and the count below
    // shows that nothing was written.
    dialog.SaveClick();
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_GLAND WHERE GLAND_SIZE = 'M99'")), 0);
}

void TestGlandsAndTags::tagSearch_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nonCables");
    QTest::addColumn<QString>("where");   // the rows expected
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Adds one case for the current engine; nine cases on two engines make eighteen rows. The
        // last argument is a condition on TAG that describes the expected hits.
        auto row = [&](const char *aName, const QString &aText, bool aNonCables, const QString &aWhere) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName))) << engine << aText << aNonCables << aWhere;
        };
        row("exact", QStringLiteral("DB-01"), false, QStringLiteral("TAG_NO = 'DB-01'"));
        // The condition keeps the stored capitals because PostgreSQL compares with case; it is the
        // dialog's search that must ignore it.
        row("exact, other case", QStringLiteral("db-01"), false, QStringLiteral("TAG_NO = 'DB-01'"));
        // A text without "%" also finds numbers that merely begin with it. The two exact rows
        // above therefore hold only as long as the test data has no longer number starting with
        // "DB-01".
        row("prefix, as every search", QStringLiteral("DB"), false, QStringLiteral("TAG_NO LIKE 'DB%'"));
        row("prefix, other case", QStringLiteral("mcc"), false, QStringLiteral("TAG_NO LIKE 'MCC%'"));
        row("wildcard", QStringLiteral("DB%"), false, QStringLiteral("TAG_NO LIKE 'DB%'"));
        row("everything", QString(), false, QStringLiteral("1 = 1"));
        row("everything but cables", QString(), true, QStringLiteral("TAG_CATEGORY <> 'CABLE'"));
        row("cable tag listed", QStringLiteral("W-TAG"), false, QStringLiteral("TAG_NO = 'W-TAG'"));
        // A condition that is never true: with cables left out, even the exact number must find
        // nothing.
        row("cable tag left out", QStringLiteral("W-TAG"), true, QStringLiteral("1 = 0"));
    }
}

void TestGlandsAndTags::tagSearch()
{
    QFETCH(QString, engine);
    QFETCH(QString, text);
    QFETCH(bool, nonCables);
    QFETCH(QString, where);
    TItemDialogsFixture f(engine);
    // Gives the search a tag of category CABLE; its number is used by the last two cases for each
    // engine.
    f.exec(QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('W-TAG', 'CABLE')"));
    TTagSelectDialog dialog(nonCables);
    QCOMPARE(dialog.Model->rowCount(), 0); // opens empty
    dialog.TagNoEdit->setText(text);
    dialog.Search();
    // Counted in the same database instead of being written as a fixed number, so the test data
    // may grow without breaking the check.
    const int expected = f.count(QStringLiteral("SELECT COUNT(*) FROM TAG WHERE ") + where);
    QCOMPARE(dialog.Model->rowCount(), expected);
    QCOMPARE(dialog.StatusLine->text(), QStringLiteral("  Records found = %1").arg(expected));
    // A search with hits makes the first row current, which lets the user confirm at once; an
    // empty result leaves no current row.
    QCOMPARE(dialog.ListView->currentIndex().row(), expected > 0 ? 0 : -1);
}

// The list's columns are titled as the search field, not by the table's field names.
void TestGlandsAndTags::tagListHeadedByCaptions()
{
    TItemDialogsFixture f(kSQLiteEngine);
    TTagSelectDialog dialog(true);
    QStringList titles;
    for (int column = 0; column < dialog.Model->columnCount(); ++column)
        titles << dialog.Model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Tagno.", "Description"}));
}

void TestGlandsAndTags::tagPickerResult()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    // Any value other than -1 would do; it shows that Cancel overwrites the variable, whereas the
    // gland dialog leaves the incoming key alone.
    int tag = 5;
    bool focused = false;
    WhenModal<TTagSelectDialog>([&focused](TTagSelectDialog *aDialog) {
        // Focus can be read only while the dialog is open, so it is noted here and checked after
        // the call.
        focused = aDialog->focusWidget() == aDialog->TagNoEdit;
        aDialog->TagNoEdit->setText(QStringLiteral("DB-02"));
        // The search finds a tag and makes it current before Cancel is clicked, so -1 proves that
        // the selection was dropped.
        aDialog->Search();
        aDialog->CancelBtn->click();
    });
    ShowTagSelectDialog(true, tag);
    QCOMPARE(tag, -1);
    QVERIFY(focused);
    WhenModal<TTagSelectDialog>([](TTagSelectDialog *aDialog) {
        aDialog->TagNoEdit->setText(QStringLiteral("DB-02"));
        aDialog->Search();
        // An unusual size, set before OK closes the dialog, so that the new dialog below can have
        // it only from the stored settings.
        aDialog->resize(610, 505);
        aDialog->OkBtn->click();
    });
    ShowTagSelectDialog(true, tag);
    QCOMPARE(tag, f.count(QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_NO = 'DB-02'")));
    // The size is kept for the user.
    TTagSelectDialog again(true);
    QCOMPARE(again.size(), QSize(610, 505));
}

// Makes pictures of both dialogs with data in them: a gland already selected, and the tags found
// for "DB%".
void TestGlandsAndTags::screenshots()
{
    TItemDialogsFixture f(kSQLiteEngine);
    TGlandDialog glands(true, GlandKey(f, QStringLiteral("STD"), QStringLiteral("M25")));
    glands.SetData();
    SaveWindowShot(&glands, QStringLiteral("quillon-glands.png"));
    TTagSelectDialog tags(true);
    tags.TagNoEdit->setText(QStringLiteral("DB%"));
    tags.Search();
    SaveWindowShot(&tags, QStringLiteral("quillon-tag-picker.png"));
}

static TTestRegistration<TestGlandsAndTags> registration;
#include "tst_glandsandtags.moc"
