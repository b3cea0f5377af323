/*
 * Shows who signed which status of a cable and when, lets users with the right set or remove
 * statuses, and handles the operational messages in a group box of its own. Rows() drives the
 * panel: FWidgets holds the widgets of each row at the same position, and building, display and
 * clicks all go by it. A click is checked, confirmed and written to the database, then the status
 * fields are read back into FCable before the panel is redrawn and StatusChanged is called. FCable
 * may be null, which leaves the panel blank and its actions without effect on data.
 */
#include "CableStatusPanel.h"

#include "AccessRights.h"
#include "CableStatus.h"
#include "CableStatusRules.h"
#include "DbCableTagTable.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "PageWidgets.h"
#include "TableResultDlg.h"
#include "TextInputDialog.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace {
QLineEdit *Field(const QString &aName)
{
    return NewReadOnlyEdit(aName);
}

// The texts are shifted by one against the status index: index 2 reads entry 3. The codes that
// BuildGroup uses in object names are read without this shift, so the two lists must not be
// indexed alike.
QString StatusText(int aIndex)
{
    return CableStatusTexts().value(aIndex + 1);
}

// A typed message becomes one field of one history line.
QString OneLine(QString aText)
{
    // The pair goes first so that a Windows line end becomes one space, not two: "a\r\nb" gives "a
    // b".
    aText.replace(QLatin1String("\r\n"), QLatin1String(" "));
    aText.replace(QLatin1Char('\r'), QLatin1Char(' '));
    aText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return aText;
}

// Serves both histories. An empty list, which is also what the callers pass without a cable, gives
// a message instead of an empty table.
void ShowHistory(const QString &aCaption, const TColumnTitles &aColumns, const QStringList &aLines)
{
    if (aLines.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No history found")));
        return;
    }
    ShowTableResult(TranslateText(aCaption), TranslateText(QStringLiteral("Count")),
                    TranslateText(QStringLiteral("Send result to spreadsheet")), TranslateText(QStringLiteral("Close")),
                    &aColumns, aLines);
}

// Copies the signatures, flags, main status and history of aFrom into aTo.
void CopyStatuses(const TDbCableTag &aFrom, TDbCableTag &aTo)
{
    for (const TCableStatusPanel::TRow &row : TCableStatusPanel::Rows()) {
        // Index 0 has no signature of its own; ShowStatusData takes its date and user from the
        // record's insert stamp.
        if (row.StatusIndex == 0)
            continue;
        QString by;
        QDateTime date;
        aFrom.GetStatusSignatureDate(row.StatusIndex, by, date);
        aTo.SetStatusSignature(row.StatusIndex, by, date);
    }
    // Nothing beyond the status fields is copied, so the other fields of aTo keep the values they
    // have in memory.
    aTo.StatusSet = aFrom.StatusSet;
    aTo.StHistory = aFrom.StHistory;
    aTo.CABLE_STATUS = aFrom.CABLE_STATUS;
    aTo.OP_STATUS_HIST = aFrom.OP_STATUS_HIST;
}
} // namespace

// The status indexes have gaps (8, 11 to 13 and 15 have no row), so a row's position is not its
// index: position 8 holds index 9. FWidgets goes by position, the record's flags and signatures by
// index. The list is built once and stays unchanged, so references and iterators into it remain
// valid.
const QList<TCableStatusPanel::TRow> &TCableStatusPanel::Rows()
{
    static const QList<TRow> rows{
        {0, true, true, false},   {1, true, true, false},   {2, true, true, true},    {3, true, false, true},
        {4, true, false, true},   {5, true, false, true},   {6, true, false, true},   {7, true, false, true},
        {9, true, false, true},   {10, true, false, true},  {14, true, false, true},  {16, false, false, true},
        {17, false, false, true}, {18, false, false, true}, {19, false, false, true}, {20, false, false, true}};
    return rows;
}

TCableStatusPanel::TCableStatusPanel(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("StatusPanel"));
    // Must come before BuildGroup, which writes into the entries by position.
    FWidgets.resize(Rows().size());
    auto *layout = new QVBoxLayout(ScrollingBody(this));
    auto *top = new QFormLayout;
    edMainStatus = Field(QStringLiteral("edMainStatus"));
    top->addRow(QStringLiteral("Cable status"), edMainStatus);
    layout->addLayout(top);
    auto *groups = new QHBoxLayout;
    groups->addWidget(BuildGroup(true));
    groups->addWidget(BuildGroup(false), 0, Qt::AlignTop);
    layout->addLayout(groups);
    btnHistory = new QPushButton(QStringLiteral("History..."));
    btnHistory->setObjectName(QStringLiteral("btnStatusHistory"));
    connect(btnHistory, &QPushButton::clicked, this, [this] { ShowStatusHistory(); });
    layout->addWidget(btnHistory, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // The operational group is built here but not added to this panel's layout; OperationGroup
    // holds it for placing elsewhere.
    BuildOperationGroup();
    // Reset uses the date and user field of each entry, so both groups have to be built by now.
    Reset();
}

