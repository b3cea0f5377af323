/*
 * Builds the common window of the batch dialogs and carries out what they share: reading the
 * ticked rows, exporting them, and deleting them after a check. A derived constructor adds its
 * filters and menu actions to the finished frame and then calls SetData, which sets their enabled
 * state. The derived Search fills the row model, from which GetSelectedList, the export and
 * RunDelete take the ticked rows. Column widths are loaded on construction and saved on
 * destruction if the design names a grid.
 */
#include "ObjBatchDlg.h"

#include "AccessRights.h"
#include "CheckRowsModel.h"
#include "GlobalData.h"
#include "MemDataSet.h"
#include "RowList.h"
#include "StringUtils.h"
#include "TableResultDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

TObjBatchDialog::TObjBatchDialog(const QString &aCaption, const QString &aNameCaption, const TListDesign &aDesign,
                                 QWidget *aParent, const QString &aSecondCaption)
    : QDialog(aParent), FCaption(aCaption), FDesign(aDesign)
{
    setWindowTitle(TranslateText(aCaption));
    auto *layout = new QVBoxLayout(this);
    ToolBar = new QToolBar;
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *exportAction = ToolBar->addAction(TranslateText(QStringLiteral("Export to spreadsheet")));
    exportAction->setObjectName(QStringLiteral("acExport"));
    connect(exportAction, &QAction::triggered, this, [this] { ExportToSpreadsheet(); });
    layout->addWidget(ToolBar);
    auto *group = new QGroupBox(TranslateText(QStringLiteral("General data")));
    FFilters = new QFormLayout(group);
    edName = new QLineEdit;
    edName->setObjectName(QStringLiteral("edName"));
    // textEdited is emitted for user input only, so the setText inside the handler does not call
    // it again. The cursor position is saved because setText moves the cursor to the end, which
    // would disturb typing in the middle of a name.
    connect(edName, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = edName->cursorPosition();
        edName->setText(aText.toUpper());
        edName->setCursorPosition(cursor);
    });
    edDescription = new QLineEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    FFilters->addRow(TranslateText(aNameCaption), edName);
    FFilters->addRow(TranslateText(aSecondCaption), edDescription);
    for (QLineEdit *field : {edName, edDescription})
        connect(field, &QLineEdit::returnPressed, this, [this] { Search(); });
    layout->addWidget(group);
    auto *buttons = FButtons = new QHBoxLayout;
    btnSearch = new QPushButton(TranslateText(QStringLiteral("Search")));
    btnAction = new QPushButton(TranslateText(QStringLiteral("Action ->")));
    btnCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    auto *clear = new QPushButton(TranslateText(QStringLiteral("Clear all")));
    auto *all = new QPushButton(TranslateText(QStringLiteral("Check all")));
    auto *none = new QPushButton(TranslateText(QStringLiteral("Check none")));
    for (QPushButton *button : {btnSearch, btnAction, clear, all, none, btnCancel}) {
        // Without this, Enter in a filter field would also press one of the buttons, in addition
        // to the search started by returnPressed.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    // Position 2 lies after Search and Action, so these two stay on the left and the other four
    // move to the right.
    buttons->insertStretch(2, 1);
    layout->addLayout(buttons);
    ActionMenu = new QMenu(this);
    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnAction, &QPushButton::clicked, this,
            [this] { ActionMenu->popup(btnAction->mapToGlobal(QPoint(btnAction->width(), 38))); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(clear, &QPushButton::clicked, this, [this] { ClearAll(); });
    // FRows is looked up through this when the button is clicked, so the button still reaches the
    // right model after SetRowsModel has replaced it.
    connect(all, &QPushButton::clicked, this, [this] { FRows->SetAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { FRows->SetAllChecked(false); });
    FRows = new TCheckRowsModel(aDesign.Titles, aDesign.NumericColumns, this);
    vt = new QTreeView;
    vt->setObjectName(QStringLiteral("vt"));
    vt->setRootIsDecorated(false);
    vt->setUniformRowHeights(true);
    vt->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vt->setSortingEnabled(true);
    vt->setModel(FRows);
    TVirtualTreeUtil::KeepTitlesWhole(vt->header());
    vt->header()->setSortIndicator(0, Qt::AscendingOrder);
    layout->addWidget(vt, 1);
    CountLabel = new QLabel;
    layout->addWidget(CountLabel);
    ShowResult = [this](const QString &aCaption, const QStringList &aLines) {
        // The first title is read from the view's current model at call time, so it follows a
        // later change of model.
        const TColumnTitles columns{{vt->model()->headerData(0, Qt::Horizontal).toString(), 200},
                                    {TranslateText(QStringLiteral("Error")), 400}};
        ShowTableResult(aCaption, TranslateText(QStringLiteral("Count")), TranslateText(QStringLiteral("Send result to Excel")),
                        TranslateText(QStringLiteral("Close")), &columns, aLines);
    };
    resize(956, 600);
    SetCount(0);
    // Has to come after setModel, since the header has no columns before that. A derived dialog
    // with its own model leaves Grid empty and handles the layout itself.
    if (!LayoutFile().isEmpty() && !FDesign.Grid.isEmpty())
        TVirtualTreeUtil::LoadGridColumns(vt, LayoutFile(), FDesign.Grid);
}

TObjBatchDialog::~TObjBatchDialog()
{
    // The view is still alive here: child widgets are destroyed later, by the QWidget destructor.
    if (!LayoutFile().isEmpty() && !FDesign.Grid.isEmpty())
        TVirtualTreeUtil::SaveGridColumns(vt, LayoutFile(), FDesign.Grid);
}

// Empty without a settings folder: the layout is then neither read nor kept.
QString TObjBatchDialog::LayoutFile() const
{
    if (!GlobalData || GlobalData->HomeDir.isEmpty())
        return {};
    // No separator is put in between, so the two parts have to form a complete path when joined.
    return GlobalData->HomeDir + QString::fromLatin1(TVirtualTreeUtil::GridColumnsFile);
}

void TObjBatchDialog::SetRowsModel(TCheckRowsModel *aRows)
{
    aRows->setParent(this);
    // The view gets the new model before the old one is deleted, so it never refers to a destroyed
    // model. The former FRows pointer is invalid afterwards, and so is any copy of it.
    vt->setModel(aRows);
    delete FRows;
    FRows = aRows;
}

void TObjBatchDialog::SetData(bool aEmbedded)
{
    ToolBar->setVisible(!aEmbedded);
    btnAction->setVisible(!aEmbedded);
    btnCancel->setVisible(!aEmbedded);
    // Covers only the actions present at this moment, and all of them alike. A dialog with actions
    // that need no tag access has to enable those again after this call.
    for (QAction *action : ActionMenu->actions())
        action->setEnabled(HasTagAccess());
    edName->clear();
    edDescription->clear();
    SetCount(0);
}

void TObjBatchDialog::ClearAll()
{
    edName->clear();
    edDescription->clear();
    FRows->Clear();
    SetCount(0);
}

void TObjBatchDialog::SetCount(int aCount)
{
    CountLabel->setText(QStringLiteral("Count : %1").arg(aCount));
}

QList<TBatchItem> TObjBatchDialog::GetSelectedList() const
{
    QList<TBatchItem> items;
    // The name is taken from the first column, which RunDelete later compares with the refused
    // lines; a list therefore has to show the name there. A row without texts gives an empty name.
    for (const TCheckRow &row : FRows->Checked())
        items << TBatchItem{row.Key, row.Texts.value(0)};
    return items;
}

void TObjBatchDialog::ExportToSpreadsheet()
{
    const QList<TCheckRow> ticked = FRows->Checked();
    if (ticked.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No data to export")));
        return;
    }
    TMemDataSet data;
    // Fields are numbered like list columns, so ExportTitles has to follow the order of Titles. A
    // numeric column becomes a double field and its value comes from Numbers at the same index,
    // not from the displayed text. In the node export, field 3 thus takes Numbers 3.
    for (int column = 0; column < FDesign.ExportTitles.size(); ++column) {
        const bool number = FDesign.NumericColumns.contains(column);
        data.addField({TranslateText(FDesign.ExportTitles.at(column)), {},
                       number ? QMetaType::fromType<double>() : QMetaType::fromType<QString>(), number ? 12 : 255});
    }
    for (const TCheckRow &row : ticked) {
        QVariantList values;
        for (int column = 0; column < FDesign.ExportTitles.size(); ++column)
            values << (FDesign.NumericColumns.contains(column) ? QVariant(row.Numbers.value(column))
                                                                : QVariant(row.Texts.value(column)));
        data.appendRecord(values);
    }
    ShowDataSetReport(data, TranslateText(QStringLiteral("Export from %s batch"))
                                .replace(QStringLiteral("%s"), TranslateText(FDesign.ExportWhat)),
                      QString(), true, QString());
}

std::optional<QString> TObjBatchDialog::Ask(const QString &aCaption, const QString &aPrompt)
{
    // A function set by the owner takes precedence, which allows the dialog to run without a modal
    // input box.
    if (AskText)
        return AskText(aCaption, aPrompt);
    bool ok = false;
    const QString text = QInputDialog::getText(this, aCaption, aPrompt, QLineEdit::Normal, QString(), &ok);
    // Keeps a cancelled box apart from an empty text that was confirmed.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

// Works in two passes: aCheck names the items that can't be deleted, and after confirmation
// aDelete receives only the rest. The texts are joined directly with numbers, so Some needs its
// trailing space and Done its leading one.
void TObjBatchDialog::RunDelete(const TDeleteTexts &aTexts, const std::function<QStringList(const QList<TBatchItem> &)> &aCheck,
                                const std::function<TBatchOutcome(const QList<TBatchItem> &)> &aDelete)
{
    if (!HasTagAccess())
        return;
    const QList<TBatchItem> ticked = GetSelectedList();
    if (ticked.isEmpty()) {
        InfoDlg(TranslateText(aTexts.None));
        return;
    }
    const QStringList refused = aCheck(ticked);
    QList<TBatchItem> deletable;
    for (const TBatchItem &item : ticked) {
        // Built with an empty reason, this is the beginning a refused line for the item has,
        // whatever its reason. An item is deletable if no refused line starts so.
        const QString lineStart = TObjBatchActions::ResultLine(item.Name, QString());
        if (std::none_of(refused.begin(), refused.end(), [&](const QString &aLine) { return aLine.startsWith(lineStart); }))
            deletable << item;
    }
    if (refused.isEmpty()) {
        if (!ConfirmDlg(TranslateText(aTexts.AllOk)))
            return;
    } else {
        // For ticked A, B and C with one line refusing B, the caption ends in "1 of 3" and A and C
        // remain deletable. If nothing remains, the method ends after the list without asking.
        ShowResult(TranslateText(aTexts.Some) + QStringLiteral("%1 of %2").arg(refused.size()).arg(ticked.size()), refused);
        if (deletable.isEmpty() || !ConfirmDlg(TranslateText(aTexts.Rest)))
            return;
    }
    const TBatchOutcome outcome = aDelete(deletable);
    // The delete step can refuse items that passed the check, so its result is reported too, this
    // time counted against the deletable items: "1 of 2" in the example above.
    if (!outcome.Refused.isEmpty())
        ShowResult(TranslateText(aTexts.Some) + QStringLiteral("%1 of %2").arg(outcome.Refused.size()).arg(deletable.size()),
                   outcome.Refused);
    InfoDlg(QString::number(outcome.Done) + TranslateText(aTexts.Done));
    // Removes the refused rows from the list as well; a new search brings back what still exists.
    FRows->Clear();
}
