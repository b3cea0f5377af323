#pragma once
// The fixed reports that are a query: each answers a dataset whose fields carry fixed names and
// whose display labels are the report's titles (passed through aTranslate where the report
// translates them), so that no title ever becomes part of a statement. Raise TDbError.
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class TMemDataSet;
class TWorkbook;

using TReportTranslate = std::function<QString(const QString &)>;

class TReportDataSets
{
public:
    // Every cableway type that cableways use: name, description, summed length, count.
    static std::unique_ptr<TMemDataSet> CablewayTypeUsage(const QSqlDatabase &aCon);
    // Every cable type, also unused ones (count 0, empty sums), with the lengths of its cables.
    static std::unique_ptr<TMemDataSet> CableTypes(const QSqlDatabase &aCon);
    // Every cable specification in code order, 19 columns.
    static std::unique_ptr<TMemDataSet> CableSpecs(const QSqlDatabase &aCon);
    // The route rows of one cable in route order.
    static std::unique_ptr<TMemDataSet> CableRoute(const QSqlDatabase &aCon, int aCableSeqNo);
    // Every cable with a type and a specification, its voltage drops at full load and at start
    // computed at the project temperature aLocalTemp; 12 columns.
    static std::unique_ptr<TMemDataSet> VoltageDrop(const QSqlDatabase &aCon, double aLocalTemp);
    // Shows the two cos phi columns of the voltage-drop workbook with three decimals.
    static void FormatVoltageDropSheet(TWorkbook &aXls);
    // The segments with their usage by node connection: names containing aNcoName in any case
    // (all when empty), of cableway type aCwtSeqNo (all when 0 or less); 22 columns.
    static std::unique_ptr<TMemDataSet> CableWays(const QSqlDatabase &aCon, const QString &aNcoName, int aCwtSeqNo,
                                                  const TReportTranslate &aTranslate);

    static constexpr const char *VoltageDropTitle = "Cable voltage drop report. According to DS/CLC/TR 50480";
};
