/*
 * Shows codes as rows with a check box in column 0 and the code in column 1, from where
 * CheckedCodes reads it back. Item changes are turned into checksChanged, with bulk changes
 * reported once or not at all.
 */
#include "CodeCheckList.h"

#include <QHeaderView>

TCodeCheckList::TCodeCheckList(QWidget *aParent)
    : QTreeWidget(aParent)
{
    setColumnCount(3);
    setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Description")});
    setRootIsDecorated(false);
    setColumnWidth(0, 20);
    setColumnWidth(1, 80);
    setColumnWidth(2, 170);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *, int aColumn) {
        if (aColumn == 0)
            emit checksChanged();
    });
}

void TCodeCheckList::Fill(const std::vector<TCodeRow> &aRows)
{
    // Setting check states emits itemChanged; blocked here, so filling sends no checksChanged.
    const QSignalBlocker blocker(this);
    clear();
    for (const TCodeRow &row : aRows) {
        auto *item = new QTreeWidgetItem(this, {QString(), row.code, row.description});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
}

void TCodeCheckList::SetAllChecked(bool aChecked)
{
    {
        // The inner block ends the blocking before the emit below, which would otherwise be
        // swallowed too.
        const QSignalBlocker blocker(this);
        for (int i = 0; i < topLevelItemCount(); ++i)
            topLevelItem(i)->setCheckState(0, aChecked ? Qt::Checked : Qt::Unchecked);
    }
    emit checksChanged();
}

QStringList TCodeCheckList::CheckedCodes() const
{
    QStringList codes;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) == Qt::Checked)
            codes << topLevelItem(i)->text(1);
    return codes;
}

// An empty list has nothing unticked and gives false.
bool TCodeCheckList::AnyUnchecked() const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) != Qt::Checked)
            return true;
    return false;
}
