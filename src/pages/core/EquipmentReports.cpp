/*
 * Builds two in-memory datasets for the equipment page, one from the database and one from lines
 * the caller already has. In CablesFromTo a single column table drives the dataset's fields, the
 * select list and the conversion of each value, which keeps the three in step. Connections makes
 * its fields from the titles it is given and copies the cells as text. Both return a filled
 * dataset that the caller owns.
 */
#include "EquipmentReports.h"

#include "MemDataSet.h"
#include "QvxSQLQuery.h"

namespace {
struct TReportColumn
{
    // Used both as the column name in the SELECT and as the field name in the dataset.
    const char *Field;
    const char *Title;
    bool Number;
};

// The order here is the order of the report's columns. A new entry needs a column of that name in
// QVX_CABLE_TAG, and its flag decides between a double and a text field.
const TReportColumn kCableColumns[] = {
    {"CABLE_NAME", "Cable name", false},
    {"DESCRIPTION", "Description", false},
    {"CABLE_TYPE", "Cable type", false},
    {"CABLE_STATUS", "Cable status", false},
    {"SEGREGATION_CODE", "Segregation code", false},
    {"FROM_TAG_NO", "From tag", false},
    {"FROM_TAG_DESCRIPTION", "From tag description", false},
    {"FROM_TAG_LOCATION", "From tag location", false},
    {"FROM_NODE_NO", "From node", false},
    {"FROM_NODE_LOCATION", "From node location", false},
    {"TO_TAG_NO", "To tag", false},
    {"TO_TAG_DESCRIPTION", "To tag description", false},
    {"TO_TAG_LOCATION", "To tag location", false},
    {"TO_NODE_NO", "To node", false},
    {"TO_NODE_LOCATION", "To node location", false},
    {"ESTIMATED_LEN", "Estimated length [m]", true},
    {"ROUTED_LEN", "Routed length [m]", true},
    {"PULLED_LEN", "Pulled length [m]", true},
};
} // namespace

std::unique_ptr<TMemDataSet> TEquipmentReports::CablesFromTo(const QSqlDatabase &aCon, const QString &aTagNo,
                                                             const std::function<QString(const QString &)> &aTranslate)
{
    auto set = std::make_unique<TMemDataSet>();
    QStringList fields;
    for (const TReportColumn &column : kCableColumns) {
        const QString field = QString::fromLatin1(column.Field);
        fields << field;
        set->addField({field, aTranslate(QString::fromLatin1(column.Title)),
                       column.Number ? QMetaType::fromType<double>() : QMetaType::fromType<QString>(),
                       column.Number ? 12 : 20});
    }
    TQvxSQLQuery query(aCon);
    // One TAG parameter serves both ends, and OR returns a row once even when the cable starts and
    // ends at the same tag.
    query.setSql(QStringLiteral("SELECT %1 FROM QVX_CABLE_TAG WHERE FROM_TAG_NO = :TAG OR TO_TAG_NO = :TAG "
                                "ORDER BY CABLE_NAME")
                     .arg(fields.join(QStringLiteral(", "))));
    query.setStringParam(QStringLiteral("TAG"), aTagNo);
    for (query.open(); !query.eof(); query.next()) {
        QVariantList values;
        for (int column = 0; column < int(std::size(kCableColumns)); ++column) {
            // The select list was joined from the same table, so the index fits both the query and
            // kCableColumns.
            const QVariant value = query.value(column);
            if (!kCableColumns[column].Number)
                values << query.asString(column);
            else
                values << (value.isNull() ? QVariant() : QVariant(value.toDouble()));
        }
        set->appendRecord(values);
    }
    return set;
}

std::unique_ptr<TMemDataSet> TEquipmentReports::Connections(const std::vector<QStringList> &aLines,
                                                            const QStringList &aTitles)
{
    auto set = std::make_unique<TMemDataSet>();
    // Field names count from 1: two titles give COLUMN1 and COLUMN2.
    for (int column = 0; column < aTitles.size(); ++column)
        set->addField({QStringLiteral("COLUMN%1").arg(column + 1), aTitles.at(column), QMetaType::fromType<QString>(), 40});
    for (const QStringList &line : aLines) {
        QVariantList values;
        // Cells are placed by position, so each line must follow the order of aTitles.
        for (const QString &cell : line)
            values << cell;
        set->appendRecord(values);
    }
    return set;
}
