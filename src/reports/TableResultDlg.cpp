#include "TableResultDlg.h"

#include "ExcelIOdb.h"
#include "ListViewRoutines.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

namespace {
const QString kRightJustify = QStringLiteral("[RightJustify]");

// The sort state of the dialog, reset on every ShowTableResult.
TListViewSort gSort{0, 0, 1, false};

class TRightAligned : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override
    {
        QStyledItemDelegate::initStyleOption(aOption, aIndex);
        aOption->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};
} // namespace

TTableResultDialog::TTableResultDialog(QWidget *aParent) : QDialog(aParent)
{
    resize(854, 604);
    auto *toolBar = new QToolBar(this);
    tbExcel = new QToolButton(toolBar);
    tbExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tbExcel->setToolTip(QStringLiteral("Export to Excel"));
    tbExcel->setText(QStringLiteral("Export"));
    tbExcel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbCopyToClipBoard = new QToolButton(toolBar);
    tbCopyToClipBoard->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbCopyToClipBoard->setToolTip(QStringLiteral("Copy to clipboard"));
    tbCopyToClipBoard->setText(QStringLiteral("Copy"));
    tbCopyToClipBoard->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addWidget(tbExcel);
    toolBar->addWidget(tbCopyToClipBoard);

    ListView1 = new QTreeView(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setAlternatingRowColors(true);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    mModel = new TRowListModel(ListView1);
    ListView1->setModel(mModel);

    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(toolBar);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);

    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(tbExcel, &QToolButton::clicked, this, &TTableResultDialog::ExcelBtnClick);
    connect(tbCopyToClipBoard, &QToolButton::clicked, this, &TTableResultDialog::CopyToClipboardClick);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &TTableResultDialog::ListView1ColumnClick);
}

void TTableResultDialog::SetData(const TColumnTitles *AColumnsList, const TRowList &ATableList)
{
    TColumnTitles titles;
    TRowList rows = ATableList;
    if (AColumnsList) {
        titles = *AColumnsList;
    } else if (!rows.isEmpty()) {
        for (const QString &title : SplitDisplayRow(rows.takeFirst().text))
            titles.append({title, 0});
    }
    mRightColumns.clear();
    for (int column = 0; column < titles.size(); ++column) {
        if (titles[column].title.startsWith(kRightJustify)) {
            titles[column].title = titles[column].title.mid(kRightJustify.size());
            mRightColumns.insert(column);
        }
    }
    ListView1->setUpdatesEnabled(false);
    for (int column = 0; column < mModel->columnCount(); ++column)
        ListView1->setItemDelegateForColumn(column, nullptr);
    mModel->setRows(titles, rows);
    const int letterWidth = ListView1->fontMetrics().horizontalAdvance(QLatin1Char('W'));
    for (int column = 0; column < titles.size(); ++column) {
        ListView1->setColumnWidth(column, titles[column].width > 0 ? titles[column].width : int(titles[column].title.size()) * letterWidth);
        if (mRightColumns.contains(column))
            ListView1->setItemDelegateForColumn(column, new TRightAligned(ListView1));
    }
    ListView1->setUpdatesEnabled(true);
    tbExcel->setEnabled(mModel->rowCount() > 0);
    if (mModel->rowCount() > 0)
        ListView1->setCurrentIndex(mModel->index(0, 0));
    StatusBar->showMessage(QStringLiteral("  ") + CountLabel + QStringLiteral(" = ") + QString::number(mModel->rowCount()));
}

void TTableResultDialog::ListView1ColumnClick(int aColumn)
{
    SortListViewByColumn(gSort, aColumn, ListView1);
}

void TTableResultDialog::ExcelBtnClick()
{
    try {
        TExcelExporter::ExportListView(*mModel, windowTitle(), windowTitle());
    } catch (const std::exception &error) {
        UserInterface().message(QString::fromStdString(error.what()), TMsgKind::Error);
    }
}

void TTableResultDialog::CopyToClipboardClick()
{
    QGuiApplication::clipboard()->setText(ListViewToStrings(*mModel, QLatin1Char('\t')).join(QStringLiteral("\r\n")));
}

void TTableResultDialog::closeEvent(QCloseEvent *aEvent)
{
    mModel->clear();
    QDialog::closeEvent(aEvent);
}

void ShowTableResult(const QString &aCaption, const QString &aCountLabel, const QString &aExcelHint, const QString &aCloseCaption,
                     const TColumnTitles *aColumns, const TRowList &aRows)
{
    gSort = TListViewSort{0, 0, 1, false};
    TTableResultDialog dialog(QApplication::activeWindow());
    dialog.CountLabel = aCountLabel;
    dialog.setWindowTitle(aCaption);
    dialog.CloseBtn->setText(aCloseCaption);
    dialog.tbExcel->setToolTip(aExcelHint);
    dialog.SetData(aColumns, aRows);
    dialog.exec();
}

void ShowTableResult(const QString &aCaption, const QString &aCountLabel, const QString &aExcelHint, const QString &aCloseCaption,
                     const TColumnTitles *aColumns, const QStringList &aRows)
{
    TRowList rows;
    for (const QString &row : aRows)
        AddRow(rows, row);
    ShowTableResult(aCaption, aCountLabel, aExcelHint, aCloseCaption, aColumns, rows);
}
