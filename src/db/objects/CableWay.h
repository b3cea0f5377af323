#pragma once
// A cableway: one run of a cableway type along a node connection, displaced from the two nodes by
// its end offsets. Its class operations load, save, delete, find by place, compute lengths and
// refresh the routed lengths of the cables that run through it.
#include "DbTypesRoutines.h"
#include "ObjList.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TQvxSQLQuery;

class TCableWay
{
public:
    int CWY_SEQ_NO = 0;
    int CWY_CWT_SEQ_NO = 0;
    int CWY_NCO_SEQ_NO = 0;
    double CWY_LENGTH = 0;
    double CWY_MAX_WEIGHT_FACTOR = 1;
    double CWY_FROM_DX = 0, CWY_FROM_DY = 0, CWY_FROM_DZ = 0;
    double CWY_TO_DX = 0, CWY_TO_DY = 0, CWY_TO_DZ = 0;
    QDateTime CWY_INSERTED_DATE, CWY_UPDATED_DATE;
    QString CWY_INSERTED_BY, CWY_UPDATED_BY;

    // Every field but the key.
    void Assign(const TCableWay &aCableWay);
    // A copy with key 0, ready to be inserted as a new cableway.
    std::unique_ptr<TCableWay> Copy() const;
};

class TCableWayUtils
{
public:
    // Raises "Cable way with id: N not found in database".
    static std::unique_ptr<TCableWay> Get(const QSqlDatabase &AConnection, int ACWY_SEQ_NO);
    static std::unique_ptr<TCableWay> GetData(const TQvxSQLQuery &AQ);
    static TObjList<TCableWay> GetCablewaysOnNC(const QSqlDatabase &aCon, int aNCO_SEQ_NO);
    // A cableway between the two nodes (either direction) with the same offsets to the
    // centimetre; -1 when none.
    static int GetByNodesOffs(const QSqlDatabase &AConnection, int aFromNode, int aToNode, double aFromDX,
                              double aFromDY, double aFromDZ, double aToDX, double aToDY, double aToDZ);
    // False (nothing inserted) when the check finds a cableway at the same place. Refuses a
    // negative length. With automatic segment length the stored length is recomputed.
    static bool SaveNewCableway(const QSqlDatabase &aCon, TCableWay &aCableWay, bool aCheckNodesAndOffset);
    // Only while the row carries the stamp aCableWay was loaded with, which then takes the new
    // one; a change or delete by another session since is refused naming who and when.
    static void UpdateCableway(const QSqlDatabase &aCon, TCableWay &aCableWay);
    // The cableway with its segments in one transaction; false (nothing deleted) while a cable
    // runs through one of them. A cableway no longer there raises GoneMessage().
    static bool Delete(const QSqlDatabase &AConnection, int ACWY_SEQ_NO);
    static QString GoneMessage();
    // The straight distance between the offset ends; of every cableway when aCwy_Seq_No <= 0.
    static void SetCalculatedSegmentlength(const QSqlDatabase &aConnection, int aCwy_Seq_No);
    // Adds (aReverse: subtracts) the amounts, rounded to three decimals, to the six offsets of
    // the listed cableways; an empty list changes nothing.
    static void OffsetCableways(const QSqlDatabase &aCon, const QList<int> &aCableways, const TCablewayOffset &aOffset,
                                bool aReverse);
    static void UpdateCableRoutedLength(const QSqlDatabase &aCon, int aCWY_Seq_No);
    static bool CablewayTypeIsUsed(const QSqlDatabase &aCon, int aTypeSeqNo);
    static int GetCableCountInCableway(const QSqlDatabase &aCon, int aCWY_Seq_No);
    static int GetSegmentCount(const QSqlDatabase &aCon, int aCWY_Seq_No);
};
