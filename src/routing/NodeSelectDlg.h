#pragma once
// The node picker: nodes searched by any part of their name or description and by location,
// listed in a sortable table, one picked. Kept by its owner it holds its search between showings.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TNodeListModel;

class TNodeSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TNodeSelectDialog(QWidget *aParent = nullptr);

    // Filled when the user confirms a row.
    QString SelectedNode_No;
    QString SelectedLocation;
    int SelectedNodeSeqNo = 0;
    float X = 0;
    float Y = 0;
    float Z = 0;

    QLineEdit *EditNodeName = nullptr;
    QComboBox *CbLocation = nullptr;
    QLineEdit *EditDescription = nullptr;
    QPushButton *BtnSearch = nullptr;
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnSelect = nullptr;
    QPushButton *BtnCancel = nullptr;
    QTableView *ListView = nullptr;
    QLabel *LabelCount = nullptr;

    TNodeListModel &model() const { return *FModel; }

public slots:
    void Search();
    void ShowData();
    void SelectNode();
    void ExportClick();
    void ColumnClick(int aColumn);

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void FirstShowing();

    TNodeListModel *FModel = nullptr;
    int FLastColumnSort = 0;
    Qt::SortOrder FLastDirectionSort = Qt::AscendingOrder;
    bool FInitialized = false;
};

// Shows a new picker; true with the chosen node's name and location on OK.
bool ShowNodeSelectDialog(QString &aNodeName, QString &aLocation, QWidget *aParent = nullptr);
