#pragma once
// The cables routed through one node connection, grouped by cableway and segment, and what the
// "Cables" tab does with them: unroute them, or move them to another lane of the connection.
// Every cable is checked first; then one transaction writes all or nothing.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TDbObj;
class TMemDataSet;

struct TCableOnSegment
{
    int cableSeqNo = 0;
    QString name;
    QString type;
    QString status;
    QString segregation;
    bool released = false;
    std::optional<double> diameter;      // of the specification; none when type or spec is missing
    std::optional<double> crossSection;
    double correctionFactor = 0;
    std::optional<double> currentRating;
    double current = 0;
};

struct TSegmentOfCables
{
    int segmentSeqNo = 0;
    QString name;
    QString segregation;
    QList<TCableOnSegment> cables;
};

struct TCablewayOfCables
{
    int cwySeqNo = 0;
    int number = 0;        // place in the Load tab's order, from 1
    QList<TSegmentOfCables> segments;
};

struct TMoveTarget
{
    int segmentSeqNo = 0;
    QString caption;       // "Cableway n  segment"
};

class TCablesOnSegment
{
public:
    // Every routed cable, also one whose type, specification or segregation row is missing;
    // cableways in natural order of their caption.
    static QList<TCablewayOfCables> Load(const QSqlDatabase &aCon, int aNcoSeqNo);
    static QList<TMoveTarget> MoveTargets(const QSqlDatabase &aCon, int aNcoSeqNo);

    // The refusal of unrouting the cables, empty when they may go.
    static QString CheckUnroute(const QSqlDatabase &aCon, const QList<int> &aCables);
    // Route rows, the signatures from Approved down to Routed, the status and the routed length
    // of every cable, in one transaction.
    static void Unroute(TDbObj &aDb, const QList<int> &aCables);
    // The refusal of moving the cables onto the lane, empty when they may.
    static QString CheckMove(const QSqlDatabase &aCon, const QList<int> &aCables, int aTargetSegment, int aNcoSeqNo);
    // The first route position of each cable on the connection goes to the lane, lengths follow.
    static void Move(const QSqlDatabase &aCon, const QList<int> &aCables, int aTargetSegment, int aNcoSeqNo);

    static QString ReleasedMessage(const QString &aCable, const QString &aStatus);
    // One record per cable in list order, for the workbook of the cables on a node connection.
    static void FillReport(const QList<TCablewayOfCables> &aRows, TMemDataSet &aDataSet);
};
