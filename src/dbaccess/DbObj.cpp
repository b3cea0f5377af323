/*
 * Opens, prepares and closes the project connection and runs plain statements on it. DbConnect
 * first drops the old connection, then lets the link's engine choose the opener; each opener fills
 * m_con under this object's own connection name and sends its session settings. A failure after
 * the connection was added goes through fail or runSetup, which leave nothing open before they
 * raise. Queries made here share m_con, so they must be gone before Disconnect removes it. A lost
 * PostgreSQL session is opened again in place by a callback registered with TDbReconnect.
 */
#include "DbObj.h"

#include "CableStatus.h"
#include "CredentialsPrompt.h"
#include "DbCableTagTable.h"
#include "DbCableWireTable.h"
#include "DbConnTable.h"
#include "DbNodeTable.h"
#include "DbQvxCableRouteTable.h"
#include "DbQvxSegmentsCADTable.h"
#include "DbQvxSegmentsTable.h"
#include "PreparedStatementCache.h"
#include "DbReconnect.h"
#include "DbTable.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "StringUtils.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QUrl>

namespace {
// Marks the driver of a connection that was opened for reading only.
constexpr const char *kReadOnlyProperty = "quillonReadOnly";

QString newConnectionName()
{
    // Qt keeps connections in one process-wide list by name, and adding a name twice replaces the
    // first. The counter gives each TDbObj its own: quillon_project_1, then quillon_project_2.
    static QAtomicInt counter;
    return QStringLiteral("quillon_project_%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString linkCaption(const TDBSQLConnection &aLink)
{
    return aLink.name().isEmpty() ? aLink.Database() : aLink.name();
}

// The libpq sslmode of a link's two encryption settings.
QString sslMode(const TDBSQLConnection &aLink)
{
    // Without Encrypt, "prefer" still uses TLS when the server offers it and goes on unencrypted
    // otherwise. "verify-full" also checks the certificate and the host name, which "require" does
    // not demand.
    if (!aLink.Encrypt())
        return QStringLiteral("prefer");
    return aLink.TrustServerCertificate() ? QStringLiteral("require") : QStringLiteral("verify-full");
}

QString cellText(const QVariant &aValue)
{
    // NULL and an empty text look the same in a display row. Date-times are cut to whole seconds.
    if (aValue.isNull())
        return {};
    if (aValue.metaType().id() == QMetaType::QDateTime)
        return aValue.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return aValue.toString();
}
} // namespace

TDbObj::TDbObj()
    : m_connectionName(newConnectionName())
{
    for (int i = 0; i < kCableStatusCount; ++i) {
        // The texts have one entry more in front than the codes, so code 0 goes with text 1; both
        // lists must stay in step this way.
        CableStatusList.CodeList << CableStatusCodes().at(i);
        CableStatusList.DescList << CableStatusTexts().at(i + 1);
    }
    ShowDbErrors = true;
}

TDbObj::~TDbObj()
{
    Disconnect();
}

bool TDbObj::Connected() const
{
    // A lost session may have a closed connection after a failed reopening. It still counts as
    // connected, so that the project is not taken for closed.
    return m_con.isOpen() || (m_con.isValid() && TDbReconnect::IsLost(m_con));
}

bool TDbObj::SessionLost() const
{
    return m_con.isValid() && TDbReconnect::IsLost(m_con);
}

void TDbObj::Disconnect()
{
    if (m_con.isValid()) {
        // What others keep for this connection is released first, while m_con still identifies it
        // and before the driver closes.
        TDbReconnect::Unregister(m_con);
        TDbTransaction::forget(m_con);
        TPreparedStatementCache::Release(m_con);
        m_con.close();
    }
    // removeDatabase expects that no QSqlDatabase copy is in use any more, so the member is
    // emptied before the name is removed. A second call finds nothing to remove and only clears
    // the fields.
    m_con = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
    m_linkName.clear();
    m_readOnly = false;
}

bool TDbObj::IsReadOnlyConnection(const QSqlDatabase &aCon)
{
    // The mark sits on the driver, which all copies of a QSqlDatabase share, so a bare connection
    // can be asked without its TDbObj. A driver that never got the mark, as after openPostgres,
    // answers false.
    return aCon.driver() && aCon.driver()->property(kReadOnlyProperty).toBool();
}

void TDbObj::fail(const TDbError &aError)
{
    // Callers build the error from lastError and let go of their queries before they come here,
    // because the connection is gone after this.
    Disconnect();
    throw aError;
}

void TDbObj::DbConnect(const TDBSQLConnection &aDBConn)
{
    // Runs before the engine is looked at, so even a refused SQL Server link leaves the former
    // project closed.
    Disconnect();
    switch (aDBConn.engine()) {
    case TLinkEngine::SqlServer:
        throw TDbError(TDbErrorKind::Unsupported,
                       QStringLiteral("The project \"%1\" is a SQL Server database (server %2), which this version "
                                      "of Quillon cannot open. Only SQLite and PostgreSQL projects can be opened.")
                           .arg(linkCaption(aDBConn), aDBConn.Server()));
    case TLinkEngine::SQLite:
        openSqlite(aDBConn);
        break;
    case TLinkEngine::PostgreSQL:
        openPostgres(aDBConn);
        break;
    }
    // Reached only with an open and prepared connection, since both openers raise otherwise. The
    // link name is set last and stays empty after a failed attempt.
    TPreparedStatementCache::Enable(m_con);
    m_linkName = aDBConn.name();
}

void TDbObj::runSetup(const QString &aSql)
{
    QSqlQuery query(m_con);
    if (!query.exec(aSql)) {
        const TDbError error = DbErrorFromSql(QStringLiteral("The project database could not be prepared for use."),
                                              query.lastError(), aSql);
        // The error text is already copied; the query lets go of the connection here because fail
        // removes it.
        query = QSqlQuery();
        fail(error);
    }
    while (query.next()) {
    }
}

void TDbObj::openSqlite(const TDBSQLConnection &aLink)
{
    // The file is tested before a connection exists, so this error is raised directly and needs no
    // fail.
    const QString path = aLink.Database();
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || !file.isFile())
        throw TDbError(TDbErrorKind::Connection,
                       QStringLiteral("The project file of \"%1\" was not found: %2").arg(linkCaption(aLink), path));
    m_con = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // mode=rw: never create a file in place of a missing one.
    m_con.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                          + QStringLiteral("?mode=rw"));
    // Without QSQLITE_OPEN_URI the "?mode=rw" would be taken as part of a file name. The waiting
    // time is in milliseconds and read at opening, so a later change of SqliteBusyTimeoutMs counts
    // from the next DbConnect.
    m_con.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(SqliteBusyTimeoutMs));
    if (!m_con.open()) {
        const QSqlError error = m_con.lastError();
        fail(DbErrorFromSql(QStringLiteral("The project file of \"%1\" could not be opened: %2").arg(linkCaption(aLink), path),
                            error));
    }
    // SQLite keeps this setting per connection, not in the file, so it must be sent at every
    // opening.
    runSetup(QStringLiteral("PRAGMA foreign_keys = ON"));
    runSetup(QStringLiteral("PRAGMA synchronous = FULL"));
    // Reads the file's header: a file that is no database fails here, not at the first gateway.
    runSetup(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    // A write needs the file and, for its journal, the folder.
    m_readOnly = !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable() || !sqliteWrites();
    // Keeps the answer where IsReadOnlyConnection finds it; m_readOnly serves those who hold the
    // TDbObj.
    m_con.driver()->setProperty(kReadOnlyProperty, m_readOnly);
}

