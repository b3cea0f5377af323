#include "EditorFrame.h"

#include "TextUnit.h"

#include <QAction>
#include <QDialog>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

QAction *AddEditorTool(QToolBar *aBar, const char *aText, std::function<void()> aCommand)
{
    QAction *action = aBar->addAction(TranslateText(QString::fromUtf8(aText)));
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
