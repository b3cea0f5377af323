#pragma once
// The frame the specification and cableway type editors share: a tool bar over a list and the
// panel of the chosen row, tool-bar entries that run a command, the panel's Save and Cancel, the
// list's selection, the reading of their number fields and their keys.
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QAction;
class QDialog;
class QFormLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QWidget;

// An entry with the translated aText that runs aCommand.
QAction *AddEditorTool(QToolBar *aBar, const char *aText, std::function<void()> aCommand);
// A flat list with these translated titles, several rows selectable, sorted by its first column.
QTreeWidget *NewEditorList(QWidget *aParent, const QStringList &aTitles);
// aBar on top, then aList and aPanel side by side (Qt::Horizontal) or one above the other.
void LayOutEditor(QDialog *aDialog, QToolBar *aBar, QWidget *aList, QWidget *aPanel, Qt::Orientation aOrientation);

// A last row of aForm with the translated Save and Cancel buttons of aPanel at its right.
std::pair<QPushButton *, QPushButton *> AddEditorButtons(QFormLayout *aForm, QWidget *aPanel, std::function<void()> aSave,
                                                         std::function<void()> aCancel);
// The keys (Qt::UserRole of the first column) of aList's selected rows, top to bottom.
QList<int> SelectedEditorKeys(const QTreeWidget *aList);
// Selects the row of aKey alone, made current and scrolled into view.
void SelectEditorRow(QTreeWidget *aList, int aKey);

// A number field's text, read with "," or "." alike; empty is 0. Other text is refused with a
// message that names the field by aLabel, and aValue is left as it was.
bool ReadEditorNumber(const QLineEdit *aEdit, const QString &aLabel, double &aValue);
bool ReadEditorNumber(const QLineEdit *aEdit, const QString &aLabel, float &aValue);

// What the editors' keys do: Escape cancels an edit; Delete and keypad + run their entries' commands
// while the entries are enabled and nothing is edited.
struct TEditorKeys
{
    std::function<void()> cancel;
    QAction *deleteEntry = nullptr;
    std::function<void()> remove;
    QAction *newEntry = nullptr;
    std::function<void()> add;
};
// False when the key is not one of these, for the dialog's own handling.
bool HandleEditorKey(const QKeyEvent *aEvent, bool aEditing, const TEditorKeys &aKeys);
