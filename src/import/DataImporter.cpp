#include "DataImporter.h"

#include "DataImporterCatalogue.h"
#include "DataImporter_Util.h"
#include "DataTemplateGenerator.h"
#include "DbError.h"
#include "DbObj.h"
#include "CellReference.h"
#include "DbTransaction.h"
#include "Cable.h"
#include "CableStatus.h"
#include "CableWay.h"
#include "CableWire.h"
#include "Conn.h"
#include "DbCableTable.h"
#include "DbTypesRoutines.h"
#include "ObjectError.h"
#include "Segment.h"
#include "Tag.h"
#include "TermPoint.h"
#include "TermRow.h"
#include "CableWayType.h"
#include "DbMessageTable.h"
#include "DbUnit.h"
#include "Node_Connection.h"
#include "SegmentExtended.h"
#include "ExcelIOdb.h"
#include "NumberFormat.h"
#include "StringUtils.h"
#include "QvxSQLQuery.h"
#include "UserInterface.h"

#include <QScopeGuard>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double kStatusColumnWidth = 9000 / 256.0;
constexpr int kLastRow = 1048576;

[[noreturn]] void Fail(const QString &aMessage)
{
    throw std::runtime_error(aMessage.toStdString());
}

QString MessageOf(const std::exception &aError)
{
    // The driver's words name the column that refused a value ("length(CABLE_NAME) <= 50").
    if (const auto *db = dynamic_cast<const TDbError *>(&aError))
        return db->driverText().isEmpty() || db->message().contains(db->driverText()) ? db->message()
                                                                                     : db->message() + QLatin1Char(' ') + db->driverText().trimmed();
    return QString::fromUtf8(aError.what());
}

// The natural key column of each generic type, in catalogue order.
const char *const kNaturalKeys[] = {"SEGREGATION_CODE", "LOCATION_CODE", "SYSTEM_NO", "CABLE_SPEC_CODE", "CABLE_TYPE",
                                    "CWT_NAME", "NODE_NO", "TAG_NO", "", "CABLE_NAME", "", ""};


QString CellString(const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell)
        return QString();
    switch (cell->kind) {
    case TCellKind::String: return cell->text.trimmed();
    case TCellKind::Number: return TNumberFormat::PlainFloatText(cell->number);
    default: return QString();
    }
}

double CellFloat(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell || cell->kind == TCellKind::Empty)
        return 0;
    if (cell->kind == TCellKind::Number)
        return cell->number;
    if (cell->kind != TCellKind::String || cell->text.trimmed().isEmpty())
        return 0;
    // "," or "." as the decimal sign and no thousands separators, whatever the user's locale.
    const auto value = ParseNumberTolerant(cell->text);
    if (!value)
        Fail(QStringLiteral("%1 is not a number").arg(aWhat));
    return *value;
}

int CellInteger(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat)
{
    return int(std::trunc(CellFloat(aSheet, aRow, aCol, aWhat)));
}

