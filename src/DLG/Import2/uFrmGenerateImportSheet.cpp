/*
 * Leads through up to three pages and has a TDataTemplateGenerator write an import or update
 * sheet. btnNextClick reads the page being left and prepares the next one: the kind page creates
 * the generator, the column page marks its fields, and the record page collects the keys of the
 * records. The generator's ListOfFields is the shared state, and tree items refer to it by index.
 * Types without a record page generate straight from the column page.
 */
#include "uFrmGenerateImportSheet.h"

#include "CableBatchDlg.h"
#include "DataTemplateGenerator.h"
#include "DbCable.h"
#include "DbObj.h"
#include "EquBatchDlg.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "NodeBatchDlg.h"
#include "SegmentBatchDlg.h"
#include "ReportedCall.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Generate import/update sheet");
// Holds the index of the item's field in ListOfFields.
constexpr int FieldRole = Qt::UserRole;

QTreeWidget *ColumnTree(const QString &aHeader, QWidget *aParent)
{
    auto *tree = new QTreeWidget(aParent);
    tree->setHeaderLabels({aHeader});
    tree->setRootIsDecorated(false);
    tree->setAlternatingRowColors(true);
    return tree;
}
} // namespace

TfrmGenerateImportSheet::TfrmGenerateImportSheet(TDbObj &aDb, QWidget *aParent) : QDialog(aParent), FDb(aDb)
{
    // The default asks the user; a caller may put in another function to supply the name without a
    // dialog.
    AskFileName = [this] {
        return QFileDialog::getSaveFileName(this, TranslateText(kCaption), QString(), QStringLiteral("Excel file (*.xlsx *.XLSX)"));
    };
    apc = new QStackedWidget(this);
    // The order fixes the page numbers 0, 1 and 2 that apcChange, btnBackClick and btnNextClick
    // work with.
    for (QWidget *page : {BuildKindPage(), BuildColumnPage(), BuildRecordPage()})
        apc->addWidget(page);
    btnBack = new QPushButton(QStringLiteral("<  Back"), this);
    btnNext = new QPushButton(QStringLiteral("Next  >"), this);
    btnClose = new QPushButton(TranslateText(QStringLiteral("Close")), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnBack, btnNext, btnClose})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(apc, 1);
    layout->addLayout(buttons);
    connect(btnNext, &QPushButton::clicked, this, [this] { RunReported([this] { btnNextClick(); }); });
    connect(btnBack, &QPushButton::clicked, this, &TfrmGenerateImportSheet::btnBackClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 600);
    // Sets the buttons for the first page, so it has to come after they are created.
    apcChange();
}

// Defined here because the header only forward-declares TDataTemplateGenerator, and the unique_ptr
// needs the complete type to delete it.
TfrmGenerateImportSheet::~TfrmGenerateImportSheet() = default;

QWidget *TfrmGenerateImportSheet::BuildKindPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    auto *kind = new QGroupBox(TranslateText(QStringLiteral("Choose which type of sheet to generate ")), page);
    auto *kindLayout = new QVBoxLayout(kind);
    RadioGroupUpdateNew = new QButtonGroup(this);
    for (const auto &[text, mode] : {std::pair{"Update Sheet", unUpdate}, std::pair{"Insert Sheet", unNew}}) {
        auto *radio = new QRadioButton(TranslateText(QLatin1String(text)), kind);
        // The button's id is the mode itself, so btnNextClick can cast checkedId() straight back.
        RadioGroupUpdateNew->addButton(radio, int(mode));
        kindLayout->addWidget(radio);
    }
    RadioGroupUpdateNew->button(unUpdate)->setChecked(true);
    kindLayout->addStretch();
    auto *types = new QGroupBox(TranslateText(QStringLiteral("Choose the data type to generate sheet for")), page);
    auto *typeLayout = new QVBoxLayout(types);
    RadioGroupTable = new QButtonGroup(this);
    for (int i = 0; i < ImportTableCount; ++i) {
        auto *radio = new QRadioButton(TranslateText(ImportTableName(TImportTable(i))), types);
        // The id is the TImportTable value, as with the modes above.
        RadioGroupTable->addButton(radio, i);
        typeLayout->addWidget(radio);
    }
    RadioGroupTable->button(0)->setChecked(true);
    layout->addWidget(kind);
    layout->addWidget(types, 1);
    return page;
}

