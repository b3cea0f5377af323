#pragma once
// Where the program and its data live, the system folders, and joining folder and file names.
#include "CommandLineSwitches.h"

#include <QString>
#include <QStringList>

// aProgramFolder: the folder of the running program. aDataFolder: the value of the first
// "/N" folder switch (forms in CommandLineSwitches.h; the switch alone or an empty value
// means the current folder), else the program folder. Both absolute, ending in "/", letter
// case kept. aParameters are the program's parameters without the program itself.
void GetStartupFolders(QString &aDataFolder, QString &aProgramFolder,
                       const QStringList &aParameters = ProgramParameters());

// The folder of a shell folder number (CSIDL) from the folder table; empty when it has none.
QString GetSpecialFolder(int aShellFolderId);
QString GetCommonFilesDir();

// aFolder ending in "/" (an empty folder becomes "/").
QString EnsureTrailingSlash(const QString &aFolder);
// aFolder without the "/" at its end; the root "/" stays.
QString TrimTrailingSlashes(QString aFolder);

// aFolder and aName with exactly one "/" between them: one is added when aFolder is not empty,
// does not end in "/" and aName is not empty; one leading "/" of aName is dropped.
QString JoinPath(const QString &aFolder, const QString &aName);
