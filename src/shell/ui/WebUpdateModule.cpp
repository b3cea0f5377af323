/*
 * Runs update and news checks through one TkxvWebUpdate object and reports the outcome to the user
 * and to the callbacks. Each way in copies fresh settings into that object before the agent is
 * started; the answer comes back through the OnCheckCompleted signal. The shared State decides how
 * it is treated: failures and empty results are shown only for a check the user started. What is
 * found goes into FOffers, which ShowUpdates reads, so an offer must have been raised before the
 * update window has anything to show.
 */
#include "WebUpdateModule.h"

#include "GlobalUnitGui.h"
#include "Infoviewer.h"
#include "UserInterface.h"
#include "WebUpdateDlg.h"

#include <QCheckBox>

TWup::TWup(std::function<TWupSettings()> aSettings, QObject *aParent)
    : QObject(aParent)
    , WebUpdate(new TkxvWebUpdate(this))
    , mSettings(std::move(aSettings))
{
    connect(WebUpdate, &TkxvWebUpdate::OnCheckCompleted, this, &TWup::WebUpdateCheckCompleted);
}

// Defined here, where the viewer's type is complete: unique_ptr cannot delete a class that the
// header only declares.
TWup::~TWup() = default;

// State must be set before this call, because the answer timeout is derived from it.
void TWup::SetupWebUpdate()
{
    const TWupSettings settings = mSettings();
    WebUpdate->OutPutPath = settings.HomeDir;
    WebUpdate->ProgId = settings.ProgID;
    WebUpdate->LangCode = settings.LangCode;
    WebUpdate->Version = settings.Version;
    WebUpdate->KxvWebUpdateExeFile = settings.AgentFile;
    // An agent that never answers is reported only to the user who is waiting for it.
    WebUpdate->AnswerTimeout = State == wsUser ? AnswerTimeout : 0;
    // An empty folder keeps the one WebUpdate already has.
    if (!settings.ProgramFolder.isEmpty())
        WebUpdate->ProgramFolder = settings.ProgramFolder;
}

void TWup::AutoCheck(bool aForceWebCheck, bool aInitCheck)
{
    State = wsbackgroud;
    SetupWebUpdate();
    const TWupSettings settings = mSettings();
    if (settings.CheckUpdates && settings.CheckNews)
        Check(aForceWebCheck, aInitCheck);
    else if (settings.CheckUpdates)
        RunChecks(wup_update, aForceWebCheck, aInitCheck);
    else if (settings.CheckNews)
        WebUpdate->WebCheck(wup_info, aForceWebCheck);
}

// State stays as the last entry point left it, so a direct call reports like the check before it.
void TWup::Check(bool aForceWebCheck, bool aIniCheck)
{
    RunChecks(TWupChecks(wup_update) | wup_info, aForceWebCheck, aIniCheck);
}

void TWup::RunChecks(TWupChecks aChecks, bool aForceWebCheck, bool aInitCheck)
{
    SetupWebUpdate();
    if (aInitCheck)
        WebUpdate->Check(false);
    // Taken before the agent starts: a failed start clears what the result file offered.
    const TWupOffers inFile = WebUpdate->Offers();
    WebUpdate->WebCheck(aChecks, aForceWebCheck);
    if (aInitCheck && !inFile.Patch && inFile.Release)
        RaiseRelease(*inFile.Release);
}

void TWup::RaisePatch(const TWupOffer &aPatch)
{
    // Only the patch is replaced; a release reported earlier stays.
    FOffers.Patch = aPatch;
    Raise(onNewPatch, this);
}

void TWup::RaiseRelease(const TWupOffer &aRelease)
{
    FOffers.Release = aRelease;
    Raise(onNewRelease, this);
}

void TWup::CheckUpdate(bool aForceWebCheck)
{
    State = wsUser;
    SetupWebUpdate();
    WebUpdate->WebCheck(wup_update, aForceWebCheck);
}

void TWup::CheckInfo(bool aForceWebCheck)
{
    State = wsUser;
    SetupWebUpdate();
    WebUpdate->WebCheck(wup_info, aForceWebCheck);
}

void TWup::WebUpdateCheckCompleted(TWupChecks aChecks)
{
    if (WebUpdate->LastError() != TkxvWebUpdate::NoError) {
        if (State == wsUser)
            InfoDlg(QStringLiteral("Check for update failed!\n") + WebUpdate->WebCheckResult());
        // Any error ends the handling here, so no callback fires and earlier offers stay in
        // FOffers.
        return;
    }
    if (aChecks & wup_update) {
        if (WebUpdate->UpdateResult() > 0) {
            const TWupOffers ready = WebUpdate->Offers();
            if (ready.Patch)
                RaisePatch(*ready.Patch);
            if (ready.Release)
                RaiseRelease(*ready.Release);
        } else if (State == wsUser) {
            InfoDlg(QStringLiteral("No update found!"));
        }
    }
    if ((aChecks & wup_info) && WebUpdate->InfoCount() > 0)
        Raise(onNewInfo, this);
}

void TWup::Raise(const std::function<void(TWup *)> &aCallback, TWup *aSender)
{
    if (aCallback)
        aCallback(aSender);
}

void TWup::ShowInfo(int aMaxInfoMsg)
{
    if (!infoViewer) {
        SetupWebUpdate();
        // The viewer is built once, with the folders in force at the first call.
        infoViewer = std::make_unique<TInfoViewerDialog>(mSettings().HomeDir, WebUpdate->ProgramFolder);
    }
    if (infoViewer->ShowInfo(QStringLiteral("Quillon news"), aMaxInfoMsg) == TInfoViewerDialog::TShowResult::FeedLocked)
        InfoDlg(QStringLiteral("Can not show news, new feed is locked, try again later "));
}

void TWup::ShowUpdates()
{
    const TWupSettings settings = mSettings();
    if (FOffers.empty() || (State != wsUser && !settings.ShowUpdates))
        return;
    TWebUpdateDialog dialog(FOffers, DialogOwnerWindow());
    dialog.chkHideUpdates->setChecked(!settings.ShowUpdates);
    dialog.exec();
    // Sent after the dialog closes in whatever way, even when the box was not touched.
    emit ShowUpdatesChanged(!dialog.chkHideUpdates->isChecked());
}
