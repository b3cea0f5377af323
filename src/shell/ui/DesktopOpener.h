#pragma once
// Opening documents and web addresses with the desktop's programs. Everything that hands a file
// or an address to the desktop goes through here, so tests can put a recorder in its place.
#include <QUrl>

#include <functional>

using TUrlOpener = std::function<bool(const QUrl &aUrl)>;

// Opens aUrl through the installed opener; false when nothing could open it.
bool OpenWithDesktop(const QUrl &aUrl);
// Installs aOpener; an empty function goes back to the desktop's own.
void SetUrlOpener(TUrlOpener aOpener);

// The desktop's opener: a local file only when some program is associated with its type
// (the desktop launcher answers success even when none is), then QDesktopServices.
bool DesktopOpenUrl(const QUrl &aUrl);
