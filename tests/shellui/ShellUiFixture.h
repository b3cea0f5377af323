#pragma once
// A private folder per test and a recording user interface in place of the person at the screen.
#include "TestFiles.h"
#include "UserInterface.h"

#include <QByteArray>
#include <QDir>
#include <QFontDatabase>
#include <QTemporaryDir>

class TShellUiFixture
{
public:
    TShellUiFixture()
    {
        auto recorder = std::make_unique<TRecordingUserInterface>();
        ui = recorder.get();
        SetUserInterface(std::move(recorder));
    }
    ~TShellUiFixture() { SetUserInterface(nullptr); }

    QString path(const QString &aName) const { return folder.filePath(aName); }

    void writeFile(const QString &aName, const QByteArray &aContent) const { WriteTestFile(path(aName), aContent); }
    QByteArray readFile(const QString &aName) const { return ReadTestFile(path(aName)); }

    QTemporaryDir folder;
    TRecordingUserInterface *ui = nullptr;
};

// Screenshots are only worth looking at when text renders with real fonts.
inline bool FontsAreFound()
{
    return !QFontDatabase::families().isEmpty();
}
