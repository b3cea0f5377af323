#include "uFrmCable.h"

#include "AccessRights.h"
#include "Cable.h"
#include "CableCalcPanel.h"
#include "CableDetailStore.h"
#include "CableEntry.h"
#include "CableListModel.h"
#include "CableStatusPanel.h"
#include "CableWiringPanel.h"
#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "Cable_Via.h"
#include "CommentDialog.h"
#include "DbCableGlandTable.h"
#include "DbCableTagTable.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "DrumSelectDlg.h"
#include "GlandDlg.h"
#include "LookUpDlg.h"
#include "TagDocDlg.h"
#include "TagSelectDlg.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbNodeTable.h"
#include "DbProjectTable.h"
#include "DbFuncSystemTable.h"
#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "NewItemDlg.h"
#include "NodeSelectDlg.h"
#include "PageWidgets.h"
#include "SegregationLookup.h"
#include "StringUtils.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "uFrmCableRouting.h"

#include <QComboBox>
#include <QGridLayout>
#include <QListWidget>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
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

QString Len(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}

// Room for a usual name, so that a field is not squeezed behind the buttons beside it.
void KeepRoomForName(QLineEdit *aEdit)
{
    aEdit->setMinimumWidth(aEdit->fontMetrics().averageCharWidth() * 14);
}

QLineEdit *ReadOnlyEdit(const QByteArray &aName)
{
    return NewReadOnlyEdit(QString::fromLatin1(aName));
}

QComboBox *CodeCombo(const char *aName)
{
    auto *combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(aName));
    return combo;
}

template <class Click>
QPushButton *Button(const QByteArray &aName, const char *aCaption, Click &&aClick)
{
    QPushButton *button = NewButton(QString::fromLatin1(aName), QString::fromLatin1(aCaption));
    QObject::connect(button, &QPushButton::clicked, button, std::forward<Click>(aClick));
    return button;
}

// A jump button holds one arrow: no wider than it needs, so the fields beside it keep the room.
void MakeCompact(QPushButton *aButton)
{
    aButton->setMaximumWidth(aButton->fontMetrics().horizontalAdvance(aButton->text()) + 24);
}

QString CableSizeText(const TCable_Spec &aSpec)
{
    const QString diameter = Len(aSpec.O_diam);
    return aSpec.GetDimensionAsStr() + QStringLiteral(" mm\u00b2  /  ") + diameter + QLatin1Char('x') + diameter
           + QStringLiteral(" = ") + QString::number(qint64(aSpec.O_diam * aSpec.O_diam)) + QStringLiteral(" mm\u00b2");
}

QString CableSizeHint(const TCable_Spec &aSpec)
{
    return QStringLiteral("Cable Spec Code: ") + aSpec.Cable_Spec_Code + QStringLiteral("\nOverall diam(mm): ")
           + Len(aSpec.O_diam) + QStringLiteral("\nBlock size(mm): ") + Len(aSpec.Block_Width) + QLatin1Char('x')
           + Len(aSpec.Block_Depth) + QStringLiteral("\nWeight(kg/m): ") + Len(aSpec.Weight);
}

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
    LoadCodeCombos(false);
    AskReportFileName = [this](const QString &aFolder, const QString &aName) {
        return AskReportFileNameDialog(aFolder, aName);
    };
    LoadCableDataTimer = new QTimer(this);
    LoadCableDataTimer->setObjectName(QStringLiteral("LoadCableDataTimer"));
    LoadCableDataTimer->setInterval(LoadCableDelayMs);
    LoadCableDataTimer->setSingleShot(true);
    connect(LoadCableDataTimer, &QTimer::timeout, this, [this] { RunAction([this] { LoadSelectedCable(); }); });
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
    DataLayout()->addWidget(BuildCableDataGroup());
    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("CableTabs"));
    StatusPanel = new TCableStatusPanel;
    CalcPanel = new TCableCalcPanel;
    // The main tab scrolls rather than squeeze its groups below their size on a small screen.
    auto *mainScroll = new QScrollArea;
    mainScroll->setWidgetResizable(true);
    mainScroll->setFrameShape(QFrame::NoFrame);
    mainScroll->setWidget(BuildMainTab());
    Tabs->addTab(mainScroll, QStringLiteral("Main"));
    Tabs->addTab(StatusPanel, QStringLiteral("Status"));
    FrmCableRouting = new TfrmCableRouting;
    Tabs->addTab(FrmCableRouting, QStringLiteral("Route load"));
    WiringPanel = new TCableWiringPanel;
    WiringPanel->EditConnRemark = [this] { ConnRemarkClick(); };
    WiringPanel->TerminationReport = [this] { CreateCableReport(rt_term); };
    Tabs->addTab(WiringPanel, QStringLiteral("Wiring"));
    Tabs->addTab(CalcPanel, QStringLiteral("Calculations"));
    Tabs->setCurrentIndex(0);
    DataLayout()->addWidget(Tabs, 1);
    ConnectRoutingPanel();
    StatusPanel->StatusChanged = [this] {
        edStatus->setText(FCurrentCable ? FCurrentCable->CABLE_STATUS : QString());
        UpdateSelectedRow();
        FrmCableRouting->EnableButtons();
    };
    connect(cbCableType, &QComboBox::currentTextChanged, this, [this] {
        ShowCableTypeTexts();
        btnShowType->setEnabled(!TrimText(cbCableType->currentText()).isEmpty());
    });
}

