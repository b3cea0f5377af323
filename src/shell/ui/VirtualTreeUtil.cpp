#include "VirtualTreeUtil.h"

#include "GridColumnLayout.h"

#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QPair>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace {
// The sort state of a list, kept on the view so that the class needs none of its own.
const char *const SortColumnProperty = "quillonSortColumn";
const char *const SortOrderProperty = "quillonSortOrder";
const char *const HeaderClickProperty = "quillonHeaderClickSorts";

bool isOdd(int aValue) { return (aValue & 1) != 0; }

// Paints the standard grey rows under each cell, then the cell as usual (a background the
// model gives, the selection, the text).
class TGreyRowsDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption, const QModelIndex &aIndex) const override
    {
        TVirtualTreeUtil::BeforeCellPaint(aPainter, aIndex, aOption.rect);
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
    }
};

void sortTree(QTreeView *aTree, int aColumn, Qt::SortOrder aOrder)
{
    aTree->setProperty(SortColumnProperty, aColumn);
    aTree->setProperty(SortOrderProperty, int(aOrder));
    aTree->header()->setSortIndicator(aColumn, aOrder);
    if (aTree->model())
        aTree->model()->sort(aColumn, aOrder);
}
} // namespace

namespace {
// The rows of the few longest texts of aColumn, the candidates for its widest cell.
QList<int> RowsOfLongestTexts(const QAbstractItemModel &aModel, int aColumn)
{
    constexpr int kCandidates = 3;
    QList<QPair<qsizetype, int>> longest;
    for (int row = 0; row < aModel.rowCount(); ++row) {
        const qsizetype length = aModel.index(row, aColumn).data().toString().size();
        if (longest.size() == kCandidates && length <= longest.constLast().first)
            continue;
        auto at = std::find_if(longest.begin(), longest.end(), [length](const auto &aEntry) { return aEntry.first < length; });
        longest.insert(at, {length, row});
        if (longest.size() > kCandidates)
            longest.removeLast();
    }
    QList<int> rows;
    for (const auto &entry : longest)
        rows << entry.second;
    return rows;
}
} // namespace

void TVirtualTreeUtil::FitColumnsToLongestTexts(QTreeView *aTree)
{
    const QAbstractItemModel *model = aTree->model();
    if (!model)
        return;
    QStyleOptionViewItem option;
    option.initFrom(aTree);
    option.font = aTree->font();
    for (int column = 0; column < model->columnCount(); ++column) {
        int width = aTree->header()->sectionSizeHint(column);
        for (int row : RowsOfLongestTexts(*model, column)) {
            const QModelIndex index = model->index(row, column);
            width = std::max(width, aTree->itemDelegateForIndex(index)->sizeHint(option, index).width());
        }
        aTree->setColumnWidth(column, width);
    }
}

namespace {
void WidenToTitles(QHeaderView *aHeader)
{
    for (int section = 0; section < aHeader->count(); ++section)
        if (!aHeader->isSectionHidden(section) && aHeader->sectionSize(section) < aHeader->sectionSizeHint(section))
            aHeader->resizeSection(section, aHeader->sectionSizeHint(section));
}

class TTitleKeeper : public QObject
{
public:
    explicit TTitleKeeper(QHeaderView *aHeader)
        : QObject(aHeader)
    {
        setObjectName(QStringLiteral("TitleKeeper"));
        aHeader->installEventFilter(this);
        connect(aHeader, &QHeaderView::sectionCountChanged, this, [aHeader] { WidenToTitles(aHeader); });
    }

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Show)
            WidenToTitles(static_cast<QHeaderView *>(aWatched));
        return false;
    }
};
} // namespace

void TVirtualTreeUtil::KeepTitlesWhole(QHeaderView *aHeader)
{
    if (!aHeader->findChild<TTitleKeeper *>(QStringLiteral("TitleKeeper"), Qt::FindDirectChildrenOnly))
        new TTitleKeeper(aHeader);
    WidenToTitles(aHeader);
}

void TVirtualTreeUtil::SetupVirtualStringTree(QTreeView *aTree, bool aSort)
{
    aTree->setIndentation(0);
    aTree->setRootIsDecorated(false);
    aTree->setItemsExpandable(false);
    aTree->setSortingEnabled(false); // sorting follows HeaderClick only
    aTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    aTree->setAlternatingRowColors(false); // the delegate paints the rows
    SetupVirtualStringTreeColors(aTree);

    QHeaderView *header = aTree->header();
    header->setVisible(true);
    KeepTitlesWhole(header);
    header->setSectionsClickable(aSort);
    header->setSortIndicatorShown(aSort);
    aTree->setProperty(SortColumnProperty, aSort ? 0 : -1);
    aTree->setProperty(SortOrderProperty, int(Qt::AscendingOrder));
    if (aSort) {
        header->setSortIndicator(0, Qt::AscendingOrder);
        // Once per view: a second setup must not sort twice per click.
        if (!aTree->property(HeaderClickProperty).toBool()) {
            aTree->setProperty(HeaderClickProperty, true);
            QObject::connect(header, &QHeaderView::sectionClicked, aTree,
                             [aTree](int aColumn) { HeaderClick(aTree, aColumn); });
        }
    }
    if (!dynamic_cast<TGreyRowsDelegate *>(aTree->itemDelegate()))
        aTree->setItemDelegate(new TGreyRowsDelegate(aTree));
}

