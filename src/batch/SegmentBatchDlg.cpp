/*
 * Lists cableway segments in a tick list and works in one of four modes: batch actions, choosing
 * segments for a list report, export of cableway dimensions, or embedded in a host window. SetData
 * selects the mode by showing the matching buttons and refreshing the filters. It uses the shared
 * frame but replaces the frame's row model, export and result table with its own, and also keeps
 * its own column layout. Search fills the model, and the actions take their segments from the
 * ticked rows.
 */
#include "SegmentBatchDlg.h"

#include "PrintDataHelp.h"

#include "AccessRights.h"
#include "BatchChoiceCombo.h"
#include "GlobalData.h"
#include "SegmentBatchModel.h"
#include "TableResultDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <iterator>

namespace {
// Names this list's layout in the shared layout file. The base class receives an empty design and
// so skips loading and saving; the constructor and destructor here do both.
const QString kGrid = QStringLiteral("CablewayBatch");

QSqlDatabase Con()
{
    // Requires GlobalData and its Db to be set; UpdateFilterList and Search test the connection
    // before they call it.
    return GlobalData->Db->SDACCon();
}

QString Tr(const char *aText)
{
    return TranslateText(QString::fromUtf8(aText));
}

void Refill(QComboBox *aCombo, const TBatchChoices &aChoices)
{
    const QString keep = ChosenCode(aCombo);
    FillChoiceCombo(aCombo, aChoices, true);
    // findData answers -1 if the former code is no longer offered, and max turns that into 0, the
    // first entry. A code found at index 4 is selected again there, even if it stood elsewhere
    // before.
    aCombo->setCurrentIndex(std::max(0, aCombo->findData(keep)));
}
} // namespace

TSegmentBatchDialog::TSegmentBatchDialog(QWidget *aParent)
    : TObjBatchDialog(QStringLiteral("Cableway/Segment batch action"), QStringLiteral("Node connection name"), TListDesign{}, aParent,
                      QStringLiteral("Segment name"))
{
    setObjectName(QStringLiteral("SegmentBatchDialog"));
    FSegments = new TSegmentBatchModel(this);
    // Deletes the plain model of the base class. From here on the base class and FSegments refer
    // to the same model, so "Check all", "Clear all" and the ticked list work on segments.
    SetRowsModel(FSegments);
    // Set again because the header now belongs to the columns of the new model.
    vt->header()->setSortIndicator(0, Qt::AscendingOrder);
    vt->setAlternatingRowColors(true);
    cbSegregation = new QComboBox;
    cbCablewayType = new QComboBox;
    cbFromLocation = new QComboBox;
    Filters()->addRow(Tr("Segregation"), cbSegregation);
    Filters()->addRow(Tr("Cableway type"), cbCablewayType);
    Filters()->addRow(Tr("From location"), cbFromLocation);
    // The list's own export takes the place of the shared one.
    ToolBar->clear();
    ToolBar->addAction(Tr("Export to spreadsheet"), this, [this] { Export(); });
    btnExport = new QPushButton(Tr("Export"));
    btnExport->setAutoDefault(false);
    // Both extra buttons are inserted directly before Action, which gives the order Search,
    // Export, Ok, Action. SetData shows at most one of the last three.
    Buttons()->insertWidget(Buttons()->indexOf(btnAction), btnExport);
    connect(btnExport, &QPushButton::clicked, this, [this] { Export(); });
    btnListReport = new QPushButton(Tr("Ok"));
    btnListReport->setObjectName(QStringLiteral("btnListReport"));
    btnListReport->setAutoDefault(false);
    Buttons()->insertWidget(Buttons()->indexOf(btnAction), btnListReport);
    connect(btnListReport, &QPushButton::clicked, this, [this] { ListReport(); });
    ActionMenu->addAction(Tr("Cableway list report..."), this, [this] { ListReport(); });
    acDelete = ActionMenu->addAction(Tr("Delete..."), this, [this] { DeleteSegments(); });
    QMenu *check = ActionMenu->addMenu(Tr("Check"));
    acCheckFactors = check->addAction(Tr("Fill / Weight factor..."), this, [this] { CheckFactors(); });
    // Replaces the two-column table of the base class, since a refused segment is reported in six
    // columns.
    ShowResult = [](const QString &aCaption, const QStringList &aLines) {
        const TColumnTitles columns{{Tr("Cableway name"), 200}, {Tr("Segment name"), 150}, {Tr("Segregation code"), 120},
                                    {Tr("Offset from"), 120},   {Tr("Offset to"), 120},   {Tr("Reason"), 250}};
        ShowTableResult(aCaption, Tr("Count"), QString(), Tr("Close"), &columns, aLines);
    };
    AskExportFile = [this] {
        return QFileDialog::getSaveFileName(this, Tr("Save export"), QString(),
                                            QStringLiteral("Excel file (*.XLSX *.xlsx);;Excel file (*.XLS *.xls)"));
    };
    // These are the defaults; the saved layout is loaded afterwards so that it can override them.
    const int widths[] = {170, 170, 150, 120, 110, 80, 80, 110, 110, 80, 80, 90, 120};
    for (int column = 0; column < int(std::size(widths)); ++column)
        vt->setColumnWidth(column, widths[column]);
    if (!LayoutFile().isEmpty())
        TVirtualTreeUtil::LoadGridColumns(vt, LayoutFile(), kGrid);
    resize(1200, 640);
    // Has to come last, as it uses the buttons, acDelete and the filter combos created above.
    SetData(false, false, false);
}

