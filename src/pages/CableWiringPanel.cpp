/*
 * Shows the wires of one cable in a read-only grid and offers the actions that generate, connect
 * and report them. ShowWiring is the centre: it keeps the cable pointer, loads the wire rows from
 * the database and fills the grid and the two flags that tell whether an end is connected. The
 * generate and connection buttons hand the work to other routines and then call ShowWiring again,
 * so the screen shows what was stored. The cable record is not owned, so it must stay alive until
 * another ShowWiring call replaces it.
 */
#include "CableWiringPanel.h"

#include "AccessRights.h"
#include "CableConnDlg.h"
#include "DbCable.h"
#include "DbTypesRoutines.h"
#include "GlobalData.h"
#include "PageWidgets.h"
#include "GlobalUnit.h"
#include "GlobalUnitGui.h"
#include "SpreadsheetRoutines.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "WireColorText.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The captions repeat because the first three columns describe the from end of a wire and the last
// three its to end. The number of entries also sets the grid's column count.
const char *const kColumns[] = {"Termrow", "Termpoint", "Conn.Point", "Group", "Color", "Termrow", "Termpoint",
                                "Conn.Point"};

QPushButton *Button(const char *aName, const char *aCaption)
{
    return NewButton(QString::fromLatin1(aName), QString::fromLatin1(aCaption));
}
} // namespace

TCableWiringPanel::TCableWiringPanel(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("WiringPanel"));
    auto *layout = new QVBoxLayout(this);
    auto *tags = new QHBoxLayout;
    lblFromTag = new QLabel;
    lblFromTag->setObjectName(QStringLiteral("lblWiringFromTag"));
    lblToTag = new QLabel;
    lblToTag->setObjectName(QStringLiteral("lblWiringToTag"));
    tags->addWidget(new QLabel(QStringLiteral("From tag :")));
    tags->addWidget(lblFromTag, 1);
    tags->addWidget(new QLabel(QStringLiteral("To tag :")));
    tags->addWidget(lblToTag, 1);
    layout->addLayout(tags);
    Grid = new QTableWidget(0, int(std::size(kColumns)));
    Grid->setObjectName(QStringLiteral("WiringGrid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int column = 0; column < Grid->columnCount(); ++column)
        Grid->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::fromLatin1(kColumns[column])));
    Grid->verticalHeader()->setVisible(false);
    layout->addWidget(Grid, 1);
    auto *remark = new QFormLayout;
    edConnRemark = new QLineEdit;
    edConnRemark->setObjectName(QStringLiteral("edConnRemark"));
    SetEditReadOnly(edConnRemark, true);
    btnConnRemark = Button("btnConnRemark", "...");
    auto *remarkRow = new QHBoxLayout;
    remarkRow->addWidget(edConnRemark, 1);
    remarkRow->addWidget(btnConnRemark);
    remark->addRow(QStringLiteral("Connections"), remarkRow);
    layout->addLayout(remark);
    auto *buttons = new QHBoxLayout;
    btnGenerate = Button("btnGenerateWires", "Generate wires");
    btnEditConnections = Button("btnEditConnections", "Edit connections");
    btnTermReport = Button("btnTermReport", "Termination report");
    btnGridReport = Button("btnWiringReport", "Report...");
    for (QPushButton *button : {btnGenerate, btnEditConnections, btnTermReport, btnGridReport})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(btnGenerate, &QPushButton::clicked, this, [this] { GenerateWiresClick(); });
    connect(btnEditConnections, &QPushButton::clicked, this, [this] { EditConnectionsClick(); });
    connect(btnGridReport, &QPushButton::clicked, this, [this] { ShowGridReport(); });
    // The callback is looked up at the click, so the page may assign it after construction; while
    // it is unset, the button does nothing. The remark button below works the same way.
    connect(btnTermReport, &QPushButton::clicked, this, [this] {
        if (TerminationReport)
            TerminationReport();
    });
    connect(btnConnRemark, &QPushButton::clicked, this, [this] {
        if (EditConnRemark)
            EditConnRemark();
    });
    // Has to follow the creation of the buttons, because SetEditMode dereferences them.
    SetEditMode(false);
}

