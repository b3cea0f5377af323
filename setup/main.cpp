// The setup program: installs, updates and removes a product as its install description says.

#include "MessageDialog.h"
#include "SetupEngine.h"
#include "SetupProgram.h"
#include "WizardForm.h"

#include <QApplication>
#include <QCursor>

#include <memory>

namespace {

bool isSilentSwitch(const QString& argument)
{
  const QString upper = NormalizedSwitch(argument);
  return upper == QLatin1String("/Q") || upper == QLatin1String("/QN") || upper == QLatin1String("/Y");
}

}  // namespace

int main(int argc, char** argv)
{
  QStringList arguments;
  bool silent = false;
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
    silent = silent || isSilentSwitch(arguments.last());
  }
  // A silent run needs no display, so it also runs on a server without one.
  std::unique_ptr<QCoreApplication> application;
  if (silent)
    application = std::make_unique<QCoreApplication>(argc, argv);
  else
    application = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Setup"));
  SetProgramFileName(QCoreApplication::applicationFilePath());

  TMessageDialogSink dialogs;
  TSetupProgram program;
  if (!silent) {
    SetMessageSink(&dialogs);
    program.RunWizard = RunWizardForm;
    program.SetWaitCursor = [](bool busy) {
      if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
      else
        while (QApplication::overrideCursor())
          QApplication::restoreOverrideCursor();
    };
  }
  const int exitCode = program.Run(arguments);
  SetMessageSink(nullptr);
  return exitCode;
}
