#pragma once
// The document links of one cable or piece of equipment: listed for every user, added, edited
// and deleted with normal access, and opened. Only the linked file itself is opened, never a
// program or a desktop entry, and no stored switches are passed.
#include "DbTypesUnit.h"
#include "DocumentPathMap.h"
#include "ObjList.h"

#include <QDialog>

class QAction;
class QTableWidget;
class QToolBar;

class TTagDocDialog : public QDialog
{
    Q_OBJECT
public:
    TTagDocDialog(const QString &aCategory, int aSeqNo, const QString &aName, TDocumentPathMap aPathMap,
                  QWidget *aParent = nullptr);

    void LoadData();
    void NewClick();
    void EditClick();
    void DeleteClick();
    void ShowClick();
    void EnableButtons();

    // The record of the selected row; null for an empty row or none.
    TDBTagDoc *SelectedDoc() const;

    QString Category;
    int SeqNo = 0;
    QString ObjectName;
    TObjList<TDBTagDoc> DocList;

    QToolBar *ToolBar = nullptr;
    QAction *NewAct = nullptr;
    QAction *EditAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *ShowAct = nullptr;
    QTableWidget *Grid = nullptr;

private:
    TDocumentPathMap FPathMap;
};

// "filetype#switches" with the "#" field rule, and back.
QString JoinDocParam(const QString &aFileType, const QString &aSwitches);
void SplitDocParam(const QString &aParam, QString &aFileType, QString &aSwitches);

// Opens the linked file through the desktop; the message to show, empty when it was handed on.
QString OpenLinkedDocument(const QString &aStoredPath, const TDocumentPathMap &aPathMap);

// The tag category of an object kind: "CABLE", "PL", or empty for the kinds without links.
QString TagDocCategory(TCategory aCat);

// Shows the links of the object; nothing when the object has no name (does not exist).
void ShowTagDocDialog(TCategory aCat, int aSeqNo);
