#include "AppCall.h"

#include "FolderTable.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

TProgramRun StartProgramAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
  TProgramRun run;
  Globals().StopWaitingForProgram = false;
  // Freed when the program ends; a program the user stopped waiting for keeps its QProcess,
  // since deleting a running one would kill it.
  auto* process = new QProcess;
  if (!workingFolder.isEmpty())
    process->setWorkingDirectory(workingFolder);
  process->start(program, arguments);
  if (!process->waitForStarted()) {
    delete process;
    return run;
  }
  run.Started = true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
    if (Globals().StopWaitingForProgram || QCoreApplication::closingDown())
      loop.quit();
  });
  if (QCoreApplication::instance())
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
  poll.start(20);
  if (process->state() != QProcess::NotRunning)
    loop.exec();
  if (process->state() != QProcess::NotRunning) {
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return run;
  }
  run.Finished = true;
  run.Crashed = process->exitStatus() != QProcess::NormalExit;
  run.ExitCode = run.Crashed ? -1 : process->exitCode();
  delete process;
  return run;
}

// ---- running programs --------------------------------------------------------------------

namespace {

QString& runningAppTitle()
{
  static QString title;
  return title;
}

std::function<QStringList()>& processNameSource()
{
  static std::function<QStringList()> source;
  return source;
}

QStringList procProcessNames()
{
  QStringList names;
  const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : pids) {
    bool number = false;
    pid.toInt(&number);
    if (!number)
      continue;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    if (!exe.isEmpty())
      names << QFileInfo(exe).fileName();
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly))
      names << QString::fromLocal8Bit(comm.readAll()).trimmed();
  }
  return names;
}

}  // namespace

void SetProcessNameSource(std::function<QStringList()> source)
{
  processNameSource() = std::move(source);
}

QString RunningAppTitle()
{
  return runningAppTitle();
}

bool IsAppRunning(const QString& iniFileName)
{
  runningAppTitle().clear();
  const TIniFile ini(iniFileName, TIniFile::TReading::Profile);
  const QString section = QStringLiteral("AppTest");
  struct TAppObj {
    QString Name;
    QString WText;
  };
  QList<TAppObj> tests;
  for (int n = 0; n <= 10; ++n) {
    const QString suffix = n == 0 ? QString() : QString::number(n);
    const QString app = ReadIniLangString(ini, section, QStringLiteral("App") + suffix, QString());
    if (app.isEmpty())
      continue;
    const QString className = ReadIniLangString(ini, section, QStringLiteral("Class") + suffix, QString());
    tests << TAppObj{className.isEmpty() ? app : className, app};
  }
  if (tests.isEmpty())
    return false;
  const QStringList running = processNameSource() ? processNameSource()() : procProcessNames();
  for (const TAppObj& test : std::as_const(tests))
    if (running.contains(test.Name, Qt::CaseInsensitive)) {
      runningAppTitle() = test.WText;
      return true;
    }
  return false;
}

// ---- restart and log-off -----------------------------------------------------------------

namespace {

const QString LoginService = QStringLiteral("org.freedesktop.login1");
const QString ManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString ManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");

class TLogindPowerControl : public TPowerControl {
 public:
  bool Reboot() override
  {
    QDBusInterface manager(LoginService, ManagerPath, ManagerInterface, QDBusConnection::systemBus());
    return manager.isValid() && !manager.call(QStringLiteral("Reboot"), true).errorName().size();
  }
  bool LogOff() override
  {
    QDBusInterface manager(LoginService, ManagerPath, ManagerInterface, QDBusConnection::systemBus());
    if (!manager.isValid())
      return false;
    const QString session = qEnvironmentVariable("XDG_SESSION_ID");
    if (!session.isEmpty())
      return !manager.call(QStringLiteral("TerminateSession"), session).errorName().size();
    const QDBusReply<QDBusObjectPath> own = manager.call(QStringLiteral("GetSessionByPID"), quint32(QCoreApplication::applicationPid()));
    if (!own.isValid())
      return false;
    QDBusInterface sessionObject(LoginService, own.value().path(), QStringLiteral("org.freedesktop.login1.Session"),
                                 QDBusConnection::systemBus());
    return sessionObject.isValid() && !sessionObject.call(QStringLiteral("Terminate")).errorName().size();
  }
};

std::unique_ptr<TPowerControl>& powerControl()
{
  static std::unique_ptr<TPowerControl> control;
  return control;
}

}  // namespace

TPowerControl& PowerControl()
{
  if (!powerControl())
    powerControl() = std::make_unique<TLogindPowerControl>();
  return *powerControl();
}

void SetPowerControl(std::unique_ptr<TPowerControl> control)
{
  powerControl() = std::move(control);
}

bool RebootWindows()
{
  return PowerControl().Reboot();
}

bool LogOffWindows()
{
  return PowerControl().LogOff();
}

// ---- program-files folders ---------------------------------------------------------------

bool PathStartsWith(const QString& folder, const QString& path)
{
  if (folder.isEmpty())
    return false;
  const QString clean = QDir::cleanPath(folder);
  const QString target = QDir::cleanPath(path);
  return target == clean || target.startsWith(clean == QStringLiteral("/") ? clean : clean + u'/');
}

bool IsProgramFilesPath(const QString& path)
{
  for (const QString& folder : {QStringLiteral("/opt"), QStringLiteral("/usr"), FolderTable().folder(TFolderKind::ProgramFiles)})
    if (PathStartsWith(folder, path))
      return true;
  return false;
}