// Whether the engine lets this connection write: a header write that is rolled back at once.
// Only the engine's own "read-only" answer counts; a busy file is no read-only one.
bool TDbObj::sqliteWrites()
{
    QSqlQuery query(m_con);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return true;
    // The version found is the one written back: a file with user_version 3 gets 3 again, so the
    // trial would change no value even without the rollback.
    const int version = query.value(0).toInt();
    query.finish();
    // Asks for the write lock at once and may wait for the busy timeout. Without the lock nothing
    // was tried, and the connection counts as writable.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    const bool written = query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    // Taken before the ROLLBACK, whose own result would replace it.
    const QSqlError error = query.lastError();
    query.exec(QStringLiteral("ROLLBACK"));
    return written || !IsReadOnlyError(error);
}

void TDbObj::openPostgres(const TDBSQLConnection &aLink)
{
    QString userName;
    QString password;
    // With the operating-system login both stay empty. Otherwise the user is asked only when the
    // name or the password is missing and a prompt is set; an empty password alone is not refused
    // here but left to the server.
    if (!aLink.UseWindowsAuth()) {
        userName = aLink.UserName();
        password = aLink.Password();
        if ((userName.isEmpty() || password.isEmpty()) && CredentialsPrompt()
            && !CredentialsPrompt()->askCredentials(linkCaption(aLink), aLink.Server(), userName, password))
            throw TDbError(TDbErrorKind::Connection,
                           QStringLiteral("The logon to the project \"%1\" was cancelled.").arg(linkCaption(aLink)));
        // An empty name would log on as the operating-system user, who is not the one meant.
        if (userName.isEmpty())
            throw TDbError(TDbErrorKind::Connection,
                           QStringLiteral("The project \"%1\" logs on to its server with a user name, and none is given.")
                               .arg(linkCaption(aLink)));
    }
    m_con = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_con.setHostName(aLink.Server());
    m_con.setPort(aLink.Port());
    m_con.setDatabaseName(aLink.Database());
    m_con.setUserName(userName); // empty only with the operating-system login (peer)
    m_con.setPassword(password);
    m_con.setConnectOptions(QStringLiteral("connect_timeout=10;sslmode=%1").arg(sslMode(aLink)));
    if (!m_con.open()) {
        const QSqlError error = m_con.lastError();
        fail(TDbError(TDbErrorKind::Connection,
                      QStringLiteral("Could not connect to the project \"%1\" (database %2 on %3).")
                          .arg(linkCaption(aLink), aLink.Database(), aLink.Server()),
                      error.text().trimmed()));
    }
    for (const QString &statement : postgresSessionSetup())
        runSetup(statement);
    // Registered only after the session is prepared. The callback holds this object, so Disconnect
    // has to unregister it before the object goes.
    TDbReconnect::Register(m_con, [this] { reopenPostgres(); });
}

