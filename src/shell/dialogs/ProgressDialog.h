#pragma once
// The one progress window: informs only, refuses every close request, and blocks input to the
// other windows while it is open so that no second command starts in the middle of a long one.
#include <QDialog>
#include <QStringList>

class QLabel;
class QProgressBar;
class QFrame;

class TProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget *aParent = nullptr);

    // Caption, header line and the number of items; the bar starts empty, the counter at 0.
    void start(const QString &aCaption, const QString &aHeader, int aCount);
    // One step of the bar; with aWithCounter the counter line too (shown from the second step on).
    void step(bool aWithCounter);

    int curNo() const { return CurNo; }
    const QString &maxStr() const { return MaxStr; }
    QLabel *headerLabel() const { return HeaderLb; }
    QLabel *processedLabel() const { return ProcessedLb; }
    QProgressBar *progressBar() const { return ProgressBar; }

public slots:
    void reject() override; // Escape does nothing

protected:
    void closeEvent(QCloseEvent *aEvent) override;

private:
    QFrame *Panel1 = nullptr;
    QLabel *HeaderLb = nullptr;
    QLabel *ProcessedLb = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QString MaxStr;
    int CurNo = 0;
    int mMaximum = 0;
};

// The window's left edge: centred on the screen, or 40 when that would leave less than 10.
int ProgressWindowLeft(int aScreenWidth, int aWindowWidth);
inline constexpr int ProgressWindowTop = 40;

// True when the first program parameter is "VELKWEB" in any letter case: the progress window
// is then created and stepped but never shown.
bool HidesProgressWindow(const QStringList &aArguments);
