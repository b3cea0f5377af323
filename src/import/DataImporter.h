#pragma once
// Reads the data sheet of an import workbook row by row, binds every mapped cell with the checks
// of its column, finds the stored record with the same natural key and writes the outcome of each
// row into the feedback workbook. The check pass (Iteration 0) writes nothing to the database but
// compares the stored records with the sheet and marks every changed cell; the write pass
// (Iteration 1) writes in one transaction. Cable and code rows are bound and checked first and
// written in groups set-based; the rows of a group the database refuses are written one by one,
// so that a refused row fails alone. Cableway/Segment, Terminal and Cablewire sheets have paths
// of their own, in units beside this one.
#include "FeedbackWorkbook.h"
#include "GlobalUnit.h"
#include "ImportField.h"
#include "ImportGroupWriter.h"
#include "ImportLookUps.h"
#include "ImportProgress.h"
#include "ImportTableColumns.h"
#include "ImportTypes.h"
#include "Workbook.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class TDbObj;
class TQvxSQLQuery;

struct TOverWriteData
{
    int SheetRowNo = 0;
    int OverWriteSeqNo = 0; // key of the matched record
    bool CantDelete = false;
    int ChangesInRow = 0;
};

class TDataImporter
{
public:
    explicit TDataImporter(TDbObj &aDb);
    ~TDataImporter();

    // Reads the workbook (its active sheet is the data sheet) and makes its feedback copy.
    void LoadWorkbook(const QString &aFileName);
    // itNone and values outside the twelve types raise "Unknown table".
    TImportTable SetTableAndKeyField(TImportTable aTable);
    TImportTable SetTableAndKeyField(const QString &aName);
    // Fills LstFields from the catalogue and maps every field to the first sheet column whose
    // header matches it.
    void MapColumnsFromHeaders(bool aInclSeqNo);

    void ImportNew();    // one pass by Iteration
    void ImportUpdate(); // the write pass of a generated update sheet

    QString GetCellString(int aRow, int aCol) const;
    // A text that is no number fails with "<what> is not a number"; an empty cell is 0.
    int GetCellInteger(int aRow, int aCol, const QString &aWhat) const;
    double GetCellFloat(int aRow, int aCol, const QString &aWhat) const;
    int GetStatusColumn() const;
    int DataRowCount() const; // rows from 2 down to the first empty column A

    // The hook every pass reports its rows to and asks whether to go on; not owned. Null (the
    // default): the program's progress window, which cannot stop a pass.
    void SetProgress(TImportProgress *aProgress) { FProgress = aProgress; }
    // The rows of a cable or code sheet the write pass writes together (at least 1).
    void SetWriteGroupRows(int aRows) { FWriteGroupRows = std::max(1, aRows); }

    TImportFieldList LstFields;
    TImportMode ImportMode = unNone;
    int Iteration = 0;
    QStringList lstRowsWithError;
    int RowCountTotal = 0, ImportCountTotal = 0, ImportNewCount = 0, ImportUpdateCount = 0, ImportConflictCount = 0,
        ImportCablewayDeleteCount = 0, ImportErrorCount = 0;
    bool ImportSuccessful = false;
    // The last pass was stopped through the progress hook: a stopped write pass wrote nothing, and
    // a stopped check pass must be run again before the write pass.
    bool ImportCancelled = false;
    const QList<TOverWriteData> &OverWriteList() const { return FOverWriteList; }
    TFeedbackWorkbook &Feedback() { return *FFeedback; }
    // Statements run by the last pass that read a code table or a name list (each table once).
    int LookUpQueryCount() const { return FLookUpQueries; }

private:
    using TLookUps = TImportLookUps;
    struct TCablewayGroup;
    struct TWireRefs;
    // The record an update row changes, as far as the binding must keep it.
    struct TStoredRecord
    {
        bool used = false; // a routed cable, a segment that carries cables
        int fromNode = 0, toNode = 0, method = 0;
    };

    // Opens the progress of one pass of the importer and closes it however the pass ends.
    class TPassProgress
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

