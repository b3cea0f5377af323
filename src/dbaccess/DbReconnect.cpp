#include "DbReconnect.h"

#include "DbError.h"
#include "DbTransaction.h"
#include "PreparedStatementCache.h"
#include "UserAction.h"

#include <QHash>

namespace {
struct TReconnectable
{
    std::function<void()> Reopen;
    bool Lost = false;
    int TriedInAction = -1;   // the user action that last tried to open it again
    int Session = 0;
    bool Reached = true;      // the last try to open it again got through to the server (or none was made)
};

QHash<QString, TReconnectable> &Connections()
{
    thread_local QHash<QString, TReconnectable> byName;
    return byName;
}

// SQLSTATE classes and codes of a session the server ended or never had.
bool IsLostState(const QString &aState)
{
    return aState.startsWith(QLatin1String("08")) || aState == QLatin1String("57P01")
           || aState == QLatin1String("57P02") || aState == QLatin1String("57P03");
}

bool IsLostText(const QString &aText)
{
    static const char *const signs[] = {"server closed the connection", "terminating connection",
                                        "no connection to the server", "connection to server",
                                        "could not send data to server", "could not receive data from server",
                                        "connection not open"};
    for (const char *sign : signs)
        if (aText.contains(QLatin1String(sign), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

QString TDbReconnect::LostText()
{
    return QStringLiteral("The connection to the project database was lost (the server was restarted or the "
                          "connection was dropped). What you entered is kept; Quillon connects again with your next "
                          "action.");
}

QString TDbReconnect::UnreachableText()
{
    return QStringLiteral("The project database server does not answer, so nothing could be read or saved. What "
                          "you entered is kept: try again when the server is back, or open another project "
                          "(File > Open).");
}

void TDbReconnect::Register(const QSqlDatabase &aCon, std::function<void()> aReopen)
{
    Connections().insert(aCon.connectionName(), TReconnectable{std::move(aReopen)});
}

void TDbReconnect::Unregister(const QSqlDatabase &aCon)
{
    Connections().remove(aCon.connectionName());
}

bool TDbReconnect::IsLostConnection(const QSqlDatabase &aCon, const QSqlError &aError)
{
    if (!Connections().contains(aCon.connectionName()))
        return false;
    if (aError.type() == QSqlError::ConnectionError || IsLostState(aError.nativeErrorCode()))
        return true;
    return IsLostText(aError.text());
}

void TDbReconnect::MarkLost(QSqlDatabase aCon)
{
    const auto found = Connections().find(aCon.connectionName());
    if (found == Connections().end())
        return;
    found->Lost = true;
    found->Reached = true;
    // The rest of this action would run on a new session after a part of it failed: the next one opens it.
    found->TriedInAction = TUserAction::Running() ? TUserAction::Generation() : -1;
    TPreparedStatementCache::Release(aCon);
    aCon.close();
    TUserAction::NoteConnectionLost(LostText());
}

bool TDbReconnect::IsLost(const QSqlDatabase &aCon)
{
    const auto found = Connections().constFind(aCon.connectionName());
    return found != Connections().constEnd() && found->Lost;
}

void TDbReconnect::Restore(const QSqlDatabase &aCon)
{
    const auto found = Connections().find(aCon.connectionName());
    if (found == Connections().end() || !found->Lost)
        return;
    const int action = TUserAction::Running() ? TUserAction::Generation() : -1;
    const bool tried = action >= 0 && found->TriedInAction == action;
    if (tried || TDbTransaction::isActive(aCon))
        throw TDbError(TDbErrorKind::Connection, found->Reached ? LostText() : UnreachableText());
    found->TriedInAction = action;
    try {
        found->Reopen();
    } catch (const std::exception &error) {
        found->Reached = false;
        TUserAction::NoteConnectionLost(UnreachableText());
        throw TDbError(TDbErrorKind::Connection, UnreachableText(), QString::fromUtf8(error.what()));
    }
    found->Lost = false;
    found->Reached = true;
    ++found->Session;
    TPreparedStatementCache::Enable(aCon);
    TUserAction::ConnectionRestored();
}

int TDbReconnect::Session(const QSqlDatabase &aCon)
{
    const auto found = Connections().constFind(aCon.connectionName());
    return found == Connections().constEnd() ? 0 : found->Session;
}