QWidget *TfrmCable::BuildCableDataGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable data"));
    group->setObjectName(QStringLiteral("CableDataGroup"));
    auto *grid = new QGridLayout(group);
    edCableName = ReadOnlyEdit("edCableName");
    btnChangeName = Button("btnChangeName", "Change name", [this] { ChangeNameClick(); });
    edDescription = new QLineEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edStatus = ReadOnlyEdit("edStatus");
    edSegregation = ReadOnlyEdit("edSegregation");
    cbCableType = new QComboBox;
    cbCableType->setObjectName(QStringLiteral("cbCableType"));
    btnShowType = Button("btnShowType", "Show type", [this] { ShowTypeClick(); });
    btnDocuments = Button("btnDocuments", "Documents...", [this] { DocumentsClick(); });
    lblTypeDescription = new QLabel;
    lblCableSize = new QLabel;
    lblCableSize->setObjectName(QStringLiteral("lblCableSize"));
    cbProject = CodeCombo("cbProject");
    cbContractor = CodeCombo("cbContractor");
    cbDiscipline = CodeCombo("cbDiscipline");
    cbSystem = CodeCombo("cbSystem");
    edRemark = ReadOnlyEdit("edRemark");
    btnRemark = Button("btnRemark", "...", [this] { RemarkClick(); });
    cbInstallationMethod = new QComboBox;
    cbInstallationMethod->setObjectName(QStringLiteral("cbInstallationMethod"));
    lblInstallationMethod = new QLabel(QStringLiteral("Reference installation method"));
    lblFillLoad = new QLabel;
    lblFillLoad->setObjectName(QStringLiteral("lblFillLoad"));
    lblWeightLoad = new QLabel;
    lblWeightLoad->setObjectName(QStringLiteral("lblWeightLoad"));
    const auto caption = [&](const char *aText, int aRow, int aColumn) {
        auto *label = new QLabel(QString::fromLatin1(aText));
        label->setProperty("englishText", QString::fromLatin1(aText));
        FCaptionLabels << label;
        grid->addWidget(label, aRow, aColumn);
    };
    caption("Cable name", 0, 0);
    KeepRoomForName(edCableName);
    auto *name = new QHBoxLayout;
    name->addWidget(edCableName, 1);
    name->addWidget(btnChangeName);
    name->addWidget(btnDocuments);
    grid->addLayout(name, 0, 1, 1, 2);
    caption("Description", 1, 0);
    grid->addWidget(edDescription, 1, 1, 1, 2);
    caption("Cable status", 2, 0);
    grid->addWidget(edStatus, 2, 1, 1, 2);
    caption("Segregation", 3, 0);
    grid->addWidget(edSegregation, 3, 1, 1, 2);
    caption("Cable type", 4, 0);
    auto *type = new QHBoxLayout;
    type->addWidget(cbCableType, 1);
    type->addWidget(btnShowType);
    grid->addLayout(type, 4, 1, 1, 2);
    grid->addWidget(lblTypeDescription, 5, 1, 1, 2);
    caption("Cable size / Area", 6, 0);
    grid->addWidget(lblCableSize, 6, 1, 1, 2);
    caption("Project", 0, 3);
    grid->addWidget(cbProject, 0, 4);
    caption("Contractor", 1, 3);
    grid->addWidget(cbContractor, 1, 4);
    caption("Discipline", 2, 3);
    grid->addWidget(cbDiscipline, 2, 4);
    caption("System", 3, 3);
    grid->addWidget(cbSystem, 3, 4);
    caption("Remark", 4, 3);
    auto *remark = new QHBoxLayout;
    remark->addWidget(edRemark, 1);
    remark->addWidget(btnRemark);
    grid->addLayout(remark, 4, 4);
    grid->addWidget(lblInstallationMethod, 5, 3);
    grid->addWidget(cbInstallationMethod, 5, 4);
    grid->addWidget(lblFillLoad, 6, 3);
    grid->addWidget(lblWeightLoad, 6, 4);
    return group;
}

QWidget *TfrmCable::BuildMainTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("MainTab"));
    auto *grid = new QGridLayout(tab);
    grid->addWidget(BuildEndGroup(0, QStringLiteral("From")), 0, 0);
    grid->addWidget(BuildEndGroup(1, QStringLiteral("To")), 0, 1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(BuildLengthsGroup());
    middle->addWidget(CalcPanel->CorrectionGroup);
    middle->addWidget(CalcPanel->CurrentGroup);
    middle->addStretch(1);
    grid->addLayout(middle, 0, 2);
    grid->addWidget(StatusPanel->OperationGroup, 1, 0);
    grid->addWidget(BuildViaNodesGroup(), 1, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(BuildAuditGroup());
    right->addWidget(BuildDrumGroup());
    grid->addLayout(right, 1, 2);
    grid->setRowStretch(2, 1);
    return tab;
}

QGroupBox *TfrmCable::BuildEndGroup(int aEnd, const QString &aTitle)
{
    TEndFields &end = Ends[aEnd];
    const QString side = aEnd == 0 ? QStringLiteral("From") : QStringLiteral("To");
    const auto name = [&](const char *aWhat) { return (QString::fromLatin1(aWhat) + side).toLatin1(); };
    auto *group = new QGroupBox(aTitle);
    auto *form = new QFormLayout(group);
    end.Node = new QLineEdit;
    end.Node->setObjectName(QString::fromLatin1(name("edNode")));
    end.FindNode = Button(name("btnFindNode"), "Find...", [this, aEnd] { FindNodeClick(aEnd == 0); });
    end.JumpNode = Button(name("btnJumpNode"), ">", [this, aEnd] {
        if (JumpToNode && !TrimText(Ends[aEnd].Node->text()).isEmpty())
            JumpToNode(TrimText(Ends[aEnd].Node->text()));
    });
    KeepRoomForName(end.Node);
    MakeCompact(end.JumpNode);
    auto *node = new QHBoxLayout;
    node->addWidget(end.Node, 1);
    node->addWidget(end.FindNode);
    node->addWidget(end.JumpNode);
    form->addRow(QStringLiteral("Node"), node);
    end.TaraLen = new QLineEdit;
    end.TaraLen->setObjectName(QString::fromLatin1(name("edTaraLen")));
    form->addRow(QStringLiteral("Tara length [m]"), end.TaraLen);
    auto *gland = new QGroupBox(QStringLiteral("Cable Gland"));
    auto *glandForm = new QFormLayout(gland);
    end.GlandType = ReadOnlyEdit(name("edGlandType"));
    end.GlandSize = ReadOnlyEdit(name("edGlandSize"));
    end.ClearGland = Button(name("btnClearGland"), "Clear", [this, aEnd] { ClearGlandClick(aEnd == 0); });
    end.SelectGland = Button(name("btnSelectGland"), "Select...", [this, aEnd] { SelectGlandClick(aEnd == 0); });
    glandForm->addRow(QStringLiteral("Type"), end.GlandType);
    glandForm->addRow(QStringLiteral("Size"), end.GlandSize);
    auto *glandButtons = new QHBoxLayout;
    glandButtons->addWidget(end.ClearGland);
    glandButtons->addWidget(end.SelectGland);
    glandForm->addRow(glandButtons);
    form->addRow(gland);
    auto *tag = new QGroupBox(QStringLiteral("Tag"));
    auto *tagForm = new QFormLayout(tag);
    end.Tag = ReadOnlyEdit(name("edTag"));
    end.TagLocation = ReadOnlyEdit(name("edTagLocation"));
    end.TagDescription = ReadOnlyEdit(name("edTagDescription"));
    end.ClearTag = Button(name("btnClearTag"), "Clear", [this, aEnd] { ClearTagClick(aEnd == 0); });
    end.SelectTag = Button(name("btnSelectTag"), "Select...", [this, aEnd] { SelectTagClick(aEnd == 0); });
    end.JumpTag = Button(name("btnJumpTag"), ">", [this, aEnd] {
        if (JumpToEquipProc && !TrimText(Ends[aEnd].Tag->text()).isEmpty())
            JumpToEquipProc(TrimText(Ends[aEnd].Tag->text()));
    });
    MakeCompact(end.JumpTag);
    tagForm->addRow(QStringLiteral("Tag"), end.Tag);
    tagForm->addRow(QStringLiteral("Location"), end.TagLocation);
    tagForm->addRow(QStringLiteral("Description"), end.TagDescription);
    auto *tagButtons = new QHBoxLayout;
    for (QPushButton *button : {end.ClearTag, end.SelectTag, end.JumpTag})
        tagButtons->addWidget(button);
    tagForm->addRow(tagButtons);
    form->addRow(tag);
    return group;
}

QGroupBox *TfrmCable::BuildLengthsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable lengths [m]"));
    auto *form = new QFormLayout(group);
    edMaxLen = new QLineEdit;
    edEstimatedLen = new QLineEdit;
    edRoutedLen = ReadOnlyEdit("edRoutedLen");
    edRoutedTaraLen = ReadOnlyEdit("edRoutedTaraLen");
    edPulledLen = new QLineEdit;
    edInstalledLen = new QLineEdit;
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"Maximum", edMaxLen},   {"Estimated", edEstimatedLen}, {"Routed", edRoutedLen},
        {"Routed + Tara", edRoutedTaraLen}, {"Pulled", edPulledLen}, {"Installed", edInstalledLen}};
    for (const auto &[caption, edit] : rows) {
        if (edit->objectName().isEmpty())
            edit->setObjectName(QStringLiteral("edLen_") + QString::fromLatin1(caption));
        form->addRow(QString::fromLatin1(caption), edit);
    }
    return group;
}

