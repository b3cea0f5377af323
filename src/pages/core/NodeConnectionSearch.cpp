/*
 * Reads connections for a result list and the two end nodes of one of them, and describes the
 * direction between two points as text and as an arrow. Search and Ends query the database;
 * DirectionText and ArrowPoints only calculate from the differences handed in and keep no state.
 */
#include "NodeConnectionSearch.h"

#include "CableSearchQuery.h"
#include "DbUnit.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <cmath>

QList<TNodeConnectionRow> TNodeConnectionSearch::Search(const QSqlDatabase &aCon, const QString &aName, int aCwtSeqNo,
                                                         bool aUseLike, int aOnlyKey)
{
    TQvxSQLQuery query(aCon);
    // The joins repeat rows, hence the DISTINCT: 2 cableways with 3 segments each give 6 rows,
    // counted as 2 and 6. LEFT JOIN keeps a connection without cableways, with both counters 0. "1
    // = 1" lets every condition added below begin with AND.
    query.setSql(QStringLiteral("SELECT NC.NCO_NAME, NC.NCO_SEQ_NO, COUNT(DISTINCT CW.CWY_SEQ_NO) AS CWY_COUNTER, "
                                "COUNT(DISTINCT SG.SEGMENT_SEQ_NO) AS SEG_COUNTER FROM NODE_CONNECTION NC "
                                "LEFT JOIN CABLEWAY CW ON CW.CWY_NCO_SEQ_NO = NC.NCO_SEQ_NO "
                                "LEFT JOIN SEGMENT SG ON SG.CWY_SEQ_NO = CW.CWY_SEQ_NO WHERE 1 = 1"));
    const QString name = TrimText(aName);
    // A key replaces the other filters, so one row can be read again even if it no longer matches
    // the name searched for.
    if (aOnlyKey > 0) {
        query.add(QStringLiteral("AND NC.NCO_SEQ_NO = :KEY"));
        query.setIntParam(QStringLiteral("KEY"), aOnlyKey);
    } else {
        if (!name.isEmpty() && aUseLike) {
            query.add(QStringLiteral("AND NC.NCO_NAME LIKE :NCO_NAME") + LikeEscape());
            query.setEscapedPatternParam(QStringLiteral("NCO_NAME"), CableNamePattern(name));
        } else if (!name.isEmpty()) {
            query.add(QStringLiteral("AND NC.NCO_NAME = :NCO_NAME"));
            query.setStringParam(QStringLiteral("NCO_NAME"), name);
        }
        if (aCwtSeqNo > 0) {
            // This condition drops connections without such a cableway, and the counters then
            // cover only the matching cableways and their segments.
            query.add(QStringLiteral("AND CW.CWY_CWT_SEQ_NO = :CWY_CWT_SEQ_NO"));
            query.setIntParam(QStringLiteral("CWY_CWT_SEQ_NO"), aCwtSeqNo);
        }
    }
    query.add(QStringLiteral("GROUP BY NC.NCO_SEQ_NO, NC.NCO_NAME ORDER BY NC.NCO_NAME"));
    QList<TNodeConnectionRow> rows;
    for (query.open(); !query.eof(); query.next())
        rows.append({query.asInteger(QStringLiteral("NCO_SEQ_NO")), query.asString(QStringLiteral("NCO_NAME")),
                     query.asInteger(QStringLiteral("CWY_COUNTER")), query.asInteger(QStringLiteral("SEG_COUNTER"))});
    return rows;
}

TConnectionEnds TNodeConnectionSearch::Ends(const QSqlDatabase &aCon, int aNcoSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT F.NODE_SEQ_NO AS F_KEY, F.NODE_NO AS F_NO, F.LOCATION_CODE AS F_LOC, "
                                "T.NODE_SEQ_NO AS T_KEY, T.NODE_NO AS T_NO, T.LOCATION_CODE AS T_LOC FROM NODE_CONNECTION NC "
                                "JOIN NODE F ON F.NODE_SEQ_NO = NC.NCO_FROM_NODE_SEQ_NO "
                                "JOIN NODE T ON T.NODE_SEQ_NO = NC.NCO_TO_NODE_SEQ_NO WHERE NC.NCO_SEQ_NO = :NCO_SEQ_NO"));
    query.setIntParam(QStringLiteral("NCO_SEQ_NO"), aNcoSeqNo);
    query.open();
    // Both joins are inner ones, so a connection with a missing end node ends here too, just like
    // an unknown key.
    if (query.eof())
        throw TObjectError(QStringLiteral("No Node data found for Seq No: %1").arg(aNcoSeqNo));
    return {query.asInteger(QStringLiteral("F_KEY")), query.asInteger(QStringLiteral("T_KEY")),
            query.asString(QStringLiteral("F_NO")), query.asString(QStringLiteral("F_LOC")),
            query.asString(QStringLiteral("T_NO")), query.asString(QStringLiteral("T_LOC"))};
}

QString TNodeConnectionSearch::DirectionText(double aDx, double aDy, double aDz, double aFromZ, double aToZ)
{
    const bool horizontal = std::fabs(aDx) > 0.0001 || std::fabs(aDy) > 0.0001;
    const bool vertical = std::fabs(aDz) > 0.0001;
    // Taken from the two heights by exact comparison, not from aDz and its tolerance of 0.0001.
    // With aDx 3, aDz 2 and heights 1 and 3 the result is "Diagonal (Up)".
    const QString suffix = aFromZ == aToZ ? QString() : aToZ > aFromZ ? QStringLiteral(" (Up)") : QStringLiteral(" (Down)");
    QString how = QStringLiteral("None");
    if (horizontal && vertical)
        how = QStringLiteral("Diagonal") + suffix;
    else if (horizontal)
        how = QStringLiteral("Horizontal") + suffix;
    else if (vertical)
        how = QStringLiteral("Vertical") + suffix;
    return TranslateText(QStringLiteral("Direction: ")) + QStringLiteral("\r\n") + how;
}

std::vector<QPoint> TNodeConnectionSearch::ArrowPoints(double aDx, double aDy, double aDz)
{
    // An arrow around the origin with its tip at (0, 19); the first point is repeated at the end
    // to close the outline.
    static const int outline[][2] = {{-6, -19}, {-6, 5}, {-12, 5}, {0, 19}, {12, 5}, {6, 5}, {6, -19}, {-6, -19}};
    // The slope lies between -90 and 90 degrees, so theta runs from 0 to 180. With y growing
    // downwards, straight down gives 0 and the tip (20, 39), level gives 90 and (39, 20), straight
    // up gives 180 and (20, 1). The horizontal length has no sign, so the arrow never points left;
    // three zeros count as level.
    const double theta = std::atan2(aDz, std::sqrt(aDx * aDx + aDy * aDy)) + M_PI / 2;
    std::vector<QPoint> points;
    // Adding 20 moves the centre to (20, 20). The farthest corner is just under 20 from the
    // origin, so at any angle the points stay within 0 to 40.
    for (const auto &p : outline)
        points.emplace_back(int(std::lround(p[0] * std::cos(theta) + p[1] * std::sin(theta) + 20)),
                            int(std::lround(-p[0] * std::sin(theta) + p[1] * std::cos(theta) + 20)));
    return points;
}
