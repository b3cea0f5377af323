#include "ImportSheetValues.h"

#include "CellReference.h"
#include "ImportRowValues.h"
#include "NumberFormat.h"
#include "StringUtils.h"

#include <cmath>

namespace {
constexpr int kLastRow = 1048576;
} // namespace

using ImportRowValues::Fail;

namespace ImportSheetValues {
QString CellString(const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell)
        return QString();
    switch (cell->kind) {
    case TCellKind::String: return cell->text.trimmed();
    case TCellKind::Number: return TNumberFormat::PlainFloatText(cell->number);
    default: return QString();
    }
}

double CellFloat(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell || cell->kind == TCellKind::Empty)
        return 0;
    if (cell->kind == TCellKind::Number)
        return cell->number;
    if (cell->kind != TCellKind::String || cell->text.trimmed().isEmpty())
        return 0;
    // "," or "." as the decimal sign and no thousands separators, whatever the user's locale.
    const auto value = ParseNumberTolerant(cell->text);
    if (!value)
        Fail(QStringLiteral("%1 is not a number").arg(aWhat));
    return *value;
}

int CellInteger(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat)
{
    return int(std::trunc(CellFloat(aSheet, aRow, aCol, aWhat)));
}

// What would make rows read wrong without a word: they are refused before any row is read.
void CheckDataSheet(const TWorkbook &aBook)
{
    // Only the first cell of a merged range holds its value: the rows under it would read as
    // empty, and an empty name in column A ends the data.
    if (aBook.lostFeatures().contains(QStringLiteral("merged cells")))
        Fail(QStringLiteral("The workbook has merged cells, whose cells other than the first read as empty. Unmerge them and import "
                            "the workbook again."));
    const TWorksheet &sheet = aBook.active();
    if (sheet.rowCount() >= kLastRow && sheet.cell(kLastRow, 1))
        Fail(QStringLiteral("The sheet reaches the last row a workbook holds (%1), so rows beyond it may have been cut off. "
                            "Split it into smaller sheets.").arg(kLastRow));
    for (auto row = sheet.rows().cbegin(); row != sheet.rows().cend(); ++row)
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            if (!cell->formula.isEmpty() && cell->kind == TCellKind::Empty)
                Fail(QStringLiteral("Cell %1 holds a formula whose value was never calculated. Open the workbook in a spreadsheet "
                                    "program, save it and import it again.").arg(TCellReference::Name(row.key(), cell.key())));
}

QString FloatText(double aValue)
{
    QString text = QString::number(aValue, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
} // namespace ImportSheetValues
