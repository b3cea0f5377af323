#include "ConfirmListDelegate.h"

#include "Folders.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupUtils.h"

#include <QPainter>

TConfirmListDelegate::TConfirmListDelegate(TSetupEngine& engine, QObject* parent)
    : QStyledItemDelegate(parent), fEngine(engine)
{
}

QSize TConfirmListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
  return QSize(option.rect.width(), 20);
}

void TConfirmListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const QString text = index.data().toString();
  const int dot = text.indexOf('.');
  const int i = (dot < 0 ? text : text.left(dot)).toInt();
  if (!fEngine.MainOptionList || i < 0 || i >= fEngine.MainOptionList->Count())
    return;
  const TMainOption& mainOption = (*fEngine.MainOptionList)[i];
  const QRect rect = option.rect;
  painter->save();
  painter->fillRect(rect, option.palette.base());
  painter->setPen(option.palette.color(QPalette::Text));
  QFont bold = option.font;
  bold.setBold(true);
  if (dot < 0) {
    painter->setFont(bold);
    painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                      fEngine.TranslateText(mainOption.Caption, true));
    painter->restore();
    return;
  }
  const int j = text.mid(dot + 1).toInt();
  if (j < 0 || j >= mainOption.SubOption.Count()) {
    painter->restore();
    return;
  }
  const TSubOption& sub = mainOption.SubOption[j];
  painter->setFont(option.font);
  const QString head = FormatLangStr(85, {fEngine.TranslateText(sub.Caption, true)});
  painter->drawText(rect.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, head);
  const int x = 16 + painter->fontMetrics().horizontalAdvance(head + ' ');
  painter->setFont(bold);
  const QString size = QString::number(sub.Size / 1024);
  const QFontMetrics boldMetrics(bold);
  const int room = rect.width() - x - boldMetrics.horizontalAdvance(QStringLiteral("(%1)").arg(size));
  const auto width = [&boldMetrics](const QString& part) { return boldMetrics.horizontalAdvance(part); };
  const QString path = sub.LibAlias.isEmpty() ? ShortenPath(JoinPath(mainOption.Path, sub.LibName), width, room - 18)
                                              : ShortenPath(sub.LibAlias, width, room - 2);
  painter->drawText(rect.adjusted(x, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    QStringLiteral("%1 (%2Kb)").arg(path, size));
  painter->restore();
}
