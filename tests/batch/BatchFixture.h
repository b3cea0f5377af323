#pragma once
// What the batch tests read back about a cable, the cable lists they hand to a batch, the batch
// dialog searched and shown, and the rows of a result table.
#include "CableBatchDlg.h"
#include "CableBatchRouter.h"
#include "RoutingUiFixture.h"
#include "TableResultDlg.h"

#include <QAbstractItemModel>
#include <QCryptographicHash>
#include <QFile>
#include <QTreeView>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Route rows, routed length, main status and the number of "Added Routed" history lines.
inline QString StoredRouting(TRoutingUiFixture &aProject, int aCable)
{
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(aProject.routeRowsInOrder(aCable).join(QLatin1Char(' ')))
        .arg(aProject.routedLen(aCable), 0, 'f', 3)
        .arg(aProject.status(aCable))
        .arg(HistoryLines(aProject.history(aCable), QStringLiteral("Added"), QStringLiteral("Routed")));
}

inline std::vector<TBatchCable> BatchOf(TRoutingUiFixture &aProject, const QStringList &aNames)
{
    std::vector<TBatchCable> cables;
    for (const QString &name : aNames)
        cables.push_back({aProject.cableKey(name), name});
    return cables;
}

// The result text per cable name, in run order, as "name: result".
inline QStringList ResultLines(const std::vector<TBatchCableResult> &aResults)
{
    QStringList lines;
    for (const TBatchCableResult &result : aResults)
        lines << result.CableName + QStringLiteral(": ") + result.Result;
    return lines;
}

// One line per result and per stored cable, dates left out.
inline QStringList OutcomeLines(TRoutingUiFixture &aProject, const std::vector<TBatchCableResult> &aResults)
{
    QStringList lines = ResultLines(aResults);
    for (const TBatchCableResult &result : aResults)
        lines << result.CableName + QLatin1Char(' ') + StoredRouting(aProject, result.SeqNo);
    return lines;
}

// The batch dialog in batch-action mode, every cable found and ticked.
inline std::unique_ptr<TCableBatchDialog> SearchedDialog()
{
    auto dialog = std::make_unique<TCableBatchDialog>();
    dialog->SetData(false, false, false);
    dialog->Search();
    dialog->show();
    return dialog;
}

// The rows of a result table as "name: text".
inline QStringList ResultTableRows(TTableResultDialog &aResult)
{
    const QAbstractItemModel &model = *aResult.ListView1->model();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + QStringLiteral(": ") + model.index(row, 1).data().toString();
    return rows;
}

// Runs aBatch on a connection of its own in a child process that kills itself before cable
// aKilledBefore; true when the child died of that signal.
inline bool RunInKilledChild(const TDBSQLConnection &aLink, int aKilledBefore,
                             const std::function<void(TDbObj &aDb, const TBatchContinue &aContinue)> &aBatch)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(120);
        try {
            TDbObj db;
            db.DbConnect(aLink);
            aBatch(db, [aKilledBefore](int aDone) {
                if (aDone == aKilledBefore)
                    raise(SIGKILL);
                return true;
            });
        } catch (const std::exception &error) {
            qWarning("the child failed: %s", error.what());
        }
        _exit(1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The SHA-256 of the lines of a recorded run; when it is not aExpected the lines are written to
// aDumpFile, to be compared with those of the recording.
inline QByteArray DigestOf(const QStringList &aLines, const QByteArray &aExpected, const QString &aDumpFile)
{
    const QByteArray text = aLines.join(QLatin1Char('\n')).toUtf8();
    const QByteArray found = QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
    if (found != aExpected) {
        QFile dump(aDumpFile);
        if (dump.open(QIODevice::WriteOnly))
            dump.write(text);
        qWarning("the outcome lines are in %s", qPrintable(aDumpFile));
    }
    return found;
}