void TCableWiringPanel::ShowWiring(const TDbCableTag *aCable)
{
    // The old state is cleared before the early return, so a null cable or an absent database
    // leaves an empty grid and two false flags instead of the previous cable's data.
    FCable = aCable;
    FWires.clear();
    FFromConnected = FToConnected = false;
    lblFromTag->clear();
    lblToTag->clear();
    Grid->setRowCount(0);
    edConnRemark->clear();
    if (!aCable || !GlobalData || !GlobalData->Db)
        return;
    lblFromTag->setText(aCable->FROM_TAG_NO);
    lblToTag->setText(aCable->TO_TAG_NO);
    edConnRemark->setText(aCable->CONN_REMARK);
    // If Load throws, the assignment does not happen: FWires stays empty, the error is shown and
    // the rest runs on to a grid without rows.
    try {
        FWires = TCableWiring(*GlobalData->Db).Load(aCable->CABLE_SEQ_NO);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    Grid->setRowCount(FWires.size());
    // The rows are announced once; the cells then go in without a change signal each, and the
    // view reads them when it paints.
    const QSignalBlocker quietCells(Grid->model());
    for (int row = 0; row < FWires.size(); ++row) {
        const TCableWireRow &wire = FWires.at(row);
        // Needs one text per entry of kColumns, in the same order. The loop below runs to the
        // grid's column count, so a ninth caption without a ninth text would read past the end of
        // this array.
        const QString texts[] = {wire.From.TermRow, wire.From.TermNo, wire.From.ConnPoint, wire.Group,
                                 WireColorText(wire.Color), wire.To.TermRow, wire.To.TermNo, wire.To.ConnPoint};
        for (int column = 0; column < Grid->columnCount(); ++column)
            Grid->setItem(row, column, new QTableWidgetItem(texts[column]));
        // One connected wire is enough for its end: from-end TermSeqNo values of 0, 57 and 0 leave
        // FFromConnected true.
        FFromConnected = FFromConnected || wire.From.TermSeqNo > 0;
        FToConnected = FToConnected || wire.To.TermSeqNo > 0;
    }
}

void TCableWiringPanel::SetEditMode(bool aEditing)
{
    // The access right is read at each call, so a change of rights reaches the buttons with the
    // next SetEditMode.
    const bool rights = HasNormalAccess();
    btnGenerate->setEnabled(rights && !aEditing);
    btnEditConnections->setEnabled(rights && !aEditing);
    // Stays enabled in both modes and without normal access; this panel puts no limit of its own
    // on the remark.
    btnConnRemark->setEnabled(true);
}

void TCableWiringPanel::GenerateWiresClick()
{
    // Repeats the right check of SetEditMode because the method is public and can be called
    // without the button.
    if (!FCable || !HasNormalAccess())
        return;
    // Tested first so that a specification without wires gives an explanation and not the general
    // failure message below.
    if (SpecWireCountOfCable(*GlobalData->Db, FCable->CABLE_SEQ_NO) == 0) {
        InfoDlg(TranslateText(QStringLiteral("The cable's specification lists no wires, so there are none to generate")));
        return;
    }
    if (!SyncCableWiresWithSpec(*GlobalData->Db, FCable->CABLE_SEQ_NO)) {
        ErrorDlg(TranslateText(QStringLiteral("The wires could not be generated")));
        return;
    }
    // Reloads the wire rows from the database. The tags and the remark come from the record in
    // memory, which is not read again here.
    ShowWiring(FCable);
}

void TCableWiringPanel::EditConnectionsClick()
{
    if (!FCable || !HasNormalAccess())
        return;
    ShowCableConnDialog(FCable->CABLE_SEQ_NO);
    // Runs however the dialog was closed, so the grid and the connected flags match the stored
    // connections.
    ShowWiring(FCable);
}

void TCableWiringPanel::ShowGridReport() const
{
    // FWires only decides whether there is anything to report; the report itself takes its texts
    // from the grid's model.
    if (FWires.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No connections")));
        return;
    }
    ShowStringGridReport(*Grid->model(), TranslateText(QStringLiteral("Cable connections")));
}
