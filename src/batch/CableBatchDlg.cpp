/*
 * Lets the user find cables by simple and advanced filters, tick rows in the result list and act
 * on them, pick them for a caller's filter, or print a cable list. SetData puts the window into
 * one mode and loads the combos; Search then turns the filter fields into one query, keeps the
 * records in CablesDataList and hands them to the model FResults. The model's rows point into
 * CablesDataList, so the model is emptied before that list is changed. Ticks in the model, not
 * highlighted rows, decide what GetSelectedCableList gives to the export and to the caller.
 */
#include "CableBatchDlg.h"

#include "CableBatchActionMenu.h"
#include "CableBatchLists.h"
#include "CableBatchModel.h"
#include "DbCableTagTable.h"
#include "GlobalData.h"
#include "MemDataSet.h"
#include "SegregationLookup.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"

#include <QAction>
#include <QMenu>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Key of the saved column layout; the constructor loads and the destructor saves under it, so both
// must use the same one.
const QString kGrid = QStringLiteral("CableBatch");
constexpr int FilterTabHeight = 220;
constexpr int AdvancedTabHeight = 450;
// Column positions in the AdvancedFilter table; they must match the order of its header labels and
// its column count of 4.
enum TConditionColumn { ccJoin, ccColumn, ccOperator, ccValue };

// Columns of the advanced filter whose values are numbers or dates ("yyyy/mm/dd" in the view).
const QStringList kNumberColumns = {
    QStringLiteral("b_From_tara_length"), QStringLiteral("b_To_tara_length"), QStringLiteral("b_Max_length"),
    QStringLiteral("b_Estimated_length"), QStringLiteral("b_Routed_length"), QStringLiteral("b_Routed_plus_tara_length"),
    QStringLiteral("b_Pulled_length"), QStringLiteral("b_Installed_length"),
    QStringLiteral("b_Current_correction_factor"), QStringLiteral("b_Current_rating"), QStringLiteral("b_Max_current"),
    QStringLiteral("b_Start_current_factor"), QStringLiteral("b_Max_start_voltage_drop"),
    QStringLiteral("b_Max_voltage_drop")};
// The values of these columns are compared as text, so ConditionValue brings a date into the
// view's own form first.
const QStringList kDateColumns = {QStringLiteral("b_Inserted_date"), QStringLiteral("b_Updated_date")};
// The first operator is the one AddCondition falls back to when it is given none or an unknown
// one.
const QStringList kOperators = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                                QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("LIKE")};

QString Tr(const char *aText)
{
    return TranslateText(QString::fromLatin1(aText));
}

// Covers both a missing GlobalData and a closed connection. The callers then do nothing or return
// an empty text, so the window can be built and shown without a database.
bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

// The filter code stored with the current entry, not its visible text; empty for the blank entry
// or when nothing is current.
QString Code(const QComboBox *aCombo)
{
    return aCombo->currentData().toString();
}

// Index 0 is a blank entry with an empty code. FillCombo puts the same entry back after a reload,
// and ClearAll relies on it when it sets index 0. The combo has no parent here; the layout it is
// added to gives it one.
QComboBox *NewCombo(const char *aName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    combo->setMinimumContentsLength(24);
    combo->addItem(QString(), QString());
    return combo;
}

// The view's column names without the "B." of the gateway's alias.
QStringList ConditionColumns()
{
    // "B.b_Routed_length" becomes "b_Routed_length". AdvancedConditions puts the "B." back, so the
    // two must change together.
    QStringList names;
    for (const QString &column : TDbCableTagTable::BatchColumns())
        names << column.mid(2);
    return names;
}

// The typed value of a condition as the view compares it; empty optional when it does not fit.
std::optional<QVariant> ConditionValue(const QString &aColumn, const QString &aText)
{
    const QString text = TrimText(aText);
    // A null QVariant inside a filled optional is a valid result, unlike nullopt, which makes
    // AdvancedConditions stop with an error.
    if (text.isEmpty())
        return QVariant(); // "Empty": compares with NULL
    if (kNumberColumns.contains(aColumn)) {
        const std::optional<double> number = ParseNumberTolerant(text);
        return number ? std::optional<QVariant>(QVariant(*number)) : std::nullopt;
    }
    if (kDateColumns.contains(aColumn)) {
        // Both "2024-03-05" and "2024/03/05" give "2024/03/05", while "2024-02-30" is no real date
        // and gives nullopt. With year first and fixed widths, comparing the texts also puts them
        // in date order.
        QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
        return date.isValid() ? std::optional<QVariant>(QVariant(date.toString(QStringLiteral("yyyy/MM/dd"))))
                              : std::nullopt;
    }
    return QVariant(text);
}
} // namespace

