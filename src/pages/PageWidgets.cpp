/*
 * Creates the small widgets that panels are assembled from, each with an object name by which it
 * can be found later. The widgets come back without a parent, so the caller must put them into a
 * layout or give them one.
 */
#include "PageWidgets.h"

#include "GlobalUnitGui.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

QLineEdit *NewEdit(const QString &aName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(aName);
    return edit;
}

QLineEdit *NewReadOnlyEdit(const QString &aName)
{
    QLineEdit *edit = NewEdit(aName);
    SetEditReadOnly(edit, true);
    return edit;
}

QPushButton *NewButton(const QString &aName, const QString &aCaption)
{
    auto *button = new QPushButton(aCaption);
    button->setObjectName(aName);
    return button;
}

void AddFieldRows(QFormLayout *aForm, std::initializer_list<std::pair<const char *, QWidget *>> aRows)
{
    for (const auto &[caption, field] : aRows)
        aForm->addRow(QString::fromUtf8(caption), field);
}

QWidget *ScrollingBody(QWidget *aPanel)
{
    // aPanel must not have a layout yet, as a widget accepts only one.
    auto *outer = new QVBoxLayout(aPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // Takes the panel's name as it is now, so name the panel first: "Notes" gives "NotesScroll".
    scroll->setObjectName(aPanel->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *body = new QWidget;
    scroll->setWidget(body);
    outer->addWidget(scroll);
    // The body has no layout; the caller adds its own.
    return body;
}
