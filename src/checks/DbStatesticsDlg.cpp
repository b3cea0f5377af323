/*
 * Shows five counts and five lists, refilled together by each search. The segregation chosen in
 * the combo box is reduced to its code and limits the cable and segment figures; equipment, nodes
 * and cable types are counted for the whole project whatever is chosen. Labels, tabs and lists are
 * tied together by position alone: cables, equipments, segments, nodes, cable types. The
 * constructor already reads the segregation table, so the database object must exist before the
 * window is created.
 */
#include "DbStatesticsDlg.h"

#include "DbCableTable.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "DbSegregationTable.h"
#include "DbStatistics.h"
#include "DbTagTable.h"
#include "GlobalData.h"
#include "NaturalTreeItem.h"
#include "Segment.h"
#include "SpreadsheetRoutines.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Same order as the values handed to SetCounts.
const char *const kCountNames[] = {"Cables", "Equipments", "Segments", "Nodes", "Cable types"};
// Same order as the list indexes 0 to 4 filled in SearchClick.
const char *const kTabNames[] = {"Cables", "Equipments", "Segments", "Nodes", "Cable types"};


// Dereferences the global pointer without a test, so a project database must be present.
TDbObj &Db()
{
    return *GlobalData->Db;
}
} // namespace

TDbStatesticsDialog::TDbStatesticsDialog(QWidget *aParent) : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Statistics")));
    SegregationCombo = new QComboBox(this);
    // The blank entry stands for all segregations; SearchClick recognises it by its empty text.
    SegregationCombo->addItem(QString());
    SegregationCombo->addItems(Db().Table<TDbSegregationTable>().LoadTableToCb(true));
    SearchBtn = new QPushButton(TranslateText(QStringLiteral("Search")), this);
    ExportBtn = new QToolButton(this);
    ExportBtn->setText(TranslateText(QStringLiteral("Export to Excel")));
    connect(SearchBtn, &QPushButton::clicked, this, &TDbStatesticsDialog::SearchClick);
    connect(ExportBtn, &QToolButton::clicked, this, &TDbStatesticsDialog::ExportClick);
    auto *group = new QGroupBox(TranslateText(QStringLiteral("Database objects count")), this);
    auto *counts = new QVBoxLayout(group);
    // The bound has to match the length of kCountNames, which SetCounts indexes once per label.
    for (int index = 0; index < 5; ++index) {
        CountLabels << new QLabel(group);
        counts->addWidget(CountLabels.last());
    }
    // Needs the labels to exist already, since it writes one text per entry of CountLabels.
    SetCounts({0, 0, 0, 0, 0});
    Tabs = new QTabWidget(this);
    for (const char *name : kTabNames) {
        auto *list = new QTreeWidget(Tabs);
        list->setRootIsDecorated(false);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setSortingEnabled(true);
        // No sort column at first, so rows stay in the order in which they are added until a
        // header is clicked.
        list->header()->setSortIndicator(-1, Qt::AscendingOrder);
        list->setColumnCount(0);
        Lists << list;
        Tabs->addTab(list, TranslateText(QString::fromLatin1(name)));
    }
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(TranslateText(QStringLiteral("Segregation")), this));
    top->addWidget(SegregationCombo, 1);
    top->addWidget(SearchBtn);
    top->addWidget(ExportBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addWidget(Tabs, 1);
    resize(760, 560);
}

// Positions missing from a shorter list show 0, because value() returns a default there.
void TDbStatesticsDialog::SetCounts(const QList<int> &aCounts)
{
    for (int index = 0; index < CountLabels.size(); ++index)
        CountLabels.at(index)->setText(TranslateText(QString::fromLatin1(kCountNames[index])) + QStringLiteral(": ")
                                       + QString::number(aCounts.value(index)));
}

// Replaces the whole content of a list, headings included, as the number of columns depends on the
// titles. The list owns the added items and clear() deletes them.
void TDbStatesticsDialog::FillList(QTreeWidget *aList, const QStringList &aTitles, const QList<QStringList> &aRows,
                                   int aInfoWidth)
{
    aList->clear();
    aList->setColumnCount(aTitles.size());
    aList->setHeaderLabels(aTitles);
    for (const QStringList &row : aRows)
        aList->addTopLevelItem(new TNaturalTreeItem(row));
    aList->setColumnWidth(0, aInfoWidth);
    // Three titles mean there is a segregation column in the middle, which gets a fixed width.
    if (aTitles.size() == 3)
        aList->setColumnWidth(1, 100);
}

void TDbStatesticsDialog::SearchClick()
{
    // Old figures go first, so that an error further down does not leave results of an earlier
    // search standing.
    for (QTreeWidget *list : std::as_const(Lists))
        list->clear();
    SetCounts({0, 0, 0, 0, 0});
    // Only the part before a tab is the code: an entry "P1", tab, "Power" gives "P1".
    const QString chosen = TextBeforeTab(SegregationCombo->currentText()).trimmed();
    QStringList segregations{chosen};
    // With nothing chosen the breakdowns run over each code in the segregation table. Cables or
    // segments whose code is not in that table get no row, though they may be part of the totals
    // above.
    if (chosen.isEmpty()) {
        segregations.clear();
        for (const auto &record : Db().Table<TDbSegregationTable>().LoadTable())
            segregations << record->SEGREGATION_CODE;
    }
    const QSqlDatabase con = Db().SDACCon();
    // Runs before the progress display opens, so an exception here has nothing to close. The int
    // cast is needed because size() is wider than int and a braced list does not allow narrowing.
    SetCounts({Db().Table<TDbCableTable>().GetCableCount(chosen), Db().Table<TDbTagTable>().GetTagEquCount(),
               TSegmentUtils::GetSegmentCount(con, chosen), Db().Table<TDbNodeTable>().GetNodeCount(),
               int(TDbStatistics::CableTypeNames(con).size())});
    ShowProgress(windowTitle(), TranslateText(QStringLiteral("Loading data. Please wait")), 0);
    try {
        // The titles must match the row shapes from TDbStatistics: three cells with segregation,
        // two without.
        const QStringList withSeg{QStringLiteral("Info"), QStringLiteral("Segregation"), QStringLiteral("Count")};
        const QStringList plain{QStringLiteral("Info"), QStringLiteral("Count")};
        FillList(Lists.at(0), withSeg, TDbStatistics::CableRows(con, segregations), 300);
        FillList(Lists.at(1), plain, TDbStatistics::EquipmentRows(Db()), 300);
        FillList(Lists.at(2), withSeg, TDbStatistics::SegmentRows(con, segregations), 300);
        FillList(Lists.at(3), plain, TDbStatistics::NodeRows(Db()), 300);
        FillList(Lists.at(4), plain, TDbStatistics::CableTypeRows(Db()), 400);
    } catch (...) {
        // Closes the progress display before the error is passed on; lists filled up to then keep
        // their rows.
        CloseProgress();
        throw;
    }
    CloseProgress();
}

void TDbStatesticsDialog::ExportClick()
{
    const int tab = Tabs->currentIndex();
    // An empty list is not exported, and no message is shown.
    if (Lists.at(tab)->topLevelItemCount() == 0)
        return;
    // The tree widget sorts its own model in place, so the export has the order on screen.
    ExportListViewToExcel(*Lists.at(tab)->model(), QStringLiteral("Database statistics - ") + Tabs->tabText(tab));
}

void ShowDbStatesticsDialog()
{
    TDbStatesticsDialog dialog(QApplication::activeWindow());
    // The figures of the whole project at once; "Search" narrows them.
    dialog.SearchClick();
    dialog.exec();
}
