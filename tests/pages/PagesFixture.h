#pragma once
// The main window logged on to a new demonstration project of either engine as a user of a
// chosen level ("NA" normal, "" read-only), with the pages it made.
#include "MainUnderTest.h"
#include "uFrmCable.h"

#include <QTreeView>

// The names aPrefix + aFirst ... aPrefix + aLast.
inline QStringList Range(const char *aPrefix, int aFirst, int aLast)
{
    QStringList names;
    for (int i = aFirst; i <= aLast; ++i)
        names << QString::fromLatin1(aPrefix) + QString::number(i);
    return names;
}

// The 24 cables of the demonstration project: W-101..W-108 (CTRL, ROU), W-201..W-216 (LV, CR).
inline QStringList DemoCableNames()
{
    return Range("W-10", 1, 8) + Range("W-20", 1, 9) + Range("W-21", 0, 6);
}

// A data row named "engine: case" with the engine as its first column.
inline QTestData &EngineRow(const QString &aEngine, const char *aCase)
{
    return QTest::addRow("%s: %s", qPrintable(aEngine), aCase) << aEngine;
}

class TLoggedOnMain
{
public:
    // Raises a test failure (QVERIFY) when the project or the logon fails; check with ok().
    TLoggedOnMain(const QString &aEngine, const QString &aPermissions, std::function<TfrmCable *()> aCablePage = {})
    {
        link = fixture.newProject(aEngine);
        AddUser(fixture, link, QStringLiteral("ANNA"), aPermissions);
        open(std::move(aCablePage));
    }

    // A new window on the same folder and project, as after a restart.
    void open(std::function<TfrmCable *()> aCablePage = {})
    {
        under.reset();
        under = std::make_unique<TMainUnderTest>(fixture, QStringLiteral("ANNA"), QStringLiteral("PW"),
                                                 std::move(aCablePage));
        const int index = GlobalData->dbList.add(std::make_unique<TDBSQLConnection>(link));
        loggedOn = under->window->TryLogon(index);
        fixture.ui->messages.clear();
    }

    bool ok() const { return loggedOn; }
    TQuillonMain &window() const { return *under->window; }
    TfrmCable &cables() const { return *static_cast<TfrmCable *>(window().Page(TPageKind::Cables)); }

    TLogonFixture fixture;
    TDBSQLConnection link;
    std::unique_ptr<TMainUnderTest> under;
    bool loggedOn = false;
};
