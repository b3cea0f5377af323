// The cable page's search list: the filters above it, the search that fills it, the row that
// loads its cable, and the rows kept in step with what is stored.
#include "uFrmCable.h"

#include "CableListModel.h"
#include "DbCable.h"
#include "GlobalData.h"
#include "SegregationLookup.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>

namespace {
// The code of a combo item: its data, empty for the first (no filter) item.
QString ComboCode(const QComboBox *aCombo)
{
    return aCombo->currentData().toString();
}

// An empty code means no filter and goes to index 0. A code that is not among the items makes
// findData return -1, and max(-1, 0) turns that into 0 as well, so a kept choice that is no longer
// offered falls back to the blank item.
void SelectByData(QComboBox *aCombo, const QString &aCode)
{
    const int index = aCode.isEmpty() ? 0 : aCombo->findData(aCode);
    aCombo->setCurrentIndex(std::max(index, 0));
}

// Restores the redraw of a view however the block that locked it ends.
class TUpdateBracket
{
public:
    // Brackets on the same widget do not nest: the destructor turns updates on whatever their
    // state was before, so an inner bracket would end the lock of the outer one. The widget must
    // outlive the bracket.
    explicit TUpdateBracket(QWidget *aWidget) : FWidget(aWidget) { FWidget->setUpdatesEnabled(false); }
    ~TUpdateBracket() { FWidget->setUpdatesEnabled(true); }
    // A copy would turn updates back on when it is destroyed, while the first bracket is still
    // meant to hold them off.
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    QWidget *FWidget;
};
} // namespace

