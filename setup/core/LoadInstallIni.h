#pragma once
// Loading the install description into the engine: [System Info] with its agreement blocks,
// welcome picture and [UnInstall]; the options, choices and information pages of an
// installation or an update; and the errors of loading.

#include <QString>
#include <QStringList>

class TSetupEngine;
class TIniFile;

void LoadSystemInfo(TSetupEngine& engine);
bool LoadOptions(TSetupEngine& engine);

// The lines strictly between the first line equal to beginLine and the first equal to endLine
// (without case); without an end line up to the end; an end line before the begin line gives none.
QStringList ExtractIniBlock(const QStringList& lines, const QString& beginLine, const QString& endLine);

// Errors 1, 46 and 47 of loading, shown (unless silent) and logged with caption 138.
void ShowIniError(int code, const QString& text, TSetupEngine& engine);
