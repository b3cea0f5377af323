#pragma once
// Helpers the benchmark programs share: running a generator statement that must not fail, and
// the process's peak memory (its high-water mark, which ResetPeak starts anew).
#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Stops the program on failure: a benchmark of a half-made project measures nothing.
inline void run(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        qFatal("statement failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(aSql));
}

inline void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The resident high-water mark in megabytes, 0 where the kernel does not tell it.
inline double PeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
