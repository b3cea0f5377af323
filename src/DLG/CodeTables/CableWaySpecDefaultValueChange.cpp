#include "CableWaySpecDefaultValueChange.h"

#include "DbTransaction.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cfenv>
#include <cmath>

QList<TDefaultChangeRow> TCableWayDefaultChange::LoadRows(const QSqlDatabase &aCon, int aCwtSeqNo, TShowMode aMode)
{
    Q_ASSERT(aMode != smUndefined);
    QList<TDefaultChangeRow> rows;
    if (aMode == smUndefined)
        return rows;
    TQvxSQLQuery query(aCon);
    if (aMode == smWeightFactor)
        query.setSql(QStringLiteral("SELECT W.CWY_SEQ_NO, N.NCO_NAME, '' AS SEGMENT_NAME, W.CWY_MAX_WEIGHT_FACTOR FROM CABLEWAY W "
                                    "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                    "WHERE W.CWY_CWT_SEQ_NO = :CWT ORDER BY N.NCO_NAME, W.CWY_SEQ_NO"));
    else
        query.setSql(QStringLiteral("SELECT S.SEGMENT_SEQ_NO, N.NCO_NAME, S.SEGMENT_NAME, S.MAX_FILL_FACTOR FROM SEGMENT S "
                                    "JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                    "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                    "WHERE W.CWY_CWT_SEQ_NO = :CWT ORDER BY N.NCO_NAME, S.SEGMENT_NAME, S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("CWT"), aCwtSeqNo);
    for (query.open(); !query.eof(); query.next())
        rows << TDefaultChangeRow{query.asInteger(0), query.asString(1), query.asString(2), query.value(3).toDouble(), true};
    return rows;
}

double TCableWayDefaultChange::RoundFactor(float aFactor)
{
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(double(aFactor) * 1000.0) / 1000.0;
    std::fesetround(mode);
    return rounded;
}

std::optional<double> TCableWayDefaultChange::ReadFactor(const QString &aText)
{
    const std::optional<double> value = ParseNumberTolerant(aText);
    if (!value || *value < 0 || *value > 1)
        return std::nullopt;
    return value;
}

int TCableWayDefaultChange::Apply(const QSqlDatabase &aCon, TShowMode aMode, float aNewFactor, const QList<int> &aIds)
{
    Q_ASSERT(aMode != smUndefined);
    if (aMode == smUndefined || aIds.isEmpty())
        return 0;
    const QString update = aMode == smFillFactor
        ? QStringLiteral("UPDATE SEGMENT SET MAX_FILL_FACTOR = :FACTOR WHERE SEGMENT_SEQ_NO IN (%1)")
        : QStringLiteral("UPDATE CABLEWAY SET CWY_MAX_WEIGHT_FACTOR = :FACTOR WHERE CWY_SEQ_NO IN (%1)");
    const double factor = RoundFactor(aNewFactor);
    int statements = 0;
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        for (qsizetype first = 0; first < aIds.size(); first += kBatchSize) {
            QStringList ids;
            for (int id : aIds.mid(first, kBatchSize))
                ids << QString::number(id);
            query.setSql(update.arg(ids.join(u',')));
            query.setFloatParam(QStringLiteral("FACTOR"), factor);
            query.exec();
            ++statements;
        }
    });
    return statements;
}
