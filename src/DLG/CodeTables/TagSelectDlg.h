#pragma once
// Finds a tag by its tag number ("%" as wildcard, otherwise the exact number) and hands back its
// key; with NonCables the tags that stand for cables are left out.
#include "DbTypesUnit.h"
#include "ListViewRoutines.h"
#include "ObjList.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;
class QTreeView;
class TRecordListModel;

class TTagSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTagSelectDialog(bool aNonCables, QWidget *aParent = nullptr);
    ~TTagSelectDialog() override;

    void Search();
    void OkClick();
    void ExcelClick();

    int TagSeqNo = -1;
    bool NonCables = false;
    TObjList<TDbTag> DataList;
    bool IsOk = false;

    QLineEdit *TagNoEdit = nullptr;
    QToolBar *ToolBar = nullptr;
    QAction *ExcelAct = nullptr;
    QAction *SearchAct = nullptr;
    QTreeView *ListView = nullptr;
    QLabel *StatusLine = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    TRecordListModel *Model = nullptr;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    TListViewSort FSort;
};

// -1 until a tag is chosen; an error on the way is shown and leaves -1.
void ShowTagSelectDialog(bool NonCables, int &TagSeqNo);
