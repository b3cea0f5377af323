#pragma once
// Draws one main option of the wizard's option list: its check box by the option's state (none
// for an option without sub-options), its caption and its size in Kb at the right.

#include <QStyledItemDelegate>

class TSetupEngine;

class TMainOptionDelegate : public QStyledItemDelegate {
public:
  TMainOptionDelegate(TSetupEngine& engine, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The check-box column in list pixels: a press strictly inside it toggles the option.
  static bool InCheckBoxColumn(int x, double scale);
  static QString SizeInKb(qint64 bytes);

private:
  TSetupEngine& fEngine;
};