QGroupBox *TfrmCable::BuildAuditGroup()
{
    auto *group = new QGroupBox;
    auto *form = new QFormLayout(group);
    edCreatedDate = ReadOnlyEdit("edCreatedDate");
    edCreatedBy = ReadOnlyEdit("edCreatedBy");
    edUpdatedDate = ReadOnlyEdit("edUpdatedDate");
    edUpdatedBy = ReadOnlyEdit("edUpdatedBy");
    AddFieldRows(form, {{"Created date", edCreatedDate},
                        {"Created by", edCreatedBy},
                        {"Updated date", edUpdatedDate},
                        {"Updated by", edUpdatedBy}});
    return group;
}

QGroupBox *TfrmCable::BuildViaNodesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Via nodes"));
    auto *layout = new QHBoxLayout(group);
    lstViaNodes = new QListWidget;
    lstViaNodes->setObjectName(QStringLiteral("lstViaNodes"));
    layout->addWidget(lstViaNodes, 1);
    auto *buttons = new QVBoxLayout;
    btnViaAdd = Button("btnViaAdd", "Add...", [this] { AddViaNodeClick(); });
    btnViaRemove = Button("btnViaRemove", "Remove", [this] { RemoveViaNodeClick(); });
    btnViaUp = Button("btnViaUp", "Up", [this] { MoveViaNode(-1); });
    btnViaDown = Button("btnViaDown", "Down", [this] { MoveViaNode(1); });
    for (QPushButton *button : {btnViaAdd, btnViaRemove, btnViaUp, btnViaDown})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return group;
}

QGroupBox *TfrmCable::BuildDrumGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Cable drum"));
    auto *form = new QFormLayout(group);
    edDrum = ReadOnlyEdit("edDrum");
    form->addRow(QStringLiteral("Name"), edDrum);
    btnDrumClear = Button("btnDrumClear", "Clear", [this] {
        edDrum->clear();
        FCableDrum = -1;
    });
    btnDrumSelect = Button("btnDrumSelect", "Select...", [this] { SelectDrumClick(); });
    btnDrumJump = Button("btnDrumJump", ">", [this] {
        if (JumpToDrum && !TrimText(edDrum->text()).isEmpty())
            JumpToDrum(TrimText(edDrum->text()));
    });
    MakeCompact(btnDrumJump);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btnDrumClear, btnDrumSelect, btnDrumJump})
        buttons->addWidget(button);
    form->addRow(buttons);
    return group;
}

void TfrmCable::ConnectRoutingPanel()
{
    FrmCableRouting->UpdateParentCableLength = [this] { UpdateRoutedLengthFields(); };
    FrmCableRouting->SaveCableData = [this] { return ValidateAndSaveCable(); };
    FrmCableRouting->SetCableRouted = [this](bool aValue) { SetRouted(aValue); };
    FrmCableRouting->CableIRMChanged = [this] { return InstallationMethodChanged(); };
    FrmCableRouting->SaveCableIRM = [this] { SaveInstallationMethod(); };
    FrmCableRouting->ShowCableData = [this] { ShowCurrentCableData(); };
    FrmCableRouting->ShowCableStatusData = [this](int) {
        StatusPanel->ShowStatusData();
        edStatus->setText(FCurrentCable ? FCurrentCable->CABLE_STATUS : QString());
        UpdateSelectedRow();
    };
    FrmCableRouting->SetCurrentDbCableData(nullptr);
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
    if (cbProject)
        LoadCodeCombos(aKeepOld);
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
    FrmCableRouting->SetCurrentDbCableData(nullptr);
    StatusPanel->SetCable(nullptr);
    FCurrentCable.reset();
    FViaNodes.clear();
    FViaNodeNames.clear();
    FIsRouted = false;
    FFromTag = FToTag = 0;
    FFromGland = FToGland = FCableDrum = -1;
    FWireListCount = 0;
    FFromWireConnected = FToWireConnected = false;
    for (QLineEdit *edit : Tabs->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(edit->parent()))
            edit->clear();
    for (QLineEdit *edit : {edCableName, edDescription, edStatus, edSegregation, edRemark})
        edit->clear();
    for (QComboBox *combo : {cbCableType, cbProject, cbContractor, cbDiscipline, cbSystem})
        combo->setCurrentIndex(-1);
    cbInstallationMethod->setCurrentIndex(-1);
    for (QLabel *label : {lblTypeDescription, lblCableSize, lblFillLoad, lblWeightLoad})
        label->clear();
    lstViaNodes->clear();
    ShowDocumentPicture();
    FrmCableRouting->ClearAll();
    StatusPanel->Reset();
    StatusPanel->ShowOperationStatus();
    CalcPanel->Clear();
    WiringPanel->ShowWiring(nullptr);
}

