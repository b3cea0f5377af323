/*
 * Builds an import workbook from the field list that the constructor loads and the caller then
 * narrows by setting IncludeInTemplate. GenerateTemplate adds the sheets in a fixed order, because
 * later steps address the data sheet as 1 and the master sheet as 2. Each included field gets a
 * header and, if it has lookup values, a list on the master sheet; update mode then reads the
 * records, and column formats come last, when the row count is known. TState carries the workbook
 * and the next free columns through these steps. Headers, records and formats each count columns
 * on their own, so they must skip the same fields.
 */
#include "DataTemplateGenerator.h"

#include "CellReference.h"
#include "DataImporterCatalogue.h"
#include "DbObj.h"
#include "QvxSQLQuery.h"
#include "SpreadsheetError.h"
#include "XlsxWriter.h"

#include <QFileInfo>
#include <stdexcept>

namespace {
const QString kDataSheet = QStringLiteral("Data Sheet");
const QString kMasterData = QStringLiteral("Master Data");
const QString kKeyComment = QStringLiteral("This column is a key column, and cannot be modified");
constexpr int kMasterColumnAWidth = 8000;
constexpr int kHelpColumnAWidth = 40000;
constexpr std::int32_t kHeaderFill = 0xB4C6E7; // the look of the built-in "40% - Accent1"

struct TSearchDef
{
    const char *table;
    const char *filterColumn;
    const char *orderBy;
    const char *belongs = nullptr; // the condition of the rows its import updates, when not all
};

// GetSearchSql indexes this table with the numeric value of TImportTable, so the entries must stay
// in the order of that enumeration. A value beyond the last entry raises an error there.
const TSearchDef kSearch[] = {
    {"SEGREGATION", "SEGREGATION_SEQ_NO", "SEGREGATION_SEQ_NO"},
    {"LOCATION", "LOCATION_SEQ_NO", "LOCATION_CODE"},
    {"FUNC_SYSTEM", "FUNC_SYSTEM_SEQ_NO", "SYSTEM_NO"},
    {"CABLE_SPEC", "CABLE_SPEC_SEQ_NO", "CABLE_SPEC_SEQ_NO"},
    {"CABLE_TYPE", "CABLE_TYPE_SEQ_NO", "CABLE_TYPE"},
    {"CABLEWAY_TYPE", "CWT_SEQ_NO", "CWT_NAME"},
    {"NODE", "NODE_SEQ_NO", "NODE_SEQ_NO"},
    {"TAG", "TAG_SEQ_NO", "TAG_SEQ_NO", "TAG_CATEGORY = 'PL'"},
    {"SEGMENT s JOIN CABLEWAY cw ON s.CWY_SEQ_NO = cw.CWY_SEQ_NO "
     "JOIN NODE_CONNECTION nc ON cw.CWY_NCO_SEQ_NO = nc.NCO_SEQ_NO", "s.SEGMENT_SEQ_NO", "s.SEGMENT_SEQ_NO"},
    {"CABLE", "CABLE_SEQ_NO", "CABLE_SEQ_NO"},
};

// AddData fetches values by the field's dbColumnName, so the aliases have to equal those names.
// FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO and NCO_SEQ_NO are also the names by which it finds the tables
// that turn keys into names.
const char kSegmentColumns[] =
    "s.*, cw.CWY_FROM_DX, cw.CWY_FROM_DY, cw.CWY_FROM_DZ, cw.CWY_TO_DX, cw.CWY_TO_DY, cw.CWY_TO_DZ, "
    "cw.CWY_LENGTH, cw.CWY_NCO_SEQ_NO AS NCO_SEQ_NO, cw.CWY_CWT_SEQ_NO, cw.CWY_MAX_WEIGHT_FACTOR, "
    "nc.NCO_NAME, nc.NCO_DESCRIPTION, nc.NCO_FROM_NODE_SEQ_NO AS FROM_NODE_SEQ_NO, "
    "nc.NCO_TO_NODE_SEQ_NO AS TO_NODE_SEQ_NO";

QString NumberFormatOf(const TImportField &aField)
{
    switch (aField.DataType) {
    case TImportDataType::Text: return QStringLiteral("@");
    // An integer saved as a number is formatted as text because its cells normally show the lookup
    // text rather than the number.
    case TImportDataType::Integer: return aField.SavedAsNumber ? QStringLiteral("@") : QStringLiteral("#");
    case TImportDataType::Float:
        // Two decimals give "0.00"; a count outside 1 to 4 gives an empty format.
        return aField.Decimals >= 1 && aField.Decimals <= 4 ? QStringLiteral("0.") + QString(aField.Decimals, QLatin1Char('0')) : QString();
    }
    return QString();
}

double CharWidth(int aWidth)
{
    // Widths are kept in 1/256 of a character while the worksheet takes characters: 8000 becomes
    // 31.25.
    return aWidth / 256.0;
}

// Key -> name of the records that name columns of an update sheet refer to, read once.
QHash<int, QString> LoadNames(TDbObj &aDb, const QString &aSql)
{
    QHash<int, QString> names;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(aSql);
    query.open();
    for (; !query.eof(); query.next())
        names.insert(query.asInteger(0), query.asString(1));
    return names;
}
} // namespace

