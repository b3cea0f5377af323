#pragma once
// A cableway type (one CABLEWAY_TYPE row: shape, size, span, load and the default factors of new
// segments), its class operations for single rows, and the lookup cache keyed by CWT_SEQ_NO.
// The cableway type editor keeps the cache current itself; its audit columns carry the client's
// clock, stamped from the record.
#include "KeyedItem.h"
#include "ObjList.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>

class TQvxSQLQuery;

class TCableWayType
{
public:
    int CWT_SEQ_NO = 0;
    QString CWT_NAME;
    QString CWT_DESCRIPTION;
    int CWT_SHAPE_SEQ_NO = -1;
    float CWT_WIDTH = 0;
    float CWT_DEPTH = 0;
    float CWT_DIAMETER = 0;
    float CWT_FRAME_WIDTH = 0;
    float CWT_FRAME_DEPTH = 0;
    int CWT_FRAME_COUNT = 0;
    float CWT_NORMAL_SPAN = 0;
    float CWT_NORMAL_LOAD = 0;
    float CWT_DEF_FILL_FACTOR = 0;
    float CWT_DEF_WEIGHT_FACTOR = 0;
    QDateTime CWT_INSERTED_DATE;
    QString CWT_INSERTED_BY;
    QDateTime CWT_UPDATED_DATE;
    QString CWT_UPDATED_BY;
};

class TCableWayTypeUtils
{
public:
    // By name; an empty filter lists all, one holding "%" matches with LIKE, any other exactly.
    static TObjList<TCableWayType> LoadAllCableWayTypes(const QSqlDatabase &AConnection,
                                                        const QString &CableWayTypeFilter);
    // Every column but the key from the record, the audit pairs included (an unset date or user
    // is stamped now by CurrentDbUserId); reads the new key into CWT_SEQ_NO.
    static void SaveNewCablewayType(const QSqlDatabase &AConnection, TCableWayType &ACwt);
    static void UpdateCableWayType(const QSqlDatabase &AConnection, const TCableWayType &ACwt);
    // Neither delete asks whether a cableway uses the type: the editor asks first.
    static void DeleteCableWayType(const QSqlDatabase &AConnection, const TCableWayType &ACwt);
    // False when the server refuses (nothing shown).
    static bool DeleteCableWayType(const QSqlDatabase &AConnection, int aSeqNo);
    // −1 when no type has the name.
    static int GetCablewayTypeSeqNo(const QSqlDatabase &AConnection, const QString &ACWT_NAME);
    static bool DoesCablewayTypeName_Exists(const QSqlDatabase &AConnection, const QString &ACWT_NAME);
    // Never filled in: raises TNotImplementedError at once.
    [[noreturn]] static void UpdateCableways_ForChangeOfCWT_SPEC_For_CableWayType();

    // One row of a query over CABLEWAY_TYPE.
    static std::unique_ptr<TCableWayType> ReadRow(const TQvxSQLQuery &aQuery);
};

class TCableWayTypeCache : public std::unordered_map<int, std::unique_ptr<TCableWayType>>
{
public:
    explicit TCableWayTypeCache(const QSqlDatabase &AConnection);

    // Reads the whole table again; a failing read raises and leaves the cache as it was.
    void RefreshCache();
    // The item's key is its CWT_SEQ_NO.
    TKeyedItems AddToCombo() const;

private:
    QSqlDatabase FConnection;
};
