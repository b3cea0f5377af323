#pragma once
// Runs a Python program with Debian's interpreter (which sees python3-openpyxl) and reads the
// JSON object it prints; an empty object when it fails, with its error output as a warning.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

inline QJsonObject PythonJson(const char *aProgram, const QStringList &aArguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(aProgram)} + aArguments);
    python.waitForFinished(60000);
    if (python.exitCode() != 0)
        qWarning("%s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
