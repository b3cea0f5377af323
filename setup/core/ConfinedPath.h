#pragma once
// Names from an install description that are meant to lie below a folder (a root or library
// folder, an external program's target, an edit line's file in the install folder) must stay
// there: run as root, a hostile description could otherwise write anywhere.

#include <QString>

class TSetupEngine;

// True when the path, cleaned, is the folder or lies below it, also after every link on the way
// that exists is followed. A link that points nowhere counts as leading out.
bool IsBelowFolder(const QString& folder, const QString& path);

// The folder joined with the name when the result stays below the folder; otherwise the refusal
// is logged (and shown unless silent), the run is marked failed and the answer is empty.
QString ConfinedJoin(TSetupEngine& engine, const QString& folder, const QString& name);

// The same refusal for a path made elsewhere; answers whether the path stays below the folder.
bool ConfinedOrRefused(TSetupEngine& engine, const QString& folder, const QString& path);

// The refusal's text, three lines ("&&" breaks them).
QString OutsideFolderText(const QString& folder, const QString& path);
