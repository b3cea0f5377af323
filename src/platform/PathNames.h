#pragma once
// Folder and file names as text: the "/" at a folder's end, and a folder joined with a name.
#include <QString>

// aFolder ending in "/" (an empty folder becomes "/").
QString EnsureTrailingSlash(const QString &aFolder);
// aFolder without the "/" at its end; the root "/" stays.
QString TrimTrailingSlashes(QString aFolder);

// aFolder and aName with exactly one "/" between them: one is added when aFolder is not empty,
// does not end in "/" and aName is not empty; one leading "/" of aName is dropped.
QString JoinPath(const QString &aFolder, const QString &aName);
