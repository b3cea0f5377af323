#pragma once
// The cable page's tab "Wiring": the end tags, the wires with the terminal points they are
// connected to at either end, the connection remark, and the buttons that generate the wires
// from the cable type, open the connection dialog and write the termination report.
#include "CableWiring.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDbCableTag;

class TCableWiringPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCableWiringPanel(QWidget *aParent = nullptr);

    // Fills the grid for the shown cable (empty without one).
    void ShowWiring(const TDbCableTag *aCable);
    void SetEditMode(bool aEditing);
    void GenerateWiresClick();
    void EditConnectionsClick();
    void ShowGridReport() const;

    int WireCount() const { return FWires.size(); }
    bool FromConnected() const { return FFromConnected; }
    bool ToConnected() const { return FToConnected; }

    QLabel *lblFromTag = nullptr;
    QLabel *lblToTag = nullptr;
    QTableWidget *Grid = nullptr;
    QLineEdit *edConnRemark = nullptr;
    QPushButton *btnConnRemark = nullptr;
    QPushButton *btnGenerate = nullptr;
    QPushButton *btnEditConnections = nullptr;
    QPushButton *btnGridReport = nullptr;
    QPushButton *btnTermReport = nullptr;
    // The page's remark dialog for the connection remark.
    std::function<void()> EditConnRemark;
    // The page's termination report of the shown cable.
    std::function<void()> TerminationReport;

private:
    const TDbCableTag *FCable = nullptr;
    QList<TCableWireRow> FWires;
    bool FFromConnected = false;
    bool FToConnected = false;
};
