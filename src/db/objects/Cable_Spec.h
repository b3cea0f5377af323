#pragma once
// A cable specification (one CABLE_SPEC row: groups, wires, cross-section, screens, sizes, weight
// and electrical data), its class operations for single rows, and the lookup cache of the whole
// table keyed by CABLE_SPEC_SEQ_NO that lists, grids, reports and the route finder read.
#include "KeyedItem.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>

class TCable_Spec
{
public:
    int Cable_Spec_Seq_No = 0;
    QString Cable_Spec_Code;
    QString Description;
    int Nbr_Groups = 0;
    int Nbr_Wires = 0;
    float Cross_Sec_Size = 0;
    QString Wire_Color_Code;
    int Commen_Scr = 0;
    int Ind_Scr = 0;
    double Block_Width = 0;
    double Block_Depth = 0;
    double O_diam = 0;
    double U_diam = 0;
    double Weight = 0;
    float Current_Rating = 0;
    float Max_Temp = 0;
    double Resistance_80 = 0;
    double Spacing = 0;
    double Reactance = 0;
    double Temp_Co = 0;
    qint8 Installation_Reference_Method = -1;
    QString Inserted_By;
    QDateTime Inserted_Date;
    QString Updated_By;
    QDateTime Updated_Date;

    std::unique_ptr<TCable_Spec> Copy() const;
    // Texts exactly, integers equal, floating fields within 0.0001; key and audit not compared.
    bool EqualTo(const TCable_Spec &aCable_Spec) const;
    // "4x1x2.50": groups, wires and the cross-section with 2 decimals in the user's locale.
    QString GetDimensionAsStr() const;
    // Inserts the row (texts trimmed) and reads the new key into Cable_Spec_Seq_No.
    void SaveNewToDatabase(const QSqlDatabase &aConnection);
    // Every data column of the row with this key; the update stamp by the server's clock.
    void UpdateDatabase(const QSqlDatabase &aConnection) const;
    // False, and nothing deleted, while a cable type refers to the specification. The cache is
    // not touched: the caller removes its entry.
    bool RemoveFromDatabase(const QSqlDatabase &aConnection) const;
};

class TCable_Spec_Utils
{
public:
    static bool CableSpecExistsInDb(const QSqlDatabase &aCon, const QString &aSpec_code);
    // The record's code is aCode as given; audit fields stay empty. Null when there is none.
    static std::unique_ptr<TCable_Spec> GetCableSpecFromDb(const QSqlDatabase &aCon, const QString &aCode);
    static std::unique_ptr<TCable_Spec> GetCableSpecFromDb(const QSqlDatabase &aCon, int aSeqNo);
    // No test for cable types that still use it; false when the server refuses (nothing shown).
    static bool DeleteCableSpec(const QSqlDatabase &aCon, int aSeqNo);
};

// All specifications in memory, owned by the cache, keyed by Cable_Spec_Seq_No.
class TCable_SpecCache : public std::unordered_map<int, std::unique_ptr<TCable_Spec>>
{
public:
    // Fills the cache at once.
    explicit TCable_SpecCache(const QSqlDatabase &AConnection);

    // Reads the whole table again. A failing read raises and leaves the cache as it was.
    void RefreshCache();
    // Some cached code equals aCode without regard to letter case.
    bool CableSpecCodeExists(const QString &aCode) const;
    // The cached specification with exactly this code; raises "Cable Spec Code: ... not found?".
    TCable_Spec &GetFromCableSpecCode(const QString &aCable_Spec_Code) const;
    // The item's key is its Cable_Spec_Seq_No.
    TKeyedItems AddToCombo() const;

private:
    QSqlDatabase FConnection;
};
