#pragma once
// The run's log file: lines appended as UTF-8 with CR LF. It lies in a shared temporary folder and
// the setup may run as root, so it is never opened through a symbolic link, and an existing file
// is used only when it is a plain file of ours with no other names.

#include <QString>

class TSetupLogFile {
public:
  TSetupLogFile() = default;
  ~TSetupLogFile();
  TSetupLogFile(const TSetupLogFile&) = delete;
  TSetupLogFile& operator=(const TSetupLogFile&) = delete;

  void setFileName(const QString& fileName);
  QString fileName() const { return fName; }
  // Appends the line; on failure appends the error's text once instead.
  void append(const QString& line);
  bool isOpen() const { return fFd >= 0; }

private:
  bool open(QString* error);
  bool write(const QByteArray& bytes, QString* error);
  void close();

  QString fName;
  int fFd = -1;
  bool fErrorReported = false;
};
