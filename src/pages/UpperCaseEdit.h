#pragma once
// A line edit that turns what is typed into capitals, as node and connection names are kept.
#include <QLineEdit>

inline QLineEdit *NewUpperCaseEdit(QWidget *aParent = nullptr)
{
    auto *edit = new QLineEdit(aParent);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &aText) {
        const int cursor = edit->cursorPosition();
        edit->setText(aText.toUpper());
        edit->setCursorPosition(cursor);
    });
    return edit;
}
