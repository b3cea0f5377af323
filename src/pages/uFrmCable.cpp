/*
 * Shows one cable record across several tabs and switches that display between viewing and
 * editing. A row change starts a timer whose timeout loads the cable; ShowCableData then clears
 * the page, reads the record with its via nodes and routed flag, and fills the fields. The page
 * owns the record in FCurrentCable, while the routing and status panels hold plain pointers to it,
 * so they must be given nullptr before it is destroyed. The panels report back through callbacks
 * set while the page is built. SetEditMode decides from access rights what can be changed, and
 * FIsRouted additionally locks the installation method and via nodes.
 */
#include "uFrmCable.h"

#include "AccessRights.h"
#include "Cable.h"
#include "CableCalcPanel.h"
#include "CableDetailStore.h"
#include "CableListModel.h"
#include "CableStatusPanel.h"
#include "CableWiringPanel.h"
#include "Cable_Spec.h"
#include "Cable_Type.h"
#include "CommentDialog.h"
#include "DbCableTagTable.h"
#include "DbTagDocTable.h"
#include "DrumSelectDlg.h"
#include "LookUpDlg.h"
#include "TagDocDlg.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbProjectTable.h"
#include "DbFuncSystemTable.h"
#include "DbTypesRoutines.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "NewItemDlg.h"
#include "StringUtils.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "uFrmCableRouting.h"

#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Milliseconds the selection must rest on a row before its cable is loaded.
constexpr int LoadCableDelayMs = 175;

QString CableSizeText(const TCable_Spec &aSpec)
{
    // The cable is treated as a square block of its overall diameter. The area is cut to whole
    // mm², not rounded: a diameter of 12.5 gives 156.25, shown as 156.
    const QString diameter = FormatFloat3(aSpec.O_diam);
    return aSpec.GetDimensionAsStr() + QStringLiteral(" mm\u00b2  /  ") + diameter + QLatin1Char('x') + diameter
           + QStringLiteral(" = ") + QString::number(qint64(aSpec.O_diam * aSpec.O_diam)) + QStringLiteral(" mm\u00b2");
}

QString CableSizeHint(const TCable_Spec &aSpec)
{
    return QStringLiteral("Cable Spec Code: ") + aSpec.Cable_Spec_Code + QStringLiteral("\nOverall diam(mm): ")
           + FormatFloat3(aSpec.O_diam) + QStringLiteral("\nBlock size(mm): ") + FormatFloat3(aSpec.Block_Width)
           + QLatin1Char('x') + FormatFloat3(aSpec.Block_Depth) + QStringLiteral("\nWeight(kg/m): ")
           + FormatFloat3(aSpec.Weight);
}
} // namespace

TfrmCable::TfrmCable(QWidget *aParent)
    : TObjectPage(aParent)
{
    setObjectName(QStringLiteral("frmCable"));
    BuildSearch();
    BuildDataPanel();
    // The combos must exist by now, so this follows BuildDataPanel. The installation methods are
    // filled even when no project is connected.
    LoadCodeCombos(false);
    AskReportFileName = [this](const QString &aFolder, const QString &aName) {
        return AskReportFileNameDialog(aFolder, aName);
    };
    LoadCableDataTimer = new QTimer(this);
    LoadCableDataTimer->setObjectName(QStringLiteral("LoadCableDataTimer"));
    LoadCableDataTimer->setInterval(LoadCableDelayMs);
    // Starting a running single-shot timer restarts its delay, so a quick series of row changes
    // ends in one load, that of the last row.
    LoadCableDataTimer->setSingleShot(true);
    connect(LoadCableDataTimer, &QTimer::timeout, this, [this] { RunAction([this] { LoadSelectedCable(); }); });
    connect(List()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LoadCableDataTimer->start(); });
}

// Defined here because the header only forward-declares TDbCableTag, and the unique_ptr needs the
// complete type to delete it.
TfrmCable::~TfrmCable() = default;

