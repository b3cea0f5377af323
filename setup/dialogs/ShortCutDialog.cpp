#include "ShortCutDialog.h"

#include "GroupCmdRec.h"
#include "Language.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

TShortCutDialog::TShortCutDialog(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(GetLangStr(231));
  auto* outer = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  NameEdit = new QLineEdit(this);
  form->addRow(GetLangStr(232), NameEdit);
  auto* folderRow = new QHBoxLayout;
  FolderEdit = new QLineEdit(this);
  BrowseBtn = new QPushButton(GetLangStr(15), this);
  folderRow->addWidget(FolderEdit, 1);
  folderRow->addWidget(BrowseBtn);
  form->addRow(GetLangStr(233), folderRow);
  outer->addLayout(form);
  chkStartMenu = new QCheckBox(GetLangStr(234), this);
  chkDesktop = new QCheckBox(GetLangStr(235), this);
  chkFileSystem = new QCheckBox(GetLangStr(236), this);
  chkFileSystem->setEnabled(false);
  chkFileSystem->hide();
  outer->addWidget(chkStartMenu);
  outer->addWidget(chkDesktop);
  outer->addWidget(chkFileSystem);
  auto* buttons = new QHBoxLayout;
  ResetBtn = new QPushButton(GetLangStr(237), this);
  YesBtn = new QPushButton(GetLangStr(13), this);
  NoBtn = new QPushButton(GetLangStr(14), this);
  buttons->addWidget(ResetBtn);
  buttons->addStretch();
  buttons->addWidget(YesBtn);
  buttons->addWidget(NoBtn);
  outer->addLayout(buttons);
  YesBtn->setDefault(true);

  auto enableReset = [this] { ResetBtn->setEnabled(true); };
  connect(NameEdit, &QLineEdit::textEdited, this, enableReset);
  connect(FolderEdit, &QLineEdit::textEdited, this, enableReset);
  connect(chkStartMenu, &QCheckBox::clicked, this, enableReset);
  connect(chkDesktop, &QCheckBox::clicked, this, enableReset);
  connect(ResetBtn, &QPushButton::clicked, this, [this] { FillFromRecord(false); });
  connect(BrowseBtn, &QPushButton::clicked, this, &TShortCutDialog::browse);
  connect(YesBtn, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(NoBtn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TShortCutDialog::FillFromRecord(bool useChanges)
{
  if (!GroupCmdRec)
    return;
  NameEdit->setText(GroupCmdRec->Title);
  const auto changed = ChangesGroupNames.constFind(GroupCmdRec->GroupName.toLower());
  if (useChanges && changed != ChangesGroupNames.cend()) {
    FolderEdit->setText(*changed);
    ResetBtn->setEnabled(true);
  } else {
    FolderEdit->setText(GroupCmdRec->GroupName);
    ResetBtn->setEnabled(false);
  }
  chkStartMenu->setChecked(GroupCmdRec->DesktopShortCut == 0 || GroupCmdRec->DesktopShortCut == 1);
  chkDesktop->setChecked(GroupCmdRec->DesktopShortCut == 1 || GroupCmdRec->DesktopShortCut == 2);
}

void TShortCutDialog::ApplyToRecord()
{
  TGroupCmdRec& record = *GroupCmdRec;
  if (chkStartMenu->isChecked() && chkDesktop->isChecked())
    record.DesktopShortCut = 1;
  else if (chkStartMenu->isChecked())
    record.DesktopShortCut = 0;
  else if (chkDesktop->isChecked())
    record.DesktopShortCut = 2;
  if (!NameEdit->text().trimmed().isEmpty())
    record.Title = NameEdit->text();
  if (FolderEdit->text().compare(record.GroupName, Qt::CaseInsensitive) != 0) {
    ChangesGroupNames.insert(record.GroupName.toLower(), FolderEdit->text());
    record.GroupName = FolderEdit->text();
  }
}

bool TShortCutDialog::Execute(TGroupCmdRec& aGroupCmdRec)
{
  GroupCmdRec = &aGroupCmdRec;
  FillFromRecord(true);
  if (exec() != QDialog::Accepted)
    return false;
  ApplyToRecord();
  return true;
}

QString TShortCutDialog::ProgramsMenuFolder(bool common)
{
  if (common && QDir(QStringLiteral("/usr/share/applications")).exists())
    return QStringLiteral("/usr/share/applications");
  return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

void TShortCutDialog::browse()
{
  if (GroupCmdRec->CommonGroup && ProgramsMenuFolder(true) != QLatin1String("/usr/share/applications"))
    GroupCmdRec->CommonGroup = false;
  const QDir root(ProgramsMenuFolder(GroupCmdRec->CommonGroup));
  const QString chosen = QFileDialog::getExistingDirectory(this, GetLangStr(105), root.filePath(FolderEdit->text()));
  if (chosen.isEmpty())
    return;
  const QString relative = root.relativeFilePath(chosen);
  if (relative == QLatin1String("."))
    FolderEdit->setText(QString());
  else if (!relative.startsWith(QLatin1String("..")))  // a group lies below the menu folder
    FolderEdit->setText(relative);
  ResetBtn->setEnabled(true);
}
