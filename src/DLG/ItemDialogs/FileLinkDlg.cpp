/*
 * Edits the description and path of one document link and lets it through only when the file can
 * be found on this machine. The path field keeps the stored form of the path, while browsing and
 * checking go through the path map to get the local file. ShowFileLinkDialog builds the map, runs
 * the dialog and writes the results into the caller's strings only after OK.
 */
#include "FileLinkDlg.h"

#include "DialogButtons.h"
#include "GlobalData.h"
#include "GlobalUnitGui.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Compared with QString::size, which counts UTF-16 units: a character outside the basic plane
// counts as two.
constexpr int kDescriptionLength = 255;
}

TFileLinkDialog::TFileLinkDialog(const QString &aDesc, const QString &aPath, TDocumentPathMap aPathMap,
                                 QWidget *aParent)
    : QDialog(aParent), FPathMap(std::move(aPathMap))
{
    setWindowTitle(TranslateText(aPath.isEmpty() ? QStringLiteral("New document attachment")
                                                 : QStringLiteral("Edit document attachment")));
    DescEdit = new QLineEdit(aDesc, this);
    PathEdit = new QLineEdit(aPath, this);
    BrowseBtn = new QToolButton(this);
    BrowseBtn->setText(QStringLiteral("..."));
    connect(BrowseBtn, &QToolButton::clicked, this, &TFileLinkDialog::BrowseClick);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(PathEdit, 1);
    pathRow->addWidget(BrowseBtn);
    auto *form = new QFormLayout;
    form->addRow(TranslateText(QStringLiteral("Description")), DescEdit);
    form->addRow(TranslateText(QStringLiteral("Path")), pathRow);

    QDialogButtonBox *buttons = OkCancelButtons(this, OkBtn, CancelBtn, [this] { OkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

void TFileLinkDialog::BrowseClick()
{
    const QFileInfo current(FPathMap.LocalPath(PathEdit->text()));
    QString folder = current.absolutePath();
    // An empty field, or a folder that does not exist here, starts the browser in the home
    // directory.
    if (PathEdit->text().isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString file = QFileDialog::getOpenFileName(this, TranslateText(QStringLiteral("Path")), folder,
                                                      QStringLiteral("All files (*)"));
    // Cancelling the browser gives an empty name and keeps the typed path. A picked file goes in
    // under its local name and is not turned back into a Windows path.
    if (!file.isEmpty())
        PathEdit->setText(file);
}

// Each refusal returns before accept, so the dialog stays open with the entries untouched.
void TFileLinkDialog::OkClick()
{
    const QString desc = TrimText(DescEdit->text());
    const QString path = TrimText(PathEdit->text());
    if (desc.isEmpty())
        return InfoDlg(TranslateText(QStringLiteral("Missing description")));
    if (desc.size() > kDescriptionLength)
        return InfoDlg(TranslateText(QStringLiteral("Description")) + QStringLiteral(": ")
                       + TranslateText(QStringLiteral("at most %1 characters")).arg(kDescriptionLength));
    if (path.isEmpty())
        return InfoDlg(TranslateText(QStringLiteral("File must be defined")));
    const QString local = FPathMap.LocalPath(path);
    // A Windows path without a mapping comes back empty and is refused like a missing file; a
    // folder fails isFile. The message shows the path as entered, not the mapped one.
    if (local.isEmpty() || !QFileInfo(local).isFile())
        return InfoDlg(TranslateText(QStringLiteral("Can't find file")) + u' ' + path);
    accept();
}

bool ShowFileLinkDialog(QString &aFileType, QString &aDesc, QString &aPath, QString &aParam)
{
    TFileLinkDialog dialog(aDesc, aPath, TDocumentPathMap::FromIniFile(GlobalData->UserIniFile()),
                           DialogOwnerWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aFileType.clear();
    // OkClick checked trimmed copies without writing them back to the fields, so the texts are
    // trimmed again.
    aDesc = TrimText(dialog.DescEdit->text());
    aPath = TrimText(dialog.PathEdit->text());
    // The suffix is the text after the last dot: "C:\Docs\run.pro" gives "pro" and keeps aParam,
    // "a.pdf" empties it.
    if (QFileInfo(aPath).suffix().compare(QLatin1String("PRO"), Qt::CaseInsensitive) != 0)
        aParam.clear();
    return true;
}
