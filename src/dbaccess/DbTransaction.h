#pragma once
// The one transaction helper. The outermost object on a connection begins a transaction, an
// inner one sets a savepoint, so helpers join their caller's transaction and a failure inside
// them can be rolled back alone (PostgreSQL aborts the whole transaction after a failed
// statement unless it ran under a savepoint). Not committed when it goes: rolled back.
#include <QSqlDatabase>
#include <QString>

#include <type_traits>

class TDbTransaction
{
public:
    explicit TDbTransaction(const QSqlDatabase &aCon);
    ~TDbTransaction();
    TDbTransaction(const TDbTransaction &) = delete;
    TDbTransaction &operator=(const TDbTransaction &) = delete;

    void commit();
    void rollback();
    bool isNested() const { return m_level > 1; }

    // Whether a transaction is open on the connection.
    static bool isActive(const QSqlDatabase &aCon);
    // Raises TDbError (Usage) naming aOperation when no transaction is open: for writers whose
    // callers must hold one.
    static void requireActive(const QSqlDatabase &aCon, const QString &aOperation);
    // Forgets the nesting of a connection that is being closed.
    static void forget(const QSqlDatabase &aCon);

    // Runs aWork inside a transaction (or savepoint) and commits; any exception rolls back and
    // passes on.
    template <class Work>
    static auto run(const QSqlDatabase &aCon, Work &&aWork)
    {
        TDbTransaction transaction(aCon);
        if constexpr (std::is_void_v<decltype(aWork())>) {
            aWork();
            transaction.commit();
        } else {
            auto result = aWork();
            transaction.commit();
            return result;
        }
    }

private:
    void execute(const QString &aSql);
    void finish(bool aCommit);
    void commitOrUndo();
    QString savepointName() const;

    QSqlDatabase m_con;
    int m_level = 0;
    bool m_finished = false;
};
