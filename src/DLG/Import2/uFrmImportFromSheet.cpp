/*
 * Leads the user from a workbook to a finished import along a list of steps, each naming a page
 * and, for Revit, a sheet. btnNextClick reads the page being left, GoToNextStep shows the next one
 * and loads its Revit sheet, and that page's Init method fills it. The list starts with two steps
 * and grows when the data type or the sheets have been chosen. A single TDataImporter serves all
 * pages: the mapping page edits its fields, its passes check or write the rows, and its counts
 * feed the feedback, the result and the buttons.
 */
#include "uFrmImportFromSheet.h"

#include "DataImporter.h"
#include "DataImporterCatalogue.h"
#include "DbObj.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "MapColumnsDlg.h"
#include "RevitWorkbook.h"
#include "SingleSheetCopy.h"
#include "SpreadsheetError.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "ReportedCall.h"
#include "UserInterface.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Import/update data from sheet");
// A blank line in the message texts; Shown turns it into what a label can display.
const QString kBreak2 = QStringLiteral("\r\n\r\n");

QLabel *WrappedLabel(const QString &aText, QWidget *aParent)
{
    auto *label = new QLabel(aText, aParent);
    label->setWordWrap(true);
    return label;
}

// The texts break lines with CR LF; a label shows only LF as a line break.
QString Shown(const QString &aText)
{
    return QString(aText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QPushButton *ShowButton(QWidget *aParent)
{
    return new QPushButton(TranslateText(QStringLiteral("Show in spreadsheet")), aParent);
}
} // namespace

// The importer has to exist before the pages are built, since BuildMappingPage hands the address
// of its field list to the mapping view.
TFrmImportFromSheet::TFrmImportFromSheet(TDbObj &aDb, QWidget *aParent)
    : QDialog(aParent), FDb(aDb), fDataImporter(std::make_unique<TDataImporter>(aDb))
{
    pc = new QStackedWidget(this);
    // The order must be that of TTabs, because CurrentTab and ShowTab convert between page index
    // and enum by a cast.
    for (QWidget *page : {BuildFilePage(), BuildDataTypePage(), BuildMultiSheetPage(), BuildMappingPage(), BuildFeedbackPage(),
                          BuildResultPage()})
        pc->addWidget(page);
    btnBack = new QPushButton(QStringLiteral("<  Back"), this);
    btnNext = new QPushButton(QStringLiteral("Next  >"), this);
    btnClose = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnBack, btnNext, btnClose})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc, 1);
    layout->addLayout(buttons);
    connect(btnNext, &QPushButton::clicked, this, [this] { RunReported([this] { btnNextClick(); }); });
    connect(btnBack, &QPushButton::clicked, this, &TFrmImportFromSheet::btnBackClick);
    // The dialog's result depends on the importer's success, not on the text the button shows at
    // the time.
    connect(btnClose, &QPushButton::clicked, this,
            [this] { fDataImporter->ImportSuccessful ? accept() : reject(); });
    if (GlobalData)
        LabeledEditFile->setText(GlobalData->LastImportFilePath);
    resize(760, 560);
    // Makes the wizard usable before it is shown. The first showEvent starts it again, by which
    // time FromRevit is known.
    Start();
}

TFrmImportFromSheet::~TFrmImportFromSheet()
{
    // The importer goes first, so that it cannot still hold a temporary workbook when the files
    // are removed; Windows normally refuses to delete an open file.
    fDataImporter.reset();
    for (const QString &file : std::as_const(fTempFiles))
        QFile::remove(file);
}

void TFrmImportFromSheet::showEvent(QShowEvent *aEvent)
{
    // FromRevit is set between creation and showing: the steps follow it.
    if (!fStarted)
        Start();
    // Later show events, such as after hiding the window, must not send the wizard back to its
    // first page.
    fStarted = true;
    QDialog::showEvent(aEvent);
}