TSegmentBatchDialog::~TSegmentBatchDialog()
{
    if (!LayoutFile().isEmpty())
        TVirtualTreeUtil::SaveGridColumns(vt, LayoutFile(), kGrid);
}

void TSegmentBatchDialog::SetData(bool aEmbedded, bool aSegmentListReport, bool aExport)
{
    // Called with its class name because the three-parameter SetData hides the inherited one.
    TObjBatchDialog::SetData(aEmbedded);
    // The modes exclude each other: embedding overrides both flags, and the list report overrides
    // the export. With (false, true, true) the window is therefore titled and equipped for the
    // list report.
    const bool listReport = aSegmentListReport && !aEmbedded;
    const bool revit = aExport && !aEmbedded && !listReport;
    fExport = aExport;
    FSegments->SetExportOrder(aExport);
    const bool batch = !aEmbedded && !listReport && !revit;
    setWindowTitle(listReport ? Tr("Cableway list report - choose segments")
                   : revit    ? Tr("Export cableway dimensions to Autodesk Revit")
                              : Tr("Cableway/Segment batch action"));
    ToolBar->setVisible(batch);
    btnAction->setVisible(batch);
    btnExport->setVisible(revit);
    btnListReport->setVisible(listReport);
    btnCancel->setVisible(!aEmbedded);
    acDelete->setEnabled(HasTagAccess());
    // The base class has set all entries by tag access. Only deletion needs that right, so the
    // report and the check are enabled again for users without it.
    for (QAction *action : ActionMenu->actions())
        if (action != acDelete)
            action->setEnabled(true);
    UpdateFilterList();
}