    const TWorksheet &Sheet() const { return FImport.active(); }
    TImportProgress &Progress() const;
    bool StepRow(); // after a row; false when the pass is to stop
    void UndoWrittenMarks();
    void RequireCompleteCheck() const;
    void RequireColumn(const std::function<bool(const TImportField &)> &aIsIt, const QString &aColumn) const;
    void StartPass();
    void LoadLookUps();
    QVariantMap BindRow(int aRow, bool aIsUpdate) const;
    QVariant BindField(const TImportField &aField, int aRow, bool aIsUpdate) const;
    QVariant BindSavedAsNumber(const TImportField &aField, int aRow) const;
    QVariant BindByType(const TImportField &aField, int aRow) const;
    bool IsEmptyCell(int aRow, int aCol) const;
    QString StoredSpelling(const TImportField &aField, const QString &aText) const;
    void CheckTextLength(const TImportField &aField, const QVariant &aValue) const;
    void CheckTextLength(const QString &aWhat, const QString &aColumn, const QString &aText) const;
    QStringList WrittenTables() const;
    int FindExistingSeqNo(const QVariantMap &aParams);
    void CheckRow(int aRow);
    void RequireColumnsOfNewRow() const;
    void LoadStoredRows();
    // A row of the write pass bound and checked; nothing when it writes nothing.
    std::optional<TImportRowWrite> PrepareWrite(int aRow);
    std::optional<TImportRowWrite> PrepareUpdate(int aRow, int aKey);
    void ExecInsert(const TImportRowWrite &aWrite, TQvxSQLQuery &aInsert);
    void ExecUpdate(const TImportRowWrite &aWrite, TQvxSQLQuery &aUpdate);
    void MarkRowWritten(const TImportRowWrite &aWrite);
    struct TWriteGroup;
    void WriteGenericRows(int aRows);
    void WriteUpdateRows(int aRows);
    void WriteInGroups(int aRows, const std::function<void(int aRow, TWriteGroup &aGroup)> &aAddRow);
    void AddToGroup(int aRow, TWriteGroup &aGroup, const std::function<std::optional<TImportRowWrite>()> &aPrepare);
    void WriteGroup(TWriteGroup &aGroup, TImportGroupWriter &aWriter, TQvxSQLQuery &aInsert, TQvxSQLQuery &aUpdate);
    void WriteAlone(const TImportRowWrite &aWrite, TWriteGroup &aGroup, TQvxSQLQuery &aInsert, TQvxSQLQuery &aUpdate);
    TImportWriteShape WriteShape() const;
    QStringList InsertColumns() const;
    QStringList UpdateColumns() const;
    bool OmitsRow(int aRow, const TOverWriteData *aChecked);
    void CompareWithStored();
    void CompareEntry(TOverWriteData &aEntry, const TWorksheet &aStored, const QHash<int, int> &aStoredRows,
                      const TImportFieldList &aStoredFields);
    // Runs aWork under a savepoint of its own where a failed row would otherwise spoil the pass.
    void RunInRowFrame(const std::function<void()> &aWork);
    void RunRow(int aRow, const std::function<void()> &aWork);
    void RecordRowError(int aRow, const QString &aMessage);
    void RunRows(int aRows, const std::function<void(int aRow)> &aWork);
    QString InsertSql(const TImportWriteShape &aShape) const;
    QString UpdateSql(const TImportWriteShape &aShape) const;
    void Mark(int aRow, const QString &aText, TFeedbackFormat aFormat);
    void MarkError(int aRow, const QString &aMessage);
    void MarkChangedCell(TOverWriteData &aEntry, int aRow, int aCol, const QString &aOld, const QString &aNew);
    bool IsGenericType() const;
    void CheckSegmentShape(const QVariantMap &aParams) const;
    void CheckStoredRecord(const QVariantMap &aParams) const;
    QString MappedText(int aRow, const char *aColumn) const;
    void ImportUpdateSegments();
    void UpdateSegmentRow(int aRow);
    void ImportTerminals();
    void ImportTerminalRow(int aRow);
    void ImportCablewires();
    void ImportCablewireRow(int aRow, TWireRefs &aRefs);
    void LoadWireRefs(TWireRefs &aRefs);
    void ResetTerminationCardSent();
    void CheckGenericRow(int aRow);
    void EndWritePass(class TDbTransaction &aPass);
    void CheckSegmentRow(int aRow);
    void ImportNewSegments();
    bool WriteSegmentRows(); // false when a row of a replaced cableway failed
    void WriteSegmentRow(int aRow, TCablewayGroup &aGroup, bool aOverwrite);
    int NodeConnectionFor(class TSegmentExtended &aSegment, const QVariantMap &aParams);
    void DeleteRecordsToOverwrite();

    TDbObj &FDb;
    TImportTable FImportTable = itNone;
    TConnectionNaming FNaming; // the project's naming of new node connections, read by each pass
    QString FTableName, FKeyFieldName, FNaturalKey;
    QString FUpdated_By;
    int FiStatusColumn = 0;
    TWorkbook FImport;
    std::unique_ptr<TFeedbackWorkbook> FFeedback;
    QList<TOverWriteData> FOverWriteList;
    QList<int> FRowSeqNos;
    QList<int> FUpdateList;
    QList<int> FDeleteList;
    QSet<int> FFailedOverwrites; // cableways whose replacement failed in this write pass
    QHash<int, QString> FFailedOverwriteRows; // the rows that failed them, with their messages
    mutable QString FNodeConnectionName;
    TStoredRecord FStored;
    TImportTableColumns FColumns; // what the written tables allow, read by each pass
    QHash<int, QVariantMap> FStoredRows; // key -> the stored values of the columns an update writes
    QVariantMap FStoredRow;              // those of the record the current row updates
    QList<int> FChangedCables; // cables of this pass's wire connections that had a termination card sent
    QSet<QString> FNames; // natural keys met in this pass, in lower case
    std::unique_ptr<TLookUps> FLookUps;
    TImportProgress *FProgress = nullptr;
    std::unique_ptr<TImportProgress> FWindowProgress;
    int FRowsDone = 0;
    bool FCheckStopped = false;
    QList<int> FWrittenRows; // rows this write pass marked as written
    int FLookUpQueries = 0;
    int FWriteGroupRows = 1000;
};
