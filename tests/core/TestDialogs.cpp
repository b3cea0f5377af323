// Guards the widget side of the shared dialogs: the progress window (refuses to close, counter
// line from the second step, bar that never turns into a busy animation, hidden under
// "VELKWEB"), message dialogs through the sink, drop-down and edit-box routines, list views.
#include "CommentDialog.h"
#include "GlobalUnitGui.h"
#include "ListViewRoutines.h"
#include "ProgressDialog.h"
#include "RowListModel.h"
#include "UserFormPos.h"
#include "WidgetUserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {
TWidgetUserInterface *installWidgetInterface(bool aHideProgress)
{
    auto owned = std::make_unique<TWidgetUserInterface>(aHideProgress);
    TWidgetUserInterface *widgets = owned.get();
    SetUserInterface(std::move(owned));
    return widgets;
}

// Presses aButton on the next message box that opens.
void pressOnNextMessageBox(QMessageBox::StandardButton aButton, QString *aSeenText = nullptr,
                           QWidget **aSeenParent = nullptr)
{
    QTimer::singleShot(0, [=]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (aSeenText)
            *aSeenText = box->text();
        if (aSeenParent)
            *aSeenParent = box->parentWidget();
        box->button(aButton)->click();
    });
}
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fontsAreFound();
    void progressWindowLayout();
    void progressWindowRefusesToClose();
    void progressCounterLineFromTheSecondStep();
    void progressWithNoItemsKeepsAnEmptyBar();
    void progressBarStartsAgainPastItsMaximum();
    void progressReplacedAndClosed();
    void progressBlocksOtherWindows();
    void progressWindowLeft_data();
    void progressWindowLeft();
    void velkweb_data();
    void velkweb();
    void velkwebHidesTheWindow();
    void progressWindowScreenshot();

    void confirmDlgAnswersYesOnlyForYes();
    void messagesAreCentredOverTheOwner();
    void askYesNoCancel();

    void comboRoutines();
    void fillComboFromList();
    void editReadOnly();
    void scaleByDpi_data();
    void scaleByDpi();
    void storedColours();

    void commentDialogReadOnly();
    void commentDialogTrimsOnOk();

    void fillListViewWidths();
    void fillListViewWithNothing();
    void sortListViewByColumn();
    void clearGridRows();

    void userFormSizeKept();
    void userFormSizeOfFixedDialogNotRestored();
    void userFormSizeWithMissingKeysOrFile();
};

void TestDialogs::init()
{
    installWidgetInterface(false);
}

void TestDialogs::cleanup()
{
    CloseProgress();
    SetDialogOwnerWindow(nullptr);
    SetUserInterface(nullptr);
}

void TestDialogs::fontsAreFound()
{
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: screenshots would show boxes");
}

void TestDialogs::progressWindowLayout()
{
    ShowProgress(QStringLiteral("Check data"), QStringLiteral("Checking cables"), 3);
    auto *widgets = static_cast<TWidgetUserInterface *>(&UserInterface());
    TProgressDialog *dialog = widgets->progressDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->size(), QSize(602, 84));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Check data"));
    QCOMPARE(dialog->headerLabel()->text(), QStringLiteral("Checking cables"));
    QCOMPARE(dialog->headerLabel()->geometry().topLeft(), QPoint(8, 24));
    QCOMPARE(dialog->headerLabel()->width(), 585);
    QVERIFY(dialog->headerLabel()->alignment() & Qt::AlignHCenter);
    QVERIFY(dialog->processedLabel()->isHidden());
    QCOMPARE(dialog->progressBar()->height(), 17);
    QCOMPARE(dialog->progressBar()->geometry().bottom(), dialog->height() - 1);
    QCOMPARE(dialog->progressBar()->value(), 0);
    QCOMPARE(dialog->progressBar()->maximum(), 3);
    QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(dialog->y(), ProgressWindowTop);
    QCOMPARE(dialog->maxStr(), QStringLiteral("3"));
}

void TestDialogs::progressWindowRefusesToClose()
{
    ShowProgress(QStringLiteral("Import"), QStringLiteral("Importing"), 5);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QVERIFY(!dialog->close());
    QVERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible());
    dialog->reject();
    QVERIFY(dialog->isVisible());
    QVERIFY(IsProgressOpen());
}

