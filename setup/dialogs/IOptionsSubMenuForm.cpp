#include "IOptionsSubMenuForm.h"

#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 20;
constexpr int PictureLeft = 4;
constexpr int PictureSize = 13;

QString kilobytes(qint64 bytes)
{
  return QString::number(double(bytes) / 1024.0, 'f', 1);
}

bool allFiles(const TSubOption& subOption)
{
  return subOption.Files.contains(QLatin1String("*.*"));
}

bool selected(const TSubOption& subOption)
{
  return subOption.State == 1 || subOption.State == 2;
}

}  // namespace

class TSubOptionDelegate : public QStyledItemDelegate {
public:
  explicit TSubOptionDelegate(TIOptionsSubMenuForm* form) : QStyledItemDelegate(form), fForm(form) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
  {
    const TSubOption& subOption = fForm->fWorking[index.row()];
    const bool isCurrent = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, isCurrent ? option.palette.highlight() : option.palette.base());
    painter->setPen(isCurrent ? option.palette.highlightedText().color() : option.palette.text().color());
    QStyleOptionButton box;
    box.rect = QRect(option.rect.left() + PictureLeft, option.rect.top() + 4, PictureSize, PictureSize);
    box.state = QStyle::State_Enabled |
                (subOption.State == 0 ? QStyle::State_Off : subOption.State == 1 ? QStyle::State_On : QStyle::State_NoChange);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    const QString caption = fForm->FSetupEngine ? fForm->FSetupEngine->TranslateText(subOption.Caption, true) : subOption.Caption;
    const QString text = allFiles(subOption) ? caption : caption + QStringLiteral(" (") + subOption.Files + ')';
    const QString size = (allFiles(subOption) ? QString() : QStringLiteral("<")) + kilobytes(subOption.Size) + QStringLiteral(" Kb");
    const QRect textRect = option.rect.adjusted(20, 0, -4, 0);
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, size);
    painter->drawText(textRect.adjusted(0, 0, -painter->fontMetrics().horizontalAdvance(size) - 8, 0),
                      Qt::AlignVCenter | Qt::AlignLeft, painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    painter->restore();
  }

private:
  TIOptionsSubMenuForm* fForm;
};

TIOptionsSubMenuForm::TIOptionsSubMenuForm(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(GetLangStr(38));
  auto* outer = new QVBoxLayout(this);
  MainLabel = new QLabel(this);
  QFont bold = MainLabel->font();
  bold.setBold(true);
  MainLabel->setFont(bold);
  outer->addWidget(MainLabel);

  SubMenuListBox = new QListWidget(this);
  SubMenuListBox->setItemDelegate(new TSubOptionDelegate(this));
  SubMenuListBox->setUniformItemSizes(true);
  SubMenuListBox->viewport()->installEventFilter(this);
  SubMenuListBox->installEventFilter(this);
  outer->addWidget(SubMenuListBox, 1);

  OptionDetailLabel = new QLabel(this);
  OptionDetailLabel->setWordWrap(true);
  OptionDetailLabel->setMinimumHeight(2 * OptionDetailLabel->fontMetrics().height());
  outer->addWidget(OptionDetailLabel);

  auto* selectRow = new QHBoxLayout;
  SelectAllBtn = new QPushButton(GetLangStr(20), this);
  ClearAllBtn = new QPushButton(GetLangStr(21), this);
  selectRow->addWidget(SelectAllBtn);
  selectRow->addWidget(ClearAllBtn);
  selectRow->addStretch();
  outer->addLayout(selectRow);

  GroupBox1 = new QGroupBox(this);
  auto* filesLayout = new QVBoxLayout(GroupBox1);
  SelectFilesEdit = new QLineEdit(QStringLiteral("*.*"), GroupBox1);
  SelectFilesEdit->setMaxLength(255);
  SelectFilesEdit->setToolTip(GetLangStr(96));
  filesLayout->addWidget(SelectFilesEdit);
  outer->addWidget(GroupBox1);

  auto sizeRow = [&](const QString& caption, QLabel*& valueLabel) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addStretch();
    valueLabel = new QLabel(this);
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueLabel);
    row->addWidget(new QLabel(QStringLiteral("Kb"), this));
    outer->addLayout(row);
  };
  sizeRow(GetLangStr(35), InstallSizeLabel);
  sizeRow(GetLangStr(36) + ' ' + GetPathRoot(QDir::currentPath()), FreeDiskSizeLabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OkBtn = new QPushButton(GetLangStr(9), this);
  CancelBtn = new QPushButton(GetLangStr(10), this);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  outer->addLayout(buttons);
  resize(440, 420);

  connect(SubMenuListBox, &QListWidget::currentRowChanged, this, &TIOptionsSubMenuForm::showRow);
  connect(SelectAllBtn, &QPushButton::clicked, this, &TIOptionsSubMenuForm::SelectAll);
  connect(ClearAllBtn, &QPushButton::clicked, this, &TIOptionsSubMenuForm::ClearAll);
  connect(SelectFilesEdit, &QLineEdit::editingFinished, this, &TIOptionsSubMenuForm::ApplyFileFilter);
  connect(OkBtn, &QPushButton::clicked, this, &TIOptionsSubMenuForm::okClicked);
  connect(CancelBtn, &QPushButton::clicked, this, [this] {
    fIsOptionChanged = false;
    reject();
  });
}

