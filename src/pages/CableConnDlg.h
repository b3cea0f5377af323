#pragma once
// The connection dialog of the cable page: the terminal rows and points of the from and to tag
// beside the cable's wires; a wire's end is connected to the chosen point with a connection
// point letter, or removed.
#include "CableWiring.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTableWidget;
class TDbCableTag;

class TCableConnDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCableConnDialog(QWidget *aParent = nullptr);

    void SetData(const TDbCableTag &aCable);
    // The end of the selected wire to the selected point of that side; aConnPoint "" or "A".."H".
    void ConnectEnd(bool aFromEnd, const QString &aConnPoint);
    void RemoveEnd(bool aFromEnd);
    void RemoveBoth();
    // The wire of the selected row; 0 when none.
    int SelectedWire() const;

    QComboBox *cbFromRows = nullptr;
    QComboBox *cbToRows = nullptr;
    QTableWidget *FromPoints = nullptr;
    QTableWidget *ToPoints = nullptr;
    QTableWidget *Wires = nullptr;
    QPushButton *btnConnectFrom = nullptr;
    QPushButton *btnConnectTo = nullptr;
    QPushButton *btnRemoveBoth = nullptr;
    QPushButton *btnRemoveFrom = nullptr;
    QPushButton *btnRemoveTo = nullptr;
    QMenu *PointMenu = nullptr;

private:
    QGroupBox *BuildTagGroup(bool aFrom);
    void LoadRows(QComboBox *aCombo, int aTagSeqNo);
    void ShowPoints(bool aFrom);
    void FillWires();
    void AfterChange(int aWireSeqNo, const QString &aError);
    void OfferPoints(bool aFromEnd);

    int FCableSeqNo = 0;
    QGroupBox *FFromGroup = nullptr;
    QGroupBox *FToGroup = nullptr;
    QGroupBox *FCableGroup = nullptr;
    QList<TCableWireRow> FRows;
};

// Reads the cable, shows the dialog modally; false when there is no such cable.
bool ShowCableConnDialog(int aTagSeqNo);
