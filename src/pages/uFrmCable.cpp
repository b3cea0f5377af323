#include "uFrmCable.h"

#include "CableListModel.h"
#include "DbCableTagTable.h"
#include "GlobalData.h"
#include "SegregationLookup.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "uFrmCableRouting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int LoadCableDelayMs = 175;

// The captions of the data panel's fields, in the order FillDataPanel gives their values.
const char *const kDataCaptions[] = {"Cable name", "Description", "Cable type", "Segregation code", "Cable status",
                                     "From node", "To node"};

bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

// The code of a combo item: its data, empty for the first (no filter) item.
QString ComboCode(const QComboBox *aCombo)
{
    return aCombo->currentData().toString();
}

void SelectByData(QComboBox *aCombo, const QString &aCode)
{
    const int index = aCode.isEmpty() ? 0 : aCombo->findData(aCode);
    aCombo->setCurrentIndex(std::max(index, 0));
}

// Restores the redraw of a view however the block that locked it ends.
class TUpdateBracket
{
public:
    explicit TUpdateBracket(QWidget *aWidget) : FWidget(aWidget) { FWidget->setUpdatesEnabled(false); }
    ~TUpdateBracket() { FWidget->setUpdatesEnabled(true); }
    TUpdateBracket(const TUpdateBracket &) = delete;
    TUpdateBracket &operator=(const TUpdateBracket &) = delete;

private:
    QWidget *FWidget;
};
} // namespace

TfrmCable::TfrmCable(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("frmCable"));
    BuildSearch();
    BuildDataPanel();
    LoadCableDataTimer = new QTimer(this);
    LoadCableDataTimer->setObjectName(QStringLiteral("LoadCableDataTimer"));
    LoadCableDataTimer->setInterval(LoadCableDelayMs);
    LoadCableDataTimer->setSingleShot(true);
    connect(LoadCableDataTimer, &QTimer::timeout, this, [this] { LoadSelectedCable(); });
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LoadCableDataTimer->start(); });
}

TfrmCable::~TfrmCable() = default;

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
        auto *label = new QLabel(QString::fromLatin1(caption));
        label->setProperty("englishText", QString::fromLatin1(caption));
        FCaptionLabels << label;
        SearchFields()->addRow(label, field);
        OfferSearch(field);
    }
    SearchButton()->setObjectName(QStringLiteral("btnCablesSearch"));
    AdvGlowButtonFilter = new QPushButton(QStringLiteral("Filter..."));
    AdvGlowButtonFilter->setObjectName(QStringLiteral("AdvGlowButtonFilter"));
    AdvGlowButtonFilter->setVisible(false);
    connect(AdvGlowButtonFilter, &QPushButton::clicked, this, [this] { FilterButtonClick(); });
    SearchButtons()->insertWidget(1, AdvGlowButtonFilter);
    AddSearchControl(AdvGlowButtonFilter);

    FCables = new TCableListModel(this);
    FCables->SegregationSortOrder = SegregationSortOrderFromCache();
    List()->setModel(FCables);
    List()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView *header = List()->header();
    header->setSectionsMovable(true);
    header->setMinimumSectionSize(40);
    const int widths[] = {100, 150, 65, 60, 70};
    for (int column = 0; column < TCableListModel::ColumnCount; ++column)
        header->resizeSection(column, widths[column]);
    LoadDataToComboboxes(false);
}

void TfrmCable::BuildDataPanel()
{
    auto *group = new QGroupBox(QStringLiteral("Cable"));
    group->setObjectName(QStringLiteral("CableDataGroup"));
    FDataFields = new QFormLayout(group);
    for (const char *caption : kDataCaptions) {
        auto *label = new QLabel(QString::fromLatin1(caption));
        label->setProperty("englishText", QString::fromLatin1(caption));
        FCaptionLabels << label;
        auto *value = new QLabel;
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        FDataLabels << value;
        FDataFields->addRow(label, value);
    }
    DataLayout()->addWidget(group);
    DataLayout()->addStretch(1);
    FrmCableRouting = new TfrmCableRouting(this);
    DataLayout()->addWidget(FrmCableRouting);
}

void TfrmCable::Init()
{
    if (FormInitialized)
        return;
    ClearAll();
    LoadDataToComboboxes(false);
    FCables->Clear();
    SetCount(0);
    FormInitialized = true;
}

void TfrmCable::LoadTexts()
{
    TObjectPage::LoadTexts();
    SearchGroup()->setTitle(TranslateText(QStringLiteral("Search cables")));
    for (QLabel *label : FCaptionLabels)
        label->setText(TranslateText(label->property("englishText").toString()));
    AdvGlowButtonFilter->setText(TranslateText(QStringLiteral("Filter")) + QStringLiteral("..."));
}

void TfrmCable::LoadDataToComboboxes(bool aKeepOld)
{
    LoadSegregations(aKeepOld ? ComboCode(cbSegregation) : QString());
    LoadStatuses(aKeepOld ? ComboCode(cbCableStatus) : QString());
}

