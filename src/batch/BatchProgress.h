#pragma once
// The progress window of a batch run with a Cancel button that stops the run between cables.
#include "BatchCable.h"

#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

class TBatchProgress
{
public:
    TBatchProgress(const QString &aHeader, int aCount, QWidget *aParent = nullptr);
    ~TBatchProgress();
    // Steps the bar to the cables done and answers whether to go on.
    TBatchContinue Continue();
    QProgressDialog *Window() const { return FWindow.get(); }

private:
    std::unique_ptr<QProgressDialog> FWindow;
};

class QDialog;
class QBoxLayout;
class TDbCableTag;

// The batch form of records of the batch dialog.
std::vector<TBatchCable> ToBatch(const std::vector<TDbCableTag *> &aCables);

// Runs aRun under the progress window aHeader, lists the cables refused or failed under
// aFailCaption and says how many were changed (aDoneText after the number).
std::vector<TBatchCableResult> RunAndReport(const QString &aHeader, int aCount, const QString &aFailCaption,
                                            const std::function<std::vector<TBatchCableResult>(const TBatchContinue &)> &aRun,
                                            QWidget *aParent, const QString &aDoneText = QStringLiteral(" cables changed."));

// The cables not among aRefusals, once the user agreed: with no refusal after aAllQuestion, else
// after the refusal table (aRefusedCaption + "n of m") and aRestQuestion; empty when he did not.
std::vector<TBatchCable> ConfirmAfterRefusals(const std::vector<TBatchCable> &aCables, const std::vector<TBatchCableResult> &aRefusals,
                                              const QString &aAllQuestion, const QString &aRefusedCaption, const QString &aRestQuestion);

// Adds the OK and Cancel buttons of a change dialog: OK runs aOk and closes with Ok whatever
// it did, Cancel closes with Cancel.
void AddOkCancel(QDialog *aDialog, QBoxLayout *aLayout, const QString &aOkCaption, const std::function<void()> &aOk);

// Shows the outcome rows of a batch in the tabular result dialog with columns "Cable name" and
// aResultTitle.
void ShowBatchResult(const QString &aCaption, const QString &aResultTitle, const QStringList &aRows);
