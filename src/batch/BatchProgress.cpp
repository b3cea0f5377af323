/*
 * Holds the common frame of batch runs: ask, run under a progress window, then report. A run
 * receives the callback from TBatchProgress::Continue, calls it with the number of cables done and
 * stops when it answers false. Results come back per cable, and failures are listed in a table
 * before the final count is shown.
 */
#include "BatchProgress.h"

#include "TableResultDlg.h"
#include "TextUnit.h"

#include "DbCable.h"
#include "UserInterface.h"

#include <QApplication>

#include <algorithm>
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QProgressDialog>

TBatchProgress::TBatchProgress(const QString &aHeader, int aCount, QWidget *aParent)
    : FWindow(std::make_unique<QProgressDialog>(TranslateText(aHeader), TranslateText(QStringLiteral("Cancel")), 0, aCount, aParent))
{
    FWindow->setObjectName(QStringLiteral("BatchProgress"));
    FWindow->setWindowModality(Qt::WindowModal);
    // Without this the window would wait to see whether the run takes long; now it appears at
    // once.
    FWindow->setMinimumDuration(0);
    FWindow->setValue(0);
}

TBatchProgress::~TBatchProgress() = default;

// The callback refers to this object, so it must not be called after the TBatchProgress is gone.
TBatchContinue TBatchProgress::Continue()
{
    return [this](int aDone) {
        FWindow->setValue(aDone);
        // Lets the bar repaint and a click on Cancel arrive before the answer is read, as the run
        // keeps the thread busy between calls.
        QCoreApplication::processEvents();
        return !FWindow->wasCanceled();
    };
}

void ShowBatchResult(const QString &aCaption, const QString &aResultTitle, const QStringList &aRows)
{
    const TColumnTitles columns{{TranslateText(QStringLiteral("Cable name")), 200}, {TranslateText(aResultTitle), 400}};
    ShowTableResult(TranslateText(aCaption), TranslateText(QStringLiteral("Count")), TranslateText(QStringLiteral("Send result to Excel")),
                    TranslateText(QStringLiteral("Close")), &columns, aRows);
}

std::vector<TBatchCable> ToBatch(const std::vector<TDbCableTag *> &aCables)
{
    std::vector<TBatchCable> cables;
    cables.reserve(aCables.size());
    for (const TDbCableTag *cable : aCables)
        cables.push_back({cable->CABLE_SEQ_NO, cable->CABLE_NAME});
    return cables;
}

std::vector<TBatchCableResult> RunAndReport(const QString &aHeader, int aCount, const QString &aFailCaption,
                                            const std::function<std::vector<TBatchCableResult>(const TBatchContinue &)> &aRun,
                                            QWidget *aParent, const QString &aDoneText)
{
    std::vector<TBatchCableResult> results;
    {
        TBatchProgress progress(aHeader, aCount, aParent);
        results = aRun(progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(aFailCaption, QStringLiteral("Error"), BatchResultRows(results, true));
    // Shown even when nothing succeeded or the run was cancelled; 12 changed cables give "12"
    // followed by aDoneText.
    InfoDlg(QString::number(CountDone(results)) + TranslateText(aDoneText));
    return results;
}

void AddOkCancel(QDialog *aDialog, QBoxLayout *aLayout, const QString &aOkCaption, const std::function<void()> &aOk)
{
    auto *ok = new QPushButton(TranslateText(aOkCaption));
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    aLayout->addLayout(row);
    // aOk is captured by copy because the click comes long after this function has returned.
    QObject::connect(ok, &QPushButton::clicked, aDialog, [aDialog, aOk] {
        aOk();
        aDialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, aDialog, &QDialog::reject);
}

std::vector<TBatchCable> ConfirmAfterRefusals(const std::vector<TBatchCable> &aCables, const std::vector<TBatchCableResult> &aRefusals,
                                              const QString &aAllQuestion, const QString &aRefusedCaption, const QString &aRestQuestion)
{
    std::vector<TBatchCable> allowed;
    // Cables are matched by sequence number, not by name.
    for (const TBatchCable &cable : aCables)
        if (std::none_of(aRefusals.begin(), aRefusals.end(), [&](const TBatchCableResult &aRefusal) { return aRefusal.SeqNo == cable.SeqNo; }))
            allowed.push_back(cable);
    // Without refusals allowed equals aCables, and one question settles it.
    if (aRefusals.empty())
        return ConfirmDlg(TranslateText(aAllQuestion)) ? allowed : std::vector<TBatchCable>();
    // With 2 of 5 cables refused the caption ends in "2 of 5", and the question below concerns the
    // other 3.
    ShowBatchResult(TranslateText(aRefusedCaption) + QStringLiteral("%1 of %2").arg(aRefusals.size()).arg(aCables.size()),
                    QStringLiteral("Error"), BatchResultRows(aRefusals));
    // When every cable was refused there is no rest to ask about.
    if (allowed.empty() || !ConfirmDlg(TranslateText(aRestQuestion)))
        return {};
    return allowed;
}
