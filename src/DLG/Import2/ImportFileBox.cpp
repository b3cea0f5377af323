#include "ImportFileBox.h"

#include "TextUnit.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TImportFileBox::TImportFileBox(QWidget *aParent) : QGroupBox(TranslateText(QStringLiteral("Import")), aParent)
{
    auto *layout = new QGridLayout(this);
    edFileName = new QLineEdit(this);
    btnChooseFile = new QPushButton(QStringLiteral("..."), this);
    btnImport = new QPushButton(TranslateText(QStringLiteral("Import data")), this);
    LabelDescription = new QLabel(this);
    LabelDescription->setWordWrap(true);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Import file")), this), 0, 0);
    layout->addWidget(edFileName, 0, 1);
    layout->addWidget(btnChooseFile, 0, 2);
    layout->addWidget(btnImport, 1, 1, Qt::AlignLeft);
    layout->addWidget(LabelDescription, 2, 0, 1, 3);
    edFileName->setMinimumWidth(320);
    connect(btnChooseFile, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile(this);
        if (!file.isEmpty())
            edFileName->setText(file);
    });
}

QString TImportFileBox::ChooseFile(QWidget *aParent)
{
    return QFileDialog::getOpenFileName(aParent, QStringLiteral("Choose file to import"), QString(),
                                        QStringLiteral("Excel file (*.XLSX *.xlsx);;Excel file (*.XLS *.xls)"));
}

void TImportFileBox::RunBusy(const std::function<void()> &aWork)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        aWork();
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
}
