/*
 * Lets the user tie the ends of a cable's wires to terminal points of the cable's from and to
 * tags, or undo that. SetData has to run first: it stores the cable's key, fills the wire grid and
 * loads both terminal row combos, each of which then fills the point grid of its side. An edit
 * takes the key of the selected wire, and for connecting also that of the selected point, passes
 * them to TCableWiring and ends in AfterChange, which reads the grids again from the database. The
 * keys travel in Qt::UserRole of one column per grid.
 */
#include "CableConnDlg.h"

#include "DbCableTagTable.h"
#include "DbTermrowTable.h"
#include "DbTypesRoutines.h"
#include "GlobalData.h"
#include "PageWidgets.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "WireColorText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The grid is for choosing, not typing: cells can't be edited and one whole row is selected at a
// time, so the current row can serve as the choice in SelectedKey.
QTableWidget *Grid(const char *aName, const QStringList &aTitles)
{
    auto *grid = new QTableWidget(0, aTitles.size());
    grid->setObjectName(QString::fromLatin1(aName));
    grid->setHorizontalHeaderLabels(aTitles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

QPushButton *Button(const char *aName, const char *aCaption)
{
    return NewButton(QString::fromLatin1(aName), QString::fromLatin1(aCaption));
}

// An end with a terminal key of 0 or below gives an empty cell. Otherwise row X1, terminal 5 with
// description L1 and connection point A give "X1 : 5 L1 : A"; without a description the middle
// part is just "5".
QString EndText(const TCableWireEnd &aEnd)
{
    if (aEnd.TermSeqNo <= 0)
        return {};
    const QString point = aEnd.TermDesc.isEmpty() ? aEnd.TermNo : aEnd.TermNo + QLatin1Char(' ') + aEnd.TermDesc;
    return aEnd.TermRow + QStringLiteral(" : ") + point + QStringLiteral(" : ") + aEnd.ConnPoint;
}

// No current row, a missing item and an item without a key all give 0, so callers only need to
// test for a value above 0. aColumn must be the column whose items carry the key: 1 for the wires,
// 0 for the points.
int SelectedKey(const QTableWidget *aGrid, int aColumn)
{
    const int row = aGrid->currentRow();
    const QTableWidgetItem *item = row >= 0 ? aGrid->item(row, aColumn) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}
} // namespace

TCableConnDialog::TCableConnDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("CableConnDialog"));
    setWindowTitle(QStringLiteral("Cable connection"));
    auto *layout = new QHBoxLayout(this);
    FFromGroup = BuildTagGroup(true);
    FCableGroup = new QGroupBox;
    auto *cable = new QVBoxLayout(FCableGroup);
    Wires = Grid("WireGrid", {QStringLiteral("Termrow / Point"), QStringLiteral("Group / Color"),
                              QStringLiteral("Termrow / Point")});
    cable->addWidget(Wires, 1);
    btnRemoveBoth = Button("btnRemoveBoth", "Remove from and to");
    btnRemoveFrom = Button("btnRemoveFrom", "Remove from");
    btnRemoveTo = Button("btnRemoveTo", "Remove to");
    for (QPushButton *button : {btnRemoveBoth, btnRemoveFrom, btnRemoveTo})
        cable->addWidget(button);
    FToGroup = BuildTagGroup(false);
    layout->addWidget(FFromGroup, 1);
    layout->addWidget(FCableGroup, 1);
    layout->addWidget(FToGroup, 1);
    // One menu serves both sides; OfferPoints refills it for the side whose button was pressed.
    PointMenu = new QMenu(this);
    connect(btnRemoveBoth, &QPushButton::clicked, this, [this] { RemoveBoth(); });
    connect(btnRemoveFrom, &QPushButton::clicked, this, [this] { RemoveEnd(true); });
    connect(btnRemoveTo, &QPushButton::clicked, this, [this] { RemoveEnd(false); });
    resize(1100, 500);
}

