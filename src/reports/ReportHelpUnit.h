#pragma once
// The fixed reports that are a table made in memory or one query, shown in the report window or
// written straight to a workbook: the cable specification sheet and the cableway type usage.
#include "MemDataSet.h"

#include <QSqlDatabase>

#include <memory>

class TCable_SpecCache;

// One record per specification of aCache, by code in natural order, with the nineteen columns
// of the sheet.
std::unique_ptr<TMemDataSet> CableSpecReportDataSet(const TCable_SpecCache &aCache);
// Every cableway type that cableways use, with their summed length and their number, by name.
std::unique_ptr<TMemDataSet> CablewayTypeUsageDataSet(const QSqlDatabase &aCon);
// Every CABLEWAY_TYPE row by name with the columns of the editor's sheet ("Name" ...
// "Default_Weight_Factor"; the shape as its code).
std::unique_ptr<TMemDataSet> CablewayTypeExportDataSet(const QSqlDatabase &aCon);

// All cable specifications of the open project's cache to a workbook ("No records found" when
// there are none).
void ExportCableSpecReport();
// The cableway type usage of the open project in the report window.
void ShowCablewayTypeUsageReport();
