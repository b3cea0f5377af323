#pragma once
// Small builders the cable page's panels share: named fields, buttons and rows of captions.
#include <QString>

#include <initializer_list>
#include <utility>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;

QLineEdit *NewEdit(const QString &aName);
// A field with the read-only look.
QLineEdit *NewReadOnlyEdit(const QString &aName);
QPushButton *NewButton(const QString &aName, const QString &aCaption);
// The body of a tab panel inside a frameless scroll area that fills aPanel: on a short screen
// the panel scrolls instead of making the whole window taller than the screen.
QWidget *ScrollingBody(QWidget *aPanel);
// One form row per (caption, field), in order.
void AddFieldRows(QFormLayout *aForm, std::initializer_list<std::pair<const char *, QWidget *>> aRows);
