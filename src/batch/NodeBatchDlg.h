#pragma once
// "Node batch action": nodes found by name, description and location, deleted at once (those in
// use refused and listed) or given one new X, Y or Z coordinate.
#include "ObjBatchDlg.h"

class QComboBox;

class TNodeBatchDialog : public TObjBatchDialog
{
    Q_OBJECT
public:
    explicit TNodeBatchDialog(QWidget *aParent = nullptr);

    void Search() override;
    void ClearAll() override;
    void DeleteNodes();
    // Axis 0 X, 1 Y, 2 Z.
    void ChangeCoordinate(int aAxis);

    QComboBox *cbLocation = nullptr;
};

void ShowNodeBatchDialog();
