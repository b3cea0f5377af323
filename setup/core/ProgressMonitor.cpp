/*
 * Keeps the total position in step with the current entry's percentage and tells optional
 * callbacks.
 */
#include "ProgressMonitor.h"

void TProgressMonitor::StartFile(const QString& name, qint64 size)
{
  fCurrentFile = name;
  fCurrentFileSize = size;
  fFilePercent = 0;
  fProgress = fPosition;
  Log(name);
  changed();
}

void TProgressMonitor::FilePercentDone(int percent)
{
  if (percent == fFilePercent)
    return;
  fFilePercent = percent;
  // Counted from the entry's start, not added up: start 1000, size 400, 25 percent gives 1100.
  fPosition = fProgress + fCurrentFileSize * percent / 100;
  changed();
}

void TProgressMonitor::Log(const QString& message) const
{
  if (OnLogMessage)
    OnLogMessage(message);
}

void TProgressMonitor::changed() const
{
  if (OnChange)
    OnChange(*this);
}
