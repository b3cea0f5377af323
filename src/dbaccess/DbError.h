#pragma once
// The one error type of the database layer: every failure of Qt SQL (prepare, exec, fetch,
// connect) becomes a TDbError, so gateways catch one type and report its text.
#include <QSqlError>
#include <QString>
#include <stdexcept>

enum class TDbErrorKind {
    Statement,      // the server or the driver refused a statement
    Duplicate,      // a unique index refused a second row with the same key
    Changed,        // the row was changed by another session since it was loaded
    Connection,     // the database could not be reached or the login was refused
    InUse,          // the project file is locked by another program
    NotAProject,    // the file or database is not a project database
    Unsupported,    // a link to an engine this program cannot open
    Parameter,      // a statement has no parameter of the given name
    Conversion,     // a field value could not be converted
    Usage           // the program used the layer wrongly (e.g. no transaction open)
};

class TDbError : public std::runtime_error
{
public:
    TDbError(TDbErrorKind aKind, const QString &aMessage, const QString &aDriverText = {},
             const QString &aStatement = {});

    TDbErrorKind kind() const { return m_kind; }
    // The text shown to the user: the message, then the driver's own words when there are any.
    QString message() const { return m_message; }
    QString driverText() const { return m_driverText; }
    QString statement() const { return m_statement; }

private:
    TDbErrorKind m_kind;
    QString m_message;
    QString m_driverText;
    QString m_statement;
};

// A TDbError for a failed Qt SQL call: a locked SQLite file, a file that is no database, a row
// refused by a unique index and a lost or refused connection get their own kind and a plain
// message; aWhat says what failed.
TDbError DbErrorFromSql(const QString &aWhat, const QSqlError &aError, const QString &aStatement = {});

// Whether the engine refused a write because the database can only be read.
bool IsReadOnlyError(const QSqlError &aError);

// Whether aError is a TDbError of that kind (for catch sites that hold a std::exception).
bool IsDbErrorOfKind(const std::exception &aError, TDbErrorKind aKind);
