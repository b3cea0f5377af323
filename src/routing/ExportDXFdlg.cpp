/*
 * Lets the user tick locations and segregations and writes the matching part of the network to a
 * DXF file. Export drives it all: it collects the codes, loads the drawing, has TargetFileName
 * settle the file and hands segments and nodes to the writer. Each step can end the export with a
 * message or, at the file choice, silently. The dialog stays open in every case, so another export
 * can follow.
 */
#include "ExportDXFdlg.h"

#include "CodeCheckList.h"
#include "DxfNetworkWriter.h"
#include "NetworkDrawingSource.h"
#include "UserInterface.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {
// The folder of the last export in this session; the documents folder before the first.
QString &LastDxfFolder()
{
    static QString folder;
    return folder;
}
} // namespace

TFormExportDXF::TFormExportDXF(TDbObj &aDb, QWidget *aParent)
    : QDialog(aParent)
    , FDb(aDb)
    , FLocationList(new TCodeCheckList(this))
    , FSegregationList(new TCodeCheckList(this))
{
    setObjectName(QStringLiteral("FormExportDXF"));
    setWindowTitle(QStringLiteral("Export to DXF"));
    FLocationList->setObjectName(QStringLiteral("lvLocations"));
    FSegregationList->setObjectName(QStringLiteral("lvSegregations"));
    // Fill ticks every row, so an export without further choice takes all codes.
    FLocationList->Fill(TNetworkDrawingSource::Locations(FDb));
    FSegregationList->Fill(TNetworkDrawingSource::Segregations(FDb));
    // TargetFileName asks through this member, so a replacement set before Export takes the place
    // of the save dialog.
    FAskFileName = [this](const QString &aStartFolder) { return AskFileName(aStartFolder); };

    auto *lists = new QHBoxLayout;
    lists->addWidget(MakeListColumn(QStringLiteral("Locations"), FLocationList));
    lists->addWidget(MakeListColumn(QStringLiteral("Segregations"), FSegregationList));
    auto *exportButton = new QPushButton(QStringLiteral("Export DXF"), this);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    // Catches here because an exception must not leave a Qt slot.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        try {
            Export();
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        }
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 420);
}

// Builds a titled box with the list and its two buttons. Adding the list to the layout of the box
// makes the box its parent instead of the dialog.
QWidget *TFormExportDXF::MakeListColumn(const QString &aTitle, TCodeCheckList *aList)
{
    auto *box = new QGroupBox(aTitle, this);
    auto *selectAll = new QPushButton(QStringLiteral("Select all"), box);
    auto *clearAll = new QPushButton(QStringLiteral("Clear all"), box);
    connect(selectAll, &QPushButton::clicked, aList, [aList] { aList->SetAllChecked(true); });
    connect(clearAll, &QPushButton::clicked, aList, [aList] { aList->SetAllChecked(false); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(clearAll);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(aList);
    layout->addLayout(buttons);
    return box;
}

QString TFormExportDXF::AskFileName(const QString &aStartFolder)
{
    QFileDialog dialog(this, QStringLiteral("Save DXF file"), aStartFolder,
                       QStringLiteral("DXF file (*.dxf *.DXF)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets ".dxf", so "plan" becomes "plan.dxf".
    dialog.setDefaultSuffix(QStringLiteral("dxf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The file the user chose with ".dxf" put on; empty when cancelled or when the user will not
// replace an existing file that the save dialog did not ask about.
QString TFormExportDXF::TargetFileName()
{
    QString startFolder = LastDxfFolder();
    if (startFolder.isEmpty())
        startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString chosen = FAskFileName(startFolder);
    if (chosen.isEmpty())
        return QString();
    const QString fileName = TDxfNetworkWriter::DxfFileName(chosen);
    // With an unchanged name the save dialog has already dealt with overwriting; only a name
    // altered afterwards needs the question here.
    if (fileName != chosen && QFileInfo::exists(fileName) &&
        !ConfirmDlg(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(fileName)))
        return QString();
    return fileName;
}

// The file name is asked for only once there is something to draw, so a failed or empty load never
// bothers the user with a save dialog.
void TFormExportDXF::Export()
{
    const QStringList locations = FLocationList->CheckedCodes();
    const QStringList segregations = FSegregationList->CheckedCodes();
    // Set before the check for an empty choice, so both members show the latest attempt even when
    // nothing is exported. The loader gets the plain lists, not these quoted ones.
    Locations = TNetworkDrawingSource::QuotedCodeList(locations);
    Segregations = TNetworkDrawingSource::QuotedCodeList(segregations);
    if (locations.isEmpty() || segregations.isEmpty()) {
        InfoDlg(QStringLiteral("Select Location and Segregation"));
        return;
    }
    TNetworkDrawingData drawing;
    {
        ShowProgress(QStringLiteral("Building drawing"), QStringLiteral("Please wait"), 0);
        // Closes the progress window at the end of the block, also when Load throws. The block
        // ends before the messages below, so none of them appears while the progress window is
        // open.
        const auto closeProgress = qScopeGuard([] { CloseProgress(); });
        drawing = TNetworkDrawingSource::Load(FDb, segregations, locations);
    }
    // Checked ahead of the empty test, so that a failed read is not reported as nothing to export.
    if (drawing.loadFailed) {
        ErrorDlg(QStringLiteral("The network could not be read:\n") + drawing.error);
        return;
    }
    // Either segments or nodes alone are enough for a drawing.
    if (drawing.segments.empty() && drawing.nodes.empty()) {
        InfoDlg(QStringLiteral("Nothing to export: the chosen locations and segregations hold no segments and no nodes"));
        return;
    }
    const QString fileName = TargetFileName();
    if (fileName.isEmpty())
        return;
    QString error;
    bool written = false;
    {
        ShowProgress(windowTitle(), QStringLiteral("Saving DXF-file. Please wait"), 0);
        const auto closeProgress = qScopeGuard([] { CloseProgress(); });
        written = TDxfNetworkWriter::Write(fileName, drawing.segments, drawing.nodes, error);
    }
    if (!written) {
        ErrorDlg(error);
        return;
    }
    // Reached only after a successful write; a cancelled or failed export keeps the earlier start
    // folder.
    LastDxfFolder() = QFileInfo(fileName).absolutePath();
}

void ShowExportDXFDialog(TDbObj &aDb, QWidget *aParent)
{
    // Lives for this one call: exec returns when the dialog closes, and the ticks are gone with
    // it. Only the folder of the last export carries over to the next dialog.
    TFormExportDXF dialog(aDb, aParent);
    dialog.exec();
}
