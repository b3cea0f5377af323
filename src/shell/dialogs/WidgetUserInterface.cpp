#include "WidgetUserInterface.h"

#include "GlobalUnitGui.h"
#include "ProgressDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {
TMsgAnswer answerOf(QMessageBox::StandardButton aButton)
{
    switch (aButton) {
    case QMessageBox::Yes:
        return TMsgAnswer::Yes;
    case QMessageBox::No:
        return TMsgAnswer::No;
    case QMessageBox::Cancel:
        return TMsgAnswer::Cancel;
    default:
        return TMsgAnswer::Ok;
    }
}

QMessageBox::Icon iconOf(TMsgKind aKind)
{
    switch (aKind) {
    case TMsgKind::Information:
        return QMessageBox::Information;
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

void placeProgressWindow(TProgressDialog &aDialog)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : 0;
    aDialog.move(ProgressWindowLeft(screenWidth, aDialog.width()), ProgressWindowTop);
}
} // namespace

TWidgetUserInterface::TWidgetUserInterface(bool aHideProgress)
    : mHideProgress(aHideProgress)
{
}

TWidgetUserInterface::~TWidgetUserInterface()
{
    // Widgets cannot be freed once the application object is gone (the sink is a static).
    if (!QCoreApplication::instance())
        (void)mProgress.release();
}

TMsgAnswer TWidgetUserInterface::message(const QString &aMsg, TMsgKind aKind)
{
    const QMessageBox::StandardButtons buttons =
        aKind == TMsgKind::Confirmation ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    return answerOf(MessageDlgCentered(aMsg, iconOf(aKind), buttons));
}

TMsgAnswer TWidgetUserInterface::askYesNoCancel(const QString &aMsg)
{
    return answerOf(MessageDlgCentered(aMsg, QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
}

void TWidgetUserInterface::showProgress(const QString &aCaption, const QString &aHeader, int aCount)
{
    closeProgress();
    mProgress = std::make_unique<TProgressDialog>();
    placeProgressWindow(*mProgress);
    mProgress->start(aCaption, aHeader, aCount);
    if (!mHideProgress)
        mProgress->show();
    QCoreApplication::processEvents();
}

void TWidgetUserInterface::stepProgress(bool aWithCounter)
{
    if (!mProgress)
        return;
    mProgress->step(aWithCounter);
    QCoreApplication::processEvents();
}

void TWidgetUserInterface::closeProgress()
{
    mProgress.reset();
}

bool TWidgetUserInterface::isProgressOpen() const
{
    return mProgress != nullptr;
}

void InstallWidgetUserInterface(const QStringList &aArguments)
{
    SetUserInterface(std::make_unique<TWidgetUserInterface>(HidesProgressWindow(aArguments)));
}
