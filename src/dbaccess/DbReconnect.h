#pragma once
// A connection to a database server can be lost while the program runs (the server restarted,
// an idle timeout, a firewall, an administrator ended the session). The statement that meets the
// loss fails with one plain message and the connection is closed; the next user action opens it
// again with the same link before its first statement, and outside a transaction only, so that
// no write lands half in a lost transaction and half outside one.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

class TDbReconnect
{
public:
    // What the person is told.
    static QString LostText();
    static QString UnreachableText();

    // aReopen opens the closed connection again and prepares its session; raises when it cannot.
    static void Register(const QSqlDatabase &aCon, std::function<void()> aReopen);
    static void Unregister(const QSqlDatabase &aCon);

    // Whether aError tells that the server session of aCon is gone.
    static bool IsLostConnection(const QSqlDatabase &aCon, const QSqlError &aError);
    // Closes aCon after a loss and drops its prepared statements; the user action is told.
    static void MarkLost(QSqlDatabase aCon);
    // The connection was lost and is not open again yet.
    static bool IsLost(const QSqlDatabase &aCon);
    // Before a statement on aCon: when it was lost, opens it again, at most once per user
    // action and never inside a transaction. Raises TDbError (Connection) when it stays closed.
    static void Restore(const QSqlDatabase &aCon);
    // Counts the times aCon was opened again: a statement prepared before belongs to a session
    // that is gone.
    static int Session(const QSqlDatabase &aCon);
};
