#pragma once
// The "Statistics" window: the objects of the project counted, optionally for one segregation,
// and broken down by segregation, cable status and cable type on five tabs, each exportable.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

class TDbStatesticsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDbStatesticsDialog(QWidget *aParent = nullptr);

    void SearchClick();
    void ExportClick();

    QComboBox *SegregationCombo = nullptr;
    QPushButton *SearchBtn = nullptr;
    QToolButton *ExportBtn = nullptr;
    QList<QLabel *> CountLabels; // cables, equipments, segments, nodes, cable types
    QTabWidget *Tabs = nullptr;
    QList<QTreeWidget *> Lists;  // one per tab

private:
    void SetCounts(const QList<int> &aCounts);
    static void FillList(QTreeWidget *aList, const QStringList &aTitles, const QList<QStringList> &aRows, int aInfoWidth);
};

void ShowDbStatesticsDialog();