// Creates the tabs and panels and ties the panels to the page. The handlers set here use edStatus
// and cbCableType, so both must have been created by the group builders before a handler can run.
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
    // The status text is read back from the shared record, then the list row and the routing
    // buttons follow, so that all three agree with the panel.
    StatusPanel->StatusChanged = [this] {
        edStatus->setText(FCurrentCable ? FCurrentCable->CABLE_STATUS : QString());
        UpdateSelectedRow();
        FrmCableRouting->EnableButtons();
    };
    // This signal also fires when code changes the selection, for example while a cable is filled
    // in or the page is cleared, not just when the user picks a type.
    connect(cbCableType, &QComboBox::currentTextChanged, this, [this] {
        ShowCableTypeTexts();
        btnShowType->setEnabled(!TrimText(cbCableType->currentText()).isEmpty());
    });
}

// The routing panel knows nothing of the page; it saves, reloads and reports its changes through
// these callbacks. SaveCableData passes on the result of the checked save, so the panel can tell a
// refused save from a written one.
void TfrmCable::ConnectRoutingPanel()
{
    FrmCableRouting->UpdateParentCableLength = [this] { UpdateRoutedLengthFields(); };
    FrmCableRouting->SaveCableData = [this] { return ValidateAndSaveCable(); };
    FrmCableRouting->SetCableRouted = [this](bool aValue) { SetRouted(aValue); };
    FrmCableRouting->CableIRMChanged = [this] { return InstallationMethodChanged(); };
    FrmCableRouting->SaveCableIRM = [this] { SaveInstallationMethod(); };
    FrmCableRouting->ShowCableData = [this] { ShowCurrentCableData(); };
    // The panel hands over a number that is not needed here, as the page shows the status of its
    // own current record.
    FrmCableRouting->ShowCableStatusData = [this](int) {
        StatusPanel->ShowStatusData();
        edStatus->setText(FCurrentCable ? FCurrentCable->CABLE_STATUS : QString());
        UpdateSelectedRow();
    };
    FrmCableRouting->SetCurrentDbCableData(nullptr);
}

void TfrmCable::Init()
{
    // Further calls do nothing, so results and selections survive when the page is opened again.
    // The flag is set last: if a step before it throws, the next call starts over.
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
    AdvGlowButtonFilter->setText(TranslateText(QStringLiteral("Filter")) + QStringLiteral("..."));
}

// Empties the page and drops the current record without writing anything. It does not leave edit
// mode; ShowCableData does that before calling it.
void TfrmCable::ClearAll()
{
    // A load still waiting would otherwise fill the page again shortly after it was cleared.
    LoadCableDataTimer->stop();
    // Both panels let go of the record before reset() destroys it; in the other order they would
    // hold a dangling pointer for a moment.
    FrmCableRouting->SetCurrentDbCableData(nullptr);
    StatusPanel->SetCable(nullptr);
    FCurrentCable.reset();
    FViaNodes.clear();
    FViaNodeNames.clear();
    FIsRouted = false;
    // No tag is 0, but no gland and no drum are -1. FillEnds and FillCableData keep to the same
    // values.
    FFromTag = FToTag = 0;
    FFromGland = FToGland = FCableDrum = -1;
    FWireListCount = 0;
    FFromWireConnected = FToWireConnected = false;
    // Covers every line edit in the tabs, so a new one there need not be listed. The inner edit of
    // an editable combo box is left out, since the combos are reset through their index below.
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
    // With the record gone this disables the documents button and shows the plain picture, without
    // a database query.
    ShowDocumentPicture();
    FrmCableRouting->ClearAll();
    StatusPanel->Reset();
    StatusPanel->ShowOperationStatus();
    CalcPanel->Clear();
    WiringPanel->ShowWiring(nullptr);
}

