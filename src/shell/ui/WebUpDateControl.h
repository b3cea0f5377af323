#pragma once
// The client side of the outside update agent. A check starts the agent as a program with an
// argument list saying what to look for; the agent writes its findings into "Kxvwup.ini" and
// reports on a local socket that this client listens on (its path travels on the command line
// where a window handle would). Each report is one line "<message> <result> <value>", the
// message given by its name ("KxvWebUpdateMsg", "KxvWebInfoMsg") or by the number that the
// command line carried for it; anything else on the socket is ignored. No widgets.
#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "WupResultFile.h"

class QLocalServer;
class QLocalSocket;
class QTimer;

enum TWupCheck { wup_update = 0x1, wup_info = 0x2 };
Q_DECLARE_FLAGS(TWupChecks, TWupCheck)
Q_DECLARE_OPERATORS_FOR_FLAGS(TWupChecks)

class TkxvWebUpdate : public QObject
{
    Q_OBJECT
public:
    // The numbers that stand for the two messages on the agent's command line.
    static constexpr int WebUpdateMsg = 0xC101;
    static constexpr int WebInfoMsg = 0xC102;
    static constexpr const char *WebUpdateMsgName = "KxvWebUpdateMsg";
    static constexpr const char *WebInfoMsgName = "KxvWebInfoMsg";
    static constexpr const char *DefaultAgentName = "KxvWup";

    enum TLastError { NoError = 0, AgentNotFound = 1, AgentNotStarted = 2, AgentSilent = 3 };

    explicit TkxvWebUpdate(QObject *aParent = nullptr);
    ~TkxvWebUpdate() override;

    QString ProgId, LangCode, InfoLangCode, Version;
    // Folder of the result file; empty: the program folder.
    QString OutPutPath;
    // The agent; empty: "KxvWup" in the program folder; a bare name: that name there.
    QString KxvWebUpdateExeFile;
    int MaxInfoMessages = 0;
    // Where the agent and the result file live by default; the running program's folder.
    QString ProgramFolder;
    // How long a started check waits for the agent's report, in ms; 0 waits for ever.
    int AnswerTimeout = 0;

    // The socket path the agent reports to.
    QString Handle() const;
    QString AgentFile() const;
    QString ResultFolder() const;

    int UpdateResult() const { return fUpdateResult; }
    bool NewPatchReady() const { return (fUpdateResult & 0x1) != 0; }
    bool NewReleaseReady() const { return (fUpdateResult & 0x2) != 0; }
    int CheckResult() const { return fCheckResult; }
    int LastError() const { return fLastError; }
    int InfoCount() const { return fInfoCount; }
    const QString &PatchVersion() const { return FPatch.Version; }
    const QString &PatchComment() const { return FPatch.Comment; }
    const QString &PatchUrl() const { return FPatch.Url; }
    const QString &ReleaseVersion() const { return FRelease.Version; }
    const QString &ReleaseComment() const { return FRelease.Comment; }
    const QString &ReleaseUrl() const { return FRelease.Url; }
    // The patch and release that are ready now.
    TWupOffers Offers() const;
    // The agent and its arguments of the last start; empty when nothing was started.
    const QStringList &CommandLine() const { return fCommandLine; }
    int LastInfoID() const;
    QString WebCheckResult() const;

    // Looks at what an earlier run of the agent left; then, unless a patch is waiting there and
    // when aAllowWebCheck, asks the agent for updates.
    void Check(bool aAllowWebCheck);
    void WebCheck(bool aForce);
    // Unless forced, a check already done today is left out; with nothing left nothing starts.
    void WebCheck(TWupChecks aChecks, bool aForce);
    // Open the address of a ready patch (release) when it is a web address.
    bool OpenPatchURL();
    bool OpenReleaseURL();
    // Opens aUrl when it is an http or https address.
    static bool OpenWebAddress(const QString &aUrl);
    // The agent's own proxy settings window.
    bool ProxyConfig();

    // The agent's arguments for aChecks (updates, news or both).
    QStringList AgentArguments(TWupChecks aChecks) const;

    // One report line from the agent; false when it is not one.
    bool HandleReport(const QString &aLine);

signals:
    // A check finished or failed.
    void OnCheckCompleted(TWupChecks aChecks);

private:
    void listen();
    void acceptReports();
    void readReports(QLocalSocket *aSocket);
    void reportArrived(TWupCheck aCheck, qint64 aResult);
    void receiveUpdateMessage(qint64 aResult, qint64 aBits);
    void receiveInfoMessage(qint64 aResult, qint64 aCount);
    void fail(TLastError aError, const QString &aResult, TWupChecks aChecks);
    void answerTimedOut();
    bool startAgent(const QStringList &aArguments);
    void readReadyOffers();

    QLocalServer *fServer = nullptr;
    QTimer *fAnswerTimer = nullptr;
    TWupChecks fAwaited;
    int fUpdateResult = 0;
    int fCheckResult = 0;
    int fLastError = NoError;
    int fInfoCount = 0;
    TWupOffer FPatch;
    TWupOffer FRelease;
    QStringList fCommandLine;
};
