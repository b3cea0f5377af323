// Guards the document links of cables and equipment on both engines: listing and opening for
// every user, changes only with normal access, file numbers one above the highest, Windows paths
// shown as stored and opened through the user's path mapping, programs and desktop entries never
// opened, stored switches never handed on, and the refusals of the link editor.
#include "DesktopOpener.h"
#include "FileLinkDlg.h"
#include "IniFile.h"
#include "ItemDialogsFixture.h"
#include "TagDocDlg.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
// Records what would have been handed to the desktop.
struct TOpenRecorder
{
    // The opener captures this, so the recorder has to stay alive and in place while documents are
    // opened. Returning true reports each opening as successful.
    TOpenRecorder()
    {
        SetUrlOpener([this](const QUrl &aUrl) {
            urls << aUrl;
            return true;
        });
    }
    // Replaces the opener that points at this object, which would otherwise be called after the
    // object is gone.
    ~TOpenRecorder() { SetUrlOpener({}); }
    QList<QUrl> urls;
};

// Creates missing parent folders too, so a nested path such as "c/Docs/Pump A.pdf" can be given
// directly. The path is returned so that a call can stand as an argument where the path is needed.
QString MakeFile(const QString &aPath, const QByteArray &aContent = "document", bool aExecutable = false)
{
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile file(aPath);
    file.open(QIODevice::WriteOnly);
    file.write(aContent);
    file.close();
    // The execute bit is added to the permissions the file already has, so it stays readable for
    // the check of its content.
    if (aExecutable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return aPath;
}

// Taking the lowest key makes the choice the same on each run and independent of the order in
// which the engine returns rows.
int FirstEquipment(TItemDialogsFixture &f)
{
    return f.count(QStringLiteral("SELECT MIN(TAG_SEQ_NO) FROM TAG WHERE TAG_CATEGORY = 'PL'"));
}

// Inserts the row directly, past the dialog with its rights and file checks, so tests can store
// missing files, Windows paths and switches. The aggregate without GROUP BY yields one row even
// when the object has no links; MAX is then NULL, COALESCE makes it 0 and the first link gets
// number 1. With links 1 and 3 present the next one gets 4.
void AddLink(TItemDialogsFixture &f, int aKey, const QString &aPath, const QString &aParam = QStringLiteral("#"))
{
    f.exec(QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, FILE_NAME, DESCRIPTION, PARAM, TAG_CATEGORY) "
                          "SELECT %1, COALESCE(MAX(FILE_NO), 0) + 1, :F, 'doc', :P, 'PL' FROM TAG_DOC "
                          "WHERE TAG_SEQ_NO = %1 AND TAG_CATEGORY = 'PL'").arg(aKey),
           {aPath, aParam});
}

// Only prepares the answer to the next link editor, so it must be called before NewClick() or
// EditClick(). The texts are captured by value because the callback runs after this function has
// returned.
void EditLink(const QString &aDesc, const QString &aPath)
{
    WhenModal<TFileLinkDialog>([aDesc, aPath](TFileLinkDialog *aEditor) {
        aEditor->DescEdit->setText(aDesc);
        aEditor->PathEdit->setText(aPath);
        aEditor->OkBtn->click();
        // A refused entry leaves the editor open; cancelling it gives control back to the waiting
        // click handler.
        if (aEditor->isVisible())
            aEditor->CancelBtn->click();
    });
}
} // namespace

// The tests call the dialog's click handlers directly and judge them by the rows in TAG_DOC, the
// messages recorded by the fixture and the URLs caught by TOpenRecorder. Each test builds its own
// fixture and temporary folder, so none depends on what another one left behind.
class TestDocumentLinks : public QObject
{
    Q_OBJECT
private slots:
    void rightsOfTheList_data();
    void rightsOfTheList();
    void fileNumbersAndSwitches_data() { AddEngineRows(); }
    void fileNumbersAndSwitches();
    void editorRefusals_data();
    void editorRefusals();
    void windowsPathsMapped_data();
    void windowsPathsMapped();
    void programsNeverOpened_data();
    void programsNeverOpened();
    void paramFields_data();
    void paramFields();
    void missingObjectShowsNothing();
    void screenshots();
};

void TestDocumentLinks::rightsOfTheList_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("canChange");
    // Two engines with three kinds of rights give six rows; the empty rights string is the
    // read-only user.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" normal"))) << engine << QStringLiteral("NA") << true;
        QTest::newRow(qPrintable(engine + QStringLiteral(" tag"))) << engine << QStringLiteral("TA") << true;
        QTest::newRow(qPrintable(engine + QStringLiteral(" read only"))) << engine << QString() << false;
    }
}

