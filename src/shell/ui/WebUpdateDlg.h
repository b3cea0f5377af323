#pragma once
// The update window: one button for a ready patch and one for a ready release, each opening
// its download address, and the choice not to be told about these updates again.
#include "WupResultFile.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QCommandLinkButton;
class QPushButton;
class TkxvWebUpdate;

class TWebUpdateDialog : public QDialog
{
    Q_OBJECT
public:
    // The offers the client has ready now.
    TWebUpdateDialog(TkxvWebUpdate *aWebUpdate, QWidget *aParent = nullptr);
    // The offers as they were found, whatever the agent did since.
    explicit TWebUpdateDialog(const TWupOffers &aOffers, QWidget *aParent = nullptr);

    // Opens the patch (release) address; a program download (".exe") first asks, and on Yes
    // the program closes the ordinary way (an edit in progress may still be saved or kept).
    void PatchbtnClick();
    void UpgradeBtnClick();

    QCommandLinkButton *Patchbtn = nullptr;
    QCommandLinkButton *UpgradeBtn = nullptr;
    QCheckBox *chkHideUpdates = nullptr;
    QPushButton *CloseBtn = nullptr;

    // How the program is closed after a program download starts; tests put in a recorder.
    static std::function<void()> &CloseProgram();

private:
    void download(const std::optional<TWupOffer> &aOffer, const QString &aWord);

    TWupOffers mOffers;
};
