#include "DesktopOpener.h"

#include "ProgramLauncher.h"

#include <QDesktopServices>

namespace {
TUrlOpener &installedOpener()
{
    static TUrlOpener opener;
    return opener;
}

} // namespace

bool DesktopOpenUrl(const QUrl &aUrl)
{
    if (aUrl.isLocalFile() && !HasAssociatedProgram(aUrl.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(aUrl);
}

bool OpenWithDesktop(const QUrl &aUrl)
{
    const TUrlOpener &opener = installedOpener();
    return opener ? opener(aUrl) : DesktopOpenUrl(aUrl);
}

void SetUrlOpener(TUrlOpener aOpener)
{
    installedOpener() = std::move(aOpener);
}
