#include "ReportHelpUnit.h"

#include "Cable_Spec.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "UserInterface.h"
#include "ufrmReport.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {
TMemField Field(const QString &aName, QMetaType aType, int aWidth = 12)
{
    return {aName, {}, aType, aWidth};
}

const QMetaType kText = QMetaType::fromType<QString>();
const QMetaType kInteger = QMetaType::fromType<int>();
const QMetaType kFloat = QMetaType::fromType<double>();
const QMetaType kBoolean = QMetaType::fromType<bool>();

QString NumberText(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}
} // namespace

std::unique_ptr<TMemDataSet> CableSpecReportDataSet(const TCable_SpecCache &aCache)
{
    auto set = std::make_unique<TMemDataSet>();
    const std::pair<const char *, QMetaType> columns[] = {
        {"Cable spec", kText}, {"Description", kText}, {"Number of groups", kInteger}, {"Wires pr. group", kInteger},
        {"Wire cross section [mm²]", kText}, {"Wire color code", kText}, {"Common Screen", kBoolean},
        {"Individual Screen", kBoolean}, {"Block Width [mm]", kFloat}, {"Block Depth [mm]", kFloat},
        {"Overall dia. [mm]", kFloat}, {"Underbraid dia. [mm]", kFloat}, {"Weight [kg/m]", kFloat},
        {"Current Rating [A]", kText}, {"Max. temp [˚C]", kText}, {"Resistance [Ω/km]", kFloat},
        {"Spacing [mm]", kFloat}, {"Reactance [Ω/km]", kFloat}, {"Temp. coefficient (α)", kFloat}};
    for (const auto &[name, type] : columns)
        set->addField(Field(QString::fromUtf8(name), type, type == kText ? 255 : 12));
    std::vector<const TCable_Spec *> specs;
    for (const auto &[seqNo, spec] : aCache)
        specs.push_back(spec.get());
    std::sort(specs.begin(), specs.end(), [](const TCable_Spec *aA, const TCable_Spec *aB) {
        return CompareNatural(aA->Cable_Spec_Code, aB->Cable_Spec_Code) < 0;
    });
    for (const TCable_Spec *spec : specs)
        set->appendRecord({spec->Cable_Spec_Code, spec->Description, spec->Nbr_Groups, spec->Nbr_Wires,
                           NumberText(spec->Cross_Sec_Size), spec->Wire_Color_Code, spec->Commen_Scr == 1,
                           spec->Ind_Scr == 1, spec->Block_Width, spec->Block_Depth, spec->O_diam, spec->U_diam,
                           spec->Weight, NumberText(spec->Current_Rating), NumberText(spec->Max_Temp),
                           spec->Resistance_80, spec->Spacing, spec->Reactance, spec->Temp_Co});
    return set;
}

std::unique_ptr<TMemDataSet> CablewayTypeUsageDataSet(const QSqlDatabase &aCon)
{
    auto set = std::make_unique<TMemDataSet>();
    set->addField(Field(QStringLiteral("Cableway type"), kText, 28));
    set->addField(Field(QStringLiteral("Description"), kText, 28));
    set->addField(Field(QStringLiteral("Length"), kFloat, 14));
    set->addField(Field(QStringLiteral("Count"), kInteger, 14));
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT T.CWT_NAME, T.CWT_DESCRIPTION, SUM(W.CWY_LENGTH), COUNT(W.CWY_SEQ_NO) "
                                "FROM CABLEWAY_TYPE T JOIN CABLEWAY W ON W.CWY_CWT_SEQ_NO = T.CWT_SEQ_NO "
                                "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                "GROUP BY T.CWT_NAME, T.CWT_DESCRIPTION ORDER BY T.CWT_NAME"));
    for (query.open(); !query.eof(); query.next())
        set->appendRecord({query.asString(0), query.asString(1), query.value(2).toDouble(), query.asInteger(3)});
    return set;
}

std::unique_ptr<TMemDataSet> CablewayTypeExportDataSet(const QSqlDatabase &aCon)
{
    auto set = std::make_unique<TMemDataSet>();
    const std::pair<const char *, QMetaType> columns[] = {
        {"Name", kText},          {"Description", kText},    {"Shape", kInteger},          {"Width", kFloat},
        {"Depth", kFloat},        {"Diameter", kFloat},      {"Frame_Width", kFloat},      {"Frame_Depth", kFloat},
        {"Frame_Count", kInteger}, {"Normal_Span", kFloat},  {"Normal_Load", kFloat},      {"Default_Fill_Factor", kFloat},
        {"Default_Weight_Factor", kFloat}};
    for (const auto &[name, type] : columns)
        set->addField(Field(QString::fromLatin1(name), type, type == kText ? 255 : 12));
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWT_NAME, CWT_DESCRIPTION, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, CWT_DIAMETER, "
                                "CWT_FRAME_WIDTH, CWT_FRAME_DEPTH, CWT_FRAME_COUNT, CWT_NORMAL_SPAN, CWT_NORMAL_LOAD, "
                                "CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR FROM CABLEWAY_TYPE ORDER BY CWT_NAME"));
    for (query.open(); !query.eof(); query.next()) {
        QVariantList values;
        for (int column = 0; column < int(std::size(columns)); ++column) {
            const QVariant value = query.value(column);
            values << (value.isNull() || columns[column].second == kText ? value
                       : columns[column].second == kInteger ? QVariant(value.toInt()) : QVariant(value.toDouble()));
        }
        set->appendRecord(values);
    }
    return set;
}

void ExportCableSpecReport()
{
    const auto set = CableSpecReportDataSet(GlobalData->DicCable_Spec());
    if (set->rowCount() == 0) {
        InfoDlg(QStringLiteral("No records found"));
        return;
    }
    TExcelExporter::ExportReport(*set, QStringLiteral("Cable Spec report"));
}

void ShowCablewayTypeUsageReport()
{
    const auto set = CablewayTypeUsageDataSet(GlobalData->Db->SDACCon());
    ShowDataSetReport(*set, QStringLiteral("Cableway type usage"), QString(), false, QString());
}