void TfrmCable::BuildSearch()
{
    SearchGroup()->setTitle(QStringLiteral("Search cables"));
    CablesSearchEd = new QLineEdit;
    CablesSearchEd->setObjectName(QStringLiteral("CablesSearchEd"));
    cbSegregation = new QComboBox;
    cbSegregation->setObjectName(QStringLiteral("cbSegregation"));
    cbCableStatus = new QComboBox;
    cbCableStatus->setObjectName(QStringLiteral("cbCableStatus"));
    const std::pair<const char *, QWidget *> fields[] = {
        {"Cable name", CablesSearchEd}, {"Segregation code", cbSegregation}, {"Cable status", cbCableStatus}};
    for (const auto &[caption, field] : fields) {
        SearchFields()->addRow(CaptionLabel(caption), field);
        OfferSearch(field);
    }
    SearchButton()->setObjectName(QStringLiteral("btnCablesSearch"));
    AdvGlowButtonFilter = new QPushButton(QStringLiteral("Filter..."));
    AdvGlowButtonFilter->setObjectName(QStringLiteral("AdvGlowButtonFilter"));
    // Stays hidden until SetPickCables hands over a picker, as a click has no effect without one.
    AdvGlowButtonFilter->setVisible(false);
    connect(AdvGlowButtonFilter, &QPushButton::clicked, this, [this] { FilterButtonClick(); });
    SearchButtons()->insertWidget(1, AdvGlowButtonFilter);
    AddSearchControl(AdvGlowButtonFilter);

    FCables = new TCableListModel(this);
    FCables->SegregationSortOrder = SegregationSortOrderFromCache();
    // The model goes in before the header is sized, because the header has no sections to resize
    // until the view has a model with columns.
    List()->setModel(FCables);
    List()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView *header = List()->header();
    header->setSectionsMovable(true);
    header->setMinimumSectionSize(40);
    // One width for each model column. The loop runs to ColumnCount, so a column added to the
    // model needs an entry here too, or the read goes past the array.
    const int widths[] = {100, 150, 65, 60, 70};
    for (int column = 0; column < TCableListModel::ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
    LoadDataToComboboxes(false);
}

// With aKeepOld the chosen codes are read as arguments, before the loaders clear the combos, and
// are selected again afterwards.
void TfrmCable::LoadDataToComboboxes(bool aKeepOld)
{
    LoadSegregations(aKeepOld ? ComboCode(cbSegregation) : QString());
    LoadStatuses(aKeepOld ? ComboCode(cbCableStatus) : QString());
    // cbProject may still be null at this point, and LoadCodeCombos is then left out.
    if (cbProject)
        LoadCodeCombos(aKeepOld);
}

void TfrmCable::LoadSegregations(const QString &aKeep)
{
    cbSegregation->clear();
    // The blank item is added even without a project, because SelectByData and ClearSearch count
    // on index 0 being the no filter choice.
    cbSegregation->addItem(QString(), QString());
    if (ProjectConnected()) {
        // The pointers are borrowed from the cache, which keeps ownership, so they must not be
        // kept beyond this call.
        std::vector<const TSegregation *> rows;
        for (const auto &entry : GlobalData->DicSegregationCache())
            rows.push_back(entry.second.get());
        // Orders by Sort_Order and breaks ties by code: (2, A), (1, C), (1, B) becomes B, C, A.
        // The tie rule gives rows of equal Sort_Order a fixed order.
        std::sort(rows.begin(), rows.end(), [](const TSegregation *aA, const TSegregation *aB) {
            if (aA->Sort_Order != aB->Sort_Order)
                return aA->Sort_Order < aB->Sort_Order;
            return aA->Segregation_Code < aB->Segregation_Code;
        });
        // The item shows code and description, but its data is the bare code, which is what
        // ComboCode returns to the filter.
        for (const TSegregation *row : rows)
            cbSegregation->addItem(row->Segregation_Code + QStringLiteral("  ") + row->Description, row->Segregation_Code);
    }
    SelectByData(cbSegregation, aKeep);
}

void TfrmCable::LoadStatuses(const QString &aKeep)
{
    cbCableStatus->clear();
    cbCableStatus->addItem(QString(), QString());
    if (ProjectConnected()) {
        const TCodeTableList &statuses = GlobalData->Db->CableStatusList;
        // The code list sets the length. A description list that is shorter gives empty text
        // through value(i) instead of an index error.
        for (qsizetype i = 0; i < statuses.CodeList.size(); ++i)
            cbCableStatus->addItem(statuses.CodeList.at(i) + QLatin1Char(' ') + statuses.DescList.value(i),
                                   statuses.CodeList.at(i));
    }
    SelectByData(cbCableStatus, aKeep);
}

void TfrmCable::ClearSearch()
{
    CablesSearchEd->clear();
    cbSegregation->setCurrentIndex(0);
    cbCableStatus->setCurrentIndex(0);
    FCables->Clear();
    SetCount(0);
}

TCableSearchFilter TfrmCable::Filter() const
{
    // The values are matched by position, so their order must follow the fields of
    // TCableSearchFilter: name, segregation, status.
    return {CablesSearchEd->text(), ComboCode(cbSegregation), ComboCode(cbCableStatus)};
}

std::unique_ptr<TQvxSQLQuery> TfrmCable::getCableSearchQuery(bool aUseLike,
                                                             const std::optional<QList<int>> &aCableSeqNoList) const
{
    // The leading :: picks the free function. Without it the name would resolve to this member,
    // which hides the free one.
    return ::getCableSearchQuery(GlobalData->Db->SDACCon(), Filter(), aUseLike, aCableSeqNoList);
}

// Runs the query with the current filters, fills the model, sorts it as the header shows and makes
// the first row current. No hits and a failed query both end in the emptied page.
void TfrmCable::CableSearch(bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList)
{
    if (!ProjectConnected())
        return;
    {
        const TUpdateBracket bracket(List());
        try {
            const std::unique_ptr<TQvxSQLQuery> query = getCableSearchQuery(aUseLike, aCableSeqNoList);
            query->open();
            FCables->Fill(*query);
        } catch (const std::exception &error) {
            // Opening or filling may throw partway, so the list is emptied rather than left with
            // some of the rows. The code then carries on to a count of 0 and ShowEmptySearch.
            FCables->Clear();
            ErrorDlg(QStringLiteral("The cables could not be searched: %1").arg(QString::fromUtf8(error.what())));
        }
        SetCount(FCables->rowCount());
        const QHeaderView *header = List()->header();
        // Sorting inside the bracket means the view redraws once, with the rows already in the
        // order the header indicates.
        FCables->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
    }
    if (FCables->rowCount() == 0) {
        ShowEmptySearch();
        return;
    }
    List()->setCurrentIndex(FCables->index(0, 0));
}

void TfrmCable::ShowEmptySearch()
{
    ReportMode(false, false);
    SetEditMode(false);
    ClearAll();
}

void TfrmCable::LoadSelectedCable()
{
    // In extended selection the current row need not be selected, for instance after Ctrl+click
    // takes it out of the selection. Such a row loads nothing.
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !List()->selectionModel()->isRowSelected(current.row(), {}))
        return;
    ShowCableData(FCables->Row(current.row()).CableSeqNo);
}

