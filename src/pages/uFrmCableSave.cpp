// Writing the shown cable: the entered values read back into its record, checked, and stored
// with its via nodes; edit mode begins only on a cable that is still stored.
#include "uFrmCable.h"

#include "AccessRights.h"
#include "CableCalcPanel.h"
#include "CableDetailStore.h"
#include "CableEntry.h"
#include "DbCable.h"
#include "DbNodeTable.h"
#include "DbUnit.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QLineEdit>

// Gives -1 when no entry is selected or the entry has no data, so "no method" is a plain number
// that can be compared and stored.
int TfrmCable::SelectedMethod() const
{
    const QVariant method = cbInstallationMethod->currentData();
    return method.isValid() ? method.toInt() : -1;
}

// Compares the combo with the record. ValidateObject fills that same record from the page, so
// after it has run this gives false until another method is chosen.
bool TfrmCable::InstallationMethodChanged() const
{
    return HasCurrentCable() && SelectedMethod() != FCurrentCable->INSTALLATION_REFERENCE_METHOD;
}

// Stores this one field without the rest of the page, so other typed values are neither checked
// nor written.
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
    // Set only after the store succeeded: after an error the record keeps the old method and
    // InstallationMethodChanged still reports the difference.
    FCurrentCable->INSTALLATION_REFERENCE_METHOD = SelectedMethod();
}

// Collects the page's values into aCable without judging them; the checks are left to
// ValidateObject. With no current cable aCable is left untouched.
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
    // An empty name is not looked up. Empty and unknown names both give number 0, and the name
    // kept in the record tells them apart: "N-12" with 0 is unknown, an empty name with 0 is no
    // node.
    const std::unique_ptr<TDbNode> from = aCable.FROM_NODE_NO.isEmpty() ? nullptr : nodes.Get(aCable.FROM_NODE_NO);
    const std::unique_ptr<TDbNode> to = aCable.TO_NODE_NO.isEmpty() ? nullptr : nodes.Get(aCable.TO_NODE_NO);
    aCable.FROM_NODE_SEQ_NO = from ? from->NODE_SEQ_NO : 0;
    aCable.TO_NODE_SEQ_NO = to ? to->NODE_SEQ_NO : 0;
    // Tags, glands and the drum come from the members and not from their fields, which hold only
    // display text.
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
    // The panel adds its own texts to the same structure, so this must come before ReadNumbers
    // turns them all into numbers.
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

// Works directly on the current record: the entered values are in it afterwards even when the
// check refuses them. SaveCable relies on this, as it stores the record and does not read the
// page.
bool TfrmCable::ValidateObject()
{
    if (!HasCurrentCable())
        return true;    // nothing shown, nothing to check
    if (!ProjectConnected()) {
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
        // The failure has to be looked at before the node numbers are judged, because a failed
        // lookup also leaves a number of 0.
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
    // Takes the user to the field at fault, which only this kind of refusal asks for.
    if (refusal->FocusCorrectionFactor)
        CalcPanel->edCorrFactor->setFocus();
    return false;
}

// The order matters, since the first call fills the record that the second stores. With no cable
// shown ValidateObject passes but SaveCable returns false, so the result is false.
bool TfrmCable::ValidateAndSaveCable()
{
    return ValidateObject() && SaveCable();
}

// Writes the record as it stands together with the via nodes in their present order. On an error
// the page is left alone, so what was typed is still there for another try.
bool TfrmCable::SaveCable()
{
    if (!HasCurrentCable() || !(HasNormalAccess() || HasServiceEditAccess()))
        return false;
    const QString error = TCableDetailStore(*GlobalData->Db).Save(*FCurrentCable, FViaNodes, HasNormalAccess());
    if (!error.isEmpty()) {
        ErrorDlg(TranslateText(QStringLiteral("The cable could not be saved")) + QStringLiteral(": ") + error);
        return false;
    }
    // Both follow only a successful save: the row in the list is brought up to date and the cable
    // is shown anew by its number.
    UpdateSelectedRow();
    ShowCableData(FCurrentCable->CABLE_SEQ_NO);
    return true;
}

// Asks the database for this one number, with an empty filter, instead of trusting the list, which
// may be older. A failing query throws, and the caller has to catch it.
bool TfrmCable::CableStored(int aCableSeqNo)
{
    const auto query = ::getCableSearchQuery(GlobalData->Db->SDACCon(), {}, false, QList<int>{aCableSeqNo});
    query->open();
    return !query->eof();
}

// Needs a current cable, as FCurrentCable is used without a test. A failed reading and a missing
// cable both give false but are kept apart: the first reports the error and calls ReportMode, the
// second shows the cable again.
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
