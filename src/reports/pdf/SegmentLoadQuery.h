#pragma once
// The rows of the segment load report: every segment with its cable count, fill and weight
// against what is allowed, and length, filtered by bound values only. Column titles are fixed
// English texts the caller translates; they never become part of the statement.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QStringList>

#include <limits>
#include <vector>

class TMemDataSet;

struct TSegmentLoadFilter
{
    QString FromLocation;      // code, exact
    QString Segregation;       // code, exact
    QString CablewayType;      // name, exact
    QString InstallationMethod; // display name of the method; empty: all
    QString NodeConnectionName; // begins with
    QString SegmentName;        // begins with
    QString FillOperator;       // "", ">" or "<="
    QString FillValue;          // a number with "." or ","; anything else drops the fill filter
};

struct TSegmentLoadRow
{
    int SegmentSeqNo = 0;
    QString NodeConnection, SegmentName, SegregationCode, InstallationMethod, CablewayType, FromNodeLocation;
    int CableCount = 0;
    double FillPct = std::numeric_limits<double>::quiet_NaN();
    double FillFactor = 0;
    double WeightPct = std::numeric_limits<double>::quiet_NaN();
    double WeightFactor = 0;
    double Length = 0;
    bool FirstOfNodeConnection = false;
};

// One entry of a filter list: the value the filter binds and the text shown.
struct TSegmentLoadChoice
{
    QString Value, Text;
};

enum class TSegmentLoadList { FromLocation, Segregation, CablewayType, InstallationMethod };

class TSegmentLoadQuery
{
public:
    // The entries of a filter list: every location by code; the segregations segments use by
    // sort order and code; the cableway types cableways use by name; the installation methods
    // segments use by number. Texts are "code \t description".
    static QList<TSegmentLoadChoice> Choices(const QSqlDatabase &aConn, TSegmentLoadList aList);
    // The eleven English column titles in column order.
    static const QStringList &ColumnTitles();
    // Ordered by node connection name, then segment; raises TDbError.
    static std::vector<TSegmentLoadRow> Load(const QSqlDatabase &aConn, const TSegmentLoadFilter &aFilter);
    // A LIKE pattern for texts that begin with aText, with "!" as the escape character.
    static QString BeginsWithPattern(const QString &aText);
    // The shown text of a cell: "0.0" percentages ("-" when none), "0.00" factors and lengths.
    static QString CellText(const TSegmentLoadRow &aRow, int aColumn);
    // The value a workbook cell gets: the count and the figures as numbers rounded as shown
    // (none for a figure without a value), the names as texts.
    static QVariant CellValue(const TSegmentLoadRow &aRow, int aColumn);
    // The rows as a dataset with aTitles as display labels, for the workbook export.
    static void FillDataSet(const std::vector<TSegmentLoadRow> &aRows, const QStringList &aTitles, TMemDataSet &aDataSet);
    // The rows to a workbook titled "Segment load report" with "Record count: " and the header
    // row; false, and nothing written, when there are no rows ("No records found").
    static bool Export(const std::vector<TSegmentLoadRow> &aRows, const QStringList &aTitles, const QString &aFileName);
};
