#pragma once
// What the CAD product's export says of one cable: its two ends (equipment with terminal rows
// and terminals) and its type, length and segregation, as the import collects them.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct TTermRowData
{
    QString Name;
    QStringList TermNames;
};

class TEquData
{
public:
    // One term row (named aEquTermRow, "1" when that is empty) when aEquTerm is not empty.
    TEquData(const QString &aName, const QString &aLocation, const QString &aEquTermRow, const QString &aEquTerm);

    // The terminal goes to the last term row of that name (made when there is none), or with
    // an empty name to the last term row (term row "1" when there is none yet). Empty and
    // repeated terminals of a term row are left out; names are compared without regard to case.
    void AddTerm(const QString &aEquTermRow, const QString &aEquTerm);
    int TermCount() const;

    QString Name;
    QString Location;
    QList<TTermRowData> TermRows;
    bool ImportThisEqu = false;
};

struct TCableData
{
    QString Name;
    std::optional<TEquData> EquFrom, EquTo;
    QString CableType;
    double Length = 0;
    QString SegregationCode;
    bool ImportThisCable = false;
};
