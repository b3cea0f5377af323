#include "Workbook.h"

#include "NumberFormat.h"
#include "SpreadsheetError.h"

#include <algorithm>

size_t qHash(const TCellFormat &aFormat, size_t aSeed)
{
    return qHashMulti(aSeed, aFormat.fontName, aFormat.fontSize, aFormat.fontColor, aFormat.bold,
                      aFormat.italic, aFormat.fillColor, aFormat.numberFormat, aFormat.locked);
}

namespace {
TCell makeCell(TCellKind aKind, const QString &aText, double aNumber, int aFormat)
{
    TCell cell;
    cell.kind = aKind;
    cell.text = aText;
    cell.number = aNumber;
    cell.format = aFormat;
    return cell;
}
} // namespace

TCell TCell::string(const QString &aText, int aFormat)
{
    return makeCell(TCellKind::String, aText, 0, aFormat);
}

TCell TCell::numeric(double aValue, int aFormat)
{
    return makeCell(TCellKind::Number, QString(), aValue, aFormat);
}

TCell TCell::boolean(bool aValue, int aFormat)
{
    return makeCell(TCellKind::Boolean, QString(), aValue ? 1 : 0, aFormat);
}

TCell TCell::error(const QString &aText, int aFormat)
{
    return makeCell(TCellKind::Error, aText, 0, aFormat);
}

TWorksheet::TWorksheet(const QString &aName) : mName(TWorkbook::ValidSheetName(aName)) {}

void TWorksheet::setName(const QString &aName)
{
    mName = TWorkbook::ValidSheetName(aName);
}

void TWorksheet::setCell(int aRow, int aCol, const TCell &aCell)
{
    if (aRow < 1 || aCol < 1)
        throw TSpreadsheetError(QStringLiteral("Cell row %1, column %2 lies outside the sheet.").arg(aRow).arg(aCol));
    mRows[aRow][aCol] = aCell;
    mColumnCount = std::max(mColumnCount, aCol);
}

const TCell *TWorksheet::cell(int aRow, int aCol) const
{
    const auto row = mRows.constFind(aRow);
    if (row == mRows.cend())
        return nullptr;
    const auto found = row->constFind(aCol);
    return found == row->cend() ? nullptr : &*found;
}

TCell *TWorksheet::cell(int aRow, int aCol)
{
    const auto row = mRows.find(aRow);
    if (row == mRows.end())
        return nullptr;
    const auto found = row->find(aCol);
    return found == row->end() ? nullptr : &*found;
}

void TWorksheet::setCellFormat(int aRow, int aCol, int aFormat)
{
    if (TCell *existing = cell(aRow, aCol)) {
        existing->format = aFormat;
        return;
    }
    TCell blank;
    blank.format = aFormat;
    setCell(aRow, aCol, blank);
}

int TWorksheet::rowCount() const
{
    return mRows.isEmpty() ? 0 : mRows.lastKey();
}

int TWorksheet::columnCount() const
{
    return mColumnCount;
}

void TWorksheet::setColumnWidth(int aCol, double aWidthInChars)
{
    mWidths[aCol] = std::clamp(aWidthInChars, 0.0, 255.0);
}

double TWorksheet::columnWidth(int aCol) const
{
    return mWidths.value(aCol, 0.0);
}

TWorkbook::TWorkbook()
{
    addFormat(TCellFormat{});
}

QString TWorkbook::ValidSheetName(const QString &aName)
{
    QString name = aName.left(31);
    for (QChar &c : name) {
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'[' || c == u']' || c == u'*' || c.unicode() < 0x20)
            c = u'_';
        else if (c == u':')
            c = u'.';
    }
    // an apostrophe would end the quoted sheet name of a reference
    if (name.startsWith(u'\''))
        name[0] = u'_';
    if (name.endsWith(u'\''))
        name[name.size() - 1] = u'_';
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QString TWorkbook::UniqueSheetName(const QString &aName, const QStringList &aTaken)
{
    const QString name = ValidSheetName(aName);
    auto taken = [&](const QString &aCandidate) { return aTaken.contains(aCandidate, Qt::CaseInsensitive); };
    if (!taken(name))
        return name;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        const QString candidate = ValidSheetName(name.left(31 - suffix.size()) + suffix);
        if (!taken(candidate))
            return candidate;
    }
}

QStringList TWorkbook::sheetNames() const
{
    QStringList names;
    for (const TWorksheet &sheet : mSheets)
        names << UniqueSheetName(sheet.name(), names);
    return names;
}

void TWorkbook::renameSheet(int aIndex, const QString &aName)
{
    TWorksheet &renamed = sheet(aIndex);
    QStringList others = sheetNames();
    others.removeAt(aIndex - 1);
    renamed.setName(UniqueSheetName(aName, others));
}

TWorksheet &TWorkbook::sheet(int aIndex)
{
    if (aIndex < 1 || aIndex > sheetCount())
        throw TSpreadsheetError(QStringLiteral("The workbook has no sheet %1.").arg(aIndex));
    return mSheets[aIndex - 1];
}

const TWorksheet &TWorkbook::sheet(int aIndex) const
{
    return const_cast<TWorkbook *>(this)->sheet(aIndex);
}

TWorksheet &TWorkbook::addSheet(const QString &aName)
{
    mSheets.append(TWorksheet(UniqueSheetName(aName, sheetNames())));
    return mSheets.last();
}

int TWorkbook::sheetIndex(const QString &aName) const
{
    for (int i = 0; i < sheetCount(); ++i) {
        if (mSheets[i].name().compare(aName, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

void TWorkbook::setActiveSheet(int aIndex)
{
    sheet(aIndex); // range check
    mActiveSheet = aIndex;
}

int TWorkbook::addFormat(const TCellFormat &aFormat)
{
    const auto found = mFormatIndex.constFind(aFormat);
    if (found != mFormatIndex.cend())
        return *found;
    mFormats.append(aFormat);
    mFormatIndex.insert(aFormat, int(mFormats.size() - 1));
    return int(mFormats.size() - 1);
}

const TCellFormat &TWorkbook::format(int aIndex) const
{
    return mFormats.at(aIndex >= 0 && aIndex < mFormats.size() ? aIndex : 0);
}

QString TWorkbook::displayText(const TCell &aCell) const
{
    switch (aCell.kind) {
    case TCellKind::Empty: return {};
    case TCellKind::String:
    case TCellKind::Error: return aCell.text;
    case TCellKind::Boolean: return aCell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TCellKind::Number: return TNumberFormat::Display(aCell.number, format(aCell.format).numberFormat, mDate1904);
    }
    return {};
}

void TWorkbook::autofitColumns(int aSheet, int aFirst, int aLast, double aFactor, int aFromRow)
{
    TWorksheet &target = sheet(aSheet);
    QMap<int, double> widest;
    for (auto row = target.rows().lowerBound(aFromRow); row != target.rows().cend(); ++row) {
        for (auto c = row->lowerBound(aFirst); c != row->cend() && c.key() <= aLast; ++c) {
            const double width = TNumberFormat::TextWidth(displayText(*c));
            if (width > widest.value(c.key(), 0.0))
                widest[c.key()] = width;
        }
    }
    for (auto it = widest.cbegin(); it != widest.cend(); ++it)
        target.setColumnWidth(it.key(), it.value() * aFactor + 1.0);
}