void TSegmentBatchDialog::ListReport()
{
    const QList<int> segments = GetSelectedSeqNoList();
    if (segments.isEmpty()) {
        InfoDlg(Tr("No segments selected"));
        return;
    }
    try {
        // The dialog closes only if the report function answers true; otherwise, or after an
        // exception, it stays open with its ticks.
        if (SegmentReportPdf(segments))
            accept();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TSegmentBatchDialog::UpdateFilterList()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    // An exception ends the refresh at that point: combos already refilled keep their new entries,
    // and the remaining ones are left as they were.
    try {
        Refill(cbSegregation, TSegmentBatchActions::UsedSegregations(Con()));
        Refill(cbCablewayType, TSegmentBatchActions::UsedCablewayTypes(Con()));
        Refill(cbFromLocation, TSegmentBatchActions::Locations(Con()));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TSegmentBatchDialog::ClearAll()
{
    TObjBatchDialog::ClearAll();
    for (QComboBox *combo : {cbSegregation, cbCablewayType, cbFromLocation})
        combo->setCurrentIndex(0);
}

void TSegmentBatchDialog::Search()
{
    if (!GlobalData || !GlobalData->IsConnected())
        return;
    QList<TSegmentBatchRow> rows;
    try {
        rows = TSegmentBatchActions::Search(Con(), {edName->text(), edDescription->text(), ChosenCode(cbSegregation),
                                                    ChosenCode(cbCablewayType), ChosenCode(cbFromLocation)});
    } catch (const std::exception &error) {
        // The rows are assigned only when the whole search succeeds, so after a failure the list
        // is emptied and the count is 0.
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    FSegments->SetSegments(rows);
    FSegments->sort(vt->header()->sortIndicatorSection(), vt->header()->sortIndicatorOrder());
    SetCount(FSegments->rowCount());
}

QList<int> TSegmentBatchDialog::GetSelectedSeqNoList() const
{
    QList<int> keys;
    for (const TCheckRow &row : FSegments->Checked())
        keys << row.Key;
    return keys;
}

QString TSegmentBatchDialog::GetSelectedSeqNoListAsText() const
{
    QStringList keys;
    for (int key : GetSelectedSeqNoList())
        keys << QString::number(key);
    // Keys 3, 7 and 12 give "3,7,12"; without ticked rows the text is empty.
    return keys.join(u',');
}

void TSegmentBatchDialog::DeleteSegments()
{
    if (!HasTagAccess())
        return;
    if (!ConfirmDlg(Tr("Delete selected segments? Cableways and ") + Tr("Node connection")
                    + QStringLiteral("s left empty will also be deleted.")))
        return;
    const TSegmentDeleteOutcome outcome = TSegmentBatchActions::Delete(Con(), FSegments->CheckedSegments());
    // A run can delete some segments and refuse others, in which case both messages appear.
    if (outcome.Done > 0)
        InfoDlg(QString::number(outcome.Done) + QStringLiteral(" segments deleted"));
    if (!outcome.Refused.isEmpty())
        ShowResult(Tr("The following segments could not be deleted"), outcome.Refused);
    // Comes before Search, which reads the combos. If the last segment with the chosen segregation
    // is gone, that filter falls back to its first entry and the search uses this instead of a
    // code no longer offered.
    UpdateFilterList();
    Search();
}

void TSegmentBatchDialog::CheckFactors()
{
    InfoDlg(Tr("This will check fill/weight factor for chosen segments"));
    const QList<int> keys = GetSelectedSeqNoList();
    // The limit itself is still allowed; only a larger number of segments is turned away.
    if (keys.size() > TSegmentBatchActions::kCheckLimit) {
        InfoDlg(Tr("Segment count limit is 1000"));
        return;
    }
    if (keys.isEmpty()) {
        InfoDlg(Tr("No segments chosen"));
        return;
    }
    const auto findings = TSegmentBatchActions::FactorCheck(Con(), keys);
    // The check returns only the segments that deviate, so no rows means that the chosen ones have
    // default factors.
    if (findings->rowCount() == 0) {
        InfoDlg(Tr("All cableways/segments have default weight and fill factor"));
        return;
    }
    ShowDataSetReport(*findings, Tr("Segments without standard fill/weight factor"), QString(), false, QString());
}

void TSegmentBatchDialog::Export()
{
    // Built before a file name is asked for, so that without ticked segments the user gets the
    // message and no file box.
    const auto table = TSegmentBatchActions::ExportTable(FSegments->CheckedSegments(),
                                                        [](const QString &aText) { return TranslateText(aText); });
    if (table->rowCount() == 0) {
        InfoDlg(Tr("No data to export"));
        return;
    }
    QString fileName;
    // Only the dimension export asks for a file, and an empty name means the user cancelled. The
    // batch export passes an empty name on.
    if (fExport) {
        fileName = AskExportFile();
        if (fileName.isEmpty())
            return;
        fileName = TSegmentBatchActions::RevitFileName(fileName);
    }
    try {
        ShowDataSetReport(*table, Tr("Export from %s batch").replace(QStringLiteral("%s"), Tr("Cableway")), QString(), true,
                          fileName);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        return;
    }
    // Reached only if the report raised no exception. The dimension export is then finished and
    // closes the dialog, while in batch mode the list stays open for further work.
    if (fExport)
        accept();
}

void ShowSegmentBatchDialog(bool aSegmentListReport, bool aExport)
{
    TSegmentBatchDialog dialog(QApplication::activeWindow());
    // The constructor has already set up batch mode; this second call switches to the requested
    // one before the dialog is shown.
    dialog.SetData(false, aSegmentListReport, aExport);
    dialog.exec();
}
