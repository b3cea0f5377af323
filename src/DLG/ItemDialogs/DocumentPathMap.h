#pragma once
// Document links written on Windows hold drive-letter and UNC paths ("C:\Docs\a.pdf",
// "\\server\share\a.pdf"). They are stored and shown unchanged; to test and open them the path
// is mapped through prefixes the user sets in "Quillon.INI", section [DocumentPaths]:
//   From1=\\server\share   To1=/mnt/share
//   From2=C:\              To2=/home/me/c
// The longest matching From wins (letter case and "\" or "/" not regarded); the rest of the
// path gets "/" separators. A Windows path no prefix maps has no local file.
#include <QList>
#include <QString>

struct TPathMapping
{
    QString From;
    QString To;
};

class TDocumentPathMap
{
public:
    static constexpr const char *Section = "DocumentPaths";

    TDocumentPathMap() = default;
    explicit TDocumentPathMap(QList<TPathMapping> aMappings) : FMappings(std::move(aMappings)) {}
    // The mappings From1/To1, From2/To2, ... up to the first missing pair.
    static TDocumentPathMap FromIniFile(const QString &aIniFile);

    static bool IsWindowsPath(const QString &aPath);
    // The local file of a stored path: Windows paths mapped, others as they are; empty when a
    // Windows path has no mapping.
    QString LocalPath(const QString &aStoredPath) const;

    const QList<TPathMapping> &Mappings() const { return FMappings; }

private:
    QList<TPathMapping> FMappings;
};
