// Guards the GUI module and the pickers: greyed pictures, the list picker's preselection, search and
// OK rules, and the text input's upper case, "*" masking and Escape.
#include "GM.h"
#include "ListSelectDialog.h"
#include "ShellUiFixture.h"
#include "TestClassRegistry.h"
#include "TextInputDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <functional>

namespace {
TRowList codeRows()
{
    TRowList rows;
    for (const char *line : {"A10#Pump station", "C1#Cable tray", "C20#Conduit", "c3#lower-case code", "D4#Duct"})
        AddRow(rows, QString::fromLatin1(line));
    return rows;
}

const TColumnTitles CodeTitles{{QStringLiteral("Code"), 0}, {QStringLiteral("Description"), 0}};

QString selectedCode(const TListSelectDialog &aDialog)
{
    const QModelIndexList rows = aDialog.ListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

// Runs aAction on the next modal dialog once it is on screen.
void onNextDialog(std::function<void(QDialog *)> aAction)
{
    QTimer::singleShot(0, [aAction]() {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            onNextDialog(aAction);
            return;
        }
        aAction(dialog);
    });
}
} // namespace

class TestPickers : public QObject
{
    Q_OBJECT
private slots:
    void disabledImagesFollowTheImages();
    void speedButtonImageIgnoresBadIndex();
    void emptyListPicker();
    void pickerPreselectsTheCurrentValue_data();
    void pickerPreselectsTheCurrentValue();
    void pickerSearchesUpperCasePrefix();
    void selectFromListChangesValueOnlyOnOk();
    void pickerScreenshot();
    void textInputUpperCaseAndPassword();
    void textInputEscapeKeepsText();
    void textInputSelectAll();
};

void TestPickers::disabledImagesFollowTheImages()
{
    TGM gm;
    QCOMPARE(GM, &gm);
    QVERIFY(gm.SmallImages.count() > TGM::LargeWebUpdateImage);
    QCOMPARE(gm.SmallDisabledImages.count(), gm.SmallImages.count());
    QCOMPARE(gm.LargeDisabledImages.count(), gm.LargeImages.count());
    QCOMPARE(gm.LargeDisabledImages.size, QSize(24, 24));
    const QImage normal = gm.SmallImages.icon(0).pixmap(16, 16).toImage();
    const QImage grey = gm.SmallDisabledImages.icon(0).pixmap(16, 16).toImage();
    QVERIFY(!normal.isNull());
    QVERIFY(normal != grey);
}

void TestPickers::speedButtonImageIgnoresBadIndex()
{
    TGM gm;
    QToolButton button;
    gm.UpdateSpeedButtonImage(&button, -1);
    gm.UpdateSpeedButtonImage(&button, gm.SmallImages.count());
    QVERIFY(button.icon().isNull());
    gm.UpdateSpeedButtonImage(&button, 3);
    QVERIFY(!button.icon().isNull());
    QVERIFY(!button.icon().pixmap(16, 16, QIcon::Disabled).isNull());
}

void TestPickers::emptyListPicker()
{
    TShellUiFixture fixture;
    TListSelectDialog dialog;
    dialog.Fill(CodeTitles, {});
    QCOMPARE(dialog.ListView->model()->rowCount(), 0);
    QVERIFY(!dialog.tbExcel->isEnabled());
    QCOMPARE(dialog.StatusBar->currentMessage(), QStringLiteral("  Records found = 0"));
    dialog.OkBtn->click();
    QVERIFY(!dialog.IsOk);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(fixture.ui->progressCaption, QStringLiteral("Loading data"));
    QCOMPARE(fixture.ui->progressHeader, QStringLiteral("Please wait"));
    QVERIFY(!fixture.ui->progressOpen);
}

void TestPickers::pickerPreselectsTheCurrentValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("selected");
    QTest::newRow("a row begins with it") << "C2" << "C20";
    QTest::newRow("no row begins with it") << "X9" << "A10";
    QTest::newRow("empty") << "" << "A10";
}

void TestPickers::pickerPreselectsTheCurrentValue()
{
    QFETCH(QString, value);
    QFETCH(QString, selected);
    TShellUiFixture fixture;
    TListSelectDialog dialog;
    dialog.Fill(CodeTitles, codeRows());
    QVERIFY(dialog.tbExcel->isEnabled());
    QCOMPARE(dialog.StatusBar->currentMessage(), QStringLiteral("  Records found = 5"));
    dialog.AValue = value;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(selectedCode(dialog), selected);
}

