#include "DataImporter.h"

#include "DataImporterCatalogue.h"
#include "ImportLookUps.h"
#include "DataImporter_Util.h"
#include "DataTemplateGenerator.h"
#include "DbMessageTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "ExcelIOdb.h"
#include "ImportRowValues.h"
#include "ImportSheetValues.h"
#include "Node_Connection.h"
#include "QvxSQLQuery.h"
#include "UserInterface.h"

#include <QScopeGuard>

#include <cmath>

using namespace ImportRowValues;
using namespace ImportSheetValues;

namespace {
constexpr double kStatusColumnWidth = 9000 / 256.0;

// The natural key column of each generic type, in catalogue order.
const char *const kNaturalKeys[] = {"SEGREGATION_CODE", "LOCATION_CODE", "SYSTEM_NO", "CABLE_SPEC_CODE", "CABLE_TYPE",
                                    "CWT_NAME", "NODE_NO", "TAG_NO", "", "CABLE_NAME", "", ""};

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
} // namespace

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

void TDataImporter::RunInRowFrame(const std::function<void()> &aWork)
{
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
}

void TDataImporter::RunRow(int aRow, const std::function<void()> &aWork)
{
    try {
        RunInRowFrame(aWork);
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
    const QStringList columns = UpdateColumns();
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
    // Every row of an update sheet writes.
    const int saved = Iteration;
    Iteration = 1;
    const auto restore = qScopeGuard([&] { Iteration = saved; });
    if (FImportTable == itSegment) {
        ImportUpdateSegments();
        return;
    }
    const int rows = DataRowCount();
    TPassProgress progress(*this, rows);
    WriteUpdateRows(rows);
}

QString TDataImporter::MappedText(int aRow, const char *aColumn) const
{
    for (const auto &field : LstFields)
        if (field->SheetCol >= 0 && field->dbColumnName == QLatin1String(aColumn))
            return GetCellString(aRow, field->SheetCol);
    return QString();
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
