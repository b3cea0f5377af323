/*
 * Builds a modal dialog whose two buttons share nothing but the database connection and the
 * window. Generating picks a workbook builder by the text of the chosen entry, asks for a target
 * name, then saves and opens the file. Importing hands the path from the file box to the importer
 * and opens a workbook on success or shows the importer's message otherwise. Both handlers are
 * started through RunReported from the button signals.
 */
#include "ufrmImportCableLength.h"

#include "CableReports.h"
#include "DbObj.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "ImportFileBox.h"
#include "ReportedCall.h"
#include "TextUnit.h"
#include "uCableLengthImporter.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportCableLength::TfrmImportCableLength(const QSqlDatabase &aCon, QWidget *aParent) : QDialog(aParent), FCon(aCon)
{
    setWindowTitle(TranslateText(QStringLiteral("Import Cable length")));
    AskFileName = [this] {
        return QFileDialog::getSaveFileName(this, TranslateText(QStringLiteral("Generate Template")), QString(),
                                            QStringLiteral("Excel file (*.xlsx *.XLSX)"));
    };
    auto *templates = new QGroupBox(TranslateText(QStringLiteral("Template")), this);
    auto *grid = new QGridLayout(templates);
    cbTemplateType = new QComboBox(templates);
    // These texts stay untranslated because btnGenerateTemplateClick compares the current text
    // with the same literals; an entry changed only here would make that handler return without a
    // template.
    cbTemplateType->addItems({QStringLiteral("Pulled Card Sent"), QStringLiteral("Pulled Length"), QStringLiteral("Installed Length")});
    auto *generate = new QPushButton(TranslateText(QStringLiteral("Generate Template")), templates);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Create Cable Length Excel template")), templates), 0, 0, 1, 2);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Select template type")), templates), 1, 0);
    grid->addWidget(cbTemplateType, 1, 1);
    grid->addWidget(generate, 2, 1, Qt::AlignLeft);
    ImportBox = new TImportFileBox(this);
    auto *close = new QPushButton(TranslateText(QStringLiteral(" &Close")), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(templates);
    layout->addWidget(ImportBox);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(generate, &QPushButton::clicked, this, [this] { RunReported([this] { btnGenerateTemplateClick(); }); });
    connect(ImportBox->btnImport, &QPushButton::clicked, this, [this] { RunReported([this] { btnImportClick(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmImportCableLength::btnGenerateTemplateClick()
{
    const QString kind = cbTemplateType->currentText();
    TWorkbook book;
    if (kind == u"Pulled Length" || kind == u"Installed Length")
        book = TCableReports::CableLengthTemplate(kind);
    else if (kind == u"Pulled Card Sent")
        book = TCableReports::PulledCardSentTemplate({});
    else
        return;
    // Calling an empty std::function throws, so an unset AskFileName is treated like a cancelled
    // dialog: the workbook already built is dropped.
    const QString file = AskFileName ? AskFileName() : QString();
    if (file.isEmpty())
        return;
    TCableReports::Save(book, file);
    TExcelExporter::OpenDocument(file);
}

void TfrmImportCableLength::btnImportClick()
{
    const QString file = ImportBox->edFileName->text();
    QString msg, answered;
    bool processed = false;
    // The lambda fills locals by reference and they are read straight afterwards, so the import
    // has to be finished when RunBusy returns.
    TImportFileBox::RunBusy([&] { processed = TCableLengthImporter::ImportCableFile(FCon, file, msg, &answered); });
    // An empty answered name means there is no separate answer workbook, so the chosen file itself
    // is opened; msg is shown only when processed stays false.
    if (processed)
        TExcelExporter::OpenDocument(answered.isEmpty() ? file : answered);
    else
        InfoDlg(msg);
}

void ShowImportCableLength(QWidget *aParent)
{
    // Without an open project there is no connection to hand over, so the call does nothing.
    if (!GlobalData || !GlobalData->Db)
        return;
    TfrmImportCableLength dialog(GlobalData->Db->SDACCon(), aParent);
    dialog.exec();
}
