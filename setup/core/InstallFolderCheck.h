#pragma once
// The check after the install folder was chosen: the folder exists (or is made), the folder of
// the installed system is found (an update searches for it) or made (asking before an existing
// one is overwritten), the versions of an update allow it, and every main option gets its
// folder. The check keeps its own current folder; the process's current folder is not changed.

#include <QString>

class TSetupEngine;

class TInstallFolderCheck {
 public:
  explicit TInstallFolderCheck(TSetupEngine& engine);

  // Sets NextStep to StReadInstallIniExternals and answers true when the run may go on.
  bool CheckWhereTo();
  bool ChangeToInstallDir(bool aCreate, const QString& aRootName);
  bool ForceInstallDir(bool aCreate);
  // True when the user declined to overwrite an existing system.
  bool ConfirmOverwriteSystem();
  bool CreateSystemFolder();
  // The system folder of the run; empty when the description names none.
  QString SystemFolderName() const;
  QString CurrentFolder() const { return fCurrent; }

 private:
  bool enterFolder(const QString& target, bool aCreate);
  bool checkInstall();
  bool checkUpdate();
  bool refuseMissing(int message);
  // False, reported, when a description name leads out of the install folder.
  bool setOptionPaths(bool update, int rootIndex);
  bool systemFolderStaysBelow();

  TSetupEngine& fEngine;
  QString fCurrent;
};
