#pragma once
// The update window: one button for a ready patch and one for a ready release, each opening
// its download address, and the choice not to be told about these updates again.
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
    TWebUpdateDialog(TkxvWebUpdate *aWebUpdate, QWidget *aParent = nullptr);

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
    void download(const QString &aUrl, const QString &aWord, bool (TkxvWebUpdate::*aOpen)());

    TkxvWebUpdate *mWebUpdate;
};
