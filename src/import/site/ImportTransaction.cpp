/*
 * Wraps an import's work in a database transaction and turns its failures into one error type with
 * a text for the user.
 */
#include "ImportTransaction.h"

#include "DbError.h"
#include "DbTransaction.h"
#include "SpreadsheetError.h"
#include "UserInterface.h"

QString TImportTransaction::NothingImportedText(const QString &aReason)
{
    return QStringLiteral("Import error : ") + aReason + QStringLiteral("\r\n\r\nNothing was imported.");
}

void TImportTransaction::Run(const QSqlDatabase &aCon, const std::function<void()> &aWork)
{
    try {
        TDbTransaction::run(aCon, aWork);
    } catch (const TImportWriteError &) {
        // Already worded for the user; as a runtime_error it would otherwise reach the
        // std::exception clause and get the wording twice.
        throw;
    } catch (const TDbError &error) {
        throw TImportWriteError(NothingImportedText(error.message()));
    } catch (const TSpreadsheetError &error) {
        throw TImportWriteError(NothingImportedText(error.message()));
    } catch (const std::exception &error) {
        throw TImportWriteError(NothingImportedText(QString::fromUtf8(error.what())));
    }
}

void TImportTransaction::RunWithProgress(const QSqlDatabase &aCon, int aCount, const std::function<void()> &aWork)
{
    ShowProgress(QStringLiteral("Import"), QStringLiteral("Importing cables"), aCount);
    try {
        Run(aCon, aWork);
    } catch (...) {
        // The window is closed on failure as well, before the error goes on to the caller.
        CloseProgress();
        throw;
    }
    CloseProgress();
}
