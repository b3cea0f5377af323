/*
 * Builds the data sets behind two drum reports: one row per drum with its quantities, and one row
 * per cable of a single drum. The drum report lets the database add up lengths and counts per drum
 * and derives spare, remaining and order lengths from those sums, while the cable report works
 * from rows handed in by the caller. Both declare their columns through AddFields and then append
 * values in that same order. The last column, "(lineformat)", carries a colour word for the row or
 * stays empty.
 */
#include "DrumReports.h"

#include "MemDataSet.h"
#include "QvxSQLQuery.h"

namespace {
// A null or blank ST_PULL counts as not pulled. This constant must stay above kBoqSql, which uses
// it while being initialised.
const QString kPulled = QStringLiteral("COALESCE(TRIM(c.ST_PULL), '') <> ''");

// The left join keeps drums without cables, and counting the cable key instead of rows gives them
// N = 0. S adds the routed and tara lengths of all cables; NOT_PULLED adds the same lengths for
// unpulled cables only, and PULLED the pulled lengths of the others. The single arg call fills
// every %1.
const QString kBoqSql = QStringLiteral(
    "SELECT d.DRUM_SEQ_NO, d.DRUM_NAME, d.CABLE_TYPE, d.LENGTH, d.REMARK, d.ST_FINISHED, d.ST_RELEASED, d.ST_CLOSED, "
    "ct.DRUM_LENGTH_MARGIN_PCT, ct.MAX_DRUM_LENGTH, COUNT(c.CABLE_SEQ_NO) AS N, "
    "SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS N_PULLED, "
    "SUM(COALESCE(c.ROUTED_LEN, 0) + COALESCE(c.FROM_TARA_LEN, 0) + COALESCE(c.TO_TARA_LEN, 0)) AS S, "
    "SUM(CASE WHEN %1 THEN COALESCE(c.PULLED_LEN, 0) ELSE 0 END) AS PULLED, "
    "SUM(CASE WHEN %1 THEN 0 ELSE COALESCE(c.ROUTED_LEN, 0) + COALESCE(c.FROM_TARA_LEN, 0) + "
    "COALESCE(c.TO_TARA_LEN, 0) END) AS NOT_PULLED "
    "FROM DRUM d LEFT JOIN CABLE_TYPE ct ON ct.CABLE_TYPE = d.CABLE_TYPE "
    "LEFT JOIN CABLE c ON c.DRUM_SEQ_NO = d.DRUM_SEQ_NO "
    "GROUP BY d.DRUM_SEQ_NO, d.DRUM_NAME, d.CABLE_TYPE, d.LENGTH, d.REMARK, d.ST_FINISHED, d.ST_RELEASED, d.ST_CLOSED, "
    "ct.DRUM_LENGTH_MARGIN_PCT, ct.MAX_DRUM_LENGTH ORDER BY d.DRUM_NAME, d.DRUM_SEQ_NO").arg(kPulled);

void AddFields(TMemDataSet &aSet, const QStringList &aNames, const QList<bool> &aNumeric)
{
    for (qsizetype i = 0; i < aNames.size(); ++i) {
        TMemField field;
        field.name = aNames.at(i);
        // Positions past the end of aNumeric read as false, so trailing text columns need no flag.
        // The drum report passes 16 flags for 21 names, which makes everything from "Remark" on
        // text.
        field.type = aNumeric.value(i) ? QMetaType::fromType<double>() : QMetaType::fromType<QString>();
        field.displayWidth = 100;
        aSet.addField(field);
    }
}

QVariant Number(const QVariant &aValue)
{
    return aValue.isNull() ? QVariant() : QVariant(aValue.toDouble());
}
} // namespace