void TfrmCable::LoadCodeCombos(bool aKeepOld)
{
    QComboBox *const combos[] = {cbProject, cbContractor, cbDiscipline, cbSystem};
    QStringList kept;
    for (QComboBox *combo : combos)
        kept << GetComboTextBeforeTab(combo);
    const QString keptType = cbCableType->currentText();
    const int keptMethod = cbInstallationMethod->currentIndex();
    for (QComboBox *combo : combos)
        combo->clear();
    cbCableType->clear();
    cbInstallationMethod->clear();
    const QStringList &methods = InstallationMethodNames();
    for (int i = 0; i < methods.size(); ++i)
        cbInstallationMethod->addItem(methods.at(i), i - 1);
    if (!Connected())
        return;
    TDbObj &db = *GlobalData->Db;
    const QStringList items[] = {db.Table<TDbProjectTable>().LoadTableToCb(true),
                                 db.Table<TDbContractorTable>().LoadTableToCb(true),
                                 db.Table<TDbDisciplineTable>().LoadTableToCb(true),
                                 db.Table<TDbFuncSystemTable>().LoadTableToCb(true)};
    for (int i = 0; i < 4; ++i) {
        combos[i]->addItem(QString());
        combos[i]->addItems(items[i]);
    }
    QStringList types;
    for (const auto &entry : GlobalData->DicCableTypeCache())
        types << entry.second->Cable_Type;
    SortStringsNatural(types);
    cbCableType->addItems(types);
    if (!aKeepOld)
        return;
    for (int i = 0; i < 4; ++i)
        SelectComboItemByText(combos[i], kept.at(i));
    cbCableType->setCurrentText(keptType);
    cbInstallationMethod->setCurrentIndex(keptMethod);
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
    TDbObj &db = *GlobalData->Db;
    try {
        FCurrentCable = db.Table<TDbCableTagTable>().GetBySeqNo(aCableSeqNo);
        if (FCurrentCable) {
            FViaNodeNames.clear();
            for (const TCableDetailStore::TViaNode &node : TCableDetailStore(db).ViaNodes(aCableSeqNo)) {
                FViaNodes << node.NodeSeqNo;
                FViaNodeNames << node.NodeNo;
            }
            FIsRouted = db.Table<TDbCableTable>().UsedRouted(aCableSeqNo);
        }
        RefreshListRow(aCableSeqNo);
    } catch (const std::exception &error) {
        FCurrentCable.reset();
        ErrorDlg(QStringLiteral("The cable could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!FCurrentCable) {
        ReportMode(false, false);
        return;
    }
    FrmCableRouting->SetCurrentDbCableData(FCurrentCable.get());
    StatusPanel->SetCable(FCurrentCable.get());
    FillCableData();
    SetEditModeRouted();
    emit cableLoaded(aCableSeqNo);
}

void TfrmCable::ShowCurrentCableData()
{
    if (HasCurrentCable())
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);
}

void TfrmCable::FillCableData()
{
    TDbCableTag &cable = *FCurrentCable;
    edCableName->setText(cable.CABLE_NAME);
    edDescription->setText(cable.DESCRIPTION);
    edStatus->setText(cable.CABLE_STATUS);
    const TSegregationCache &segregations = GlobalData->DicSegregationCache();
    const auto segregation = segregations.find(cable.SEGREGATION_CODE);
    edSegregation->setText(cable.SEGREGATION_CODE + QStringLiteral("  ")
                           + (segregation != segregations.end() ? segregation->second->Description : QString()));
    edRemark->setText(cable.GetRemarkOneString());
    SelectComboItemByText(cbProject, cable.PROJECT_CODE);
    SelectComboItemByText(cbContractor, cable.CONTRACTOR_CODE);
    SelectComboItemByText(cbDiscipline, cable.DISCIPLINE_CODE);
    SelectComboItemByText(cbSystem, cable.SYSTEM_NO);
    cbCableType->setCurrentIndex(cbCableType->findText(cable.CABLE_TYPE, Qt::MatchFixedString));
    cbInstallationMethod->setCurrentIndex(cbInstallationMethod->findData(cable.INSTALLATION_REFERENCE_METHOD));
    FillEnds();
    bool fillExceeded = false;
    bool weightExceeded = false;
    FrmCableRouting->ShowRouting(cable.CABLE_SEQ_NO, fillExceeded, weightExceeded);
    FillLengths();
    ShowCableTypeTexts();
    StatusPanel->ShowStatusData();
    FillRouteLoad(fillExceeded, weightExceeded);
    StatusPanel->ShowOperationStatus();
    edCreatedDate->setText(cable.Modify.GetInsertedDateAsStr());
    edCreatedBy->setText(cable.Modify.INSERTED_BY);
    edUpdatedDate->setText(cable.Modify.GetUpdatedDateAsStr());
    edUpdatedBy->setText(cable.Modify.UPDATED_BY);
    FillViaNodes();
    FillWiring();
    ShowDocumentPicture();
    btnRemark->setEnabled(true);
    edDrum->setText(cable.CABLE_DRUM_NAME);
    FCableDrum = cable.CABLE_DRUM_SEQ_NO > 0 ? cable.CABLE_DRUM_SEQ_NO : -1;
}

void TfrmCable::FillEnds()
{
    const TDbCableTag &cable = *FCurrentCable;
    const struct {
        const QString &node, &tag, &location, &description, &glandType, &glandSize;
        double tara;
        int gland;
    } ends[2] = {{cable.FROM_NODE_NO, cable.FROM_TAG_NO, cable.FROM_TAG_LOC, cable.FROM_TAG_DESC,
                  cable.FROM_GLAND_TYPE, cable.FROM_GLAND_SIZE, cable.FROM_TARA_LEN, cable.FROM_GLAND_SEQ_NO},
                 {cable.TO_NODE_NO, cable.TO_TAG_NO, cable.TO_TAG_LOC, cable.TO_TAG_DESC, cable.TO_GLAND_TYPE,
                  cable.TO_GLAND_SIZE, cable.TO_TARA_LEN, cable.TO_GLAND_SEQ_NO}};
    for (int i = 0; i < 2; ++i) {
        TEndFields &fields = Ends[i];
        if (!ends[i].node.isEmpty())
            fields.Node->setText(ends[i].node);
        fields.TaraLen->setText(Len(ends[i].tara));
        fields.Tag->setText(ends[i].tag);
        fields.TagLocation->setText(ends[i].location);
        fields.TagDescription->setText(ends[i].description);
        const bool hasGland = ends[i].gland >= 1;
        fields.GlandType->setText(hasGland ? ends[i].glandType : QString());
        fields.GlandSize->setText(hasGland ? ends[i].glandSize : QString());
        (i == 0 ? FFromGland : FToGland) = hasGland ? ends[i].gland : -1;
    }
    FFromTag = std::max(cable.FROM_TAG_SEQ_NO, 0);
    FToTag = std::max(cable.TO_TAG_SEQ_NO, 0);
}

void TfrmCable::FillLengths()
{
    const TDbCableTag &cable = *FCurrentCable;
    edMaxLen->setText(Len(cable.MAX_LEN));
    edEstimatedLen->setText(Len(cable.ESTIMATED_LEN));
    edPulledLen->setText(Len(cable.PULLED_LEN));
    edInstalledLen->setText(Len(cable.INSTALLED_LEN));
    UpdateRoutedLengthFields();
}

void TfrmCable::UpdateRoutedLengthFields()
{
    if (!HasCurrentCable())
        return;
    const TDbCableTag &cable = *FCurrentCable;
    const double routedTara = std::max(cable.ROUTED_LEN, 0.0) + std::max(cable.FROM_TARA_LEN, 0.0)
                              + std::max(cable.TO_TARA_LEN, 0.0);
    edRoutedLen->setText(FEditMode ? QStringLiteral("-") : Len(cable.ROUTED_LEN));
    edRoutedTaraLen->setText(FEditMode ? QStringLiteral("-") : Len(routedTara));
    CalcPanel->SetLengths(edEstimatedLen->text(), edPulledLen->text(), edInstalledLen->text(), routedTara);
    CalcPanel->Recalculate();
}

void TfrmCable::ShowCableTypeTexts()
{
    lblTypeDescription->clear();
    lblCableSize->clear();
    lblCableSize->setToolTip(QString());
    CalcPanel->Resistance = CalcPanel->Reactance = CalcPanel->TempCo = 0;
    double rating = 0;
    if (Connected()) {
        const TCable_TypeCache &types = GlobalData->DicCableTypeCache();
        const auto type = types.find(TCable_TypeCache::KeyOf(cbCableType->currentText()));
        const TCable_SpecCache &specs = GlobalData->DicCable_Spec();
        const auto spec = type != types.end() ? specs.find(type->second->Cable_Spec_Seq_No) : specs.end();
        if (type != types.end())
            lblTypeDescription->setText(type->second->Description);
        if (spec != specs.end()) {
            const TCable_Spec &s = *spec->second;
            lblCableSize->setText(CableSizeText(s));
            lblCableSize->setToolTip(CableSizeHint(s));
            CalcPanel->Resistance = s.Resistance_80;
            CalcPanel->Reactance = s.Reactance;
            CalcPanel->TempCo = s.Temp_Co;
            rating = s.Current_Rating;
        }
    }
    if (HasCurrentCable() && !FEditMode)
        CalcPanel->Fill(*FCurrentCable, rating);
    CalcPanel->Recalculate();
}

void TfrmCable::FillRouteLoad(bool aFillExceeded, bool aWeightExceeded)
{
    const auto show = [](QLabel *aLabel, const QString &aText, bool aRed) {
        aLabel->setText(TranslateText(aText));
        aLabel->setStyleSheet(aRed ? QStringLiteral("color: red;") : QString());
    };
    if (!FIsRouted) {
        show(lblFillLoad, QStringLiteral("Cable is not routed"), false);
        lblWeightLoad->clear();
        return;
    }
    show(lblFillLoad, aFillExceeded ? QStringLiteral("Route fill load is exceeded!") : QStringLiteral("Route fill load ok"),
         aFillExceeded);
    show(lblWeightLoad,
         aWeightExceeded ? QStringLiteral("Route weight load is exceeded!") : QStringLiteral("Route weight load ok"),
         aWeightExceeded);
}

void TfrmCable::FillViaNodes()
{
    lstViaNodes->clear();
    for (int i = 0; i < FViaNodes.size(); ++i)
        lstViaNodes->addItem(FViaNodeNames.value(i).isEmpty() ? QString::number(FViaNodes.at(i)) : FViaNodeNames.at(i));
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

void TfrmCable::SetEditMode(bool aValue)
{
    if (aValue && !FEditMode && HasCurrentCable() && !MayEditCurrentCable())
        return;
    const bool wasEditing = FEditMode;
    TObjectPage::SetEditMode(aValue);
    const bool rights = HasNormalAccess();
    const bool edit = aValue && rights;
    const bool site = aValue && (rights || HasServiceEditAccess());
    for (QLineEdit *field : {edDescription, Ends[0].TaraLen, Ends[1].TaraLen, edMaxLen, edEstimatedLen})
        SetEditReadOnly(field, !edit);
    for (QLineEdit *field : {Ends[0].Node, Ends[1].Node})
        SetEditReadOnly(field, true);
    for (QLineEdit *field : {edPulledLen, edInstalledLen})
        SetEditReadOnly(field, !site);
    CalcPanel->SetEditable(edit);
    for (QComboBox *combo : {cbCableType, cbProject, cbContractor, cbDiscipline, cbSystem})
        combo->setEnabled(edit);
    for (QPushButton *button : {btnChangeName, btnDrumClear, btnDrumSelect, Ends[0].ClearTag, Ends[1].ClearTag,
                                Ends[0].SelectTag, Ends[1].SelectTag, Ends[0].ClearGland, Ends[1].ClearGland,
                                Ends[0].SelectGland, Ends[1].SelectGland})
        button->setEnabled(edit);
    btnRemark->setEnabled(HasCurrentCable());
    btnDrumJump->setEnabled(!edit);
    for (const TEndFields &end : Ends) {
        end.JumpNode->setEnabled(!aValue);
        end.JumpTag->setEnabled(!aValue);
    }
    StatusPanel->SetOperationEditable(edit);
    WiringPanel->SetEditMode(aValue);
    FrmCableRouting->EditMode = aValue;
    FrmCableRouting->EnableButtons();
    SetEditModeRouted();
    UpdateRoutedLengthFields();
    // The status tab shows a cable's statuses when it is shown and while it is edited.
    if (HasCurrentCable() && aValue != wasEditing) {
        if (aValue)
            StatusPanel->ShowStatusData();
        else
            StatusPanel->Reset();
    }
}

void TfrmCable::SetEditModeRouted()
{
    const bool allowed = HasNormalAccess() && FEditMode && !FIsRouted;
    cbInstallationMethod->setEnabled(allowed);
    for (QPushButton *button : {Ends[0].FindNode, Ends[1].FindNode, btnViaAdd, btnViaRemove, btnViaUp, btnViaDown})
        button->setEnabled(allowed);
    lblInstallationMethod->setToolTip(allowed ? QString() : TranslateText(QStringLiteral("Cannot be changed on routed cable")));
}

void TfrmCable::SetRouted(bool aValue)
{
    FIsRouted = aValue;
    SetEditModeRouted();
}

int TfrmCable::SelectedMethod() const
{
    const QVariant method = cbInstallationMethod->currentData();
    return method.isValid() ? method.toInt() : -1;
}

bool TfrmCable::InstallationMethodChanged() const
{
    return HasCurrentCable() && SelectedMethod() != FCurrentCable->INSTALLATION_REFERENCE_METHOD;
}

void TfrmCable::SaveInstallationMethod()
{
    if (!HasCurrentCable())
        return;
    const QString error = TCableDetailStore(*GlobalData->Db).SaveInstallationMethod(FCurrentCable->CABLE_SEQ_NO,
                                                                                   SelectedMethod());
    if (!error.isEmpty()) {
        ErrorDlg(error);
        return;
    }
    FCurrentCable->INSTALLATION_REFERENCE_METHOD = SelectedMethod();
}

bool TfrmCable::GetCableData(TDbCableTag &aCable) const
{
    if (!HasCurrentCable())
        return false;
    aCable.CABLE_NAME = TrimText(edCableName->text());
    aCable.CABLE_TYPE = TrimText(cbCableType->currentText());
    aCable.INSTALLATION_REFERENCE_METHOD = SelectedMethod();
    aCable.DESCRIPTION = TrimText(edDescription->text());
    const TDbNodeTable &nodes = GlobalData->Db->Table<TDbNodeTable>();
    aCable.FROM_NODE_NO = TrimText(Ends[0].Node->text());
    aCable.TO_NODE_NO = TrimText(Ends[1].Node->text());
    const std::unique_ptr<TDbNode> from = aCable.FROM_NODE_NO.isEmpty() ? nullptr : nodes.Get(aCable.FROM_NODE_NO);
    const std::unique_ptr<TDbNode> to = aCable.TO_NODE_NO.isEmpty() ? nullptr : nodes.Get(aCable.TO_NODE_NO);
    aCable.FROM_NODE_SEQ_NO = from ? from->NODE_SEQ_NO : 0;
    aCable.TO_NODE_SEQ_NO = to ? to->NODE_SEQ_NO : 0;
    aCable.FROM_TAG_SEQ_NO = FFromTag;
    aCable.TO_TAG_SEQ_NO = FToTag;
    aCable.FROM_GLAND_SEQ_NO = FFromGland;
    aCable.TO_GLAND_SEQ_NO = FToGland;
    TCableNumberTexts texts;
    texts.FromTaraLen = Ends[0].TaraLen->text();
    texts.ToTaraLen = Ends[1].TaraLen->text();
    texts.MaxLen = edMaxLen->text();
    texts.EstimatedLen = edEstimatedLen->text();
    texts.PulledLen = edPulledLen->text();
    texts.InstalledLen = edInstalledLen->text();
    CalcPanel->GetTexts(texts);
    TCableEntry::ReadNumbers(texts, aCable);
    aCable.PHASES = CalcPanel->Phases();
    aCable.PROJECT_CODE = GetComboTextBeforeTab(cbProject);
    aCable.CONTRACTOR_CODE = GetComboTextBeforeTab(cbContractor);
    aCable.DISCIPLINE_CODE = GetComboTextBeforeTab(cbDiscipline);
    aCable.SYSTEM_NO = GetComboTextBeforeTab(cbSystem);
    aCable.CABLE_DRUM_SEQ_NO = FCableDrum;
    return true;
}

bool TfrmCable::ValidateObject()
{
    if (!HasCurrentCable())
        return true;    // nothing shown, nothing to check
    if (!Connected()) {
        // Without the database every node would look unknown.
        ErrorDlg(TranslateText(QStringLiteral("The cable could not be saved")) + QStringLiteral(": ")
                 + TranslateText(QStringLiteral("The project database is not connected.")));
        return false;
    }
    TDbCableTag &cable = *FCurrentCable;
    {
        // A node that could not be looked up is no unknown node: say what failed instead.
        const TDbErrorCapture failures;
        GetCableData(cable);
        if (const QString failure = failures.Last(); !failure.isEmpty()) {
            ErrorDlg(TranslateText(QStringLiteral("The cable could not be saved")) + QStringLiteral(": ") + failure);
            return false;
        }
    }
    const bool fromUnknown = !cable.FROM_NODE_NO.isEmpty() && cable.FROM_NODE_SEQ_NO <= 0;
    const bool toUnknown = !cable.TO_NODE_NO.isEmpty() && cable.TO_NODE_SEQ_NO <= 0;
    const std::optional<TCableRefusal> refusal = TCableEntry::Validate(cable, fromUnknown, toUnknown);
    if (!refusal)
        return true;
    UserInterface().message(TranslateText(refusal->Text) + refusal->Field, refusal->Kind);
    if (refusal->FocusCorrectionFactor)
        CalcPanel->edCorrFactor->setFocus();
    return false;
}

bool TfrmCable::ValidateAndSaveCable()
{
    return ValidateObject() && SaveCable();
}

bool TfrmCable::SaveCable()
{
    if (!HasCurrentCable() || !(HasNormalAccess() || HasServiceEditAccess()))
        return false;
    const QString error = TCableDetailStore(*GlobalData->Db).Save(*FCurrentCable, FViaNodes, HasNormalAccess());
    if (!error.isEmpty()) {
        ErrorDlg(TranslateText(QStringLiteral("The cable could not be saved")) + QStringLiteral(": ") + error);
        return false;
    }
    UpdateSelectedRow();
    ShowCableData(FCurrentCable->CABLE_SEQ_NO);
    return true;
}

bool TfrmCable::CableStored(int aCableSeqNo)
{
    const auto query = ::getCableSearchQuery(GlobalData->Db->SDACCon(), {}, false, QList<int>{aCableSeqNo});
    query->open();
    return !query->eof();
}

bool TfrmCable::MayEditCurrentCable()
{
    bool stored = true;
    try {
        stored = CableStored(FCurrentCable->CABLE_SEQ_NO);
    } catch (const std::exception &error) {
        ErrorDlg(QStringLiteral("The cable could not be read: %1").arg(QString::fromUtf8(error.what())));
        ReportMode(true, false);
        return false;
    }
    if (!stored)
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);   // says so, drops the row, leaves edit mode
    return stored;
}

bool TfrmCable::RefreshListRow(int aCableSeqNo)
{
    const int row = FCables->RowOf(aCableSeqNo);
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

void TfrmCable::NewCable()
{
    if (!HasNormalAccess())
        return;
    const int key = ShowNewItemDialog(nit_Cable);
    if (key > 0)
        ShowNewCable(key);
}

void TfrmCable::CopyCable()
{
    if (!HasCurrentCable() || !HasNormalAccess())
        return;
    QString name = FCurrentCable->CABLE_NAME;
    TCableDetailStore store(*GlobalData->Db);
    // A taken name is refused and asked again with the typed name, until a free one or Cancel.
    for (;;) {
        if (!InputTextDlg(TranslateText(QStringLiteral("Copy cable")), TranslateText(QStringLiteral("Enter name")),
                          TranslateText(QStringLiteral("Ok")), TranslateText(QStringLiteral("Cancel")), name, false,
                          true, true))
            return;
        name = TrimText(name).toUpper();
        if (name.isEmpty())
            return;
        if (!store.NameTaken(name))
            break;
        ErrorDlg(TranslateText(QStringLiteral("The name is already used")));
    }
    QString error;
    const int key = store.Copy(*FCurrentCable, name, error);
    if (key < 0) {
        ErrorDlg(error);
        return;
    }
    ShowNewCable(key);
}

void TfrmCable::ShowNewCable(int aSeqNo)
{
    ShowCableData(aSeqNo);
    if (!HasCurrentCable())
        return;
    FCables->Append({aSeqNo, FCurrentCable->CABLE_NAME, FCurrentCable->DESCRIPTION, FCurrentCable->SEGREGATION_CODE,
                     FCurrentCable->CABLE_STATUS, FCurrentCable->CABLE_TYPE});
    SetCount(FCables->rowCount());
    const QSignalBlocker blocker(List()->selectionModel());
    List()->setCurrentIndex(FCables->index(FCables->rowCount() - 1, 0));
}

void TfrmCable::DeleteCable()
{
    if (!HasCurrentCable() || !HasNormalAccess())
        return;
    const QString name = TrimText(edCableName->text());
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    const std::unique_ptr<TCable> stored = TCable_Utils::GetCableFromDb(con, name);
    if (!stored) {
        InfoDlg(TranslateText(QStringLiteral("Cable does not exists")));
        return;
    }
    if (TCable_Utils::IsCableRouted(con, stored->CABLE_SEQ_NO)) {
        InfoDlg(TranslateText(QStringLiteral("Can not delete cable. Cable is routed")));
        return;
    }
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QStringLiteral("%s"), name)))
        return;
    QString error;
    if (!TCableDetailStore(*GlobalData->Db).Delete(stored->CABLE_SEQ_NO, error)) {
        ErrorDlg(TranslateText(QStringLiteral("Delete failed")) + QStringLiteral(": ") + error);
        return;
    }
    const int row = FCables->RowOf(stored->CABLE_SEQ_NO);
    ClearAll();
    if (row >= 0)
        FCables->Remove(row);
    SetCount(FCables->rowCount());
    ShowRowAfterDelete(row);
}

