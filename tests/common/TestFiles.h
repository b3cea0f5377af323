#pragma once
// Whole test files read and written in one call, for fixtures and for checking what landed.
#include <QByteArray>
#include <QFile>
#include <QString>

// Writes aBytes to aPath, replacing it; false on any failure.
inline bool WriteTestFile(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(aBytes) == aBytes.size();
}

// The bytes of aPath; empty when it cannot be read.
inline QByteArray ReadTestFile(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
