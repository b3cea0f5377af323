#include "MainOptionDelegate.h"

#include "MainOption.h"
#include "SetupEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
double scaleOf(const QWidget* widget)
{
  return widget ? widget->logicalDpiX() / 96.0 : 1.0;
}
}  // namespace

TMainOptionDelegate::TMainOptionDelegate(TSetupEngine& engine, QObject* parent)
    : QStyledItemDelegate(parent), fEngine(engine)
{
}

bool TMainOptionDelegate::InCheckBoxColumn(int x, double scale)
{
  return x > int(3 * scale) && x < int(18 * scale);
}

QString TMainOptionDelegate::SizeInKb(qint64 bytes)
{
  // A point whatever the locale, as the description's sizes are written.
  return QString::number(double(bytes) / 1024.0, 'f', 1);
}

QSize TMainOptionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
  return QSize(option.rect.width(), int(20 * scaleOf(option.widget)));
}

void TMainOptionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const int number = index.data().toString().toInt();
  if (!fEngine.MainOptionList || number < 0 || number >= fEngine.MainOptionList->Count())
    return;
  const TMainOption& mainOption = (*fEngine.MainOptionList)[number];
  const double scale = scaleOf(option.widget);
  const QRect rect = option.rect;
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  painter->fillRect(rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
  if (const int state = mainOption.State(); state >= 0) {
    QStyleOptionButton box;
    box.rect = QRect(rect.left() + int(4 * scale), rect.top() + int(4 * scale), int(13 * scale), int(13 * scale));
    box.state = QStyle::State_Enabled | (state == 0 ? QStyle::State_Off : state == 1 ? QStyle::State_On : QStyle::State_NoChange);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
  }
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect textRect = rect.adjusted(int(20 * scale), 0, -int(4 * scale), 0);
  const QString size = SizeInKb(mainOption.Size()) + QStringLiteral(" Kb");
  painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignRight, size);
  const int captionRoom = textRect.width() - painter->fontMetrics().horizontalAdvance(size) - 8;
  const QString caption = fEngine.TranslateText(mainOption.Caption, true);
  painter->drawText(QRect(textRect.left(), rect.top(), captionRoom, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                    painter->fontMetrics().elidedText(caption, Qt::ElideRight, captionRoom));
  painter->restore();
}