void TfrmCable::ShowRowAfterDelete(int aRow)
{
    if (FCables->rowCount() == 0) {
        ShowEmptySearch();
        return;
    }
    List()->setCurrentIndex(FCables->index(std::min(std::max(aRow, 0), FCables->rowCount() - 1), 0));
    LoadSelectedCable();
}

void TfrmCable::ChangeNameClick()
{
    if (!FEditMode || !HasNormalAccess())
        return;
    QString name = edCableName->text();
    if (!InputTextDlg(TranslateText(QStringLiteral("New cable name")), TranslateText(QStringLiteral("Please enter new cable name")),
                      TranslateText(QStringLiteral("Ok")), TranslateText(QStringLiteral("Cancel")), name, false, false,
                      true))
        return;
    name = TrimText(name);
    if (name.isEmpty())
        return;
    if (name == TrimText(edCableName->text())) {
        InfoDlg(TranslateText(QStringLiteral("The cable name has not changed")));
        return;
    }
    // Another cable of that name in any letter case; the shown cable itself may change its case.
    const int other = TCable_Utils::GetCableSeqNo(GlobalData->Db->SDACCon(), name);
    if (other > 0 && other != FCurrentCable->CABLE_SEQ_NO) {
        InfoDlg(TranslateText(QStringLiteral("Cannot change name\nThe given name: ")) + name
                + TranslateText(QStringLiteral(" already exists in the database")));
        return;
    }
    edCableName->setText(name);
    FCurrentCable->CABLE_NAME = name;
}

