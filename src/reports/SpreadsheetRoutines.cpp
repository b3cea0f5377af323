#include "SpreadsheetRoutines.h"

#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "SpreadsheetError.h"
#include "ufrmReport.h"

#include "ProgramLauncher.h"
#include "UserInterface.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

namespace {
// A title as a file name: no folder parts, nothing that climbs out of the folder.
QString fileNameFromTitle(const QString &aTitle)
{
    QString name = aTitle.trimmed();
    name.replace(u'/', u'_').replace(u'\\', u'_').replace(QChar(0), u'_');
    if (name.isEmpty() || name == u"." || name == u"..")
        name = QStringLiteral("List");
    return name;
}
} // namespace

void ExportStringListToExcel(const QStringList &aList, const QString &aTitle)
{
    if (aList.isEmpty() || (aList.size() == 1 && aList.first().trimmed().isEmpty()))
        return;
    TGrid grid;
    TExcelExporter::StringListToGrid(aList, grid, u';');
    // A private folder of its own: the title names the file, and no other user can have put a
    // file or a link of that name in its way. It stays for the program that opens the workbook.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/QvxXXXXXX"));
    folder.setAutoRemove(false);
    if (!folder.isValid())
        throw TSpreadsheetError(QStringLiteral("No temporary folder can be made in %1: %2").arg(QDir::tempPath(), folder.errorString()));
    TExcelExporter::SaveToExcelFile(folder.filePath(fileNameFromTitle(aTitle) + QStringLiteral(".xlsx")), grid, true, aTitle,
                                    QString());
}

void ExportListViewToExcel(const QAbstractItemModel &aListView, const QString &aTitle)
{
    TExcelExporter::ExportListView(aListView, aTitle, aTitle);
}

void ShowStringGridReport(const QAbstractItemModel &aGrid, const QString &aCaption)
{
    TMemDataSet table;
    QSet<QString> used;
    for (int column = 0; column < aGrid.columnCount(); ++column) {
        const QString title = aGrid.headerData(column, Qt::Horizontal).toString();
        QString name = title;
        for (int number = 2; used.contains(name.toUpper()); ++number)
            name = title + QString::number(number);
        used.insert(name.toUpper());
        table.addField({name, name, QMetaType::fromType<QString>(), 100});
    }
    for (int row = 0; row < aGrid.rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < aGrid.columnCount(); ++column)
            values << aGrid.index(row, column).data().toString();
        table.appendRecord(values);
    }
    ShowDataSetReport(table, aCaption, QStringLiteral("Count = %1").arg(aGrid.rowCount()), true, QString());
}

void InstallDesktopDocumentOpener()
{
    TExcelExporter::SetDocumentOpener([](const QString &aFileName) {
        // Without a spreadsheet program the workbook is still there: say where.
        if (const QString failure = ShellOpen(QString(), aFileName); !failure.isEmpty())
            UserInterface().message(failure + QStringLiteral("\n\nThe file is saved as:\n") + aFileName,
                                    TMsgKind::Information);
    });
}
