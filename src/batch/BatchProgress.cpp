#include "BatchProgress.h"

#include "TableResultDlg.h"
#include "TextUnit.h"

#include <QApplication>
#include <QProgressDialog>

TBatchProgress::TBatchProgress(const QString &aHeader, int aCount, QWidget *aParent)
    : FWindow(std::make_unique<QProgressDialog>(TranslateText(aHeader), TranslateText(QStringLiteral("Cancel")), 0, aCount, aParent))
{
    FWindow->setObjectName(QStringLiteral("BatchProgress"));
    FWindow->setWindowModality(Qt::WindowModal);
    FWindow->setMinimumDuration(0);
    FWindow->setValue(0);
}

TBatchProgress::~TBatchProgress() = default;

TBatchContinue TBatchProgress::Continue()
{
    return [this](int aDone) {
        FWindow->setValue(aDone);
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