// Refills the code combos from the project's tables. With aKeepOld the earlier choices are noted
// first, because clear() loses them, and selected again at the end; a cable type that no longer
// exists then leaves the type combo without a selection.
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
    // Each item carries its list position minus one as data: the first method has -1, the second
    // 0, the fourth 2. FillCableData looks the stored method up by this data, so the order of the
    // names matters.
    for (int i = 0; i < methods.size(); ++i)
        cbInstallationMethod->addItem(methods.at(i), i - 1);
    if (!ProjectConnected())
        return;
    TDbObj &db = *GlobalData->Db;
    // The lists must stand in the same order as combos above, since both are walked with one
    // index.
    const QStringList items[] = {db.Table<TDbProjectTable>().LoadTableToCb(true),
                                 db.Table<TDbContractorTable>().LoadTableToCb(true),
                                 db.Table<TDbDisciplineTable>().LoadTableToCb(true),
                                 db.Table<TDbFuncSystemTable>().LoadTableToCb(true)};
    for (int i = 0; i < 4; ++i) {
        // The blank first entry lets the user choose no code.
        combos[i]->addItem(QString());
        combos[i]->addItems(items[i]);
    }
    QStringList types;
    for (const auto &entry : GlobalData->DicCableTypeCache())
        types << entry.second->Cable_Type;
    // The cache is ordered by its own keys, so the names are sorted for display.
    SortStringsNatural(types);
    cbCableType->addItems(types);
    // A filled combo selects its first type: no type is shown until a cable is.
    cbCableType->setCurrentIndex(aKeepOld ? cbCableType->findText(keptType) : -1);
    if (!aKeepOld)
        return;
    for (int i = 0; i < 4; ++i)
        SelectComboItemByText(combos[i], kept.at(i));
    cbInstallationMethod->setCurrentIndex(keptMethod);
}

// Loads a cable and shows it in view mode; values entered but not saved are lost. When the cable
// is missing or the read fails, the page stays empty, no panel gets a record and cableLoaded is
// not emitted.
void TfrmCable::ShowCableData(int aCableSeqNo)
{
    // Edit mode ends while the old record still exists, because SetEditMode updates fields and
    // panels from it.
    SetEditMode(false);
    ReportMode(true, false);
    ClearAll();
    TDbObj &db = *GlobalData->Db;
    try {
        FCurrentCable = db.Table<TDbCableTagTable>().GetBySeqNo(aCableSeqNo);
        if (FCurrentCable) {
            FViaNodeNames.clear();
            // Numbers and names are appended in pairs, so one index fits both lists.
            for (const TCableDetailStore::TViaNode &node : TCableDetailStore(db).ViaNodes(aCableSeqNo)) {
                FViaNodes << node.NodeSeqNo;
                FViaNodeNames << node.NodeNo;
            }
            FIsRouted = db.Table<TDbCableTable>().UsedRouted(aCableSeqNo);
        }
        // Runs for a cable that was not found too, so that its row can leave the list. If this
        // look-up throws, the record just read is dropped as well.
        RefreshListRow(aCableSeqNo);
    } catch (const std::exception &error) {
        FCurrentCable.reset();
        ErrorDlg(QStringLiteral("The cable could not be read: %1").arg(QString::fromUtf8(error.what())));
    }
    if (!FCurrentCable) {
        ReportMode(false, false);
        return;
    }
    // The panels need the record before FillCableData, which asks them to show the route and the
    // statuses. The pointers stay valid until ClearAll takes them back.
    FrmCableRouting->SetCurrentDbCableData(FCurrentCable.get());
    StatusPanel->SetCable(FCurrentCable.get());
    FillCableData();
    SetEditModeRouted();
    emit cableLoaded(aCableSeqNo);
}

void TfrmCable::ShowCurrentCableData()
{
    // The key is passed by value, so it outlives the record that ShowCableData destroys on its
    // way.
    if (HasCurrentCable())
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);
}

