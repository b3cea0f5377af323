#include "EditTranslationsDlg.h"

#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "ReportedCall.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kColumnWidth = 200;

} // namespace

TEditTranslations::TEditTranslations(TTranslationMode aMode, QWidget *aParent)
    : QDialog(aParent), FMode(aMode), FTable(std::make_unique<TTranslationTable>(*GlobalData->Db, aMode))
{
    setWindowTitle(TranslateText(QStringLiteral("Edit translations")));
    VirtualST = new QTableWidget;
    VirtualST->verticalHeader()->hide();
    VirtualST->setSelectionBehavior(QAbstractItemView::SelectRows);
    VirtualST->setSelectionMode(QAbstractItemView::ExtendedSelection);
    VirtualST->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    VirtualST->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: lime; }"));
    connect(VirtualST, &QTableWidget::cellChanged, this, [this](int aRow, int aColumn) {
        RunReported([=] { CellChanged(aRow, aColumn); });
    });
    LabelCount = new QLabel;
    ButtonNew = new QPushButton(TranslateText(QStringLiteral("New")));
    ButtonDelete = new QPushButton(TranslateText(QStringLiteral("Delete")));
    ButtonDeleteAll = new QPushButton(TranslateText(QStringLiteral("Delete all")));
    ButtonImport = new QPushButton(TranslateText(QStringLiteral("Import...")));
    ButtonImport->setToolTip(TranslateText(QStringLiteral("Import from Excel file. First row: language. First column: English.")));
    ButtonExport = new QPushButton(TranslateText(QStringLiteral("Export...")));
    ButtonClose = new QPushButton(TranslateText(QStringLiteral("Close")));
    ButtonNew->setVisible(aMode != trLables);
    ButtonDelete->setVisible(aMode != trLables);
    ButtonDeleteAll->setToolTip(aMode == trLables ? QStringLiteral("Delete all. (not English)") : QStringLiteral("Delete all."));
    connect(ButtonNew, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonNewClick(); }); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonDeleteClick(); }); });
    connect(ButtonDeleteAll, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonDeleteAllClick(); }); });
    connect(ButtonImport, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonImportClick(); }); });
    connect(ButtonExport, &QPushButton::clicked, this, [this] { RunReported([this] { ButtonExportClick(); }); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelCount, ButtonNew, ButtonDelete, ButtonDeleteAll,
                                                             ButtonImport, ButtonExport})
        buttons->addWidget(widget);
    buttons->insertStretch(1);
    buttons->addWidget(ButtonClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VirtualST, 1);
    layout->addLayout(buttons);
    resize(900, 560);
}

void TEditTranslations::LoadTranslationRows()
{
    setWindowTitle(TranslateText(TTranslationTable::Caption(FMode)));
    ShowProgress(windowTitle(), QStringLiteral("Loading data. Please wait"), 0);
    try {
        FTable->LoadTranslationRows();
    } catch (...) {
        CloseProgress();
        throw;
    }
    FillGrid();
    CloseProgress();
}

void TEditTranslations::FillGrid()
{
    FFilling = true;
    const QStringList titles = FTable->ColumnTitles();
    VirtualST->clear();
    VirtualST->setColumnCount(int(titles.size()));
    VirtualST->setHorizontalHeaderLabels(titles);
    VirtualST->setRowCount(FTable->LineCount());
    for (int row = 0; row < FTable->LineCount(); ++row)
        for (int col = 0; col < titles.size(); ++col) {
            auto *item = new QTableWidgetItem(FTable->CellText(row, col));
            if (!FTable->IsEditable(col))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setBackground(TVirtualTreeUtil::AltGreyColor(col, VirtualST->model()->index(row, col)));
            VirtualST->setItem(row, col, item);
        }
    for (int col = 0; col < titles.size(); ++col)
        VirtualST->setColumnWidth(col, kColumnWidth);
    FFilling = false;
    ShowLineCount();
}

void TEditTranslations::ShowLineCount()
{
    LabelCount->setText(QStringLiteral("Showing ") + QString::number(FTable->LineCount()) + QStringLiteral(" texts"));
}

void TEditTranslations::CellChanged(int aRow, int aColumn)
{
    if (FFilling)
        return;
    if (!FTable->SetCellText(aRow, aColumn, VirtualST->item(aRow, aColumn)->text())) {
        // The stored text stays; so does the cell.
        FFilling = true;
        VirtualST->item(aRow, aColumn)->setText(FTable->CellText(aRow, aColumn));
        FFilling = false;
    }
}

void TEditTranslations::ButtonNewClick()
{
    const int row = FTable->NewText();
    if (row < 0)
        return;
    FillGrid();
    VirtualST->setRowHeight(row, 25);
    VirtualST->scrollToBottom();
    VirtualST->selectRow(row);
    VirtualST->setCurrentCell(row, 0);
    VirtualST->editItem(VirtualST->item(row, 0));
}

void TEditTranslations::ButtonDeleteClick()
{
    QList<int> rows;
    for (const QModelIndex &index : VirtualST->selectionModel()->selectedRows())
        rows << index.row();
    if (FTable->DeleteRows(rows))
        FillGrid();
}

void TEditTranslations::ButtonDeleteAllClick()
{
    if (!ConfirmDlg(QStringLiteral("Delete all texts?")))
        return;
    FTable->DeleteAll();
    FillGrid();
}

void TEditTranslations::ButtonImportClick()
{
    const QString folder = GlobalData->LastImportFilePath.isEmpty() ? QDir::homePath() : GlobalData->LastImportFilePath;
    const QString file = QFileDialog::getOpenFileName(this, TranslateText(QStringLiteral("Choose file")), folder,
                                                      QStringLiteral("Excel file (*.xlsx *.XLSX);;Excel file (*.xls *.XLS)"));
    if (file.isEmpty())
        return;
    GlobalData->LastImportFilePath = QFileInfo(file).absolutePath();
    ImportFile(file);
}

bool TEditTranslations::ImportFile(const QString &aFileName)
{
    const bool imported = FTable->Import(aFileName);
    FillGrid();
    return imported;
}

void TEditTranslations::ButtonExportClick()
{
    TExcelExporter::OpenDocument(FTable->Export());
}

void TEditTranslations::done(int aResult)
{
    RunReported([this] { TTranslationTable::RemoveAbandonedTexts(*GlobalData->Db); });
    QDialog::done(aResult);
}

void ShowEditTranslations(QWidget *aOwner, TTranslationMode aMode)
{
    TEditTranslations dialog(aMode, aOwner);
    dialog.LoadTranslationRows();
    dialog.exec();
}
