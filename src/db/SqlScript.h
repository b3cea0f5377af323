#pragma once
// The script runner: SQL scripts carried as Qt resources, one set per engine, split into
// statements and run in order on a connection. Creation scripts end each statement with a line
// holding only GO; upgrade scripts hold blocks "##N" ... "##N" whose statements are separated by
// empty lines. Neither form needs an SQL parser, so a statement may hold ";" or "--" freely.
#include "SqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A script the program should carry but does not.
class TScriptResourceError : public std::runtime_error
{
public:
    explicit TScriptResourceError(const QString &aName);
};

class TSqlScript
{
public:
    // The resource path of a script of the engine's set ("create.sql", "upgrade.sql", ...), or of
    // a script both engines share when aEngine is empty.
    static QString resourcePath(std::optional<TDbEngine> aEngine, const QString &aFile);
    // The text of a carried script; raises TScriptResourceError when it is not there.
    static QString readResource(const QString &aPath);

    // The statements of a creation script: the text between lines holding only GO, without
    // comment lines ("--" first on the line); empty batches are dropped.
    static QStringList splitBatches(const QString &aText);
    // The lines of an upgrade script, each trimmed of blanks at both ends.
    static QStringList upgradeLines(const QString &aText);
    // The statements of block aBlock of an upgrade script; nothing when the block is missing.
    static std::optional<QStringList> blockStatements(const QStringList &aLines, int aBlock);

    // Runs each statement on aCon in order; the first one refused raises TDbError.
    // aStep is called after each statement (progress).
    template <class Step>
    static void run(const QSqlDatabase &aCon, const QStringList &aStatements, Step &&aStep)
    {
        for (const QString &statement : aStatements) {
            exec(aCon, statement);
            aStep();
        }
    }
    static void run(const QSqlDatabase &aCon, const QStringList &aStatements)
    {
        run(aCon, aStatements, [] {});
    }
    // Runs one statement; raises TDbError (with the statement) when it is refused.
    static void exec(const QSqlDatabase &aCon, const QString &aStatement);
};