void TestDialogs::progressCounterLineFromTheSecondStep()
{
    ShowProgress(QStringLiteral("Batch"), QStringLiteral("Updating cables"), 3);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QLabel *processed = dialog->processedLabel();
    StepProgress();
    QVERIFY(!processed->isHidden());
    QCOMPARE(processed->text(), QStringLiteral("Processed :"));
    StepProgress();
    QCOMPARE(processed->text(), QStringLiteral("Processed : 2 of 3"));
    StepProgressBar(); // the bar alone
    QCOMPARE(processed->text(), QStringLiteral("Processed : 2 of 3"));
    QCOMPARE(dialog->progressBar()->value(), 3);
    QCOMPARE(dialog->curNo(), 2);
}

void TestDialogs::progressWithNoItemsKeepsAnEmptyBar()
{
    ShowProgress(QStringLiteral("Check"), QStringLiteral("Checking"), 0);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QVERIFY(dialog->progressBar()->maximum() > dialog->progressBar()->minimum()); // not a busy bar
    StepProgress();
    StepProgress();
    QCOMPARE(dialog->processedLabel()->text(), QStringLiteral("Processed : 2 of 0"));
    QCOMPARE(dialog->progressBar()->value(), 0);
}

void TestDialogs::progressBarStartsAgainPastItsMaximum()
{
    ShowProgress(QStringLiteral("Export"), QStringLiteral("Exporting"), 2);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QList<int> values;
    for (int i = 0; i < 5; ++i) {
        StepProgress();
        values << dialog->progressBar()->value();
    }
    QCOMPARE(values, (QList<int>{1, 2, 0, 1, 2}));
    QCOMPARE(dialog->processedLabel()->text(), QStringLiteral("Processed : 5 of 2"));
}

void TestDialogs::progressReplacedAndClosed()
{
    StepProgress(); // nothing open: nothing happens
    CloseProgress();
    QVERIFY(!IsProgressOpen());
    ShowProgress(QStringLiteral("One"), QStringLiteral("First"), 4);
    StepProgress();
    StepProgress();
    ShowProgress(QStringLiteral("Two"), QStringLiteral("Second"), 4);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QCOMPARE(dialog->curNo(), 0);
    QVERIFY(dialog->processedLabel()->isHidden());
    QCOMPARE(dialog->headerLabel()->text(), QStringLiteral("Second"));
    QPointer<TProgressDialog> watched = dialog;
    CloseProgress();
    QVERIFY(watched.isNull());
    QVERIFY(!IsProgressOpen());
}

void TestDialogs::progressBlocksOtherWindows()
{
    QWidget mainWindow;
    auto *deleteButton = new QPushButton(QStringLiteral("Delete"), &mainWindow);
    int deletes = 0;
    connect(deleteButton, &QPushButton::clicked, [&]() { ++deletes; });
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));

    // Clicks go through the window system, where modality is enforced.
    auto clickDelete = [&]() {
        QTest::mouseClick(mainWindow.windowHandle(), Qt::LeftButton, {},
                          deleteButton->mapTo(&mainWindow, deleteButton->rect().center()));
    };
    clickDelete();
    QCOMPARE(deletes, 1);

    ShowProgress(QStringLiteral("Batch"), QStringLiteral("Deleting"), 2);
    QCOMPARE(QApplication::activeModalWidget(),
             static_cast<QWidget *>(static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog()));
    clickDelete();
    StepProgress();
    QCOMPARE(deletes, 1);
    CloseProgress();
    clickDelete();
    QCOMPARE(deletes, 2);
}

void TestDialogs::progressWindowLeft_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("wide screen") << 1920 << 659;
    QTest::newRow("odd widths halved first") << 1025 << 211;
    QTest::newRow("just wide enough") << 622 << 10;
    QTest::newRow("narrower than window plus 20") << 620 << 40;
    QTest::newRow("narrower than window") << 400 << 40;
}

void TestDialogs::progressWindowLeft()
{
    QFETCH(int, screenWidth);
    QFETCH(int, expected);
    QCOMPARE(ProgressWindowLeft(screenWidth, 602), expected);
}

void TestDialogs::velkweb_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("upper case") << QStringList{"Quillon", "VELKWEB"} << true;
    QTest::newRow("any letter case") << QStringList{"Quillon", "VelkWeb"} << true;
    QTest::newRow("no parameter") << QStringList{"Quillon"} << false;
    QTest::newRow("not the first parameter") << QStringList{"Quillon", "autologon", "VELKWEB"} << false;
    QTest::newRow("other parameter") << QStringList{"Quillon", "/N:/tmp"} << false;
}