void TfrmCable::FindNodeClick(bool aFrom)
{
    if (!HasCurrentCable())
        return;
    if (FIsRouted) {
        ErrorDlg(TranslateText(QStringLiteral("Can not change Nodes on a routed cable")));
        return;
    }
    QString name;
    QString location;
    if (!ShowNodeSelectDialog(name, location, this))
        return;
    TEndFields &end = Ends[aFrom ? 0 : 1];
    end.Node->setText(name);
    if (const std::unique_ptr<TDbNode> node = GlobalData->Db->Table<TDbNodeTable>().Get(name))
        end.Node->setToolTip(QStringLiteral("Location: %1\nX: %2 m\nY: %3 m\nZ: %4 m")
                                 .arg(node->LOCATION_CODE, Len(node->X), Len(node->Y), Len(node->Z)));
}

bool TfrmCable::EndHasConnectedWire(int aEnd) const
{
    return aEnd == 0 ? FFromWireConnected : FToWireConnected;
}

void TfrmCable::ClearTagClick(bool aFrom)
{
    const int index = aFrom ? 0 : 1;
    TEndFields &end = Ends[index];
    if (TrimText(end.Tag->text()).isEmpty())
        return;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Remove tag from cable?"))))
        return;
    int &tag = aFrom ? FFromTag : FToTag;
    if (tag > 0 && EndHasConnectedWire(index)) {
        InfoDlg(TranslateText(QStringLiteral("Can not remove tag, tag is connected to cable")));
        return;
    }
    end.Tag->clear();
    end.TagLocation->clear();
    end.TagDescription->clear();
    tag = 0;
}