TCableBatchDialog::TCableBatchDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("CableBatchDialog"));
    auto *layout = new QVBoxLayout(this);
    ToolBar = new QToolBar;
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *exportAction = ToolBar->addAction(Tr("Export to spreadsheet"));
    exportAction->setObjectName(QStringLiteral("acExport"));
    connect(exportAction, &QAction::triggered, this, [this] { ExportToSpreadsheet(); });
    layout->addWidget(ToolBar);
    FilterTabs = new QTabWidget;
    FilterTabs->setObjectName(QStringLiteral("FilterTabs"));
    FilterTabs->addTab(BuildFilterTab(), Tr("Filter"));
    FilterTabs->addTab(BuildAdvancedTab(), Tr("Advanced filter"));
    connect(FilterTabs, &QTabWidget::currentChanged, this, [this](int aTab) {
        FilterTabs->setFixedHeight(aTab == 0 ? FilterTabHeight : AdvancedTabHeight);
    });
    // Adding the first tab makes it current before the handler above is connected, so the starting
    // height has to be set by hand.
    FilterTabs->setFixedHeight(FilterTabHeight);
    layout->addWidget(FilterTabs);
    layout->addWidget(BuildResults(), 1);
    layout->addWidget(BuildButtons());
    resize(900, 700); // with a title bar and a panel, within a 768-pixel screen
    // Needs ResultList, which BuildResults creates. The description column is hidden after the
    // load, so a stored layout cannot bring it back.
    TVirtualTreeUtil::LoadGridColumns(ResultList, LayoutFile(), kGrid);
    ResultList->header()->hideSection(TCableBatchModel::colDescription);
}

TCableBatchDialog::~TCableBatchDialog()
{
    // Done in the destructor body, while the tree view still exists; the child widgets are deleted
    // later, by the base class.
    TVirtualTreeUtil::SaveGridColumns(ResultList, LayoutFile(), kGrid);
    // The rows point into CablesDataList, which goes before the list view is hidden.
    FResults->Clear();
}

// The two parts are joined without adding a separator. Without GlobalData the result is just the
// bare file name.
QString TCableBatchDialog::LayoutFile() const
{
    return (GlobalData ? GlobalData->HomeDir : QString()) + QString::fromLatin1(TVirtualTreeUtil::GridColumnsFile);
}

QWidget *TCableBatchDialog::BuildFilterTab()
{
    auto *tab = new QWidget;
    auto *columns = new QHBoxLayout(tab);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    edCableName = new QLineEdit;
    edCableName->setObjectName(QStringLiteral("edCableName"));
    // Sends the key presses of this field through eventFilter, which starts the search on Enter.
    edCableName->installEventFilter(this);
    // textEdited comes from user input only, so the setText below does not call this handler
    // again. setText moves the cursor to the end, hence the saved position: typing in the middle
    // of a name would otherwise jump.
    connect(edCableName, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = edCableName->cursorPosition();
        edCableName->setText(aText.toUpper());
        edCableName->setCursorPosition(cursor);
    });
    cbCableType = NewCombo("cbCableType");
    cbSegregation = NewCombo("cbSegregation");
    cbMainStatus = NewCombo("cbMainStatus");
    cbProject = NewCombo("cbProject");
    cbContractor = NewCombo("cbContractor");
    cbDiscipline = NewCombo("cbDiscipline");
    cbSystem = NewCombo("cbSystem");
    cbHasStatus = NewCombo("cbHasStatus");
    left->addRow(Tr("Cable name"), edCableName);
    left->addRow(Tr("Cable type"), cbCableType);
    left->addRow(Tr("Segregation"), cbSegregation);
    left->addRow(Tr("Cable main status"), cbMainStatus);
    left->addRow(Tr("Cable has at least status"), cbHasStatus);
    right->addRow(Tr("Project"), cbProject);
    right->addRow(Tr("Contractor"), cbContractor);
    right->addRow(Tr("Discipline"), cbDiscipline);
    right->addRow(Tr("System"), cbSystem);
    btnSearch = new QPushButton(Tr("Search"));
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnClearAll = new QPushButton(Tr("Clear all"));
    btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnClearAll, &QPushButton::clicked, this, [this] { ClearAll(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnClearAll);
    buttons->addWidget(btnSearch);
    right->addRow(buttons);
    columns->addLayout(left);
    columns->addLayout(right);
    return tab;
}