std::unique_ptr<TMemDataSet> TDrumReports::BoqDataSet(const QSqlDatabase &aCon, const TTranslate &aTranslate)
{
    auto set = std::make_unique<TMemDataSet>();
    AddFields(*set,
              {aTranslate(QStringLiteral("ID")), QStringLiteral("Drum Name"), QStringLiteral("Cable Type"),
               QStringLiteral("Status"), QStringLiteral("No of cables on Drum"), QStringLiteral("No of cables Pulled"),
               QStringLiteral("Remaining cables to pull"), QStringLiteral("Max Drum length [m]"),
               QStringLiteral("Spare Factor %"), QStringLiteral("Actual order length [m]"),
               QStringLiteral("Available length [m]"), QStringLiteral("Spare length [m]"),
               QStringLiteral("Pulled length [m]"), QStringLiteral("Remaining length [m]"),
               QStringLiteral("Not pulled length [m]"), QStringLiteral("Order length [m]"), QStringLiteral("Remark"),
               aTranslate(QStringLiteral("New drum name")), aTranslate(QStringLiteral("New order length [m]")),
               aTranslate(QStringLiteral("Closed")), QStringLiteral("(lineformat)")},
              {true, false, false, false, true, true, true, true, true, true, true, true, true, true, true, true});
    TQvxSQLQuery query(aCon);
    query.setSql(kBoqSql);
    for (query.open(); !query.eof(); query.next()) {
        TDrum drum;
        drum.ST_FINISHED = query.asString(QStringLiteral("ST_FINISHED"));
        drum.ST_RELEASED = query.asString(QStringLiteral("ST_RELEASED"));
        drum.ST_CLOSED = query.asString(QStringLiteral("ST_CLOSED"));
        const double length = query.asFloat(QStringLiteral("LENGTH"));
        const QVariant margin = Number(query.value(QStringLiteral("DRUM_LENGTH_MARGIN_PCT")));
        const int count = query.asInteger(QStringLiteral("N"));
        const int pulledCount = query.asInteger(QStringLiteral("N_PULLED"));
        const bool any = count > 0;
        const double s = query.asFloat(QStringLiteral("S"));
        const double pulled = query.asFloat(QStringLiteral("PULLED"));
        const double notPulled = query.asFloat(QStringLiteral("NOT_PULLED"));
        const double p = pulled + notPulled;
        // An unset margin counts as 0 in the sums but still shows as an empty cell. With s = 400
        // and a margin of 5 the spare length is 20 and the order length 420.
        const double m = margin.isNull() ? 0 : margin.toDouble();
        // p is the length pulled so far plus what the remaining cables need. With pulled 300, not
        // pulled 190 and s 480, p is 490: a drum of 485 is red, one of 500 yellow because the
        // cables take more than planned.
        const QString line = !any ? QString() : length < p ? QStringLiteral("(red)") : s < p ? QStringLiteral("(yellow)") : QString();
        // Without cables the length sums are left empty instead of showing 0; the cable counts
        // still show 0.
        const auto sum = [any](double aValue) { return any ? QVariant(aValue) : QVariant(); };
        set->appendRecord({query.asInteger(QStringLiteral("DRUM_SEQ_NO")), query.asString(QStringLiteral("DRUM_NAME")),
                           query.asString(QStringLiteral("CABLE_TYPE")), aTranslate(drum.StatusText()), count,
                           pulledCount, count - pulledCount, Number(query.value(QStringLiteral("MAX_DRUM_LENGTH"))),
                           margin, length, sum(s), sum(s * m / 100), sum(pulled),
                           any ? QVariant(length - pulled) : QVariant(), sum(notPulled), sum(s * (1 + m / 100)),
                           query.asString(QStringLiteral("REMARK")), QString(), QString(), QString(), line});
    }
    return set;
}

std::unique_ptr<TMemDataSet> TDrumReports::SingleDrumDataSet(const std::vector<TDrumCableRow> &aCables)
{
    auto set = std::make_unique<TMemDataSet>();
    AddFields(*set,
              {QStringLiteral("Cable name"), QStringLiteral("Segregation code"), QStringLiteral("Routed length [m]"),
               QStringLiteral("Tara [m]"), QStringLiteral("Routed length + tara [m]"), QStringLiteral("Pulled length [m]"),
               QStringLiteral("Cable status"), QStringLiteral("Description"), QStringLiteral("Remark"),
               QStringLiteral("(lineformat)")},
              {false, false, true, true, true, true});
    for (const TDrumCableRow &cable : aCables) {
        // A row turns red only when more was pulled than routed length plus tara. With 100 + 8,
        // pulling 110 is red and exactly 108 is not.
        const double needed = cable.RoutedLen + cable.Tara();
        set->appendRecord({cable.CableName, cable.SegregationCode, cable.RoutedLen, cable.Tara(), needed, cable.PulledLen,
                           cable.CableStatus, cable.Description, cable.Remark,
                           cable.PulledLen > needed ? QStringLiteral("(red)") : QString()});
    }
    return set;
}

QString TDrumReports::SingleDrumTitle(const QString &aDrumName, const QString &aCableType)
{
    return QStringLiteral("Cables on drum: ") + aDrumName + QStringLiteral(" Cable type: ") + aCableType;
}
