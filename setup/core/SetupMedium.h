#pragma once
// The medium the setup reads its files from. A removable or optical medium is its whole file
// system. A medium copied onto one of the machine's own file systems carries no mark of where it
// begins, so there it is the folder of the install description and nothing above it: a search
// that went higher would find the machine's own folders (a program folder "etc" or "lib").

#include <QString>

class TSetupMedium {
public:
  explicit TSetupMedium(const QString& sourcePath);
  // The medium of a source folder on the file system mounted at mountPoint with the given type.
  TSetupMedium(const QString& sourcePath, const QString& mountPoint, const QString& fileSystemType);

  // The medium's root for a source folder on a file system mounted at mountPoint.
  static QString RootOf(const QString& sourcePath, const QString& mountPoint, const QString& fileSystemType);
  // The path with its links followed as far as it exists; the rest of it as written.
  static QString Resolved(const QString& path);

  const QString& root() const { return fRoot; }
  // The path, its links followed, lies on the medium.
  bool holds(const QString& path) const;

private:
  QString fRoot;
};