void TestDialogs::velkweb()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, hidden);
    QCOMPARE(HidesProgressWindow(arguments), hidden);
}

void TestDialogs::velkwebHidesTheWindow()
{
    InstallWidgetUserInterface({QStringLiteral("Quillon"), QStringLiteral("velkweb")});
    ShowProgress(QStringLiteral("Web"), QStringLiteral("Hidden run"), 2);
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    StepProgress();
    StepProgress();
    StepProgressBar();
    QCOMPARE(dialog->processedLabel()->text(), QStringLiteral("Processed : 2 of 2"));
    QVERIFY(IsProgressOpen());
    CloseProgress();
    QVERIFY(!IsProgressOpen());
}

void TestDialogs::progressWindowScreenshot()
{
    ShowProgress(QStringLiteral("Check data"), QStringLiteral("Checking routes of all cables"), 120);
    for (int i = 0; i < 45; ++i)
        StepProgress();
    TProgressDialog *dialog = static_cast<TWidgetUserInterface *>(&UserInterface())->progressDialog();
    QVERIFY(dialog->grab().save(QStringLiteral("/tmp/quillon-progress-window.png")));
}

void TestDialogs::confirmDlgAnswersYesOnlyForYes()
{
    QString seen;
    pressOnNextMessageBox(QMessageBox::Yes, &seen);
    QVERIFY(ConfirmDlg(QStringLiteral("Delete cable W-101?")));
    QCOMPARE(seen, QStringLiteral("Delete cable W-101?"));
    pressOnNextMessageBox(QMessageBox::No);
    QVERIFY(!ConfirmDlg(QStringLiteral("Delete cable W-102?")));
    pressOnNextMessageBox(QMessageBox::Ok, &seen);
    InfoDlg(QStringLiteral("Done"));
    QCOMPARE(seen, QStringLiteral("Done"));
    pressOnNextMessageBox(QMessageBox::Ok, &seen);
    ErrorDlg(QStringLiteral("Failed"));
    QCOMPARE(seen, QStringLiteral("Failed"));
}

void TestDialogs::messagesAreCentredOverTheOwner()
{
    QWidget mainWindow;
    mainWindow.resize(800, 600);
    mainWindow.show();
    SetDialogOwnerWindow(&mainWindow);
    QWidget *parent = nullptr;
    pressOnNextMessageBox(QMessageBox::Ok, nullptr, &parent);
    InfoDlg(QStringLiteral("Centred"));
    QCOMPARE(parent, &mainWindow);
}

void TestDialogs::askYesNoCancel()
{
    pressOnNextMessageBox(QMessageBox::Cancel);
    QCOMPARE(UserInterface().askYesNoCancel(QStringLiteral("Save changes?")), TMsgAnswer::Cancel);
    pressOnNextMessageBox(QMessageBox::No);
    QCOMPARE(UserInterface().askYesNoCancel(QStringLiteral("Save changes?")), TMsgAnswer::No);
}

void TestDialogs::comboRoutines()
{
    QComboBox box;
    box.addItem(QStringLiteral("A10\tTenth floor"), 10);
    box.addItem(QStringLiteral("A1\tFirst floor"), 1);
    box.addItem(QStringLiteral("B2"), 2);

    SelectComboItemByText(&box, QStringLiteral("A1"));
    QCOMPARE(box.currentIndex(), 1);
    SelectComboItemByText(&box, QStringLiteral("a1")); // exact, letter case included
    QCOMPARE(box.currentIndex(), -1);
    SelectComboItemByObject(&box, 2);
    QCOMPARE(box.currentIndex(), 2);
    SelectComboItemByObject(&box, 99);
    QCOMPARE(box.currentIndex(), -1);

    SelectComboItem(&box, QStringLiteral("nothing"));
    QCOMPARE(box.currentIndex(), 0);
    SelectComboItem(&box, QStringLiteral("b2"));
    QCOMPARE(box.currentIndex(), 2);

    QCOMPARE(FindComboItem(&box, QStringLiteral("B2")), 2);
    QCOMPARE(FindComboItem(&box, QStringLiteral("none")), 0); // the same as a match on the first

    box.setCurrentIndex(1);
    QCOMPARE(GetComboTextBeforeTab(&box), QStringLiteral("A1"));
    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText(QStringLiteral("  K7 \tCable gland "));
    QCOMPARE(GetComboTextBeforeTab(&editable), QStringLiteral("K7"));
}

