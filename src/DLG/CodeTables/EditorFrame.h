#pragma once
// The frame the specification and cableway type editors share: a tool bar over a list and the
// panel of the chosen row, and tool-bar entries that run a command.
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QDialog;
class QToolBar;
class QTreeWidget;
class QWidget;

// An entry with the translated aText that runs aCommand.
QAction *AddEditorTool(QToolBar *aBar, const char *aText, std::function<void()> aCommand);
// A flat list with these translated titles, several rows selectable, sorted by its first column.
QTreeWidget *NewEditorList(QWidget *aParent, const QStringList &aTitles);
// aBar on top, then aList and aPanel side by side (Qt::Horizontal) or one above the other.
void LayOutEditor(QDialog *aDialog, QToolBar *aBar, QWidget *aList, QWidget *aPanel, Qt::Orientation aOrientation);