QWidget *TCableBatchDialog::BuildAdvancedTab()
{
    auto *group = new QGroupBox(Tr("Advanced filter") + QStringLiteral("   (") + Tr("Date format: YYYY/MM/DD")
                                + QLatin1Char(')'));
    auto *layout = new QVBoxLayout(group);
    AdvancedFilter = new QTableWidget(0, 4);
    AdvancedFilter->setObjectName(QStringLiteral("AdvancedFilter"));
    AdvancedFilter->setHorizontalHeaderLabels({Tr("And/Or"), Tr("Column"), Tr("Comparison"), Tr("Value")});
    AdvancedFilter->horizontalHeader()->setStretchLastSection(true);
    AdvancedFilter->setColumnWidth(ccColumn, 240);
    AdvancedFilter->verticalHeader()->hide();
    layout->addWidget(AdvancedFilter);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(Tr("Add condition"));
    auto *remove = new QPushButton(Tr("Remove condition"));
    connect(add, &QPushButton::clicked, this, [this] { AddCondition(); });
    // With no current row currentRow() is -1, which max turns into 0, so the top condition is
    // removed. The row count check keeps an empty table out of this.
    connect(remove, &QPushButton::clicked, this, [this] {
        if (AdvancedFilter->rowCount() > 0)
            AdvancedFilter->removeRow(std::max(AdvancedFilter->currentRow(), 0));
    });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return group;
}

// Appends one row of three combos and a text cell. An unknown or empty column or operator is
// looked up as -1 and becomes 0, the first entry. AdvancedConditions casts the cell widgets back
// to QComboBox without a check, so new rows must be built with the same widgets in the same
// columns.
void TCableBatchDialog::AddCondition(const QString &aColumn, const QString &aOperator, const QString &aValue, bool aOr)
{
    const int row = AdvancedFilter->rowCount();
    AdvancedFilter->insertRow(row);
    auto *join = new QComboBox;
    join->addItems({Tr("And"), Tr("Or")});
    join->setCurrentIndex(aOr ? 1 : 0);
    auto *column = new QComboBox;
    column->addItems(ConditionColumns());
    column->setCurrentIndex(std::max(0, int(column->findText(aColumn))));
    auto *comparison = new QComboBox;
    comparison->addItems(kOperators);
    comparison->setCurrentIndex(std::max(0, int(kOperators.indexOf(aOperator))));
    AdvancedFilter->setCellWidget(row, ccJoin, join);
    AdvancedFilter->setCellWidget(row, ccColumn, column);
    AdvancedFilter->setCellWidget(row, ccOperator, comparison);
    AdvancedFilter->setItem(row, ccValue, new QTableWidgetItem(aValue));
}

// Reads the table from top to bottom into aConditions. On the first value that does not fit it
// reports the value and returns false; aConditions may then hold the rows before it, so the caller
// must not use them.
bool TCableBatchDialog::AdvancedConditions(TSearchConditions &aConditions) const
{
    aConditions.clear();
    for (int row = 0; row < AdvancedFilter->rowCount(); ++row) {
        const QString column = static_cast<QComboBox *>(AdvancedFilter->cellWidget(row, ccColumn))->currentText();
        const QTableWidgetItem *item = AdvancedFilter->item(row, ccValue);
        const std::optional<QVariant> value = ConditionValue(column, item ? item->text() : QString());
        // A missing item reads as empty text, which ConditionValue accepts, so item is never null
        // inside this branch.
        if (!value) {
            ErrorDlg(QStringLiteral("\"%1\" is not a value for %2").arg(item->text(), column));
            return false;
        }
        TSearchCondition condition;
        condition.Column = QStringLiteral("B.") + column;
        condition.Operator = static_cast<QComboBox *>(AdvancedFilter->cellWidget(row, ccOperator))->currentText();
        condition.Value = *value;
        // Compared by index, because the visible "And" and "Or" are translated; 1 is "Or", as
        // AddCondition lists them.
        condition.OrWithPrevious = static_cast<QComboBox *>(AdvancedFilter->cellWidget(row, ccJoin))->currentIndex() == 1;
        aConditions << condition;
    }
    return true;
}

