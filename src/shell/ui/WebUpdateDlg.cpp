/*
 * Shows the ready patch and release as buttons and opens the address of the one clicked. The
 * offers are copied on construction, so a later check does not change an open window. Both buttons
 * end in download(), which either just opens the address or, for a program file, asks first and
 * then closes the dialog and the program through the replaceable CloseProgram().
 */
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
// Falls back to the style's arrow when GM does not exist or has no such image.
QIcon updateIcon()
{
    if (GM && GM->LargeImages.contains(TGM::LargeWebUpdateImage))
        return GM->LargeImages.icon(TGM::LargeWebUpdateImage);
    return QApplication::style()->standardIcon(QStyle::SP_ArrowDown);
}

// The zero timer puts the closing off until control is back in the event loop, so the click
// handler and the dialog can finish first. Windows get ordinary close events and may refuse.
void closeProgramTheOrdinaryWay()
{
    QTimer::singleShot(0, qApp, []() { QApplication::closeAllWindows(); });
}
} // namespace

// Returns a reference to one function shared by all dialogs, so assigning to the result replaces
// it for the whole program. It is set up on the first call.
std::function<void()> &TWebUpdateDialog::CloseProgram()
{
    static std::function<void()> close = closeProgramTheOrdinaryWay;
    return close;
}

TWebUpdateDialog::TWebUpdateDialog(TkxvWebUpdate *aWebUpdate, QWidget *aParent)
    : TWebUpdateDialog(aWebUpdate ? aWebUpdate->Offers() : TWupOffers(), aParent)
{
}

TWebUpdateDialog::TWebUpdateDialog(const TWupOffers &aOffers, QWidget *aParent)
    : QDialog(aParent)
    , mOffers(aOffers)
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

    // The text is set even on a button that stays hidden; only an offer that exists leaves its
    // button visible.
    if (mOffers.Patch) {
        Patchbtn->setText(QStringLiteral("Update to Ver. ") + mOffers.Patch->Version);
        Patchbtn->setToolTip(QStringLiteral("Update your software version to lates release."));
    } else {
        Patchbtn->setText(QStringLiteral("No Updates found "));
        Patchbtn->setVisible(false);
    }
    if (mOffers.Release) {
        UpgradeBtn->setText(QStringLiteral("Upgrade to Ver. ") + mOffers.Release->Version);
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
    download(mOffers.Patch, QStringLiteral("update"));
}

void TWebUpdateDialog::UpgradeBtnClick()
{
    download(mOffers.Release, QStringLiteral("upgrade"));
}

// aWord only fills in the question. The buttons' slots are public and can be called without an
// offer, hence the first test.
void TWebUpdateDialog::download(const std::optional<TWupOffer> &aOffer, const QString &aWord)
{
    if (!aOffer)
        return;
    // Compared in lower case, so "Setup.EXE" counts as a program too. Other addresses, such as a
    // web page, open without a question and leave both dialog and program running.
    if (!aOffer->Url.toLower().endsWith(QLatin1String(".exe"))) {
        TkxvWebUpdate::OpenWebAddress(aOffer->Url);
        return;
    }
    if (!ConfirmDlg(QStringLiteral("This will close Quillon and start downloading the ") + aWord
                    + QStringLiteral("\n\nDo you want to continue?")))
        return;
    TkxvWebUpdate::OpenWebAddress(aOffer->Url);
    // The dialog ends before the program is asked to close.
    reject();
    // The first call fetches the stored function, the second runs it.
    CloseProgram()();
}
