#include "UpperCaseEdit.h"

#include <QLineEdit>

void SetUpperCaseInput(QLineEdit *aEdit)
{
    QObject::connect(aEdit, &QLineEdit::textEdited, aEdit, [aEdit](const QString &aText) {
        const QString upper = aText.toUpper();
        if (upper == aText)
            return;
        const int cursor = aEdit->cursorPosition();
        aEdit->setText(upper.left(aEdit->maxLength()));
        aEdit->setCursorPosition(qMin(cursor, int(aEdit->text().size())));
    });
}
