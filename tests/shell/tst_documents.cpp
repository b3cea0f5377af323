// Guards what becomes of an exported list: every export gets a private folder of its own (a name
// planted in the shared temporary folder changes nothing), and without a spreadsheet program the
// user is told so in plain words and where the workbook is.
#include "ExcelIOdb.h"
#include "ProgramLauncher.h"
#include "ShellFixture.h"
#include "SpreadsheetRoutines.h"

#include <QFileInfo>
#include <QTest>

class TestDocuments : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        FOldTmpDir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(FTemp.path()));
    }
    void cleanup()
    {
        qputenv("TMPDIR", FOldTmpDir);
        SetAssociationLookup({});
        TExcelExporter::SetDocumentOpener({});
    }
    void listExportsGoToAPrivateFolder();
    void exportWithoutASpreadsheetProgramSaysWhere();

private:
    QTemporaryDir FTemp;
    QByteArray FOldTmpDir;
};

void TestDocuments::listExportsGoToAPrivateFolder()
{
    TShellFixture fixture;
    QStringList opened;
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    // Another user's link where a title-named file would have gone.
    const QString elsewhere = fixture.root.filePath(QStringLiteral("precious.txt"));
    fixture.WriteFile(elsewhere, "keep me");
    QVERIFY(QFile::link(elsewhere, FTemp.filePath(QStringLiteral("Cable list.xlsx"))));

    ExportStringListToExcel({QStringLiteral("Cable;From"), QStringLiteral("W-1;P-101")}, QStringLiteral("Cable list"));
    ExportStringListToExcel({QStringLiteral("Cable;From"), QStringLiteral("W-2;P-102")}, QStringLiteral("Cable list"));
    QCOMPARE(opened.size(), 2);
    QVERIFY(opened.at(0) != opened.at(1));
    for (const QString &file : opened) {
        const QFileInfo workbook(file);
        QVERIFY(workbook.isFile());
        QCOMPARE(workbook.fileName(), QStringLiteral("Cable list.xlsx"));
        const QFileInfo folder(workbook.absolutePath());
        QCOMPARE(folder.absolutePath(), QFileInfo(FTemp.path()).absoluteFilePath());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
    }
    QCOMPARE(fixture.ReadFile(elsewhere), QByteArray("keep me"));
}

void TestDocuments::exportWithoutASpreadsheetProgramSaysWhere()
{
    TShellFixture fixture;
    InstallDesktopDocumentOpener();
    SetAssociationLookup([](const QString &) { return false; });
    ExportStringListToExcel({QStringLiteral("Node;X"), QStringLiteral("N-1;2.5")}, QStringLiteral("Nodes"));
    QCOMPARE(fixture.ui->messages.size(), 1);
    const QString message = fixture.ui->messages.first();
    const QString prefix = QStringLiteral("No program is set to open .xlsx files\n\nThe file is saved as:\n");
    QVERIFY2(message.startsWith(prefix), qPrintable(message));
    const QString file = message.mid(prefix.size());
    QVERIFY(QFileInfo(file).isFile());
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("Nodes.xlsx"));
}

int RunDocumentTests(int argc, char **argv)
{
    TestDocuments test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documents.moc"
