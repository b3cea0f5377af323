/*
 * Runs the drum import from a small modal dialog: the path in the file box goes to the importer
 * together with the translation function, and the returned result drives what the user sees.
 */
#include "ufrmImportDrumData.h"

#include "DbObj.h"
#include "DrumDataImporter.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "ImportFileBox.h"
#include "ReportedCall.h"
#include "TextUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Gives the importer a plain one-argument function to call back, used for both the description and
// the import messages.
QString Translate(const QString &aText)
{
    return TranslateText(aText);
}
} // namespace

TfrmImportDrumData::TfrmImportDrumData(const QSqlDatabase &aCon, QWidget *aParent) : QDialog(aParent), FCon(aCon)
{
    setWindowTitle(TranslateText(QStringLiteral("Import Cable drum data")));
    ImportBox = new TImportFileBox(this);
    ImportBox->LabelDescription->setText(TDrumDataImporter::Description(Translate));
    auto *close = new QPushButton(TranslateText(QStringLiteral(" &Close")), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ImportBox);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(ImportBox->btnImport, &QPushButton::clicked, this, [this] { RunReported([this] { btnImportClick(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmImportDrumData::btnImportClick()
{
    TDrumImportResult result;
    TImportFileBox::RunBusy([&] { result = TDrumDataImporter::Import(FCon, ImportBox->edFileName->text(), Translate); });
    // The message is shown on success and failure alike, and before the marked workbook opens. An
    // empty markedFile means there is nothing to open.
    InfoDlg(result.message);
    if (!result.markedFile.isEmpty())
        TExcelExporter::OpenDocument(result.markedFile);
}

void ShowImportDrumData(QWidget *aParent)
{
    if (!GlobalData || !GlobalData->Db)
        return;
    TfrmImportDrumData dialog(GlobalData->Db->SDACCon(), aParent);
    dialog.exec();
}
