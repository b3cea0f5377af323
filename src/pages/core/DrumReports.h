#pragma once
// The two workbooks of the drum page as datasets: the bill of quantities of every drum (the
// sheet the drum-data import reads back, its last columns left for the user) and the cables of
// one drum. A cable counts as pulled when its ST_PULL is signed, in counts and in lengths alike;
// drums whose cable type has no row are listed with the type's columns empty.
#include "DrumWriter.h"

#include <QSqlDatabase>

#include <functional>
#include <memory>
#include <vector>

class TMemDataSet;

using TTranslate = std::function<QString(const QString &)>;

class TDrumReports
{
public:
    static std::unique_ptr<TMemDataSet> BoqDataSet(const QSqlDatabase &aCon, const TTranslate &aTranslate);
    static std::unique_ptr<TMemDataSet> SingleDrumDataSet(const std::vector<TDrumCableRow> &aCables);
    static QString SingleDrumTitle(const QString &aDrumName, const QString &aCableType);
};
