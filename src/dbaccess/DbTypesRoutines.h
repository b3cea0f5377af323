#pragma once
// Small routines beside the record classes: the name tables of installation methods and cableway
// shapes, text helpers, the cableway offset record, terminal-point and wire display data, and the
// route chain of a cable (its route rows put in travel order from the cable's from node).
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDbObj;

// Index = stored value + 1 (-1 "Undefined" to 4).
const QStringList &InstallationMethodNames();
const QStringList &CablewayShapeNames();
// The search-filter list: index 0 "All" (any method, filter value -1), then "Area" ...
const QStringList &InstallationMethodFilterNames();
// The name of a stored method or shape; empty outside -1 to 4.
QString InstallationMethodName(int aMethod);
QString CablewayShapeName(int aShape);

// 1 "LOGO", 2 "STARTUP TEXT", 4 "INST. DRAWING", 5 "CROCC SECTION", any other "USER DATA".
QString RawDataDescription(int aId);
// Every CR LF becomes ", ".
QString TextToOneLine(const QString &aText);
// One entry per CR LF-separated line; a non-empty rest after the last break is added.
QStringList TextToLines(const QString &aText);

// NODE_NO of a node; empty for a key of 0 or less or a node that does not exist.
QString GetNodeNoBySeqNo(TDbObj &aDb, int aSeqNo);

class TTermPointInfo
{
public:
    int TagSeqNo = 0;
    int TermRowSeqNo = 0;
    int TermSeqNo = 0;
    QString TagNo, Id1, Id2, Id3, TermNo, TermAlpha, TermDesc;

    void ClearData() { *this = TTermPointInfo(); }
    void CopyDataTo(TTermPointInfo &ATpInfo) const { ATpInfo = *this; }
    void AddTpData(const TDBTermPoint &ATp);
    void AddTrData(const TDBTermRow &ATr);
    void AddTgData(const TDbTag &ATg);
    QString GetTermRowId() const { return Id1; }
    QString GetTagRowId() const { return TagNo + QLatin1Char('/') + GetTermRowId(); }
    QString GetTermNoDesc() const { return TermDesc.isEmpty() ? TermNo : TermDesc; }
    QString GetTermNoOrTermNoDesc() const { return GetTermNoDesc(); }
    QString GetTagRowTpId() const { return GetTagRowId() + QLatin1Char('/') + GetTermNoDesc(); }
    QString GetTermRowTpId() const { return GetTermRowId() + QLatin1Char('/') + GetTermNoDesc(); }
    QString GetTermNoAndDesc() const;
};

class TWireInfo
{
public:
    int CableSeqNo = 0;
    int CableWireSeqNo = 0;
    QString CableName, WireGroup, WireNo, WireColor;

    void ClearData() { *this = TWireInfo(); }
    // Everything but CableName, which the caller fills.
    void AddData(const TDbCableWire &AWire);
    // WireGroup as a number; -1 when it is none.
    int GetIntGroupNo() const;
    QString GetWireDesc() const { return CableName + QStringLiteral(" : ") + WireGroup + QStringLiteral(" : ") + WireColor; }
};

class TTpConnInfo
{
public:
    TTermPointInfo Tp, TpFrom, TpTo;
    TWireInfo FromWire, ToWire;
    QString FromDirection, ToDirection, ExtraShowData;
    int ColorCode = 0;
    QStringList Cables; // sorted, each name once

    void ClearFromData();
    void ClearToData();
    void AddCable(const QString &aCableName);
};

struct TCablewayOffset {
    float FromX = 0, FromY = 0, FromZ = 0, ToX = 0, ToY = 0, ToZ = 0;
};
void ClearCablewayOffset(TCablewayOffset &aOffset);
TCablewayOffset MakeCablewayOffset(float aFromX, float aFromY, float aFromZ, float aToX, float aToY, float aToZ);
TCablewayOffset AddCablewayOffsets(const TCablewayOffset &a, const TCablewayOffset &b);
// Mode 0 all six ("FromX:1.5 ToZ:0.3"), 1 the from end ("X:", "Y:", "Z:"), 2 the to end; values
// within 0.001 of 0 are left out; "-" when nothing is shown.
QString CablewayOffsetToStr(const TCablewayOffset &aOffset, int aMode);

// By integer terminal number, equal numbers by TERM_ALPHA_CODE; stable.
void SortTermPoints(std::vector<TDBTermPoint *> &aList);

// Puts route entries in travel order from aStartNodeNo, each oriented (OrderFromNodeNo to
// OrderToNodeNo); false when entries are left over (a gap), the last chained entry's to text
// then ends with "(err)" and the left-over entries follow the chain.
bool OrderRouteFromNode(const QString &aStartNodeNo, TObjList<TDbQvxCableRoute> &aRouteList);

// The route of a cable as texts: mode 0 segment names, mode 1 node numbers, mode 2 node numbers
// with "(segment) –" before each to node. Entries are copies of aRouteList's entries of this
// cable, or, with none given, read from the cable's route rows.
QStringList GetCableRouteStrings(TDbObj &aDb, int aCableSeqNo, int aMode, const TObjList<TDbQvxCableRoute> *aRouteList,
                                 int &aCount, bool &aUnbroken, double &aTotalLength);
// The same texts from the route rows of one cable and its start node number, as read by the
// caller (aRoute is put in travel order).
QStringList RouteStringsFromNode(TObjList<TDbQvxCableRoute> &aRoute, const QString &aFromNodeNo, int aMode, int &aCount,
                                 bool &aUnbroken, double &aTotalLength);
// One line per cable whose route is broken: name, " : ", then the node texts prefixed by "#".
// The route rows of all cables are read at once; the progress window steps once per cable.
QStringList CheckCableRoutes(TDbObj &aDb);

// Gives the cable the wires of its cable type's specification: unused wires go, missing ones
// are added, colours follow; all in one transaction. False when the cable or its type is
// missing or a write failed (nothing changed then).
bool SyncCableWiresWithSpec(TDbObj &aDb, int aCableSeqNo);
// The same for every cable of aCables at once in three statements, their types known to exist;
// raises when a write fails (nothing changed then).
void SyncCablesWiresWithSpec(TDbObj &aDb, const QList<int> &aCables);
// How many wires the specification of the cable's type lists; 0 also when the cable, its type or
// the specification is missing.
int SpecWireCountOfCable(TDbObj &aDb, int aCableSeqNo);
// One entry per terminal point of the row (in terminal order) with the wires connected from
// and to it and the names of their cables; empty when the row does not exist. Four reads
// whatever the number of points; a failed read raises.
TObjList<TTpConnInfo> LoadTermRowConnections(TDbObj &aDb, int aTermRowSeqNo);
// Copies a terminal row with its points to a tag under the first free id counted up from the
// row's own (at most 500 tries), in one transaction. 0 when copied (aNewId the id used), -1
// when the row, -2 when the tag does not exist, -3 when no free id was found, -4 when a write
// failed (nothing copied).
int CopyTermRowToTag(TDbObj &aDb, int aTermRowSeqNo, int aTagSeqNo, QString &aNewId);
