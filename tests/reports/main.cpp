// Runs every registered report test class; the reports measure text, so a GUI application.
#include "TestRegistry.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::set_terminate([] {
        std::fputs("test_reports: an exception escaped a test\n", stderr);
        std::exit(2);
    });
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        std::fputs("test_reports: the font Liberation Sans is not installed\n", stderr);
        return 1;
    }
    return RunRegisteredTests(argc, argv);
}
