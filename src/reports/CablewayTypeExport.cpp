#include "CablewayTypeExport.h"

#include "QvxSQLQuery.h"

#include <iterator>

namespace {
TMemField Field(const QString &aName, QMetaType aType, int aWidth = 12)
{
    return {aName, {}, aType, aWidth};
}

const QMetaType kText = QMetaType::fromType<QString>();
const QMetaType kInteger = QMetaType::fromType<int>();
const QMetaType kFloat = QMetaType::fromType<double>();
} // namespace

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