// Sets up the steps known before a file is read; -1 as the sheet means that the step loads no
// Revit sheet.
void TFrmImportFromSheet::Start()
{
    fStepList = {{sh_File, -1}, {FromRevit ? sh_MultiSheet : sh_DataType, -1}};
    // fStepCount is the index of the current step, not a number of steps. From -1, GoToNextStep
    // moves to step 0.
    fStepCount = -1;
    GoToNextStep();
    UpdateNavigation();
}

QString TFrmImportFromSheet::PlainCaption() const
{
    return FromRevit ? TranslateText(QStringLiteral("Import from")) + QLatin1Char(' ') + TranslateText(QStringLiteral("Autodesk Revit"))
                     : TranslateText(kCaption);
}

QWidget *TFrmImportFromSheet::BuildMultiSheetPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("The following sheets were found. Choose which to import from.")), page));
    GroupBoxSheets = new QGroupBox(TranslateText(QStringLiteral("Available sheets")), page);
    // The layout installs itself on the group box. It stays empty until InitSheetsPage knows the
    // sheets.
    new QVBoxLayout(GroupBoxSheets);
    layout->addWidget(GroupBoxSheets, 1);
    return page;
}

// Creates a check box for each sheet, in sheet order, so that the index of a box is also the index
// in fRevitSheetList and the sheet number in the steps.
void TFrmImportFromSheet::InitSheetsPage()
{
    // Deleting the boxes takes them out of the layout; the list must then be cleared, as its
    // pointers are no longer valid.
    qDeleteAll(SheetBoxes);
    SheetBoxes.clear();
    for (int s = 0; s < fRevitSheetList.size(); ++s) {
        const TImportTable table = fRevitSheetList.at(s);
        auto *box = new QCheckBox(table == itNone ? TranslateText(QStringLiteral("Unknown")) : ImportTableName(table), GroupBoxSheets);
        // A sheet of unknown type is unchecked and cannot be ticked, so ReadSheetsPage makes no
        // steps for it.
        box->setChecked(table != itNone);
        box->setEnabled(table != itNone);
        GroupBoxSheets->layout()->addWidget(box);
        SheetBoxes.append(box);
    }
    static_cast<QVBoxLayout *>(GroupBoxSheets->layout())->addStretch();
}

// Appends the steps of each ticked sheet, one sheet after the other. With an equipment sheet 0 and
// a terminal sheet 2 ticked, the list becomes file, sheets, mapping 0, feedback 0, result 0,
// mapping 2, result 2.
bool TFrmImportFromSheet::ReadSheetsPage()
{
    // Keeps the steps up to the current one, so that choosing again after going back replaces the
    // old choice rather than adding to it.
    fStepList = fStepList.mid(0, fStepCount + 1);
    for (int s = 0; s < SheetBoxes.size(); ++s) {
        if (!SheetBoxes.at(s)->isChecked())
            continue;
        const TImportTable table = fRevitSheetList.at(s);
        fStepList << TStep{sh_Mapping, s};
        // Terminal and cable-wire sheets are written when their mapping page is left.
        if (table != itTerminal && table != itCablewire)
            fStepList << TStep{sh_FeedBack, s};
        fStepList << TStep{sh_Result, s};
    }
    // The list has not grown, so no sheet was ticked.
    if (fStepList.size() == fStepCount + 1) {
        InfoDlg(QStringLiteral("Select at least one sheet"));
        return false;
    }
    return true;
}

// Makes sheet aSheet, counted from 0, the importer's current workbook and sets type, mode and row
// count to match.
void TFrmImportFromSheet::LoadRevitSheet(int aSheet)
{
    fImportTable = fRevitSheetList.at(aSheet);
    fSheetName = fRevit->sheetName(aSheet);
    // The file is kept until the wizard is destroyed, which removes all of fTempFiles.
    fTempFiles << fRevit->writeSheet(aSheet);
    fDataImporter->LoadWorkbook(fTempFiles.last());
    fDataImporter->SetTableAndKeyField(fImportTable);
    fDataImporter->ImportMode = fImportMode;
    fDataRowCount = fDataImporter->DataRowCount();
}

