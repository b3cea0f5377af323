#pragma once
// Reads one named section out of an ELF file (32 or 64 bits, either byte order). Used for the
// version record that every program of the suite carries. Any file that is not a sound ELF
// file simply has no section.
#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of the section aSectionName of aFileName; empty when the file cannot be read, is
// not ELF, is damaged, lacks the section or the section is larger than aMaxSize.
std::optional<QByteArray> ReadElfSection(const QString &aFileName, const QByteArray &aSectionName,
                                         qint64 aMaxSize = 1024 * 1024);
