#pragma once
// The cable page's statuses: the tab "Status" (who signed which status and when, one button per
// status that signs or removes it under the order rules, the status history) and the group
// "Operational status" of the tab "Main" (a free log of site messages).
#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDbCableTag;

class TCableStatusPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TCableStatusPanel(QWidget *aParent = nullptr);

    // The page's record of the shown cable (not owned; null when none).
    void SetCable(TDbCableTag *aCable) { FCable = aCable; }
    // Fills the tab for the shown cable; resets it without one.
    void ShowStatusData();
    void Reset();
    // Signs or removes the status of the row aStatusIndex as its button says.
    void StatusButtonClick(int aStatusIndex);
    // Signs or removes aStatusIndex of the shown cable and says so when that fails; true when it
    // was written. When nobody else changed the cable since it was loaded, the record takes the
    // row's new stamp, so a save that follows is not refused for the page's own signing.
    bool SignStatus(int aStatusIndex, bool aRemove);
    // Takes the status columns of the stored cable into the record.
    void ReloadStatuses();
    void ShowStatusHistory() const;
    void ShowOperationHistory() const;
    void AddOperationStatus();
    void ClearOperationStatus();
    void SetOperationEditable(bool aValue);
    void ShowOperationStatus();

    // The status rows of the tab with the right their button needs.
    struct TRow {
        int StatusIndex;
        bool Standard;      // group "Standard" or "Special"
        bool NormalOnly;    // HasNormalAccess alone, not service-edit access
        bool HasButton;
    };
    static const QList<TRow> &Rows();
    QPushButton *Button(int aStatusIndex) const;
    QLineEdit *DateField(int aStatusIndex) const;
    QLineEdit *UserField(int aStatusIndex) const;

    QGroupBox *OperationGroup = nullptr;
    QLineEdit *edOpDate = nullptr;
    QLineEdit *edOpUser = nullptr;
    QLineEdit *edOpMessage = nullptr;
    QPushButton *btnOpAdd = nullptr;
    QPushButton *btnOpClear = nullptr;
    QPushButton *btnOpHistory = nullptr;
    QPushButton *btnHistory = nullptr;
    QLineEdit *edMainStatus = nullptr;
    // After a status button: the page updates its list row and the routing panel.
    std::function<void()> StatusChanged;

private:
    QGroupBox *BuildGroup(bool aStandard);
    void BuildOperationGroup();
    bool MayChange(const TRow &aRow) const;
    void AppendOperation(const QString &aMessage);

    struct TRowWidgets {
        QLineEdit *Date = nullptr;
        QLineEdit *User = nullptr;
        QPushButton *Button = nullptr;
    };
    QList<TRowWidgets> FWidgets;   // by position in Rows()
    TDbCableTag *FCable = nullptr;
};
