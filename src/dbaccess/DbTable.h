#pragma once
// Base of the table gateways: the back reference to TDbObj, a query factory, and the one error
// report they all follow (catch, log with the operation's prefix, answer the failure value).
#include "DbError.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"

#include <exception>
#include <memory>

class TDbTable
{
public:
    explicit TDbTable(TDbObj &aDb) : Db(aDb) {}
    virtual ~TDbTable() = default;

    TDbObj &Db;

    std::unique_ptr<TQvxSQLQuery> CreateQuery() const { return Db.CreateQuery(); }

protected:
    // Runs aWork; a failure is logged as aPrefix + its message (LogDbError) and answered with
    // aFailValue. Inside a transaction the work runs under a savepoint, so a caught failure
    // does not abort the caller's transaction.
    template <class Result, class Work>
    Result Guarded(const QString &aPrefix, Result aFailValue, Work &&aWork) const
    {
        try {
            if (!TDbTransaction::isActive(Db.SDACCon()))
                return aWork();
            TDbTransaction savepoint(Db.SDACCon());
            Result result = aWork();
            savepoint.commit();
            return result;
        } catch (const std::exception &error) {
            // A refused stale save already says to the user what happened.
            LogDbError(IsDbErrorOfKind(error, TDbErrorKind::Changed) ? ExceptionText(error)
                                                                     : aPrefix + ExceptionText(error));
            return aFailValue;
        }
    }

    static QString ExceptionText(const std::exception &aError);
};
