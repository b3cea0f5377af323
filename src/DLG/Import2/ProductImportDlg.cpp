#include "ProductImportDlg.h"

#include "GlobalData.h"
#include "ImportTransaction.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TProductImportDialog::TProductImportDialog(const QString &aProduct, const QString &aFilter, QWidget *aParent)
    : QDialog(aParent), FFilter(aFilter)
{
    setWindowTitle(TranslateText(QStringLiteral("Import from")) + QLatin1Char(' ') + TranslateText(aProduct));
    vt = new QTreeWidget(this);
    vt->setHeaderLabels({QStringLiteral("Text")});
    vt->header()->resizeSection(0, 500);
    LabelInfo = new QLabel(this);
    ButtonImport = new QPushButton(TranslateText(QStringLiteral("Import")), this);
    ButtonCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelInfo, 1);
    buttons->addWidget(ButtonImport);
    buttons->addWidget(ButtonCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Import data")), this));
    layout->addWidget(vt, 1);
    layout->addLayout(buttons);
    connect(ButtonImport, &QPushButton::clicked, this, &TProductImportDialog::ButtonImportClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumSize(560, 480);
}

bool TProductImportDialog::ImportData()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Choose file to import"), QString(), FFilter);
    if (file.isEmpty())
        return false;
    LoadFile(file);
    return true;
}

void TProductImportDialog::LoadFile(const QString &aFileName)
{
    ReadFile(aFileName);
    vt->clear();
    for (const auto &[caption, entries] : PreviewGroups()) {
        auto *root = new QTreeWidgetItem(vt, {caption});
        for (const QString &entry : entries)
            new QTreeWidgetItem(root, {entry});
        root->setExpanded(true);
    }
    AfterPreview();
}

void TProductImportDialog::ButtonImportClick()
{
    try {
        WriteImport();
        ImportDone = true;
        InfoDlg(QStringLiteral("Import done"));
    } catch (const TImportWriteError &error) {
        ErrorDlg(error.message());
    } catch (const std::exception &error) {
        ErrorDlg(TImportTransaction::NothingImportedText(QString::fromUtf8(error.what())));
    }
    if (GlobalData)
        GlobalData->ResetCaches();
    close();
}