void TestPickers::pickerSearchesUpperCasePrefix()
{
    TShellUiFixture fixture;
    TListSelectDialog dialog;
    dialog.Fill(CodeTitles, codeRows());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.FindEd, QStringLiteral(" d"));
    QCOMPARE(selectedCode(dialog), QStringLiteral("D4"));
    dialog.FindEd->clear();
    QTest::keyClicks(dialog.FindEd, QStringLiteral("c"));
    QCOMPARE(selectedCode(dialog), QStringLiteral("C1"));
    QTest::keyClicks(dialog.FindEd, QStringLiteral("3"));
    QCOMPARE(selectedCode(dialog), QStringLiteral("C1")); // "c3" is not found by "C3"
}

void TestPickers::selectFromListChangesValueOnlyOnOk()
{
    TShellUiFixture fixture;
    QString value = QStringLiteral("C1");
    onNextDialog([](QDialog *aDialog) {
        auto *picker = qobject_cast<TListSelectDialog *>(aDialog);
        picker->FindEd->setText(QStringLiteral("D"));
        picker->OkBtn->click();
    });
    SelectFromList(QStringLiteral("Pick a code"), value, CodeTitles, codeRows());
    QCOMPARE(value, QStringLiteral("D4"));

    onNextDialog([](QDialog *aDialog) {
        auto *picker = qobject_cast<TListSelectDialog *>(aDialog);
        picker->FindEd->setText(QStringLiteral("A"));
        picker->CancelBtn->click();
    });
    SelectFromList(QStringLiteral("Pick a code"), value, CodeTitles, codeRows());
    QCOMPARE(value, QStringLiteral("D4"));
}

void TestPickers::pickerScreenshot()
{
    QVERIFY(FontsAreFound());
    TShellUiFixture fixture;
    TGM gm;
    TListSelectDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Cableway type"));
    dialog.Fill(CodeTitles, codeRows());
    dialog.AValue = QStringLiteral("C2");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QStringLiteral("/tmp/shellui_picker.png")));

    TTextInputDialog input;
    input.setWindowTitle(QStringLiteral("New cable"));
    input.PromptLbl->setText(QStringLiteral("Cable name"));
    input.SetText(QStringLiteral("W-101"), true);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QVERIFY(input.grab().save(QStringLiteral("/tmp/shellui_textinput.png")));
}

void TestPickers::textInputUpperCaseAndPassword()
{
    TTextInputDialog dialog;
    dialog.SetUpperCase(true);
    dialog.SetText(QString(), false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(dialog.Edit1, QStringLiteral("ab-1"));
    QTest::sendKeyEvent(QTest::Click, dialog.Edit1, Qt::Key_Odiaeresis, QStringLiteral("ö"), Qt::NoModifier);
    QCOMPARE(dialog.Edit1->text(), QStringLiteral("AB-1Ö"));

    dialog.SetPassword(true);
    QCOMPARE(dialog.Edit1->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.Edit1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog.Edit1), int('*'));
}

void TestPickers::textInputEscapeKeepsText()
{
    QString text = QStringLiteral("keep me");
    onNextDialog([](QDialog *aDialog) {
        auto *input = qobject_cast<TTextInputDialog *>(aDialog);
        QTest::keyClicks(input->Edit1, QStringLiteral(" and more"));
        QTest::keyClick(input->Edit1, Qt::Key_Escape);
    });
    QVERIFY(!InputTextDlg(QStringLiteral("Name"), QStringLiteral("Prompt"), QStringLiteral("OK"),
                          QStringLiteral("Cancel"), text, false, false, false));
    QCOMPARE(text, QStringLiteral("keep me"));

    onNextDialog([](QDialog *aDialog) {
        auto *input = qobject_cast<TTextInputDialog *>(aDialog);
        QCOMPARE(input->OKBtn->text(), QStringLiteral("Save"));
        QTest::keyClicks(input->Edit1, QStringLiteral("!"));
        QTest::keyClick(input->Edit1, Qt::Key_Return);
    });
    QVERIFY(InputTextDlg(QStringLiteral("Name"), QStringLiteral("Prompt"), QStringLiteral("Save"),
                         QStringLiteral("Cancel"), text, false, false, false));
    QCOMPARE(text, QStringLiteral("keep me!")); // caret at the end, nothing selected
}

void TestPickers::textInputSelectAll()
{
    TTextInputDialog dialog;
    QLineEdit other(&dialog);
    dialog.layout()->addWidget(&other);
    dialog.SetText(QStringLiteral("W-101"), true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.Edit1->selectedText(), QStringLiteral("W-101"));
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog))
        QSKIP("Focus changes need an active window (X server without window manager).");
    dialog.Edit1->deselect();
    other.setFocus();
    dialog.Edit1->setFocus();
    QTRY_COMPARE(dialog.Edit1->selectedText(), QStringLiteral("W-101"));
}

static TTestRegistration<TestPickers> registration;

#include "tst_pickers.moc"
