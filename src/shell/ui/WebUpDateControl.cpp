/*
 * Runs update and news checks through an outside agent and keeps what they found. WebCheck() drops
 * the checks already done today, starts the agent detached and, if a timeout is set, notes in
 * fAwaited which reports are due. The answer comes back through the local server: acceptReports(),
 * readReports(), HandleReport(), then one of the two receive methods, which store the numbers and
 * emit OnCheckCompleted. The bits in fUpdateResult decide whether the stored patch and release
 * count as ready, so readers go by them and not by the stored texts.
 */
#include "WebUpDateControl.h"

#include "DesktopOpener.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace {
// A report line is short; this much without a line break is not the agent talking.
constexpr qint64 MaxReportLength = 4096;

// The session's private runtime folder; without one the socket's own access rights protect it.
QString socketFolder()
{
    // Asked first, because Qt would otherwise warn and settle on a runtime folder of its own.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return QDir::tempPath();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool isWebAddress(const QString &aUrl)
{
    return aUrl.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
           || aUrl.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A plain cast would wrap: 4294967297 would turn into 1, a believable result, while here it
// becomes 2147483647.
int clampToInt(qint64 aValue)
{
    return int(std::clamp<qint64>(aValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

TkxvWebUpdate::TkxvWebUpdate(QObject *aParent)
    : QObject(aParent)
    , ProgramFolder(QCoreApplication::applicationDirPath())
    , fAnswerTimer(new QTimer(this))
{
    fAnswerTimer->setSingleShot(true);
    connect(fAnswerTimer, &QTimer::timeout, this, &TkxvWebUpdate::answerTimedOut);
    // Listening starts here so that Handle() has a path before the first check puts it on a
    // command line.
    listen();
}

TkxvWebUpdate::~TkxvWebUpdate()
{
    if (fServer)
        fServer->close();
}

void TkxvWebUpdate::listen()
{
    fServer = new QLocalServer(this);
    // The access option only takes effect on a later listen(), so it has to come first.
    fServer->setSocketOptions(QLocalServer::UserAccessOption);
    // The process id keeps running copies apart and the random part is padded to eight hex digits,
    // 0x2a giving "0000002a".
    const QString name = QStringLiteral("quillon-wup-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    if (!fServer->listen(QDir(socketFolder()).filePath(name))) {
        delete fServer;
        // A null server is the sign that no reports can come; Handle() then returns an empty
        // string and the destructor has nothing to close.
        fServer = nullptr;
        return;
    }
    connect(fServer, &QLocalServer::newConnection, this, &TkxvWebUpdate::acceptReports);
}

QString TkxvWebUpdate::Handle() const
{
    return fServer ? fServer->fullServerName() : QString();
}

QString TkxvWebUpdate::AgentFile() const
{
    const QString name = KxvWebUpdateExeFile.isEmpty() ? QLatin1String(DefaultAgentName) : KxvWebUpdateExeFile;
    // A name with a slash is taken as a path just as it stands; "KxvWup" alone is looked up in
    // ProgramFolder.
    if (name.contains(QLatin1Char('/')))
        return name;
    return QDir(ProgramFolder).filePath(name);
}

QString TkxvWebUpdate::ResultFolder() const
{
    return OutPutPath.isEmpty() ? ProgramFolder : OutPutPath;
}

int TkxvWebUpdate::LastInfoID() const
{
    return TWupResultFile(ResultFolder()).lastInfoId();
}

QString TkxvWebUpdate::WebCheckResult() const
{
    return TWupResultFile(ResultFolder()).webCheckResult();
}

// Starts from zero, so offers from an earlier check no longer count unless the result file still
// has ones that apply.
void TkxvWebUpdate::Check(bool aAllowWebCheck)
{
    fLastError = NoError;
    fUpdateResult = 0;
    fCheckResult = 0;
    const TWupResultFile results(ResultFolder());
    if (results.exists()) {
        const TWupOffer patch = results.patch();
        if (TWupResultFile::OfferApplies(patch, ProgId, LangCode, Version, true)) {
            fUpdateResult |= 0x1;
            FPatch = patch;
        }
        const TWupOffer release = results.latestRelease();
        if (TWupResultFile::OfferApplies(release, ProgId, LangCode, Version, false)) {
            fUpdateResult |= 0x2;
            FRelease = release;
        }
    }
    // Only a waiting patch ends the check here. With a release alone fUpdateResult is 2, and the
    // agent is still asked if that is allowed; the release stays ready until a report or a failure
    // replaces the bits.
    if (NewPatchReady()) {
        fCheckResult = 1;
        emit OnCheckCompleted(wup_update);
    } else if (aAllowWebCheck) {
        WebCheck(wup_update, false);
    }
}

void TkxvWebUpdate::WebCheck(bool aForce)
{
    WebCheck(wup_update, aForce);
}

void TkxvWebUpdate::WebCheck(TWupChecks aChecks, bool aForce)
{
    fLastError = NoError;
    // -1 stands until a report or a failure sets a result, and it also stays when every check is
    // left out below.
    fCheckResult = -1;
    fCommandLine.clear();
    if (!aForce) {
        const TWupResultFile results(ResultFolder());
        const QDate today = QDate::currentDate();
        // Each kind has its own section and day. Asked for both with updates already checked
        // today, only wup_info is left and the agent gets the "/N" form.
        if (results.checkedOn(QLatin1String(TWupResultFile::UpdateSection), today))
            aChecks &= ~TWupChecks(wup_update);
        if (results.checkedOn(QLatin1String(TWupResultFile::InfoSection), today))
            aChecks &= ~TWupChecks(wup_info);
    }
    // Returns without a signal, so a caller must not count on OnCheckCompleted after every call.
    if (!aChecks)
        return;
    const QString agent = AgentFile();
    if (!QFileInfo::exists(agent)) {
        fail(AgentNotFound, QStringLiteral("File not found : ") + agent, aChecks);
        return;
    }
    if (!startAgent(AgentArguments(aChecks))) {
        fail(AgentNotStarted, QStringLiteral("Can't execute : ") + agent, aChecks);
        return;
    }
    // With a timeout of 0 nothing is awaited and silence is never reported, though a report is
    // still taken whenever it comes. A second check adds to fAwaited and restarts the one timer
    // for both.
    if (AnswerTimeout > 0) {
        fAwaited |= aChecks;
        fAnswerTimer->start(AnswerTimeout);
    }
}

// The agent gets these by position, so an empty value keeps its place in the list. The message
// numbers go out in decimal, 0xC101 as "49409", which is the form HandleReport() compares with.
// For both checks at once the languages are joined, "en" and "de" giving "en,de".
QStringList TkxvWebUpdate::AgentArguments(TWupChecks aChecks) const
{
    const QString folder = ResultFolder();
    const QString update = QString::number(WebUpdateMsg);
    const QString info = QString::number(WebInfoMsg);
    if (aChecks == TWupChecks(wup_update))
        return {QStringLiteral("/U"), ProgId, LangCode, Version, folder, Handle(), update};
    const QString lastInfo = QString::number(LastInfoID());
    if (aChecks == TWupChecks(wup_info)) {
        const QString newsLanguage = InfoLangCode.isEmpty() ? LangCode : InfoLangCode;
        return {QStringLiteral("/N"), ProgId, newsLanguage, Version, folder, Handle(), info, lastInfo,
                QString::number(MaxInfoMessages)};
    }
    const QString languages = InfoLangCode.isEmpty() ? LangCode : LangCode + QLatin1Char(',') + InfoLangCode;
    return {QStringLiteral("/UN"), ProgId, languages, Version, folder, Handle(), update, info, lastInfo};
}

bool TkxvWebUpdate::startAgent(const QStringList &aArguments)
{
    const QString agent = AgentFile();
    fCommandLine = QStringList{agent} + aArguments;
    // Detached, so the agent can outlive this program; it runs with the result folder as its
    // working folder.
    return QProcess::startDetached(agent, aArguments, ResultFolder());
}

// Clears the update bits, so no offer is ready after a failure, and leaves the reason in the
// result file before telling the listeners.
void TkxvWebUpdate::fail(TLastError aError, const QString &aResult, TWupChecks aChecks)
{
    fCheckResult = 0;
    fUpdateResult = 0;
    fLastError = aError;
    TWupResultFile(ResultFolder()).writeUpdateResult(aResult, QDateTime::currentDateTime());
    emit OnCheckCompleted(aChecks);
}

void TkxvWebUpdate::answerTimedOut()
{
    const TWupChecks silent = fAwaited;
    // Cleared before fail() emits its signal: a listener may start a new check at once, and
    // clearing afterwards would wipe what that one waits for.
    fAwaited = {};
    if (silent)
        fail(AgentSilent, QStringLiteral("No answer from : ") + AgentFile(), silent);
}

bool TkxvWebUpdate::OpenWebAddress(const QString &aUrl)
{
    // The address comes from the result file, so anything but http and https stops here and never
    // reaches the desktop.
    return isWebAddress(aUrl) && OpenWithDesktop(QUrl(aUrl));
}

bool TkxvWebUpdate::OpenPatchURL()
{
    return NewPatchReady() && OpenWebAddress(FPatch.Url);
}

bool TkxvWebUpdate::OpenReleaseURL()
{
    return NewReleaseReady() && OpenWebAddress(FRelease.Url);
}

TWupOffers TkxvWebUpdate::Offers() const
{
    TWupOffers offers;
    if (NewPatchReady())
        offers.Patch = FPatch;
    if (NewReleaseReady())
        offers.Release = FRelease;
    return offers;
}

bool TkxvWebUpdate::ProxyConfig()
{
    return QFileInfo::exists(AgentFile()) && startAgent({QStringLiteral("/C")});
}

void TkxvWebUpdate::acceptReports()
{
    while (QLocalSocket *socket = fServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { readReports(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Data may have arrived before readyRead was connected, and no further signal need come
        // for it.
        readReports(socket);
    }
}

void TkxvWebUpdate::readReports(QLocalSocket *aSocket)
{
    while (aSocket->canReadLine())
        HandleReport(QString::fromUtf8(aSocket->readLine(MaxReportLength + 1)));
    // What is left has no line break yet; a short rest waits for more data, a longer one ends the
    // connection.
    if (aSocket->bytesAvailable() > MaxReportLength)
        aSocket->abort();
}

// simplified() also strips the line end. "KxvWebUpdateMsg 1 3" and "49409 1 3" both give result 1
// with patch and release ready; a line without exactly three words, or with a value that is no
// number, changes nothing.
bool TkxvWebUpdate::HandleReport(const QString &aLine)
{
    const QStringList words = aLine.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 3)
        return false;
    bool resultOk = false, valueOk = false;
    const qint64 result = words[1].toLongLong(&resultOk);
    const qint64 value = words[2].toLongLong(&valueOk);
    if (!resultOk || !valueOk)
        return false;
    const QString &message = words[0];
    if (message == QLatin1String(WebUpdateMsgName) || message == QString::number(WebUpdateMsg)) {
        receiveUpdateMessage(result, value);
        return true;
    }
    if (message == QLatin1String(WebInfoMsgName) || message == QString::number(WebInfoMsg)) {
        receiveInfoMessage(result, value);
        return true;
    }
    return false;
}

void TkxvWebUpdate::reportArrived(TWupCheck aCheck, qint64 aResult)
{
    fAwaited &= ~TWupChecks(aCheck);
    // The timer runs on until the last awaited report is in: after the update report of a double
    // check fAwaited is still 0x2.
    if (!fAwaited)
        fAnswerTimer->stop();
    fLastError = NoError;
    fCheckResult = clampToInt(aResult);
}

// Negative values are sorted out before masking, since -1 & 0x3 would be 3 and announce both
// offers. The offers are read before the signal so that listeners find the new texts.
void TkxvWebUpdate::receiveUpdateMessage(qint64 aResult, qint64 aBits)
{
    reportArrived(wup_update, aResult);
    // Only the two known bits mean something; any other value finds nothing.
    fUpdateResult = aBits > 0 ? int(aBits & 0x3) : 0;
    if (fUpdateResult > 0)
        readReadyOffers();
    emit OnCheckCompleted(wup_update);
}

void TkxvWebUpdate::receiveInfoMessage(qint64 aResult, qint64 aCount)
{
    reportArrived(wup_info, aResult);
    fInfoCount = aCount > 0 ? clampToInt(aCount) : 0;
    emit OnCheckCompleted(wup_info);
}

// Reads only the offers whose bit is set; another one keeps its old text, which Offers() leaves
// out.
void TkxvWebUpdate::readReadyOffers()
{
    const TWupResultFile results(ResultFolder());
    if (NewPatchReady())
        FPatch = results.patch();
    if (NewReleaseReady())
        FRelease = results.latestRelease();
}