// Copies the record into the fields. It needs a current record that the routing and status panels
// already hold, and a page just emptied by ClearAll.
void TfrmCable::FillCableData()
{
    TDbCableTag &cable = *FCurrentCable;
    edCableName->setText(cable.CABLE_NAME);
    edDescription->setText(cable.DESCRIPTION);
    edStatus->setText(cable.CABLE_STATUS);
    const TSegregationCache &segregations = GlobalData->DicSegregationCache();
    // A code missing from the cache is still shown, just without a description.
    const auto segregation = segregations.find(cable.SEGREGATION_CODE);
    edSegregation->setText(cable.SEGREGATION_CODE + QStringLiteral("  ")
                           + (segregation != segregations.end() ? segregation->second->Description : QString()));
    edRemark->setText(cable.GetRemarkOneString());
    SelectComboItemByText(cbProject, cable.PROJECT_CODE);
    SelectComboItemByText(cbContractor, cable.CONTRACTOR_CODE);
    SelectComboItemByText(cbDiscipline, cable.DISCIPLINE_CODE);
    SelectComboItemByText(cbSystem, cable.SYSTEM_NO);
    // MatchFixedString ignores letter case, so a stored "abc" finds the type "ABC". A type that is
    // not listed gives -1 and leaves the combo empty.
    cbCableType->setCurrentIndex(cbCableType->findText(cable.CABLE_TYPE, Qt::MatchFixedString));
    cbInstallationMethod->setCurrentIndex(cbInstallationMethod->findData(cable.INSTALLATION_REFERENCE_METHOD));
    FillEnds();
    bool fillExceeded = false;
    bool weightExceeded = false;
    // The routing panel is shown first because it delivers the two flags that FillRouteLoad turns
    // into texts further down.
    FrmCableRouting->ShowRouting(cable.CABLE_SEQ_NO, fillExceeded, weightExceeded);
    FillLengths();
    // Called directly although the combo's signal may have done so already: that signal came
    // before the lengths were filled, and it does not come at all when the type is not listed.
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
    // Any drum number of 0 or below becomes -1, the page's mark for no drum.
    FCableDrum = cable.CABLE_DRUM_SEQ_NO > 0 ? cable.CABLE_DRUM_SEQ_NO : -1;
}

void TfrmCable::FillEnds()
{
    const TDbCableTag &cable = *FCurrentCable;
    // The members are references into the record, so both ends can be filled by one loop without
    // copying texts. The table must not outlive this call.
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
        fields.TaraLen->setText(FormatFloat3(ends[i].tara));
        fields.Tag->setText(ends[i].tag);
        fields.TagLocation->setText(ends[i].location);
        fields.TagDescription->setText(ends[i].description);
        // Gland numbers start at 1. For 0 or less the type and size are blanked, even if the
        // record holds texts, and the page remembers -1.
        const bool hasGland = ends[i].gland >= 1;
        fields.GlandType->setText(hasGland ? ends[i].glandType : QString());
        fields.GlandSize->setText(hasGland ? ends[i].glandSize : QString());
        (i == 0 ? FFromGland : FToGland) = hasGland ? ends[i].gland : -1;
    }
    // A negative tag number becomes 0, so the page has one value for an end without a tag.
    FFromTag = std::max(cable.FROM_TAG_SEQ_NO, 0);
    FToTag = std::max(cable.TO_TAG_SEQ_NO, 0);
}

void TfrmCable::FillLengths()
{
    const TDbCableTag &cable = *FCurrentCable;
    edMaxLen->setText(FormatFloat3(cable.MAX_LEN));
    edEstimatedLen->setText(FormatFloat3(cable.ESTIMATED_LEN));
    edPulledLen->setText(FormatFloat3(cable.PULLED_LEN));
    edInstalledLen->setText(FormatFloat3(cable.INSTALLED_LEN));
    // Comes last because it reads the estimated, pulled and installed lengths back from the fields
    // set above.
    UpdateRoutedLengthFields();
}

void TfrmCable::UpdateRoutedLengthFields()
{
    if (!HasCurrentCable())
        return;
    const TDbCableTag &cable = *FCurrentCable;
    // Negative parts count as 0 so they cannot shorten the sum: a routed length of 120 with tara
    // lengths of 2.5 and -1 gives 122.5.
    const double routedTara = std::max(cable.ROUTED_LEN, 0.0) + std::max(cable.FROM_TARA_LEN, 0.0)
                              + std::max(cable.TO_TARA_LEN, 0.0);
    // While editing, both routed lengths show a dash, but the calculation below still gets the
    // number.
    edRoutedLen->setText(FEditMode ? QStringLiteral("-") : FormatFloat3(cable.ROUTED_LEN));
    edRoutedTaraLen->setText(FEditMode ? QStringLiteral("-") : FormatFloat3(routedTara));
    // The three lengths are taken from the fields rather than the record, so values just typed
    // count before they are saved.
    CalcPanel->SetLengths(edEstimatedLen->text(), edPulledLen->text(), edInstalledLen->text(), routedTara);
    CalcPanel->Recalculate();
}