void TestDialogs::fillComboFromList()
{
    QComboBox box;
    box.addItem(QStringLiteral("old"));
    const QStringList lines = {QStringLiteral("CR"), QStringLiteral("ROU"), QStringLiteral("INST")};
    FillComboFromList(&lines, &box, QStringLiteral("ROU"));
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.currentText(), QStringLiteral("ROU"));
    FillComboFromList(nullptr, &box, QStringLiteral("ROU"));
    QCOMPARE(box.count(), 0);
    FillComboFromList(&lines, nullptr, QString()); // no box: nothing
}

void TestDialogs::editReadOnly()
{
    QLineEdit edit;
    SetEditReadOnly(&edit, true);
    QVERIFY(edit.isReadOnly());
    QCOMPARE(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
    SetEditReadOnly(&edit, false);
    QVERIFY(!edit.isReadOnly());
    QCOMPARE(edit.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void TestDialogs::scaleByDpi_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<int>("expected");
    QTest::newRow("144") << 10 << 144 << 15;
    QTest::newRow("120 cuts 12.5") << 10 << 120 << 12;
    QTest::newRow("96") << 200 << 96 << 200;
}

void TestDialogs::scaleByDpi()
{
    QFETCH(int, value);
    QFETCH(int, pixelsPerInch);
    QFETCH(int, expected);
    QCOMPARE(ScaleByDPI(value, pixelsPerInch), expected);
}

void TestDialogs::storedColours()
{
    QCOMPARE(ColorFromStored(0x000000FFu), QColor(Qt::red));
    QCOMPARE(ColorFromStored(0x00FF0000u), QColor(Qt::blue));
    QCOMPARE(StoredFromColor(QColor(0x12, 0x34, 0x56)), 0x00563412u);
}

void TestDialogs::commentDialogReadOnly()
{
    QString text = QStringLiteral(" keep as is ");
    QTimer::singleShot(0, []() {
        auto *dialog = qobject_cast<TCommentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(dialog->okButton()->isHidden());
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Close"));
        QVERIFY(dialog->memo()->isReadOnly());
        dialog->grab().save(QStringLiteral("/tmp/quillon-comment-dialog.png"));
        dialog->cancelButton()->click();
    });
    QVERIFY(!ShowCommentDialog(QStringLiteral("Comment"), true, text, 400));
    QCOMPARE(text, QStringLiteral(" keep as is "));
}

void TestDialogs::commentDialogTrimsOnOk()
{
    QString text = QStringLiteral("old");
    QTimer::singleShot(0, []() {
        auto *dialog = qobject_cast<TCommentDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->width(), 500);
        dialog->memo()->setPlainText(QStringLiteral("\n  Pulled on 3 May \n\t"));
        dialog->okButton()->click();
    });
    QVERIFY(ShowCommentDialog(QStringLiteral("Comment"), false, text, 500));
    QCOMPARE(text, QStringLiteral("Pulled on 3 May"));
}

void TestDialogs::fillListViewWidths()
{
    QTreeView view;
    TRowList rows;
    AddRow(rows, QStringLiteral("No#A very long column title that is wider than the cap of the columns#X"));
    AddRow(rows, QStringLiteral("1#short#") + QString(200, QLatin1Char('w')), 7);
    TRowListModel *model = FillListView(&view, {}, rows);
    QCOMPARE(model->columnCount(), 3);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(view.model()->index(0, 0).data(Qt::UserRole).toInt(), 7);
    const QFontMetrics metrics = view.fontMetrics();
    QCOMPARE(view.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("No")) + 16);
    QCOMPARE(view.columnWidth(1), metrics.horizontalAdvance(model->titles().at(1).title) + 16); // title wins
    QCOMPARE(view.columnWidth(2), 250); // a long field stops at the cap

    // Given titles with widths; the rows hold no header.
    TRowList plain;
    AddRow(plain, QStringLiteral("x#y"));
    FillListView(&view, {{QStringLiteral("Code"), 120}, {QStringLiteral("Text"), 0}}, plain);
    QCOMPARE(view.columnWidth(0), 120);
    QCOMPARE(view.model()->rowCount(), 1);
    QCOMPARE(ListViewToStrings(&view, QLatin1Char(';')), (QStringList{"Code;Text", "x;y"}));
}

void TestDialogs::fillListViewWithNothing()
{
    QTreeView view;
    FillListView(&view, {}, {});
    QCOMPARE(view.model()->columnCount(), 0);
    QCOMPARE(view.model()->rowCount(), 0);
}