void TfrmCable::ClearGlandClick(bool aFrom)
{
    TEndFields &end = Ends[aFrom ? 0 : 1];
    if (end.GlandType->text().isEmpty())
        return;
    if (!ConfirmDlg(TranslateText(QStringLiteral("Remove gland from cable?"))))
        return;
    (aFrom ? FFromGland : FToGland) = -1;
    end.GlandType->clear();
    end.GlandSize->clear();
}

void TfrmCable::SelectTagClick(bool aFrom)
{
    const int index = aFrom ? 0 : 1;
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    int &tag = aFrom ? FFromTag : FToTag;
    if (tag > 0 && EndHasConnectedWire(index)) {
        InfoDlg(TranslateText(QStringLiteral("Can not remove tag, tag is connected to cable")));
        return;
    }
    int chosen = -1;
    ShowTagSelectDialog(true, chosen);
    if (chosen <= 0)
        return;
    const std::unique_ptr<TDbTag> row = GlobalData->Db->Table<TDbTagTable>().GetBySeqNo(chosen);
    if (!row)
        return;
    TEndFields &end = Ends[index];
    end.Tag->setText(row->TAG_NO);
    end.TagLocation->setText(row->LOCATION_CODE);
    end.TagDescription->setText(row->DESCRIPTION);
    tag = row->TAG_SEQ_NO;
}

