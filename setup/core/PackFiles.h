#pragma once
// The pack files (zip archives) of sub-options: which entries a list of masks selects and how
// many bytes they unpack to.

#include <QString>

// FileList is split at ";" (a trailing empty part is dropped); "*" and "?" are wildcards, case is
// ignored; "*.*" matches every name; an empty list matches nothing.
bool MatchesFileList(const QString& fileName, const QString& fileList);
// The sum of the uncompressed sizes of the entries that match; 0 for a file that is no zip.
qint64 GetZipUncompressedSize(const QString& zipName, const QString& fileList);

#include <QStringList>

#include <functional>

class TProgressMonitor;

struct TUnzipResult {
  int Extracted = 0;
  int Failed = 0;          // entries reported and not written (refused, unreadable, not writable)
  bool Unreadable = false;  // the pack file itself could not be read
};

// Called for every file written and every folder made below the destination, with its path
// relative to the destination.
using TUnzipRecorder = std::function<void(const QString& relativePath, bool isFolder)>;

// Extracts the entries of a pack file that match the masks into the destination folder. Entry
// names are confined to the destination: "..", absolute names, links, devices and links planted
// in the target tree are refused with message 186 and nothing of them is written. Each file is
// written beside its target under a temporary name and renamed over it, so a running program
// keeps its old file; its time is the entry's time. NewerOnly replaces only older targets;
// unpackMode 1 extracts only over existing targets, 2 only where there is none.
TUnzipResult UnzipPackFile(const QString& packFile, const QStringList& masks, bool newerOnly, quint16 fileAttr,
                           int unpackMode, TProgressMonitor& monitor, const QString& destination,
                           const TUnzipRecorder& recordFile = {});
