/*
 * Lists the cables routed over one node connection as a tree of cableways, segments and cables,
 * and unroutes or moves chosen cables. Load builds the tree from one ordered statement, and
 * FillReport flattens it again into one record per cable. Unroute and Move each call their own
 * check first and throw its text as a TObjectError, so nothing is written for a refused list. The
 * writes for all cables then run inside one TDbTransaction, where a failure is raised as an
 * exception. A cable's place on the connection is looked up through PositionOnConnection, both
 * when a move is checked and when it is made.
 */
#include "CablesOnSegment.h"

#include "Cable.h"
#include "Cable_Route.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTransaction.h"
#include "MemDataSet.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "Segment.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// The sum of both end offsets is twice the midpoint, which sorts just as the midpoint would. The
// aliases SumX, SumY and SumZ are named in the ORDER BY of both statements that include this text.
const QString kCablewaySums = QStringLiteral("(CWY.CWY_FROM_DX + CWY.CWY_TO_DX) AS SumX, (CWY.CWY_FROM_DY + CWY.CWY_TO_DY) "
                                             "AS SumY, (CWY.CWY_FROM_DZ + CWY.CWY_TO_DZ) AS SumZ");

// Numbers the cableways of the connection from 1, highest SumZ first, then by SumX and SumY; the
// key breaks ties so that the numbering is repeatable. Cableways without any cable are numbered
// too, so the numbers seen in Load may have gaps.
QHash<int, int> CablewayNumbers(const QSqlDatabase &aCon, int aNcoSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWY.CWY_SEQ_NO, ") + kCablewaySums
                 + QStringLiteral(" FROM CABLEWAY CWY WHERE CWY.CWY_NCO_SEQ_NO = :NCO ORDER BY SumZ DESC, SumX DESC, "
                                  "SumY DESC, CWY.CWY_SEQ_NO"));
    query.setIntParam(QStringLiteral("NCO"), aNcoSeqNo);
    QHash<int, int> numbers;
    for (query.open(); !query.eof(); query.next())
        numbers.insert(query.asInteger(0), int(numbers.size()) + 1);
    return numbers;
}

// Keeps a missing value apart from a stored 0, which FillReport relies on to leave a cell empty.
std::optional<double> Optional(const TQvxSQLQuery &aQuery, const QString &aField)
{
    return aQuery.isNull(aField) ? std::nullopt : std::optional<double>(aQuery.asFloat(aField));
}

