#pragma once
// In a network installation the external programs are not run on the server: their setup files
// are copied from the media into the installed system's folder, disk by disk, so that
// workstations can be set up from there later. Nothing is read from outside the medium unless
// the user picks a folder there. Only what was written is recorded for the clean-up. A silent
// run that misses a disk or fails a copy stops copying that program and goes on with the next;
// the run then ends with exit code 1.

#include "SetupMedium.h"

#include <QString>

class TExternalProg;
class TSetupEngine;

class TExternalNetCopy {
 public:
  explicit TExternalNetCopy(TSetupEngine& engine);

  void CopyExternals();

  // The stages of one program, on the current program, disk, source and target folders.
  bool PromptForExternalFile();
  bool CopyExternalFolder(const QString& source, const QString& target, bool withSubFolders);
  bool CopyExternalProgFile();

 private:
  void copyProgram(TExternalProg& program);
  bool askAfterFailedCopy(int result, const QString& target);
  void recordFolder(const QString& folder);
  void recordFile(const QString& file);
  QString sourceFile(const QString& fileId) const;
  QString browseFolder() const;

  TSetupEngine& fEngine;
  TExternalProg* fProgram = nullptr;
  int fDisk = 1;
  QString fSource;
  QString fTarget;
  TSetupMedium fMedium;
  bool fSourcePicked = false;  // the user chose the source folder with Browse
};