QWidget *TCableBatchDialog::BuildResults()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    FResults = new TCableBatchModel(this);
    FResults->SegregationSortOrder = SegregationSortOrderFromCache();
    // The model asks for descriptions through this callback, which looks in the cache at each
    // call. An unknown type, or no connection, gives an empty text.
    FResults->TypeDescription = [](const QString &aType) {
        if (!Connected())
            return QString();
        const TCable_TypeCache &cache = GlobalData->DicCableTypeCache();
        const auto found = cache.find(TCable_TypeCache::KeyOf(aType));
        return found == cache.end() ? QString() : found->second->Description;
    };
    ResultList = new QTreeView;
    ResultList->setObjectName(QStringLiteral("ResultList"));
    ResultList->setModel(FResults);
    TVirtualTreeUtil::SetupVirtualStringTree(ResultList, true);
    // Highlighting several rows is separate from ticking them: HighlightedCableNames reads the
    // highlight, GetSelectedCableList the ticks.
    ResultList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ResultList->header()->setSectionsMovable(true);
    layout->addWidget(ResultList, 1);
    auto *row = new QHBoxLayout;
    lblCount = new QLabel;
    lblCount->setObjectName(QStringLiteral("lblCount"));
    btnCheckAll = new QPushButton(Tr("Check all"));
    btnCheckNone = new QPushButton(Tr("Check none"));
    connect(btnCheckAll, &QPushButton::clicked, this, [this] { FResults->SetAllChecked(true); });
    connect(btnCheckNone, &QPushButton::clicked, this, [this] { FResults->SetAllChecked(false); });
    row->addWidget(lblCount);
    row->addStretch(1);
    row->addWidget(btnCheckAll);
    row->addWidget(btnCheckNone);
    layout->addLayout(row);
    // Must come after both lblCount and FResults are created, as ShowCount uses the two.
    ShowCount();
    return panel;
}