QWidget *TfrmGenerateImportSheet::BuildColumnPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    vtMandatoryColumns = ColumnTree(TranslateText(QStringLiteral("Mandatory Columns")), page);
    vtOptionalColumns = ColumnTree(TranslateText(QStringLiteral("Optional Columns")), page);
    CheckBoxDBFieldNames = new QCheckBox(TranslateText(QStringLiteral("Show DB field names")), page);
    auto *all = new QPushButton(TranslateText(QStringLiteral("All")), page);
    auto *none = new QPushButton(TranslateText(QStringLiteral("None")), page);
    layout->addWidget(vtMandatoryColumns, 0, 0);
    layout->addWidget(vtOptionalColumns, 0, 1, 1, 3);
    layout->addWidget(CheckBoxDBFieldNames, 1, 0);
    layout->addWidget(all, 1, 2);
    layout->addWidget(none, 1, 3);
    layout->setColumnStretch(1, 1);
    // Works on the optional tree only; the mandatory columns have no check box and are always
    // included.
    const auto checkAll = [this](Qt::CheckState aState) {
        for (int i = 0; i < vtOptionalColumns->topLevelItemCount(); ++i)
            vtOptionalColumns->topLevelItem(i)->setCheckState(0, aState);
    };
    connect(all, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(none, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });
    connect(CheckBoxDBFieldNames, &QCheckBox::toggled, this, &TfrmGenerateImportSheet::RefreshColumnTexts);
    return page;
}

QWidget *TfrmGenerateImportSheet::BuildRecordPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    LabelSelectRecords = new QLabel(page);
    layout->addWidget(LabelSelectRecords);
    // Stays empty until BuildRecordPagePicker puts in the batch dialog that suits the data type.
    PanelSelectRecords = new QVBoxLayout;
    PanelSelectRecords->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(PanelSelectRecords, 1);
    return page;
}

int TfrmGenerateImportSheet::CurrentPage() const
{
    return apc->currentIndex();
}

// Tells whether the wizard has a third page. Insert sheets have none, since there are no existing
// records to pick, and update sheets have one for these four types only. It relies on FSheetMode
// and FImportTable, which are set when the kind page is left.
bool TfrmGenerateImportSheet::HasRecordPage() const
{
    return FSheetMode == unUpdate && (FImportTable == itNode || FImportTable == itEquipment || FImportTable == itCable
                                      || FImportTable == itSegment);
}

// Which flag counts depends on the kind of sheet: a field with MandatoryNew set and MandatoryUpd
// not set is mandatory on an insert sheet and optional on an update sheet.
bool TfrmGenerateImportSheet::IsMandatory(const TImportField &aField) const
{
    return FSheetMode == unNew ? aField.MandatoryNew : FSheetMode == unUpdate && aField.MandatoryUpd;
}

// Must run after each change of page, as the stacked widget is not connected to it. The title is
// reset on page 0 only, because BuildColumnTrees puts mode and type into it for the later pages.
void TfrmGenerateImportSheet::apcChange()
{
    const int page = CurrentPage();
    btnBack->setVisible(page > 0);
    btnNext->setVisible(true);
    if (page == 0)
        setWindowTitle(TranslateText(kCaption));
    // An update sheet for cables shows "Next" on pages 0 and 1 and "Generate sheet" on page 2; an
    // insert sheet for cables already generates from page 1.
    const bool generates = page == 2 || (page == 1 && !HasRecordPage());
    btnNext->setText(generates ? TranslateText(QStringLiteral("Generate sheet")) : QStringLiteral("Next  >"));
}

// Only turns the page; what was entered stays in the widgets. Going forward again from the kind
// page rebuilds the column trees, though, and so clears the ticks.
void TfrmGenerateImportSheet::btnBackClick()
{
    if (CurrentPage() > 0)
        apc->setCurrentIndex(CurrentPage() - 1);
    apcChange();
}

