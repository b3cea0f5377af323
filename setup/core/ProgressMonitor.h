#pragma once
// The progress of unpacking: a total position over every selected byte and the percentage of the
// entry being written, the current entry's name, and the flags by which the user's Stop, Retry
// and Abort reach the extraction. The wizard shows it through OnChange; a silent run has none.

#include <QString>

#include <functional>

class TProgressMonitor {
public:
  // The total bar in bytes (64 bits: packs of several GiB). -1 before a maximum is set.
  qint64 Max() const { return fMax; }
  void setMax(qint64 value) { fMax = value; changed(); }
  qint64 Min() const { return fMin; }
  void setMin(qint64 value) { fMin = value; }
  qint64 Position() const { return fPosition; }
  void setPosition(qint64 value) { fPosition = value; changed(); }
  int FilePercent() const { return fFilePercent; }
  const QString& CurrentFile() const { return fCurrentFile; }

  // An entry starts: its name is shown and logged, the file bar goes to 0.
  void StartFile(const QString& name, qint64 size);
  // 0 to 100 of the current entry; the total bar moves by that share of its size.
  void FilePercentDone(int percent);
  void Log(const QString& message) const;

  bool Silent = false;
  bool AbortFlag = false;
  bool RetryFlag = false;
  std::function<void(const QString&)> OnLogMessage;
  std::function<void(const TProgressMonitor&)> OnChange;

private:
  void changed() const;

  qint64 fMax = -1;
  qint64 fMin = 0;
  qint64 fPosition = 0;
  qint64 fProgress = 0;  // the total position when the current entry started
  qint64 fCurrentFileSize = 0;
  int fFilePercent = 0;
  QString fCurrentFile;
};
