#pragma once
// The process's memory as the benchmark programs count it: a field of /proc/self/status, and the
// peak (its high-water mark, which ResetPeak starts anew).
#include <QByteArray>
#include <QFile>
#include <QString>

inline void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// aField of /proc/self/status in kB ("VmHWM" the peak resident size, "VmRSS" the present one), 0
// where the kernel does not tell it.
inline long StatusKilobytes(const char *aField)
{
    const QByteArray key = QByteArray(aField) + ':';
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(key))
                return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return 0;
}

inline long PeakKilobytes()
{
    return StatusKilobytes("VmHWM");
}

// The resident high-water mark in megabytes, 0 where the kernel does not tell it.
inline double PeakMegabytes()
{
    return PeakKilobytes() / 1024.0;
}
