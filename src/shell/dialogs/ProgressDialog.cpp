#include "ProgressDialog.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>

namespace {
constexpr int ClientWidth = 602;
constexpr int ClientHeight = 84;
constexpr int BarHeight = 17;
} // namespace

TProgressDialog::TProgressDialog(QWidget *aParent)
    : QDialog(aParent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ProgressDialog"));
    setFixedSize(ClientWidth, ClientHeight);
    setWindowModality(Qt::ApplicationModal);
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    setFont(windowFont);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    QPalette white = Panel1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    Panel1->setPalette(white);

    HeaderLb = new QLabel(Panel1);
    HeaderLb->setObjectName(QStringLiteral("HeaderLb"));
    HeaderLb->setGeometry(8, 24, 585, 16);
    HeaderLb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    ProcessedLb = new QLabel(QStringLiteral("Processed :"), Panel1);
    ProcessedLb->setObjectName(QStringLiteral("ProcessedLb"));
    ProcessedLb->setGeometry(8, 44, 585, 16);

    ProgressBar = new QProgressBar(Panel1);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setGeometry(0, ClientHeight - BarHeight, ClientWidth, BarHeight);
    ProgressBar->setTextVisible(false);
}

void TProgressDialog::start(const QString &aCaption, const QString &aHeader, int aCount)
{
    ProcessedLb->hide();
    ProcessedLb->setText(QStringLiteral("Processed :"));
    setWindowTitle(aCaption);
    HeaderLb->setText(aHeader);
    mMaximum = qMax(aCount, 0);
    // A range of 0..0 would make the bar a busy animation; with no items it stays empty.
    ProgressBar->setRange(0, qMax(mMaximum, 1));
    ProgressBar->setValue(0);
    MaxStr = QString::number(aCount);
    CurNo = 0;
}

void TProgressDialog::step(bool aWithCounter)
{
    // Past its maximum the bar starts again from empty.
    const int next = ProgressBar->value() + 1;
    ProgressBar->setValue(next > mMaximum ? 0 : next);
    if (!aWithCounter)
        return;
    ++CurNo;
    if (!ProcessedLb->isHidden())
        ProcessedLb->setText(QStringLiteral("Processed : %1 of %2").arg(CurNo).arg(MaxStr));
    else
        ProcessedLb->show();
}

void TProgressDialog::reject()
{
}

void TProgressDialog::closeEvent(QCloseEvent *aEvent)
{
    aEvent->ignore();
}

int ProgressWindowLeft(int aScreenWidth, int aWindowWidth)
{
    const int left = aScreenWidth / 2 - aWindowWidth / 2;
    return left < 10 ? 40 : left;
}

bool HidesProgressWindow(const QStringList &aArguments)
{
    return aArguments.size() > 1 && aArguments.at(1).toUpper() == QLatin1String("VELKWEB");
}
