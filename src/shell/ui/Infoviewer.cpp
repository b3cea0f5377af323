#include "Infoviewer.h"

#include <QDir>
#include <QLibrary>

TInfoViewerDialog::TInfoViewerDialog(const QString &aHomeDir, const QString &aProgramFolder)
    : mHomeDir(aHomeDir)
    , mLibrary(std::make_unique<QLibrary>(QDir(aProgramFolder).absoluteFilePath(QLatin1String(LibraryName))))
{
    if (!mLibrary->load())
        return;
    mShowW = reinterpret_cast<TShowInfoMessagesW>(mLibrary->resolve("ShowInfoMessagesW"));
    mShow = reinterpret_cast<TShowInfoMessages>(mLibrary->resolve("ShowInfoMessages"));
    mFree = reinterpret_cast<TFreeInfoMessages>(mLibrary->resolve("FreeInfoMessages"));
    mSetApplication = reinterpret_cast<TSetInfoViewerApplication>(mLibrary->resolve("SetInfoViewerApplication"));
    mSetHomeDirW = reinterpret_cast<TSetHomeDirW>(mLibrary->resolve("SetHomeDirW"));
    mSetHomeDir = reinterpret_cast<TSetHomeDir>(mLibrary->resolve("SetHomeDir"));
    if (!IsUsable())
        return;
    mSetApplication(0);
    if (mSetHomeDirW)
        mSetHomeDirW(reinterpret_cast<const char16_t *>(mHomeDir.utf16()));
    else
        mSetHomeDir(mHomeDir.toUtf8().constData());
}

TInfoViewerDialog::~TInfoViewerDialog()
{
    CloseInfoWindow();
}

bool TInfoViewerDialog::IsUsable() const
{
    return (mShowW || mShow) && (mSetHomeDirW || mSetHomeDir) && mFree && mSetApplication;
}

TInfoViewerDialog::TShowResult TInfoViewerDialog::ShowInfo(const QString &aTitle, int aMaxMessages)
{
    return ShowInfo(aTitle, QLatin1String(NewsFileName), aMaxMessages);
}

TInfoViewerDialog::TShowResult TInfoViewerDialog::ShowInfo(const QString &aTitle, const QString &aFileName,
                                                           int aMaxMessages)
{
    if (!IsUsable())
        return TShowResult::NotAvailable;
    const int answer = mShowW ? mShowW(reinterpret_cast<const char16_t *>(aTitle.utf16()),
                                       reinterpret_cast<const char16_t *>(aFileName.utf16()), aMaxMessages, 0, 0)
                              : mShow(aTitle.toUtf8().constData(), aFileName.toUtf8().constData(), aMaxMessages, 0, 0);
    switch (answer) {
    case 0: return TShowResult::Shown;
    case 1: return TShowResult::FeedLocked;
    default: return TShowResult::Failed;
    }
}

void TInfoViewerDialog::CloseInfoWindow()
{
    if (IsUsable())
        mFree();
}
