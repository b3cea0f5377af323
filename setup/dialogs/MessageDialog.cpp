#include "MessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int ButtonWidth = 80;
constexpr int MinimumWidth = 350;

QStyle::StandardPixmap iconOf(TMsgDlgType type)
{
  switch (type) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
  }
}

}  // namespace

TMessageDialog::TMessageDialog(QWidget* parent) : QDialog(parent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* outer = new QVBoxLayout(this);
  auto* body = new QHBoxLayout;
  Glyph = new QLabel(this);
  Glyph->setObjectName(QStringLiteral("Image"));
  Glyph->setFixedSize(32, 32);
  body->addWidget(Glyph, 0, Qt::AlignTop);
  fLines = new QVBoxLayout;
  fLines->setSpacing(2);
  body->addLayout(fLines, 1);
  outer->addLayout(body);

  CheckboxPanel = new QWidget(this);
  auto* checkLayout = new QHBoxLayout(CheckboxPanel);
  checkLayout->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = new QCheckBox(CheckboxPanel);
  checkLayout->addWidget(CheckBox1);
  checkLayout->addStretch();
  outer->addWidget(CheckboxPanel);

  auto* buttonPanel = new QHBoxLayout;
  buttonPanel->addStretch();
  for (int i = 1; i <= 4; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Button%1").arg(i));
    button->setMinimumWidth(ButtonWidth);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, i] {
      ButtonClicked = true;
      done(i);
    });
    buttonPanel->addWidget(button);
    fButtons << button;
  }
  outer->addLayout(buttonPanel);
}

void TMessageDialog::Prepare(const QString& caption, const QString& message, TMsgDlgType type,
                             const QStringList& buttonCaptions, bool checkBox, const QString& checkCaption,
                             bool checked)
{
  if (QWidget* active = QApplication::activeWindow(); active && active != this)
    move(active->pos());
  setWindowTitle(caption);
  DlgType = type;
  if (type == mtCustom) {
    Glyph->hide();
    FGwidth = 0;
  } else {
    Glyph->setPixmap(style()->standardIcon(iconOf(type), nullptr, this).pixmap(32, 32));
    Glyph->show();
    FGwidth = 10 + 32;
  }
  const QStringList pieces = MessageLines(message);
  LineCount = int(pieces.size());
  LongestLine = 0;
  for (int n = 0; n < pieces.size(); ++n) {
    auto* line = new QLabel(pieces.at(n), this);
    line->setObjectName(QStringLiteral("Line%1").arg(n + 1));
    line->setTextFormat(Qt::PlainText);
    fLines->addWidget(line);
    LongestLine = std::max(LongestLine, line->fontMetrics().horizontalAdvance(pieces.at(n)));
  }
  fLines->addStretch();
  CheckboxPanel->setVisible(checkBox);
  CheckBox1->setText(checkCaption);
  CheckBox1->setChecked(checked);

  const int buttonCount = std::clamp(int(buttonCaptions.size()), 1, 4);
  for (int i = 0; i < 4; ++i) {
    fButtons[i]->setVisible(i < buttonCount);
    fButtons[i]->setText(i < buttonCaptions.size() ? buttonCaptions.at(i) : QString());
  }
  fButtons[0]->setDefault(true);
  const int width = std::max({FGwidth + 20 + LongestLine + 20, fontMetrics().horizontalAdvance(caption) + 30,
                              buttonCount * ButtonWidth + (buttonCount - 1) * 20 + 40, MinimumWidth,
                              checkBox ? CheckBox1->sizeHint().width() + 40 : 0});
  setMinimumWidth(width);
  adjustSize();
}

int TMessageDialog::Execute(const QString& caption, const QString& message, TMsgDlgType type,
                            const QStringList& buttonCaptions, bool checkBox, const QString& checkCaption,
                            bool* checked)
{
  Prepare(caption, message, type, buttonCaptions, checkBox, checkCaption, checked && *checked);
  ButtonClicked = false;
  const int result = exec();
  if (checkBox && checked)
    *checked = CheckBox1->isChecked();
  return ButtonClicked ? result : 0;
}

int TMessageDialogSink::showMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                                          const QStringList& buttonCaptions, bool checkBox,
                                          const QString& checkCaption, bool* checked)
{
  TMessageDialog dialog(QApplication::activeWindow());
  return dialog.Execute(caption, message, type, buttonCaptions, checkBox, checkCaption, checked);
}

void TMessageDialogSink::showPlainMessage(const QString& message)
{
  QMessageBox box(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