// Builds the rows whose Standard flag matches. The calls with true and false together cover each
// row once, and so fill the whole of FWidgets.
QGroupBox *TCableStatusPanel::BuildGroup(bool aStandard)
{
    auto *box = new QGroupBox(aStandard ? QStringLiteral("Standard") : QStringLiteral("Special"));
    auto *grid = new QGridLayout(box);
    int line = 0;
    for (int i = 0; i < Rows().size(); ++i) {
        const TRow &row = Rows().at(i);
        if (row.Standard != aStandard)
            continue;
        TRowWidgets &widgets = FWidgets[i];
        const QString code = CableStatusCodes().value(row.StatusIndex);
        grid->addWidget(new QLabel(StatusText(row.StatusIndex)), line, 0);
        widgets.Date = Field(QStringLiteral("edDate_") + code);
        widgets.User = Field(QStringLiteral("edUser_") + code);
        grid->addWidget(widgets.Date, line, 1);
        grid->addWidget(widgets.User, line, 2);
        // Code that goes through FWidgets has to test Button for null, as Reset and ShowStatusData
        // do, since some rows get none.
        if (row.HasButton) {
            widgets.Button = new QPushButton(QStringLiteral("Set"));
            widgets.Button->setObjectName(QStringLiteral("btnStatus_") + code);
            // The lambda keeps a copy of the index, as it runs long after this loop has ended.
            const int index = row.StatusIndex;
            connect(widgets.Button, &QPushButton::clicked, this, [this, index] { StatusButtonClick(index); });
            grid->addWidget(widgets.Button, line, 3);
        }
        ++line;
    }
    return box;
}

void TCableStatusPanel::BuildOperationGroup()
{
    OperationGroup = new QGroupBox(QStringLiteral("Operational status"));
    auto *form = new QFormLayout(OperationGroup);
    edOpDate = Field(QStringLiteral("edOpDate"));
    edOpUser = Field(QStringLiteral("edOpUser"));
    edOpMessage = Field(QStringLiteral("edOpMessage"));
    AddFieldRows(form, {{"Date", edOpDate}, {"User", edOpUser}, {"Message", edOpMessage}});
    auto *buttons = new QHBoxLayout;
    btnOpAdd = new QPushButton(QStringLiteral("Add"));
    btnOpAdd->setObjectName(QStringLiteral("btnOpAdd"));
    btnOpClear = new QPushButton(QStringLiteral("Clr."));
    btnOpClear->setObjectName(QStringLiteral("btnOpClear"));
    btnOpClear->setToolTip(QStringLiteral("Clear"));
    btnOpHistory = new QPushButton(QStringLiteral("History..."));
    btnOpHistory->setObjectName(QStringLiteral("btnOpHistory"));
    for (QPushButton *button : {btnOpAdd, btnOpClear, btnOpHistory})
        buttons->addWidget(button);
    form->addRow(buttons);
    connect(btnOpAdd, &QPushButton::clicked, this, [this] { AddOperationStatus(); });
    connect(btnOpClear, &QPushButton::clicked, this, [this] { ClearOperationStatus(); });
    connect(btnOpHistory, &QPushButton::clicked, this, [this] { ShowOperationHistory(); });
    // The three buttons stay disabled until SetOperationEditable is called with true.
    SetOperationEditable(false);
}

// Gives null for an index without a row, such as 8, and also for a row that has no button.
QPushButton *TCableStatusPanel::Button(int aStatusIndex) const
{
    for (int i = 0; i < Rows().size(); ++i)
        if (Rows().at(i).StatusIndex == aStatusIndex)
            return FWidgets.at(i).Button;
    return nullptr;
}

// Null here means that no row has this index; each row does have a date field. The same goes for
// UserField.
QLineEdit *TCableStatusPanel::DateField(int aStatusIndex) const
{
    for (int i = 0; i < Rows().size(); ++i)
        if (Rows().at(i).StatusIndex == aStatusIndex)
            return FWidgets.at(i).Date;
    return nullptr;
}

QLineEdit *TCableStatusPanel::UserField(int aStatusIndex) const
{
    for (int i = 0; i < Rows().size(); ++i)
        if (Rows().at(i).StatusIndex == aStatusIndex)
            return FWidgets.at(i).User;
    return nullptr;
}

