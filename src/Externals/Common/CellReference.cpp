#include "CellReference.h"

QString TCellReference::ColumnName(int aCol)
{
    QString name;
    for (int col = aCol; col > 0; col = (col - 1) / 26)
        name.prepend(QChar(u'A' + (col - 1) % 26));
    return name;
}

QString TCellReference::Name(int aRow, int aCol)
{
    return ColumnName(aCol) + QString::number(aRow);
}

bool TCellReference::Parse(const QString &aText, int &aRow, int &aCol)
{
    const QString text = aText.trimmed().toUpper();
    qsizetype i = 0;
    if (i < text.size() && text.at(i) == u'$')
        ++i;
    qint64 col = 0;
    const qsizetype letters = i;
    while (i < text.size() && text.at(i) >= u'A' && text.at(i) <= u'Z' && col <= 16384)
        col = col * 26 + (text.at(i++).unicode() - u'A' + 1);
    if (i == letters || col > 16384)
        return false;
    if (i < text.size() && text.at(i) == u'$')
        ++i;
    const qsizetype digits = i;
    qint64 row = 0;
    while (i < text.size() && text.at(i).isDigit() && row <= 1048576)
        row = row * 10 + text.at(i++).digitValue();
    if (i == digits || i != text.size() || row < 1 || row > 1048576)
        return false;
    aRow = int(row);
    aCol = int(col);
    return true;
}
