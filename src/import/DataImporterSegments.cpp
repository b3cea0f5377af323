// The Cableway/Segment sheets: new segments with the cableways and node connections they need,
// the replacement of whole cableways, and the update form.
#include "DataImporter.h"

#include "CableWay.h"
#include "ImportLookUps.h"
#include "DataImporter_Util.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "ImportRowValues.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "Segment.h"
#include "SegmentExtended.h"

#include <cmath>

using namespace ImportRowValues;

// The installation method must suit the shape of the row's cableway type.
void TDataImporter::CheckSegmentShape(const QVariantMap &aParams) const
{
    // A missing method, or parameters with no cableway type, leaves nothing to compare.
    // UpdateSegmentRow therefore passes the stored values merged with the sheet's.
    const QVariant method = aParams.value(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    if (method.isNull() || !aParams.contains(QStringLiteral("CWY_CWT_SEQ_NO")))
        return;
    const int shape = FLookUps->cablewayTypes.value(aParams.value(QStringLiteral("CWY_CWT_SEQ_NO")).toInt()).shape;
    const int value = method.toInt();
    // Shapes 0, 2 and 4 accept only method 0, shape 1 accepts 0 to 4 and shape 3 accepts 1 to 4.
    // Method 0 on shape 3 is thus refused, and so is any method on a shape outside 0 to 4.
    const bool fits = ((shape == 0 || shape == 2 || shape == 4) && value == 0) || (shape == 1 && value >= 0 && value <= 4)
                      || (shape == 3 && value >= 1 && value <= 4);
    if (!fits)
        Fail(QStringLiteral("Reference installation method not compatible with shape of cableway type."));
}

// The cableway that the last written row went into, carried from row to row so that consecutive
// rows of one route become segments of one cableway. WriteSegmentRow changes it only after a save,
// so a failed row leaves it as it was.
struct TDataImporter::TCablewayGroup
{
    // A cableway of 0 means that no row has been written yet, and the next row cannot join one.
    int cableway = 0, type = 0, connection = 0;
    double offsets[6] = {};
};

// Removes the cableways that the sheet replaces, before any row is written. Keys in
// FFailedOverwrites are skipped, which is how a repeated attempt keeps a cableway whose
// replacement failed.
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
        // Several sheet rows can replace the same cableway, so each entry with this key is barred
        // and WriteSegmentRows refuses them together.
        if (!deleted)
            for (TOverWriteData &entry : FOverWriteList)
                if (entry.OverWriteSeqNo == key)
                    entry.CantDelete = true;
    }
}