// Blank fields and disabled "Set" buttons are the state without a cable, and the base on which
// ShowStatusData fills in the signed rows. The operational fields are left alone.
void TCableStatusPanel::Reset()
{
    edMainStatus->clear();
    for (const TRowWidgets &widgets : FWidgets) {
        widgets.Date->clear();
        widgets.User->clear();
        if (widgets.Button) {
            widgets.Button->setText(QStringLiteral("Set"));
            widgets.Button->setEnabled(false);
        }
    }
}

// Decides whether a row's button is enabled. NormalOnly rows need normal access, the others accept
// service edit access too. The missing cable is ruled out before the rules are asked.
bool TCableStatusPanel::MayChange(const TRow &aRow) const
{
    const bool right = aRow.NormalOnly ? HasNormalAccess() : (HasNormalAccess() || HasServiceEditAccess());
    if (!right || !FCable)
        return false;
    QString message;
    // The present flag goes in as the wish to remove: a set status can only be removed, an unset
    // one only be set. The message is dropped here; StatusButtonClick asks again and shows it.
    return TCableStatusRules::CanChangeStatus(*FCable, aRow.StatusIndex, FCable->StatusSet[aRow.StatusIndex], message);
}

void TCableStatusPanel::ShowStatusData()
{
    Reset();
    if (!FCable)
        return;
    edMainStatus->setText(FCable->CABLE_STATUS);
    for (int i = 0; i < Rows().size(); ++i) {
        const TRow &row = Rows().at(i);
        const TRowWidgets &widgets = FWidgets.at(i);
        QString by;
        QDateTime date;
        // Index 0 stands for the creation of the record, so it shows the insert stamp, and a valid
        // insert date takes the place of the flag.
        if (row.StatusIndex == 0) {
            by = FCable->Modify.INSERTED_BY;
            date = FCable->Modify.INSERTED_DATE;
        } else {
            FCable->GetStatusSignatureDate(row.StatusIndex, by, date);
        }
        const bool signed_ = row.StatusIndex == 0 ? date.isValid() : FCable->StatusSet[row.StatusIndex];
        // The flag decides, not the signature: with an unset flag the fields stay empty from Reset
        // even if a name and date are stored.
        if (signed_) {
            widgets.Date->setText(date.date().toString(Qt::ISODate));
            widgets.User->setText(by);
        }
        if (!widgets.Button)
            continue;
        // The caption tells the state, "X" for set, also when the user may not change it; being
        // enabled tells whether a click is allowed.
        widgets.Button->setText(FCable->StatusSet[row.StatusIndex] ? QStringLiteral("X") : QStringLiteral("Set"));
        widgets.Button->setEnabled(MayChange(row));
    }
}

// Checks the right and the rule again instead of relying on the enabled state of the button. A
// missing right ends the click silently, while a refusal by the rule is shown with its message.
void TCableStatusPanel::StatusButtonClick(int aStatusIndex)
{
    if (!FCable)
        return;
    const auto row = std::find_if(Rows().begin(), Rows().end(),
                                  [aStatusIndex](const TRow &aRow) { return aRow.StatusIndex == aStatusIndex; });
    if (row == Rows().end() || !row->HasButton)
        return;
    const bool right = row->NormalOnly ? HasNormalAccess() : (HasNormalAccess() || HasServiceEditAccess());
    if (!right)
        return;
    // The button is a toggle: the present flag picks the direction, and with it the question and
    // the write.
    const bool remove = FCable->StatusSet[aStatusIndex];
    QString message;
    if (!TCableStatusRules::CanChangeStatus(*FCable, aStatusIndex, remove, message)) {
        ErrorDlg(message);
        return;
    }
    const QString question = remove ? QStringLiteral("Do you want to remove the %1 status?")
                                    : QStringLiteral("Do you want to set the %1 status?");
    if (ConfirmDlg(question.arg(StatusText(aStatusIndex))))
        SignStatus(aStatusIndex, remove);
    // Runs after a "no" and after a failed write too, so the panel shows the stored state in any
    // case. The reload comes first because ShowStatusData draws from FCable.
    ReloadStatuses();
    ShowStatusData();
    if (StatusChanged)
        StatusChanged();
}

