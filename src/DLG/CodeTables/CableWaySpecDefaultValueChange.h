#pragma once
// The carrying of a cableway type's changed default fill or weight factor into its segments or
// cableways, without widgets: the rows that may take it, the rounding of the new factor and
// the update of the ticked rows in one transaction.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

enum TShowMode { smUndefined, smFillFactor, smWeightFactor };

struct TDefaultChangeRow
{
    int Seq_No = 0; // SEGMENT_SEQ_NO or CWY_SEQ_NO
    QString Node_connection_name;
    QString Segment_name; // empty for cableways
    double Max_Factor = 0;
    bool Apply_Changes = true;
};

class TCableWayDefaultChange
{
public:
    static constexpr int kBatchSize = 100;

    // The segments (fill factor) or cableways (weight factor) of the type, by node connection
    // and segment name.
    static QList<TDefaultChangeRow> LoadRows(const QSqlDatabase &aCon, int aCwtSeqNo, TShowMode aMode);
    // Three decimals, halves to the even neighbour (2.0625 -> 2.062).
    static double RoundFactor(float aFactor);
    // A factor typed with "," or "." between 0 and 1; no value for other text.
    static std::optional<double> ReadFactor(const QString &aText);
    // Sets the rounded factor on the rows aIds in batches of kBatchSize ids, all in one
    // transaction: a failing batch raises and leaves every row as it was. Answers the number of
    // statements run.
    static int Apply(const QSqlDatabase &aCon, TShowMode aMode, float aNewFactor, const QList<int> &aIds);
};
