#pragma once
// The gateway over the table CABLE: whole rows into TDbCable records, the editable columns of a
// cable, counts, the status signatures with the main status and the two history texts, and the
// single-column writes. Failures are logged with the operation's text and answered with its
// failure value (0 is success for the writers).
#include "DbCable.h"
#include "DbTable.h"
#include "ObjList.h"

#include <QMap>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDbCableTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    // --- rows and counts ----------------------------------------------------------------------
    // A new record from the current row; nullptr at the end of the result.
    std::unique_ptr<TDbCable> GetDbData(const TQvxSQLQuery &AQuery) const;
    // The 16 signature pairs and ST_HIST of the current row into aCable.
    static void UpdateCableStatusData(const TQvxSQLQuery &aQuery, TDbCable &aCable);
    std::unique_ptr<TDbCable> GetBySeqNo(int ATagSeqNo) const;
    bool Exists(int ATagSeqNo) const;
    // Rewrites the editable columns of a cable from aValues (name, type, status, segregation,
    // lengths, electrical values, sheath colour, remarks, method, codes and drum key), only
    // while the row carries the stamp aValues.Modify was loaded with; aValues.Modify takes the
    // new stamp. A name another cable has, a change by someone else since the load: -2 and
    // the reason in the error list.
    int Update(int ATagSeqNo, TDbCableTag &aValues) const;
    // Whether a cable other than aExceptKey, or an equipment, has this name by the rule of
    // TNaturalKey (any letter case). Asked also where the unique key is there, which cannot
    // compare every letter on SQLite and waits for older duplicates to be renamed.
    static bool NameTaken(const QSqlDatabase &aCon, const QString &aName, int aExceptKey = 0);
    TObjList<TDbCable> LoadTable() const;
    // Raises on failure.
    bool UsedRouted(int ATagSeqNo) const;
    int GetCableCount(const QString &ASeg) const;
    int GetCableCountByStatus(const QString &AStatus, const QString &ASeg) const;
    int GetCableCountByType(const QString &AType, const QString &ASeg) const;

    // --- status and history -------------------------------------------------------------------
    // Index of the code among the 21 (exact); 255 when none.
    static int StatusToType(const QString &aCode);
    // Signs (or with aRemove clears) one status, stores the main status and appends the history
    // line, all in one transaction: 0 on success, -2 on failure (nothing written), -5 for a
    // status without signature, -1 when the cable does not exist. Index 0 resets to CR: it
    // clears ROU, writes no history line and passes a failure on as an exception.
    int UpdateStatus(int ATagSeqNo, int aStatusIndex, bool aRemove) const;
    // The same for every cable of aKeys at once, in a fixed number of statements; -1 when one
    // of them does not exist (nothing written).
    int UpdateStatus(const QList<int> &aKeys, int aStatusIndex, bool aRemove) const;
    // Clears every signed status from APP down to ROU, one history line each.
    int ResetStatus(int ATagSeqNo) const;
    // The same for every cable of aKeys; -1 when one of them does not exist (nothing written).
    int ResetStatus(const QList<int> &aKeys) const;
    int UpdateMainStatus(int ATagSeqNo) const;
    int UpdateMainStatus(const QList<int> &aKeys) const;
    QString GetMainStatus(int ATagSeqNo) const;
    QString GetStatusHistBySeqNo(int ATagSeqNo) const;
    int UpdateStatusHist(int ATagSeqNo, const QString &AAction) const;
    int UpdateStatusHist(const QList<int> &aKeys, const QString &AAction) const;
    QString GetOperationStatusHistBySeqNo(int ATagSeqNo) const;
    int UpdateOperationStatusHist(int ATagSeqNo, const QString &AMessage) const;
    // The English text a status's history line carries; empty for a status without signature.
    static QString StatusHistoryText(int aStatusIndex);
    // The workstation's date and time as history lines carry it.
    static QString HistoryDateTime(const QDateTime &aValue);

    // --- single columns ------------------------------------------------------------------------
    // Each writer also for a list of cables at once, in one statement.
    int UpdateMaxLen(int ATagSeqNo, double AMaxLen) const;
    int UpdateMaxLen(const QList<int> &aKeys, double AMaxLen) const;
    int UpdateEstLen(int ATagSeqNo, double AEstLen) const;
    int UpdateEstLen(const QList<int> &aKeys, double AEstLen) const;
    int UpdatePulLen(int ATagSeqNo, double APulLen) const;
    int UpdatePulLen(const QList<int> &aKeys, double APulLen) const;
    int UpdateInstLen(int ATagSeqNo, double AInstLen) const;
    int UpdateInstLen(const QList<int> &aKeys, double AInstLen) const;
    int UpdateRoutedLen(int ATagSeqNo, double ARoutedLen) const;
    int UpdateRoutedLen(const QList<int> &aKeys, double ARoutedLen) const;
    int UpdateTaraFrom(int ATagSeqNo, double AFromTaraLen) const;
    int UpdateTaraFrom(const QList<int> &aKeys, double AFromTaraLen) const;
    int UpdateTaraTo(int ATagSeqNo, double AToTaraLen) const;
    int UpdateTaraTo(const QList<int> &aKeys, double AToTaraLen) const;
    int UpdateTara(int ATagSeqNo, double AFromTaraLen, double AToTaraLen) const;
    int UpdateVoltage(int ATagSeqNo, double AVoltage) const;
    int UpdateVoltage(const QList<int> &aKeys, double AVoltage) const;
    int UpdateCurrent(int ATagSeqNo, double ACurrent) const;
    int UpdateCurrent(const QList<int> &aKeys, double ACurrent) const;
    int UpdateCosPhi(int ATagSeqNo, double ACosPhi) const;
    int UpdateCosPhi(const QList<int> &aKeys, double ACosPhi) const;
    int UpdateStartCosPhi(int ATagSeqNo, double AStartCosPhi) const;
    int UpdateStartCosPhi(const QList<int> &aKeys, double AStartCosPhi) const;
    int UpdateMaxVD(int ATagSeqNo, double AMaxVD) const;
    int UpdateMaxVD(const QList<int> &aKeys, double AMaxVD) const;
    int UpdateMaxStartVD(int ATagSeqNo, double AMaxStartVD) const;
    int UpdateMaxStartVD(const QList<int> &aKeys, double AMaxStartVD) const;
    int UpdateCurrCorrFactor(int ATagSeqNo, double ACurrCorrFactor) const;
    int UpdateCurrCorrFactor(const QList<int> &aKeys, double ACurrCorrFactor) const;
    int UpdateStartCurrentFactor(int ATagSeqNo, double AStartCurrentFactor) const;
    int UpdateStartCurrentFactor(const QList<int> &aKeys, double AStartCurrentFactor) const;
    int UpdateType(int ATagSeqNo, const QString &AType) const;
    int UpdateType(const QList<int> &aKeys, const QString &AType) const;
    int UpdateConnRemark(int ATagSeqNo, const QString &ARemark) const;
    int UpdateSystemNo(int ATagSeqNo, const QString &AFuncSystem) const;
    int UpdateSystemNo(const QList<int> &aKeys, const QString &AFuncSystem) const;
    int UpdateUpdatededBy(int ATagSeqNo) const;
    // AType "TAG", "NODE" or "GLAND"; keys 0 or less are stored as NULL.
    int UpdateFromTo(int ATagSeqNo, const QString &AType, int AFromSeqNo, int AToSeqNo) const;
    int UpdateFromToTag(int ATagSeqNo, int AFromTagSeqNo, int AToTagSeqNo) const;
    int UpdateFromToNode(int ATagSeqNo, int AFromNodeSeqNo, int AToNodeSeqNo) const;
    int UpdateFromToGland(int ATagSeqNo, int AFromGlandSeqNo, int AToGlandSeqNo) const;

    // --- every cable ---------------------------------------------------------------------------
    // The cables whose factor is NULL or 0.
    int SetCurrCorrFactor(double ACurrCorrFactor) const;
    int UpdateCurrCorrFactorAllCables(double ACurrCorrFactor) const;

