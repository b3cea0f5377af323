#include "ufrmReport.h"

#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "UserInterface.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {
bool isText(const QMetaType &aType)
{
    return aType.id() == QMetaType::QString || aType.id() == QMetaType::QByteArray || !aType.isValid();
}

bool isFloat(const QMetaType &aType)
{
    return aType.id() == QMetaType::Double || aType.id() == QMetaType::Float;
}

// Numbers right-aligned, floating fields as "%8.2f".
class TFieldDelegate : public QStyledItemDelegate
{
public:
    TFieldDelegate(QMetaType aType, QObject *aParent) : QStyledItemDelegate(aParent), mType(aType) {}
    QString displayText(const QVariant &aValue, const QLocale &aLocale) const override
    {
        if (isFloat(mType) && !aValue.isNull())
            return QString::asprintf("%8.2f", aValue.toDouble());
        return QStyledItemDelegate::displayText(aValue, aLocale);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *aOption, const QModelIndex &aIndex) const override
    {
        QStyledItemDelegate::initStyleOption(aOption, aIndex);
        aOption->displayAlignment = (isText(mType) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    }

private:
    QMetaType mType;
};
} // namespace

TfrmReport::TfrmReport(QAbstractItemModel &aDs, QWidget *aParent) : QDialog(aParent), FDs(aDs)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(882, 460);

    auto *Panel1 = new QToolBar(this);
    ToolButtonExport = new QToolButton(Panel1);
    ToolButtonExport->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ToolButtonExport->setToolTip(QStringLiteral("Export to spreadsheet"));
    ToolButtonExport->setText(QStringLiteral("Export"));
    ToolButtonExport->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Panel1->addWidget(ToolButtonExport);

    LabelStatus = new QLabel(this);
    LabelStatus->setContentsMargins(6, 3, 6, 3);

    grid = new QTableView(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(grid, 1);
    layout->addWidget(LabelStatus);

    connect(ToolButtonExport, &QToolButton::clicked, this, &TfrmReport::ToolButtonExportClick);
}

void TfrmReport::showEvent(QShowEvent *aEvent)
{
    if (grid->model() != &FDs) {
        grid->setModel(&FDs);
        formatColumns();
    }
    QDialog::showEvent(aEvent);
}

void TfrmReport::formatColumns()
{
    const QFontMetrics metrics = grid->fontMetrics();
    for (int column = 0; column < FDs.columnCount(); ++column) {
        grid->setItemDelegateForColumn(column, new TFieldDelegate(TExcelExporter::FieldType(FDs, column), grid));
        // A field's display width is its most; a text field of 255 characters holding short names
        // would otherwise push every other column out of sight.
        grid->resizeColumnToContents(column);
        const QVariant width = FDs.headerData(column, Qt::Horizontal, TDataSetRole::DisplayWidth);
        if (width.isValid() && width.toInt() > 0)
            grid->setColumnWidth(column, std::min(grid->columnWidth(column),
                                                  metrics.horizontalAdvance(QLatin1Char('0')) * width.toInt() + 8));
    }
    if (FDs.rowCount() > 0)
        grid->scrollTo(FDs.index(0, 0), QAbstractItemView::PositionAtCenter);
}

void TfrmReport::keyPressEvent(QKeyEvent *aEvent)
{
    if (aEvent->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

void TfrmReport::ToolButtonExportClick()
{
    grid->setUpdatesEnabled(false);
    try {
        TExcelExporter::ExportReport(FDs, windowTitle());
    } catch (const std::exception &error) {
        UserInterface().message(QString::fromStdString(error.what()), TMsgKind::Error);
    }
    if (FDs.rowCount() > 0)
        grid->setCurrentIndex(FDs.index(0, 0));
    grid->setUpdatesEnabled(true);
}

void ShowDataSetReport(QAbstractItemModel &aDs, const QString &aCaption, const QString &aStatusText, bool aExportOnly,
                       const QString &aFileName)
{
    if (aExportOnly) {
        // no window: its grid would read rows the export streams from the query
        // The caption heads the sheet, above "Record count: ".
        TExcelExporter::ExportReport(aDs, aCaption, aCaption, TFinalizeSheet(), aFileName, TExcelExporterOptions(eoRowHeader) | oeCount);
        return;
    }
    TfrmReport report(aDs, QApplication::activeWindow());
    report.setWindowTitle(aCaption);
    report.LabelStatus->setText(aStatusText);
    report.exec();
}