// The first route position of the cable that runs on a lane of the connection; 0 when none.
int PositionOnConnection(const QSqlDatabase &aCon, int aCable, int aNcoSeqNo)
{
    TQvxSQLQuery query(aCon);
    // MIN without GROUP BY yields one row even when no route row matches, so the eof test alone
    // does not tell whether the cable was found.
    query.setSql(QStringLiteral("SELECT MIN(R.ORDER_NO) FROM CABLE_ROUTE R JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = "
                                "R.SEGMENT_SEQ_NO JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                "WHERE R.TAG_SEQ_NO = :CABLE AND CWY.CWY_NCO_SEQ_NO = :NCO"));
    query.setIntParam(QStringLiteral("CABLE"), aCable);
    query.setIntParam(QStringLiteral("NCO"), aNcoSeqNo);
    query.open();
    return query.eof() ? 0 : query.asInteger(0);
}
} // namespace

QString TCablesOnSegment::ReleasedMessage(const QString &aCable, const QString &aStatus)
{
    return QStringLiteral("All cables must have an status less then Released! ") + aCable + QStringLiteral(" has status: ")
           + aStatus;
}

QList<TCablewayOfCables> TCablesOnSegment::Load(const QSqlDatabase &aCon, int aNcoSeqNo)
{
    const QHash<int, int> numbers = CablewayNumbers(aCon, aNcoSeqNo);
    TQvxSQLQuery query(aCon);
    // The inner joins demand a segment, a cableway and a cable, while type, specification and
    // segregation are optional. The ordering by cableway, sort order and segment keeps the rows of
    // one group together, which the loop below depends on. A cable with two route rows on the same
    // segment is listed twice.
    query.setSql(QStringLiteral(
        "SELECT S.SEGMENT_NAME, C.CABLE_NAME, C.CABLE_TYPE, C.CABLE_STATUS, C.ST_REL, SP.O_DIAM, SP.CROSS_SEC_SIZE, "
        "C.CURR_CORR_FACTOR, SP.CURRENT_RATING, COALESCE(C.CURRENT, 0) AS CURRENT_A, C.CABLE_SEQ_NO, C.SEGREGATION_CODE, "
        "CWY.CWY_SEQ_NO, S.SEGMENT_SEQ_NO, S.SEGREGATION_CODE AS SEGMENT_CODE, SG.SORT_ORDER FROM CABLE_ROUTE R "
        "JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
        "JOIN NODE_CONNECTION NC ON NC.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO JOIN CABLE C ON C.CABLE_SEQ_NO = R.TAG_SEQ_NO "
        "LEFT JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
        "LEFT JOIN CABLE_SPEC SP ON SP.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO "
        "LEFT JOIN SEGREGATION SG ON SG.SEGREGATION_CODE = S.SEGREGATION_CODE "
        "WHERE NC.NCO_SEQ_NO = :NCO ORDER BY CWY.CWY_SEQ_NO, SG.SORT_ORDER, S.SEGMENT_SEQ_NO, C.CABLE_NAME"));
    query.setIntParam(QStringLiteral("NCO"), aNcoSeqNo);
    QList<TCablewayOfCables> cableways;
    for (query.open(); !query.eof(); query.next()) {
        const int cableway = query.asInteger(QStringLiteral("CWY_SEQ_NO"));
        // A new group starts when the key differs from the last group's key. Earlier groups are
        // not searched, so rows in another order would split a cableway into several entries.
        if (cableways.isEmpty() || cableways.last().cwySeqNo != cableway)
            cableways.append({cableway, numbers.value(cableway), {}});
        // The reference is taken after the append above, since growing the list may move its
        // elements.
        auto &segments = cableways.last().segments;
        const int segment = query.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
        if (segments.isEmpty() || segments.last().segmentSeqNo != segment)
            segments.append({segment, query.asString(QStringLiteral("SEGMENT_NAME")),
                             query.asString(QStringLiteral("SEGMENT_CODE")), {}});
        TCableOnSegment cable;
        cable.cableSeqNo = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
        cable.name = query.asString(QStringLiteral("CABLE_NAME"));
        cable.type = query.asString(QStringLiteral("CABLE_TYPE"));
        cable.status = query.asString(QStringLiteral("CABLE_STATUS"));
        cable.segregation = query.asString(QStringLiteral("SEGREGATION_CODE"));
        // Any text in ST_REL marks the cable as released; the status text plays no part here.
        cable.released = !query.asString(QStringLiteral("ST_REL")).isEmpty();
        cable.diameter = Optional(query, QStringLiteral("O_DIAM"));
        cable.crossSection = Optional(query, QStringLiteral("CROSS_SEC_SIZE"));
        cable.correctionFactor = query.asFloat(QStringLiteral("CURR_CORR_FACTOR"));
        cable.currentRating = Optional(query, QStringLiteral("CURRENT_RATING"));
        cable.current = query.asFloat(QStringLiteral("CURRENT_A"));
        segments.last().cables.append(cable);
    }
    // The rows arrived by cableway key, so the display order is made only now that grouping is
    // done. The natural comparison is meant to put "Cableway 2" before "Cableway 10", which a
    // plain text comparison would not.
    std::stable_sort(cableways.begin(), cableways.end(), [](const TCablewayOfCables &a, const TCablewayOfCables &b) {
        return CompareNatural(QStringLiteral("Cableway %1").arg(a.number), QStringLiteral("Cableway %1").arg(b.number)) < 0;
    });
    return cableways;
}

QList<TMoveTarget> TCablesOnSegment::MoveTargets(const QSqlDatabase &aCon, int aNcoSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWY.CWY_SEQ_NO, ") + kCablewaySums
                 + QStringLiteral(", S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.SEGREGATION_CODE, SG.SORT_ORDER FROM SEGMENT S "
                                  "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                  "LEFT JOIN SEGREGATION SG ON SG.SEGREGATION_CODE = S.SEGREGATION_CODE "
                                  "WHERE CWY.CWY_NCO_SEQ_NO = :NCO ORDER BY SumZ DESC, SumX DESC, SumY DESC, "
                                  "CWY.CWY_SEQ_NO, SG.SORT_ORDER, S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("NCO"), aNcoSeqNo);
    QList<TMoveTarget> targets;
    int number = 0;
    int previous = 0;
    for (query.open(); !query.eof(); query.next()) {
        const int cableway = query.asInteger(QStringLiteral("CWY_SEQ_NO"));
        // The statement keeps the lanes of a cableway adjacent, so the number rises once per
        // cableway and its lanes share it. Two cableways with lanes A, B and C give "Cableway 1
        // A", "Cableway 1  B" and "Cableway 2  C". Only cableways that have a segment are counted.
        if (cableway != previous) {
            ++number;
            previous = cableway;
        }
        targets.append({query.asInteger(QStringLiteral("SEGMENT_SEQ_NO")),
                        QStringLiteral("Cableway %1  ").arg(number) + query.asString(QStringLiteral("SEGMENT_NAME"))});
    }
    return targets;
}

// Stops at the first cable that refuses, so the text names one cable even if several are released.
// An empty list gives no refusal.
QString TCablesOnSegment::CheckUnroute(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    for (const int key : aCables) {
        const std::unique_ptr<TCable> cable = TCable_Utils::GetCableFromDb(aCon, key);
        if (!cable)
            return QStringLiteral("The cable %1 no longer exists.").arg(key);
        if (TCable_Utils::IsCableReleased(aCon, key))
            return ReleasedMessage(cable->CABLE_NAME,
                                   TQvxSQLQuery::GetString(aCon, QStringLiteral("SELECT CABLE_STATUS FROM CABLE WHERE "
                                                                                "CABLE_SEQ_NO = :KEY"),
                                                           key));
    }
    return QString();
}

void TCablesOnSegment::Unroute(TDbObj &aDb, const QList<int> &aCables)
{
    const QSqlDatabase con = aDb.SDACCon();
    // Checked here again, so a caller that skipped CheckUnroute or asked some time ago still gets
    // the refusal. This happens before the transaction begins.
    const QString refusal = CheckUnroute(con, aCables);
    if (!refusal.isEmpty())
        throw TObjectError(refusal);
    const TDbCableTable &cables = aDb.Table<TDbCableTable>();
    TDbTransaction::run(con, [&] {
        for (const int cable : aCables) {
            // -1: the cable is gone, -2: the write failed; -5 only says a status has no signature.
            const auto failed = [](int aCode) { return aCode == -1 || aCode == -2; };
            // The calls run from left to right and stop at the first failure, so the order of the
            // writes is the order of this condition: status reset, route rows, the csROU and csCR
            // signatures, then the length. The results differ in kind: Delete returns a truth
            // value, UpdateRoutedLen fails on any negative number, and the status calls fail only
            // on the two codes above.
            if (failed(cables.ResetStatus(cable)) || !aDb.QvxCableRoute().Delete(cable, 0)
                || failed(cables.UpdateStatus(cable, csROU, true)) || failed(cables.UpdateStatus(cable, csCR, true))
                || cables.UpdateRoutedLen(cable, 0) < 0)
                throw TObjectError(QStringLiteral("The cable %1 could not be unrouted.").arg(cable));
        }
    });
}

QString TCablesOnSegment::CheckMove(const QSqlDatabase &aCon, const QList<int> &aCables, int aTargetSegment, int aNcoSeqNo)
{
    const std::unique_ptr<TSegment> target = TSegmentUtils::GetSegmentFromDb(aCon, aTargetSegment);
    for (const int key : aCables) {
        const std::unique_ptr<TCable> cable = TCable_Utils::GetCableFromDb(aCon, key);
        if (!cable)
            return QStringLiteral("The cable %1 no longer exists.").arg(key);
        // Codes are compared trimmed and without regard to case, so "p1 " matches "P1".
        if (TrimText(cable->SEGREGATION_CODE).compare(TrimText(target->SEGREGATION_CODE), Qt::CaseInsensitive) != 0)
            return QStringLiteral("Segregation codes don't match");
        // A cable with method -1 fits any lane; any other method must equal the lane's.
        if (cable->INSTALLATION_REFERENCE_METHOD != -1
            && cable->INSTALLATION_REFERENCE_METHOD != target->INSTALLATION_REFERENCE_METHOD)
            return TranslateText(QStringLiteral("Reference installation method")) + QStringLiteral("s don't match");
        if (TCable_Utils::IsCableReleased(aCon, key))
            return QStringLiteral("Released cables cannot be moved.");
        // Move needs a position to rewrite, so a cable that does not run over this connection is
        // refused.
        if (PositionOnConnection(aCon, key, aNcoSeqNo) <= 0)
            return QStringLiteral("Route segment not found");
    }
    return QString();
}

void TCablesOnSegment::Move(const QSqlDatabase &aCon, const QList<int> &aCables, int aTargetSegment, int aNcoSeqNo)
{
    const QString refusal = CheckMove(aCon, aCables, aTargetSegment, aNcoSeqNo);
    if (!refusal.isEmpty())
        throw TObjectError(refusal);
    TDbTransaction::run(aCon, [&] {
        for (const int cable : aCables) {
            // Only the lowest position changes: a cable that crosses the connection at positions 3
            // and 7 has 3 put on the target lane and keeps 7. The length is updated after the
            // route row, so it is worked out with the new lane in place.
            TCable_Route::UpdateCableRouteSegment(aCon, cable, PositionOnConnection(aCon, cable, aNcoSeqNo), aTargetSegment);
            TCable_Utils::UpdateRoutedLength(aCon, cable);
        }
    });
}

void TCablesOnSegment::FillReport(const QList<TCablewayOfCables> &aRows, TMemDataSet &aDataSet)
{
    aDataSet.clear();
    const QMetaType text = QMetaType::fromType<QString>();
    const QMetaType number = QMetaType::fromType<double>();
    // The order of these fields must match the order of the values appended below, as records are
    // filled by position. The segregation column holds the cable's own code, not the segment's.
    const std::pair<QString, QMetaType> fields[] = {
        {TranslateText(QStringLiteral("Cableway")), text},
        {TranslateText(QStringLiteral("Segment")), text},
        {TranslateText(QStringLiteral("Segregation code")), text},
        {TranslateText(QStringLiteral("Cable name")), text},
        {QStringLiteral("Type"), text},
        {TranslateText(QStringLiteral("Status")), text},
        {TranslateText(QStringLiteral("Diameter [mm]")), number},
        {TranslateText(QStringLiteral("Wire cross section [mm²]")), number},
        {TranslateText(QStringLiteral("Current correction factor")), number},
        {TranslateText(QStringLiteral("Current Rating [A]")), number},
        {TranslateText(QStringLiteral("Current [A]")), number},
        {TranslateText(QStringLiteral("Max. current [A]")), number}};
    for (const auto &[name, type] : fields)
        aDataSet.addField({name, QString(), type, 100});
    // A missing number becomes an empty QVariant instead of 0. The maximum current is treated
    // alike: factor 0.8 and rating 100 give 80, and without a rating the cell stays empty.
    const auto value = [](const std::optional<double> &aNumber) { return aNumber ? QVariant(*aNumber) : QVariant(); };
    for (const auto &cableway : aRows)
        for (const auto &segment : cableway.segments)
            for (const auto &c : segment.cables)
                aDataSet.appendRecord({QStringLiteral("Cableway %1").arg(cableway.number), segment.name, c.segregation,
                                       c.name, c.type, c.status, value(c.diameter), value(c.crossSection),
                                       c.correctionFactor, value(c.currentRating), c.current,
                                       c.currentRating ? QVariant(c.correctionFactor * *c.currentRating) : QVariant()});
}
