/*
 * Lists the cable glands of one gland type and lets the user view, add, change, delete, export or
 * pick them. ShowGlandDialog builds the dialog, has SetData fill the type box and then runs it;
 * choosing a type reloads the list through TypeChanged and Refresh. The fields, not the selected
 * row, decide what Save, Delete and Ok act on: the current type and the typed size together
 * identify a gland. Writes go to the database at once, and Changed records them for the caller
 * however the dialog is closed.
 */
#include "GlandDlg.h"

#include "AccessRights.h"
#include "DbCableGlandTable.h"
#include "DbCableGlandTypeTable.h"
#include "DialogTexts.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "LogonWidgets.h"
#include "RecordListModel.h"
#include "SpreadsheetRoutines.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>

namespace {
TDbCableGlandTable &Glands()
{
    return GlobalData->Db->Table<TDbCableGlandTable>();
}

QString Trimmed(const QLineEdit *aEdit)
{
    return TrimText(aEdit->text());
}

TRecordListModel::TRow RowOf(const TDbCableGland &aGland)
{
    // The seven texts must keep the order of the column titles and of GlandEdits, since titles,
    // columns and edit fields are matched by index alone. The key travels beside them and is not a
    // column.
    return {{aGland.GLAND_SIZE, aGland.THREAD_SIZE_METR, aGland.THREAD_SIZE_INCH, aGland.I_DIAM_MIN, aGland.I_DIAM_MAX,
             aGland.O_DIAM_MIN, aGland.O_DIAM_MAX},
            aGland.GLAND_SEQ_NO};
}

QString ItemText(const QString &aQuestion, const QString &aType, const QString &aSize)
{
    // The placeholder is filled in after translation, so a translated question must keep its %s.
    // Type "A" and size "M20" turn "Delete this item : %s ?" into "Delete this item : A, M20 ?".
    return TranslateText(aQuestion).replace(QLatin1String("%s"), aType + QStringLiteral(", ") + aSize);
}
} // namespace

TGlandDialog::TGlandDialog(bool aSelect, int aGlandSeqNo, QWidget *aParent)
    : QDialog(aParent), Select(aSelect), GlandSeqNo(aGlandSeqNo)
{
    setWindowTitle(TranslateText(QStringLiteral("Glands")));
    ToolBar = new QToolBar(this);
    auto action = [this](const QString &aText, void (TGlandDialog::*aSlot)()) {
        QAction *act = ToolBar->addAction(aText);
        connect(act, &QAction::triggered, this, aSlot);
        return act;
    };
    OkAct = action(TranslateText(QStringLiteral("Ok")), &TGlandDialog::OkClick);
    // Ok picks a gland for the caller, so it shows only when the dialog was opened for selecting.
    OkAct->setVisible(Select);
    RefreshAct = action(TranslateText(QStringLiteral("Refresh")), &TGlandDialog::Refresh);
    NewAct = action(TranslateText(QStringLiteral("New")), &TGlandDialog::NewClick);
    SaveAct = action(TranslateText(QStringLiteral("Save")), &TGlandDialog::SaveClick);
    DeleteAct = action(TranslateText(QStringLiteral("Delete")), &TGlandDialog::DeleteClick);
    ExcelAct = action(TranslateText(QStringLiteral("Send result to Excel")), &TGlandDialog::ExcelClick);
    // Without this right the dialog only shows glands. SaveClick and DeleteClick test it again
    // themselves.
    for (QAction *act : {NewAct, SaveAct, DeleteAct})
        act->setEnabled(HasTagAccess());

    TypeBox = new QComboBox(this);
    TypeDesc = new QLineEdit(this);
    TypeDesc->setReadOnly(true);
    SetEditReadOnly(TypeDesc, true);
    connect(TypeBox, &QComboBox::currentIndexChanged, this, &TGlandDialog::TypeChanged);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(TypeBox, 1);
    typeRow->addWidget(new QLabel(TranslateText(QStringLiteral("Description")), this));
    typeRow->addWidget(TypeDesc, 2);
    auto *form = new QFormLayout;
    form->addRow(TranslateText(QStringLiteral("Gland type")), typeRow);
    const QStringList titles = GlandColumnTitles();
    // Addresses of the member pointers, so the loop can create each field and store it in its
    // member. The order must match RowOf, or values would appear under the wrong labels.
    QLineEdit **edits[] = {&SizeEdit, &ThreadMmEdit, &ThreadInchEdit, &InnerMinEdit, &InnerMaxEdit, &OuterMinEdit, &OuterMaxEdit};
    for (int i = 0; i < 7; ++i) {
        *edits[i] = new QLineEdit(this);
        form->addRow(titles.value(i), *edits[i]);
    }
    SetUpperCaseInput(SizeEdit);
    SeqNoEdit = new QLineEdit(this);
    SeqNoEdit->setEnabled(false);
    form->addRow(QStringLiteral("Seq.no."), SeqNoEdit);
    // Shown for developers only, as the program's own key is of no use to users.
    form->setRowVisible(SeqNoEdit, qEnvironmentVariableIsSet("QUILLON_DEVELOPER"));

    QList<TListColumn> columns;
    for (const QString &title : titles)
        columns << TListColumn{title};
    Model = new TRecordListModel(columns, this);
    ListView = new QTreeView(this);
    TVirtualTreeUtil::SetupVirtualStringTree(ListView, true);
    ListView->setModel(Model);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a mouse click fires this, not a change of the current row from code, so SetData calls
    // RowClick itself after selecting a row.
    connect(ListView, &QTreeView::clicked, this, [this](const QModelIndex &aIndex) { RowClick(aIndex.row()); });
    StatusLine = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addLayout(form);
    layout->addWidget(ListView, 1);
    layout->addWidget(StatusLine);
    resize(760, 560);
}

