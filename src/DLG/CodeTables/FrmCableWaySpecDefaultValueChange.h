#pragma once
// The window that offers a cableway type's changed default fill or weight factor to its segments
// or cableways: each with its present factor and a tick, all ticked at first; OK writes the new
// factor into the ticked ones at once.
#include "CableWaySpecDefaultValueChange.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeView;
class TCheckRowsModel;

class TFrmCableWaySpecDefaultValueChange : public QDialog
{
    Q_OBJECT
public:
    TFrmCableWaySpecDefaultValueChange(TShowMode aMode, int aCwtSeqNo, float aNewFactor,
                                       const QList<TDefaultChangeRow> &aRows, QWidget *aParent = nullptr);

    // The ticked rows' keys in list order.
    QList<int> CheckedSeqNos() const;
    // Space and a click in "Apply changes": the selected rows together.
    void ToggleSelected();
    // Writes and closes; a failed write is shown and changes nothing, the window stays.
    void OkClick();

    TShowMode ShowMode = smUndefined;
    int Cableway_Type_seq_no = -1;
    float NewFactor = 0;
    QLabel *Description = nullptr;
    QTreeView *List = nullptr;
    TCheckRowsModel *Rows = nullptr;
    QPushButton *CheckAllBtn = nullptr, *CheckNoneBtn = nullptr, *OkBtn = nullptr, *CancelBtn = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    QString DescriptionText() const;
};

// Opens the window only when the type has segments (fill factor) or cableways (weight factor);
// true when OK wrote the factor.
bool ShowDefaultValueChange(int aCwtSeqNo, TShowMode aShowMode, float aNewFactor, float aOldFactor);
