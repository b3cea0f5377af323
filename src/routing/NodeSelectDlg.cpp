/*
 * Lets the user search nodes, sort and export the list, and pick one row. Search fills the model
 * and ShowData then brings the count, the export button and the selection into line with it.
 * SelectNode copies the picked row into the public result members before it accepts the dialog, so
 * a caller reads them after exec() returns. The column titles and the location list are loaded at
 * the first showing, not in the constructor.
 */
#include "NodeSelectDlg.h"

#include "DbLocationTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "GuardedCall.h"
#include "NodeListModel.h"
#include "NodeSearch.h"
#include "SpreadsheetRoutines.h"
#include "TextUnit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TNodeSelectDialog::TNodeSelectDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("NodeSelectDialog"));
    setWindowTitle(QStringLiteral("Select Node"));
    EditNodeName = new QLineEdit(this);
    CbLocation = new QComboBox(this);
    EditDescription = new QLineEdit(this);
    BtnSearch = new QPushButton(QStringLiteral("Search"), this);
    BtnExport = new QPushButton(QStringLiteral("Export to Excel"), this);
    BtnExport->setEnabled(false);
    BtnSelect = new QPushButton(QStringLiteral("Select node"), this);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Push buttons in a QDialog are auto-default, so Enter in a text field would also click one of
    // them. With this off, Enter just starts the search through returnPressed.
    for (QPushButton *button : {BtnSearch, BtnExport, BtnSelect, BtnCancel})
        button->setAutoDefault(false);
    FModel = new TNodeListModel(this);
    ListView = new QTableView(this);
    ListView->setModel(FModel);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->verticalHeader()->hide();
    ListView->verticalHeader()->setDefaultSectionSize(20);
    ListView->horizontalHeader()->setSectionsClickable(true);
    ListView->horizontalHeader()->setStretchLastSection(true);
    LabelCount = new QLabel(this);

    auto *filters = new QFormLayout;
    filters->addRow(QStringLiteral("Node name"), EditNodeName);
    filters->addRow(QStringLiteral("Location"), CbLocation);
    filters->addRow(QStringLiteral("Description"), EditDescription);
    auto *top = new QHBoxLayout;
    top->addLayout(filters, 1);
    auto *searchButtons = new QVBoxLayout;
    searchButtons->addWidget(BtnSearch);
    searchButtons->addWidget(BtnExport);
    searchButtons->addStretch();
    top->addLayout(searchButtons);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(LabelCount, 1);
    bottom->addWidget(BtnSelect);
    bottom->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListView, 1);
    layout->addLayout(bottom);
    resize(640, 480);

    connect(BtnSearch, &QPushButton::clicked, this, &TNodeSelectDialog::Search);
    connect(EditNodeName, &QLineEdit::returnPressed, this, &TNodeSelectDialog::Search);
    connect(EditDescription, &QLineEdit::returnPressed, this, &TNodeSelectDialog::Search);
    connect(BtnExport, &QPushButton::clicked, this, &TNodeSelectDialog::ExportClick);
    connect(BtnSelect, &QPushButton::clicked, this, &TNodeSelectDialog::SelectNode);
    // The clicked index is not used: the double click has already selected its row, and SelectNode
    // reads the selection.
    connect(ListView, &QTableView::doubleClicked, this, &TNodeSelectDialog::SelectNode);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The header click is handled here instead of by the view's own sorting, so ColumnClick
    // decides the direction and the row selected afterwards.
    connect(ListView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TNodeSelectDialog::ColumnClick);
}

void TNodeSelectDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    // Later showings of the same dialog skip the setup, which would clear the list and the chosen
    // location.
    if (!FInitialized)
        RunGuarded([this] { FirstShowing(); });
}

void TNodeSelectDialog::FirstShowing()
{
    // Set before the loading, so the setup is tried once even if reading the locations throws.
    FInitialized = true;
    // Column 0 ascending stands for the node name order in which the search delivers its rows. A
    // first click on that header therefore turns the list to descending.
    FLastColumnSort = 0;
    FLastDirectionSort = Qt::AscendingOrder;
    CbLocation->clear();
    // The blank first entry means all locations; Search relies on it being at index 0.
    CbLocation->addItem(QString());
    if (GlobalData && GlobalData->IsConnected()) {
        QStringList locations;
        GlobalData->Db->Table<TDbLocationTable>().LoadCodeTable(locations);
        CbLocation->addItems(locations);
    }
    FModel->setTitles(NodeColumnTitles());
    FModel->setRows({});
    EditNodeName->setFocus();
}

void TNodeSelectDialog::Search()
{
    RunGuarded([this] {
        // Index 0 is the blank entry and -1 means no entry at all; both pass an empty text, which
        // leaves the location condition out.
        const QString location = CbLocation->currentIndex() > 0 ? CbLocation->currentText() : QString();
        FModel->setRows(TNodeSearch::Find(GlobalData->Db->SDACCon(), EditNodeName->text(), location,
                                          EditDescription->text()));
        // Must follow setRows, because the model reset has cleared the selection and the count
        // comes from the new rows.
        ShowData();
    });
}

void TNodeSelectDialog::ShowData()
{
    const int rows = FModel->rowCount();
    BtnExport->setEnabled(rows > 0);
    if (rows > 0)
        ListView->selectRow(0);
    LabelCount->setText(QString::number(rows) + QStringLiteral("  Records found"));
}

void TNodeSelectDialog::ColumnClick(int aColumn)
{
    // A second click on the same column flips the direction, and another column starts ascending.
    // Clicking column 4 twice gives ascending, then descending; column 2 after that is ascending
    // again.
    if (aColumn == FLastColumnSort)
        FLastDirectionSort = FLastDirectionSort == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        FLastDirectionSort = Qt::AscendingOrder;
    FLastColumnSort = aColumn;
    FModel->sort(aColumn, FLastDirectionSort);
    // The selection goes to the new top row instead of following the node that was selected
    // before.
    ListView->clearSelection();
    if (FModel->rowCount() > 0)
        ListView->selectRow(0);
}

void TNodeSelectDialog::ExportClick()
{
    RunGuarded([this] { ExportListViewToExcel(*FModel, QStringLiteral("NodeList")); });
}

void TNodeSelectDialog::SelectNode()
{
    const QModelIndexList selected = ListView->selectionModel()->selectedRows();
    // The button stays enabled with an empty list, so a click without a selected row leaves the
    // dialog open.
    if (selected.isEmpty())
        return;
    // This refers into the model's vector and holds until rows are replaced or sorted, so the
    // values are copied at once.
    const TNodeRow &node = FModel->row(selected.first().row());
    SelectedNode_No = node.NodeNo;
    SelectedLocation = node.LocationCode;
    SelectedNodeSeqNo = node.NodeSeqNo;
    X = float(node.X);
    Y = float(node.Y);
    Z = float(node.Z);
    accept();
}

bool ShowNodeSelectDialog(QString &aNodeName, QString &aLocation, QWidget *aParent)
{
    TNodeSelectDialog dialog(aParent);
    // On cancel both output texts keep what the caller had in them.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aNodeName = dialog.SelectedNode_No;
    aLocation = dialog.SelectedLocation;
    return true;
}
