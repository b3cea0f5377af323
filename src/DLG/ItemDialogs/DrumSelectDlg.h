#pragma once
// Picks one open drum of a cable type: searched by name and description prefixes, chosen with
// "Select drum" or a double click.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class TRecordListModel;

class TDrumSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDrumSelectDialog(QWidget *aParent = nullptr);

    void Search();
    void SelectClick();
    void EnableButtons();

    QString CableType;   // set before showing: the type's name; empty lists every type
    int DrumSeqNo = 0;   // the picked drum, 0 until one is picked
    QString DrumName;

    QLineEdit *NameEdit = nullptr;
    QLineEdit *DescEdit = nullptr;
    QPushButton *SearchBtn = nullptr;
    QTreeView *ListView = nullptr;
    QLabel *CountLabel = nullptr;
    QPushButton *SelectBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    TRecordListModel *Model = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
};
