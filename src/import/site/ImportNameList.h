#pragma once
// An ordered list of names in which a name is found without regard to case or surrounding
// blanks, as the project's names are compared.
#include "StringUtils.h"

#include <QSet>
#include <QStringList>

class TImportNameList
{
public:
    static QString KeyOf(const QString &aName) { return TrimText(aName).toCaseFolded(); }

    bool contains(const QString &aName) const { return mKeys.contains(KeyOf(aName)); }
    // Appends aName unless the list holds it; true when it was appended.
    bool add(const QString &aName)
    {
        if (!mKeys.contains(KeyOf(aName))) {
            mKeys.insert(KeyOf(aName));
            mItems.append(aName);
            return true;
        }
        return false;
    }
    // A line that is not a name (a refusal) is listed, but not found by contains.
    void addLine(const QString &aLine) { mItems.append(aLine); }
    const QStringList &items() const { return mItems; }
    bool isEmpty() const { return mItems.isEmpty(); }
    qsizetype size() const { return mItems.size(); }

private:
    QStringList mItems;
    QSet<QString> mKeys;
};