QList<QLineEdit *> TGlandDialog::GlandEdits() const
{
    // The seven value fields come first, in the order of RowOf, and the key field last; ShowGland
    // depends on this.
    return {SizeEdit, ThreadMmEdit, ThreadInchEdit, InnerMinEdit, InnerMaxEdit, OuterMinEdit, OuterMaxEdit, SeqNoEdit};
}

void TGlandDialog::ClearGlandFields()
{
    for (QLineEdit *edit : GlandEdits())
        edit->clear();
}

void TGlandDialog::ShowGland(const TDbCableGland &aGland)
{
    const QStringList fields = RowOf(aGland).Fields;
    const QList<QLineEdit *> edits = GlandEdits();
    // RowOf gives seven texts, so the loop fills fields 0 to 6 and leaves the key field to the
    // line below it.
    for (int i = 0; i < fields.size(); ++i)
        edits.at(i)->setText(fields.at(i));
    SeqNoEdit->setText(QString::number(aGland.GLAND_SEQ_NO));
}

QString TGlandDialog::CurrentType() const
{
    // With no type chosen the index is -1 and the result is an empty string, which Refresh and
    // SaveClick take as "no type".
    return TypeBox->currentIndex() >= 0 ? CableGlandType.value(TypeBox->currentIndex()) : QString();
}

void TGlandDialog::SetData()
{
    ClearGlandFields();
    CableGlandType.clear();
    CableGlandTypeDesc.clear();
    // The two lists are filled together, so an index of the type box finds both the type and its
    // description.
    for (const auto &type : GlobalData->Db->Table<TDbCableGlandTypeTable>().LoadTable()) {
        CableGlandType << type->GLAND_TYPE;
        CableGlandTypeDesc << type->DESCRIPTION;
    }
    // Clearing, filling and resetting the box would each fire TypeChanged and reload the list. The
    // blocker lasts until the method returns, which is why TypeChanged is called by hand after
    // each setCurrentIndex to a type below.
    const QSignalBlocker blocker(TypeBox);
    TypeBox->clear();
    TypeBox->addItems(CableGlandType);
    TypeBox->setCurrentIndex(-1);
    if (CableGlandType.isEmpty())
        return;
    // Opened for selecting with a known gland, the dialog starts on that gland. If its record no
    // longer exists, no type is chosen and the list stays empty.
    if (Select && GlandSeqNo > 0) {
        const auto gland = Glands().GetBySeqNo(GlandSeqNo);
        if (!gland)
            return;
        TypeBox->setCurrentIndex(int(CableGlandType.indexOf(gland->GLAND_TYPE)));
        TypeChanged();
        // The row is looked up after TypeChanged because only then does the list hold this type's
        // sizes. A size that isn't found gives a negative row, which both calls below ignore.
        const int row = RowOfSize(gland->GLAND_SIZE);
        SelectListRow(row);
        RowClick(row);
        return;
    }
    TypeBox->setCurrentIndex(0);
    TypeChanged();
}