void TfrmCable::LoadSegregations(const QString &aKeep)
{
    cbSegregation->clear();
    cbSegregation->addItem(QString(), QString());
    if (Connected()) {
        std::vector<const TSegregation *> rows;
        for (const auto &entry : GlobalData->DicSegregationCache())
            rows.push_back(entry.second.get());
        std::sort(rows.begin(), rows.end(), [](const TSegregation *aA, const TSegregation *aB) {
            if (aA->Sort_Order != aB->Sort_Order)
                return aA->Sort_Order < aB->Sort_Order;
            return aA->Segregation_Code < aB->Segregation_Code;
        });
        for (const TSegregation *row : rows)
            cbSegregation->addItem(row->Segregation_Code + QStringLiteral("  ") + row->Description, row->Segregation_Code);
    }
    SelectByData(cbSegregation, aKeep);
}

void TfrmCable::LoadStatuses(const QString &aKeep)
{
    cbCableStatus->clear();
    cbCableStatus->addItem(QString(), QString());
    if (Connected()) {
        const TCodeTableList &statuses = GlobalData->Db->CableStatusList;
        for (qsizetype i = 0; i < statuses.CodeList.size(); ++i)
            cbCableStatus->addItem(statuses.CodeList.at(i) + QLatin1Char(' ') + statuses.DescList.value(i),
                                   statuses.CodeList.at(i));
    }
    SelectByData(cbCableStatus, aKeep);
}

void TfrmCable::ClearAll()
{
    LoadCableDataTimer->stop();
    FCurrentCable.reset();
    for (QLabel *value : FDataLabels)
        value->clear();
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
    return {CablesSearchEd->text(), ComboCode(cbSegregation), ComboCode(cbCableStatus)};
}

std::unique_ptr<TQvxSQLQuery> TfrmCable::getCableSearchQuery(bool aUseLike,
                                                             const std::optional<QList<int>> &aCableSeqNoList) const
{
    return ::getCableSearchQuery(GlobalData->Db->SDACCon(), Filter(), aUseLike, aCableSeqNoList);
}

void TfrmCable::CableSearch(bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList)
{
    if (!Connected())
        return;
    {
        const TUpdateBracket bracket(List());
        try {
            const std::unique_ptr<TQvxSQLQuery> query = getCableSearchQuery(aUseLike, aCableSeqNoList);
            query->open();
            FCables->Fill(*query);
        } catch (const std::exception &error) {
            FCables->Clear();
            ErrorDlg(QStringLiteral("The cables could not be searched: %1").arg(QString::fromUtf8(error.what())));
        }
        SetCount(FCables->rowCount());
        const QHeaderView *header = List()->header();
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
    const QModelIndex current = List()->currentIndex();
    if (!current.isValid() || !List()->selectionModel()->isRowSelected(current.row(), {}))
        return;
    ShowCableData(FCables->Row(current.row()).CableSeqNo);
}

void TfrmCable::ShowCableData(int aCableSeqNo)
{
    SetEditMode(false);
    ReportMode(true, false);
    ClearAll();
    try {
        FCurrentCable = GlobalData->Db->Table<TDbCableTagTable>().GetBySeqNo(aCableSeqNo);
    } catch (const std::exception &error) {
        ErrorDlg(QStringLiteral("The cable could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!FCurrentCable) {
        ReportMode(false, false);
        return;
    }
    FillDataPanel();
    emit cableLoaded(aCableSeqNo);
}

void TfrmCable::FillDataPanel()
{
    const TDbCableTag &cable = *FCurrentCable;
    const QString values[] = {cable.CABLE_NAME, cable.DESCRIPTION, cable.CABLE_TYPE, cable.SEGREGATION_CODE,
                              cable.CABLE_STATUS, cable.FROM_NODE_NO, cable.TO_NODE_NO};
    for (int i = 0; i < FDataLabels.size(); ++i)
        FDataLabels.at(i)->setText(values[i]);
}

void TfrmCable::JumpToCable(const QString &aName)
{
    Init();
    ClearSearch();
    CablesSearchEd->setText(aName);
    ClearAll();
    CableSearch(false);
}

void TfrmCable::SetPickCables(std::function<int(QList<int> &)> aPicker)
{
    FPickCables = std::move(aPicker);
    AdvGlowButtonFilter->setVisible(bool(FPickCables));
}

void TfrmCable::FilterButtonClick()
{
    if (!FPickCables)
        return;
    QList<int> keys;
    if (FPickCables(keys) > 0)
        CableSearch(false, keys);
}

QWidget *TfrmCable::SearchBox() const
{
    return CablesSearchEd;
}

// Creating, copying, deleting and writing a cable come with the cable's detail panel.
void TfrmCable::NewCable() {}
void TfrmCable::CopyCable() {}
void TfrmCable::DeleteCable() {}

bool TfrmCable::SaveCable()
{
    return true;
}

void TfrmCable::ButtonCancelClick()
{
    if (HasCurrentCable()) {
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);
        return;
    }
    SetEditMode(false);
    ReportMode(false, false);
}

bool TfrmCable::HasCurrentCable() const
{
    return FCurrentCable != nullptr;
}

void TfrmCable::FreeCurrent()
{
    ClearAll();
}

void TfrmCable::RefreshObject()
{
    if (HasCurrentCable())
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);
}
