// Runs every test class of the settings dialog and the translation editors; a first argument
// naming a class runs it alone.
#include "TestClassRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    // A private home: nothing a test does reaches the settings folder of the person running it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    QApplication app(argc, argv);
    // An exception escaping a test leaves through exit(), so the PostgreSQL cluster still stops.
    std::set_terminate([] {
        std::fputs("test_settings: an exception escaped a test\n", stderr);
        std::exit(2);
    });
    return RunRegisteredTests(argc, argv);
}
