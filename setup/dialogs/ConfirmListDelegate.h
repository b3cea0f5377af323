#pragma once
// Draws a row of the wizard's confirmation list: "i" is main option i in bold, "i.j" its
// sub-option j as "<caption> in" followed by its folder and size in Kb in bold.

#include <QStyledItemDelegate>

class TSetupEngine;

class TConfirmListDelegate : public QStyledItemDelegate {
public:
  TConfirmListDelegate(TSetupEngine& engine, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  TSetupEngine& fEngine;
};