void TGlandDialog::TypeChanged()
{
    // value() returns an empty text for index -1, so the description clears when no type is
    // chosen.
    TypeDesc->setText(CableGlandTypeDesc.value(TypeBox->currentIndex()));
    Refresh();
}

void TGlandDialog::Refresh()
{
    QList<TRecordListModel::TRow> rows;
    const QString type = CurrentType();
    // Without a type the rows stay empty, which also empties the list and shows a count of 0.
    if (!type.isEmpty())
        for (const auto &gland : Glands().LoadTable(type))
            rows << RowOf(*gland);
    Model->SetRows(rows);
    StatusLine->setText(QStringLiteral("  ") + TranslateText(QStringLiteral("Records found")) +
                        QStringLiteral(" = %1").arg(rows.size()));
}

int TGlandDialog::RowOfSize(const QString &aSize) const
{
    // Searches only the loaded rows, so the answer holds for the current type as of the last load.
    // Callers take a negative result as "not listed".
    return Model->FindCaption(aSize);
}

void TGlandDialog::SelectListRow(int aRow)
{
    if (aRow < 0)
        return;
    const QModelIndex index = Model->index(aRow, 0);
    ListView->setCurrentIndex(index);
    ListView->scrollTo(index);
}

void TGlandDialog::RowClick(int aRow)
{
    if (aRow < 0)
        return;
    // Cleared before the lookup, so that a gland which can't be found doesn't leave the previous
    // one's values in the fields.
    ClearGlandFields();
    // The list supplies only the size; the values shown are read afresh from the database and may
    // be newer than the row's texts.
    const QString type = CurrentType(), size = Model->Field(aRow, 0);
    if (const auto gland = Glands().Get(type, size))
        ShowGland(*gland);
    else
        ErrorDlg(QStringLiteral("*Error, Gland type/size not found! ") + type + u'/' + size);
}

void TGlandDialog::NewClick()
{
    // Nothing is created yet; SaveClick adds the record once a size that isn't listed has been
    // entered.
    ClearGlandFields();
}

bool TGlandDialog::CheckTexts() const
{
    // Stops at the first text over 255 characters, so the user sees one message at a time and
    // SaveClick writes nothing.
    for (QLineEdit *edit : GlandEdits()) {
        const QString refusal = TooLongMessage(TranslateText(QStringLiteral("Gland")), Trimmed(edit), 255);
        if (!refusal.isEmpty()) {
            ErrorDlg(refusal);
            return false;
        }
    }
    return true;
}