void TfrmCable::SelectGlandClick(bool aFrom)
{
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    const int index = aFrom ? 0 : 1;
    int gland = aFrom ? FFromGland : FToGland;
    if (ShowGlandDialog(true, gland)) {
        GlobalData->ResetCaches();
        if (LoadCodeTablesData)
            LoadCodeTablesData();
    }
    if (gland > 0)
        ShowGland(index, gland);
}

void TfrmCable::ShowGland(int aEnd, int aGlandSeqNo)
{
    // The gland may have been deleted in the editor: the end then has none.
    const std::unique_ptr<TDbCableGland> row = GlobalData->Db->Table<TDbCableGlandTable>().GetBySeqNo(aGlandSeqNo);
    TEndFields &end = Ends[aEnd];
    end.GlandType->setText(row ? row->GLAND_TYPE : QString());
    end.GlandSize->setText(row ? row->GLAND_SIZE : QString());
    (aEnd == 0 ? FFromGland : FToGland) = row ? row->GLAND_SEQ_NO : -1;
}

void TfrmCable::SelectDrumClick()
{
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    TDrumSelectDialog dialog(DialogOwnerWindow());
    dialog.CableType = TrimText(cbCableType->currentText());
    if (dialog.exec() != QDialog::Accepted || dialog.DrumSeqNo <= 0)
        return;
    edDrum->setText(dialog.DrumName);
    FCableDrum = dialog.DrumSeqNo;
}

void TfrmCable::ShowTypeClick()
{
    const QString type = TrimText(cbCableType->currentText());
    if (type.isEmpty())
        return;
    const bool changed = ShowLookUpDialog(ludt_cable_type, type, QString());
    GlobalData->ResetCaches();
    if (changed && LoadCodeTablesData)
        LoadCodeTablesData();
    if (HasCurrentCable() && !FEditMode)
        cbCableType->setCurrentIndex(cbCableType->findText(FCurrentCable->CABLE_TYPE, Qt::MatchFixedString));
    ShowCableTypeTexts();
}

void TfrmCable::DocumentsClick()
{
    if (!HasCurrentCable())
        return;
    ShowTagDocDialog(TCategory::caCable, FCurrentCable->CABLE_SEQ_NO);
    ShowDocumentPicture();
}

void TfrmCable::ShowDocumentPicture()
{
    bool linked = false;
    if (HasCurrentCable() && Connected()) {
        try {
            linked = GlobalData->Db->Table<TDbTagDocTable>().HasDoc(FCurrentCable->CABLE_SEQ_NO,
                                                                   TagDocCategory(TCategory::caCable));
        } catch (const std::exception &) {
            linked = false;   // the picture only hints; the dialog reports a failing read
        }
    }
    btnDocuments->setEnabled(HasCurrentCable());
    btnDocuments->setProperty("hasDocuments", linked);
    btnDocuments->setIcon(DocumentIcon(linked));
}

// The style draws its standard icons anew on each call; the page shows one with every cable.
const QIcon &TfrmCable::DocumentIcon(bool aLinked)
{
    QIcon &icon = FDocumentIcons[aLinked ? 1 : 0];
    if (icon.isNull())
        icon = style()->standardIcon(aLinked ? QStyle::SP_FileDialogContentsView : QStyle::SP_FileIcon);
    return icon;
}

bool TfrmCable::EditRemark(QString &aText) const
{
    if (!HasCurrentCable())
        return false;
    const bool mayEdit = FEditMode && (HasNormalAccess() || HasServiceAccess());
    return ShowCommentDialog(TranslateText(QStringLiteral("Remark")), !mayEdit, aText, 500) && mayEdit;
}

void TfrmCable::RemarkClick()
{
    if (HasCurrentCable() && EditRemark(FCurrentCable->REMARK))
        edRemark->setText(FCurrentCable->GetRemarkOneString());
}

void TfrmCable::ConnRemarkClick()
{
    if (HasCurrentCable() && EditRemark(FCurrentCable->CONN_REMARK))
        WiringPanel->edConnRemark->setText(FCurrentCable->CONN_REMARK);
}

void TfrmCable::FillWiring()
{
    WiringPanel->ShowWiring(FCurrentCable.get());
    FWireListCount = WiringPanel->WireCount();
    FFromWireConnected = WiringPanel->FromConnected();
    FToWireConnected = WiringPanel->ToConnected();
}

void TfrmCable::AddViaNodeClick()
{
    QString name;
    QString location;
    if (!ShowNodeSelectDialog(name, location, this))
        return;
    const std::unique_ptr<TDbNode> node = GlobalData->Db->Table<TDbNodeTable>().Get(name);
    if (!node)
        return;
    if (FViaNodes.contains(node->NODE_SEQ_NO)) {
        InfoDlg(TranslateText(QStringLiteral("Selected node is already on list")));
        return;
    }
    FViaNodes << node->NODE_SEQ_NO;
    FViaNodeNames << node->NODE_NO;
    lstViaNodes->addItem(node->NODE_NO);
}

void TfrmCable::RemoveViaNodeClick()
{
    const int row = lstViaNodes->currentRow();
    if (row < 0 || row >= FViaNodes.size())
        return;
    FViaNodes.removeAt(row);
    FViaNodeNames.removeAt(row);
    delete lstViaNodes->takeItem(row);
}

void TfrmCable::MoveViaNode(int aStep)
{
    const int row = lstViaNodes->currentRow();
    const int target = row + aStep;
    if (row < 0 || target < 0 || target >= FViaNodes.size())
        return;
    FViaNodes.swapItemsAt(row, target);
    FViaNodeNames.swapItemsAt(row, target);
    QListWidgetItem *item = lstViaNodes->takeItem(row);
    lstViaNodes->insertItem(target, item);
    lstViaNodes->setCurrentRow(target);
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
