#pragma once
// The entries of a workstation description's [Files] section.

#include <QString>

enum TWorkStationFileCmdOption { wsFileExists, wsFileNotExists, wsCopyAllways };

// One entry of [Files]: a file (or mask) to copy and when to copy it.
struct TWorkStationFileCmd {
  QString FileName;
  TWorkStationFileCmdOption Option = wsCopyAllways;

  // The text without its "<FILEEXISTS>" or "<FILENOTEXISTS>" tag; sets Option.
  QString SetOption(const QString& aOption);
  void SetOptionAndFileName(const QString& aOption);
};