void TGlandDialog::SaveClick()
{
    const QString type = CurrentType(), size = Trimmed(SizeEdit);
    if (!HasTagAccess() || type.isEmpty())
        return;
    if (size.isEmpty())
        return InfoDlg(TranslateText(QStringLiteral("Please enter gland size")));
    if (!CheckTexts())
        return;
    const QString mm = Trimmed(ThreadMmEdit), inch = Trimmed(ThreadInchEdit), innerMin = Trimmed(InnerMinEdit),
                  innerMax = Trimmed(InnerMaxEdit), outerMin = Trimmed(OuterMinEdit), outerMax = Trimmed(OuterMaxEdit);
    // The size alone chooses between change and creation. With 20 and 25 listed, saving 25 updates
    // that gland and saving 32 creates one. Editing the size of a shown gland therefore adds a
    // second gland and leaves the first as it was.
    const int row = RowOfSize(size);
    if (row >= 0) {
        if (!ConfirmDlg(ItemText(QStringLiteral("Update this item : %s ?"), type, size)))
            return;
        const auto gland = Glands().Get(type, size);
        // Update works by key, so the record is fetched first for its GLAND_SEQ_NO. A result other
        // than 0 ends the save with the list and Changed untouched.
        if (!gland || Glands().Update(gland->GLAND_SEQ_NO, mm, inch, innerMin, innerMax, outerMin, outerMax) != 0)
            return;
        // The row is refilled from the stored record rather than from the fields, so it shows what
        // the database holds.
        if (const auto saved = Glands().GetBySeqNo(gland->GLAND_SEQ_NO))
            Model->SetRow(row, RowOf(*saved));
        Changed = true;
        return;
    }
    if (!ConfirmDlg(ItemText(QStringLiteral("Create this item : %s ?"), type, size)))
        return;
    if (Glands().Add(type, size, mm, inch, innerMin, innerMax, outerMin, outerMax) != 0)
        return;
    // Set before the record is read back, so the caller hears of the addition even if that read
    // finds nothing.
    Changed = true;
    // The new key isn't returned by Add as used here; reading the gland back supplies it for the
    // row and the key field.
    const auto gland = Glands().Get(type, size);
    if (!gland)
        return ErrorDlg(TranslateText(QStringLiteral("Error creating item")));
    Model->AppendRow(RowOf(*gland));
    SelectListRow(Model->rowCount() - 1);
    SeqNoEdit->setText(QString::number(gland->GLAND_SEQ_NO));
}

void TGlandDialog::DeleteClick()
{
    // The gland to delete comes from the type and size fields, so a size typed by hand counts as
    // much as a clicked row.
    const QString type = CurrentType(), size = Trimmed(SizeEdit);
    if (!HasTagAccess() || type.isEmpty() || size.isEmpty())
        return;
    if (!ConfirmDlg(ItemText(QStringLiteral("Delete this item : %s ?"), type, size)))
        return;
    const auto gland = Glands().Get(type, size);
    if (!gland)
        return;
    // A gland still in use is refused with a message that names the referring table, before any
    // deletion is tried.
    if (Glands().Used(gland->GLAND_SEQ_NO))
        return ErrorDlg(InUseMessage({QStringLiteral("CABLE")}));
    if (!Glands().Delete(gland->GLAND_SEQ_NO))
        return;
    // The row is found through the size text taken at the start, so clearing the fields afterwards
    // doesn't matter.
    Model->RemoveRow(RowOfSize(size));
    ClearGlandFields();
    Changed = true;
}

void TGlandDialog::OkClick()
{
    const QString size = Trimmed(SizeEdit);
    // A size typed but never saved isn't in the list, so Ok does nothing and the dialog stays
    // open.
    if (!Select || RowOfSize(size) < 0)
        return;
    // Reads the key from the database again; if the gland has meanwhile gone, the dialog isn't
    // accepted and the caller's key stays as it was.
    if (const auto gland = Glands().Get(CurrentType(), size)) {
        GlandSeqNo = gland->GLAND_SEQ_NO;
        accept();
    }
}

void TGlandDialog::ExcelClick()
{
    try {
        ExportListViewToExcel(*Model, QStringLiteral("Glands"));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

bool ShowGlandDialog(bool Select, int &GlandSeqNo)
{
    bool changed = false;
    try {
        TGlandDialog dialog(Select, GlandSeqNo, DialogOwnerWindow());
        dialog.SetData();
        // The caller's key is replaced only after Ok. Changed is taken over in either case,
        // because saved or deleted glands stay so when the dialog is cancelled.
        if (dialog.exec() == QDialog::Accepted)
            GlandSeqNo = dialog.GlandSeqNo;
        changed = dialog.Changed;
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    return changed;
}