// Writes the change and keeps the update stamp in FCable in step with the stored row, but only if
// the two agreed beforehand. Needs a non-null FCable.
bool TCableStatusPanel::SignStatus(int aStatusIndex, bool aRemove)
{
    const TDbCableTagTable &cables = GlobalData->Db->Table<TDbCableTagTable>();
    // Reads the stored row's update date and user afresh on each call; a row that is gone gives no
    // value, which compares unequal to any stamp.
    const auto stampOf = [&cables, this] {
        const std::unique_ptr<TDbCableTag> stored = cables.GetBySeqNo(FCable->CABLE_SEQ_NO);
        return stored ? std::optional(std::pair(stored->Modify.UPDATED_DATE, stored->Modify.UPDATED_BY)) : std::nullopt;
    };
    // Has to be taken before the write, which may itself move the stored stamp.
    const bool unchanged = stampOf() == std::pair(FCable->Modify.UPDATED_DATE, FCable->Modify.UPDATED_BY);
    if (cables.UpdateStatus(FCable->CABLE_SEQ_NO, aStatusIndex, aRemove) != 0) {
        ErrorDlg(TranslateText(QStringLiteral("The status could not be changed")));
        return false;
    }
    // If both stamps said 10:00 and this write makes the stored one 10:05, FCable takes 10:05, so
    // the panel's own write doesn't look like a foreign change. If the row already stood at 10:03,
    // FCable stays at 10:00 and the difference can still be noticed.
    if (const auto stamp = stampOf(); unchanged && stamp) {
        FCable->Modify.UPDATED_DATE = stamp->first;
        FCable->Modify.UPDATED_BY = stamp->second;
    }
    return true;
}

// FCable must be set. When the row no longer exists, the record in memory stays as it is.
void TCableStatusPanel::ReloadStatuses()
{
    const std::unique_ptr<TDbCableTag> stored = GlobalData->Db->Table<TDbCableTagTable>().GetBySeqNo(FCable->CABLE_SEQ_NO);
    if (stored)
        CopyStatuses(*stored, *FCable);
}

void TCableStatusPanel::ShowStatusHistory() const
{
    const TColumnTitles columns{{QStringLiteral("Date"), 150}, {QStringLiteral("User"), 150},
                                {QStringLiteral("Action"), 100}, {QStringLiteral("Status"), 150}};
    ShowHistory(QStringLiteral("Cable Status History"), columns, FCable ? FCable->GetStatushistList() : QStringList());
}

void TCableStatusPanel::ShowOperationHistory() const
{
    const TColumnTitles columns{{QStringLiteral("Date"), 150}, {QStringLiteral("User"), 150},
                                {QStringLiteral("Message"), 500}};
    ShowHistory(QStringLiteral("Cable Operation Status History"), columns,
                FCable ? FCable->GetOperationStatushistList() : QStringList());
}

void TCableStatusPanel::ShowOperationStatus()
{
    QString date, user, message;
    if (FCable)
        FCable->GetOperationStatushistLast(date, user, message);
    // An empty message, which is what ClearOperationStatus writes, counts as no status, so date
    // and user are blanked with it.
    const bool shown = !message.isEmpty();
    edOpDate->setText(shown ? date : QString());
    edOpUser->setText(shown ? user : QString());
    edOpMessage->setText(shown ? message : QString());
}

// The callers make sure that FCable is set. The database is written first; if that fails, neither
// the record nor the fields change.
void TCableStatusPanel::AppendOperation(const QString &aMessage)
{
    TDbCableTagTable &cables = GlobalData->Db->Table<TDbCableTagTable>();
    if (cables.UpdateOperationStatusHist(FCable->CABLE_SEQ_NO, aMessage) != 0) {
        ErrorDlg(TranslateText(QStringLiteral("The operation status could not be saved")));
        return;
    }
    // The history is read back instead of being extended here, so FCable holds it in the stored
    // form.
    FCable->OP_STATUS_HIST = cables.GetOperationStatusHistBySeqNo(FCable->CABLE_SEQ_NO);
    // The fields are filled from the message, today's date and the current user without parsing
    // the history, by the same rule as in ShowOperationStatus: no message, no date and user.
    edOpDate->setText(aMessage.isEmpty() ? QString() : QDate::currentDate().toString(Qt::ISODate));
    edOpUser->setText(aMessage.isEmpty() ? QString() : CurrentDbUserId);
    edOpMessage->setText(aMessage);
}

void TCableStatusPanel::AddOperationStatus()
{
    if (!FCable || !HasNormalAccess())
        return;
    QString message;
    if (!InputTextDlg(TranslateText(QStringLiteral("Operation status")), TranslateText(QStringLiteral("Enter message")),
                      TranslateText(QStringLiteral("Ok")), TranslateText(QStringLiteral("Cancel")), message, false, false,
                      false))
        return;
    // Line breaks are taken out before saving, because the message has to stay one field of one
    // history line.
    AppendOperation(OneLine(message));
}

// Takes the same path as adding, with an empty message, and asks no question first.
void TCableStatusPanel::ClearOperationStatus()
{
    if (FCable && HasNormalAccess())
        AppendOperation(QString());
}

// Also switches the history button, so the history can't be opened from here while this is off.
// Access rights are not looked at; adding and clearing test them on the click.
void TCableStatusPanel::SetOperationEditable(bool aValue)
{
    btnOpAdd->setEnabled(aValue);
    btnOpClear->setEnabled(aValue);
    btnOpHistory->setEnabled(aValue);
}
