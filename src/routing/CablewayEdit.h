#pragma once
// What the cableway and segment editor and the segment list write: a new cableway with its first
// segment (after moving the following cableways), a changed cableway, a new or changed segment,
// and a deleted cableway or segment (with the following cableways closing the gap). Each is one
// transaction, and every cable routed through a moved cableway gets its routed length again.
#include "DbTypesRoutines.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TCableWay;
class TSegment;

class TCablewayEdit
{
public:
    // Moves the cableways by the offset at both ends and recomputes the routed length of every
    // cable through them; an empty list or a zero offset changes nothing. Joins the caller's
    // transaction or runs its own.
    static void ShiftCableways(const QSqlDatabase &aCon, const QList<int> &aCableways, const TCablewayOffset &aOffset);
    // Moves aSubsequent by aAddTo, inserts the cableway and its first segment; false (nothing
    // written) when the connection already has a cableway with the same six offsets.
    static bool SaveNewCableway(const QSqlDatabase &aCon, TCableWay &aCableway, TSegment &aFirstSegment,
                                const QList<int> &aSubsequent, const TCablewayOffset &aAddTo);
    // The cableway, the installation methods its new shape allows and the routed lengths; refused
    // when another session changed or deleted the cableway since aCableway was loaded.
    static void UpdateCableway(const QSqlDatabase &aCon, TCableWay &aCableway);
    // With aNarrowWidest the widest lane of the cableway is first made 1 mm narrower.
    static void SaveNewSegment(const QSqlDatabase &aCon, TSegment &aSegment, bool aNarrowWidest, float aCableWayWidth);
    // Refused when another session changed or deleted the segment since aSegment was loaded.
    static void UpdateSegment(const QSqlDatabase &aCon, TSegment &aSegment);

    // Refusals of the deletes, empty when they may go.
    static QString CheckDeleteCableway(const QSqlDatabase &aCon, int aCwySeqNo);
    static QString CheckDeleteSegment(const QSqlDatabase &aCon, int aSegmentSeqNo);
    // The cableway with its segments, then the shift of aSubsequent by aOffset; a cableway that
    // is no longer there is refused and nothing moves.
    static void DeleteCableway(const QSqlDatabase &aCon, int aCwySeqNo, const QList<int> &aSubsequent,
                               const TCablewayOffset &aOffset);
    // The segment; with aWithCableway also its cableway and the shift of aSubsequent.
    static void DeleteSegment(const QSqlDatabase &aCon, int aSegmentSeqNo, bool aWithCableway,
                              const QList<int> &aSubsequent, const TCablewayOffset &aOffset);

    // The share in mm of a aCableWayWidth mm wide cableway that its segments other than
    // aSegmentSeqNo take.
    static float OtherSegmentsWidth(const QSqlDatabase &aCon, int aCwySeqNo, int aSegmentSeqNo, float aCableWayWidth);

    // All six amounts within 0.001 m of 0.
    static bool IsZero(const TCablewayOffset &aOffset);
    static QString DuplicateOffsetsMessage();
};