// A case that ends in break has moved to another page and goes on to apcChange. A case that
// returns has either stayed on its page or finished the wizard.
void TfrmGenerateImportSheet::btnNextClick()
{
    switch (CurrentPage()) {
    case 0:
        FSheetMode = TImportMode(RadioGroupUpdateNew->checkedId());
        FImportTable = TImportTable(RadioGroupTable->checkedId());
        // checkedId() gives -1 when no button is checked.
        if (FImportTable < 0)
            return;
        // Refused before the page changes, so another type can be chosen at once.
        if (FSheetMode == unUpdate && (FImportTable == itTerminal || FImportTable == itCablewire)) {
            InfoDlg(QStringLiteral("Update sheet for ") + ImportTableName(FImportTable) + QStringLiteral(" not implemented"));
            return;
        }
        apc->setCurrentIndex(1);
        BuildColumnTrees();
        break;
    case 1:
        // Must come before Generate, which relies on the IncludeInTemplate flags set here.
        ReadColumnChoices();
        if (!HasRecordPage()) {
            Generate(false);
            return;
        }
        apc->setCurrentIndex(2);
        BuildRecordPagePicker();
        break;
    case 2:
        CollectRecords();
        // An update sheet of these types needs at least one record, so the wizard stays on the
        // page until something is selected.
        if (FRecordsToUpdate.isEmpty()) {
            InfoDlg(QStringLiteral("No records selected"));
            return;
        }
        Generate(true);
        return;
    }
    apcChange();
}

// Makes a generator for the chosen mode and type and spreads its fields over the two trees. It
// runs each time the kind page is left, even when the choices are the same as before.
void TfrmGenerateImportSheet::BuildColumnTrees()
{
    setWindowTitle(TranslateText(kCaption) + QStringLiteral(" - ") + TranslateText(ImportModeName(FSheetMode)) + QStringLiteral(" - ")
                   + TranslateText(ImportTableName(FImportTable)));
    // The old generator and its fields go away here, so the trees, whose items hold indexes into
    // its list, are emptied and refilled in the same call.
    FDataTemplateGenerator = std::make_unique<TDataTemplateGenerator>(FDb, FSheetMode, FImportTable);
    FDataTemplateGenerator->Translate = [](const QString &aText) { return TranslateText(aText); };
    vtMandatoryColumns->clear();
    vtOptionalColumns->clear();
    for (int i = 0; i < int(FDataTemplateGenerator->ListOfFields.size()); ++i) {
        const TImportField &field = *FDataTemplateGenerator->ListOfFields.at(size_t(i));
        auto *item = new QTreeWidgetItem(IsMandatory(field) ? vtMandatoryColumns : vtOptionalColumns);
        // The index refers to the whole list, not to the row in the tree. If fields 0 and 2 are
        // mandatory and field 1 is optional, the first row of the optional tree holds 1.
        item->setData(0, FieldRole, i);
        // A tree item shows a check box only once it has a check state, so mandatory columns
        // appear without one.
        if (!IsMandatory(field))
            item->setCheckState(0, Qt::Unchecked);
    }
    RefreshColumnTexts();
}

// Builds each text from scratch, so it can run again whenever the check box is toggled. With DB
// names shown, a field that may change on an update sheet reads "Name (DB_NAME) (upd)".
void TfrmGenerateImportSheet::RefreshColumnTexts()
{
    // There is no generator until the kind page has been left for the first time.
    if (!FDataTemplateGenerator)
        return;
    for (QTreeWidget *tree : {vtMandatoryColumns, vtOptionalColumns})
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            const TImportField &field = *FDataTemplateGenerator->ListOfFields.at(size_t(item->data(0, FieldRole).toInt()));
            QString text = field.DisplayName;
            if (CheckBoxDBFieldNames->isChecked())
                text += QStringLiteral(" (") + field.dbColumnName + QLatin1Char(')');
            if (FSheetMode == unUpdate && field.CanBeModified)
                text += QStringLiteral(" (upd)");
            item->setText(0, text);
        }
}