QGroupBox *TCableConnDialog::BuildTagGroup(bool aFrom)
{
    auto *group = new QGroupBox;
    auto *column = new QVBoxLayout(group);
    // References to the member pointers let one body build either side: the assignments below set
    // the from or the to members themselves.
    QComboBox *&rows = aFrom ? cbFromRows : cbToRows;
    QTableWidget *&points = aFrom ? FromPoints : ToPoints;
    QPushButton *&connectButton = aFrom ? btnConnectFrom : btnConnectTo;
    rows = new QComboBox;
    rows->setObjectName(aFrom ? QStringLiteral("cbFromRows") : QStringLiteral("cbToRows"));
    points = Grid(aFrom ? "FromPoints" : "ToPoints", {QStringLiteral("Terminal"), QStringLiteral("Cables")});
    points->setColumnWidth(0, 80);
    points->setColumnWidth(1, 300);
    connectButton = Button(aFrom ? "btnConnectFrom" : "btnConnectTo", aFrom ? "Connect from" : "Connect to");
    column->addWidget(rows);
    column->addWidget(points, 1);
    column->addWidget(connectButton);
    // Another terminal row reloads the points of its own side only.
    connect(rows, &QComboBox::currentIndexChanged, this, [this, aFrom] { ShowPoints(aFrom); });
    connect(connectButton, &QPushButton::clicked, this, [this, aFrom] { OfferPoints(aFrom); });
    return group;
}

void TCableConnDialog::SetData(const TDbCableTag &aCable)
{
    // FillWires loads by this key, so it has to be set before that call.
    FCableSeqNo = aCable.CABLE_SEQ_NO;
    FCableGroup->setTitle(QStringLiteral("Cable ") + aCable.CABLE_NAME);
    FFromGroup->setTitle(QStringLiteral("From tag ") + aCable.FROM_TAG_NO);
    FToGroup->setTitle(QStringLiteral("To tag ") + aCable.TO_TAG_NO);
    FillWires();
    LoadRows(cbFromRows, aCable.FROM_TAG_SEQ_NO);
    LoadRows(cbToRows, aCable.TO_TAG_SEQ_NO);
}

// Selects the first terminal row of the tag. A tag key of 0 or below, or a tag without rows,
// leaves the combo empty at index -1, and ShowPoints then just empties the point grid.
void TCableConnDialog::LoadRows(QComboBox *aCombo, int aTagSeqNo)
{
    // Clearing and filling a combo moves its current index, which would run ShowPoints in the
    // middle of the refill. The blocker holds that back, and the call at the end does it once.
    const QSignalBlocker blocker(aCombo);
    aCombo->clear();
    if (aTagSeqNo > 0)
        for (const auto &row : GlobalData->Db->Table<TDbTermrowTable>().LoadTableByTagSeqNo(aTagSeqNo))
            aCombo->addItem(row->TERM_ROW_ID1 + QLatin1Char(' ') + row->DESCRIPTION, row->TERM_ROW_SEQ_NO);
    aCombo->setCurrentIndex(aCombo->count() > 0 ? 0 : -1);
    ShowPoints(aCombo == cbFromRows);
}

void TCableConnDialog::ShowPoints(bool aFrom)
{
    QComboBox *rows = aFrom ? cbFromRows : cbToRows;
    QTableWidget *points = aFrom ? FromPoints : ToPoints;
    // Read before the rows are dropped, because that loses the current row. The position is kept,
    // not the terminal: row 2 is selected again if the new list has at least three rows, even when
    // it belongs to another terminal row.
    const int keep = points->currentRow();
    points->setRowCount(0);
    if (rows->currentIndex() < 0)
        return;
    const auto infos = LoadTermRowConnections(*GlobalData->Db, rows->currentData().toInt());
    points->setRowCount(int(infos.size()));
    for (int row = 0; row < int(infos.size()); ++row) {
        auto *terminal = new QTableWidgetItem(infos[size_t(row)]->Tp.TermDesc.isEmpty()
                                                  ? infos[size_t(row)]->Tp.TermNo
                                                  : infos[size_t(row)]->Tp.TermNo + QLatin1Char(' ')
                                                        + infos[size_t(row)]->Tp.TermDesc);
        // ConnectEnd finds the terminal through this key in column 0; the texts are for display
        // only.
        terminal->setData(Qt::UserRole, infos[size_t(row)]->Tp.TermSeqNo);
        points->setItem(row, 0, terminal);
        points->setItem(row, 1, new QTableWidgetItem(infos[size_t(row)]->Cables.join(QStringLiteral(", "))));
    }
    if (keep >= 0 && keep < points->rowCount())
        points->selectRow(keep);
}

