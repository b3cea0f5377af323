#include "LogDialog.h"

#include "Language.h"
#include "SetupMessages.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// "Text files|*.txt|All Files|*.*" in the form of a Qt file dialog, both letter cases of an extension.
QString qtFilter(const QString& filterText)
{
  const QStringList parts = filterText.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts.at(i + 1).split(';')) {
      if (pattern == QLatin1String("*.*")) {
        patterns << QStringLiteral("*");
        continue;
      }
      patterns << pattern.toLower();
      if (pattern.toUpper() != pattern.toLower())
        patterns << pattern.toUpper();
    }
    filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(' '));
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

TLogDialog::TLogDialog(QWidget* parent) : QDialog(parent)
{
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(Memo1, 1);
  auto* buttons = new QVBoxLayout;
  okBtn = new QPushButton(GetLangStr(136), this);
  SaveBtn = new QPushButton(GetLangStr(228), this);
  buttons->addWidget(okBtn);
  buttons->addWidget(SaveBtn);
  buttons->addStretch();
  body->addLayout(buttons);
  outer->addLayout(body, 1);
  StatusBar = new QStatusBar(this);
  outer->addWidget(StatusBar);
  setWindowTitle(GetLangStr(229));
  resize(560, 360);
  connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(SaveBtn, &QPushButton::clicked, this, &TLogDialog::saveClicked);
}

void TLogDialog::Fill(const QStringList& aLog, const QString& aCaption)
{
  setWindowTitle(aCaption);
  QStringList lines;
  for (const QString& entry : aLog)
    lines << MessageLines(entry);
  Memo1->setPlainText(lines.join('\n'));
}

int TLogDialog::Execute(const QStringList& aLog, const QString& aCaption)
{
  Fill(aLog, aCaption);
  return exec();
}

bool TLogDialog::SaveTo(const QString& fileName, QString* error) const
{
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(Memo1->toPlainText().toUtf8() + '\n') < 0 || !file.commit()) {
    *error = file.errorString();
    return false;
  }
  return true;
}

void TLogDialog::saveClicked()
{
  const QString fileName = QFileDialog::getSaveFileName(this, windowTitle(), QString(), qtFilter(GetLangStr(230)));
  if (fileName.isEmpty())
    return;
  QString error;
  if (!SaveTo(fileName, &error))
    QMessageBox(QMessageBox::NoIcon, QString(), error, QMessageBox::Ok, this).exec();
}

void ShowLogDialog(const QStringList& aLog, const QString& aCaption)
{
  TLogDialog dialog;
  dialog.Execute(aLog, aCaption);
}