private:
    using TColumnValues = std::vector<std::pair<QString, QVariant>>;
    // One UPDATE of the cables' columns (of every cable without keys) with the audit pair; with
    // aPrefix a failure is logged under it and answered -2, without it the failure is raised.
    int UpdateColumns(const QString &aPrefix, const std::optional<QList<int>> &aKeys, const TColumnValues &aValues) const;
    void UpdateStamped(int ATagSeqNo, const TColumnValues &aValues, TDbModify &aModify) const;
    QString updateStatement(const TColumnValues &aValues) const;
    static void bindUpdate(TQvxSQLQuery &aQuery, const TColumnValues &aValues);
    int UpdateLength(const QString &aPrefix, const QList<int> &aKeys, const QString &aColumn, double aValue,
                     bool aRound) const;
    int CountCables(const QString &aPrefix, const QString &aColumn, const QString &aValue, const QString &ASeg) const;
    int SignStatus(const QList<int> &aKeys, int aStatusIndex, bool aRemove) const;
    // The read of the key and the signer columns of the cables of aKeys.
    void BindSignedCables(TQvxSQLQuery &aQuery, const QList<int> &aKeys) const;
    // One UPDATE per main status, of the cables listed under it.
    void StoreMainStatuses(const QMap<QString, QList<int>> &aKeysOfStatus) const;
    int ResetToCreated(const QList<int> &aKeys) const;
    void AppendHistory(const QString &aColumn, const QList<int> &aKeys, const QString &aLine) const;
    QString historyAssignment(const QString &aColumn) const;
    // The line, its separator and trim set, and the audit user of a historyAssignment().
    static void bindHistory(TQvxSQLQuery &aQuery, const QString &aLine);
    // " WHERE CABLE_SEQ_NO IN (…)" over the bound list of aKeys.
    void bindKeys(TQvxSQLQuery &aQuery, const QString &aStatement, const QList<int> &aKeys) const;
    QString ReadHistory(const QString &aColumn, int ATagSeqNo) const;
};