QWidget *TFrmImportFromSheet::BuildFilePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QGridLayout(page);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Please choose a file to import data from")), page), 0, 0, 1, 3);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Filepath")), page), 1, 0);
    LabeledEditFile = new QLineEdit(page);
    layout->addWidget(LabeledEditFile, 1, 1);
    auto *choose = new QToolButton(page);
    choose->setText(QStringLiteral("..."));
    connect(choose, &QToolButton::clicked, this, &TFrmImportFromSheet::ChooseFile);
    layout->addWidget(choose, 1, 2);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget *TFrmImportFromSheet::BuildDataTypePage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    LabelHelp1 = WrappedLabel(TranslateText(QStringLiteral("The sheet is not generated  by Quillon. Choose the import type and data type.")), page);
    LabelHelp2 = WrappedLabel(QString(), page);
    Label3 = WrappedLabel(QString(), page);
    auto *group = new QGroupBox(TranslateText(QStringLiteral("Data type")), page);
    auto *grid = new QGridLayout(group);
    RadioGroupTable = new QButtonGroup(this);
    for (int i = 0; i < ImportTableCount; ++i) {
        auto *radio = new QRadioButton(TranslateText(ImportTableName(TImportTable(i))), group);
        RadioGroupTable->addButton(radio, i);
        // Fills the grid downwards, six types to a column: type 7 goes to row 1 of the second
        // column.
        grid->addWidget(radio, i % 6, i / 6);
    }
    CheckBoxNewData = new QCheckBox(TranslateText(QStringLiteral("Insert data")), page);
    CheckBoxUpdateData = new QCheckBox(TranslateText(QStringLiteral("Update data")), page);
    for (QWidget *widget : std::initializer_list<QWidget *>{LabelHelp1, LabelHelp2, Label3, group, CheckBoxNewData, CheckBoxUpdateData})
        layout->addWidget(widget);
    layout->addStretch();
    // idClicked reports clicks only, not setChecked, so InitDataTypePage calls both methods
    // itself.
    connect(RadioGroupTable, &QButtonGroup::idClicked, this, [this] {
        UpdateModeBoxes();
        UpdateModeCaption();
    });
    // For segments the caption of the update box depends on whether the insert box is checked.
    connect(CheckBoxNewData, &QCheckBox::toggled, this, &TFrmImportFromSheet::UpdateModeCaption);
    return page;
}

QWidget *TFrmImportFromSheet::BuildMappingPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    fMapColumnsFrm = new TMapColumns(page);
    // Embeds the view in the page instead of letting it open as a window.
    fMapColumnsFrm->setWindowFlags(Qt::Widget);
    // The view works on the importer's own list, which must therefore be refilled in place and not
    // replaced.
    fMapColumnsFrm->FieldsList = &fDataImporter->LstFields;
    fMapColumnsFrm->SetEmbeddedMode(true);
    Label5 = WrappedLabel(QString(), page);
    layout->addWidget(fMapColumnsFrm, 1);
    layout->addWidget(Label5);
    return page;
}

