#pragma once
// Lines of at most a given width from a text broken at blanks; " – " stays with the word before
// it. A word wider than a whole line is cut where it fills the line, so every line takes text.
#include <QString>
#include <QStringList>

#include <functional>

class TPdfCanvas;

struct TWrapResult
{
    int Lines = 0;   // lines drawn (or counted)
    double Y = 0;    // the position below the last line
    QString Rest;    // what did not fit within the line limit
    QStringList Texts; // the lines
};

// The words of a text as the wrap takes them.
QStringList WrapWords(const QString &aText);

// With aMaxLines of 0 or less there is no limit; with aDraw false nothing is drawn.
TWrapResult WordWrap(TPdfCanvas &aCanvas, const QString &aText, double aLeft, double aRight, double aY, double aStep,
                     int aMaxLines, bool aDraw);
