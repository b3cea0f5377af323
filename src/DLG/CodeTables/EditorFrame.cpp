/*
 * Small helpers from which an editor dialog puts together its tool bar, list and button row.
 * Commands come in as std::function values, so nothing here knows the records being edited. List
 * rows are identified by the integer under Qt::UserRole in column 0, which the filler of the list
 * must store there. The number readers and the key handler return a bool that tells the caller
 * whether to go on.
 */
#include "EditorFrame.h"

#include "StringUtils.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QAction>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

QAction *AddEditorTool(QToolBar *aBar, const char *aText, std::function<void()> aCommand)
{
    QAction *action = aBar->addAction(TranslateText(QString::fromUtf8(aText)));
    // The bar is the connection's context object, so the command can't run after the bar is
    // destroyed.
    QObject::connect(action, &QAction::triggered, aBar, [command = std::move(aCommand)] { command(); });
    return action;
}

QTreeWidget *NewEditorList(QWidget *aParent, const QStringList &aTitles)
{
    auto *list = new QTreeWidget(aParent);
    list->setRootIsDecorated(false);
    QStringList titles;
    for (const QString &title : aTitles)
        titles << TranslateText(title);
    list->setHeaderLabels(titles);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With sorting on, a row may move when it is added or its first column changes, so callers
    // find rows by key and not by a remembered index.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

void LayOutEditor(QDialog *aDialog, QToolBar *aBar, QWidget *aList, QWidget *aPanel, Qt::Orientation aOrientation)
{
    auto *splitter = new QSplitter(aOrientation, aDialog);
    splitter->addWidget(aList);
    splitter->addWidget(aPanel);
    auto *layout = new QVBoxLayout(aDialog);
    layout->addWidget(aBar);
    layout->addWidget(splitter, 1);
}

std::pair<QPushButton *, QPushButton *> AddEditorButtons(QFormLayout *aForm, QWidget *aPanel, std::function<void()> aSave,
                                                         std::function<void()> aCancel)
{
    auto *save = new QPushButton(TranslateText(QStringLiteral("Save")), aPanel);
    auto *cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")), aPanel);
    QObject::connect(save, &QPushButton::clicked, aPanel, [command = std::move(aSave)] { command(); });
    QObject::connect(cancel, &QPushButton::clicked, aPanel, [command = std::move(aCancel)] { command(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    aForm->addRow(buttons);
    return {save, cancel};
}

QList<int> SelectedEditorKeys(const QTreeWidget *aList)
{
    QList<int> keys;
    // Walking the rows gives their order on screen, which selectedItems() doesn't promise. A row
    // without a stored key would come out as 0.
    for (int row = 0; row < aList->topLevelItemCount(); ++row)
        if (aList->topLevelItem(row)->isSelected())
            keys << aList->topLevelItem(row)->data(0, Qt::UserRole).toInt();
    return keys;
}

void SelectEditorRow(QTreeWidget *aList, int aKey)
{
    // setSelected adds to the selection in this mode, so the old one is cleared first. If no row
    // has the key, nothing stays selected.
    aList->clearSelection();
    for (int row = 0; row < aList->topLevelItemCount(); ++row)
        if (aList->topLevelItem(row)->data(0, Qt::UserRole).toInt() == aKey) {
            aList->topLevelItem(row)->setSelected(true);
            aList->setCurrentItem(aList->topLevelItem(row));
            aList->scrollToItem(aList->topLevelItem(row));
        }
}

bool ReadEditorNumber(const QLineEdit *aEdit, const QString &aLabel, double &aValue)
{
    const QString text = aEdit->text().trimmed();
    // The text is already trimmed, so a field of blanks also counts as empty and gives 0.
    const auto value = text.isEmpty() ? std::optional<double>(0) : ParseNumberTolerant(text);
    if (!value) {
        ErrorDlg(QStringLiteral("'%1' is not a valid number (%2)").arg(text, aLabel));
        return false;
    }
    aValue = *value;
    return true;
}

bool ReadEditorNumber(const QLineEdit *aEdit, const QString &aLabel, float &aValue)
{
    // Reading through the double overload keeps parsing and the message in one place; aValue is
    // written only after success.
    double value = 0;
    if (!ReadEditorNumber(aEdit, aLabel, value))
        return false;
    aValue = float(value);
    return true;
}

bool HandleEditorKey(const QKeyEvent *aEvent, bool aEditing, const TEditorKeys &aKeys)
{
    // Escape outside an edit returns false, which leaves the dialog free to close on it. The + of
    // the main keyboard lacks KeypadModifier and is passed on too.
    if (aEvent->key() == Qt::Key_Escape && aEditing)
        aKeys.cancel();
    else if (aEvent->key() == Qt::Key_Delete && !aEditing && aKeys.deleteEntry->isEnabled())
        aKeys.remove();
    else if (aEvent->key() == Qt::Key_Plus && (aEvent->modifiers() & Qt::KeypadModifier) && aKeys.newEntry->isEnabled())
        aKeys.add();
    else
        return false;
    return true;
}
