#include "ListSelectDialog.h"

#include "GlobalUnitGui.h"
#include "RowListModel.h"
#include "StringUtils.h"
#include "UserInterface.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Closes the progress window however the filling ends.
struct TProgressGuard
{
    TProgressGuard() { ShowProgress(QStringLiteral("Loading data"), QStringLiteral("Please wait"), 0); }
    ~TProgressGuard() { CloseProgress(); }
};
} // namespace

TListSelectDialog::TListSelectDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("ListSelectDialog"));
    FindEd = new QLineEdit(this);
    FindEd->setObjectName(QStringLiteral("FindEd"));

    ToolBar = new QToolBar(this);
    auto *excelAction = ToolBar->addAction(QStringLiteral("Excel"));
    excelAction->setToolTip(QStringLiteral("Export to Excel"));
    tbExcel = qobject_cast<QToolButton *>(ToolBar->widgetForAction(excelAction));
    tbExcel->setObjectName(QStringLiteral("tbExcel"));
    tbExcel->setEnabled(false);

    ListView = new QTreeView(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->header()->setSectionsClickable(true);

    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);

    auto *buttons = new QDialogButtonBox(this);
    OkBtn = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    CancelBtn = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    OkBtn->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FindEd);
    layout->addWidget(ToolBar);
    layout->addWidget(ListView, 1);
    layout->addWidget(buttons);
    layout->addWidget(StatusBar);
    resize(520, 420);

    connect(FindEd, &QLineEdit::textChanged, this, &TListSelectDialog::FindRow);
    // OK closes only through ChooseSelectedRow, so it does nothing without a selected row.
    connect(OkBtn, &QPushButton::clicked, this, &TListSelectDialog::ChooseSelectedRow);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListView, &QTreeView::doubleClicked, this, &TListSelectDialog::ChooseSelectedRow);
    connect(ListView->header(), &QHeaderView::sectionClicked, this,
            [this](int aColumn) { SortListViewByColumn(mSort, aColumn, ListView); });
}

void TListSelectDialog::Fill(const TColumnTitles &aTitles, const TRowList &aRows)
{
    tbExcel->setEnabled(false);
    int rowCount = 0;
    {
        TProgressGuard progress;
        rowCount = FillListView(ListView, aTitles, aRows)->rowCount();
    }
    if (rowCount > 0) {
        tbExcel->setEnabled(true);
        ListView->setCurrentIndex(ListView->model()->index(0, 0));
    }
    StatusBar->showMessage(QStringLiteral("  Records found = ") + QString::number(rowCount));
}

void TListSelectDialog::FindRow(const QString &aText)
{
    const QString wanted = TrimText(aText).toUpper();
    const QAbstractItemModel *model = ListView->model();
    if (wanted.isEmpty() || !model)
        return;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex first = model->index(row, 0);
        if (!first.data().toString().startsWith(wanted))
            continue;
        ListView->setCurrentIndex(first);
        ListView->scrollTo(first, QAbstractItemView::PositionAtTop);
        return;
    }
}

void TListSelectDialog::ChooseSelectedRow()
{
    const QModelIndexList selected = ListView->selectionModel() ? ListView->selectionModel()->selectedRows()
                                                                : QModelIndexList();
    if (selected.isEmpty())
        return;
    AValue = selected.first().siblingAtColumn(0).data().toString();
    IsOk = true;
    accept();
}

void TListSelectDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    FindEd->setText(AValue);
}

void SelectFromList(const QString &aCaption, QString &aValue, const TColumnTitles &aTitles, const TRowList &aRows)
{
    TListSelectDialog dialog(DialogOwnerWindow());
    dialog.setWindowTitle(aCaption);
    dialog.Fill(aTitles, aRows);
    dialog.IsOk = false;
    dialog.AValue = aValue;
    dialog.exec();
    if (dialog.IsOk)
        aValue = dialog.AValue;
}