QWidget *TFrmImportFromSheet::BuildFeedbackPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    Label6 = WrappedLabel(QString(), page);
    Label1 = WrappedLabel(QString(), page);
    QPushButton *show = ShowButton(page);
    connect(show, &QPushButton::clicked, this, [this] { RunReported([this] { ShowFeedbackSheet(); }); });
    layout->addWidget(Label6);
    layout->addWidget(Label1);
    layout->addWidget(show, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget *TFrmImportFromSheet::BuildResultPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    Label2 = WrappedLabel(QString(), page);
    QPushButton *show = ShowButton(page);
    connect(show, &QPushButton::clicked, this, [this] { RunReported([this] { ShowFeedbackSheet(); }); });
    layout->addWidget(Label2);
    layout->addWidget(show, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// Starts in the folder of the path now in the edit field. Only a file picked here is remembered
// for the next time; a typed path is not.
void TFrmImportFromSheet::ChooseFile()
{
    const QString folder = QFileInfo(LabeledEditFile->text()).absolutePath();
    const QString file = QFileDialog::getOpenFileName(this, TranslateText(QStringLiteral("Choose file")), folder,
                                                      QStringLiteral("Excel file (*.XLSX *.xlsx);;Excel file (*.XLS *.xls)"));
    if (file.isEmpty())
        return;
    LabeledEditFile->setText(file);
    if (GlobalData)
        GlobalData->LastImportFilePath = file;
}

TFrmImportFromSheet::TTabs TFrmImportFromSheet::CurrentTab() const
{
    return TTabs(pc->currentIndex());
}

void TFrmImportFromSheet::ShowTab(TTabs aTab)
{
    pc->setCurrentIndex(int(aTab));
}

// Moves one step on and answers false at the end of the list, in which case btnNextClick fills no
// page.
bool TFrmImportFromSheet::GoToNextStep()
{
    if (fStepCount >= fStepList.size() - 1)
        return false;
    const TStep &step = fStepList.at(++fStepCount);
    ShowTab(step.Tab);
    if (step.Sheet >= 0)
        LoadRevitSheet(step.Sheet);
    return true;
}

// Turns back one page without calling its Init method, so the page shows what it last held. The
// later steps stay in the list until a page that builds steps is read again.
void TFrmImportFromSheet::GoToPrevStep()
{
    if (fStepCount < 1)
        return;
    ShowTab(fStepList.at(--fStepCount).Tab);
}

void TFrmImportFromSheet::btnBackClick()
{
    GoToPrevStep();
    UpdateNavigation();
}

// The first switch acts on the page being left, the second fills the page being entered. An
// exception from the first ends the method before the step changes, so the wizard stays where it
// was.
void TFrmImportFromSheet::btnNextClick()
{
    fAllowNext = true;
    switch (CurrentTab()) {
    case sh_File: fAllowNext = ReadFilePage(); break;
    case sh_DataType: fAllowNext = ReadDataTypePage(); break;
    case sh_MultiSheet: fAllowNext = ReadSheetsPage(); break;
    case sh_Mapping: fAllowNext = LeaveMappingPage(); break;
    case sh_FeedBack:
        // The rows were already run through once with Iteration 0 when the mapping page was left;
        // Iteration 1 is the importing pass.
        RunPass(QStringLiteral("Importing rows"), [this] {
            fDataImporter->Iteration = 1;
            fDataImporter->ImportNew();
        });
        ImportDone = true;
        if (GlobalData)
            GlobalData->ResetCaches();
        break;
    case sh_Result: fAllowNext = FromRevit; break; // Revit: on to the next sheet
    }
    if (fAllowNext && GoToNextStep()) {
        switch (CurrentTab()) {
        case sh_DataType: InitDataTypePage(); break;
        case sh_MultiSheet: InitSheetsPage(); break;
        case sh_Mapping: InitMappingPage(); break;
        case sh_FeedBack: InitFeedbackPage(); break;
        case sh_Result: InitResultPage(); break;
        case sh_File: break;
        }
    }
    UpdateNavigation();
}

bool TFrmImportFromSheet::ReadFilePage()
{
    fSheetFileName = TrimText(LabeledEditFile->text());
    if (fSheetFileName.isEmpty())
        return false;
    // Reset on each reading, since the user may have come back to choose another file after a
    // template.
    fImportMode = unNew;
    fFromTemplate = false;
    // Only a failure to load is answered with this message. Errors from the code below pass on to
    // the caller, which for the button is RunReported.
    try {
        fDataImporter->LoadWorkbook(fSheetFileName);
    } catch (const std::exception &) {
        InfoDlg(QStringLiteral("Cannot read file"));
        return false;
    }
    if (FromRevit) {
        fRevit = std::make_unique<TRevitWorkbook>(fSheetFileName);
        fRevitSheetList = fRevit->sheetTables();
        // The Revit steps have no page on which to choose insert or update, so both apply.
        fImportMode = unBoth;
    } else {
        DetectTemplate(fSheetFileName); // "Unknown table" raises and keeps the wizard here
    }
    fMapColumnsFrm->ImportMode = fImportMode;
    return true;
}

// Recognises a generated sheet by a second sheet named "master data", in any letter case, with the
// data type in A1 and "Update" or "Insert" in A2. It sets type and mode from these and leaves the
// importer on the sheet with the data.
void TFrmImportFromSheet::DetectTemplate(const QString &aFileName)
{
    const TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    bool modeGiven = false;
    const bool masterData = book.sheetCount() >= 2 && book.sheet(2).name().toLower() == u"master data";
    if (masterData) {
        const auto textOf = [&](int aRow) {
            const TCell *cell = book.sheet(2).cell(aRow, 1);
            // An empty cell or one that holds no text counts as an empty string.
            return cell && cell->kind == TCellKind::String ? cell->text : QString();
        };
        const QString mode = textOf(2);
        if (mode == u"Update" || mode == u"Insert") {
            fImportMode = mode == u"Update" ? unUpdate : unNew;
            modeGiven = true;
        }
        fImportTable = fDataImporter->SetTableAndKeyField(textOf(1));
    }
    // The mode must be readable too. With a data type in A1 but something else in A2, the type is
    // kept, but the file is treated as an ordinary sheet and the mode becomes unBoth.
    fFromTemplate = masterData && modeGiven;
    if (!fFromTemplate)
        fImportMode = unBoth;
    // The data are on sheet 1 even when the file opens on another (a cableway insert sheet opens
    // on its help): the importer, which reads the active sheet, gets sheet 1 on its own.
    if (book.activeSheet() != 1) {
        fTempFiles << TSingleSheetCopy::Write(book, 1);
        fDataImporter->LoadWorkbook(fTempFiles.last());
    }
    // Counted last, because the importer may just have been given another workbook.
    fDataRowCount = fDataImporter->DataRowCount();
}

bool TFrmImportFromSheet::ReadDataTypePage()
{
    // Boxes that are disabled count as well; UpdateModeBoxes has set them to the value that
    // applies.
    const bool insert = CheckBoxNewData->isChecked(), update = CheckBoxUpdateData->isChecked();
    fImportMode = insert && update ? unBoth : insert ? unNew : update ? unUpdate : unNone;
    if (fImportMode == unNone) {
        InfoDlg(QStringLiteral("Choose Insert or Update data"));
        return false;
    }
    fImportTable = TImportTable(RadioGroupTable->checkedId());
    fMapColumnsFrm->ImportMode = fImportMode;
    fDataImporter->ImportMode = fImportMode;
    fDataImporter->SetTableAndKeyField(ImportTableName(fImportTable));
    // Drops the steps of an earlier choice. After an update template the list reads file, data
    // type, mapping, result; an equipment sheet not generated here also gets the feedback step
    // before the result. Mode and type must be set by now, as IsDirectImport looks at both.
    fStepList = fStepList.mid(0, fStepCount + 1) << TStep{sh_Mapping, -1};
    if (!IsDirectImport())
        fStepList << TStep{sh_FeedBack, -1};
    fStepList << TStep{sh_Result, -1};
    return true;
}

// Runs the pass that follows the mapping: the import itself for a direct import, otherwise a check
// whose counts the feedback page shows. Nothing runs while a mandatory field has no column.
bool TFrmImportFromSheet::LeaveMappingPage()
{
    if (!fMapColumnsFrm->CheckMandatoryFields()) {
        InfoDlg(QStringLiteral("All mandatory fields must be mapped."));
        return false;
    }
    if (IsDirectImport()) {
        RunPass(QStringLiteral("Importing rows"), [this] {
            // Only generated update sheets go through ImportUpdate. Terminals and cable wires also
            // import directly, but through ImportNew.
            if (fFromTemplate && fImportMode == unUpdate)
                fDataImporter->ImportUpdate();
            else {
                fDataImporter->Iteration = 1;
                fDataImporter->ImportNew();
            }
        });
        ImportDone = true;
    } else {
        RunPass(QStringLiteral("Checking rows"), [this] {
            // Iteration 0 marks the checking pass; the import follows when the feedback page is
            // left.
            fDataImporter->Iteration = 0;
            fDataImporter->ImportNew();
        });
    }
    return true;
}

void TFrmImportFromSheet::RunPass(const QString &aHeader, const std::function<void()> &aPass)
{
    // The importer counts its rows in the program's progress window itself.
    Q_UNUSED(aHeader);
    aPass();
}

// True when the rows are imported on leaving the mapping page, with no feedback page in between.
// Both methods that build steps must agree with it. ReadSheetsPage tests the type alone, which is
// enough because fFromTemplate is false for Revit files.
bool TFrmImportFromSheet::IsDirectImport() const
{
    return (fFromTemplate && fImportMode == unUpdate) || fImportTable == itTerminal || fImportTable == itCablewire;
}

void TFrmImportFromSheet::InitDataTypePage()
{
    LabelHelp1->setVisible(!fFromTemplate);
    LabelHelp2->setVisible(fFromTemplate);
    // If no button has this id, the earlier choice stays checked.
    if (QAbstractButton *button = RadioGroupTable->button(int(fImportTable)))
        button->setChecked(true);
    // A template fixes its data type, so the buttons only display it.
    for (QAbstractButton *button : RadioGroupTable->buttons())
        button->setEnabled(!fFromTemplate);
    UpdateModeBoxes();
    UpdateModeCaption();
    Label3->setText(GetFileInfo());
}

// Sets which of insert and update can be chosen for the type. An insert template for equipment has
// insert checked and locked and update free to tick, while an update template has insert unchecked
// and update checked, both locked.
void TFrmImportFromSheet::UpdateModeBoxes()
{
    const int type = RadioGroupTable->checkedId();
    const bool newMode = fImportMode == unNew || fImportMode == unBoth;
    const bool updateMode = fImportMode == unUpdate || fImportMode == unBoth;
    // A locked box shows the value that applies. A free one always starts unchecked, so the user
    // has to make the choice.
    const auto set = [](QCheckBox *aBox, bool aEnabled, bool aCheckedWhenDisabled) {
        aBox->setEnabled(aEnabled);
        aBox->setChecked(!aEnabled && aCheckedWhenDisabled);
    };
    // Cable wires always do both.
    if (type == itCablewire) {
        set(CheckBoxNewData, false, true);
        set(CheckBoxUpdateData, false, true);
        return;
    }
    // Terminals can only be inserted.
    if (type == itTerminal) {
        set(CheckBoxNewData, false, true);
        set(CheckBoxUpdateData, false, false);
        return;
    }
    set(CheckBoxNewData, type != itSegment && !fFromTemplate, newMode);
    set(CheckBoxUpdateData, !(fFromTemplate && fImportMode != unNew), updateMode);
}

// For segments with insert checked, the second box decides what happens to conflicting cableways,
// and its text says so.
void TFrmImportFromSheet::UpdateModeCaption()
{
    const bool overwrite = RadioGroupTable->checkedId() == itSegment && CheckBoxNewData->isChecked();
    CheckBoxUpdateData->setText(TranslateText(overwrite ? QStringLiteral("Overwrite, when new data conflicts with existing data")
                                                        : QStringLiteral("Update data")));
}

void TFrmImportFromSheet::InitMappingPage()
{
    // Cleared and refilled in place, because the mapping view holds a pointer to this list.
    fDataImporter->LstFields.clear();
    TDataImporterCatalogue::AddFieldsToList(fImportTable, &FDb, fDataImporter->LstFields, fFromTemplate && fImportMode == unUpdate);
    QList<QPair<QString, int>> headers;
    // Reads the header row up to the first empty cell, so columns to the right of a gap are not
    // offered: with headers in A, B and D only A and B appear. Column numbers count from 1.
    for (int col = 1;; ++col) {
        const QString header = TrimText(fDataImporter->GetCellString(1, col));
        if (header.isEmpty())
            break;
        headers.append({header, col});
    }
    fMapColumnsFrm->ColHeaders = headers;
    fMapColumnsFrm->ImportMode = fImportMode;
    // Fields that may change are marked only when the mode updates; segments are left out of this.
    const bool showUpd = (fImportMode == unUpdate || fImportMode == unBoth) && fImportTable != itSegment;
    fMapColumnsFrm->Init(fFromTemplate, showUpd, fImportTable == itSegment);
    Label5->setText(GetFileInfo());
}

QString TFrmImportFromSheet::GetFileInfo() const
{
    return QStringLiteral("File: ") + QFileInfo(fSheetFileName).fileName()
           + (FromRevit ? QStringLiteral(",  Sheet: ") + fSheetName : QString()) + QStringLiteral(",  ")
           + QString::number(fDataRowCount) + QStringLiteral(" rows of data");
}

// Tells whether the checking pass found anything to write. For segments that may overwrite, each
// row without an error counts, conflicts included: 10 rows with 3 errors leave 7. For other types
// the new and changed records count, as far as the mode uses them.
bool TFrmImportFromSheet::CanImport() const
{
    const TDataImporter &i = *fDataImporter;
    if (fImportTable == itSegment)
        return (fImportMode == unNew && i.ImportNewCount > 0)
               || ((fImportMode == unUpdate || fImportMode == unBoth) && i.RowCountTotal - i.ImportErrorCount > 0);
    return (fImportMode == unNew && i.ImportNewCount > 0) || (fImportMode == unBoth && i.ImportNewCount + i.ImportUpdateCount > 0)
           || (fImportMode == unUpdate && i.ImportUpdateCount > 0);
}

// Puts the counts of the checking pass into words. Errors come first, and segments have their own
// wording, as their conflicts are counted in whole cableways.
void TFrmImportFromSheet::InitFeedbackPage()
{
    const TDataImporter &i = *fDataImporter;
    Label6->setText(GetFileInfo());
    const bool inserts = fImportMode == unNew || fImportMode == unBoth;
    const bool updates = fImportMode == unUpdate || fImportMode == unBoth;
    QString text;
    if (i.ImportErrorCount > 0)
        text += QString::number(i.ImportErrorCount) + QStringLiteral(" errors in sheet.  ") + kBreak2;
    if (fImportTable == itSegment) {
        text += i.ImportConflictCount <= 0 ? QStringLiteral("There are no conflicts with existing cableways.  ")
                                           : QStringLiteral("Imported data conflicts with ") + QString::number(i.ImportCablewayDeleteCount)
                                                 + QStringLiteral(" existing cableways.  ")
                                                 + (fImportMode == unNew ? QStringLiteral("These will be omitted.  ")
                                                                         : QStringLiteral("These will be overwritten.  "))
                                                 + QStringLiteral("(No deviation info for cableways/segments)");
        text += kBreak2;
        // When only inserting, conflicting rows are left out: 10 rows with 2 conflicts and 1 error
        // give 7 segments. When overwriting they are included, which gives 9.
        const int segments = fImportMode == unNew ? i.RowCountTotal - i.ImportConflictCount - i.ImportErrorCount : i.RowCountTotal - i.ImportErrorCount;
        text += QString::number(segments) + QStringLiteral(" segments can be inserted") + kBreak2;
    } else {
        // Conflicts are records that already exist; the update count tells how many of them would
        // change.
        text += (i.ImportConflictCount <= 0 ? QStringLiteral("There are no conflicts with existing data.  ")
                                            : QStringLiteral("Imported data conflicts with ") + QString::number(i.ImportConflictCount)
                                                  + QStringLiteral(" existing records, and has changes to ")
                                                  + QString::number(i.ImportUpdateCount) + QStringLiteral(" of these.  "))
                + kBreak2;
        if (inserts)
            text += QString::number(i.ImportNewCount) + QStringLiteral(" records can be inserted.  ") + kBreak2;
        if (updates)
            text += QString::number(i.ImportUpdateCount) + QStringLiteral(" records can be updated.  ") + kBreak2;
    }
    Label1->setText(Shown(text));
}

void TFrmImportFromSheet::InitResultPage()
{
    const TDataImporter &i = *fDataImporter;
    // After a failed import no counts are shown.
    if (!i.ImportSuccessful) {
        Label2->setText(Shown(QStringLiteral("Import failed") + kBreak2));
        return;
    }
    QString text;
    // Errors take precedence over the other two messages. The counts follow in each case, so an
    // import with some bad rows still tells how many records went in.
    if (i.ImportErrorCount != 0)
        text = QString::number(i.ImportErrorCount) + QStringLiteral(" errors occured.  ") + kBreak2;
    else if (i.ImportNewCount + i.ImportUpdateCount == 0)
        text = QStringLiteral("Nothing to import.  ") + kBreak2;
    else
        text = QStringLiteral("Import successful.  ") + kBreak2;
    text += QString::number(i.ImportNewCount) + QStringLiteral(" records inserted, ") + QString::number(i.ImportUpdateCount)
            + QStringLiteral(" records updated") + kBreak2 + QStringLiteral("of ") + QString::number(i.RowCountTotal)
            + QStringLiteral(" records total") + kBreak2;
    Label2->setText(Shown(text));
}

QString TFrmImportFromSheet::CaptionWithModeAndType() const
{
    return PlainCaption() + QStringLiteral(" - ") + TranslateText(ImportModeName(fImportMode)) + QStringLiteral(" - ")
           + TranslateText(ImportTableName(fImportTable));
}

// Sets buttons and title to their defaults and then adjusts them for the current page, so nothing
// is left over from the page before. It has to run after each move.
void TFrmImportFromSheet::UpdateNavigation()
{
    btnBack->setVisible(true);
    btnNext->setEnabled(true);
    btnNext->setText(QStringLiteral("Next  >"));
    btnClose->setText(QStringLiteral("Cancel"));
    setWindowTitle(PlainCaption());
    switch (CurrentTab()) {
    case sh_File: btnBack->setVisible(false); break;
    case sh_DataType:
        if (fFromTemplate)
            setWindowTitle(CaptionWithModeAndType());
        // A sheet without data rows goes no further.
        btnNext->setEnabled(fDataRowCount > 0);
        break;
    case sh_Mapping:
        setWindowTitle(CaptionWithModeAndType());
        if (IsDirectImport())
            btnNext->setText(QStringLiteral("Import  >"));
        break;
    case sh_FeedBack:
        setWindowTitle(CaptionWithModeAndType());
        if (CanImport())
            btnNext->setText(QStringLiteral("Import  >"));
        // With Revit the user can go on even when this sheet has nothing to import, as otherwise
        // the following sheets could not be reached.
        btnNext->setEnabled(FromRevit || CanImport());
        break;
    case sh_Result: setWindowTitle(CaptionWithModeAndType()); break;
    case sh_MultiSheet: break;
    }
    // While one of the first three pages is shown, the list may end there simply because the later
    // steps are not yet known, so these pages never count as the last.
    const bool last = fStepCount == fStepList.size() - 1 && CurrentTab() != sh_File && CurrentTab() != sh_DataType
                      && CurrentTab() != sh_MultiSheet;
    if (last) {
        // The import is over, so neither repeating nor going back is offered.
        btnBack->setVisible(false);
        btnNext->setVisible(false);
        btnClose->setText(QStringLiteral("Close"));
    } else
        btnNext->setVisible(true);
}

void TFrmImportFromSheet::ShowFeedbackSheet()
{
    // Each click writes a new file, so one that is still open in the spreadsheet program is not
    // overwritten. The file is not in fTempFiles and so outlives the wizard.
    const QString reserved = TExcelExporter::GetUniqueTempFileName();
    QFile::remove(reserved);
    const QString file = reserved + QStringLiteral(".xlsx");
    fDataImporter->Feedback().save(file);
    TExcelExporter::OpenDocument(file);
}

bool ShowImportFromSheet(bool aFromRevit, QWidget *aParent)
{
    if (!GlobalData || !GlobalData->Db)
        return false;
    TFrmImportFromSheet wizard(*GlobalData->Db, aParent);
    // Has to be set before exec(), whose first showEvent builds the steps from it.
    wizard.FromRevit = aFromRevit;
    wizard.exec();
    // Tells whether an import pass has run to its end, however the dialog was closed.
    return wizard.ImportDone;
}
