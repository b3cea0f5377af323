#pragma once
// A cable type (one CABLE_TYPE row: a purchasable cable with supplier and drum data, pointing to
// one specification), its class operations for single rows, and the lookup cache keyed by the
// type's name trimmed and upper-cased, so that "abc", " Abc" and "ABC" find the same type.
#include "KeyedItem.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>

class TCable_Type
{
public:
    int Cable_Type_Seq_No = 0;
    QString Cable_Type;
    QString Description;
    QString Supplier;
    QString Supp_Type_No;
    int Cable_Spec_Seq_No = 0;
    QString Article_Number;
    QDateTime Inserted_Date;
    QString Inserted_By;
    QDateTime Updated_Date;
    QString Updated_By;
    float Max_drum_length = 0;
    float Drum_length_margin_pct = 0;

    // Name, description, supplier, supplier's number and article number exactly, and the
    // specification; key, drum values and audit not compared.
    bool EqualTo(const TCable_Type &aCable_Type) const;
};

class TCable_Type_Utils
{
public:
    static bool CableTypeExistsInDb(const QSqlDatabase &aCon, const QString &aType);
    // −1 when no type has the name.
    static int GetCableTypeSeqNo(const QSqlDatabase &aCon, const QString &aType);
    static std::unique_ptr<TCable_Type> GetCableTypeFromDb(const QSqlDatabase &aCon, int aSeqNo);
    // Inserts the type (texts as they are) and reads the new key into Cable_Type_Seq_No.
    static void SaveNewCableType(const QSqlDatabase &aCon, TCable_Type &aType);
    // False when the server refuses (nothing shown).
    static bool DeleteCableType(const QSqlDatabase &AConnection, int aSeqNo);
};

// All cable types in memory, owned by the cache, keyed by the trimmed upper-case name; the
// cached record's Cable_Type keeps the name as the code table spells it (trimmed).
class TCable_TypeCache : public std::unordered_map<QString, std::unique_ptr<TCable_Type>>
{
public:
    explicit TCable_TypeCache(const QSqlDatabase &AConnection);

    // The key under which a name is cached.
    static QString KeyOf(const QString &aName);
    // Reads the whole table again; a failing read raises and leaves the cache as it was. Of two
    // names that differ only by blanks or letter case the first is kept and the second reported.
    void RefreshCache();
    // The type of this name in any letter case and with blanks around; raises when there is none.
    TCable_Type &Get(const QString &aCT) const;
    // The item's key is its Cable_Type_Seq_No.
    TKeyedItems AddToCombo() const;

private:
    QSqlDatabase FConnection;
};
