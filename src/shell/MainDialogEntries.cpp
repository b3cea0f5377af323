#include "MainDialogEntries.h"

#include "CableBatchDlg.h"
#include "CheckDataDlg.h"
#include "DbStatesticsDlg.h"
#include "EquBatchDlg.h"
#include "GlandDlg.h"
#include "ImportFromGaugeraDlg.h"
#include "ImportFromPlandorDlg.h"
#include "LookUpDlg.h"
#include "MainWindowActions.h"
#include "NewPassWordDlg.h"
#include "NodeBatchDlg.h"
#include "ProjectOpener.h"
#include "ReportHelpUnit.h"
#include "SecurityDlg.h"
#include "SegmentBatchDlg.h"
#include "uFrmCableSpec.h"
#include "uFrmCableWayType.h"
#include "uFrmCopyProject.h"
#include "uFrmGenerateImportSheet.h"
#include "uFrmImportFromSheet.h"
#include "ufrmImportCableLength.h"
#include "ufrmImportDrumData.h"

#include <QAction>
#include <QWidget>

#include <initializer_list>
#include <utility>

TMainDialogEntries::TMainDialogEntries(QWidget &aWindow, const TMainWindowActions &aActions, THooks aHooks)
    : FWindow(aWindow)
    , FActions(aActions)
    , FHooks(std::move(aHooks))
{
}

void TMainDialogEntries::ConnectAll() const
{
    ConnectSettingsEntries();
    ConnectBatchEntries();
    ConnectCodeTableEntries();
    ConnectImportEntries();
}

void TMainDialogEntries::ConnectEntry(const char *aName, const std::function<void()> &aCommand) const
{
    QObject::connect(FActions.Entry(aName), &QAction::triggered, &FWindow,
                     [run = FHooks.Run, aCommand] { run(aCommand); });
}

void TMainDialogEntries::ConnectProjectEntry(const char *aName, const std::function<void()> &aCommand) const
{
    ConnectEntry(aName, [connected = FHooks.Connected, aCommand] {
        if (connected())
            aCommand();
    });
}

void TMainDialogEntries::ConnectBatchEntries() const
{
    QWidget *window = &FWindow;
    ConnectProjectEntry("mnuCableBatch", [window] { ShowCableBatchDialog(nullptr, false, window); });
    ConnectProjectEntry("mnuEquBatch", [] { ShowEquBatchDialog(); });
    ConnectProjectEntry("mnuNodeBatch", [] { ShowNodeBatchDialog(); });
    ConnectProjectEntry("mnuSegmentBatch", [] { ShowSegmentBatchDialog(false, false); });
    ConnectProjectEntry("mnuExportRevit", [] { ShowSegmentBatchDialog(false, true); });
    ConnectProjectEntry("mnuCablewayListReport", [] { ShowSegmentBatchDialog(true, false); });
    ConnectProjectEntry("mnuCableTypeReport", [] { ShowCableTypeReport(); });
    ConnectProjectEntry("mnuVoltageDrop", [] { TCableReportsUi::ShowVoltageDropReport(); });
    ConnectProjectEntry("mnuCableListReport", [window] { ShowCableBatchDialog(nullptr, true, window); });
    ConnectProjectEntry("mnuCablewayTypeUsage", [] { ShowCablewayTypeUsageReport(); });
    ConnectProjectEntry("mnuCheckData", [] { ShowCheckDataDialog(); });
    ConnectProjectEntry("mnuStatistics", [] { ShowDbStatesticsDialog(); });
}

void TMainDialogEntries::ConnectCodeTableEntries() const
{
    // A change drops the lookup caches and reloads the pages' selection lists.
    const auto afterChange = [after = FHooks.AfterCodeTableChange](bool aChanged) {
        if (aChanged)
            after();
    };
    for (const auto &[name, type] : std::initializer_list<std::pair<const char *, TLookUpDialogType>>{
             {"mnuProjectCode", ludt_project}, {"mnuLocationCode", ludt_location}, {"mnuSystemCode", ludt_funcsystem},
             {"mnuDisciplineCode", ludt_discipline}, {"mnuContractorCode", ludt_contractor},
             {"mnuCableType", ludt_cable_type}, {"mnuCableCode", ludt_cable_code},
             {"mnuCableWireColor", ludt_cable_wire_color}, {"mnuSegregation", ludt_segregation},
             {"mnuTagCategory", ludt_tag_cat}, {"mnuGlandType", ludt_gland_type}})
        ConnectEntry(name, [type = type, afterChange] { afterChange(ShowLookUpDialog(type, QString(), QString())); });
    ConnectEntry("mnuGland", [afterChange] {
        int gland = -1;
        afterChange(ShowGlandDialog(false, gland));
    });
    ConnectProjectEntry("mnuCableSpec", [afterChange] { afterChange(ShowCableSpecDialog()); });
    ConnectProjectEntry("mnuCablewayType", [afterChange] { afterChange(ShowCablewayTypeDialog()); });
}

void TMainDialogEntries::ConnectImportEntries() const
{
    // After an import that wrote (or failed half way), the pages and caches start afresh.
    const auto afterImport = [after = FHooks.AfterImport](bool aImported) {
        if (aImported)
            after();
    };
    const auto reloading = [afterImport](const std::function<bool()> &aImport) {
        return [afterImport, aImport] {
            try {
                afterImport(aImport());
            } catch (...) {
                afterImport(true);
                throw;
            }
        };
    };
    const auto onEntry = [this](const char *aName, bool TProjectRights::*aRight, const std::function<void()> &aCommand) {
        ConnectProjectEntry(aName, [aRight, aCommand] {
            if (TProjectRights::Current().*aRight)
                aCommand();
        });
    };
    QWidget *window = &FWindow;
    onEntry("mnuGenerateImportSheet", &TProjectRights::Imports, [window] { ShowGenerateImportSheet(window); });
    onEntry("mnuImportFromSheet", &TProjectRights::Imports, reloading([window] { return ShowImportFromSheet(false, window); }));
    onEntry("mnuImportRevit", &TProjectRights::Imports, reloading([window] { return ShowImportFromSheet(true, window); }));
    onEntry("mnuImportPlandor", &TProjectRights::Imports, reloading([window] { return ShowImportFromPlandor(window); }));
    onEntry("mnuImportGaugera", &TProjectRights::Imports, reloading([window] { return ShowImportFromGaugera(window); }));
    onEntry("mnuImportCableLength", &TProjectRights::ImportLengthsAndDrums, [window] { ShowImportCableLength(window); });
    onEntry("mnuImportDrumData", &TProjectRights::ImportLengthsAndDrums, [window] { ShowImportDrumData(window); });
}

void TMainDialogEntries::ConnectSettingsEntries() const
{
    ConnectEntry("mnuUsers", [] { ShowSecurityDialog(); });
    ConnectEntry("mnuChangePassword", [] { ChangeOwnPassword(); });
    ConnectEntry("mnuCopyDatabase", [] { ShowCopyProjectDialog(); });
    for (const auto &[name, type] : std::initializer_list<std::pair<const char *, int>>{
             {"mnuSettingsAll", 0}, {"mnuProjectSettings", 1}, {"mnuSystemSettings", 3},
             {"mnuFilePaths", 4}, {"mnuProjectList", SettingsDialogProjects}, {"mnuLanguage", 6}})
        ConnectEntry(name, [show = FHooks.ShowSettings, type = type] { show(type); });
}
