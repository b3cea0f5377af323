#include "CableOverloadCheck.h"

#include "GlobalUnit.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "StringUtils.h"

#include <QHash>

#include <cmath>

namespace {
const QString kCables = QStringLiteral(
    "SELECT C.CABLE_SEQ_NO, C.CABLE_NAME, C.CURRENT, C.CURR_CORR_FACTOR, C.PHASES, C.VOLTAGE, C.POWER_FACTOR, "
    "C.START_POWER_FACTOR, C.START_CURRENT_FACTOR, C.MAX_VD, C.MAX_START_VD, C.INSTALLED_LEN, C.PULLED_LEN, "
    "C.ROUTED_LEN, C.FROM_TARA_LEN, C.TO_TARA_LEN, C.ESTIMATED_LEN, CS.CURRENT_RATING, CS.RESISTANCE_80, "
    "CS.REACTANCE, CS.TEMP_CO "
    "FROM CABLE C LEFT JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
    "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO");
const QString kRoutes = QStringLiteral("SELECT TAG_SEQ_NO, SEGMENT_SEQ_NO FROM CABLE_ROUTE ORDER BY TAG_SEQ_NO, ORDER_NO");

// Installed, else pulled, else routed + tara, else routed, else estimated: the first above 0.
double BestLength(const TQvxSQLQuery &q)
{
    const double routed = q.asFloat(QStringLiteral("ROUTED_LEN"));
    const double candidates[] = {q.asFloat(QStringLiteral("INSTALLED_LEN")), q.asFloat(QStringLiteral("PULLED_LEN")),
                                 routed > 0 ? routed + q.asFloat(QStringLiteral("FROM_TARA_LEN")) + q.asFloat(QStringLiteral("TO_TARA_LEN")) : 0,
                                 routed, q.asFloat(QStringLiteral("ESTIMATED_LEN"))};
    for (const double length : candidates)
        if (length > 0)
            return length;
    return 0;
}

void CheckVoltageDrop(const TQvxSQLQuery &q, double aTemperature, TOverloadResult &aResult)
{
    const double voltage = q.asFloat(QStringLiteral("VOLTAGE"));
    if (voltage <= 0)
        return;
    TVoltageDropInput input;
    const int phases = q.asInteger(QStringLiteral("PHASES"));
    input.phaseMode = phases >= 1 && phases <= 3 ? phases : 3;
    input.voltage = voltage;
    input.startFactor = q.asFloat(QStringLiteral("START_CURRENT_FACTOR"));
    input.cosPhiFull = q.asFloat(QStringLiteral("POWER_FACTOR"));
    input.cosPhiStart = q.asFloat(QStringLiteral("START_POWER_FACTOR"));
    input.length = BestLength(q);
    input.ambientTemperature = aTemperature;
    input.resistance = q.asFloat(QStringLiteral("RESISTANCE_80"));
    input.reactance = q.asFloat(QStringLiteral("REACTANCE"));
    input.temperatureCoefficient = q.asFloat(QStringLiteral("TEMP_CO"));
    input.current = q.asFloat(QStringLiteral("CURRENT"));
    const TVoltageDropResult drop = CalcVoltageDrop(input);
    const double maxDrop = q.asFloat(QStringLiteral("MAX_VD"));
    const double maxStartDrop = q.asFloat(QStringLiteral("MAX_START_VD"));
    aResult.VoltageDrop = maxDrop > 0 && std::isfinite(drop.dropFullPercent) && drop.dropFullPercent > maxDrop;
    aResult.StartVoltageDrop = maxStartDrop > 0 && std::isfinite(drop.dropStartPercent) && drop.dropStartPercent > maxStartDrop;
}

void CheckRoute(const QList<int> &aSegments, const TQvx_Segment_Usage_List &aUsage, TOverloadResult &aResult)
{
    for (const int segment : aSegments) {
        // A route row whose segment has no usage row says nothing about load.
        const TQvx_Segment_Usage *usage = aUsage.GetBySeqNo(segment);
        if (!usage)
            continue;
        if (usage->Segment_Available_Area_Width > 0 && usage->Used_Area_Width > usage->Segment_Available_Area_Width)
            aResult.Area = true;
        if (usage->Total_Weight > usage->Max_Weight)
            aResult.Weight = true;
        if (aResult.Area && aResult.Weight)
            return;
    }
}
} // namespace

QString TOverloadResult::RowText() const
{
    QString text = QuoteField(CableName) + QLatin1Char('#');
    for (const bool exceeded : {Area, Weight, VoltageDrop, StartVoltageDrop, Current})
        text += (exceeded ? QStringLiteral("Overload") : QStringLiteral("Ok")) + QLatin1Char('#');
    return text;
}

bool TCableOverloadCheck::CurrentExceeded(double aCurrent, double aCorrectionFactor, double aRating)
{
    return aRating > 0.0001 && aCurrent > aCorrectionFactor * aRating;
}

const QStringList &TCableOverloadCheck::ColumnTitles()
{
    static const QStringList titles{QStringLiteral("Cable name"), QStringLiteral("Area/Width"), QStringLiteral("Weight"),
                                    QStringLiteral("Voltage drop"), QStringLiteral("Start voltage drop"),
                                    QStringLiteral("Current")};
    return titles;
}

std::vector<TOverloadResult> TCableOverloadCheck::Check(const QSqlDatabase &aConn, const QList<int> &aCables,
                                                        double aTemperature, const std::function<void()> &aStep)
{
    QHash<int, QList<int>> routes;
    {
        TQvxSQLQuery query(aConn);
        query.setSql(kRoutes);
        for (query.open(); !query.eof(); query.next())
            routes[query.asInteger(0)] << query.asInteger(1);
    }
    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aConn, usage, QString(), false, false);
    QHash<int, TOverloadResult> results;
    const QSet<int> wanted(aCables.begin(), aCables.end());
    TQvxSQLQuery query(aConn);
    query.setSql(kCables);
    for (query.open(); !query.eof(); query.next()) {
        const int key = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
        if (!wanted.contains(key))
            continue;
        TOverloadResult result;
        result.CableName = query.asString(QStringLiteral("CABLE_NAME"));
        CheckRoute(routes.value(key), usage, result);
        CheckVoltageDrop(query, aTemperature, result);
        const double factor = query.asFloat(QStringLiteral("CURR_CORR_FACTOR"));
        result.Current = CurrentExceeded(query.asFloat(QStringLiteral("CURRENT")), factor == 0 ? 1 : factor,
                                         query.asFloat(QStringLiteral("CURRENT_RATING")));
        results.insert(key, result);
    }
    std::vector<TOverloadResult> ordered;
    for (const int key : aCables) {
        if (aStep)
            aStep();
        if (results.contains(key))
            ordered.push_back(results.value(key));
    }
    return ordered;
}
