#pragma once
// The small services the setup steps call: running a program and waiting for it, testing
// whether a program that must be closed is running, and restarting or logging off through the
// login manager. A program is started as a program and an argument list, never through a shell.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// How a program started by StartProgramAndWait ended.
struct TProgramRun {
  bool Started = false;
  bool Finished = false;  // false: the user stopped waiting; the program runs on
  bool Crashed = false;
  int ExitCode = -1;
};

// Starts the program in the folder (empty: the current one) and waits until it ends, the
// application quits or StopWaitingForProgram is set; the events of the wizard run meanwhile.
// A program that is still running when the wait ends is left running.
TProgramRun StartProgramAndWait(const QString& program, const QStringList& arguments,
                                const QString& workingFolder = QString());

// [AppTest] of an INI file: App, Class, App1, Class1 ... App10, Class10. A test matches a
// running process whose program name equals Class (without case), or App when Class is empty.
// RunningAppTitle() is the App text of the first match.
bool IsAppRunning(const QString& iniFileName);
QString RunningAppTitle();
// The names of the running processes (executable base name and command name), replaceable
// for tests.
void SetProcessNameSource(std::function<QStringList()> source);

// Restart and log-off as the login manager offers them; its answer decides (it may ask for
// the right). Tests put a fake in place.
class TPowerControl {
 public:
  virtual ~TPowerControl() = default;
  virtual bool Reboot() = 0;
  virtual bool LogOff() = 0;
};
// The control in use: systemd-logind over the system bus unless another was set.
TPowerControl& PowerControl();
void SetPowerControl(std::unique_ptr<TPowerControl> control);

bool RebootWindows();
bool LogOffWindows();

// Program-files folders: a path under /opt, /usr or /usr/local, or the folder table's.
bool PathStartsWith(const QString& folder, const QString& path);
bool IsProgramFilesPath(const QString& path);