void TIOptionsSubMenuForm::setSetup(TSetupEngine* engine)
{
  FSetupEngine = engine;
  const bool install = !engine || engine->InstallMode == 1;
  MainLabel->setText(GetLangStr(install ? 39 : 97));
  GroupBox1->setTitle(GetLangStr(install ? 175 : 176));
}

void TIOptionsSubMenuForm::setMainOption(TMainOption* mainOption)
{
  FMainOption = mainOption;
  fWorking.Assign(mainOption->SubOption);
  SubMenuListBox->clear();
  for (int i = 0; i < fWorking.Count(); ++i)
    SubMenuListBox->addItem(fWorking[i].Caption);
  fRunningSize = FSetupEngine ? FSetupEngine->Installsize : 0;
  if (mainOption->SelectedOptions() > 0 && mainOption->State() == 0)
    fRunningSize += mainOption->Size();
  fSelectedCount = mainOption->SelectedOptions();
  FreeDiskSizeLabel->setText(kilobytes(FSetupEngine ? FSetupEngine->FreeDiskSpace : 0));
  if (fWorking.Count() > 0)
    SubMenuListBox->setCurrentRow(0);
  refreshSizeLabel();
}

void TIOptionsSubMenuForm::showRow(int row)
{
  if (row < 0 || row >= fWorking.Count())
    return;
  const TSubOption& subOption = fWorking[row];
  SelectFilesEdit->setText(subOption.Files);
  OptionDetailLabel->setText(FSetupEngine ? FSetupEngine->TranslateText(subOption.Describe, true) : subOption.Describe);
  refreshSizeLabel();
}

void TIOptionsSubMenuForm::refreshSizeLabel()
{
  InstallSizeLabel->setText(kilobytes(fRunningSize));
}

void TIOptionsSubMenuForm::setState(TSubOption& subOption, int state)
{
  if (selected(subOption) && state == 0) {
    fRunningSize -= subOption.Size;
    --fSelectedCount;
  } else if (!selected(subOption) && state != 0) {
    fRunningSize += subOption.Size;
    ++fSelectedCount;
  }
  subOption.State = state;
}

void TIOptionsSubMenuForm::ToggleRow(int row)
{
  if (row < 0 || row >= fWorking.Count())
    return;
  TSubOption& subOption = fWorking[row];
  setState(subOption, selected(subOption) ? 0 : (allFiles(subOption) ? 1 : 2));
  SubMenuListBox->viewport()->update();
  refreshSizeLabel();
}

void TIOptionsSubMenuForm::SelectAll()
{
  for (int i = 0; i < fWorking.Count(); ++i)
    if (!selected(fWorking[i]))
      setState(fWorking[i], fWorking[i].Files == QLatin1String("*.*") ? 1 : 2);
  SubMenuListBox->viewport()->update();
  refreshSizeLabel();
}

void TIOptionsSubMenuForm::ClearAll()
{
  for (int i = 0; i < fWorking.Count(); ++i)
    setState(fWorking[i], 0);
  SubMenuListBox->viewport()->update();
  refreshSizeLabel();
}

bool TIOptionsSubMenuForm::IsValidFileFilter(const QString& filter)
{
  for (const QString& part : filter.split(';')) {
    const QString name = QString(part).replace('*', 'x').replace('?', 'x');
    if (name.isEmpty() || name.contains('/'))
      return false;
    for (const QChar c : name)
      if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return false;
  }
  return true;
}

bool TIOptionsSubMenuForm::ApplyFileFilter()
{
  const QString filter = SelectFilesEdit->text();
  if (!IsValidFileFilter(filter)) {
    MsgDlgOk(GetLangStr(109), FormatLangStr(68, {filter}), mtError);
    SelectFilesEdit->setFocus();
    return false;
  }
  const int row = SubMenuListBox->currentRow();
  if (row >= 0 && row < fWorking.Count()) {
    TSubOption& subOption = fWorking[row];
    subOption.Files = filter;
    if (selected(subOption))
      subOption.State = allFiles(subOption) ? 1 : 2;
    SubMenuListBox->viewport()->update();
  }
  return true;
}

bool TIOptionsSubMenuForm::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == SubMenuListBox->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int row = SubMenuListBox->indexAt(mouse->position().toPoint()).row();
      const int x = int(mouse->position().x());
      if (row >= 0 && x >= PictureLeft && x <= PictureLeft + PictureSize) {
        SubMenuListBox->setCurrentRow(row);
        ToggleRow(row);
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->position().x() > PictureLeft + PictureSize) {
        SelectFilesEdit->setFocus();
        return true;
      }
    }
  } else if (watched == SubMenuListBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ToggleRow(SubMenuListBox->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TIOptionsSubMenuForm::okClicked()
{
  if (!ApplyFileFilter())
    return;
  FMainOption->SubOption.Assign(fWorking);
  fIsOptionChanged = true;
  accept();
}