// Returns the key of the connection between the segment's two nodes, making one if there is none.
// It may exchange the segment's offsets, so the caller must read them only afterwards.
int TDataImporter::NodeConnectionFor(TSegmentExtended &aSegment, const QVariantMap &aParams)
{
    bool switched = false;
    const int existing = TNode_ConnectionUtils::GetNCO_Seq_No_For(FDb.SDACCon(), aSegment.From_Node_Seq_No, aSegment.To_Node_Seq_No, switched);
    if (existing > 0) {
        // The stored description is touched only when the sheet supplies that column; otherwise a
        // sheet without it would blank the text.
        if (aParams.contains(QStringLiteral("NCO_DESCRIPTION"))) {
            auto connection = TNode_ConnectionUtils::Load(FDb.SDACCon(), existing);
            if (connection && connection->NCO_DESCRIPTION != aSegment.NCO_Description) {
                connection->NCO_DESCRIPTION = aSegment.NCO_Description;
                TNode_ConnectionUtils::SaveChanges(FDb.SDACCon(), *connection);
            }
        }
        // The connection is stored in the opposite direction, so the from and to offsets trade
        // places to stay with their own nodes.
        if (switched) {
            std::swap(aSegment.FromDX, aSegment.ToDX);
            std::swap(aSegment.FromDY, aSegment.ToDY);
            std::swap(aSegment.FromDZ, aSegment.ToDZ);
        }
        return existing;
    }
    // A connection name set for the whole import takes precedence over one built from the two node
    // names.
    const QString base = !FNodeConnectionName.isEmpty() ? FNodeConnectionName
                         : MakeConnectionName(FLookUps->nodeNames.value(aSegment.From_Node_Seq_No),
                                              FLookUps->nodeNames.value(aSegment.To_Node_Seq_No), FNaming);
    QString name = base;
    // A taken name gets a counter from 0: with "A-B" and "A-B-0" in use, the new connection
    // becomes "A-B-1".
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

// Stores one row as a segment, either in the cableway of the row written before it or in a new
// one. A failed check leaves through Fail before the segment is saved or counted.
void TDataImporter::WriteSegmentRow(int aRow, TCablewayGroup &aGroup, bool aOverwrite)
{
    const QVariantMap params = BindRow(aRow, false);
    TSegmentExtended segment;
    TDataImporter_Util::QueryToSegment(params, segment);
    segment.NCO_Seq_no = NodeConnectionFor(segment, params);
    segment.DESCRIPTION = params.value(QStringLiteral("DESCRIPTION")).toString();
    const double offsets[6] = {segment.FromDX, segment.FromDY, segment.FromDZ, segment.ToDX, segment.ToDY, segment.ToDZ};
    // The row joins the group's cableway when it has the same connection and all six offsets agree
    // within 0.001: 0.5 and 0.5005 match, 0.5 and 0.502 do not. The comparison is with the last
    // written row only, so rows of one cableway must follow each other in the sheet.
    bool reuse = aGroup.cableway > 0 && aGroup.connection == segment.NCO_Seq_no;
    for (int i = 0; i < 6 && reuse; ++i)
        reuse = std::fabs(offsets[i] - aGroup.offsets[i]) <= 0.001;
    const auto type = FLookUps->cablewayTypes.value(reuse ? aGroup.type : segment.CWT_Seq_no);
    // A factor below 0.001 counts as not given and takes the default of the cableway type. The
    // range check comes after this, so it covers the default too. Factors are fractions: 0.4
    // passes, 40 fails.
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
    // A row that joins a cableway does not change the group's type, which stays that of the row
    // that opened it.
    if (!reuse)
        aGroup.type = segment.CWT_Seq_no;
    aGroup.cableway = segment.CWY_SEQ_NO;
    aGroup.connection = segment.NCO_Seq_no;
    std::copy(std::begin(offsets), std::end(offsets), aGroup.offsets);
    Mark(aRow, aOverwrite ? QStringLiteral("Inserted, overwritten record") : QStringLiteral("Inserted"), TFeedbackFormat::Good);
}

// Writes the sheet once and returns false when a row meant to replace a cableway failed, which
// tells ImportNewSegments to undo the attempt. Failures of other rows are recorded but do not
// affect the result.
bool TDataImporter::WriteSegmentRows()
{
    // Without an overwriting mode nothing is deleted, and rows that conflict with stored cableways
    // are marked "Omitted".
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
            // RunRow returns normally even when the row fails, so a rise in the error count is
            // what reveals the failure.
            const int errors = ImportErrorCount;
            RunRow(row, [&] { WriteSegmentRow(row, group, entry != nullptr); });
            if (entry && ImportErrorCount > errors) {
                // Both collections outlive the rollback: the key keeps the cableway in the next
                // attempt, and the message, the part after the first '=', is reported again for
                // this row.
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

// Looks for a stored cableway with the same nodes and offsets and writes nothing. An offset that
// the row does not give is searched as 0.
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

// Runs in two passes chosen by Iteration: 0 finds the conflicts and fills the lists, 1 deletes and
// writes from them. The lists must survive between the passes, so only the check pass clears them.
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
        // Each cableway is listed once however many rows hit it: rows that conflict with cableways
        // 7, 7 and 9 give three conflicts but two deletions.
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
    // Each undone attempt adds at least one cableway to FFailedOverwrites, and its rows are not
    // run again, so the loop ends. If rows 5 and 6 replace cableway 40 and row 6 fails, the second
    // attempt keeps 40, repeats the error of row 6 and marks row 5 "Could not overwrite".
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
    // Set before BindRow, as PrepareUpdate does for cables, and emptied by ImportUpdateSegments
    // after the last row. A segment absent from segmentCables counts as having no cables.
    FStored = {FLookUps->segmentCables.value(key) > 0, segment->From_Node_Seq_No, segment->To_Node_Seq_No,
               segment->INSTALLATION_REFERENCE_METHOD};
    // Copies of the old values, needed because QueryToSegment overwrites the segment before they
    // are compared below.
    const QString description = segment->NCO_Description;
    const double weight = segment->MAX_WEIGHT_FACTOR;
    const int type = segment->CWT_Seq_no;
    QVariantMap stored;
    TDataImporter_Util::SegmentToQuery(stored, *segment);
    // Starting from the stored values keeps every column the sheet does not supply; a bound value
    // replaces the stored one of the same name.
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
    // The description belongs to the node connection, not the segment, so it is saved separately
    // and only when it differs.
    if (segment->NCO_Description != description) {
        auto connection = TNode_ConnectionUtils::Load(FDb.SDACCon(), segment->NCO_Seq_no);
        connection->NCO_DESCRIPTION = segment->NCO_Description;
        TNode_ConnectionUtils::SaveChanges(FDb.SDACCon(), *connection);
    }
    // Weight factor and type belong to the cableway, so a change here applies to all of its
    // segments. A weight change of up to 0.001 is ignored: 0.8 to 0.8005 alone does not update the
    // cableway.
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
    // Checked once over the finished rows, still inside the transaction and before EndWritePass. A
    // cancelled pass skips it.
    if (!ImportCancelled)
        TSegmentUtils::ValidateSegmentInstallationReferenceMethod(FDb.SDACCon());
    EndWritePass(pass);
}
