#include "CableListDlg.h"

#include "GlobalData.h"
#include "ReportFileNames.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
QString Tr(const QString &aText)
{
    return TranslateText(aText);
}

QString WithSlash(const QString &aFolder)
{
    return aFolder.endsWith(QLatin1Char('/')) ? aFolder : aFolder + QLatin1Char('/');
}

QLineEdit *NamedEdit(const char *aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(aName));
    return edit;
}
} // namespace

TCableListDialog::TCableListDialog(QWidget *aParent) : QDialog(aParent)
{
    setObjectName(QStringLiteral("CableListDialog"));
    setWindowTitle(Tr(QStringLiteral("Cable List Report")));
    EditDocumentNo = NamedEdit("EditDocumentNo");
    EditRevision = NamedEdit("EditRevision");
    Edit1 = NamedEdit("Edit1");
    Edit2 = NamedEdit("Edit2");
    EditSaveFolder = NamedEdit("EditSaveFolder");
    SpeedButton1 = new QPushButton(QStringLiteral("..."));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ComboBoxLanguage = new QComboBox;
    ComboBoxLanguage->setObjectName(QStringLiteral("ComboBoxLanguage"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(EditSaveFolder, 1);
    folderRow->addWidget(SpeedButton1);
    auto *form = new QFormLayout;
    form->addRow(Tr(QStringLiteral("Document no")), EditDocumentNo);
    form->addRow(Tr(QStringLiteral("Revision")), EditRevision);
    form->addRow(Tr(QStringLiteral("Project no")), Edit1);
    form->addRow(Tr(QStringLiteral("Project name")), Edit2);
    form->addRow(Tr(QStringLiteral("Save in folder")), folderRow);
    form->addRow(Tr(QStringLiteral("Language")), ComboBoxLanguage);
    RadioGroupShowRoute = new QGroupBox(Tr(QStringLiteral("Show route using")));
    RadioGroupShowRoute->setObjectName(QStringLiteral("RadioGroupShowRoute"));
    auto *routeLayout = new QVBoxLayout(RadioGroupShowRoute);
    for (const char *item : {"Nodes", "Nodes / Segments", "Node connections"}) {
        auto *button = new QRadioButton(Tr(QString::fromLatin1(item)));
        FRouteButtons << button;
        routeLayout->addWidget(button);
    }
    FRouteButtons.first()->setChecked(true);
    LabelDestination = new QLabel;
    LabelDestination->setObjectName(QStringLiteral("LabelDestination"));
    LabelDestination->setWordWrap(true);
    auto *buttons = new QDialogButtonBox;
    ButtonOk = buttons->addButton(Tr(QStringLiteral("Ok")), QDialogButtonBox::AcceptRole);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = buttons->addButton(Tr(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TCableListDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioGroupShowRoute);
    layout->addWidget(LabelDestination);
    layout->addWidget(buttons);
    connect(EditDocumentNo, &QLineEdit::textChanged, this, &TCableListDialog::UpdateDestination);
    connect(EditSaveFolder, &QLineEdit::textChanged, this, &TCableListDialog::UpdateDestination);
    connect(SpeedButton1, &QPushButton::clicked, this, &TCableListDialog::PickFolder);
    resize(520, sizeHint().height());
}

void TCableListDialog::UpdateDestination()
{
    const QString folder = EditSaveFolder->text();
    const QString document = EditDocumentNo->text();
    if (folder.isEmpty() || document.isEmpty()) {
        LabelDestination->clear();
        return;
    }
    LabelDestination->setText(Tr(QStringLiteral("Destination: ")) + WithSlash(folder) + document + FFileNameExt
                              + QStringLiteral(".pdf"));
}

int TCableListDialog::ShowRouteIndex() const
{
    for (int i = 0; i < FRouteButtons.size(); ++i)
        if (FRouteButtons.at(i)->isChecked())
            return i;
    return 0;
}

void TCableListDialog::SetShowRouteIndex(int aIndex)
{
    if (aIndex >= 0 && aIndex < FRouteButtons.size())
        FRouteButtons.at(aIndex)->setChecked(true);
}

void TCableListDialog::accept()
{
    // A document number names the file: one that would lead out of the folder is refused here,
    // with the dialog still open.
    const QString problem = DocumentNumberProblem(EditDocumentNo->text());
    if (!problem.isEmpty()) {
        ErrorDlg(problem);
        EditDocumentNo->setFocus();
        return;
    }
    QDialog::accept();
}

void TCableListDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    EditDocumentNo->setFocus();
}

void TCableListDialog::PickFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, Tr(QStringLiteral("Save in folder")), EditSaveFolder->text());
    if (!folder.isEmpty())
        EditSaveFolder->setText(WithSlash(folder));
}

bool ShowCableListDialog(const QString &aCaption, QString &aDocumentNo, QString &aRevision, QString &aProjectNo,
                         QString &aProjectName, int &aLanguage, const QString &aFileNameExt, bool aShowRouteVisible,
                         int &aShowRoute)
{
    TCableListDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(aCaption);
    dialog.FFileNameExt = aFileNameExt;
    const QString saved = GlobalData ? GlobalData->ReportSavePath : QString();
    dialog.EditSaveFolder->setText(!saved.isEmpty() && QFileInfo(saved).isDir()
                                       ? saved
                                       : WithSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    dialog.EditDocumentNo->setText(aDocumentNo);
    dialog.Edit1->setText(aProjectNo);
    dialog.Edit2->setText(aProjectName);
    dialog.RadioGroupShowRoute->setVisible(aShowRouteVisible);
    LoadLanguageList();
    dialog.ComboBoxLanguage->addItems(LanguageNames);
    dialog.ComboBoxLanguage->setCurrentIndex(0);
    dialog.UpdateDestination();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString folder = WithSlash(dialog.EditSaveFolder->text());
    if (GlobalData)
        GlobalData->ReportSavePath = folder;
    aDocumentNo = dialog.EditDocumentNo->text();
    aRevision = dialog.EditRevision->text();
    aProjectNo = dialog.Edit1->text();
    aProjectName = dialog.Edit2->text();
    aLanguage = dialog.ComboBoxLanguage->currentIndex();
    aShowRoute = dialog.ShowRouteIndex();
    return true;
}
