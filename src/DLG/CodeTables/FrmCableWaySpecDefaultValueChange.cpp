/*
 * Shows the rows that TCableWayDefaultChange loads for a cableway type and hands the keys of the
 * ticked ones back to it with the new factor. ShowDefaultValueChange loads the rows first and
 * builds the window only if there are some. The show mode chosen there decides the titles, the
 * description and what Apply writes. Ticks live in the TCheckRowsModel; the buttons, the space bar
 * and clicks change them there, and OkClick reads them from it.
 */
#include "FrmCableWaySpecDefaultValueChange.h"

#include "CableWayTypeTexts.h"
#include "CheckRowsModel.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Index of the tick column. It must stay the position of "Apply changes" in Titles, as both the
// model and the click test in eventFilter use it.
constexpr int kApplyColumn = 3;

QStringList Titles(TShowMode aMode)
{
    // Both modes return four titles. Weight factors belong to whole cableways, so the segment
    // title is empty but keeps its place; without it the factor and tick columns would move to 1
    // and 2.
    if (aMode == smFillFactor)
        return {TranslateText(QStringLiteral("Cableway")), TranslateText(QStringLiteral("Segment")),
                TranslateText(QStringLiteral("Old Fill Factor")), TranslateText(QStringLiteral("Apply changes"))};
    return {TranslateText(QStringLiteral("Cableway")), QString(), TranslateText(QStringLiteral("Old Weight Factor")),
            TranslateText(QStringLiteral("Apply changes"))};
}
} // namespace

TFrmCableWaySpecDefaultValueChange::TFrmCableWaySpecDefaultValueChange(TShowMode aMode, int aCwtSeqNo, float aNewFactor,
                                                                       const QList<TDefaultChangeRow> &aRows,
                                                                       QWidget *aParent)
    : QDialog(aParent), ShowMode(aMode), Cableway_Type_seq_no(aCwtSeqNo), NewFactor(aNewFactor)
{
    // These checks do nothing in builds without assertions; ShowDefaultValueChange tests both
    // conditions itself before it gets here.
    Q_ASSERT_X(aMode != smUndefined, "TFrmCableWaySpecDefaultValueChange", "Show mode has not been set for form");
    Q_ASSERT_X(!aRows.isEmpty(), "TFrmCableWaySpecDefaultValueChange", "Form has been opened with a recordset of 0 ???");
    setWindowTitle(TranslateText(QStringLiteral("Change in default cableway values")));
    Description = new QLabel(DescriptionText(), this);
    Rows = new TCheckRowsModel(Titles(aMode), {2}, this, kApplyColumn);
    std::vector<TCheckRow> rows;
    // The texts and the numbers run parallel, one per column: index 2 holds the factor as grouped
    // text and as the plain value. The tick column has an empty text. The final true ticks the
    // row.
    for (const TDefaultChangeRow &row : aRows)
        rows.push_back({row.Seq_No,
                        {row.Node_connection_name, row.Segment_name, TCableWayTypeTexts::GroupedNumber(row.Max_Factor), QString()},
                        {0, 0, row.Max_Factor, 0},
                        true});
    Rows->SetRows(std::move(rows));
    List = new QTreeView(this);
    List->setRootIsDecorated(false);
    List->setUniformRowHeights(true);
    List->setAlternatingRowColors(true);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setModel(Rows);
    List->setColumnWidth(0, 220);
    // The segment column has no title in weight mode, so it shrinks to 10 pixels.
    List->setColumnWidth(1, aMode == smFillFactor ? 160 : 10);
    List->setColumnWidth(2, 120);
    // Two filters are needed because key presses arrive at the view itself, while mouse presses
    // arrive at its viewport.
    List->installEventFilter(this);
    List->viewport()->installEventFilter(this);
    CheckAllBtn = new QPushButton(TranslateText(QStringLiteral("Check all")), this);
    CheckNoneBtn = new QPushButton(TranslateText(QStringLiteral("Check none")), this);
    OkBtn = new QPushButton(TranslateText(QStringLiteral("OK")), this);
    CancelBtn = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    connect(CheckAllBtn, &QPushButton::clicked, this, [this] { Rows->SetAllChecked(true); });
    connect(CheckNoneBtn, &QPushButton::clicked, this, [this] { Rows->SetAllChecked(false); });
    connect(OkBtn, &QPushButton::clicked, this, &TFrmCableWaySpecDefaultValueChange::OkClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {CheckAllBtn, CheckNoneBtn})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {OkBtn, CancelBtn})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Description);
    layout->addWidget(List, 1);
    layout->addLayout(buttons);
    resize(620, 460);
}

