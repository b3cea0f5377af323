#pragma once
// "Equipment batch action": equipment found by name, description and five codes, deleted at once
// with its terminal rows and points (those a cable or a connection uses refused and listed).
#include "ObjBatchDlg.h"

class QComboBox;

class TEquBatchDialog : public TObjBatchDialog
{
    Q_OBJECT
public:
    explicit TEquBatchDialog(QWidget *aParent = nullptr);

    void Search() override;
    void ClearAll() override;
    void DeleteEquipment();
    // Fills the code filters again, keeping each chosen code that is still there.
    void UpdateFilterList();

    QComboBox *Codes[5] = {}; // location, project, contractor, discipline, system
};

void ShowEquBatchDialog();