// Resets each field to its mandatory state before adding the ticked ones, so a tick removed after
// going back takes effect.
void TfrmGenerateImportSheet::ReadColumnChoices()
{
    for (const auto &field : FDataTemplateGenerator->ListOfFields)
        field->IncludeInTemplate = IsMandatory(*field);
    for (int i = 0; i < vtOptionalColumns->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = vtOptionalColumns->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            FDataTemplateGenerator->ListOfFields.at(size_t(item->data(0, FieldRole).toInt()))->IncludeInTemplate = true;
    }
}

void TfrmGenerateImportSheet::BuildRecordPagePicker()
{
    // Deleting the dialog also takes it out of the layout and its parent. A selection made on an
    // earlier visit is lost with it.
    delete FBatchDlg;
    FBatchDlg = nullptr;
    if (FImportTable == itCable) {
        LabelSelectRecords->setText(TranslateText(QStringLiteral("Select cables to update")));
        auto *dialog = new TCableBatchDialog;
        dialog->SetData(false, true, false);
        FBatchDlg = dialog;
    } else if (FImportTable == itEquipment) {
        LabelSelectRecords->setText(TranslateText(QStringLiteral("Select equipment to update")));
        auto *dialog = new TEquBatchDialog;
        dialog->SetData(true);
        FBatchDlg = dialog;
    } else if (FImportTable == itSegment) {
        LabelSelectRecords->setText(TranslateText(QStringLiteral("Select segments to update")));
        auto *dialog = new TSegmentBatchDialog;
        dialog->SetData(true, false, false);
        FBatchDlg = dialog;
    } else {
        LabelSelectRecords->setText(TranslateText(QStringLiteral("Select nodes to update")));
        auto *dialog = new TNodeBatchDialog;
        dialog->SetData(true);
        FBatchDlg = dialog;
    }
    // Without this the dialog would be a window of its own instead of a part of the page.
    FBatchDlg->setWindowFlags(Qt::Widget);
    // Reparents the dialog to the page, which from then on owns it; it was created without a
    // parent.
    PanelSelectRecords->addWidget(FBatchDlg);
    // A widget added to a page that is already visible stays hidden until it is shown explicitly.
    FBatchDlg->show();
}

// Collects the keys of the selected records. The cable dialog has its own list of cables; the
// others are read through their common type TObjBatchDialog. If neither cast fits, the list stays
// empty and btnNextClick reports that nothing is selected.
void TfrmGenerateImportSheet::CollectRecords()
{
    FRecordsToUpdate.clear();
    if (auto *cables = qobject_cast<TCableBatchDialog *>(FBatchDlg); cables && FImportTable == itCable) {
        for (const TDbCableTag *cable : cables->GetSelectedCableList())
            FRecordsToUpdate.append(cable->CABLE_SEQ_NO);
    } else if (auto *objects = qobject_cast<TObjBatchDialog *>(FBatchDlg)) {
        for (const TBatchItem &item : objects->GetSelectedList())
            FRecordsToUpdate.append(item.Key);
    }
}

void TfrmGenerateImportSheet::Generate(bool aWithRecords)
{
    // Without records an empty list is passed, as FRecordsToUpdate may still hold a selection made
    // for another type before going back.
    FDataTemplateGenerator->RecordsToUpdate = aWithRecords ? FRecordsToUpdate : QList<int>();
    const QString file = AskFileName ? AskFileName() : QString();
    // No name means the user cancelled: the wizard stays open with its choices kept.
    if (file.isEmpty())
        return;
    // The name SaveTemplate returns, not the one asked for, is kept and opened.
    WrittenFile = FDataTemplateGenerator->SaveTemplate(file);
    TExcelExporter::OpenDocument(WrittenFile);
    accept();
}

void ShowGenerateImportSheet(QWidget *aParent)
{
    // Without a database the call does nothing.
    if (!GlobalData || !GlobalData->Db)
        return;
    TfrmGenerateImportSheet wizard(*GlobalData->Db, aParent);
    wizard.exec();
}
