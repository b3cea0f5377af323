// The cable's ends and the way between them: the node, tag and gland of each end picked or
// cleared (a tag stays while a wire is connected there), and the via nodes added and ordered.
#include "uFrmCable.h"

#include "AccessRights.h"
#include "DbCableGlandTable.h"
#include "DbNodeTable.h"
#include "DbTagTable.h"
#include "GlandDlg.h"
#include "GlobalData.h"
#include "NodeSelectDlg.h"
#include "StringUtils.h"
#include "TagSelectDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QLineEdit>
#include <QListWidget>

// Only the name reaches the page here: the node's number is looked up from the text in
// GetCableData, when the record is filled.
void TfrmCable::FindNodeClick(bool aFrom)
{
    if (!HasCurrentCable())
        return;
    if (FIsRouted) {
        ErrorDlg(TranslateText(QStringLiteral("Can not change Nodes on a routed cable")));
        return;
    }
    QString name;
    QString location;
    if (!ShowNodeSelectDialog(name, location, this))
        return;
    TEndFields &end = Ends[aFrom ? 0 : 1];
    end.Node->setText(name);
    // The tooltip needs the stored row for its coordinates. A name without a row still goes into
    // the field.
    if (const std::unique_ptr<TDbNode> node = GlobalData->Db->Table<TDbNodeTable>().Get(name))
        end.Node->setToolTip(QStringLiteral("Location: %1\nX: %2 m\nY: %3 m\nZ: %4 m")
                                 .arg(node->LOCATION_CODE, FormatFloat3(node->X), FormatFloat3(node->Y), FormatFloat3(node->Z)));
}

bool TfrmCable::EndHasConnectedWire(int aEnd) const
{
    return aEnd == 0 ? FFromWireConnected : FToWireConnected;
}

// The test for an empty field comes before the question, so an end without a tag asks nothing.
void TfrmCable::ClearTagClick(bool aFrom)
{
    const int index = aFrom ? 0 : 1;
    TEndFields &end = Ends[index];
    if (TrimText(end.Tag->text()).isEmpty())
        return;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Remove tag from cable?"))))
        return;
    // A reference, not a copy: setting it to 0 below changes FFromTag or FToTag itself, the value
    // GetCableData later writes to the record.
    int &tag = aFrom ? FFromTag : FToTag;
    if (tag > 0 && EndHasConnectedWire(index)) {
        InfoDlg(TranslateText(QStringLiteral("Can not remove tag, tag is connected to cable")));
        return;
    }
    end.Tag->clear();
    end.TagLocation->clear();
    end.TagDescription->clear();
    tag = 0;
}

// No gland is stored as -1, while a cleared tag is 0. The number and both texts go together,
// because GetCableData reads the number and the user sees the texts.
void TfrmCable::ClearGlandClick(bool aFrom)
{
    TEndFields &end = Ends[aFrom ? 0 : 1];
    if (end.GlandType->text().isEmpty())
        return;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Remove gland from cable?"))))
        return;
    (aFrom ? FFromGland : FToGland) = -1;
    end.GlandType->clear();
    end.GlandSize->clear();
}

void TfrmCable::SelectTagClick(bool aFrom)
{
    const int index = aFrom ? 0 : 1;
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    int &tag = aFrom ? FFromTag : FToTag;
    // Picking another tag would replace the present one, so a connected wire blocks this just as
    // it blocks clearing.
    if (tag > 0 && EndHasConnectedWire(index)) {
        InfoDlg(TranslateText(QStringLiteral("Can not remove tag, tag is connected to cable")));
        return;
    }
    // Stays at -1 unless the dialog puts a choice in it, and anything not above 0 leaves the end
    // as it was.
    int chosen = -1;
    ShowTagSelectDialog(true, chosen);
    if (chosen <= 0)
        return;
    const std::unique_ptr<TDbTag> row = GlobalData->Db->Table<TDbTagTable>().GetBySeqNo(chosen);
    if (!row)
        return;
    TEndFields &end = Ends[index];
    end.Tag->setText(row->TAG_NO);
    end.TagLocation->setText(row->LOCATION_CODE);
    end.TagDescription->setText(row->DESCRIPTION);
    tag = row->TAG_SEQ_NO;
}

void TfrmCable::SelectGlandClick(bool aFrom)
{
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    const int index = aFrom ? 0 : 1;
    // A copy, so the dialog cannot change the end directly. The member is set in ShowGland, from
    // the row that is really stored.
    int gland = aFrom ? FFromGland : FToGland;
    if (ShowGlandDialog(true, gland)) {
        GlobalData->ResetCaches();
        if (LoadCodeTablesData)
            LoadCodeTablesData();
    }
    // Runs whatever the dialog returned: the end is read again by its number, so an edited or
    // deleted gland shows at once.
    if (gland > 0)
        ShowGland(index, gland);
}

void TfrmCable::ShowGland(int aEnd, int aGlandSeqNo)
{
    // The gland may have been deleted in the editor: the end then has none.
    const std::unique_ptr<TDbCableGland> row = GlobalData->Db->Table<TDbCableGlandTable>().GetBySeqNo(aGlandSeqNo);
    TEndFields &end = Ends[aEnd];
    end.GlandType->setText(row ? row->GLAND_TYPE : QString());
    end.GlandSize->setText(row ? row->GLAND_SIZE : QString());
    (aEnd == 0 ? FFromGland : FToGland) = row ? row->GLAND_SEQ_NO : -1;
}

void TfrmCable::AddViaNodeClick()
{
    QString name;
    QString location;
    if (!ShowNodeSelectDialog(name, location, this))
        return;
    const std::unique_ptr<TDbNode> node = GlobalData->Db->Table<TDbNodeTable>().Get(name);
    if (!node)
        return;
    // A node may be on the route only once. The test uses the number from the database, not the
    // name picked.
    if (FViaNodes.contains(node->NODE_SEQ_NO)) {
        InfoDlg(TranslateText(QStringLiteral("Selected node is already on list")));
        return;
    }
    // FViaNodes, FViaNodeNames and the rows of lstViaNodes run in parallel: row n means the same
    // node in all three. Each change here, in RemoveViaNodeClick and in MoveViaNode has to touch
    // all of them.
    FViaNodes << node->NODE_SEQ_NO;
    FViaNodeNames << node->NODE_NO;
    lstViaNodes->addItem(node->NODE_NO);
}

void TfrmCable::RemoveViaNodeClick()
{
    const int row = lstViaNodes->currentRow();
    if (row < 0 || row >= FViaNodes.size())
        return;
    FViaNodes.removeAt(row);
    FViaNodeNames.removeAt(row);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lstViaNodes->takeItem(row);
}

// A step of -1 moves the current node up and 1 moves it down. With A, B, C and C current, -1 gives
// row 2, target 1 and the order A, C, B.
void TfrmCable::MoveViaNode(int aStep)
{
    const int row = lstViaNodes->currentRow();
    const int target = row + aStep;
    // With no current row, row is -1 and a step of 1 gives target 0, which looks valid; so row is
    // tested by itself.
    if (row < 0 || target < 0 || target >= FViaNodes.size())
        return;
    FViaNodes.swapItemsAt(row, target);
    FViaNodeNames.swapItemsAt(row, target);
    QListWidgetItem *item = lstViaNodes->takeItem(row);
    lstViaNodes->insertItem(target, item);
    // The current row is set to the moved item, so that pressing the button again moves the same
    // node on.
    lstViaNodes->setCurrentRow(target);
}
