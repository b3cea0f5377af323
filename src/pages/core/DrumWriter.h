#pragma once
// What the drum page reads and writes: the drum search, the cables on a drum with the drum's
// length balance, and each user action in one transaction: the drum with its pending cable
// moves, a copy, a delete that first takes the cables off the drum.
#include "Drum.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <vector>

class TQvxSQLQuery;

struct TDrumSearchFilter
{
    QString DrumName;   // prefix; "_" and "\" stand for themselves
    QString CableName;  // contained in the name of a cable on the drum
    QString CableType;  // empty: any
    qint8 Status = dsAll;
    bool Overloaded = false;
};

struct TDrumCableRow
{
    int CableSeqNo = 0;
    QString CableName;
    QString SegregationCode;
    QString CableStatus;
    QString Description;
    QString Remark;
    bool Pulled = false; // ST_PULL signed
    double RoutedLen = 0;
    double PulledLen = 0;
    double FromTaraLen = 0;
    double ToTaraLen = 0;
    double Tara() const { return FromTaraLen + ToTaraLen; }
};

// The length balance of a drum of order length L whose type keeps a spare of MarginPct per cent.
struct TDrumBalance
{
    double Routed = 0;
    double Tara = 0;
    double Spare = 0;
    double Order = 0;
    double Remaining = 0;
    double Pulled = 0;    // pulled length of the pulled cables
    double NotPulled = 0; // routed plus tara of the others
    int Count = 0;
    int PulledCount = 0;
    QString Warning;
};
TDrumBalance ComputeDrumBalance(const std::vector<TDrumCableRow> &aCables, double aMarginPct, double aLength);

// A pending change of a cable's drum; DrumSeqNo -1 takes the cable off its drum.
struct TMoveCable
{
    int CableSeqNo = 0;
    int DrumSeqNo = -1;
};

// The longest drum name the table holds.
inline constexpr int MaxDrumNameLength = 100;

class TDrumWriter
{
public:
    // Key, name, description, type, length and the three stamps per drum, by name; drums whose
    // type has no row are found too.
    static std::unique_ptr<TQvxSQLQuery> SearchQuery(const QSqlDatabase &aCon, const TDrumSearchFilter &aFilter);
    // The drum row whether or not its cable type has one; nullptr when it is gone.
    static std::unique_ptr<TDrum> ReadDrum(const QSqlDatabase &aCon, int aSeqNo);
    static std::vector<TDrumCableRow> CablesOnDrum(const QSqlDatabase &aCon, int aSeqNo);
    // Why the values cannot be stored; empty when they can.
    static QString CheckDrum(const TDrum &aDrum);
    // The drum's values and then the moves; all or nothing. Empty, or the message to show.
    static QString Save(const QSqlDatabase &aCon, const TDrum &aDrum, const QList<TMoveCable> &aMoves);
    // A new open drum with aDrum's name, description, type and length; takes its key.
    static QString Copy(const QSqlDatabase &aCon, TDrum &aDrum);
    // The cables off the drum, then the drum.
    static QString Delete(const QSqlDatabase &aCon, int aSeqNo);
};
