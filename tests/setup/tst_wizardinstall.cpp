// Guards that a user who clicks through the wizard gets what the silent run gives: Quillon's own
// media installed once by the program in this process, its wizard pressed on by
// a timer, and once by the silent program in a child; the two prefixes and homes are compared.

#include "GlobalDefs.h"
#include "SetupEngine.h"
#include "SetupProgram.h"
#include "SetupTestSupport.h"
#include "TestClassRegistry.h"
#include "WizardForm.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The environment a run sees, set for this process and restored afterwards.
class TRunEnvironment {
public:
  TRunEnvironment(const QMap<QString, QString>& values)
  {
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
      fOld[it.key()] = qgetenv(it.key().toLatin1().constData());
      qputenv(it.key().toLatin1().constData(), it.value().toUtf8());
    }
  }
  ~TRunEnvironment()
  {
    for (auto it = fOld.cbegin(); it != fOld.cend(); ++it)
      qputenv(it.key().toLatin1().constData(), it.value());
  }

private:
  QMap<QString, QByteArray> fOld;
};

}  // namespace

class TestWizardInstall : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString fMedia;

  QMap<QString, QString> environmentOf(const QString& tag) const
  {
    const QString home = fFolder.filePath("home-" + tag);
    QDir().mkpath(home);
    QDir().mkpath(fFolder.filePath("tmp-" + tag));
    return {{"HOME", home},
            {"XDG_DATA_HOME", home + "/.local/share"},
            {"XDG_CONFIG_HOME", home + "/.config"},
            {"TMPDIR", fFolder.filePath("tmp-" + tag)},
            {"QUILLON_MACHINE_REGISTRY_DIR", fFolder.filePath("registry-" + tag)}};
  }

  int runSilently(const QString& tag, const QStringList& arguments)
  {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto values = environmentOf(tag);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(fMedia);
    process.start(fMedia + "/kxvsetup", arguments);
    if (!process.waitForFinished(60000))
      return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }

  // The program in this process with its wizard, pressed on by the button each page offers.
  int runWizard(const QString& tag, const QString& target, bool update = false)
  {
    TRunEnvironment environment(environmentOf(tag));
    Globals().reset();
    SetProgramFileName(fMedia + "/kxvsetup");
    const QString oldFolder = QDir::currentPath();
    QDir::setCurrent(fMedia);
    TSetupProgram program;
    program.RunWizard = [&](TSetupEngine& engine) {
      TWizardForm wizard(engine);
      QTimer presser;
      QObject::connect(&presser, &QTimer::timeout, &wizard, [&] {
        if (wizard.PageControl->currentWidget() == wizard.InstUpd && wizard.InstallRadioBtn->isVisible())
          (update ? wizard.UpdateRadioBtn : wizard.InstallRadioBtn)->setChecked(true);
        if (wizard.PageControl->currentWidget() == wizard.Whereto)
          wizard.InstallPathEdit->setText(target);
        if (wizard.PageControl->currentWidget() == wizard.DeftCust) {
          wizard.DefaultBtn->click();
          return;
        }
        for (QPushButton* button : {wizard.NextBtn, wizard.YesBtn, wizard.OkBtn})
          if (button->isVisible() && button->isEnabled()) {
            button->click();
            return;
          }
      });
      presser.start(40);
      return wizard.Execute();
    };
    const int exitCode = program.Run({});
    QDir::setCurrent(oldFolder);
    return exitCode;
  }

private slots:
  void initTestCase()
  {
    fMedia = fFolder.filePath("media");
    const QString build = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path() + "/..";
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", build, fMedia}), 0);
  }

  void wizardInstallEqualsTheSilentRun()
  {
    // Same-length names, so that files naming their folders have the same sizes.
    const QString silentTarget = fFolder.filePath("prefix-silent"), wizardTarget = fFolder.filePath("prefix-wizard");
    QCOMPARE(runSilently("silent", {"/Q", "/I:" + silentTarget}), 0);
    QCOMPARE(runWizard("wizard", wizardTarget), 0);
    QVERIFY(QFileInfo(wizardTarget + "/Quillon/Quillon").isExecutable());
    QCOMPARE(TreeListing(wizardTarget), TreeListing(silentTarget));
    QCOMPARE(TreeListing(fFolder.filePath("home-wizard")), TreeListing(fFolder.filePath("home-silent")));
  }
};

static TTestRegistration<TestWizardInstall> registration;
#include "tst_wizardinstall.moc"
