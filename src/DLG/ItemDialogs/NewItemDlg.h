#pragma once
// Creates a new cable, piece of equipment, node or cable drum with its few mandatory values; the
// page then shows the new object. Only the tab of the requested kind is shown.
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

enum TNewItemType { nit_Cable, nit_Equ, nit_Node, nit_CableDrum };

class TNewItemDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TNewItemDialog(QWidget *aParent = nullptr);

    // Caption, the requested tab filled and emptied, NewItemSeqNo -1.
    void SetData();
    // Shows the chosen type's description and size (cable and drum tabs).
    void CableTypeChanged(QComboBox *aTypeBox, QLineEdit *aDesc, QLineEdit *aSize, QLabel *aSizeLabel);
    void CreateClick();
    // The name typed on the tab of NewItemType, trimmed.
    QString NewItemName() const;

    TNewItemType NewItemType = nit_Cable;
    int NewItemSeqNo = -1;

    QStackedWidget *Pages = nullptr;
    QLineEdit *CableName = nullptr, *CableDesc = nullptr, *CableTypeDesc = nullptr, *CableSize = nullptr;
    QComboBox *CableSegregation = nullptr, *CableTypeBox = nullptr, *CableProject = nullptr,
              *CableContractor = nullptr, *CableDiscipline = nullptr, *CableSystem = nullptr;
    QLabel *CableSizeLabel = nullptr;
    QLineEdit *EquName = nullptr, *EquDesc = nullptr;
    QComboBox *EquLocation = nullptr, *EquProject = nullptr, *EquContractor = nullptr, *EquDiscipline = nullptr,
              *EquSystem = nullptr;
    QLineEdit *NodeName = nullptr, *NodeDesc = nullptr;
    QComboBox *NodeLocation = nullptr;
    QDoubleSpinBox *NodeX = nullptr, *NodeY = nullptr, *NodeZ = nullptr;
    QLineEdit *DrumName = nullptr, *DrumDesc = nullptr, *DrumTypeDesc = nullptr, *DrumSize = nullptr;
    QComboBox *DrumTypeBox = nullptr;
    QLabel *DrumSizeLabel = nullptr;
    QPushButton *CreateBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    QWidget *CablePage();
    QWidget *EquipmentPage();
    QWidget *NodePage();
    QWidget *DrumPage();
    void FillLists();
    bool CheckName(const QString &aName, const QString &aDesc, int aLimit, int aDescLimit, bool aInfo);
    void CreateCable();
    void CreateEquipment();
    void CreateNode();
    void CreateDrum();
};

// The key of the created object, -1 when nothing was created; aNewName, when given, receives the
// name it was created under.
int ShowNewItemDialog(TNewItemType aType, QString *aNewName = nullptr);
