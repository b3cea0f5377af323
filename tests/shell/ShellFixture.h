#pragma once
// A private HOME, XDG data folder and program folder (seeded with the program's data files),
// and a recording user interface that answers instead of the person at the screen.
#include "TestFiles.h"
#include "UserInterface.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TShellFixture
{
public:
    TShellFixture()
        : FOldHome(qgetenv("HOME"))
        , FOldXdg(qgetenv("XDG_DATA_HOME"))
    {
        home = root.filePath(QStringLiteral("home"));
        xdg = root.filePath(QStringLiteral("xdg"));
        program = root.filePath(QStringLiteral("program"));
        for (const QString &folder : {home, xdg, program})
            QDir().mkpath(folder);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        for (const char *name : {"Quillon.INI", "DbInit.INI", "QvxQn.spl", "QvxQns.spl"})
            SeedProgramFile(QString::fromLatin1(name));
        auto recorder = std::make_unique<TRecordingUserInterface>();
        ui = recorder.get();
        SetUserInterface(std::move(recorder));
    }

    ~TShellFixture()
    {
        SetUserInterface(nullptr);
        qputenv("HOME", FOldHome);
        qputenv("XDG_DATA_HOME", FOldXdg);
    }

    void SeedProgramFile(const QString &aName)
    {
        QFile::copy(QStringLiteral(QUILLON_PROGRAM_DATA "/") + aName, program + QLatin1Char('/') + aName);
    }

    void WriteFile(const QString &aPath, const QByteArray &aText) { WriteTestFile(aPath, aText); }

    QByteArray ReadFile(const QString &aPath) { return ReadTestFile(aPath); }

    // The user's settings folder as a later start finds it, with these two files.
    void SeedUserFolder(const QByteArray &aQuillonIni, const QByteArray &aDbInit)
    {
        QDir().mkpath(UserFolder());
        WriteFile(UserFolder() + QStringLiteral("Quillon.INI"), aQuillonIni);
        WriteFile(UserFolder() + QStringLiteral("DbInit.INI"), aDbInit);
    }

    QString UserFolder(const QString &aName = QStringLiteral("Quillon")) const
    {
        return xdg + QStringLiteral("/Tarvelin/") + aName + QLatin1Char('/');
    }

    QTemporaryDir root;
    QString home;
    QString xdg;
    QString program;
    TRecordingUserInterface *ui = nullptr;

private:
    QByteArray FOldHome;
    QByteArray FOldXdg;
};
