#pragma once
// The pack files (zip archives) of sub-options: which entries a list of masks selects and how
// many bytes they unpack to.

#include <QString>

// FileList is split at ";" (a trailing empty part is dropped); "*" and "?" are wildcards, case is
// ignored; "*.*" matches every name; an empty list matches nothing.
bool MatchesFileList(const QString& fileName, const QString& fileList);
// The sum of the uncompressed sizes of the entries that match; 0 for a file that is no zip.
qint64 GetZipUncompressedSize(const QString& zipName, const QString& fileList);
