#pragma once
// Test helpers: independent readers (Debian's python3-openpyxl/xlrd through /usr/bin/python3, and
// libzip for the raw parts of a package) and fixture makers.
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace WorkbookProbe {
// The workbook as the independent reader sees it (see data/dump_workbook.py).
QJsonObject Dump(const QString &aFileName);
// Runs a Python program with Debian's interpreter; fails the test when it exits non-zero.
bool RunPython(const QString &aProgram, const QStringList &aArguments = {});
// Every part of a zip package, uncompressed.
QMap<QString, QByteArray> ZipParts(const QString &aFileName);
// An OLE2 compound file holding the given streams.
void WriteOle(const QString &aFileName, const QMap<QString, QByteArray> &aStreams);
} // namespace WorkbookProbe