// FRows and the grid are filled in the same order, so index n of the list is row n of the grid.
// AfterChange needs this to select a wire by its place in FRows.
void TCableConnDialog::FillWires()
{
    FRows = TCableWiring(*GlobalData->Db).Load(FCableSeqNo);
    Wires->setRowCount(FRows.size());
    for (int row = 0; row < FRows.size(); ++row) {
        const TCableWireRow &wire = FRows.at(row);
        auto *middle = new QTableWidgetItem(wire.Group + QStringLiteral(" : ") + WireColorText(wire.Color));
        // The key goes on the middle cell because SelectedWire reads column 1.
        middle->setData(Qt::UserRole, wire.WireSeqNo);
        Wires->setItem(row, 0, new QTableWidgetItem(EndText(wire.From)));
        Wires->setItem(row, 1, middle);
        Wires->setItem(row, 2, new QTableWidgetItem(EndText(wire.To)));
    }
}

int TCableConnDialog::SelectedWire() const
{
    return SelectedKey(Wires, 1);
}

// Opens nothing while no wire is selected. The menu is rebuilt each time because its actions carry
// the side; "none" is passed on as an empty connection point, the letters as they are.
void TCableConnDialog::OfferPoints(bool aFromEnd)
{
    if (SelectedWire() <= 0)
        return;
    PointMenu->clear();
    for (const char *caption : {"none", "A", "B", "C", "D", "E", "F", "G", "H"}) {
        const QString point = QString::fromLatin1(caption) == QLatin1String("none") ? QString() : QString::fromLatin1(caption);
        PointMenu->addAction(QString::fromLatin1(caption), this, [this, aFromEnd, point] { ConnectEnd(aFromEnd, point); });
    }
    QPushButton *button = aFromEnd ? btnConnectFrom : btnConnectTo;
    // popup returns at once and the choice arrives later through the action, so ConnectEnd reads
    // the selected wire and point itself.
    PointMenu->popup(button->mapToGlobal(QPoint(button->width() + 8, 0)));
}

void TCableConnDialog::ConnectEnd(bool aFromEnd, const QString &aConnPoint)
{
    const int wire = SelectedWire();
    if (wire <= 0) {
        ErrorDlg(TranslateText(QStringLiteral("Please select a cable wire")));
        return;
    }
    const int point = SelectedKey(aFromEnd ? FromPoints : ToPoints, 0);
    if (point < 1) {
        ErrorDlg(TranslateText(aFromEnd ? QStringLiteral("Please select From termpoint")
                                        : QStringLiteral("Please select To termpoint")));
        return;
    }
    // The result is an error text; AfterChange takes an empty one as success.
    AfterChange(wire, TCableWiring(*GlobalData->Db).Connect(wire, aFromEnd, point, aConnPoint));
}

// Needs a selected wire only: its key and the side name the end, so the selection in the point
// grids plays no part.
void TCableConnDialog::RemoveEnd(bool aFromEnd)
{
    const int wire = SelectedWire();
    if (wire <= 0) {
        ErrorDlg(TranslateText(QStringLiteral("Please select a cable wire")));
        return;
    }
    AfterChange(wire, TCableWiring(*GlobalData->Db).RemoveEnd(wire, aFromEnd));
}

void TCableConnDialog::RemoveBoth()
{
    const int wire = SelectedWire();
    if (wire <= 0) {
        ErrorDlg(TranslateText(QStringLiteral("Please select a cable wire")));
        return;
    }
    AfterChange(wire, TCableWiring(*GlobalData->Db).RemoveBoth(wire));
}

// Runs after success and failure alike, so the grids show what the database holds in both cases.
void TCableConnDialog::AfterChange(int aWireSeqNo, const QString &aError)
{
    if (!aError.isEmpty())
        ErrorDlg(aError);
    FillWires();
    // The wire is found again by its key, as its row may have moved in the new list.
    for (int row = 0; row < FRows.size(); ++row)
        if (FRows.at(row).WireSeqNo == aWireSeqNo)
            Wires->selectRow(row);
    ShowPoints(true);
    ShowPoints(false);
}

// aTagSeqNo is looked up in the cable table, so it is the cable's key and not that of its from or
// to tag. True means only that the cable was found, whether or not the user changed anything.
bool ShowCableConnDialog(int aTagSeqNo)
{
    const std::unique_ptr<TDbCableTag> cable = GlobalData->Db->Table<TDbCableTagTable>().GetBySeqNo(aTagSeqNo);
    if (!cable)
        return false;
    TCableConnDialog dialog;
    dialog.SetData(*cable);
    dialog.exec();
    return true;
}
