/*
 * Searches nodes by name, location and description, then deletes the ticked ones or gives them a
 * common X, Y or Z coordinate. The base dialog supplies the text fields, the tick list and the
 * delete dialogue, while this code adds the location filter, the query and the coordinate menu.
 * Search fills the list, both actions read the ticked rows from it, and a coordinate change
 * searches again so that the list shows the stored values. Deletion and coordinate change both
 * require tag access.
 */
#include "NodeBatchDlg.h"

#include "AccessRights.h"
#include "CheckRowsModel.h"
#include "DbLocationTable.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "NodeSearchQuery.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

namespace {
TCheckRow NodeRow(int aKey, const QString &aName, const QString &aLocation, const QString &aDescription, double aX,
                  double aY, double aZ)
{
    // The coordinates are kept twice: as formatted text for display and as plain doubles in the
    // third list. That list starts with three zeros so that its index equals the column number:
    // column 3 reads Numbers 3, which is aX. The spreadsheet export relies on this for the numeric
    // columns 3, 4 and 5.
    const QString general = QStringLiteral("0.######");
    return {aKey,
            {aName, aLocation, aDescription, FormatFloatPattern(aX, general), FormatFloatPattern(aY, general),
             FormatFloatPattern(aZ, general)},
            {0, 0, 0, aX, aY, aZ}};
}
} // namespace

TNodeBatchDialog::TNodeBatchDialog(QWidget *aParent)
    : TObjBatchDialog(QStringLiteral("Node batch action"), QStringLiteral("Node name"),
                      {{QStringLiteral("Node name"), QStringLiteral("Location code"), QStringLiteral("Description"),
                        QStringLiteral("X pos"), QStringLiteral("Y pos"), QStringLiteral("Z pos")},
                       {3, 4, 5},
                       QStringLiteral("NodeBatch"),
                       {QStringLiteral("Node name"), QStringLiteral("Location code"), QStringLiteral("Description"),
                        QStringLiteral("X [m]"), QStringLiteral("Y [m]"), QStringLiteral("Z [m]")},
                       QStringLiteral("Node")},
                      aParent)
{
    setObjectName(QStringLiteral("NodeBatchDialog"));
    cbLocation = new QComboBox;
    cbLocation->setObjectName(QStringLiteral("cbLocation"));
    // The blank entry is added even without a connection, so index 0 exists whenever ClearAll
    // selects it.
    cbLocation->addItem(QString());
    if (GlobalData && GlobalData->IsConnected())
        cbLocation->addItems(GlobalData->Db->Table<TDbLocationTable>().LoadTableToCb(true));
    Filters()->addRow(TranslateText(QStringLiteral("Location")), cbLocation);
    ActionMenu->addAction(TranslateText(QStringLiteral("Delete...")), this, [this] { DeleteNodes(); });
    QMenu *coordinates = ActionMenu->addMenu(TranslateText(QStringLiteral("Coordinates")));
    const char *axes[] = {"Change X coordinate", "Change Y coordinate", "Change Z coordinate"};
    // The axis is captured by value, so each menu entry keeps its own number after the loop has
    // ended. The order of the captions fixes the numbers: 0 for X, 1 for Y and 2 for Z.
    for (int axis = 0; axis < 3; ++axis)
        coordinates->addAction(TranslateText(QString::fromLatin1(axes[axis])), this, [this, axis] { ChangeCoordinate(axis); });
    // Runs after the menu is filled, because it sets the enabled state of the entries already
    // there.
    SetData(false);
}

void TNodeBatchDialog::ClearAll()
{
    TObjBatchDialog::ClearAll();
    cbLocation->setCurrentIndex(0);
}

void TNodeBatchDialog::Search()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    std::vector<TCheckRow> rows;
    try {
        const auto query = getNodeSearchQuery(GlobalData->Db->SDACCon(),
                                              {edName->text(), GetComboTextBeforeTab(cbLocation), edDescription->text()},
                                              true);
        // The query delivers the description in column 2 and the location in column 3, whereas the
        // list shows the location first; the arguments are swapped here for that reason.
        for (query->open(); !query->eof(); query->next())
            rows.push_back(NodeRow(query->asInteger(0), query->asString(1), query->asString(3), query->asString(2),
                                   query->value(4).toDouble(), query->value(5).toDouble(), query->value(6).toDouble()));
    } catch (const std::exception &error) {
        // Does not end the search: the rows read up to the exception are still listed below.
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    Rows()->SetRows(std::move(rows));
    // Applies the column and direction shown in the header to the new rows, which arrive in query
    // order.
    Rows()->sort(vt->header()->sortIndicatorSection(), vt->header()->sortIndicatorOrder());
    SetCount(Rows()->rowCount());
}

void TNodeBatchDialog::DeleteNodes()
{
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    RunDelete({QStringLiteral("No nodes selected"), QStringLiteral("All nodes can be deleted. Delete nodes?"),
               QStringLiteral("Node batch delete. Some nodes can not be deleted. "),
               QStringLiteral("Delete rest of the nodes? "), QStringLiteral(" nodes deleted.")},
              [con](const QList<TBatchItem> &aItems) { return TObjBatchActions::CheckNodeDelete(con, aItems); },
              [con](const QList<TBatchItem> &aItems) { return TObjBatchActions::DeleteNodes(con, aItems); });
}

void TNodeBatchDialog::ChangeCoordinate(int aAxis)
{
    // Tested here as well as in the menu state, since the method is public and can be called
    // without the menu.
    if (!HasTagAccess())
        return;
    const QList<TBatchItem> ticked = GetSelectedList();
    if (ticked.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No nodes selected")));
        return;
    }
    const std::optional<QString> text = Ask(TranslateText(QStringLiteral("Node coordinates")),
                                            TranslateText(QStringLiteral("Enter coordinate")));
    // Only a cancelled box stops here. An empty text is a value and goes on to
    // ChangeNodeCoordinate.
    if (!text)
        return;
    const TBatchOutcome outcome = TObjBatchActions::ChangeNodeCoordinate(*GlobalData->Db, ticked, aAxis, TrimText(*text),
                                                                         GlobalData->AutomaticSegmentLength);
    // Refusals normally read "name#reason". A single line that begins with # has no node name and
    // concerns the whole request, so it is shown as a plain error without the #. The list is not
    // searched again in that case, and the ticks stay as they were.
    if (outcome.Refused.size() == 1 && outcome.Refused.constFirst().startsWith(QLatin1Char('#'))) {
        ErrorDlg(outcome.Refused.constFirst().mid(1));
        return;
    }
    // Some nodes may have been moved although others were refused, so the search below follows in
    // either case. With 2 refusals among 5 ticked nodes the caption ends in "2 of 5".
    if (!outcome.Refused.isEmpty())
        ShowResult(TranslateText(QStringLiteral("Node batch coordinates. Some nodes can not be moved. ")) +
                       QStringLiteral("%1 of %2").arg(outcome.Refused.size()).arg(ticked.size()),
                   outcome.Refused);
    Search();
}

void ShowNodeBatchDialog()
{
    TNodeBatchDialog dialog;
    dialog.exec();
}