void TVirtualTreeUtil::SetupVirtualStringTreeColors(QTreeView *aTree)
{
    QPalette palette = aTree->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, SelectionBlue());
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    aTree->setPalette(palette);
}

void TVirtualTreeUtil::BeforeCellPaint(QPainter *aCanvas, const QModelIndex &aNode, const QRect &aCellRect)
{
    SetAlternativeGreyColor(aNode, aCanvas, aCellRect);
}

void TVirtualTreeUtil::HeaderClick(QTreeView *aTree, int aColumn)
{
    const QVariant sortColumn = aTree->property(SortColumnProperty);
    const auto order = Qt::SortOrder(aTree->property(SortOrderProperty).toInt());
    if (sortColumn.isValid() && sortColumn.toInt() == aColumn)
        sortTree(aTree, aColumn, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        sortTree(aTree, aColumn, Qt::AscendingOrder);
}

QColor TVirtualTreeUtil::AlternativeColor(const QModelIndex &aNode, const QColor &aColor)
{
    return isOdd(aNode.row()) ? aColor : QColor(Qt::white);
}

QColor TVirtualTreeUtil::AltGreyColor(int aColumn, const QModelIndex &aNode)
{
    const bool oddRow = isOdd(aNode.row());
    const bool oddColumn = isOdd(aColumn);
    if (oddRow && oddColumn)
        return ChequerDark();
    if (oddRow || oddColumn)
        return ChequerLight();
    return Qt::white;
}

void TVirtualTreeUtil::SetAlternativeColor(const QModelIndex &aNode, QPainter *aCanvas, const QColor &aColor,
                                           const QRect &aCellRect)
{
    aCanvas->fillRect(aCellRect, AlternativeColor(aNode, aColor));
}

void TVirtualTreeUtil::SetAlternativeGreyColor(const QModelIndex &aNode, QPainter *aCanvas, const QRect &aCellRect)
{
    SetAlternativeColor(aNode, aCanvas, RowGrey(), aCellRect);
}

void TVirtualTreeUtil::SetAlternativeQvxColor(const QModelIndex &aNode, QPainter *aCanvas, const QRect &aCellRect)
{
    SetAlternativeColor(aNode, aCanvas, ProductGreen(), aCellRect);
}

void TVirtualTreeUtil::SetAltGrey(int aColumn, const QModelIndex &aNode, const QRect &aCellRect, QPainter *aCanvas)
{
    aCanvas->fillRect(aCellRect, AltGreyColor(aColumn, aNode));
}

void TVirtualTreeUtil::SetHeaderColor(QPainter *aCanvas, const QRect &aRect, const QColor &aColor)
{
    aCanvas->fillRect(aRect, aColor);
}

void TVirtualTreeUtil::LoadGridColumns(QTreeView *aTree, const QString &aIniFile, const QString &aGrid)
{
    LoadGridColumns(aTree->header(), aIniFile, aGrid);
}

void TVirtualTreeUtil::LoadGridColumns(QHeaderView *aHeader, const QString &aIniFile, const QString &aGrid)
{
    const int count = aHeader->count();
    const QVector<TGridColumnSetting> columns = ReadGridColumns(aIniFile, aGrid, count);
    for (int logical = 0; logical < count; ++logical) {
        const TGridColumnSetting &column = columns[logical];
        if (column.width >= 0)
            aHeader->resizeSection(logical, column.width);
        if (column.visible)
            aHeader->setSectionHidden(logical, !*column.visible);
    }
    QVector<int> presentOrder(count);
    for (int position = 0; position < count; ++position)
        presentOrder[position] = aHeader->logicalIndex(position);
    const QVector<int> order = GridColumnOrder(columns, presentOrder);
    // Placing from the left: every column still to place stands right of the placed ones.
    for (int position = 0; position < count; ++position) {
        if (order[position] >= 0)
            aHeader->moveSection(aHeader->visualIndex(order[position]), position);
    }
}

bool TVirtualTreeUtil::SaveGridColumns(QTreeView *aTree, const QString &aIniFile, const QString &aGrid)
{
    return SaveGridColumns(aTree->header(), aIniFile, aGrid);
}

bool TVirtualTreeUtil::SaveGridColumns(QHeaderView *aHeader, const QString &aIniFile, const QString &aGrid)
{
    QVector<TGridColumnSetting> columns(aHeader->count());
    for (int logical = 0; logical < columns.size(); ++logical) {
        TGridColumnSetting &column = columns[logical];
        column.position = aHeader->visualIndex(logical);
        column.visible = !aHeader->isSectionHidden(logical);
        if (*column.visible) {
            column.width = aHeader->sectionSize(logical);
        } else {
            // A hidden section reports 0; showing it brings back the width it keeps.
            const bool signalsWereBlocked = aHeader->blockSignals(true);
            aHeader->showSection(logical);
            column.width = aHeader->sectionSize(logical);
            aHeader->hideSection(logical);
            aHeader->blockSignals(signalsWereBlocked);
        }
    }
    return WriteGridColumns(aIniFile, aGrid, columns);
}
