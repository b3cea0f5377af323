#pragma once
// The cableway type editor's sheet: every cableway type as a table made in memory.
#include "MemDataSet.h"

#include <QSqlDatabase>

#include <memory>

// Every CABLEWAY_TYPE row by name with the columns of the editor's sheet ("Name" ...
// "Default_Weight_Factor"; the shape as its code).
std::unique_ptr<TMemDataSet> CablewayTypeExportDataSet(const QSqlDatabase &aCon);