QStringList TDbObj::postgresSessionSetup()
{
    QStringList statements{QStringLiteral("SET DateStyle TO ISO")};
    // LOCALTIMESTAMP then gives the workstation's local time, as bound date-times are.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // SET takes no bound parameters, so the zone goes in as a literal, for example
    // 'Europe/Berlin'. With an empty or unknown zone the session keeps the server's setting.
    if (!zone.isEmpty() && QTimeZone(zone.toUtf8()).isValid())
        statements << QStringLiteral("SET TIME ZONE ") + TextLiteral(zone);
    return statements;
}

// The same server, database and logon as the first open; the link is not asked again.
void TDbObj::reopenPostgres()
{
    // Works on the same m_con, which still holds host, user and password. Failures are raised
    // without fail, so the connection stays registered under its name and can be tried again.
    m_con.close();
    if (!m_con.open())
        throw TDbError(TDbErrorKind::Connection, QStringLiteral("The project database could not be opened again."),
                       m_con.lastError().text().trimmed());
    for (const QString &statement : postgresSessionSetup()) {
        QSqlQuery query(m_con);
        if (!query.exec(statement)) {
            const QString reason = query.lastError().text().trimmed();
            // A session with only part of its settings must not be used, so it is closed again,
            // after the query has let go of it.
            query = QSqlQuery();
            m_con.close();
            throw TDbError(TDbErrorKind::Connection, QStringLiteral("The project database could not be prepared again."),
                           reason);
        }
    }
}

std::unique_ptr<TQvxSQLQuery> TDbObj::CreateQuery() const
{
    return std::make_unique<TQvxSQLQuery>(m_con);
}

std::unique_ptr<TQvxSQLQuery> TDbObj::CreateQuery(const QSqlDatabase &aCon)
{
    return std::make_unique<TQvxSQLQuery>(aCon);
}

std::unique_ptr<TQvxSQLQuery> TDbObj::ReturnQuery(const QString &SQLStr) const
{
    auto query = CreateQuery();
    query->setSql(SQLStr);
    query->open();
    return query;
}

bool TDbObj::RunQuery(const QString &SQLStr) const
{
    auto query = CreateQuery();
    query->setSql(SQLStr);
    query->exec();
    return true;
}

void TDbObj::ReturnDataQuery(const QString &SQLStr, QStringList &QueryResult, int NoOfFields, TQvxSQLQuery *q) const
{
    // Keeps a query made here alive until the rows are read; a query passed in as q stays with the
    // caller and ends up behind its last row.
    std::unique_ptr<TQvxSQLQuery> own;
    TQvxSQLQuery *query = q;
    if (!query) {
        own = CreateQuery();
        query = own.get();
    }
    query->setSql(SQLStr);
    query->open();
    // With 5 fields in the result, -1 gives 5, 3 gives 3 and 9 gives 5.
    const int fields = NoOfFields < 0 ? query->fieldCount() : qMin(NoOfFields, query->fieldCount());
    QStringList header;
    for (int i = 0; i < fields; ++i)
        header << query->fieldName(i);
    // Written even when no row follows, and added behind whatever QueryResult already holds.
    QueryResult << header.join(QLatin1Char('#'));
    for (; !query->eof(); query->next()) {
        QStringList row;
        for (int i = 0; i < fields; ++i)
            row << cellText(query->value(i));
        QueryResult << JoinDisplayRow(row);
    }
}

// These are defined here because Table needs the complete gateway classes, which the header only
// declares.
TDbQvxCableRouteTable &TDbObj::QvxCableRoute() { return Table<TDbQvxCableRouteTable>(); }
TDbCableTagTable &TDbObj::CableTag() { return Table<TDbCableTagTable>(); }
TDbCableWireTable &TDbObj::CableWire() { return Table<TDbCableWireTable>(); }
TDbConnTable &TDbObj::Conn() { return Table<TDbConnTable>(); }
TDbSegmentTable &TDbObj::Segment() { return Table<TDbSegmentTable>(); }
TDbQvxSegmentsTable &TDbObj::QvxSegments() { return Table<TDbQvxSegmentsTable>(); }
TDbQvxSegmentsCADTable &TDbObj::QvxSegmentsCAD() { return Table<TDbQvxSegmentsCADTable>(); }
TDbNodeTable &TDbObj::Node() { return Table<TDbNodeTable>(); }