void TestDocumentLinks::rightsOfTheList()
{
    QFETCH(QString, engine);
    QFETCH(QString, rights);
    QFETCH(bool, canChange);
    TItemDialogsFixture f(engine);
    QTemporaryDir dir;
    const int key = FirstEquipment(f);
    AddLink(f, key, MakeFile(dir.filePath(QStringLiteral("a.pdf"))));
    // Comes after the link is stored and before the dialog is built, since the state of the
    // buttons is checked right after construction.
    f.setRights(rights);
    TOpenRecorder opened;
    TTagDocDialog dialog(QStringLiteral("PL"), key, QStringLiteral("P-1"), TDocumentPathMap());
    QCOMPARE(dialog.Grid->rowCount(), 1);
    QVERIFY(dialog.ShowAct->isEnabled());
    QCOMPARE(dialog.NewAct->isEnabled(), canChange);
    QCOMPARE(dialog.EditAct->isEnabled(), canChange);
    QCOMPARE(dialog.DeleteAct->isEnabled(), canChange);
    // The test selects no row, so the single link must already be the current one when the dialog
    // opens.
    dialog.ShowClick();
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(QStringLiteral("a.pdf")))});
    // The handlers ask again: past a disabled button nothing changes.
    dialog.DeleteClick();
    // No callback waits for an editor here, so EditClick() has to return by itself: for a
    // read-only user because of the rights, otherwise because the link has just been deleted.
    dialog.EditClick();
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM TAG_DOC")), canChange ? 0 : 1);
}

void TestDocumentLinks::fileNumbersAndSwitches()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    QTemporaryDir dir;
    const int key = FirstEquipment(f);
    TTagDocDialog dialog(QStringLiteral("PL"), key, QStringLiteral("P-1"), TDocumentPathMap());
    QCOMPARE(dialog.Grid->rowCount(), 1); // one empty row
    QVERIFY(!dialog.ShowAct->isEnabled());
    // The editor refuses a file that doesn't exist, so each one is created before NewClick() runs.
    // The three links get the numbers 1, 2 and 3.
    for (const char *name : {"one.pdf", "two.pdf", "three.pdf"}) {
        EditLink(QStringLiteral("Doc ") + QLatin1String(name), MakeFile(dir.filePath(QLatin1String(name))));
        dialog.NewClick();
    }
    // Counts the links themselves; the grid is no measure, as it shows one row even with no link
    // at all.
    QCOMPARE(dialog.DocList.size(), size_t(3));
    QCOMPARE(dialog.Grid->item(2, 1)->text(), dir.filePath(QStringLiteral("three.pdf")));
    // A file moved away since: said so, nothing opened.
    QFile::remove(dir.filePath(QStringLiteral("three.pdf")));
    // ShowClick() works on the current row, so the row of the removed file is chosen explicitly.
    dialog.Grid->selectRow(2);
    dialog.ShowClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Can't find file :") + dir.filePath(QStringLiteral("three.pdf")));
    dialog.Grid->selectRow(1);
    // Row 1 holds file number 2. The question is recorded as a message, and the deletion goes
    // ahead, which the count below confirms.
    dialog.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Do you want to delete this document attachment"));
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM TAG_DOC WHERE FILE_NO = 2")), 0);
    EditLink(QStringLiteral("Four"), MakeFile(dir.filePath(QStringLiteral("four.pdf"))));
    dialog.NewClick();
    // Links 1 and 3 are left after the deletion, so the new one gets 3 + 1 = 4. Filling the gap
    // would give 2, and counting the rows would give 3, which is taken.
    QCOMPARE(f.count(QStringLiteral("SELECT MAX(FILE_NO) FROM TAG_DOC WHERE TAG_CATEGORY = 'PL'")), 4);
    // A link without file type and switches is stored as the bare separator, not as an empty text.
    QCOMPARE(f.text(QStringLiteral("SELECT PARAM FROM TAG_DOC WHERE DESCRIPTION = :D"), QStringLiteral("Four")), QStringLiteral("#"));

    // Switches a link was stored with stay for ".PRO" files and go for any other.
    AddLink(f, key, MakeFile(dir.filePath(QStringLiteral("model.pro"))), QStringLiteral("#/S"));
    AddLink(f, key, MakeFile(dir.filePath(QStringLiteral("sheet.xlsx"))), QStringLiteral("#/S"));
    // The two rows were inserted past the dialog, so it has to read the list again before they can
    // be found in the grid.
    dialog.LoadData();
    for (const char *name : {"model.pro", "sheet.xlsx"}) {
        const QString path = dir.filePath(QLatin1String(name));
        // Finds the row by its path, so the test doesn't rest on the list's order. item() returns
        // null for a cell that was never filled, hence the test before text().
        for (int row = 0; row < dialog.Grid->rowCount(); ++row)
            if (dialog.Grid->item(row, 1) && dialog.Grid->item(row, 1)->text() == path)
                dialog.Grid->selectRow(row);
        // The path is entered unchanged and both links start with "#/S", so the different results
        // below come from the file's extension alone. The new description also serves as the key
        // for reading each row back.
        EditLink(QStringLiteral("Edited ") + QLatin1String(name), path);
        dialog.EditClick();
    }
    QCOMPARE(f.text(QStringLiteral("SELECT PARAM FROM TAG_DOC WHERE DESCRIPTION = :D"), QStringLiteral("Edited model.pro")),
             QStringLiteral("#/S"));
    QCOMPARE(f.text(QStringLiteral("SELECT PARAM FROM TAG_DOC WHERE DESCRIPTION = :D"), QStringLiteral("Edited sheet.xlsx")),
             QStringLiteral("#"));
}

