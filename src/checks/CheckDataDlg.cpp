/*
 * Choosing an entry runs its check, and the findings go into a standard item model that the tree
 * shows through a sorting proxy. Selection and export work on the proxy, so they follow what is on
 * screen, while clearing and filling work on the model beneath. Deleting reads the keys from the
 * first column of the selected rows, passes them to TCheckData, and then runs the same check again
 * so that the list shows the database as it now is. The combo index doubles as the check number
 * throughout.
 */
#include "CheckDataDlg.h"

#include "AccessRights.h"
#include "CheckData.h"
#include "GlobalData.h"
#include "SpreadsheetRoutines.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Columns sort in natural order ("N-9" before "N-10").
class TNaturalSort : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Compares the displayed text, also for numeric columns. Equal texts must give false, as
    // sorting requires a strict order.
    bool lessThan(const QModelIndex &aLeft, const QModelIndex &aRight) const override
    {
        return CompareNatural(aLeft.data().toString(), aRight.data().toString()) < 0;
    }
};
} // namespace

TCheckDataDialog::TCheckDataDialog(QWidget *aParent) : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Check data")));
    CheckCombo = new QComboBox(this);
    for (const QString &entry : TCheckData::EntryTexts())
        CheckCombo->addItem(TranslateText(entry));
    // Adding the first entry to an empty combo box makes it current; this takes that back so that
    // no check appears chosen.
    CheckCombo->setCurrentIndex(-1);
    DeleteBtn = new QPushButton(TranslateText(QStringLiteral("Delete")), this);
    SelectAllBtn = new QPushButton(TranslateText(QStringLiteral("Select all")), this);
    ExportBtn = new QToolButton(this);
    ExportBtn->setText(TranslateText(QStringLiteral("Send result to Excel")));
    DeleteBtn->setEnabled(false);
    SelectAllBtn->setEnabled(false);
    Findings = new QStandardItemModel(this);
    FSorted = new TNaturalSort(this);
    FSorted->setSourceModel(Findings);
    List = new QTreeView(this);
    List->setModel(FSorted);
    List->setRootIsDecorated(false);
    List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setSortingEnabled(true);
    // Without a sort column the rows keep the order of the statement's ORDER BY until a header is
    // clicked.
    List->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Nothing runs before a check is chosen; the status line says where to choose it.
    StatusLine = new QLabel(TranslateText(QStringLiteral("Choose a check from the list above")), this);
    // activated is sent for a choice by the user only, so setting the index inside RunCheck does
    // not start a second run. It is also sent when the same entry is picked again, which repeats
    // the check.
    connect(CheckCombo, &QComboBox::activated, this, &TCheckDataDialog::RunCheck);
    connect(DeleteBtn, &QPushButton::clicked, this, &TCheckDataDialog::DeleteClick);
    connect(SelectAllBtn, &QPushButton::clicked, this, &TCheckDataDialog::SelectAllClick);
    connect(ExportBtn, &QToolButton::clicked, this, &TCheckDataDialog::ExportClick);
    auto *top = new QHBoxLayout;
    top->addWidget(CheckCombo, 1);
    top->addWidget(DeleteBtn);
    top->addWidget(SelectAllBtn);
    top->addWidget(ExportBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(List, 1);
    layout->addWidget(StatusLine);
    resize(820, 480);
}

void TCheckDataDialog::RunCheck(int aCheck)
{
    // Keeps the combo in step when the check is started from code; DeleteClick later reads the
    // check from there.
    if (CheckCombo->currentIndex() != aCheck)
        CheckCombo->setCurrentIndex(aCheck);
    // Clears rows and headings before the query, so a failing statement leaves an empty list and
    // not the findings of the previous check.
    Findings->clear();
    StatusLine->setText(QStringLiteral("Count = 0"));
    SelectAllBtn->setEnabled(false);
    // Depends on the check and the user's rights, not on whether anything was found; DeleteClick
    // deals with an empty selection.
    DeleteBtn->setEnabled(TCheckData::CanDelete(aCheck) && HasTagAccess());
    ShowProgress(TranslateText(QStringLiteral("Checking data")), TranslateText(QStringLiteral("Please wait")), 0);
    TCheckFindings findings;
    try {
        findings = TCheckData::Run(GlobalData->Db->SDACCon(), aCheck, TranslateText(QStringLiteral("Inf")));
    } catch (...) {
        // The progress display has to be closed on the error path too, before the exception
        // travels on to the caller.
        CloseProgress();
        throw;
    }
    CloseProgress();
    Fill(findings);
}

void TCheckDataDialog::Fill(const TCheckFindings &aFindings)
{
    Findings->setHorizontalHeaderLabels(aFindings.Titles);
    for (const QStringList &row : aFindings.Rows) {
        QList<QStandardItem *> cells;
        for (const QString &cell : row)
            cells << new QStandardItem(cell);
        // The model takes ownership of the items.
        Findings->appendRow(cells);
    }
    const QFontMetrics metrics(List->font());
    for (int column = 0; column < aFindings.Titles.size(); ++column) {
        // The title sets the minimum width and cells can widen it to at most 250 pixels. With a
        // title of 90 and a longest cell of 400, the column goes from 106 to 250; a title wider
        // than 250 still fits in full.
        int width = metrics.horizontalAdvance(aFindings.Titles.at(column)) + 16;
        for (const QStringList &row : aFindings.Rows)
            width = std::max(width, std::min(250, metrics.horizontalAdvance(row.value(column)) + 16));
        List->setColumnWidth(column, width);
    }
    SelectAllBtn->setEnabled(!aFindings.Rows.isEmpty());
    StatusLine->setText(QStringLiteral("Count = %1").arg(aFindings.Rows.size()));
}

void TCheckDataDialog::SelectAllClick()
{
    List->selectAll();
}

// Gives one key per selected row, read through the proxy, which passes on the data of the model
// beneath. The numbers are keys only for checks that CanDelete accepts.
QList<int> TCheckDataDialog::SelectedKeys() const
{
    QList<int> keys;
    for (const QModelIndex &index : List->selectionModel()->selectedRows(0))
        keys << index.data().toInt();
    return keys;
}

void TCheckDataDialog::DeleteClick()
{
    const int check = CheckCombo->currentIndex();
    // Tested again here because the method is public and can be called without the button.
    if (!TCheckData::CanDelete(check) || !HasTagAccess())
        return;
    const QList<int> keys = SelectedKeys();
    if (keys.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No data selected")));
        return;
    }
    const bool confirmed = ConfirmDlg(QStringLiteral("Delete %1 items?").arg(keys.size()));
    int refused = 0;
    if (confirmed)
        refused = TCheckData::Delete(GlobalData->Db->SDACCon(), check, keys);
    // Cable and cableway types may have gone.
    GlobalData->ResetCaches();
    if (!confirmed)
        return;
    // The refreshed list comes before the message, so refused items can be seen behind it. The
    // keys were copied earlier and still give the right total after the model is cleared.
    RunCheck(check);
    if (refused > 0)
        InfoDlg(QStringLiteral("%1 of %2 items could not be deleted").arg(refused).arg(keys.size()));
}

void TCheckDataDialog::ExportClick()
{
    // Passing the proxy exports the rows in the order shown.
    ExportListViewToExcel(*FSorted, QStringLiteral("Export from Check data: ") + CheckCombo->currentText());
}

void ShowCheckDataDialog()
{
    TCheckDataDialog dialog(QApplication::activeWindow());
    dialog.exec();
}
