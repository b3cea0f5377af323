#pragma once
// The glands of one gland type: listed, created, changed and deleted; in select mode the window
// also hands back the chosen gland.
#include <QDialog>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;
class QToolBar;
class TDbCableGland;
class TRecordListModel;

class TGlandDialog : public QDialog
{
    Q_OBJECT
public:
    TGlandDialog(bool aSelect, int aGlandSeqNo, QWidget *aParent = nullptr);

    // Loads the gland types and selects the incoming gland (select mode) or the first type.
    void SetData();
    void TypeChanged();
    void Refresh();
    void RowClick(int aRow);
    void NewClick();
    void SaveClick();
    void DeleteClick();
    void OkClick();
    void ExcelClick();
    int RowOfSize(const QString &aSize) const;

    QStringList CableGlandType;
    QStringList CableGlandTypeDesc;
    bool Select = false;
    int GlandSeqNo = -1;
    bool Changed = false;

    QToolBar *ToolBar = nullptr;
    QAction *OkAct = nullptr, *RefreshAct = nullptr, *NewAct = nullptr, *SaveAct = nullptr, *DeleteAct = nullptr,
            *ExcelAct = nullptr;
    QComboBox *TypeBox = nullptr;
    QLineEdit *TypeDesc = nullptr;
    QLineEdit *SizeEdit = nullptr, *ThreadMmEdit = nullptr, *ThreadInchEdit = nullptr, *InnerMinEdit = nullptr,
              *InnerMaxEdit = nullptr, *OuterMinEdit = nullptr, *OuterMaxEdit = nullptr, *SeqNoEdit = nullptr;
    QTreeView *ListView = nullptr;
    QLabel *StatusLine = nullptr;
    TRecordListModel *Model = nullptr;

private:
    QList<QLineEdit *> GlandEdits() const;
    void ClearGlandFields();
    void ShowGland(const TDbCableGland &aGland);
    QString CurrentType() const;
    void SelectListRow(int aRow);
    bool CheckTexts() const;
};

// The gland editor; true when a gland was created, changed or deleted. In select mode GlandSeqNo
// becomes the chosen gland; closing without OK leaves the key that came in.
bool ShowGlandDialog(bool Select, int &GlandSeqNo);