void TestDocumentLinks::editorRefusals_data()
{
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("path");   // "%1" is a folder with an existing file "a.pdf"
    QTest::addColumn<QString>("message");
    // Blanks alone count as a missing description, and likewise as a missing path in the next row.
    QTest::newRow("no description") << "  " << "%1/a.pdf" << "Missing description";
    QTest::newRow("no path") << "Doc" << " " << "File must be defined";
    QTest::newRow("missing file") << "Doc" << "%1/gone.pdf" << "Can't find file %1/gone.pdf";
    QTest::newRow("folder, not a file") << "Doc" << "%1" << "Can't find file %1";
    // With the empty path map used by this test no Windows path has a local counterpart, and the
    // message repeats the path as it was entered.
    QTest::newRow("unmapped Windows path") << "Doc" << "\\\\server\\docs\\a.pdf" << "Can't find file \\\\server\\docs\\a.pdf";
    // One character above the limit that the message names.
    QTest::newRow("description too long") << QString(256, u'd') << "%1/a.pdf"
                                          << "Description: at most 255 characters";
}

void TestDocumentLinks::editorRefusals()
{
    QFETCH(QString, desc);
    QFETCH(QString, path);
    QFETCH(QString, message);
    TItemDialogsFixture f(kSQLiteEngine);
    QTemporaryDir dir;
    MakeFile(dir.filePath(QStringLiteral("a.pdf")));
    // The folder is known only at run time, so it replaces "%1" here. Texts without the marker are
    // passed on as they are, because arg() prints a warning when it finds nothing to replace.
    TFileLinkDialog editor(desc, path.contains(QLatin1String("%1")) ? path.arg(dir.path()) : path, TDocumentPathMap());
    // show() returns at once, unlike a modal call, so the button can be clicked directly without a
    // prepared callback.
    editor.show();
    editor.OkBtn->click();
    QVERIFY(editor.isVisible());
    // Compares the whole list, so a refusal must give exactly one message.
    QCOMPARE(f.ui().messages, QStringList{message.contains(QLatin1String("%1")) ? message.arg(dir.path()) : message});
}

void TestDocumentLinks::windowsPathsMapped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("local");   // below the test folder; empty: no local file
    QTest::newRow("drive letter") << "C:\\Docs\\Pump A.pdf" << "c/Docs/Pump A.pdf";
    // The prefix "C:\" matches whatever the case of the drive letter, but the remainder keeps its
    // own: "docs" must not become "Docs", as local file systems may tell them apart.
    QTest::newRow("drive letter, other case") << "c:\\docs\\Pump A.pdf" << "c/docs/Pump A.pdf";
    QTest::newRow("UNC share") << "\\\\server\\share\\lists\\cables.xlsx" << "share/lists/cables.xlsx";
    // Both the second and the third mapping match this path. The shorter one would give
    // "share/special/x.pdf"; the longer one must win although it stands later in the file and
    // spells the server in capitals.
    QTest::newRow("longer prefix wins") << "\\\\server\\share\\special\\x.pdf" << "special/x.pdf";
    // The text begins with "\\server\share", but the next character is "s" and not a separator, so
    // a plain comparison of beginnings would wrongly match.
    QTest::newRow("not at a folder boundary") << "\\\\server\\shares\\x.pdf" << "";
    QTest::newRow("other server") << "\\\\other\\share\\x.pdf" << "";
    QTest::newRow("other drive") << "D:\\x.pdf" << "";
}

