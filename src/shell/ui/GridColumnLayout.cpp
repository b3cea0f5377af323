#include "GridColumnLayout.h"

#include "IniFile.h"

namespace {
QString orderSection(const QString &aGrid) { return aGrid + QStringLiteral("-ColumnOrder"); }
QString widthSection(const QString &aGrid) { return aGrid + QStringLiteral("-ColumnWidth"); }
QString visibleSection(const QString &aGrid) { return aGrid + QStringLiteral("-ColumnVisible"); }
QString columnKey(int aIndex) { return QStringLiteral("Col%1").arg(aIndex); }
} // namespace

QVector<TGridColumnSetting> ReadGridColumns(const QString &aIniFile, const QString &aGrid, int aColumnCount)
{
    QVector<TGridColumnSetting> columns(qMax(aColumnCount, 0));
    const TIniFile ini(aIniFile, TIniFile::TReading::InMemory);
    QVector<bool> positionTaken(columns.size(), false);
    for (int index = 0; index < columns.size(); ++index) {
        TGridColumnSetting &column = columns[index];
        const QString key = columnKey(index);
        const int position = ini.readInteger(orderSection(aGrid), key, -1);
        if (position >= 0 && position < columns.size() && !positionTaken[position]) {
            column.position = position;
            positionTaken[position] = true;
        }
        const int width = ini.readInteger(widthSection(aGrid), key, -1);
        if (width >= 0 && width <= MaxGridColumnWidth)
            column.width = width;
        if (ini.valueExists(visibleSection(aGrid), key))
            column.visible = ini.readBool(visibleSection(aGrid), key, true);
    }
    return columns;
}

bool WriteGridColumns(const QString &aIniFile, const QString &aGrid, const QVector<TGridColumnSetting> &aColumns)
{
    TIniFile ini(aIniFile, TIniFile::TReading::InMemory);
    if (!ini.lastError().isEmpty())
        return false; // an unreadable file is left as it is
    ini.eraseSection(orderSection(aGrid));
    ini.eraseSection(widthSection(aGrid));
    ini.eraseSection(visibleSection(aGrid));
    for (int index = 0; index < aColumns.size(); ++index)
        ini.writeInteger(orderSection(aGrid), columnKey(index), aColumns[index].position);
    for (int index = 0; index < aColumns.size(); ++index)
        ini.writeInteger(widthSection(aGrid), columnKey(index), aColumns[index].width);
    for (int index = 0; index < aColumns.size(); ++index)
        ini.writeBool(visibleSection(aGrid), columnKey(index), aColumns[index].visible.value_or(true));
    return ini.updateFile();
}

QVector<int> GridColumnOrder(const QVector<TGridColumnSetting> &aColumns, const QVector<int> &aPresentOrder)
{
    const int count = aPresentOrder.size();
    QVector<int> order(count, -1);
    QVector<bool> placed(count, false);
    for (int logical = 0; logical < qMin(count, int(aColumns.size())); ++logical) {
        const int position = aColumns[logical].position;
        if (position >= 0 && position < count && order[position] < 0) {
            order[position] = logical;
            placed[logical] = true;
        }
    }
    int freePosition = 0;
    for (int logical : aPresentOrder) {
        if (logical < 0 || logical >= count || placed[logical])
            continue;
        while (freePosition < count && order[freePosition] >= 0)
            ++freePosition;
        if (freePosition < count)
            order[freePosition] = logical;
    }
    return order;
}
