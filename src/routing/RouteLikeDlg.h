#pragma once
// Routes a cable like another routed cable with the same from node, to node and segregation:
// the other cable's stored route is copied, unless one of its segments is of another
// installation method than the cable's.
#include "DbCable.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TRouteLikeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TRouteLikeDialog(QWidget *aParent = nullptr);
    ~TRouteLikeDialog() override;

    void SetData();

    int CableSeqNo = 0;
    bool Ok = false;
    QList<bool> SegWarnings;
    std::unique_ptr<TDbCableTag> FCObj;    // the cable being routed

    QLineEdit *EditFromNode = nullptr;
    QLineEdit *EditCable = nullptr;
    QLineEdit *EditToNode = nullptr;
    QTableWidget *GridCables = nullptr;
    QTableWidget *GridRoute = nullptr;
    QLabel *LabelWarning = nullptr;
    QPushButton *BtnRouteLike = nullptr;

public slots:
    void ShowSelectedRoute();
    void RouteLikeClick();

private:
    QString SelectedCableName() const;
};

// Shows the dialog for the cable; true when it was routed, with its stored routed length.
bool ShowRouteLikeDialog(int aCableSeqNo, double &aRoutedLen, QWidget *aParent = nullptr);
