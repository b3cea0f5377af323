#pragma once
// A cable drum (one DRUM row: cable of one cable type and a length) and its class operations:
// look-up, search by name, description, type, the cables on it, status and fill, the three
// status stamps, and the lengths taken from the cable types. Database errors raise.
#include "ObjList.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TQvxSQLQuery;

// The search and stamp codes of the drum statuses.
enum TDrumStatus : qint8 { dsAll = -1, dsOpen = 0, dsClosed = 1, dsReleased = 2, dsFinished = 3 };

class TDrum
{
public:
    int DRUM_SEQ_NO = 0;
    QString DRUM_NAME;
    QString DESCRIPTION;
    QString CABLE_TYPE;
    double LENGTH = 0;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;
    QDateTime ST_CLOSED_DATE;
    QString ST_CLOSED;
    QDateTime ST_RELEASED_DATE;
    QString ST_RELEASED;
    QDateTime ST_FINISHED_DATE;
    QString ST_FINISHED;
    // Working totals while drums are generated for cables; 0 after loading, never stored.
    double RoutedLen = 0;
    double RoutedTaraLen = 0;
    QString Remark;

    // Finished, else Released, else Closed (by the first stamp that is set), else Open.
    TDrumStatus Status() const;
    QString StatusText() const;
    // Inserts the drum as open (name and description trimmed) and reads its new key. A negative
    // length is refused before anything is written.
    void SaveNew(const QSqlDatabase &aCon);
    // Name, description, type, length and remark of the row with DRUM_SEQ_NO, only while the
    // row carries the UPDATED_DATE/UPDATED_BY it was loaded with: a change by someone else
    // since is refused, naming who and when; the drum takes the new stamp.
    void Update(const QSqlDatabase &aCon);
};

class TDrum_Utils
{
public:
    // The condition on a drum aliased "dr" that its states give for one of dsOpen, dsClosed,
    // dsReleased and dsFinished; empty for any other.
    static QString StatusCondition(qint8 aStatus);
    // Nothing when the drum or its cable type has no row.
    static std::unique_ptr<TDrum> GetDrum(const QSqlDatabase &aCon, int aSeqNo);
    static bool DrumExistsInDb(const QSqlDatabase &aCon, const QString &aName);
    // Refused by the server while cables are on the drum.
    static void DeleteDrum(const QSqlDatabase &aCon, int aDRUM_SEQ_NO);
    // The drum search, unopened, for the caller to open: name and description prefixes, the
    // cable type, a text inside the names of the drum's cables, the status (dsAll: any) and
    // with aOverfilledOnly only drums whose cables (routed plus both tara lengths, plus the
    // type's margin) need more than the drum holds. By drum name.
    static std::unique_ptr<TQvxSQLQuery> GetDrumSearchQuery(const QSqlDatabase &aCon, const QString &aDrumName,
                                                            const QString &aDescription, const QString &aCableType,
                                                            const QString &aCablesOnDrum, qint8 aStatus,
                                                            bool aOverfilledOnly);
    static TObjList<TDrum> LoadDrums(const QSqlDatabase &aCon, const QString &aDrumName, const QString &aDescription,
                                     const QString &aCableType, const QString &aCablesOnDrum, qint8 aStatus,
                                     bool aOverfilledOnly);
    // Sets (stamps with the user and the time) or clears one stamp: 1 closed, 2 released,
    // 3 finished; any other code is refused before anything is written.
    static void UpdateStatus(const QSqlDatabase &aCon, int aDrumSeqNo, int aStatus, bool aSet);
    // LENGTH := MAX_DRUM_LENGTH of the drum's cable type, for the drums of aCableType (all when
    // empty); fails as a whole when a drum's type has no row.
    static void UpdateDrumLengths(const QSqlDatabase &aCon, const QString &aCableType);

private:
    static std::unique_ptr<TDrum> ReadDrum(const TQvxSQLQuery &aQuery);
};
