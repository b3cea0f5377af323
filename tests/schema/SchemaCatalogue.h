#pragma once
// The expected schema (read from the transcription in expected_schema.txt) and the schema an
// engine actually holds (read from its own catalogue), both in one neutral form so that they
// compare with QCOMPARE. Names are compared in upper case: PostgreSQL folds bare names.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TCatColumn
{
    QString name;
    QString type;        // the engine's own type name, as the catalogue spells it
    bool notNull = false;
    bool identity = false;
    QString defaultValue; // without quotes and casts; empty when none
    bool operator==(const TCatColumn &) const = default;
};

struct TCatForeignKey
{
    QString column;
    QString refTable;
    QString refColumn;
    QString name; // empty where the schema gives none
    bool operator==(const TCatForeignKey &) const = default;
    bool operator<(const TCatForeignKey &o) const { return column < o.column; }
};

struct TCatIndex
{
    QString name;
    bool unique = false;
    QString column;
    bool operator==(const TCatIndex &) const = default;
    bool operator<(const TCatIndex &o) const { return name < o.name; }
};

struct TCatTable
{
    QString name;
    QList<TCatColumn> columns;
    QStringList primaryKey;
    QStringList uniqueColumns; // single-column unique constraints (not indexes)
    QList<TCatForeignKey> foreignKeys;
    QList<TCatIndex> indexes;
};

// A check in words: "COL not empty" or "COL from LOW to HIGH".
struct TExpCheck
{
    QString column;
    bool notEmpty = false;
    double low = 0;
    double high = 0;
};

struct TExpColumn
{
    QString name;
    QString sqlServerType; // nvarchar(50), int, float, datetime2(3), ...
    int textLength = -1;   // nvarchar(n): n; nvarchar(max): 0; other types: -1
};

struct TExpTable
{
    TCatTable table; // what the engine must show, for the engine the schema was read for
    QList<TExpColumn> columns;
    QList<TExpCheck> checks;
};

struct TExpectedSchema
{
    QMap<QString, TExpTable> tables;      // by upper-case name
    QMap<QString, QStringList> views;     // view name -> column names in order
};

// Reads the transcription and renders the types for the engine (QSQLITE or QPSQL rules).
TExpectedSchema ReadExpectedSchema(const QString &aFile, bool aPostgres);

QStringList CatalogueTables(const QSqlDatabase &aDb);
QStringList CatalogueViews(const QSqlDatabase &aDb);
TCatTable CatalogueTable(const QSqlDatabase &aDb, const QString &aTable);
QStringList CatalogueViewColumns(const QSqlDatabase &aDb, const QString &aView);
// The text columns of a SQLite table that are declared COLLATE NOCASE.
QStringList SQLiteNoCaseColumns(const QSqlDatabase &aDb, const QString &aTable);

// A plain-text picture of the whole schema (tables, columns, keys, indexes, views), for
// comparing two databases with one QCOMPARE.
QString CatalogueDump(const QSqlDatabase &aDb);