QVariant NullOf(TImportDataType aType)
{
    switch (aType) {
    case TImportDataType::Integer: return QVariant(QMetaType::fromType<int>());
    case TImportDataType::Float: return QVariant(QMetaType::fromType<double>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

// What would make rows read wrong without a word: they are refused before any row is read.
void CheckDataSheet(const TWorkbook &aBook)
{
    // Only the first cell of a merged range holds its value: the rows under it would read as
    // empty, and an empty name in column A ends the data.
    if (aBook.lostFeatures().contains(QStringLiteral("merged cells")))
        Fail(QStringLiteral("The workbook has merged cells, whose cells other than the first read as empty. Unmerge them and import "
                            "the workbook again."));
    const TWorksheet &sheet = aBook.active();
    if (sheet.rowCount() >= kLastRow && sheet.cell(kLastRow, 1))
        Fail(QStringLiteral("The sheet reaches the last row a workbook holds (%1), so rows beyond it may have been cut off. "
                            "Split it into smaller sheets.").arg(kLastRow));
    for (auto row = sheet.rows().cbegin(); row != sheet.rows().cend(); ++row)
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell)
            if (!cell->formula.isEmpty() && cell->kind == TCellKind::Empty)
                Fail(QStringLiteral("Cell %1 holds a formula whose value was never calculated. Open the workbook in a spreadsheet "
                                    "program, save it and import it again.").arg(TCellReference::Name(row.key(), cell.key())));
}

QString FloatText(double aValue)
{
    QString text = QString::number(aValue, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The program's one progress window: it has no Stop button, so a pass always runs to its end.
class TWindowImportProgress : public TImportProgress
{
public:
    void Start(const QString &aHeader, int aCount) override { ShowProgress(QStringLiteral("Import"), aHeader, aCount); }
    bool Step(int) override
    {
        StepProgress();
        return true;
    }
    void Finish() override { CloseProgress(); }
};

void BindParams(TQvxSQLQuery &aQuery, const QVariantMap &aParams)
{
    for (auto p = aParams.cbegin(); p != aParams.cend(); ++p)
        if (aQuery.hasParam(p.key()))
            aQuery.setParam(p.key(), p.value());
}

bool IsEmptyValue(const QVariant &aValue)
{
    return aValue.isNull() || (aValue.typeId() == QMetaType::QString && aValue.toString().isEmpty());
}

bool IsNumber(const QVariant &aValue)
{
    switch (aValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

// A stored value and the one a row binds for it are the same: both empty, numbers equal to
// the last digits a double carries, texts equal as stored (letter case counts).
bool SameValue(const QVariant &aStored, const QVariant &aBound)
{
    if (IsEmptyValue(aStored) || IsEmptyValue(aBound))
        return IsEmptyValue(aStored) && IsEmptyValue(aBound);
    if (IsNumber(aBound)) {
        bool ok = false;
        const double stored = aStored.toDouble(&ok), bound = aBound.toDouble();
        return ok && std::fabs(stored - bound) <= 1e-12 * std::max(std::fabs(stored), std::fabs(bound));
    }
    QString stored = aStored.toString();
    while (stored.endsWith(QLatin1Char(' ')))
        stored.chop(1);
    return stored == aBound.toString();
}
} // namespace

bool TDataImporter::SameValues(const QVariantMap &aStored, const QVariantMap &aBound)
{
    for (auto value = aBound.cbegin(); value != aBound.cend(); ++value)
        if (!aStored.contains(value.key()) || !SameValue(aStored.value(value.key()), value.value()))
            return false;
    return true;
}

// Code tables and name lists a pass reads once, keyed by lower-case text.
struct TDataImporter::TLookUps
{
    QHash<QString, int> nodes, tags, naturalKeys;
    QHash<int, QString> nodeNames, tagNames;
    QHash<QString, QString> naturalSpellings; // lower case -> the stored spelling
    QSet<int> equipment;                      // the tags of category 'PL'; of the others only their names count
    struct TType { int shape = -1; double fill = 0, weight = 0; };
    QHash<int, TType> cablewayTypes;
    QSet<QString> segregations;
    QStringList crossSections;
    QHash<int, std::pair<int, int>> routedCables; // key -> from and to node
    QHash<int, int> segmentCables;                // segment -> cables routed through it
};

// Opens the progress of one pass and closes it however the pass ends.
class TDataImporter::TPassProgress
{
public:
    TPassProgress(TDataImporter &aImporter, int aCount) : mImporter(aImporter)
    {
        mImporter.FRowsDone = 0;
        mImporter.Progress().Start(QStringLiteral("Importing data. Please wait"), aCount);
    }
    ~TPassProgress() { mImporter.Progress().Finish(); }
    TPassProgress(const TPassProgress &) = delete;
    TPassProgress &operator=(const TPassProgress &) = delete;

private:
    TDataImporter &mImporter;
};

TDataImporter::TDataImporter(TDbObj &aDb)
    : FDb(aDb), FUpdated_By(CurrentDbUserId), FWindowProgress(std::make_unique<TWindowImportProgress>())
{
}

TDataImporter::~TDataImporter() = default;

void TDataImporter::LoadWorkbook(const QString &aFileName)
{
    TWorkbook book = TExcelExporter::OpenWorkbook(aFileName);
    CheckDataSheet(book);
    FFeedback = std::make_unique<TFeedbackWorkbook>(aFileName, book);
    FImport = std::move(book);
}

TImportTable TDataImporter::SetTableAndKeyField(TImportTable aTable)
{
    if (int(aTable) < 0 || int(aTable) >= ImportTableCount)
        Fail(QStringLiteral("Unknown table"));
    FImportTable = aTable;
    TDataImporterCatalogue::SetTableAndKeyField(aTable, FTableName, FKeyFieldName);
    FNaturalKey = QLatin1String(kNaturalKeys[int(aTable)]);
    return aTable;
}

TImportTable TDataImporter::SetTableAndKeyField(const QString &aName)
{
    return SetTableAndKeyField(ImportTableFromName(aName));
}

void TDataImporter::MapColumnsFromHeaders(bool aInclSeqNo)
{
    LstFields.clear();
    TDataImporterCatalogue::AddFieldsToList(FImportTable, &FDb, LstFields, aInclSeqNo);
    for (const auto &field : LstFields)
        for (int col = 1; !CellString(Sheet(), 1, col).isEmpty(); ++col)
            if (TDataImporter_Util::CompareColHeader(CellString(Sheet(), 1, col), *field)) {
                field->IncludeInTemplate = true;
                field->SheetCol = col;
                break;
            }
}

QString TDataImporter::GetCellString(int aRow, int aCol) const { return CellString(Sheet(), aRow, aCol); }
int TDataImporter::GetCellInteger(int aRow, int aCol, const QString &aWhat) const { return CellInteger(Sheet(), aRow, aCol, aWhat); }
double TDataImporter::GetCellFloat(int aRow, int aCol, const QString &aWhat) const { return CellFloat(Sheet(), aRow, aCol, aWhat); }

int TDataImporter::GetStatusColumn() const
{
    int col = 1;
    while (!FFeedback->text(1, col).isEmpty())
        ++col;
    return col;
}

int TDataImporter::DataRowCount() const
{
    int row = 2;
    while (!GetCellString(row, 1).isEmpty())
        ++row;
    return row - 2;
}

TImportProgress &TDataImporter::Progress() const
{
    return FProgress ? *FProgress : *FWindowProgress;
}

bool TDataImporter::StepRow()
{
    if (!Progress().Step(++FRowsDone))
        ImportCancelled = true;
    return !ImportCancelled;
}

// The rows a stopped write pass marked as written were rolled back with it.
void TDataImporter::UndoWrittenMarks()
{
    for (int row : std::as_const(FWrittenRows))
        FFeedback->setText(row, FiStatusColumn, QStringLiteral("Not written: the import was stopped"), TFeedbackFormat::Neutral);
    FWrittenRows.clear();
}

void TDataImporter::RequireColumn(const std::function<bool(const TImportField &)> &aIsIt, const QString &aColumn) const
{
    const TImportField *found = nullptr;
    for (const auto &field : LstFields)
        if (aIsIt(*field))
            found = field.get();
    if (!found || found->SheetCol < 0)
        Fail(QStringLiteral("The sheet has no column \"%1\".").arg(found ? found->DisplayName : aColumn));
}

void TDataImporter::RequireCompleteCheck() const
{
    if (FCheckStopped)
        Fail(QStringLiteral("The check of the sheet was stopped: check it again before importing."));
}

bool TDataImporter::IsGenericType() const
{
    return FImportTable >= itSegregation && FImportTable <= itCable && FImportTable != itSegment;
}

void TDataImporter::LoadLookUps()
{
    FLookUps = std::make_unique<TLookUps>();
    FLookUpQueries = 0;
    const auto load = [&](QHash<QString, int> &aInto, const QString &aSql, QHash<int, QString> *aNames = nullptr,
                          QHash<QString, QString> *aSpellings = nullptr) {
        TQvxSQLQuery query(FDb.SDACCon());
        query.setSql(aSql);
        query.open();
        for (; !query.eof(); query.next()) {
            const QString name = query.asString(1);
            aInto.insert(name.toLower(), query.asInteger(0));
            if (aNames)
                aNames->insert(query.asInteger(0), name);
            if (aSpellings)
                aSpellings->insert(name.toLower(), name);
        }
        ++FLookUpQueries;
    };
    const auto mapped = [&](const char *aColumn) {
        for (const auto &field : LstFields)
            if (field->SheetCol >= 0 && field->dbColumnName == QLatin1String(aColumn))
                return true;
        return false;
    };
    if (FImportTable != itSegment && (mapped("FROM_NODE_SEQ_NO") || mapped("TO_NODE_SEQ_NO")))
        load(FLookUps->nodes, QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE"), &FLookUps->nodeNames);
    if (mapped("FROM_TAG_SEQ_NO") || mapped("TO_TAG_SEQ_NO") || FImportTable == itTerminal)
        load(FLookUps->tags, QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO FROM TAG"), &FLookUps->tagNames);
    if (FImportTable != itSegregation && mapped("SEGREGATION_CODE")) {
        QHash<QString, int> codes;
        load(codes, QStringLiteral("SELECT SEGREGATION_SEQ_NO, SEGREGATION_CODE FROM SEGREGATION"));
        for (auto c = codes.cbegin(); c != codes.cend(); ++c)
            FLookUps->segregations.insert(c.key());
    }
    if (mapped("CROSS_SEC_SIZE") && FDb.RawData_LoadToStrList(5, FLookUps->crossSections) == 0)
        FLookUps->crossSections.removeAll(QString());
    if (!FNaturalKey.isEmpty())
        load(FLookUps->naturalKeys, QStringLiteral("SELECT %1, %2 FROM %3").arg(FKeyFieldName, FNaturalKey, FTableName), nullptr,
             &FLookUps->naturalSpellings);
    if (FImportTable == itEquipment) {
        TQvxSQLQuery equipment(FDb.SDACCon());
        equipment.setSql(QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_CATEGORY = 'PL'"));
        for (equipment.open(); !equipment.eof(); equipment.next())
            FLookUps->equipment.insert(equipment.asInteger(0));
        ++FLookUpQueries;
    }
    if (FImportTable == itCable && (mapped("FROM_NODE_SEQ_NO") || mapped("TO_NODE_SEQ_NO"))) {
        TQvxSQLQuery routed(FDb.SDACCon());
        routed.setSql(QStringLiteral("SELECT CABLE_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO FROM CABLE WHERE COALESCE(%1, '') <> ''")
                          .arg(StatusSignatureColumn(csROU)));
        for (routed.open(); !routed.eof(); routed.next())
            FLookUps->routedCables.insert(routed.asInteger(0), {routed.asInteger(1), routed.asInteger(2)});
        ++FLookUpQueries;
    }
    if (FImportTable == itSegment) {
        TQvxSQLQuery used(FDb.SDACCon());
        used.setSql(QStringLiteral("SELECT SEGMENT_SEQ_NO, COUNT(*) FROM CABLE_ROUTE GROUP BY SEGMENT_SEQ_NO"));
        for (used.open(); !used.eof(); used.next())
            FLookUps->segmentCables.insert(used.asInteger(0), used.asInteger(1));
        ++FLookUpQueries;
        TQvxSQLQuery names(FDb.SDACCon());
        names.setSql(QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO FROM NODE"));
        names.open();
        for (; !names.eof(); names.next()) {
            FLookUps->nodes.insert(names.asString(1).toLower(), names.asInteger(0));
            FLookUps->nodeNames.insert(names.asInteger(0), names.asString(1));
        }
        // Read as doubles: a default fill factor of 0.4 must be stored as 0.4.
        TQvxSQLQuery types(FDb.SDACCon());
        types.setSql(QStringLiteral("SELECT CWT_SEQ_NO, CWT_SHAPE_SEQ_NO, CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR FROM CABLEWAY_TYPE"));
        for (types.open(); !types.eof(); types.next())
            FLookUps->cablewayTypes.insert(types.asInteger(QStringLiteral("CWT_SEQ_NO")),
                                           {types.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO")), types.asFloat(QStringLiteral("CWT_DEF_FILL_FACTOR")),
                                            types.asFloat(QStringLiteral("CWT_DEF_WEIGHT_FACTOR"))});
        FLookUpQueries += 2;
    }
}

QVariant TDataImporter::BindSavedAsNumber(const TImportField &aField, int aRow) const
{
    const QString text = GetCellString(aRow, aField.SheetCol);
    if (text.isEmpty())
        return NullOf(aField.DataType);
    // An update sheet shows a stored NULL as the list's first text: that text keeps the NULL.
    const auto stored = FStoredRow.constFind(aField.dbColumnName);
    if (stored != FStoredRow.cend() && stored->isNull() && !aField.LookUpValues.isEmpty()
        && aField.LookUpValues.first().text.compare(text, Qt::CaseInsensitive) == 0)
        return NullOf(aField.DataType);
    if (const TLookUpItem *item = aField.findLookUp(text))
        return item->value;
    // An unknown text would clear the stored value without a word.
    Fail(QStringLiteral("%1 \"%2\" does not exist.").arg(aField.DisplayName, text));
}

QVariant TDataImporter::BindByType(const TImportField &aField, int aRow) const
{
    if (aField.DataType != TImportDataType::Text && IsEmptyCell(aRow, aField.SheetCol) && FColumns.AllowsNull(aField.dbColumnName))
        return NullOf(aField.DataType);
    switch (aField.DataType) {
    case TImportDataType::Text: return GetCellString(aRow, aField.SheetCol);
    case TImportDataType::Integer: return GetCellInteger(aRow, aField.SheetCol, aField.DisplayName);
    case TImportDataType::Float: return GetCellFloat(aRow, aField.SheetCol, aField.DisplayName);
    }
    Fail(QStringLiteral("Unknown datatype in SetParamValues."));
}

QVariant TDataImporter::BindField(const TImportField &aField, int aRow, bool aIsUpdate) const
{
    const QString &column = aField.dbColumnName;
    const auto is = [&](const char *aName) { return column == QLatin1String(aName); };
    const QString text = GetCellString(aRow, aField.SheetCol); // a number cell gives its text: names may be numbers
    if (is("CABLE_SPEC_CODE") || is("CABLE_TYPE") || is("CWT_NAME") || (is("LOCATION_CODE") && FImportTable == itLocation)
        || (is("SYSTEM_NO") && FImportTable == itSystem)) {
        if (text.isEmpty())
            Fail(column + QStringLiteral(" is empty"));
        return StoredSpelling(aField, text);
    }
    if (is("FROM_NODE_SEQ_NO") || is("TO_NODE_SEQ_NO") || is("FROM_TAG_SEQ_NO") || is("TO_TAG_SEQ_NO")) {
        if (text.isEmpty())
            return NullOf(TImportDataType::Integer);
        const bool node = column.endsWith(QLatin1String("NODE_SEQ_NO"));
        // The stored record keeps its node or tag when the cell names it: another one may share its name.
        const QVariant stored = FStoredRow.value(column);
        if (!stored.isNull() && (node ? FLookUps->nodeNames : FLookUps->tagNames).value(stored.toInt()).compare(text, Qt::CaseInsensitive) == 0)
            return stored.toInt();
        const auto found = (node ? FLookUps->nodes : FLookUps->tags).constFind(text.toLower());
        if (found != (node ? FLookUps->nodes : FLookUps->tags).cend())
            return *found;
        if (!node)
            Fail(QStringLiteral("Tag does not exist."));
        Fail(is("FROM_NODE_SEQ_NO") ? QStringLiteral("From node does not exist.") : QStringLiteral("To node does not exist."));
    }
    if (is("NCO_SEQ_NO")) {
        const TCell *cell = Sheet().cell(aRow, aField.SheetCol);
        FNodeConnectionName = cell && cell->kind == TCellKind::String ? text : QString();
        if (FNodeConnectionName.isEmpty())
            return NullOf(TImportDataType::Integer);
        const auto connection = TNode_ConnectionUtils::GetByName(FDb.SDACCon(), FNodeConnectionName);
        return connection ? connection->NCO_SEQ_NO : 0;
    }
    if (is("SEGMENT_NAME"))
        return text.isEmpty() && !aIsUpdate ? QStringLiteral("Segment") : text;
    if (is("CWY_CWT_SEQ_NO")) {
        const TLookUpItem *item = aField.findLookUp(text);
        if (!item)
            Fail(QStringLiteral("Invalid cableway type."));
        return item->value;
    }
    if (is("SYSTEM_NO") || is("PROJECT_CODE") || is("LOCATION_CODE") || is("CONTRACTOR_CODE") || is("DISCIPLINE_CODE"))
        return text.isEmpty() ? NullOf(TImportDataType::Text) : QVariant(text);
    if (is("CROSS_SEC_SIZE")) {
        if (text.isEmpty())
            return FColumns.AllowsNull(column) ? NullOf(TImportDataType::Float) : QVariant(0.0);
        return TDataImporter_Util::NearestStandardCrossSection(GetCellFloat(aRow, aField.SheetCol, aField.DisplayName), FLookUps->crossSections);
    }
    if (is("SEGREGATION_CODE") && FImportTable != itSegregation) {
        if (!FLookUps->segregations.contains(text.toLower()))
            Fail(QStringLiteral("Segregation code does not exist."));
        return StoredSpelling(aField, text);
    }
    if (is("SORT_ORDER") && FImportTable == itSegregation) {
        const int order = GetCellInteger(aRow, aField.SheetCol, aField.DisplayName);
        return order == 0 ? 99 : order;
    }
    return aField.SavedAsNumber ? BindSavedAsNumber(aField, aRow) : BindByType(aField, aRow);
}

QVariantMap TDataImporter::BindRow(int aRow, bool aIsUpdate) const
{
    QVariantMap params;
    for (const auto &field : LstFields)
        if (!field->IsPrimaryKey && (field->CanBeModified || !aIsUpdate) && field->SheetCol >= 0) {
            // A formula's error would otherwise read as an empty cell or as 0.
            if (const TCell *cell = Sheet().cell(aRow, field->SheetCol); cell && cell->kind == TCellKind::Error)
                Fail(QStringLiteral("%1 holds the error %2").arg(field->DisplayName, cell->text));
            const QVariant value = BindField(*field, aRow, aIsUpdate);
            CheckTextLength(*field, value);
            params.insert(field->dbColumnName, value);
        }
    if (aIsUpdate)
        CheckStoredRecord(params);
    if (FImportTable == itSegment)
        CheckSegmentShape(params);
    return params;
}

// The tables a row of the type writes into, those whose columns say most first.
QStringList TDataImporter::WrittenTables() const
{
    if (FImportTable == itSegment)
        return {QStringLiteral("SEGMENT"), QStringLiteral("CABLEWAY"), QStringLiteral("NODE_CONNECTION")};
    if (FImportTable == itTerminal)
        return {QStringLiteral("TERMROW"), QStringLiteral("TERMPOINT")};
    return FTableName.isEmpty() ? QStringList() : QStringList{FTableName};
}

bool TDataImporter::IsEmptyCell(int aRow, int aCol) const
{
    const TCell *cell = Sheet().cell(aRow, aCol);
    return !cell || cell->kind == TCellKind::Empty || (cell->kind == TCellKind::String && cell->text.trimmed().isEmpty());
}

// A code that exists keeps the spelling it is stored with; a new one is stored in upper case.
QString TDataImporter::StoredSpelling(const TImportField &aField, const QString &aText) const
{
    if (const TLookUpItem *item = aField.findLookUp(aText))
        return item->text;
    if (aField.dbColumnName == FNaturalKey)
        return FLookUps->naturalSpellings.value(aText.toLower(), aText.toUpper());
    return aText.toUpper();
}

// The check pass refuses a text its column cannot hold, in the sheet's words.
void TDataImporter::CheckTextLength(const TImportField &aField, const QVariant &aValue) const
{
    if (aValue.typeId() == QMetaType::QString)
        CheckTextLength(aField.DisplayName, aField.dbColumnName, aValue.toString());
}

void TDataImporter::CheckTextLength(const QString &aWhat, const QString &aColumn, const QString &aText) const
{
    const int limit = FColumns.TextLimit(aColumn);
    if (limit > 0 && aText.toUcs4().size() > limit)
        Fail(QStringLiteral("%1 is longer than %2 characters.").arg(aWhat).arg(limit));
}

// A routed cable keeps its end nodes and a segment that carries cables its nodes and its
// installation method: the routes through them would no longer fit.
void TDataImporter::CheckStoredRecord(const QVariantMap &aParams) const
{
    if (!FStored.used)
        return;
    const bool segment = FImportTable == itSegment;
    const QString what = segment ? QStringLiteral("used segment") : QStringLiteral("routed cable");
    const auto changes = [&](const char *aColumn, int aStored) {
        const auto value = aParams.constFind(QLatin1String(aColumn));
        return value != aParams.cend() && value->toInt() != aStored;
    };
    if (changes("FROM_NODE_SEQ_NO", FStored.fromNode))
        Fail(QStringLiteral("Cannot change from node on %1.").arg(what));
    if (changes("TO_NODE_SEQ_NO", FStored.toNode))
        Fail(QStringLiteral("Cannot change to node on %1.").arg(what));
    if (segment && changes("INSTALLATION_REFERENCE_METHOD", FStored.method))
        Fail(QStringLiteral("Cannot change Reference installation method on segment with cables."));
}

int TDataImporter::FindExistingSeqNo(const QVariantMap &aParams)
{
    const QString name = aParams.value(FNaturalKey).toString().toLower();
    if (FNames.contains(name))
        Fail(QStringLiteral("Duplicate name."));
    FNames.insert(name);
    const int key = FLookUps->naturalKeys.value(name, 0);
    // Equipment sheets hold equipment only: a tag of another category keeps its name.
    if (FImportTable == itEquipment && key > 0 && !FLookUps->equipment.contains(key))
        Fail(QStringLiteral("Name is already used."));
    return key;
}

void TDataImporter::Mark(int aRow, const QString &aText, TFeedbackFormat aFormat)
{
    if (aFormat == TFeedbackFormat::Good || aFormat == TFeedbackFormat::New)
        FWrittenRows << aRow;
    FFeedback->setText(aRow, FiStatusColumn, aText, aFormat);
}

void TDataImporter::MarkError(int aRow, const QString &aMessage)
{
    Mark(aRow, QStringLiteral("Error: ") + aMessage, TFeedbackFormat::Bad);
}

void TDataImporter::MarkChangedCell(TOverWriteData &aEntry, int aRow, int aCol, const QString &aOld, const QString &aNew)
{
    FFeedback->setText(aRow, aCol, QStringLiteral("Old:%1 New:%2").arg(aOld, aNew), TFeedbackFormat::ChangedCell);
    ++aEntry.ChangesInRow;
}

void TDataImporter::RunRow(int aRow, const std::function<void()> &aWork)
{
    try {
        // A generic row is one statement, which SQLite undoes by itself when it fails; PostgreSQL
        // needs a savepoint, or one failed statement would abort the whole pass, and so do the
        // rows of the other types, which write several records. Check passes write nothing,
        // except those of terminals and wires, which run in a transaction rolled back at the end.
        const bool writes = Iteration == 1 || FImportTable == itTerminal || FImportTable == itCablewire;
        std::optional<TDbTransaction> row;
        if (writes && (FDb.dialect().isPostgres() || !IsGenericType()))
            row.emplace(FDb.SDACCon());
        aWork();
        if (row)
            row->commit();
    } catch (const std::exception &error) {
        RecordRowError(aRow, MessageOf(error));
    }
}

void TDataImporter::RecordRowError(int aRow, const QString &aMessage)
{
    lstRowsWithError << QStringLiteral("%1=%2").arg(aRow).arg(aMessage);
    MarkError(aRow, aMessage);
    ++ImportErrorCount;
}

// Rows 2 to aRows + 1, each in its own frame, until the progress hook stops the pass.
void TDataImporter::RunRows(int aRows, const std::function<void(int aRow)> &aWork)
{
    for (int row = 2; row < aRows + 2; ++row) {
        ++RowCountTotal;
        RunRow(row, [&] { aWork(row); });
        if (!StepRow())
            break;
    }
}

void TDataImporter::StartPass()
{
    if (!FFeedback)
        Fail(QStringLiteral("No import workbook is loaded."));
    // Wrong headers would otherwise read every row as a nameless record.
    QStringList required{FNaturalKey};
    if (FImportTable == itTerminal)
        required = QStringList{QStringLiteral("TAG_SEQ_NO"), QStringLiteral("TERM_ROW_SEQ_NO"), QStringLiteral("TERM_NO")};
    else if (FImportTable == itCablewire)
        required = QStringList{QStringLiteral("CABLE_NAME"), QStringLiteral("WIRE_COLOR")};
    required.removeAll(QString());
    for (const QString &column : std::as_const(required))
        RequireColumn([&](const TImportField &aField) { return aField.dbColumnName == column; }, column);
    ImportSuccessful = false;
    ImportCancelled = false;
    FWrittenRows.clear();
    RowCountTotal = ImportCountTotal = ImportNewCount = ImportUpdateCount = ImportConflictCount = ImportErrorCount = 0;
    lstRowsWithError.clear();
    FiStatusColumn = GetStatusColumn();
    FFeedback->setColumnWidth(FiStatusColumn, kStatusColumnWidth);
    FUpdateList.clear();
    FNames.clear();
    FNaming = FDb.Table<TDbMessageTable>().ConnectionNaming();
    FColumns = TImportTableColumns::Read(FDb, WrittenTables());
    FStoredRows.clear();
    FStoredRow.clear();
    LoadLookUps();
}

// The stored values of every column the update statement writes, read once for the pass: a row
// that would change none of them is not written.
void TDataImporter::LoadStoredRows()
{
    QStringList columns;
    for (const auto &field : LstFields)
        if (field->IncludeInTemplate && field->CanBeModified && !field->IsPrimaryKey && field->SheetCol >= 0)
            columns << field->dbColumnName;
    TQvxSQLQuery query(FDb.SDACCon());
    query.setSql(QStringLiteral("SELECT %1%2 FROM %3%4")
                     .arg(FKeyFieldName, columns.isEmpty() ? QString() : QStringLiteral(", ") + columns.join(QStringLiteral(", ")), FTableName,
                          FImportTable == itEquipment ? QStringLiteral(" WHERE TAG_CATEGORY = 'PL'") : QString()));
    for (query.open(); !query.eof(); query.next()) {
        QVariantMap values;
        for (int i = 0; i < columns.size(); ++i)
            values.insert(columns.at(i), query.value(i + 1));
        FStoredRows.insert(query.asInteger(0), values);
    }
    ++FLookUpQueries;
}

QStringList TDataImporter::InsertColumns() const
{
    QStringList columns;
    for (const auto &field : LstFields)
        if (field->IncludeInTemplate && !field->IsPrimaryKey && field->SheetCol >= 0)
            columns << field->dbColumnName;
    return columns;
}

QStringList TDataImporter::UpdateColumns() const
{
    QStringList columns;
    for (const auto &field : LstFields)
        if (field->IncludeInTemplate && field->CanBeModified && !field->IsPrimaryKey && field->SheetCol >= 0)
            columns << field->dbColumnName;
    return columns;
}

QString TDataImporter::InsertSql() const
{
    const QString prefix = FImportTable == itCablewayType ? QStringLiteral("CWT_") : QString();
    QStringList columns = InsertColumns(), values;
    for (const QString &column : std::as_const(columns))
        values << QLatin1Char(':') + column;
    if (FImportTable == itEquipment)
        columns << QStringLiteral("TAG_CATEGORY"), values << QStringLiteral("'PL'");
    const QString now = FDb.dialect().now();
    columns << prefix + QStringLiteral("INSERTED_DATE") << prefix + QStringLiteral("INSERTED_BY") << prefix + QStringLiteral("UPDATED_DATE")
            << prefix + QStringLiteral("UPDATED_BY");
    values << now << QStringLiteral(":INSERTED_BY") << now << QStringLiteral(":INSERTED_BY");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(FTableName, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString TDataImporter::UpdateSql() const
{
    const QString prefix = FImportTable == itCablewayType ? QStringLiteral("CWT_") : QString();
    QStringList sets;
    for (const QString &column : UpdateColumns())
        sets << QStringLiteral("%1 = :%1").arg(column);
    sets << QStringLiteral("%1UPDATED_DATE = %2").arg(prefix, FDb.dialect().now()) << QStringLiteral("%1UPDATED_BY = :UPDATED_BY").arg(prefix);
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3").arg(FTableName, sets.join(QStringLiteral(", ")), FKeyFieldName);
    if (FImportTable == itEquipment)
        sql += QStringLiteral(" AND TAG_CATEGORY = 'PL'");
    return sql;
}

TImportWriteShape TDataImporter::WriteShape() const
{
    TImportWriteShape shape;
    shape.table = FTableName;
    shape.keyColumn = FKeyFieldName;
    shape.stampPrefix = FImportTable == itCablewayType ? QStringLiteral("CWT_") : QString();
    shape.user = FUpdated_By;
    while (shape.user.endsWith(QLatin1Char(' '))) // as a text parameter is bound
        shape.user.chop(1);
    shape.insertColumns = InsertColumns();
    shape.updateColumns = UpdateColumns();
    if (FImportTable == itEquipment) {
        shape.fixedValues = {{QStringLiteral("TAG_CATEGORY"), QStringLiteral("'PL'")}};
        shape.updateCondition = QStringLiteral("TAG_CATEGORY = 'PL'");
    }
    return shape;
}

void TDataImporter::CheckRow(int aRow)
{
    const QVariantMap params = BindRow(aRow, false);
    const int key = FindExistingSeqNo(params);
    FRowSeqNos[aRow] = key;
    if (key > 0) {
        FOverWriteList.append({aRow, key, false, 0});
        return;
    }
    RequireColumnsOfNewRow();
    ++ImportNewCount;
}

// A new record needs every column the schema cannot leave empty; an update may leave them out.
void TDataImporter::RequireColumnsOfNewRow() const
{
    for (const auto &field : LstFields)
        if (!field->IsPrimaryKey && field->SheetCol < 0 && FColumns.NeededForNewRow(field->dbColumnName))
            Fail(QStringLiteral("The sheet has no column \"%1\", which a new record needs.").arg(field->DisplayName));
}

std::optional<TImportRowWrite> TDataImporter::PrepareUpdate(int aRow, int aKey)
{
    FStored = {};
    if (const auto routed = FLookUps->routedCables.constFind(aKey); routed != FLookUps->routedCables.cend())
        FStored = {true, routed->first, routed->second, 0};
    const auto stored = FStoredRows.constFind(aKey);
    if (stored == FStoredRows.cend()) // a key of a deleted record would otherwise read "Updated"
        Fail(QStringLiteral("Record not found"));
    FStoredRow = *stored;
    const auto forget = qScopeGuard([&] { FStoredRow.clear(); });
    const QVariantMap params = BindRow(aRow, true);
    if (SameValues(FStoredRow, params)) {
        Mark(aRow, QStringLiteral("No change"), TFeedbackFormat::Neutral);
        return std::nullopt;
    }
    const auto name = params.constFind(FNaturalKey);
    const bool renames = name != params.cend() && !SameValue(FStoredRow.value(FNaturalKey), *name);
    return TImportRowWrite{aRow, aKey, params, renames};
}

void TDataImporter::ExecUpdate(const TImportRowWrite &aWrite, TQvxSQLQuery &aUpdate)
{
    BindParams(aUpdate, aWrite.params);
    aUpdate.setIntParam(FKeyFieldName, aWrite.key);
    aUpdate.setStringParam(QStringLiteral("UPDATED_BY"), FUpdated_By);
    aUpdate.exec();
    if (aUpdate.rowsAffected() == 0) // a key of a deleted record would otherwise read "Updated"
        Fail(QStringLiteral("Record not found"));
}

void TDataImporter::ExecInsert(const TImportRowWrite &aWrite, TQvxSQLQuery &aInsert)
{
    BindParams(aInsert, aWrite.params);
    aInsert.setStringParam(QStringLiteral("INSERTED_BY"), FUpdated_By);
    aInsert.exec();
}

void TDataImporter::MarkRowWritten(const TImportRowWrite &aWrite)
{
    ++ImportCountTotal;
    if (aWrite.key > 0) {
        ++ImportUpdateCount;
        Mark(aWrite.row, QStringLiteral("Updated"), TFeedbackFormat::Good);
    } else {
        ++ImportNewCount;
        Mark(aWrite.row, QStringLiteral("Inserted"), TFeedbackFormat::New);
    }
}

void TDataImporter::UpdateRow(int aRow, int aKey, TQvxSQLQuery &aUpdate)
{
    if (const auto write = PrepareUpdate(aRow, aKey)) {
        ExecUpdate(*write, aUpdate);
        MarkRowWritten(*write);
    }
}

std::optional<TImportRowWrite> TDataImporter::PrepareWrite(int aRow)
{
    const bool mayUpdate = ImportMode == unUpdate || ImportMode == unBoth;
    if (mayUpdate && FRowSeqNos.value(aRow) > 0)
        return PrepareUpdate(aRow, FRowSeqNos.value(aRow));
    const QVariantMap params = BindRow(aRow, false);
    if (FindExistingSeqNo(params) > 0)
        Fail(QStringLiteral("Name is already used."));
    RequireColumnsOfNewRow();
    return TImportRowWrite{aRow, 0, params, false};
}

// The rows of a group bound so far, and the failures of their checks and writes.
struct TDataImporter::TWriteGroup
{
    QList<TImportRowWrite> writes;
    QList<QPair<int, QString>> errors; // sheet row, message
};

void TDataImporter::AddToGroup(int aRow, TWriteGroup &aGroup)
{
    try {
        if (auto write = PrepareWrite(aRow))
            aGroup.writes << std::move(*write);
    } catch (const std::exception &error) {
        aGroup.errors << qMakePair(aRow, MessageOf(error));
    }
}

// A row of a group the database refused, written on its own: SQLite undoes a failed
// statement by itself, PostgreSQL needs a savepoint or the pass's transaction would abort.
void TDataImporter::WriteAlone(const TImportRowWrite &aWrite, TWriteGroup &aGroup, TQvxSQLQuery &aInsert, TQvxSQLQuery &aUpdate)
{
    try {
        std::optional<TDbTransaction> row;
        if (FDb.dialect().isPostgres())
            row.emplace(FDb.SDACCon());
        aWrite.key > 0 ? ExecUpdate(aWrite, aUpdate) : ExecInsert(aWrite, aInsert);
        if (row)
            row->commit();
        MarkRowWritten(aWrite);
    } catch (const std::exception &error) {
        aGroup.errors << qMakePair(aWrite.row, MessageOf(error));
    }
}

// The errors are listed in sheet order, whichever step found them.
void TDataImporter::WriteGroup(TWriteGroup &aGroup, TImportGroupWriter &aWriter, TQvxSQLQuery &aInsert, TQvxSQLQuery &aUpdate)
{
    if (aWriter.Write(aGroup.writes))
        for (const TImportRowWrite &write : std::as_const(aGroup.writes))
            MarkRowWritten(write);
    else
        for (const TImportRowWrite &write : std::as_const(aGroup.writes))
            WriteAlone(write, aGroup, aInsert, aUpdate);
    std::sort(aGroup.errors.begin(), aGroup.errors.end(), [](const auto &aA, const auto &aB) { return aA.first < aB.first; });
    for (const auto &[row, message] : std::as_const(aGroup.errors))
        RecordRowError(row, message);
    aGroup.writes.clear();
    aGroup.errors.clear();
}

// The write pass of a cable or code sheet, FWriteGroupRows written rows to a group.
void TDataImporter::WriteGenericRows(int aRows)
{
    LoadStoredRows();
    QHash<int, const TOverWriteData *> checked; // sheet row -> what the check pass found stored for it
    for (const TOverWriteData &entry : std::as_const(FOverWriteList))
        checked.insert(entry.SheetRowNo, &entry);
    TDbTransaction pass(FDb.SDACCon());
    {
        TQvxSQLQuery insert(FDb.SDACCon()), update(FDb.SDACCon());
        insert.setSql(InsertSql());
        update.setSql(UpdateSql());
        TImportGroupWriter writer(FDb.SDACCon(), WriteShape());
        TWriteGroup group;
        for (int row = 2; row < aRows + 2; ++row) {
            if (!OmitsRow(row, checked.value(row)))
                AddToGroup(row, group);
            const bool goOn = StepRow();
            if (!goOn || group.writes.size() >= FWriteGroupRows || row == aRows + 1)
                WriteGroup(group, writer, insert, update);
            if (!goOn)
                break;
        }
    }
    EndWritePass(pass);
}

// Counts the row; true, with its mark, when the mode leaves it out.
bool TDataImporter::OmitsRow(int aRow, const TOverWriteData *aChecked)
{
    bool mayInsert = ImportMode == unNew || ImportMode == unBoth;
    bool mayUpdate = ImportMode == unUpdate || ImportMode == unBoth;
    if (aChecked) {
        mayInsert = false;
        mayUpdate = mayUpdate && aChecked->ChangesInRow > 0;
    }
    ++RowCountTotal;
    if (mayInsert || mayUpdate)
        return false;
    Mark(aRow, aChecked && aChecked->ChangesInRow == 0 ? QStringLiteral("No change") : QStringLiteral("Omitted"), TFeedbackFormat::Neutral);
    return true;
}

void TDataImporter::ImportNew()
{
    if (Iteration == 0)
        FOverWriteList.clear();
    if (FImportTable == itSegment) {
        ImportNewSegments();
        return;
    }
    StartPass();
    if (FImportTable == itTerminal || FImportTable == itCablewire) {
        FImportTable == itTerminal ? ImportTerminals() : ImportCablewires();
        return;
    }
    if (Iteration == 1)
        RequireCompleteCheck();
    const int rows = DataRowCount();
    if (Iteration == 0)
        FRowSeqNos = QList<int>(rows + 2, 0);
    TPassProgress progress(*this, rows);
    if (Iteration == 1) {
        WriteGenericRows(rows);
        return;
    }
    for (int row = 2; row < rows + 2; ++row) {
        CheckGenericRow(row);
        if (!StepRow())
            break;
    }
    FCheckStopped = ImportCancelled;
    if (!ImportCancelled && !FOverWriteList.isEmpty())
        CompareWithStored();
}

void TDataImporter::CheckGenericRow(int aRow)
{
    if (!OmitsRow(aRow, nullptr))
        RunRow(aRow, [&] { CheckRow(aRow); });
}

// Commits what the pass wrote, or, when it was stopped, rolls it back and says so in the rows.
void TDataImporter::EndWritePass(TDbTransaction &aPass)
{
    if (ImportCancelled) {
        aPass.rollback();
        UndoWrittenMarks();
        return;
    }
    aPass.commit();
    ImportSuccessful = true;
}

void TDataImporter::ImportUpdate()
{
    if (FImportTable == itTerminal || FImportTable == itCablewire)
        Fail(QStringLiteral("%1 sheets have no update form.").arg(ImportTableName(FImportTable)));
    StartPass();
    RequireColumn([](const TImportField &aField) { return aField.IsPrimaryKey; }, QStringLiteral("ID (for internal use)"));
    // Every row of an update sheet writes, so each runs under its own savepoint.
    const int saved = Iteration;
    Iteration = 1;
    const auto restore = qScopeGuard([&] { Iteration = saved; });
    if (FImportTable == itSegment) {
        ImportUpdateSegments();
        return;
    }
    const int rows = DataRowCount();
    TPassProgress progress(*this, rows);
    TDbTransaction pass(FDb.SDACCon());
    LoadStoredRows();
    TQvxSQLQuery update(FDb.SDACCon());
    update.setSql(UpdateSql());
    RunRows(rows, [&](int aRow) { UpdateRow(aRow, GetCellInteger(aRow, 1, QStringLiteral("ID (for internal use)")), update); });
    EndWritePass(pass);
}

void TDataImporter::CompareWithStored()
{
    QList<int> keys;
    for (const TOverWriteData &entry : FOverWriteList)
        if (!keys.contains(entry.OverWriteSeqNo))
            keys << entry.OverWriteSeqNo;
    TDataTemplateGenerator generator(FDb, unUpdate, FImportTable);
    generator.RecordsToUpdate = keys;
    for (const auto &field : generator.ListOfFields) {
        field->IncludeInTemplate = field->MandatoryUpd;
        for (const auto &mapped : LstFields)
            if (mapped->dbColumnName == field->dbColumnName) {
                field->IncludeInTemplate = mapped->IncludeInTemplate || field->MandatoryUpd;
                field->SheetCol = mapped->SheetCol;
            }
    }
    const TWorkbook stored = generator.GenerateTemplate();
    const TWorksheet &sheet = stored.sheet(1);
    QHash<int, int> storedRows; // key -> the last row that holds it
    for (int row = 2; !CellString(sheet, row, 1).isEmpty(); ++row)
        storedRows.insert(CellInteger(sheet, row, 1, QString()), row);
    for (TOverWriteData &entry : FOverWriteList)
        CompareEntry(entry, sheet, storedRows, generator.ListOfFields);
    ImportConflictCount = int(keys.size());
    ImportUpdateCount = int(FUpdateList.size());
}

void TDataImporter::CompareEntry(TOverWriteData &aEntry, const TWorksheet &aStored, const QHash<int, int> &aStoredRows,
                                 const TImportFieldList &aStoredFields)
{
    const auto storedRow = aStoredRows.constFind(aEntry.OverWriteSeqNo);
    if (storedRow != aStoredRows.cend()) {
        aEntry.ChangesInRow = 0;
        for (const auto &field : aStoredFields) {
            if (!field->IncludeInTemplate || !field->CanBeModified || field->SheetCol < 0)
                continue;
            int col = 1;
            while (!CellString(aStored, 1, col).isEmpty() && !TDataImporter_Util::CompareColHeader(CellString(aStored, 1, col), *field))
                ++col;
            const int row = aEntry.SheetRowNo, sheetCol = field->SheetCol;
            if (field->DataType == TImportDataType::Text || field->SavedAsNumber) {
                const auto shown = [](QString aText) { return aText == QLatin1String("no") ? QString() : aText; };
                const QString before = shown(CellString(aStored, *storedRow, col)), after = shown(GetCellString(row, sheetCol));
                if (before.toLower() != after.toLower())
                    MarkChangedCell(aEntry, row, sheetCol, before, after);
            } else if (field->DataType == TImportDataType::Integer) {
                const int before = CellInteger(aStored, *storedRow, col, field->DisplayName), after = GetCellInteger(row, sheetCol, field->DisplayName);
                if (before != after)
                    MarkChangedCell(aEntry, row, sheetCol, QString::number(before), QString::number(after));
            } else {
                const double before = CellFloat(aStored, *storedRow, col, field->DisplayName), after = GetCellFloat(row, sheetCol, field->DisplayName);
                if (std::fabs(before - after) > 0.001)
                    MarkChangedCell(aEntry, row, sheetCol, FloatText(before), FloatText(after));
            }
        }
        if (aEntry.CantDelete)
            Mark(aEntry.SheetRowNo, QStringLiteral("Exists, cannot overwrite"), TFeedbackFormat::Bad);
        else if (aEntry.ChangesInRow > 0)
            Mark(aEntry.SheetRowNo, QStringLiteral("Exists, with changes"), TFeedbackFormat::ChangedRow);
        else
            Mark(aEntry.SheetRowNo, QStringLiteral("Exists, no changes"), TFeedbackFormat::Normal);
    }
    if (aEntry.ChangesInRow > 0)
        FUpdateList << aEntry.OverWriteSeqNo;
}

// The installation method must suit the shape of the row's cableway type.
void TDataImporter::CheckSegmentShape(const QVariantMap &aParams) const
{
    const QVariant method = aParams.value(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    if (method.isNull() || !aParams.contains(QStringLiteral("CWY_CWT_SEQ_NO")))
        return;
    const int shape = FLookUps->cablewayTypes.value(aParams.value(QStringLiteral("CWY_CWT_SEQ_NO")).toInt()).shape;
    const int value = method.toInt();
    const bool fits = ((shape == 0 || shape == 2 || shape == 4) && value == 0) || (shape == 1 && value >= 0 && value <= 4)
                      || (shape == 3 && value >= 1 && value <= 4);
    if (!fits)
        Fail(QStringLiteral("Reference installation method not compatible with shape of cableway type."));
}

struct TDataImporter::TCablewayGroup
{
    int cableway = 0, type = 0, connection = 0;
    double offsets[6] = {};
};

void TDataImporter::DeleteRecordsToOverwrite()
{
    for (int key : FDeleteList) {
        bool deleted = false;
        if (!FFailedOverwrites.contains(key)) {
            try {
                deleted = TCableWayUtils::Delete(FDb.SDACCon(), key);
            } catch (const TObjectError &) {
                // Deleted by another user since the sheet was read: nothing of it to remove.
            }
        }
        if (!deleted)
            for (TOverWriteData &entry : FOverWriteList)
                if (entry.OverWriteSeqNo == key)
                    entry.CantDelete = true;
    }
}

int TDataImporter::NodeConnectionFor(TSegmentExtended &aSegment, const QVariantMap &aParams)
{
    bool switched = false;
    const int existing = TNode_ConnectionUtils::GetNCO_Seq_No_For(FDb.SDACCon(), aSegment.From_Node_Seq_No, aSegment.To_Node_Seq_No, switched);
    if (existing > 0) {
        if (aParams.contains(QStringLiteral("NCO_DESCRIPTION"))) {
            auto connection = TNode_ConnectionUtils::Load(FDb.SDACCon(), existing);
            if (connection && connection->NCO_DESCRIPTION != aSegment.NCO_Description) {
                connection->NCO_DESCRIPTION = aSegment.NCO_Description;
                TNode_ConnectionUtils::SaveChanges(FDb.SDACCon(), *connection);
            }
        }
        if (switched) {
            std::swap(aSegment.FromDX, aSegment.ToDX);
            std::swap(aSegment.FromDY, aSegment.ToDY);
            std::swap(aSegment.FromDZ, aSegment.ToDZ);
        }
        return existing;
    }
    const QString base = !FNodeConnectionName.isEmpty() ? FNodeConnectionName
                         : MakeConnectionName(FLookUps->nodeNames.value(aSegment.From_Node_Seq_No),
                                              FLookUps->nodeNames.value(aSegment.To_Node_Seq_No), FNaming);
    QString name = base;
    for (int n = 0; TNode_ConnectionUtils::NameExists(FDb.SDACCon(), name); ++n)
        name = QStringLiteral("%1-%2").arg(base).arg(n);
    TNode_Connection connection;
    connection.NCO_FROM_NODE_SEQ_NO = aSegment.From_Node_Seq_No;
    connection.NCO_TO_NODE_SEQ_NO = aSegment.To_Node_Seq_No;
    connection.NCO_NAME = name;
    connection.NCO_DESCRIPTION = aSegment.NCO_Description;
    TNode_ConnectionUtils::SaveNew(FDb.SDACCon(), connection);
    return connection.NCO_SEQ_NO;
}

void TDataImporter::WriteSegmentRow(int aRow, TCablewayGroup &aGroup, bool aOverwrite)
{
    const QVariantMap params = BindRow(aRow, false);
    TSegmentExtended segment;
    TDataImporter_Util::QueryToSegment(params, segment);
    segment.NCO_Seq_no = NodeConnectionFor(segment, params);
    segment.DESCRIPTION = params.value(QStringLiteral("DESCRIPTION")).toString();
    const double offsets[6] = {segment.FromDX, segment.FromDY, segment.FromDZ, segment.ToDX, segment.ToDY, segment.ToDZ};
    bool reuse = aGroup.cableway > 0 && aGroup.connection == segment.NCO_Seq_no;
    for (int i = 0; i < 6 && reuse; ++i)
        reuse = std::fabs(offsets[i] - aGroup.offsets[i]) <= 0.001;
    const auto type = FLookUps->cablewayTypes.value(reuse ? aGroup.type : segment.CWT_Seq_no);
    if (segment.MAX_FILL_FACTOR < 0.001)
        segment.MAX_FILL_FACTOR = type.fill;
    if (segment.MAX_FILL_FACTOR < 0 || segment.MAX_FILL_FACTOR > 1)
        Fail(QStringLiteral("Max fill factor outside range."));
    if (segment.MAX_WEIGHT_FACTOR < 0.001)
        segment.MAX_WEIGHT_FACTOR = FLookUps->cablewayTypes.value(segment.CWT_Seq_no).weight;
    if (segment.MAX_WEIGHT_FACTOR < 0 || segment.MAX_WEIGHT_FACTOR > 1)
        Fail(QStringLiteral("Max weight factor outside range."));
    if (segment.SEGMENT_NAME.isEmpty())
        segment.SEGMENT_NAME = QStringLiteral("Segment");
    TSegmentExtendedUtils::SaveNewSegmentExtended(FDb.SDACCon(), segment, reuse ? aGroup.cableway : 0);
    ++ImportCountTotal;
    ++ImportNewCount;
    if (!reuse)
        aGroup.type = segment.CWT_Seq_no;
    aGroup.cableway = segment.CWY_SEQ_NO;
    aGroup.connection = segment.NCO_Seq_no;
    std::copy(std::begin(offsets), std::end(offsets), aGroup.offsets);
    Mark(aRow, aOverwrite ? QStringLiteral("Inserted, overwritten record") : QStringLiteral("Inserted"), TFeedbackFormat::Good);
}

bool TDataImporter::WriteSegmentRows()
{
    const bool overwriting = ImportMode == unUpdate || ImportMode == unBoth;
    if (overwriting)
        DeleteRecordsToOverwrite();
    TCablewayGroup group;
    bool replacedIntact = true;
    for (int row = 2; !GetCellString(row, 1).isEmpty(); ++row) {
        const TOverWriteData *entry = nullptr;
        for (const TOverWriteData &candidate : FOverWriteList)
            if (candidate.SheetRowNo == row)
                entry = &candidate;
        ++RowCountTotal;
        if (entry && (!overwriting || entry->CantDelete)) {
            // The row whose failure kept the old cableway says why; the others of that cableway
            // could not replace it.
            if (FFailedOverwriteRows.contains(row))
                RecordRowError(row, FFailedOverwriteRows.value(row));
            else if (entry->CantDelete)
                Mark(row, QStringLiteral("Error: Could not overwrite"), TFeedbackFormat::Bad);
            else
                Mark(row, QStringLiteral("Omitted"), TFeedbackFormat::Neutral);
        } else {
            const int errors = ImportErrorCount;
            RunRow(row, [&] { WriteSegmentRow(row, group, entry != nullptr); });
            if (entry && ImportErrorCount > errors) {
                FFailedOverwrites.insert(entry->OverWriteSeqNo);
                FFailedOverwriteRows.insert(row, lstRowsWithError.constLast().section(QLatin1Char('='), 1));
                replacedIntact = false;
            }
        }
        if (!StepRow())
            break;
    }
    return replacedIntact;
}

void TDataImporter::CheckSegmentRow(int aRow)
{
    const QVariantMap p = BindRow(aRow, false);
    const auto value = [&](const char *aName) { return p.value(QLatin1String(aName)).toDouble(); };
    const int key = TCableWayUtils::GetByNodesOffs(FDb.SDACCon(), p.value(QStringLiteral("FROM_NODE_SEQ_NO")).toInt(),
                                                   p.value(QStringLiteral("TO_NODE_SEQ_NO")).toInt(), value("CWY_FROM_DX"),
                                                   value("CWY_FROM_DY"), value("CWY_FROM_DZ"), value("CWY_TO_DX"), value("CWY_TO_DY"),
                                                   value("CWY_TO_DZ"));
    if (key <= 0) {
        ++ImportNewCount;
        return;
    }
    FOverWriteList.append({aRow, key, false, 0});
    Mark(aRow, QStringLiteral("Conflicts with existing data."), TFeedbackFormat::Bad);
}

void TDataImporter::ImportNewSegments()
{
    StartPass();
    if (Iteration == 1)
        RequireCompleteCheck();
    const int rows = DataRowCount();
    if (Iteration == 0) {
        FDeleteList.clear();
        FFailedOverwrites.clear();
        FFailedOverwriteRows.clear();
        TPassProgress progress(*this, rows);
        RunRows(rows, [&](int aRow) { CheckSegmentRow(aRow); });
        for (const TOverWriteData &entry : FOverWriteList)
            if (!entry.CantDelete && !FDeleteList.contains(entry.OverWriteSeqNo))
                FDeleteList << entry.OverWriteSeqNo;
        FCheckStopped = ImportCancelled;
        ImportCablewayDeleteCount = int(FDeleteList.size());
        ImportConflictCount = int(FOverWriteList.size());
        return;
    }
    // A cableway is replaced whole or kept: when a row that replaces one fails, the pass is
    // written again with that cableway kept and its rows refused.
    TDbTransaction pass(FDb.SDACCon());
    for (;;) {
        TDbTransaction attempt(FDb.SDACCon());
        const TPassProgress progress(*this, rows);
        const bool intact = WriteSegmentRows();
        if (intact || ImportCancelled) {
            attempt.commit();
            break;
        }
        attempt.rollback();
        StartPass();
    }
    EndWritePass(pass);
}

QString TDataImporter::MappedText(int aRow, const char *aColumn) const
{
    for (const auto &field : LstFields)
        if (field->SheetCol >= 0 && field->dbColumnName == QLatin1String(aColumn))
            return GetCellString(aRow, field->SheetCol);
    return QString();
}

// A row of a generated update sheet: the stored segment with the sheet's changes over it.
void TDataImporter::UpdateSegmentRow(int aRow)
{
    const int key = GetCellInteger(aRow, 1, QStringLiteral("ID (for internal use)"));
    std::unique_ptr<TSegmentExtended> segment;
    try {
        segment = TSegmentExtendedUtils::LoadSegmentExtended(FDb.SDACCon(), key);
    } catch (const TObjectError &) {
        Fail(QStringLiteral("Record not found"));
    }
    FStored = {FLookUps->segmentCables.value(key) > 0, segment->From_Node_Seq_No, segment->To_Node_Seq_No,
               segment->INSTALLATION_REFERENCE_METHOD};
    const QString description = segment->NCO_Description;
    const double weight = segment->MAX_WEIGHT_FACTOR;
    const int type = segment->CWT_Seq_no;
    QVariantMap stored;
    TDataImporter_Util::SegmentToQuery(stored, *segment);
    QVariantMap params = stored;
    const QVariantMap bound = BindRow(aRow, true);
    for (auto value = bound.cbegin(); value != bound.cend(); ++value)
        params.insert(value.key(), value.value());
    CheckSegmentShape(params); // the stored cableway type when the sheet has none
    if (SameValues(stored, params)) {
        Mark(aRow, QStringLiteral("No change"), TFeedbackFormat::Neutral);
        return;
    }
    TDataImporter_Util::QueryToSegment(params, *segment);
    TSegmentUtils::UpdateSegment(FDb.SDACCon(), *segment);
    if (segment->NCO_Description != description) {
        auto connection = TNode_ConnectionUtils::Load(FDb.SDACCon(), segment->NCO_Seq_no);
        connection->NCO_DESCRIPTION = segment->NCO_Description;
        TNode_ConnectionUtils::SaveChanges(FDb.SDACCon(), *connection);
    }
    if (std::fabs(segment->MAX_WEIGHT_FACTOR - weight) > 0.001 || segment->CWT_Seq_no != type) {
        auto cableway = TCableWayUtils::Get(FDb.SDACCon(), segment->CWY_SEQ_NO);
        cableway->CWY_MAX_WEIGHT_FACTOR = segment->MAX_WEIGHT_FACTOR;
        cableway->CWY_CWT_SEQ_NO = segment->CWT_Seq_no;
        TCableWayUtils::UpdateCableway(FDb.SDACCon(), *cableway);
    }
    ++ImportCountTotal;
    ++ImportUpdateCount;
    Mark(aRow, QStringLiteral("Updated"), TFeedbackFormat::Good);
}

void TDataImporter::ImportUpdateSegments()
{
    const int rows = DataRowCount();
    TPassProgress progress(*this, rows);
    TDbTransaction pass(FDb.SDACCon());
    RunRows(rows, [&](int aRow) { UpdateSegmentRow(aRow); });
    FStored = {};
    if (!ImportCancelled)
        TSegmentUtils::ValidateSegmentInstallationReferenceMethod(FDb.SDACCon());
    EndWritePass(pass);
}

// A terminal row is made when the equipment has none of that name; a terminal that exists is
// left as it is. The check pass writes nothing: it tells existing terminals from new ones.
void TDataImporter::ImportTerminalRow(int aRow)
{
    const QString rowName = MappedText(aRow, "TERM_ROW_SEQ_NO"), terminalName = MappedText(aRow, "TERM_NO");
    const int tag = FLookUps->tags.value(MappedText(aRow, "TAG_SEQ_NO").toLower());
    if (tag <= 0)
        Fail(QStringLiteral("Tag not found."));
    if (rowName.isEmpty() || terminalName.isEmpty())
        Fail(rowName.isEmpty() ? QStringLiteral("Termrow is empty.") : QStringLiteral("Terminal is empty."));
    // The sheet's columns and the table columns that keep them.
    const std::pair<const char *, const char *> texts[] = {
        {"TERM_ROW_SEQ_NO", "TERM_ROW_ID1"}, {"TERM_ROW_DESC", "DESCRIPTION"}, {"TERM_NO", "TERM_NO"}, {"TERM_NO_DESC", "TERM_NO_DESC"}};
    for (const auto &[field, column] : texts)
        for (const auto &mapped : LstFields)
            if (mapped->SheetCol >= 0 && mapped->dbColumnName == QLatin1String(field))
                CheckTextLength(mapped->DisplayName, QLatin1String(column), GetCellString(aRow, mapped->SheetCol));
    auto termRow = TTermRow::GetByTagAndName(FDb.SDACCon(), tag, rowName);
    if (!termRow && Iteration == 1) {
        termRow = std::make_unique<TTermRow>();
        termRow->TAG_SEQ_NO = tag;
        termRow->TERM_ROW_ID1 = rowName;
        termRow->DESCRIPTION = MappedText(aRow, "TERM_ROW_DESC");
        termRow->Save(FDb.SDACCon());
    }
    if (termRow && TTermPoint::GetByTermrowAndName(FDb.SDACCon(), termRow->TERM_ROW_SEQ_NO, terminalName)) {
        Mark(aRow, QStringLiteral("Terminal exists"), TFeedbackFormat::Bad);
        return;
    }
    if (Iteration == 1) {
        TTermPoint terminal;
        terminal.TERM_NO = terminalName;
        terminal.TERM_NO_DESC = MappedText(aRow, "TERM_NO_DESC");
        terminal.TERM_ROW_SEQ_NO = termRow->TERM_ROW_SEQ_NO;
        terminal.Save(FDb.SDACCon());
    }
    // Counted only once the terminal is stored: a row that fails is no import.
    ++ImportCountTotal;
    ++ImportNewCount;
    if (Iteration == 1)
        Mark(aRow, QStringLiteral("Imported"), TFeedbackFormat::Good);
}

void TDataImporter::ImportTerminals()
{
    const int rows = DataRowCount();
    TPassProgress progress(*this, rows);
    TDbTransaction pass(FDb.SDACCon());
    RunRows(rows, [&](int aRow) { ImportTerminalRow(aRow); });
    if (Iteration == 0) {
        FCheckStopped = ImportCancelled;
        pass.rollback();
        return;
    }
    EndWritePass(pass);
}

// What consecutive wire rows of one cable share: the cable and the terminal rows at its ends,
// loaded again when a name of the five changes or the last load failed.
struct TDataImporter::TWireRefs
{
    QStringList names; // cable, from and to equipment, from and to terminal row
    bool loaded = false;
    int cable = 0;
    int fromRow = -1, toRow = -1; // -1: that side is not given
};

void TDataImporter::LoadWireRefs(TWireRefs &aRefs)
{
    const QSqlDatabase &con = FDb.SDACCon();
    auto cable = TCable_Utils::GetCableFromDb(con, aRefs.names.at(0));
    if (!cable)
        Fail(QStringLiteral("Cable not found."));
    // Wires come from the cable's type; in the check pass they vanish with its rollback.
    if (TCableWire::GetCablewireCount(con, cable->CABLE_SEQ_NO) == 0)
        SyncCableWiresWithSpec(FDb, cable->CABLE_SEQ_NO);
    const auto endRow = [&](int aTag, const QString &aTagName, const QString &aRowName, const QString &aSide) {
        if (aRowName.isEmpty())
            return -1;
        const auto termRow = TTermRow::GetByTagAndName(con, aTag, aRowName);
        if (!termRow)
            Fail(QStringLiteral("%1 termrow not found.").arg(aSide));
        if (TTag_Utils::GetTagFromDb(con, aTag)->TAG_NO.compare(aTagName, Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("%1 equipment does not match.").arg(aSide));
        return termRow->TERM_ROW_SEQ_NO;
    };
    aRefs.cable = cable->CABLE_SEQ_NO;
    aRefs.fromRow = endRow(cable->FROM_TAG_SEQ_NO, aRefs.names.at(1), aRefs.names.at(3), QStringLiteral("From"));
    aRefs.toRow = endRow(cable->TO_TAG_SEQ_NO, aRefs.names.at(2), aRefs.names.at(4), QStringLiteral("To"));
    aRefs.loaded = true;
}

// One wire's connection to the terminals the row names; a side whose terminal row or terminal is
// empty is not given and leaves that end unconnected.
void TDataImporter::ImportCablewireRow(int aRow, TWireRefs &aRefs)
{
    const QString fromTerm = MappedText(aRow, "FROM_TERM_NO"), toTerm = MappedText(aRow, "TO_TERM_NO");
    QStringList names{MappedText(aRow, "CABLE_NAME"), MappedText(aRow, "FROM_TAG"), MappedText(aRow, "TO_TAG"),
                      MappedText(aRow, "FROM_TERMROW"), MappedText(aRow, "TO_TERMROW")};
    const bool fromGiven = !names.at(3).isEmpty() && !fromTerm.isEmpty(), toGiven = !names.at(4).isEmpty() && !toTerm.isEmpty();
    if (!fromGiven)
        names[3].clear();
    if (!toGiven)
        names[4].clear();
    if (!aRefs.loaded || names != aRefs.names) {
        aRefs.loaded = false;
        aRefs.names = names;
        LoadWireRefs(aRefs);
    }
    const QSqlDatabase &con = FDb.SDACCon();
    const QString colour = MappedText(aRow, "WIRE_COLOR");
    const auto wire = TCableWire::Get(con, aRefs.cable, colour);
    if (!wire)
        Fail(QStringLiteral("Wire with color %1 not found.").arg(colour));
    const auto terminal = [&](bool aGiven, int aTermRow, const QString &aName, const QString &aSide) {
        if (!aGiven)
            return -1;
        const auto point = TTermPoint::GetByTermrowAndName(con, aTermRow, aName);
        if (!point)
            Fail(QStringLiteral("%1 terminal not found.").arg(aSide));
        return point->TERM_SEQ_NO;
    };
    const int from = terminal(fromGiven, aRefs.fromRow, fromTerm, QStringLiteral("From"));
    const int to = terminal(toGiven, aRefs.toRow, toTerm, QStringLiteral("To"));
    const QString fromPoint = MappedText(aRow, "FROM_CONNPOINT").left(1), toPoint = MappedText(aRow, "TO_CONNPOINT").left(1);
    if (!fromGiven && !toGiven)
        return;
    auto connection = TConn::GetByWire(con, wire->CABLE_WIRE_SEQ_NO);
    const bool exists = connection != nullptr;
    bool changed = false;
    if (exists) {
        // A side given onto an unconnected end is a change too: it would otherwise read "No change".
        const auto sideChanged = [](bool aGiven, int aStored, int aNew, const QString &aStoredPoint, const QString &aNewPoint) {
            return aGiven ? aStored <= 0 || aStored != aNew || aStoredPoint != aNewPoint : aStored > 0;
        };
        changed = sideChanged(fromGiven, connection->FROM_TERM_SEQ_NO, from, connection->FROM_CONN_POINT, fromPoint)
                  || sideChanged(toGiven, connection->TO_TERM_SEQ_NO, to, connection->TO_CONN_POINT, toPoint);
        Mark(aRow, changed ? QStringLiteral("Exists, with changes") : QStringLiteral("Exists, no changes"),
             changed ? TFeedbackFormat::ChangedRow : TFeedbackFormat::Normal);
        ImportConflictCount += changed ? 1 : 0;
    }
    if (Iteration == 0) {
        ++(exists ? ImportUpdateCount : ImportNewCount);
        ++ImportCountTotal;
        return;
    }
    if (exists && (!changed || (ImportMode != unUpdate && ImportMode != unBoth))) {
        Mark(aRow, changed ? QStringLiteral("Omitted") : QStringLiteral("No change"), TFeedbackFormat::Neutral);
        return;
    }
    if (!connection)
        connection = std::make_unique<TConn>();
    connection->CABLE_WIRE_SEQ_NO = wire->CABLE_WIRE_SEQ_NO;
    connection->FROM_TERM_SEQ_NO = from;
    connection->TO_TERM_SEQ_NO = to;
    connection->FROM_CONN_POINT = fromPoint;
    connection->TO_CONN_POINT = toPoint;
    exists ? connection->Update(con) : connection->Save(con);
    ++ImportCountTotal;
    ++(exists ? ImportUpdateCount : ImportNewCount);
    Mark(aRow, exists ? QStringLiteral("Updated") : QStringLiteral("Imported"), TFeedbackFormat::Good);
    if (!FChangedCables.contains(aRefs.cable) && TCable_Utils::HasStatus(con, aRefs.cable, csTSS))
        FChangedCables << aRefs.cable;
}

void TDataImporter::ImportCablewires()
{
    const int rows = DataRowCount();
    FChangedCables.clear();
    {
        TPassProgress progress(*this, rows);
        TDbTransaction pass(FDb.SDACCon());
        TWireRefs refs;
        RunRows(rows, [&](int aRow) { ImportCablewireRow(aRow, refs); });
        if (Iteration == 0) {
            FCheckStopped = ImportCancelled;
            pass.rollback(); // the wires the check gave to cables without any
            return;
        }
        EndWritePass(pass);
    }
    // Asked only after the connections are stored: no transaction waits on the question.
    if (ImportSuccessful && !FChangedCables.isEmpty()
        && ConfirmDlg(QStringLiteral("Do you want to reset cable status 'Termination card sent' on changed cables?")))
        ResetTerminationCardSent();
}

void TDataImporter::ResetTerminationCardSent()
{
    TDbTransaction reset(FDb.SDACCon());
    for (int cable : std::as_const(FChangedCables))
        if (FDb.Table<TDbCableTable>().UpdateStatus(cable, csTSS, true) != 0)
            Fail(QStringLiteral("The status 'Termination card sent' of a changed cable could not be reset."));
    reset.commit();
}
