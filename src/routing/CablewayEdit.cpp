/*
 * Creates, changes and deletes cableways and segments, together with the shift of neighbouring
 * cableways and the routed lengths that depend on them. Each change runs in a transaction, so a
 * later failure also undoes the earlier steps. ShiftCableways and DeleteCableway are also called
 * from within another method's transaction, so the code relies on TDbTransaction::run working when
 * nested. The CheckDelete methods return a refusal text, empty when deletion is allowed, and the
 * delete methods apply the same checks again.
 */
#include "CablewayEdit.h"

#include "CableWay.h"
#include "DbTransaction.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "Segment.h"

#include <cmath>

namespace {
// Raised inside the transaction so that the shift before it is undone.
struct TDuplicateOffsets
{
};

// Turns a refusal text into an exception, which leaves the surrounding transaction; an empty text
// lets the work go on.
void RequireUnrouted(const QString &aRefusal)
{
    if (!aRefusal.isEmpty())
        throw TObjectError(aRefusal);
}
} // namespace

bool TCablewayEdit::IsZero(const TCablewayOffset &aOffset)
{
    // Amounts are compared by size, whatever their sign: 0.0005 or -0.0005 counts as no shift,
    // while 0.5 in any one of the six is enough to make it a real one.
    for (const float amount : {aOffset.FromX, aOffset.FromY, aOffset.FromZ, aOffset.ToX, aOffset.ToY, aOffset.ToZ})
        if (std::fabs(amount) >= 0.001f)
            return false;
    return true;
}

QString TCablewayEdit::DuplicateOffsetsMessage()
{
    return QStringLiteral("Cableways must have different offset coordinates.");
}

void TCablewayEdit::ShiftCableways(const QSqlDatabase &aCon, const QList<int> &aCableways, const TCablewayOffset &aOffset)
{
    if (aCableways.isEmpty() || IsZero(aOffset))
        return;
    TDbTransaction::run(aCon, [&] {
        TCableWayUtils::OffsetCableways(aCon, aCableways, aOffset, false);
        // The jumps between lanes at the nodes are part of a routed length.
        for (const int cableway : aCableways)
            TCableWayUtils::UpdateCableRoutedLength(aCon, cableway);
    });
}

bool TCablewayEdit::SaveNewCableway(const QSqlDatabase &aCon, TCableWay &aCableway, TSegment &aFirstSegment,
                                    const QList<int> &aSubsequent, const TCablewayOffset &aAddTo)
{
    try {
        TDbTransaction::run(aCon, [&] {
            // The shift goes first, so the new cableway is saved with the subsequent ones already
            // at their new offsets.
            ShiftCableways(aCon, aSubsequent, aAddTo);
            if (!TCableWayUtils::SaveNewCableway(aCon, aCableway, true))
                throw TDuplicateOffsets();
            // The segment needs the key of its cableway, which is known only after the cableway
            // has been saved.
            aFirstSegment.CWY_SEQ_NO = aCableway.CWY_SEQ_NO;
            TSegmentUtils::SaveSegment(aCon, aFirstSegment);
        });
    } catch (const TDuplicateOffsets &) {
        // The save was undone, so the object must not keep a key that no stored row has. The
        // caller gets false and can ask for other offsets.
        aCableway.CWY_SEQ_NO = 0;
        return false;
    }
    return true;
}

void TCablewayEdit::UpdateCableway(const QSqlDatabase &aCon, TCableWay &aCableway)
{
    TDbTransaction::run(aCon, [&] {
        TCableWayUtils::UpdateCableway(aCon, aCableway);
        TSegmentUtils::ValidateSegmentInstallationReferenceMethod(aCon);
        // Runs after the update, so that the lengths follow the offsets just stored.
        TCableWayUtils::UpdateCableRoutedLength(aCon, aCableway.CWY_SEQ_NO);
    });
}

void TCablewayEdit::SaveNewSegment(const QSqlDatabase &aCon, TSegment &aSegment, bool aNarrowWidest, float aCableWayWidth)
{
    TDbTransaction::run(aCon, [&] {
        // Narrowing comes before the insert; afterwards the new segment itself could be picked as
        // the largest.
        if (aNarrowWidest)
            TSegmentUtils::DecrementLargestSegmentBy1mm(aCon, aSegment.CWY_SEQ_NO, aCableWayWidth);
        TSegmentUtils::SaveSegment(aCon, aSegment);
    });
}

void TCablewayEdit::UpdateSegment(const QSqlDatabase &aCon, TSegment &aSegment)
{
    TDbTransaction::run(aCon, [&] { TSegmentUtils::UpdateSegment(aCon, aSegment); });
}

QString TCablewayEdit::CheckDeleteCableway(const QSqlDatabase &aCon, int aCwySeqNo)
{
    if (TCableWayUtils::GetCableCountInCableway(aCon, aCwySeqNo) > 0)
        return QStringLiteral("Cannot delete cableway, as it contains routed cables");
    return QString();
}

QString TCablewayEdit::CheckDeleteSegment(const QSqlDatabase &aCon, int aSegmentSeqNo)
{
    if (TSegmentUtils::IsSegmentUsed(aCon, aSegmentSeqNo))
        return QStringLiteral("Cannot delete segment, as it contains routed cables");
    return QString();
}

void TCablewayEdit::DeleteCableway(const QSqlDatabase &aCon, int aCwySeqNo, const QList<int> &aSubsequent,
                                   const TCablewayOffset &aOffset)
{
    TDbTransaction::run(aCon, [&] {
        // Checked inside the transaction even if the caller has asked before, since a cable may
        // have been routed in the meantime.
        RequireUnrouted(CheckDeleteCableway(aCon, aCwySeqNo));
        if (!TCableWayUtils::Delete(aCon, aCwySeqNo))
            RequireUnrouted(CheckDeleteCableway(aCon, aCwySeqNo));
        ShiftCableways(aCon, aSubsequent, aOffset);
    });
}

void TCablewayEdit::DeleteSegment(const QSqlDatabase &aCon, int aSegmentSeqNo, bool aWithCableway,
                                  const QList<int> &aSubsequent, const TCablewayOffset &aOffset)
{
    TDbTransaction::run(aCon, [&] {
        RequireUnrouted(CheckDeleteSegment(aCon, aSegmentSeqNo));
        // The cableway key is read before the delete, as the segment's row is the source for it.
        const int cableway = TQvxSQLQuery::GetInt(
            aCon, QStringLiteral("SELECT CWY_SEQ_NO FROM SEGMENT WHERE SEGMENT_SEQ_NO = :KEY"), aSegmentSeqNo);
        TSegmentUtils::Delete(aCon, aSegmentSeqNo);
        if (aWithCableway)
            DeleteCableway(aCon, cableway, aSubsequent, aOffset);
    });
}

float TCablewayEdit::OtherSegmentsWidth(const QSqlDatabase &aCon, int aCwySeqNo, int aSegmentSeqNo, float aCableWayWidth)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT COALESCE(SUM(CABLEWAY_FILL_PCT), 0) FROM SEGMENT WHERE CWY_SEQ_NO = :CWY "
                                "AND SEGMENT_SEQ_NO <> :SEG"));
    query.setIntParam(QStringLiteral("CWY"), aCwySeqNo);
    query.setIntParam(QStringLiteral("SEG"), aSegmentSeqNo);
    query.open();
    // The stored values are percentages of the cableway width: others of 30 and 20 in a width of
    // 600 give 50 / 100 * 600 = 300. With no other segment, COALESCE makes the sum 0 instead of
    // null.
    return float(query.value(0).toDouble() / 100.0 * aCableWayWidth);
}
