#pragma once
// Brings a project database to the schema version this program works on, block by block from
// the upgrade script it carries. Each block and the version row that records it land in one
// transaction: a block that fails leaves the database at the last block that finished, whole.
// A newer database, or one that is not a project at all, is refused and left untouched.
#include "DbModify.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

class TDbUpgrader
{
public:
    static constexpr int ExpectedVersion = 50;

    // aUserId: the user recorded in the version row; by default the logged-on one.
    TDbUpgrader(const QSqlDatabase &aConnection, bool aHasAdminRights, bool aConfirmUpdate,
                const QString &aUserId = CurrentDbUserId);

    // True when the database is (now) at ExpectedVersion; then the unique keys it lacks are made
    // (TSchemaUniqueKeys), and duplicates that prevent one are reported. Questions, refusals and failures
    // reach the user through UserInterface(); with confirmation off nothing is asked or shown
    // except a failure.
    bool ValidateDbVersion();

    // The version in MESSAGE row 0; nothing (and the reason in aError) when the database holds
    // no readable version, which means it is not a project database.
    static std::optional<int> ReadVersion(const QSqlDatabase &aCon, QString *aError = nullptr);

private:
    void ensureCurrentViews();
    void ensureUniqueKeys();
    void ensureReadIndexes();
    bool upgradeFrom(int aVersion);
    bool runBlock(int aBlock);
    void beginBlock();
    bool versionReached(int aBlock);
    void setVersion(int aBlock);

    QSqlDatabase FConnection;
    bool FHasAdminRight;
    bool FConfirmUpdate;
    QString FUserId;
    QStringList UpgradeList;
};