QString TFrmCableWaySpecDefaultValueChange::DescriptionText() const
{
    // The shortest form gives only the digits needed to read the same value back, so no trailing
    // zeros appear. QString::number writes a decimal point whatever the locale.
    const QString factor = QString::number(TCableWayDefaultChange::RoundFactor(NewFactor), 'g', QLocale::FloatingPointShortest);
    if (ShowMode == smFillFactor)
        return QStringLiteral("Default Fill Factor has changed for the Cableway Type\n"
                              "The following is a list of Segments which are based on the given segment type\n"
                              "Please mark the segments you want to update Max Fill factor for\n\n"
                              "New Fill factor is: ")
             + factor;
    return QStringLiteral("Default Weight Factor has changed for the Cableway type\n"
                          "The following is a list of Cableways which are based on the given Cableway type\n"
                          "Please mark the Cableways you want to update Max Weight factor for\n\n"
                          "New Weight factor is: ")
         + factor;
}

QList<int> TFrmCableWaySpecDefaultValueChange::CheckedSeqNos() const
{
    QList<int> keys;
    // Key is the Seq_No the constructor stored, which is what Apply expects.
    for (const TCheckRow &row : Rows->Checked())
        keys << row.Key;
    return keys;
}

void TFrmCableWaySpecDefaultValueChange::ToggleSelected()
{
    QList<int> rows;
    // selectedRows gives one index per fully selected row, so a row isn't toggled once for each of
    // its columns. The row numbers are collected first and toggled in one call.
    for (const QModelIndex &index : List->selectionModel()->selectedRows())
        rows << index.row();
    Rows->ToggleRows(rows);
}

bool TFrmCableWaySpecDefaultValueChange::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Without a selection the space bar goes on to the view's usual handling.
    if (aWatched == List && aEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Space
        && List->selectionModel()->hasSelection()) {
        ToggleSelected();
        return true;
    }
    if (aWatched == List->viewport() && aEvent->type() == QEvent::MouseButtonPress) {
        // The event position is relative to the viewport, which is what indexAt takes.
        const QModelIndex index = List->indexAt(static_cast<QMouseEvent *>(aEvent)->position().toPoint());
        if (index.isValid() && index.column() == kApplyColumn) {
            // A click on a selected row keeps the selection, and one on another row replaces it
            // first. With rows 2 to 5 selected, a click at row 3 toggles all four, while a click
            // at row 8 selects and toggles row 8 alone.
            if (!List->selectionModel()->isRowSelected(index.row(), {}))
                List->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            ToggleSelected();
            // The press must stop here: passed on, it would let the view reduce a selection of
            // several rows to the clicked one.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFrmCableWaySpecDefaultValueChange::OkClick()
{
    // An exception must not leave a slot and pass through Qt's event loop, so it becomes a message
    // here. The return skips accept, which keeps the window and its ticks for another try.
    try {
        TCableWayDefaultChange::Apply(GlobalData->Db->SDACCon(), ShowMode, NewFactor, CheckedSeqNos());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

bool ShowDefaultValueChange(int aCwtSeqNo, TShowMode aShowMode, float aNewFactor, float aOldFactor)
{
    Q_UNUSED(aOldFactor);
    Q_ASSERT_X(aShowMode != smUndefined, "ShowDefaultValueChange", "Undefined showmode?");
    // The assertion above vanishes in release builds; this test still keeps an undefined mode from
    // reaching LoadRows.
    if (aShowMode == smUndefined)
        return false;
    const QList<TDefaultChangeRow> rows = TCableWayDefaultChange::LoadRows(GlobalData->Db->SDACCon(), aCwtSeqNo, aShowMode);
    if (rows.isEmpty())
        return false;
    // exec runs the window modally and returns only when it closes, so the local object lives long
    // enough.
    TFrmCableWaySpecDefaultValueChange window(aShowMode, aCwtSeqNo, aNewFactor, rows, QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}
