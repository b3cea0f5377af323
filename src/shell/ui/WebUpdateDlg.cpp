#include "WebUpdateDlg.h"

#include "GM.h"
#include "UserInterface.h"
#include "WebUpDateControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QIcon updateIcon()
{
    if (GM && GM->LargeImages.contains(TGM::LargeWebUpdateImage))
        return GM->LargeImages.icon(TGM::LargeWebUpdateImage);
    return QApplication::style()->standardIcon(QStyle::SP_ArrowDown);
}

void closeProgramTheOrdinaryWay()
{
    QTimer::singleShot(0, qApp, []() { QApplication::closeAllWindows(); });
}
} // namespace

std::function<void()> &TWebUpdateDialog::CloseProgram()
{
    static std::function<void()> close = closeProgramTheOrdinaryWay;
    return close;
}

TWebUpdateDialog::TWebUpdateDialog(TkxvWebUpdate *aWebUpdate, QWidget *aParent)
    : QDialog(aParent)
    , mWebUpdate(aWebUpdate)
{
    setObjectName(QStringLiteral("WebUpdateDialog"));
    setWindowTitle(QStringLiteral("Updates"));
    Patchbtn = new QCommandLinkButton(this);
    Patchbtn->setObjectName(QStringLiteral("Patchbtn"));
    UpgradeBtn = new QCommandLinkButton(this);
    UpgradeBtn->setObjectName(QStringLiteral("UpgradeBtn"));
    for (QCommandLinkButton *button : {Patchbtn, UpgradeBtn}) {
        button->setIcon(updateIcon());
        button->setIconSize(QSize(24, 24));
    }
    chkHideUpdates = new QCheckBox(QStringLiteral(" Do not notify about these update again "), this);
    chkHideUpdates->setObjectName(QStringLiteral("chkHideUpdates"));
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);

    if (mWebUpdate && mWebUpdate->NewPatchReady()) {
        Patchbtn->setText(QStringLiteral("Update to Ver. ") + mWebUpdate->PatchVersion());
        Patchbtn->setToolTip(QStringLiteral("Update your software version to lates release."));
    } else {
        Patchbtn->setText(QStringLiteral("No Updates found "));
        Patchbtn->setVisible(false);
    }
    if (mWebUpdate && mWebUpdate->NewReleaseReady()) {
        UpgradeBtn->setText(QStringLiteral("Upgrade to Ver. ") + mWebUpdate->ReleaseVersion());
        UpgradeBtn->setToolTip(QStringLiteral("Upgrade your software to a newer version"));
    } else {
        UpgradeBtn->setText(QStringLiteral("No Upgrades found"));
        UpgradeBtn->setVisible(false);
    }

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkHideUpdates, 1);
    bottom->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Patchbtn);
    layout->addWidget(UpgradeBtn);
    layout->addStretch(1);
    layout->addLayout(bottom);
    resize(373, 186);

    connect(Patchbtn, &QCommandLinkButton::clicked, this, &TWebUpdateDialog::PatchbtnClick);
    connect(UpgradeBtn, &QCommandLinkButton::clicked, this, &TWebUpdateDialog::UpgradeBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TWebUpdateDialog::PatchbtnClick()
{
    if (mWebUpdate)
        download(mWebUpdate->PatchUrl(), QStringLiteral("update"), &TkxvWebUpdate::OpenPatchURL);
}

void TWebUpdateDialog::UpgradeBtnClick()
{
    if (mWebUpdate)
        download(mWebUpdate->ReleaseUrl(), QStringLiteral("upgrade"), &TkxvWebUpdate::OpenReleaseURL);
}

void TWebUpdateDialog::download(const QString &aUrl, const QString &aWord, bool (TkxvWebUpdate::*aOpen)())
{
    if (!aUrl.toLower().endsWith(QLatin1String(".exe"))) {
        (mWebUpdate->*aOpen)();
        return;
    }
    if (!ConfirmDlg(QStringLiteral("This will close Quillon and start downloading the ") + aWord
                    + QStringLiteral("\n\nDo you want to continue?")))
        return;
    (mWebUpdate->*aOpen)();
    reject();
    CloseProgram()();
}
