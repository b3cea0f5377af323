#pragma once
// The importers' one write: everything an import writes runs in one transaction, so that a
// failure anywhere leaves the project as it was. The error says so.
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <stdexcept>

class TImportWriteError : public std::runtime_error
{
public:
    explicit TImportWriteError(const QString &aMessage) : std::runtime_error(aMessage.toStdString()), mMessage(aMessage) {}
    const QString &message() const { return mMessage; }

private:
    QString mMessage;
};

class TImportTransaction
{
public:
    // Runs aWork and commits; any exception rolls back and becomes a TImportWriteError with
    // "Import error : " + its text + a line saying that nothing was imported.
    static void Run(const QSqlDatabase &aCon, const std::function<void()> &aWork);
    // The same with the progress window open for aCount items (aWork steps it).
    static void RunWithProgress(const QSqlDatabase &aCon, int aCount, const std::function<void()> &aWork);
    static QString NothingImportedText(const QString &aReason);
};