void TestDocumentLinks::windowsPathsMapped()
{
    QFETCH(QString, stored);
    QFETCH(QString, local);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quillon.INI"));
    TIniFile file(ini);
    // The mappings are numbered From and To pairs, and their trailing separators differ on purpose
    // of the check: From1 ends in one and To1 doesn't, while for the second pair it is the other
    // way round. Either way one slash must join the parts, so "C:\Docs\Pump A.pdf" becomes
    // "Docs/Pump A.pdf" below the folder "c".
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("From1"), QStringLiteral("C:\\"));
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("To1"), dir.filePath(QStringLiteral("c")));
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("From2"), QStringLiteral("\\\\server\\share"));
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("To2"), dir.filePath(QStringLiteral("share")) + u'/');
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("From3"), QStringLiteral("\\\\SERVER\\share\\special"));
    file.writeString(QStringLiteral("DocumentPaths"), QStringLiteral("To3"), dir.filePath(QStringLiteral("special")));
    const TDocumentPathMap map = TDocumentPathMap::FromIniFile(ini);
    QCOMPARE(map.Mappings().size(), 3);
    // A path that no mapping covers gives an empty text, not the stored path.
    QCOMPARE(map.LocalPath(stored), local.isEmpty() ? QString() : dir.filePath(local));

    TItemDialogsFixture f(kSQLiteEngine);
    TOpenRecorder opened;
    if (!local.isEmpty())
        MakeFile(dir.filePath(local));
    const int key = FirstEquipment(f);
    // Stored with switches, so that the comparison of the opened URL below can show that they are
    // left out.
    AddLink(f, key, stored, QStringLiteral("#/S"));
    TTagDocDialog dialog(QStringLiteral("PL"), key, QStringLiteral("P-1"), map);
    QCOMPARE(dialog.Grid->item(0, 1)->text(), stored); // shown as stored
    dialog.ShowClick();
    if (local.isEmpty()) {
        // The message names the path the user sees in the list, not a translated one.
        QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Can't find file :") + stored});
        QVERIFY(opened.urls.isEmpty());
    } else {
        QCOMPARE(f.ui().messages, QStringList());
        // Only the file itself: no switches, no object name.
        QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(dir.filePath(local))});
    }
    // Showing and opening must leave the stored path alone, since the mapping belongs to the user
    // and the row to the project. The key is bound as text, so the query casts it to a number.
    QCOMPARE(f.text(QStringLiteral("SELECT FILE_NAME FROM TAG_DOC WHERE TAG_SEQ_NO = CAST(:K AS integer)"), QString::number(key)),
             stored);
}

void TestDocumentLinks::programsNeverOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("opened");
    // The name claims a PDF, but the content starts with "#!" and the file is executable, so the
    // name must not decide.
    QTest::newRow("script") << "run.pdf" << QByteArray("#!/bin/sh\ntouch /tmp/x\n") << true << false;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // the "E" of "ELF" is one.
    QTest::newRow("program") << "tool" << QByteArray("\x7F" "ELF\x02\x01") << true << false;
    // Refused by its extension although it isn't executable; the next row shows that the
    // extension's case doesn't matter.
    QTest::newRow("desktop entry") << "start.desktop" << QByteArray("[Desktop Entry]\nExec=sh\n") << false << false;
    QTest::newRow("desktop entry, upper case") << "START.DESKTOP" << QByteArray("[Desktop Entry]\n") << false << false;
    // The execute bit alone is no reason to refuse: shares may set it on every file, and this
    // content is a document's.
    QTest::newRow("document marked executable by a share") << "plan.pdf" << QByteArray("%PDF-1.4") << true << true;
}

void TestDocumentLinks::programsNeverOpened()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, opened);
    QTemporaryDir dir;
    const QString path = MakeFile(dir.filePath(name), content, executable);
    TRecordingUserInterface *ui = nullptr;
    {
        auto recorder = std::make_unique<TRecordingUserInterface>();
        ui = recorder.get();
        // This test needs no database and so has no fixture; the recording interface is installed
        // by hand and taken out again at the end.
        SetUserInterface(std::move(recorder));
    }
    TOpenRecorder recorder;
    // The result is the error text, so an empty one means that the file was handed to the opener.
    const QString message = OpenLinkedDocument(path, TDocumentPathMap());
    QCOMPARE(recorder.urls.size(), opened ? 1 : 0);
    QCOMPARE(message.isEmpty(), opened);
    if (!opened)
        QCOMPARE(message, QStringLiteral("The document is a program and is not opened :") + path);
    QCOMPARE(OpenLinkedDocument(QStringLiteral("  "), TDocumentPathMap()), QStringLiteral("No file to show"));
    Q_UNUSED(ui);
    SetUserInterface(nullptr);
}

