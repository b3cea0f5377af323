#pragma once
// The progress window of a batch run with a Cancel button that stops the run between cables.
#include "BatchCable.h"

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

// Shows the outcome rows of a batch in the tabular result dialog with columns "Cable name" and
// aResultTitle.
void ShowBatchResult(const QString &aCaption, const QString &aResultTitle, const QStringList &aRows);