QWidget *TCableBatchDialog::BuildButtons()
{
    auto *panel = new QWidget;
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The cable list report comes with its own window.
    btnAction = new QPushButton(Tr("Action ->"));
    btnAction->setObjectName(QStringLiteral("btnAction"));
    // Created before the connections below, since btnListReportOk is connected directly to this
    // object.
    ActionMenu = new TCableBatchActionMenu(*this);
    connect(btnAction, &QPushButton::clicked, this,
            [this] { ActionMenu->Menu->popup(btnAction->mapToGlobal(QPoint(0, btnAction->height()))); });
    btnListReportOk = new QPushButton(Tr("Ok"));
    btnListReportOk->setObjectName(QStringLiteral("btnListReportOk"));
    connect(btnListReportOk, &QPushButton::clicked, ActionMenu, &TCableBatchActionMenu::CableListReportClick);
    btnOk = new QPushButton(Tr("Ok"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(Tr("Cancel"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // IsOk is what ShowCableBatchDialog checks after exec() returns, so it is set before accept()
    // ends the dialog.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        IsOk = true;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *button : {btnAction, btnListReportOk, btnOk, btnCancel})
        row->addWidget(button);
    return panel;
}

// Chooses the mode by the first flag that applies: embedded, then cable list report, then filter,
// else batch action. With both aFilter and aCableListReport set, the report mode wins. Old results
// and the cable name are dropped, but the combo choices that still exist and the advanced
// conditions stay.
void TCableBatchDialog::SetData(bool aFilter, bool aEmbedded, bool aCableListReport)
{
    const auto show = [](std::initializer_list<QWidget *> aWidgets, bool aVisible) {
        for (QWidget *widget : aWidgets)
            widget->setVisible(aVisible);
    };
    // Hidden first for all modes; only the cable list report branch shows it again.
    btnListReportOk->setVisible(false);
    if (aEmbedded) {
        show({ToolBar, btnOk, btnCancel, btnAction}, false);
    } else if (aCableListReport) {
        setWindowTitle(Tr("Cable List Report - choose cables"));
        show({ToolBar, btnOk, btnAction}, false);
        show({btnListReportOk, btnCancel}, true);
    } else if (aFilter) {
        setWindowTitle(Tr("Cable filter"));
        show({btnAction}, false);
        show({ToolBar, btnOk, btnCancel}, true);
        // Clears an Ok left from an earlier use of the same dialog object.
        IsOk = false;
        btnCancel->setText(Tr("Cancel"));
    } else {
        setWindowTitle(Tr("Cable batch action"));
        show({btnOk}, false);
        show({ToolBar, btnAction, btnCancel}, true);
        btnCancel->setText(Tr("Close"));
    }
    FResults->Clear();
    CablesDataList.clear();
    ShowCount();
    edCableName->clear();
    // Comes after the title is set, because the progress window shows windowTitle().
    UpdateFilterList();
}

void TCableBatchDialog::FillCombo(QComboBox *aCombo, const QList<TBatchChoice> &aChoices)
{
    // A choice is kept by its code, never by its place: after a change the place may hold another.
    const QString kept = Code(aCombo);
    aCombo->clear();
    aCombo->addItem(QString(), QString());
    for (const TBatchChoice &choice : aChoices)
        aCombo->addItem(choice.Code + QStringLiteral(" \t ") + choice.Description, choice.Code);
    // findData gives -1 when the kept code is no longer offered, and max turns that into 0, the
    // blank entry. With "P2" kept and new choices P1, P2, P3, the blank takes index 0 and P2 is
    // chosen at index 2.
    aCombo->setCurrentIndex(std::max(0, int(aCombo->findData(kept))));
}

// Reloads the choices of all filter combos from the type cache and the database. Choices are kept
// where their code still exists. If a query throws, the combos filled up to then keep their new
// entries and the rest their old ones.
void TCableBatchDialog::UpdateFilterList()
{
    if (!Connected())
        return;
    ShowProgress(windowTitle(), Tr("Loading data. Please wait"), 0);
    try {
        QList<TBatchChoice> types;
        for (const auto &entry : GlobalData->DicCableTypeCache())
            types.append({entry.second->Cable_Type, entry.second->Description});
        // Sorted by code in natural order, so the combo does not depend on the order in which the
        // cache is walked.
        std::sort(types.begin(), types.end(),
                  [](const TBatchChoice &aA, const TBatchChoice &aB) { return CompareNatural(aA.Code, aB.Code) < 0; });
        FillCombo(cbCableType, types);
        const TCableBatchLists lists(GlobalData->Db->SDACCon());
        FillCombo(cbSegregation, lists.UsedSegregations());
        FillCombo(cbMainStatus, lists.UsedStatuses());
        FillCombo(cbProject, lists.UsedCodes(TCableCodeKind::Project));
        FillCombo(cbContractor, lists.UsedCodes(TCableCodeKind::Contractor));
        FillCombo(cbDiscipline, lists.UsedCodes(TCableCodeKind::Discipline));
        FillCombo(cbSystem, lists.UsedCodes(TCableCodeKind::System));
        FillCombo(cbHasStatus, TCableBatchLists::AtLeastStatuses());
    } catch (const std::exception &error) {
        // The progress window is closed on this path too, and before the message, or it would stay
        // open behind it.
        CloseProgress();
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    CloseProgress();
}

void TCableBatchDialog::Search()
{
    if (!Connected())
        return;
    TSearchConditions advanced;
    // Checked before anything is cleared, so a mistyped condition leaves the current results on
    // screen.
    if (!AdvancedConditions(advanced))
        return;
    QString name = TrimText(edCableName->text()).toUpper();
    // A plain name searches by its beginning: "ab" becomes "AB%". A name that already has a "%",
    // such as "%12", is taken as typed, and an empty one stays empty.
    if (!name.isEmpty() && !name.contains(QLatin1Char('%')))
        name += QLatin1Char('%');
    // The model lets go of its rows before the records they point to are destroyed.
    FResults->Clear();
    CablesDataList.clear();
    ShowProgress(windowTitle(), Tr("Loading data. Please wait"), 0);
    CablesDataList = GlobalData->Db->Table<TDbCableTagTable>().LoadTableFullSearch(
        name, Code(cbCableType), Code(cbSegregation), Code(cbMainStatus), Code(cbProject), Code(cbContractor),
        Code(cbDiscipline), Code(cbSystem), {}, {}, {}, {}, {}, {}, Code(cbHasStatus), {}, advanced);
    CloseProgress();
    ResultList->setUpdatesEnabled(false);
    // Called only once CablesDataList holds the new records, as the model keeps pointers into it.
    // Painting is off until the rows are also sorted, so the unsorted list does not flash up.
    FResults->SetCables(CablesDataList);
    const QHeaderView *header = ResultList->header();
    // New rows arrive in query order; this applies the column and direction the header already
    // shows.
    FResults->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    ResultList->setUpdatesEnabled(true);
    ShowCount();
}

// Empties the results as well as the filters. The combos keep their entries, and index 0 is the
// blank one.
void TCableBatchDialog::ClearAll()
{
    for (QComboBox *combo : {cbCableType, cbSegregation, cbMainStatus, cbProject, cbContractor, cbDiscipline, cbSystem,
                             cbHasStatus})
        combo->setCurrentIndex(0);
    edCableName->clear();
    AdvancedFilter->setRowCount(0);
    ClearResults();
}

void TCableBatchDialog::ClearResults()
{
    FResults->Clear();
    CablesDataList.clear();
    ShowCount();
}

void TCableBatchDialog::ShowCount()
{
    lblCount->setText(QStringLiteral("Count : %1").arg(FResults->rowCount()));
}

// "Selected" means ticked here. The pointers lead into CablesDataList and are valid only until the
// next search, clear or SetData.
std::vector<TDbCableTag *> TCableBatchDialog::GetSelectedCableList() const
{
    return FResults->CheckedCables();
}

QStringList TCableBatchDialog::HighlightedCableNames() const
{
    QList<int> rows;
    for (const QModelIndex &row : ResultList->selectionModel()->selectedRows())
        rows << row.row();
    // The selection model does not promise list order: rows picked as 7, 2, 4 must come out as 2,
    // 4, 7.
    std::sort(rows.begin(), rows.end());
    QStringList names;
    for (const int row : rows)
        names << FResults->Cable(row).CABLE_NAME;
    return names;
}

// After a change the loaded records may be out of date, so they are dropped rather than patched
// and the user searches again. The combos are reloaded because the codes in use may have changed
// too. Cable pointers taken earlier are invalid after this call.
void TCableBatchDialog::RefreshAfterChange()
{
    ClearResults();
    UpdateFilterList();
}

std::vector<TDbCableTag *> TCableBatchDialog::GetListviewCableList() const
{
    return FResults->AllCables();
}

// Exports the ticked cables only; with none ticked it shows the message even when the list has
// rows.
void TCableBatchDialog::ExportToSpreadsheet()
{
    const std::vector<TDbCableTag *> cables = GetSelectedCableList();
    if (cables.empty()) {
        InfoDlg(QStringLiteral("No data to export"));
        return;
    }
    TMemDataSet data;
    for (const char *caption : {"Cable name", "Cable type", "Cable type description", "Cable status",
                                "Segregation code", "From node", "To node"})
        data.addField({Tr(caption), {}, QMetaType::fromType<QString>(), 255});
    data.addField({Tr("Routed + Tara"), {}, QMetaType::fromType<double>(), 12});
    data.addField({Tr("Cable drum"), {}, QMetaType::fromType<QString>(), 255});
    // The values go in by position: seven texts, the length, then the drum, in the same order as
    // the addField calls above. A new column has to be added at the same place in both.
    for (const TDbCableTag *cable : cables)
        data.appendRecord({cable->CABLE_NAME, cable->CABLE_TYPE,
                           FResults->TypeDescription ? FResults->TypeDescription(cable->CABLE_TYPE) : QString(),
                           cable->CABLE_STATUS, cable->SEGREGATION_CODE, cable->FROM_NODE_NO, cable->TO_NODE_NO,
                           TCableBatchModel::RoutedPlusTara(*cable), cable->CABLE_DRUM_NAME});
    // "%s" is replaced after translation, so a translated sentence can put the word elsewhere;
    // untranslated it reads "Export from Cable batch".
    ShowDataSetReport(data, Tr("Export from %s batch").replace(QStringLiteral("%s"), Tr("Cable")), QString(), true,
                      QString());
}

bool TCableBatchDialog::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aWatched == edCableName && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Search();
            // Returning true ends the key press here. Passed on, Enter would reach the dialog and
            // could also press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

// Runs the dialog modally. With aFilterList it opens as a filter, unless aCableListReport is set,
// and Ok appends the sequence numbers of the ticked cables and returns 1. Entries already in the
// list stay, and Ok with nothing ticked still returns 1. Without a list, or without Ok, it returns
// -1 and leaves the list untouched.
int ShowCableBatchDialog(QList<int> *aFilterList, bool aCableListReport, QWidget *aParent)
{
    TCableBatchDialog dialog(aParent);
    dialog.SetData(aFilterList != nullptr, false, aCableListReport);
    dialog.exec();
    if (!dialog.IsOk || !aFilterList)
        return -1;
    // The cable pointers belong to the dialog, so only the numbers are copied out before it is
    // destroyed on return.
    for (const TDbCableTag *cable : dialog.GetSelectedCableList())
        aFilterList->append(cable->CABLE_SEQ_NO);
    return 1;
}