void TfrmCable::JumpToCable(const QString &aName)
{
    Init();
    // Filters left from an earlier search would narrow this one too and could hide the wanted
    // cable, so they are cleared before the name is set.
    ClearSearch();
    CablesSearchEd->setText(aName);
    ClearAll();
    CableSearch(false);
}

void TfrmCable::SetPickCables(std::function<int(QList<int> &)> aPicker)
{
    FPickCables = std::move(aPicker);
    // Passing an empty function takes the picker away and hides the button again. The test reads
    // the member, since aPicker has been moved from.
    AdvGlowButtonFilter->setVisible(bool(FPickCables));
}

void TfrmCable::FilterButtonClick()
{
    if (!FPickCables)
        return;
    QList<int> keys;
    // A result of zero or less leaves the list as it is. Otherwise the picked keys are searched
    // together with the filters on the page, which CableSearch adds.
    if (FPickCables(keys) > 0)
        CableSearch(false, keys);
}

QWidget *TfrmCable::SearchBox() const
{
    return CablesSearchEd;
}

// Reads one cable afresh and returns whether it is still stored. True is returned even when the
// list has no row for it. A listed cable that is gone loses its row, and the user is told.
bool TfrmCable::RefreshListRow(int aCableSeqNo)
{
    const int row = FCables->RowOf(aCableSeqNo);
    // The empty filter lets the key alone decide, so a cable that no longer matches the filters on
    // the page is not mistaken for a deleted one.
    const auto query = ::getCableSearchQuery(GlobalData->Db->SDACCon(), {}, false, QList<int>{aCableSeqNo});
    query->open();
    if (!query->eof()) {
        if (row >= 0)
            FCables->Replace(row, {query->asInteger(0), query->asString(1), query->asString(2), query->asString(3),
                                   query->asString(4), query->asString(5)});
        return true;
    }
    if (row < 0)
        return false;
    // The name is taken before Remove, as the message needs it after the row has gone.
    const QString name = FCables->Row(row).CableName;
    FCables->Remove(row);
    SetCount(FCables->rowCount());
    InfoDlg(TranslateText(QStringLiteral("The cable %1 has been deleted by another user.")).arg(name));
    return false;
}

void TfrmCable::UpdateSelectedRow()
{
    if (!HasCurrentCable())
        return;
    // The row is found by the key of the loaded cable, not by the current index, so it is the
    // right one even if the list has been sorted or the selection has moved.
    const int row = FCables->RowOf(FCurrentCable->CABLE_SEQ_NO);
    if (row < 0)
        return;
    TCableListRow values = FCables->Row(row);
    values.CableName = FCurrentCable->CABLE_NAME;
    values.Description = FCurrentCable->DESCRIPTION;
    values.CableStatus = FCurrentCable->CABLE_STATUS;
    values.CableType = FCurrentCable->CABLE_TYPE;
    FCables->Replace(row, values);
}

void TfrmCable::ShowNewCable(int aSeqNo)
{
    // The load comes first because the new list row is built from FCurrentCable. If nothing was
    // loaded, no row is added.
    ShowCableData(aSeqNo);
    if (!HasCurrentCable())
        return;
    FCables->Append({aSeqNo, FCurrentCable->CABLE_NAME, FCurrentCable->DESCRIPTION, FCurrentCable->SEGREGATION_CODE,
                     FCurrentCable->CABLE_STATUS, FCurrentCable->CABLE_TYPE});
    SetCount(FCables->rowCount());
    // The cable is already on the page, so the selection signals are held back to keep their
    // handlers from reacting to this change of row.
    const QSignalBlocker blocker(List()->selectionModel());
    List()->setCurrentIndex(FCables->index(FCables->rowCount() - 1, 0));
}

void TfrmCable::ShowRowAfterDelete(int aRow)
{
    if (FCables->rowCount() == 0) {
        ShowEmptySearch();
        return;
    }
    // Keeps the position within the rows that remain: with 5 rows left, aRow 5 becomes 4, and aRow
    // -1 becomes 0. The empty list has to be handled before this, since its upper limit would be
    // -1.
    List()->setCurrentIndex(FCables->index(std::min(std::max(aRow, 0), FCables->rowCount() - 1), 0));
    // Called outright, so the load does not depend on the line above raising a selection change.
    LoadSelectedCable();
}
