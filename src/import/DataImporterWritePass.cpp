// The write pass of a cable or code sheet: rows bound and checked first, then written in groups.
#include "DataImporter.h"

#include "ImportLookUps.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "ImportRowValues.h"
#include "QvxSQLQuery.h"

#include <QScopeGuard>

#include <algorithm>

using namespace ImportRowValues;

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

// The statements that write one row alone, to the same shape as a group's.
QString TDataImporter::InsertSql(const TImportWriteShape &aShape) const
{
    QStringList columns = aShape.insertColumns, values;
    for (const QString &column : std::as_const(aShape.insertColumns))
        values << QLatin1Char(':') + column;
    for (const auto &[column, value] : aShape.fixedValues)
        columns << column, values << value;
    const QString now = FDb.dialect().now();
    columns << aShape.StampColumns();
    values << now << QStringLiteral(":INSERTED_BY") << now << QStringLiteral(":INSERTED_BY");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(aShape.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
}

QString TDataImporter::UpdateSql(const TImportWriteShape &aShape) const
{
    QStringList sets;
    for (const QString &column : aShape.updateColumns)
        sets << QStringLiteral("%1 = :%1").arg(column);
    sets << QStringLiteral("%1UPDATED_DATE = %2").arg(aShape.stampPrefix, FDb.dialect().now())
         << QStringLiteral("%1UPDATED_BY = :UPDATED_BY").arg(aShape.stampPrefix);
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%3").arg(aShape.table, sets.join(QStringLiteral(", ")), aShape.keyColumn);
    if (!aShape.updateCondition.isEmpty())
        sql += QStringLiteral(" AND ") + aShape.updateCondition;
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

void TDataImporter::AddToGroup(int aRow, TWriteGroup &aGroup, const std::function<std::optional<TImportRowWrite>()> &aPrepare)
{
    try {
        if (auto write = aPrepare())
            aGroup.writes << std::move(*write);
    } catch (const std::exception &error) {
        aGroup.errors << qMakePair(aRow, MessageOf(error));
    }
}

// A row of a group the database refused, written on its own.
void TDataImporter::WriteAlone(const TImportRowWrite &aWrite, TWriteGroup &aGroup, TQvxSQLQuery &aInsert, TQvxSQLQuery &aUpdate)
{
    try {
        RunInRowFrame([&] { aWrite.key > 0 ? ExecUpdate(aWrite, aUpdate) : ExecInsert(aWrite, aInsert); });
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

// Rows 2 to aRows + 1 given to aAddRow, written FWriteGroupRows to a group, until the progress
// hook stops the pass. The caller holds the pass's transaction.
void TDataImporter::WriteInGroups(int aRows, const std::function<void(int aRow, TWriteGroup &aGroup)> &aAddRow)
{
    const TImportWriteShape shape = WriteShape();
    TQvxSQLQuery insert(FDb.SDACCon()), update(FDb.SDACCon());
    insert.setSql(InsertSql(shape));
    update.setSql(UpdateSql(shape));
    TImportGroupWriter writer(FDb.SDACCon(), shape);
    TWriteGroup group;
    for (int row = 2; row < aRows + 2; ++row) {
        aAddRow(row, group);
        const bool goOn = StepRow();
        if (!goOn || group.writes.size() >= FWriteGroupRows || row == aRows + 1)
            WriteGroup(group, writer, insert, update);
        if (!goOn)
            break;
    }
}

// The write pass of a cable or code sheet.
void TDataImporter::WriteGenericRows(int aRows)
{
    LoadStoredRows();
    QHash<int, const TOverWriteData *> checked; // sheet row -> what the check pass found stored for it
    for (const TOverWriteData &entry : std::as_const(FOverWriteList))
        checked.insert(entry.SheetRowNo, &entry);
    TDbTransaction pass(FDb.SDACCon());
    WriteInGroups(aRows, [&](int aRow, TWriteGroup &aGroup) {
        if (!OmitsRow(aRow, checked.value(aRow)))
            AddToGroup(aRow, aGroup, [&] { return PrepareWrite(aRow); });
    });
    EndWritePass(pass);
}

// The write pass of a generated update sheet of cables or codes: every row names its record.
void TDataImporter::WriteUpdateRows(int aRows)
{
    TDbTransaction pass(FDb.SDACCon());
    LoadStoredRows();
    WriteInGroups(aRows, [&](int aRow, TWriteGroup &aGroup) {
        ++RowCountTotal;
        AddToGroup(aRow, aGroup, [&] { return PrepareUpdate(aRow, GetCellInteger(aRow, 1, QStringLiteral("ID (for internal use)"))); });
    });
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