// Follows the selected type to its cable spec and shows the texts and electrical values found
// there. Runs for a changed selection, after a cable is filled in and after the type table was
// open.
void TfrmCable::ShowCableTypeTexts()
{
    lblTypeDescription->clear();
    lblCableSize->clear();
    lblCableSize->setToolTip(QString());
    // Zeroed first so that an unknown type or a missing spec does not leave the previous type's
    // values in the calculation.
    CalcPanel->Resistance = CalcPanel->Reactance = CalcPanel->TempCo = 0;
    double rating = 0;
    if (ProjectConnected()) {
        const TCable_TypeCache &types = GlobalData->DicCableTypeCache();
        const auto type = types.find(TCable_TypeCache::KeyOf(cbCableType->currentText()));
        const TCable_SpecCache &specs = GlobalData->DicCable_Spec();
        // Without a type the spec search is skipped and yields end(), so the missing type is not
        // dereferenced.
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
    // In view mode the panel is filled from the stored cable and the rating. While editing it is
    // just recalculated with the new type values, without going back to the stored record.
    if (HasCurrentCable() && !FEditMode)
        CalcPanel->Fill(*FCurrentCable, rating);
    else
        CalcPanel->Recalculate();
}

void TfrmCable::FillRouteLoad(bool aFillExceeded, bool aWeightExceeded)
{
    // The empty style sheet matters: it removes the red left by the cable shown before.
    const auto show = [](QLabel *aLabel, const QString &aText, bool aRed) {
        aLabel->setText(TranslateText(aText));
        aLabel->setStyleSheet(aRed ? QStringLiteral("color: red;") : QString());
    };
    // The load flags mean nothing without a route, so they are ignored here and the weight line
    // stays empty.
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
    // A node without a name is listed by its number, such as "57". value(i) gives an empty text
    // past the end of the names, so at(i) is reached just for positions that exist.
    for (int i = 0; i < FViaNodes.size(); ++i)
        lstViaNodes->addItem(FViaNodeNames.value(i).isEmpty() ? QString::number(FViaNodes.at(i)) : FViaNodeNames.at(i));
}

// Switches fields, buttons and panels together. Being in edit mode does not by itself make a field
// editable; the user's rights decide that for each group.
void TfrmCable::SetEditMode(bool aValue)
{
    // Checked just on entering edit mode, as the cable may have been deleted since it was shown.
    // Leaving edit mode is not refused here.
    if (aValue && !FEditMode && HasCurrentCable() && !MayEditCurrentCable())
        return;
    // Noted before the base class is called, so that the end of this method can tell a real change
    // from a repeated call, which must not reset the status tab.
    const bool wasEditing = FEditMode;
    TObjectPage::SetEditMode(aValue);
    const bool rights = HasNormalAccess();
    const bool edit = aValue && rights;
    // Users with service edit access but no normal access can enter the pulled and installed
    // lengths; the other fields below stay locked for them.
    const bool site = aValue && (rights || HasServiceEditAccess());
    for (QLineEdit *field : {edDescription, Ends[0].TaraLen, Ends[1].TaraLen, edMaxLen, edEstimatedLen})
        SetEditReadOnly(field, !edit);
    // Node numbers are not typed in either mode; their buttons are handled in SetEditModeRouted.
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
    // Available in view mode too, where the remark dialog opens read-only.
    btnRemark->setEnabled(HasCurrentCable());
    btnDrumJump->setEnabled(!edit);
    for (const TEndFields &end : Ends) {
        end.JumpNode->setEnabled(!aValue);
        end.JumpTag->setEnabled(!aValue);
    }
    StatusPanel->SetOperationEditable(edit);
    WiringPanel->SetEditMode(aValue);
    // The panel's flag must be set before EnableButtons, so that its buttons follow the new mode.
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
    // The method and the nodes are locked while the cable is routed, even for a user who may edit
    // everything else.
    const bool allowed = HasNormalAccess() && FEditMode && !FIsRouted;
    cbInstallationMethod->setEnabled(allowed);
    for (QPushButton *button : {Ends[0].FindNode, Ends[1].FindNode, btnViaAdd, btnViaRemove, btnViaUp, btnViaDown})
        button->setEnabled(allowed);
    lblInstallationMethod->setToolTip(allowed ? QString() : TranslateText(QStringLiteral("Cannot be changed on routed cable")));
}

void TfrmCable::SetRouted(bool aValue)
{
    FIsRouted = aValue;
    // The cable may be routed or unrouted during editing, so the affected controls are switched at
    // once.
    SetEditModeRouted();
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
    // The dialog starts with the present name and writes the typed one back into this variable,
    // which is why a refused name appears again in the next round.
    QString name = FCurrentCable->CABLE_NAME;
    TCableDetailStore store(*GlobalData->Db);
    // A taken name is refused and asked again with the typed name, until a free one or Cancel.
    for (;;) {
        if (!InputTextDlg(TranslateText(QStringLiteral("Copy cable")), TranslateText(QStringLiteral("Enter name")),
                          TranslateText(QStringLiteral("Ok")), TranslateText(QStringLiteral("Cancel")), name, false,
                          true, true))
            return;
        // Trimmed and put in capitals before the check, so "w-10a " is tested and stored as
        // "W-10A".
        name = TrimText(name).toUpper();
        if (name.isEmpty())
            return;
        if (!store.NameTaken(name))
            break;
        ErrorDlg(TranslateText(QStringLiteral("The name is already used")));
    }
    QString error;
    // A negative key means the copy failed and error holds the reason. The copy is made from the
    // record in memory, before ShowNewCable replaces it.
    const int key = store.Copy(*FCurrentCable, name, error);
    if (key < 0) {
        ErrorDlg(error);
        return;
    }
    ShowNewCable(key);
}

// Deletes after three checks: the cable is still in the database, it is not routed, and the user
// confirms. The page and the list change once the database has deleted it.
void TfrmCable::DeleteCable()
{
    if (!HasCurrentCable() || !HasNormalAccess())
        return;
    const QString name = TrimText(edCableName->text());
    const QSqlDatabase con = GlobalData->Db->SDACCon();
    // Looked up again by name, so the routed check and the delete work with the stored key rather
    // than the record in memory.
    const std::unique_ptr<TCable> stored = TCable_Utils::GetCableFromDb(con, name);
    if (!stored) {
        InfoDlg(TranslateText(QStringLiteral("Cable does not exists")));
        return;
    }
    if (TCable_Utils::IsCableRouted(con, stored->CABLE_SEQ_NO)) {
        InfoDlg(TranslateText(QStringLiteral("Can not delete cable. Cable is routed")));
        return;
    }
    // The translated sentence uses %s as its placeholder, so the name is put in with replace() and
    // not with arg().
    if (!ConfirmDlg(TranslateText(QStringLiteral("Delete this item : %s ?")).replace(QStringLiteral("%s"), name)))
        return;
    QString error;
    if (!TCableDetailStore(*GlobalData->Db).Delete(stored->CABLE_SEQ_NO, error)) {
        ErrorDlg(TranslateText(QStringLiteral("Delete failed")) + QStringLiteral(": ") + error);
        return;
    }
    // The row is found before the page and list change; it is -1 when the cable is not in the
    // present search result.
    const int row = FCables->RowOf(stored->CABLE_SEQ_NO);
    ClearAll();
    if (row >= 0)
        FCables->Remove(row);
    SetCount(FCables->rowCount());
    ShowRowAfterDelete(row);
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
    // This comparison respects letter case, so changing "w-10" to "W-10" counts as a new name and
    // goes on to the next check.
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
    // The name goes into both the field and the record in memory. Cancelling reads the record
    // again and so brings back the old name.
    edCableName->setText(name);
    FCurrentCable->CABLE_NAME = name;
}

void TfrmCable::SelectDrumClick()
{
    if (!HasCurrentCable() || !FEditMode || !HasNormalAccess())
        return;
    TDrumSelectDialog dialog(DialogOwnerWindow());
    dialog.CableType = TrimText(cbCableType->currentText());
    // A dialog accepted without a valid drum changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.DrumSeqNo <= 0)
        return;
    edDrum->setText(dialog.DrumName);
    // Just the page's own drum number changes here; the record keeps its drum for now.
    FCableDrum = dialog.DrumSeqNo;
}

void TfrmCable::ShowTypeClick()
{
    const QString type = TrimText(cbCableType->currentText());
    if (type.isEmpty())
        return;
    const bool changed = ShowLookUpDialog(ludt_cable_type, type, QString());
    // The caches are dropped before the combos and texts are loaded again, since both read from
    // them and would show old types.
    GlobalData->ResetCaches();
    if (changed && LoadCodeTablesData)
        LoadCodeTablesData();
    // Reloading may have changed the selection, so in view mode the cable's own type is selected
    // again. While editing, the user's choice is left alone.
    if (HasCurrentCable() && !FEditMode)
        cbCableType->setCurrentIndex(cbCableType->findText(FCurrentCable->CABLE_TYPE, Qt::MatchFixedString));
    // The type's description or spec may have changed under the same name, in which case the combo
    // sends no signal.
    ShowCableTypeTexts();
}

void TfrmCable::DocumentsClick()
{
    if (!HasCurrentCable())
        return;
    ShowTagDocDialog(TCategory::caCable, FCurrentCable->CABLE_SEQ_NO);
    // Links may have been added or removed in the dialog.
    ShowDocumentPicture();
}

void TfrmCable::ShowDocumentPicture()
{
    bool linked = false;
    if (HasCurrentCable() && ProjectConnected()) {
        try {
            linked = GlobalData->Db->Table<TDbTagDocTable>().HasDoc(FCurrentCable->CABLE_SEQ_NO,
                                                                   TagDocCategory(TCategory::caCable));
        } catch (const std::exception &) {
            linked = false;   // the picture only hints; the dialog reports a failing read
        }
    }
    btnDocuments->setEnabled(HasCurrentCable());
    // Keeps the result as a property on the button, where it can be read without comparing icons.
    btnDocuments->setProperty("hasDocuments", linked);
    btnDocuments->setIcon(DocumentIcon(linked));
}

// The style draws its standard icons anew on each call; the page shows one with every cable.
const QIcon &TfrmCable::DocumentIcon(bool aLinked)
{
    // Each of the two pictures is fetched on first use and kept for later cables.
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
    // The dialog stands first in the condition so that it opens for reading too; mayEdit then
    // makes the result false for a user who may just read.
    return ShowCommentDialog(TranslateText(QStringLiteral("Remark")), !mayEdit, aText, 500) && mayEdit;
}

void TfrmCable::RemarkClick()
{
    // The dialog gets the record's own remark, so an accepted text is already in the record and
    // the field just shows it on one line.
    if (HasCurrentCable() && EditRemark(FCurrentCable->REMARK))
        edRemark->setText(FCurrentCable->GetRemarkOneString());
}

void TfrmCable::ConnRemarkClick()
{
    // Works like RemarkClick, but the field belongs to the wiring panel.
    if (HasCurrentCable() && EditRemark(FCurrentCable->CONN_REMARK))
        WiringPanel->edConnRemark->setText(FCurrentCable->CONN_REMARK);
}

void TfrmCable::FillWiring()
{
    WiringPanel->ShowWiring(FCurrentCable.get());
    // Copied after ShowWiring, because the panel's counts and connection flags belong to the cable
    // it showed last.
    FWireListCount = WiringPanel->WireCount();
    FFromWireConnected = WiringPanel->FromConnected();
    FToWireConnected = WiringPanel->ToConnected();
}

void TfrmCable::ButtonCancelClick()
{
    if (HasCurrentCable()) {
        // Reading the cable again discards the entered values and ends edit mode, so nothing has
        // to be undone field by field.
        ShowCableData(FCurrentCable->CABLE_SEQ_NO);
        return;
    }
    // Without a cable there is nothing to reload, so edit mode is ended here directly.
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
