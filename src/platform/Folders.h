#pragma once
// Where the program and its data live and the system folders; with the folder and file names
// of PathNames.h.
#include "CommandLineSwitches.h"
#include "PathNames.h"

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
