#pragma once
// A segregation (one SEGREGATION row: a class of cables that runs apart, with its sort order and
// cable code), its class operations for single rows, and the lookup cache keyed by the trimmed
// code in its stored letter case. Only construction fills the cache: segregations changed
// elsewhere reach it after the next reset of the caches.
#include "KeyedItem.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <unordered_map>

class TSegregation
{
public:
    int Segregation_seq_no = 0;
    QString Segregation_Code;
    QString Description;
    int CCO_SEQ_NO = -1;
    int Sort_Order = 0;
    QDateTime Inserted_Date;
    QString Inserted_By;
    QDateTime Updated_Date;
    QString Updated_By;
};

class TSegregation_Utils
{
public:
    // Whether two codes name one segregation under the database's rule: letter case and the
    // blanks around them aside (a lane saved as "lv" carries an "LV" cable).
    static bool SameCode(const QString &aCode, const QString &aOtherCode);
    // The code as SameCode compares it: equal for codes SameCode takes as one, for use as a key.
    static QString CodeKey(const QString &aCode);
    static bool SegregationCodeExistsInDb(const QSqlDatabase &aCon, const QString &aSegregationCode);
    // −1 when no segregation has the code.
    static int GetSegregationSeqNo(const QSqlDatabase &AConnection, const QString &aSegrCode);
    // Inserts code and description as they are with sort order and cable code; reads the new key.
    static void SaveNewSegregationCode(const QSqlDatabase &aCon, TSegregation &aSegr);
    // False when the server refuses (nothing shown).
    static bool DeleteSegregation(const QSqlDatabase &aCon, int aSeqNo);
    // "code  description" per segregation in code order, appended to aItems (not cleared).
    static void AddToCombo(const QSqlDatabase &aCon, TKeyedItems &aItems);
};

class TSegregationCache : public std::unordered_map<QString, std::unique_ptr<TSegregation>>
{
public:
    explicit TSegregationCache(const QSqlDatabase &AConnection);

    // Reads the whole table again; a failing read raises and leaves the cache as it was.
    void RefreshCache();
    // The segregation cached under exactly aSeg (letter case and blanks count); raises when none.
    TSegregation &Get(const QString &aSeg) const;
    // The code of the cached segregation with this key; empty when none has it.
    QString GetCodeFromSeqNo(int aSeqNo) const;

private:
    QSqlDatabase FConnection;
};