void TestDocumentLinks::paramFields_data()
{
    QTest::addColumn<QString>("param");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<QString>("switches");
    QTest::newRow("empty") << "#" << "" << "";
    QTest::newRow("switches") << "#/S" << "" << "/S";
    // The first "#" outside quotes separates the file type on its left from the switches on its
    // right.
    QTest::newRow("type and switches") << "PRO#/S /X" << "PRO" << "/S /X";
    // Inside quotes a "#" belongs to the field, and a doubled quote stands for a single one, so
    // the second field reads x"y.
    QTest::newRow("quoted fields") << "\"A#B\"#\"x\"\"y\"" << "A#B" << "x\"y";
    // Only the first "#" separates, so the later one stays part of the switches.
    QTest::newRow("switch with an unquoted #") << "#/S#1" << "" << "/S#1";
}

void TestDocumentLinks::paramFields()
{
    QFETCH(QString, param);
    QFETCH(QString, fileType);
    QFETCH(QString, switches);
    QString type, found;
    SplitDocParam(param, type, found);
    QCOMPARE(type, fileType);
    QCOMPARE(found, switches);
    // Joining and splitting again must give back the same fields; the joined text itself isn't
    // compared. Of the rows above only "#/S#1" is left out, having a "#" in its switches and no
    // quote at its start.
    if (!switches.contains(u'#') || param.startsWith(u'"')) {
        QString typeBack, switchesBack;
        SplitDocParam(JoinDocParam(fileType, switches), typeBack, switchesBack);
        QCOMPARE(typeBack, fileType);
        QCOMPARE(switchesBack, switches);
    }
}

void TestDocumentLinks::missingObjectShowsNothing()
{
    TItemDialogsFixture f(kSQLiteEngine);
    bool appeared = false;
    // Closes a dialog that appears against expectation, so the mistake fails the check instead of
    // blocking the test.
    WhenModal<TTagDocDialog>([&appeared](TTagDocDialog *aDialog) {
        appeared = true;
        aDialog->reject();
    }, 5);
    ShowTagDocDialog(TCategory::caEqu, 987654);
    ShowTagDocDialog(TCategory::caCable, 987654);
    // The key exists this time, so it is the category alone that keeps the dialog from opening.
    ShowTagDocDialog(TCategory::caNode, FirstEquipment(f));
    // Keeps the event loop running for a moment, so that a dialog opened with a delay would still
    // be noticed.
    QTest::qWait(100);
    QVERIFY(!appeared);
    QCOMPARE(f.ui().messages, QStringList());
    // A cable's links are those of its own key under "CABLE".
    const int cable = f.count(QStringLiteral("SELECT MIN(CABLE_SEQ_NO) FROM CABLE"));
    WhenModal<TTagDocDialog>([&appeared, cable](TTagDocDialog *aDialog) {
        // The flag is still false from the check above and turns true only if both the category
        // and the key are right.
        appeared = aDialog->Category == QLatin1String("CABLE") && aDialog->SeqNo == cable;
        aDialog->reject();
    });
    ShowTagDocDialog(TCategory::caCable, cable);
    QVERIFY(appeared);
}

// Makes pictures only. The files needn't exist, as AddLink() stores the paths unchecked and the
// dialogs merely display them.
void TestDocumentLinks::screenshots()
{
    TItemDialogsFixture f(kSQLiteEngine);
    const int key = FirstEquipment(f);
    AddLink(f, key, QStringLiteral("\\\\server\\share\\Datasheets\\Pump P-101.pdf"));
    AddLink(f, key, QStringLiteral("/home/docs/wiring P-101.pdf"));
    TTagDocDialog dialog(QStringLiteral("PL"), key, QStringLiteral("P-101"), TDocumentPathMap());
    SaveWindowShot(&dialog, QStringLiteral("quillon-document-links.png"));
    TFileLinkDialog editor(QStringLiteral("Data sheet"), QStringLiteral("\\\\server\\share\\Datasheets\\Pump P-101.pdf"),
                           TDocumentPathMap());
    SaveWindowShot(&editor, QStringLiteral("quillon-document-link-editor.png"));
}

static TTestRegistration<TestDocumentLinks> registration;
#include "tst_documentlinks.moc"