struct TDataTemplateGenerator::TState
{
    TWorkbook book;
    int headerFormat = 0;
    int dataCol = 0;
    // Lookup lists start in column B, since column A of the master sheet holds the type and mode.
    int lookUpCol = 2;
};

TDataTemplateGenerator::TDataTemplateGenerator(TDbObj &aDb, TImportMode aSheetMode, TImportTable aImportTable)
    : FDb(aDb), FSheetMode(aSheetMode), FImportTable(aImportTable)
{
    TDataImporterCatalogue::AddFieldsToList(FImportTable, &FDb, ListOfFields, FSheetMode == unUpdate);
}

int TDataTemplateGenerator::GetColumnWidth(const TImportField &aField)
{
    if (aField.Width >= 1)
        return aField.Width;
    // A header of 10 characters would give 2800 and is raised to 3000; one of 20 gives 5600.
    return std::max(3000, 280 * int(aField.DisplayName.size()));
}

QString TDataTemplateGenerator::GetSearchSql() const
{
    const int index = int(FImportTable);
    if (index < 0 || index >= int(std::size(kSearch)))
        throw std::runtime_error("GetSearchQuery not implemented");
    const TSearchDef &def = kSearch[index];
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(FImportTable == itSegment ? QLatin1String(kSegmentColumns) : QLatin1String("*"),
                                                        QLatin1String(def.table));
    QStringList conditions;
    if (def.belongs)
        conditions << QLatin1String(def.belongs);
    // With records 4 and 7 of TAG the statement ends in WHERE TAG_CATEGORY = 'PL' AND TAG_SEQ_NO
    // IN (4,7) ORDER BY TAG_SEQ_NO. Without chosen records the IN part is left out, but the fixed
    // condition still applies.
    if (!RecordsToUpdate.isEmpty()) {
        QStringList ids;
        for (int id : RecordsToUpdate)
            ids << QString::number(id);
        conditions << QStringLiteral("%1 IN (%2)").arg(QLatin1String(def.filterColumn), ids.join(QLatin1Char(',')));
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + QLatin1String(def.orderBy);
}

TWorkbook TDataTemplateGenerator::GenerateTemplate() const
{
    TState state;
    state.book.addSheet(kDataSheet);
    AddMasterData(state.book);
    if (FImportTable == itSegment && FSheetMode == unNew)
        AddHelpSheet(state.book);
    TCellFormat header;
    header.fillColor = kHeaderFill;
    state.headerFormat = state.book.addFormat(header);
    for (const auto &field : ListOfFields)
        AddFieldColumn(state, *field);
    // AddData writes cells without a format and returns the number of records, which the loop
    // below needs to format exactly those rows. An insert sheet has no records, so a fixed number
    // of empty rows is prepared for typing.
    const int rowCount = FSheetMode == unUpdate ? AddData(state) : InsertSheetRows;
    TWorksheet &data = state.book.sheet(1);
    int col = 0;
    for (const auto &field : ListOfFields)
        if (field->IncludeInTemplate)
            FormatColumn(state.book, data, *field, rowCount, ++col);
    // The locked flags set by FormatColumn take effect only on a protected sheet, so on an insert
    // sheet every column stays editable.
    data.extras().protectedSheet = FSheetMode == unUpdate;
    data.extras().frozenRows = 1;
    // A third sheet exists only when the help sheet was added.
    state.book.setActiveSheet(state.book.sheetCount() > 2 ? 3 : 1);
    // The book is a member of a local object, so a plain return would copy it; the move avoids
    // that.
    return std::move(state.book);
}

QString TDataTemplateGenerator::SaveTemplate(const QString &aFileName) const
{
    const QString suffix = QFileInfo(aFileName).suffix().toUpper();
    // Checked before the workbook is generated, so a refused name costs no database reads. Other
    // suffixes are treated as part of the name: "list.v2" is saved as "list.v2.xlsx", and the
    // caller gets that name back.
    if (suffix == QLatin1String("XLS"))
        throw TSpreadsheetError(QStringLiteral("Import sheets are saved as .xlsx workbooks only: their comments, list validations "
                                               "and protection cannot be written into the older .xls format. Choose a name ending "
                                               "in .xlsx."));
    const QString name = suffix == QLatin1String("XLSX") ? aFileName : aFileName + QStringLiteral(".xlsx");
    TXlsxWriter::Save(GenerateTemplate(), name);
    return name;
}

void TDataTemplateGenerator::AddMasterData(TWorkbook &aBook) const
{
    TWorksheet &master = aBook.addSheet(kMasterData);
    master.setCell(1, 1, TCell::string(ImportTableName(FImportTable)));
    master.setCell(2, 1, TCell::string(FSheetMode == unUpdate ? QStringLiteral("Update") : QStringLiteral("Insert")));
    master.setColumnWidth(1, CharWidth(kMasterColumnAWidth));
    // Protected in both modes, unlike the data sheet, because the validations depend on the lists
    // stored here.
    master.extras().protectedSheet = true;
}

void TDataTemplateGenerator::AddHelpSheet(TWorkbook &aBook) const
{
    TWorksheet &help = aBook.addSheet(QStringLiteral("Help"));
    help.setColumnWidth(1, CharWidth(kHelpColumnAWidth));
    QString connectionName = Translate(QStringLiteral("Node connection name"));
    // The name is shown between single quotes in the help text, so quotes inside it are doubled.
    connectionName.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QStringList lines{
        QStringLiteral("Import of Segments / Cableways works as follows:"),
        QStringLiteral("Each line creates a segment and possibly a %1 and a %2.")
            .arg(Translate(QStringLiteral("Cableway")), Translate(QStringLiteral("Node connection"))),
        QStringLiteral("If multiple consecutive lines have the same nodes and the same offset (FromDX, FromDY...), the segments will be added to the same cableway."),
        QStringLiteral("A %1 will be created if it doesn't exist. '%2' is only used when creating new node connections.")
            .arg(Translate(QStringLiteral("Node connection")), connectionName),
        QStringLiteral("If imported cableways conflict with existing cableways, Qn will ask whether to overwrite or omit."),
        QStringLiteral("When overwriting, whole cableways will be overwritten, not individual segments."),
    };
    for (int i = 0; i < lines.size(); ++i)
        help.setCell(i + 1, 1, TCell::string(lines.at(i)));
}

void TDataTemplateGenerator::AddFieldColumn(TState &aState, const TImportField &aField) const
{
    // Leaving before the counter moves keeps the sheet free of gaps.
    if (!aField.IncludeInTemplate)
        return;
    TWorksheet &data = aState.book.sheet(1);
    const int col = ++aState.dataCol;
    data.setCell(1, col, TCell::string(aField.DisplayName, aState.headerFormat));
    data.setColumnWidth(col, CharWidth(GetColumnWidth(aField)));
    // The primary key is left out because AddData gives the key column its own comment.
    if (FSheetMode == unUpdate && !aField.CanBeModified && !aField.IsPrimaryKey)
        data.extras().comments.insert({1, col}, {QStringLiteral("It is not possible to modify %1 for existing data").arg(aField.DisplayName),
                                                 QStringLiteral("Tahoma"), 9});
    if (aField.LookUpValues.isEmpty())
        return;
    TWorksheet &master = aState.book.sheet(2);
    const int listCol = aState.lookUpCol++;
    master.setCell(1, listCol, TCell::string(aField.DisplayName, aState.headerFormat));
    master.setColumnWidth(listCol, CharWidth(GetColumnWidth(aField)));
    const QStringList texts = aField.lookUpTexts();
    for (int i = 0; i < texts.size(); ++i)
        master.setCell(i + 2, listCol, TCell::string(texts.at(i)));
    FormatColumn(aState.book, master, aField, int(texts.size()), listCol);
    // The first list lands in column B; with three texts it fills rows 2 to 4 and the formula is
    // ='Master Data'!$B$2:$B$4. The $ signs keep the range the same for every validated row.
    const QString letter = TCellReference::ColumnName(listCol);
    data.extras().validations.append({2, ValidationLastRow, col,
                                      QStringLiteral("='%1'!$%2$2:$%2$%3").arg(kMasterData, letter).arg(texts.size() + 1),
                                      QStringLiteral("Choose ") + aField.DisplayName});
}

void TDataTemplateGenerator::FormatColumn(TWorkbook &aBook, TWorksheet &aSheet, const TImportField &aField, int aRowCount, int aCol) const
{
    TCellFormat columnFormat;
    columnFormat.numberFormat = NumberFormatOf(aField);
    columnFormat.locked = !aField.CanBeModified;
    const int format = aBook.addFormat(columnFormat);
    // Row 1 is the header, so a count of 3 formats rows 2 to 4 and a count of 0 formats none.
    for (int row = 2; row <= aRowCount + 1; ++row)
        aSheet.setCellFormat(row, aCol, format);
}

TCell TDataTemplateGenerator::DataCell(const TImportField &aField, const QVariant &aValue, const QHash<int, QString> *aNames) const
{
    const QString &column = aField.dbColumnName;
    if (aValue.isNull()) {
        // For these two columns a null is shown as the first lookup text; any other null becomes
        // an empty cell, which AddData does not write.
        if ((column == QLatin1String("COMMEN_SCR") || column == QLatin1String("IND_SCR")) && !aField.LookUpValues.isEmpty())
            return TCell::string(aField.LookUpValues.first().text);
        return {};
    }
    // Names are tried before the data type, which would otherwise put the raw key in the cell. A
    // key without a matching record leaves the cell empty.
    if (aNames) {
        const auto found = aNames->constFind(aValue.toInt());
        return found == aNames->cend() ? TCell() : TCell::string(*found);
    }
    if (aField.SavedAsNumber && !aField.LookUpValues.isEmpty()) {
        for (const TLookUpItem &item : aField.LookUpValues)
            if (item.value == aValue.toInt())
                return TCell::string(item.text);
        // A stored number that has no lookup entry stays visible as the number itself.
        return TCell::numeric(aValue.toInt());
    }
    switch (aField.DataType) {
    case TImportDataType::Text: return TCell::string(aValue.toString());
    case TImportDataType::Integer: return TCell::numeric(aValue.toLongLong());
    case TImportDataType::Float: return TCell::numeric(aValue.toDouble());
    }
    throw std::runtime_error("Unknown fieldtype in AddData");
}

int TDataTemplateGenerator::AddData(TState &aState) const
{
    // Name columns hold the names of other records: each table read once, before the records
    // (PostgreSQL loses an open result when another statement runs on the connection).
    static const QHash<QString, QString> nameSources{
        {QStringLiteral("FROM_NODE_SEQ_NO"), QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE")},
        {QStringLiteral("TO_NODE_SEQ_NO"), QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE")},
        {QStringLiteral("FROM_TAG_SEQ_NO"), QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO FROM TAG")},
        {QStringLiteral("TO_TAG_SEQ_NO"), QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO FROM TAG")},
        {QStringLiteral("NCO_SEQ_NO"), QStringLiteral("SELECT NCO_SEQ_NO, NCO_NAME FROM NODE_CONNECTION")}};
    QHash<QString, QHash<int, QString>> namesBySource;
    QHash<QString, const QHash<int, QString> *> namesByColumn;
    for (const auto &field : ListOfFields) {
        const auto source = nameSources.constFind(field->dbColumnName);
        if (!field->IncludeInTemplate || source == nameSources.cend())
            continue;
        // FROM and TO columns share the same statement text, so NODE or TAG is read once even when
        // both are included.
        if (!namesBySource.contains(*source))
            namesBySource.insert(*source, LoadNames(FDb, *source));
    }
    // The pointers are taken only after all name tables are inserted, because a later insert could
    // move the hash's contents and leave them dangling.
    for (auto source = nameSources.cbegin(); source != nameSources.cend(); ++source)
        if (namesBySource.contains(*source))
            namesByColumn.insert(source.key(), &*namesBySource.constFind(*source));
    TWorksheet &data = aState.book.sheet(1);
    TQvxSQLQuery query(FDb.SDACCon());
    query.setSql(GetSearchSql());
    query.open();
    int row = 1;
    for (; !query.eof(); query.next()) {
        ++row;
        int col = 0;
        for (const auto &field : ListOfFields) {
            if (!field->IncludeInTemplate)
                continue;
            ++col;
            // Columns without a name table get a null pointer here, and DataCell then goes by
            // lookup values or type.
            TCell cell = DataCell(*field, query.value(field->dbColumnName), namesByColumn.value(field->dbColumnName));
            if (cell.kind != TCellKind::Empty)
                data.setCell(row, col, cell);
        }
    }
    data.extras().comments.insert({1, 1}, {kKeyComment, QStringLiteral("Tahoma"), 9});
    // The row counter includes the header: three records end at row 4 and return 3.
    return row - 1;
}
