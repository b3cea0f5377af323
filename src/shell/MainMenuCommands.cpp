#include "MainMenuCommands.h"

#include "CommentDialog.h"
#include "DbCableSpecTable.h"
#include "DbObj.h"
#include "DbTypesRoutines.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QSaveFile>
#include <QStandardItemModel>

#include <algorithm>

namespace {
constexpr int kCrossSectionListKey = 5;

void writeRouteErrors(const QString &aPath, const QString &aText)
{
    QSaveFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aText.toUtf8()) < 0 || !file.commit())
        ErrorDlg(TranslateText(QStringLiteral("Can not write file : ")) + aPath);
}

bool sameNumberInList(const std::optional<double> &aValue, const QStringList &aList)
{
    return std::any_of(aList.cbegin(), aList.cend(), [&](const QString &aLine) {
        const std::optional<double> line = ParseNumberTolerant(aLine);
        return line && *line == *aValue;
    });
}

bool rowIsEmpty(const QAbstractItemModel &aGrid, int aRow)
{
    for (int column = 0; column < aGrid.columnCount(); ++column)
        if (!aGrid.index(aRow, column).data().toString().isEmpty())
            return false;
    return true;
}
} // namespace

QString TMainMenuCommands::RouteErrorFile(const QString &aHomeDir)
{
    return aHomeDir + QStringLiteral("CableRouteErr.txt");
}

void TMainMenuCommands::CheckCableRoutes(TDbObj &aDb, const QString &aHomeDir)
{
    const QStringList lines = ::CheckCableRoutes(aDb);
    if (lines.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No errors found")));
        return;
    }
    QString text = lines.join(QLatin1Char('\n'));
    writeRouteErrors(RouteErrorFile(aHomeDir), text + QLatin1Char('\n'));
    ShowCommentDialog(TranslateText(QStringLiteral("Cable route error")), true, text, 665);
}

QString TMainMenuCommands::RemovedUsedCrossSection(const QStringList &aNewList, const QStringList &aUsed)
{
    // Numbers compare as numbers, with "." or "," whatever the locale: "2.50" keeps a "2,5".
    for (const QString &used : aUsed) {
        const QString value = used.trimmed();
        if (value.isEmpty() || value == QLatin1String("0"))
            continue;
        const std::optional<double> number = ParseNumberTolerant(value);
        if (!number || !sameNumberInList(number, aNewList))
            return value;
    }
    return {};
}

void TMainMenuCommands::EditWireCrossSections(TDbObj &aDb, bool aMayEdit)
{
    QStringList stored;
    aDb.RawData_LoadToStrList(kCrossSectionListKey, stored);
    QString text = stored.join(QLatin1Char('\n'));
    if (!ShowCommentDialog(TranslateText(QStringLiteral("Cable wire cross section")), !aMayEdit, text, 350))
        return;
    const QStringList edited = text.split(QLatin1Char('\n'));
    if (!RemovedUsedCrossSection(edited, TDbCableSpecTable(aDb).LoadCrossSections()).isEmpty()) {
        ErrorDlg(TranslateText(QStringLiteral("Can't remove cross section value, when it is being used.")));
        return;
    }
    if (aDb.RawData_SaveStrList(kCrossSectionListKey, edited) != 0)
        ErrorDlg(TranslateText(QStringLiteral("The list of cross sections could not be saved.")));
}

void TMainMenuCommands::FillReportTable(const QAbstractItemModel &aGrid, const QStringList &aFields,
                                        QStandardItemModel &aTable)
{
    aTable.clear();
    aTable.setColumnCount(int(aFields.size()));
    aTable.setHorizontalHeaderLabels(aFields);
    const int columns = std::min(int(aFields.size()), aGrid.columnCount());
    for (int row = 0; row < aGrid.rowCount() && !rowIsEmpty(aGrid, row); ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < int(aFields.size()); ++column) {
            // Text fields of 255 characters, as the report table holds them.
            const QString cell = column < columns ? aGrid.index(row, column).data().toString().left(255) : QString();
            items << new QStandardItem(cell);
        }
        aTable.appendRow(items);
    }
}
