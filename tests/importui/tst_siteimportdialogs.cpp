// Guards the small import windows as a person meets them: the cable-length window imports the
// chosen sheet and opens the answered workbook, or shows why the sheet was refused; the drum
// window reports the count; the product windows preview what is new and enable Import only when
// a cable can be imported.
#include "CableReports.h"
#include "DbObj.h"
#include "ImportFileBox.h"
#include "ImportFromGaugeraDlg.h"
#include "ImportFromPlandorDlg.h"
#include "ImportUiFixture.h"
#include "TestClassRegistry.h"
#include "ufrmImportCableLength.h"
#include "ufrmImportDrumData.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

// Each test runs on SQLite and calls the button handlers directly. Messages and opened files end
// up in the fixture, so the tests check the last message and the length of the opened list instead
// of real dialogs.
class TestSiteImportDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cableLengthWindow();
    void drumWindow();
    void productWindows();
};

void TestSiteImportDialogs::cableLengthWindow()
{
    TImportUiFixture project(kSQLiteEngine);
    TfrmImportCableLength dialog(project.db().SDACCon());
    const QString blank = project.folder.filePath(QStringLiteral("blank.xlsx"));
    // Answers the question where the template is to be saved; the same file is imported further
    // down.
    dialog.AskFileName = [blank] { return blank; };
    dialog.show();
    Shot(&dialog, QStringLiteral("importui-cablelength.png"));
    dialog.btnGenerateTemplateClick();
    QCOMPARE(project.opened, QStringList{blank});
    dialog.ImportBox->edFileName->setText(blank);
    dialog.btnImportClick(); // a pulled-card template without rows: answered as it is
    // The first entry is the generated template, the second the workbook answered by the import.
    QCOMPARE(project.opened.size(), 2);

    // The template is made for the column "Length" instead of the one the window expects by
    // default, so the layout is readable but refused.
    TWorkbook wrong = TCableReports::CableLengthTemplate(QStringLiteral("Length"));
    const QString refused = project.folder.filePath(QStringLiteral("refused.xlsx"));
    TCableReports::Save(wrong, refused);
    dialog.ImportBox->edFileName->setText(refused);
    dialog.btnImportClick();
    QVERIFY(project.messages().last().startsWith(QLatin1String("Cannort import")));
    // Still two: a refused sheet gives a message and no workbook to open.
    QCOMPARE(project.opened.size(), 2);
}

void TestSiteImportDialogs::drumWindow()
{
    TImportUiFixture project(kSQLiteEngine);
    TfrmImportDrumData dialog(project.db().SDACCon());
    dialog.show();
    QVERIFY(dialog.ImportBox->LabelDescription->text().startsWith(QLatin1String("Imports data from columns: 'New drum name'")));
    Shot(&dialog, QStringLiteral("importui-drumdata.png"));
    // The sheet has a header that the import does not know and no data. The window still reports,
    // with a count of 0, instead of staying silent.
    dialog.ImportBox->edFileName->setText(project.sheet(QStringLiteral("empty.xlsx"), {{"x"}}));
    dialog.btnImportClick();
    QCOMPARE(project.messages().last(), QStringLiteral("0 drums were updated."));
}

void TestSiteImportDialogs::productWindows()
{
    TImportUiFixture project(kSQLiteEngine);
    TImportFromPlandorDialog plandor(project.db());
    // The first row is a header and is skipped. P1 is a new cable, K1 already exists in the
    // project, and both name the type NEWTYPE.
    plandor.LoadFile(project.sheet(QStringLiteral("plandor.xlsx"), {{"h"}, {"P1", "X1.1", "Y1", "NEWTYPE", "", "", "5", "LV", "1", "2"},
                                                                   {"K1", "X1", "", "NEWTYPE", "", "", "5", "LV"}}));
    plandor.show();
    QCOMPARE(plandor.vt->topLevelItemCount(), 4); // cables, cable types, cable specs, equipment
    // The first branch holds the cables in sheet order, so child 1 is K1; the reason for the
    // refusal is part of its text.
    QCOMPARE(plandor.vt->topLevelItem(0)->child(1)->text(0), QStringLiteral("K1, cannot be imported. Cable name is used."));
    Shot(&plandor, QStringLiteral("importui-plandor.png"));
    // One refused cable does not block the import: P1 is enough to let it run to the end.
    plandor.ButtonImportClick();
    QVERIFY(plandor.ImportDone);
    QCOMPARE(project.messages().last(), QStringLiteral("Import done"));
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM TERMPOINT")), 2);

    TImportFromGaugeraDialog gaugera(project.db());
    // Neither cable can be imported, K1 because its name is taken already. That leaves nothing to
    // do, so the button has to be disabled and the label has to say why.
    gaugera.LoadFile(project.sheet(QStringLiteral("gaugera.xlsx"), {{"h"}, {"K1", "T"}, {"K2", "T"}}));
    gaugera.show();
    QVERIFY(!gaugera.ButtonImport->isEnabled());
    QCOMPARE(gaugera.LabelInfo->text(), QStringLiteral("No cables can be imported."));
    Shot(&gaugera, QStringLiteral("importui-gaugera.png"));
}

static TTestRegistration<TestSiteImportDialogs> registration;
#include "tst_siteimportdialogs.moc"
