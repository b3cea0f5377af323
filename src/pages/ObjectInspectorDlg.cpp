/*
 * Turns a TDbTag record into pairs of field name and text and shows them in a read-only two-column
 * table. ShowObjectInspectorDialog creates the dialog, has ShowObjects load and fill it, and then
 * runs it modally, so the table shows the record as it was read at opening.
 * EquipmentInspectorLines needs no widget and can be used without the dialog.
 */
#include "ObjectInspectorDlg.h"

#include "DbObj.h"
#include "DbTagTable.h"
#include "GlobalData.h"
#include "TextUnit.h"

#include <QHeaderView>
#include <QLocale>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// An invalid date, such as one that was never set, becomes an empty string; a valid one loses its
// time of day and follows the default locale's short format.
QString DateOnly(const QDateTime &aDate)
{
    return aDate.isValid() ? QLocale().toString(aDate.date(), QLocale::ShortFormat) : QString();
}
} // namespace

TInspectorLines EquipmentInspectorLines(const TDbTag &aTag)
{
    // These lines appear even when their value is empty; the ones appended below depend on the
    // record. The order here is the order on screen.
    TInspectorLines lines{
        {QStringLiteral("SEQ_NO (%1)").arg(aTag.TAG_SEQ_NO), QStringLiteral("*************** EQUIPMENT ***************")},
        {QStringLiteral("TAG_NO"), aTag.TAG_NO},
        {QStringLiteral("DESCRIPTION"), aTag.DESCRIPTION},
        {QStringLiteral("TAG_CATEGORY"), aTag.TAG_CATEGORY},
        {QStringLiteral("TAG_TYPE"), aTag.TAG_TYPE},
        {QStringLiteral("LOCATION_CODE"), aTag.LOCATION_CODE},
        {QStringLiteral("DISCIPLINE_CODE"), aTag.DISCIPLINE_CODE},
        {QStringLiteral("PROJECT_CODE"), aTag.PROJECT_CODE},
        {QStringLiteral("CONTRACTOR_CODE"), aTag.CONTRACTOR_CODE},
        {QStringLiteral("INSERTED_DATE"), DateOnly(aTag.Modify.INSERTED_DATE)},
        {QStringLiteral("INSERTED_BY"), aTag.Modify.INSERTED_BY}};
    // UPDATED_BY decides for both lines, so an update date without a user name is not shown.
    if (!aTag.Modify.UPDATED_BY.isEmpty()) {
        lines.append({QStringLiteral("UPDATED_DATE"), DateOnly(aTag.Modify.UPDATED_DATE)});
        lines.append({QStringLiteral("UPDATED_BY"), aTag.Modify.UPDATED_BY});
    }
    if (!aTag.REMARK.isEmpty())
        lines.append({QStringLiteral("REMARK"), aTag.REMARK});
    return lines;
}

TObjectInspectorDialog::TObjectInspectorDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("ObjectInspectorDialog"));
    setWindowTitle(TranslateText(QStringLiteral("Object Inspector")));
    auto *layout = new QVBoxLayout(this);
    ValueList = new QTableWidget(0, 2);
    ValueList->setObjectName(QStringLiteral("ValueList"));
    ValueList->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Field")), TranslateText(QStringLiteral("Value"))});
    ValueList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ValueList->verticalHeader()->setVisible(false);
    // Row height follows the font, with 6 pixels of room: a font height of 16 gives rows of 22.
    ValueList->verticalHeader()->setDefaultSectionSize(ValueList->fontMetrics().height() + 6);
    ValueList->horizontalHeader()->setStretchLastSection(true);
    ValueList->setColumnWidth(0, 180);
    StatusBar = new QStatusBar;
    layout->addWidget(ValueList, 1);
    layout->addWidget(StatusBar);
    resize(520, 420);
}

void TObjectInspectorDialog::ShowObjects(int aEquSeqNo, int aCableSeqNo, int aSegSeqNo, int aNodeSeqNo)
{
    // Cleared before the lookup, so a key of 0 or one that finds no row leaves an empty table and
    // not the previous object's lines.
    FEquipment.clear();
    if (aEquSeqNo > 0)
        if (const auto tag = GlobalData->Db->Table<TDbTagTable>().GetBySeqNo(aEquSeqNo))
            FEquipment = EquipmentInspectorLines(*tag);
    // Cables, segments and nodes have no lines of their own here.
    Q_UNUSED(aCableSeqNo);
    Q_UNUSED(aSegSeqNo);
    Q_UNUSED(aNodeSeqNo);
    ValueList->setRowCount(0);
    // Pointers keep the braced list from copying the four line lists. Their order sets the order
    // of the blocks in the table.
    for (const TInspectorLines *lines : {&FEquipment, &FCable, &FSegment, &FNode})
        for (const auto &[field, value] : *lines) {
            const int row = ValueList->rowCount();
            // The row must exist before setItem can place a cell in it. The table takes ownership
            // of both items.
            ValueList->insertRow(row);
            ValueList->setItem(row, 0, new QTableWidgetItem(field));
            ValueList->setItem(row, 1, new QTableWidgetItem(value));
        }
}

void ShowObjectInspectorDialog(int aEquSeqNo, int aCableSeqNo, int aSegSeqNo, int aNodeSeqNo, QWidget *aParent)
{
    TObjectInspectorDialog dialog(aParent);
    dialog.ShowObjects(aEquSeqNo, aCableSeqNo, aSegSeqNo, aNodeSeqNo);
    dialog.exec();
}
