#include "MainWebUpdate.h"

#include "GlobalData.h"
#include "VersionInfo.h"
#include "WebUpdateModule.h"

#include <QApplication>
#include <QTimer>

TMainWebUpdate::TMainWebUpdate(TWup *aWup, TRunner aRun, QObject *aParent)
    : QObject(aParent)
    , FWup(aWup)
{
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(200);
    connect(FIdleTimer, &QTimer::timeout, this, [this, run = std::move(aRun)] { run([this] { ShowWhenFree(); }); });
}

TWupSettings TMainWebUpdate::Settings()
{
    TWupSettings settings;
    if (!GlobalData)
        return settings;
    settings.HomeDir = GlobalData->HomeDir;
    settings.ProgramFolder = GlobalData->SysDir;
    settings.ProgID = GlobalData->WupProgID();
    settings.LangCode = GlobalData->WupLangCode();
    const TVersionInfo *version = ProgramVersionInfo();
    settings.Version = version ? version->fixedFileVersionBuildStr() : QStringLiteral("4.0.0.0");
    settings.CheckUpdates = GlobalData->WupCheckUpdates();
    settings.CheckNews = GlobalData->WupCheckNews();
    settings.ShowUpdates = GlobalData->WupShowUpdates();
    settings.AgentFile = GlobalData->WupAgentFile;
    return settings;
}

void TMainWebUpdate::Start(TGlobalData &aGlobalData)
{
    if (!FWup)
        return;
    FGlobalData = &aGlobalData;
    FWup->onNewInfo = [this](TWup *) {
        ShowWupInfoMessages = true;
        FIdleTimer->start();
    };
    FWup->onNewRelease = [this](TWup *aSender) { NoteUpdate(aSender); };
    FWup->onNewPatch = [this](TWup *aSender) { NoteUpdate(aSender); };
    connect(FWup, &TWup::ShowUpdatesChanged, this, [this](bool aShow) { FGlobalData->SetWupShowUpdates(aShow); });
    FWup->AutoCheck(false, true);
}

void TMainWebUpdate::CheckForUpdates()
{
    if (FWup)
        FWup->CheckUpdate(true);
}

void TMainWebUpdate::NoteUpdate(TWup *aSender)
{
    // The module's offers, not the client's bits: a failed start of the agent clears those.
    const TWupOffers &offers = aSender->Offers();
    if (offers.Patch) {
        ShowWupPatchMesssage = true;
        FGlobalData->SetWupLastPatchVer(offers.Patch->Version);
    }
    if (offers.Release) {
        ShowWupReleaseMessage = true;
        FGlobalData->SetWupLastUpgradeVer(offers.Release->Version);
    }
    FIdleTimer->start();
}

void TMainWebUpdate::ShowWhenFree()
{
    // The update windows wait until no modal window is open, unless the user asked for them.
    const bool userCheck = FWup && FWup->State == wsUser;
    const bool free = QApplication::activeModalWidget() == nullptr || userCheck;
    if (!FWup || !free)
        return;
    if (ShowWupInfoMessages) {
        ShowWupInfoMessages = false;
        FWup->ShowInfo(userCheck ? 0 : FWup->WebUpdate->InfoCount());
    }
    if (ShowWupReleaseMessage || ShowWupPatchMesssage) {
        ShowWupReleaseMessage = false;
        ShowWupPatchMesssage = false;
        FWup->ShowUpdates();
    }
    if (!ShowWupInfoMessages && !ShowWupReleaseMessage && !ShowWupPatchMesssage)
        FIdleTimer->stop();
}