void TestDialogs::sortListViewByColumn()
{
    QTreeView view;
    TRowList rows;
    AddRow(rows, QStringLiteral("Name#Length"));
    AddRow(rows, QStringLiteral("W-10#5"));
    AddRow(rows, QStringLiteral("W-9#12"));
    AddRow(rows, QStringLiteral("W-100#7"));
    FillListView(&view, {}, rows);
    TListViewSort sort;

    SortListViewByColumn(sort, 0, &view);
    QCOMPARE(sort.direction, 1);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("W-9"));
    QCOMPARE(view.model()->index(2, 0).data().toString(), QStringLiteral("W-100"));
    QCOMPARE(view.header()->sortIndicatorSection(), 0);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    SortListViewByColumn(sort, 0, &view); // same column: flips
    QCOMPARE(sort.direction, -1);
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("W-100"));
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);

    SortListViewByColumn(sort, 1, &view); // another column: ascending again
    QCOMPARE(sort.previousColumn, 0);
    QCOMPARE(sort.column, 1);
    QCOMPARE(sort.direction, 1);
    QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("5"));
    QCOMPARE(view.model()->index(2, 1).data().toString(), QStringLiteral("12"));
}

void TestDialogs::clearGridRows()
{
    QTableWidget grid(3, 2);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            grid.setItem(row, column, new QTableWidgetItem(QStringLiteral("v")));
    ClearGridRows(&grid, 1);
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.item(0, 1)->text(), QStringLiteral("v"));
    QCOMPARE(grid.item(2, 1)->text(), QString());
}

void TestDialogs::userFormSizeKept()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CodeTable_FormsPos.txt"));
    QWidget form;
    form.setObjectName(QStringLiteral("frmCodeTable"));
    form.setGeometry(120, 80, 640, 420);
    QVERIFY(!UserFormPosExists(file, QStringLiteral("frmCodeTable")));
    SaveUserFormPos(file, &form);
    QVERIFY(UserFormPosExists(file, QStringLiteral("frmCodeTable")));
    QVERIFY(UserFormPosExists(file, QStringLiteral("FRMCODETABLE"))); // sections ignore letter case
    QVERIFY(!UserFormPosExists(file, QStringLiteral("frmOther")));

    QWidget again;
    again.setObjectName(QStringLiteral("frmCodeTable"));
    again.setGeometry(5, 6, 300, 200);
    LoadUserFormSize(file, &again);
    QCOMPARE(again.size(), QSize(640, 420));
    QCOMPARE(again.pos(), QPoint(5, 6)); // the position is not restored
}

void TestDialogs::userFormSizeOfFixedDialogNotRestored()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CodeTable_FormsPos.txt"));
    QWidget big;
    big.setObjectName(QStringLiteral("dlgFixed"));
    big.resize(700, 500);
    SaveUserFormPos(file, &big);
    QWidget fixed;
    fixed.setObjectName(QStringLiteral("dlgFixed"));
    fixed.setFixedSize(300, 200);
    LoadUserFormSize(file, &fixed);
    QCOMPARE(fixed.size(), QSize(300, 200));
}

void TestDialogs::userFormSizeWithMissingKeysOrFile()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CodeTable_FormsPos.txt"));
    {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("[frmPartial]\nszTop=10\nszWidth=555\n[frmNoTop]\nszWidth=999\nszHeight=999\n");
    }
    QWidget partial;
    partial.setObjectName(QStringLiteral("frmPartial"));
    partial.resize(300, 200);
    LoadUserFormSize(file, &partial);
    QCOMPARE(partial.size(), QSize(555, 200)); // a missing key keeps the current size

    QWidget noTop;
    noTop.setObjectName(QStringLiteral("frmNoTop"));
    noTop.resize(300, 200);
    LoadUserFormSize(file, &noTop);
    QCOMPARE(noTop.size(), QSize(300, 200)); // without "szTop" there is no entry

    // An unusable file is ignored without a message.
    auto recording = std::make_unique<TRecordingUserInterface>();
    const QStringList &messages = recording->messages;
    SetUserInterface(std::move(recording));
    const QString inMissingFolder = folder.filePath(QStringLiteral("missing/CodeTable_FormsPos.txt"));
    SaveUserFormPos(inMissingFolder, &partial);
    QVERIFY(!UserFormPosExists(inMissingFolder, QStringLiteral("frmPartial")));
    QVERIFY(messages.isEmpty());
}

QTEST_MAIN(TestDialogs)
#include "TestDialogs.moc"
