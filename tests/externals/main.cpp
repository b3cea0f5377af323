// One executable for the spreadsheet library and the report windows.
#include "tst_roundtrip.h"
#include "tst_spreadsheet.h"
#ifdef WITH_REPORTS_GUI
#include "tst_reports.h"
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QLocale>
#include <QTest>

int main(int argc, char **argv)
{
#ifdef WITH_REPORTS_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // A run meant for another locale must really have it: without it, the numbers would show "."
    const QString wanted = qEnvironmentVariable("QUILLON_TEST_LOCALE");
    if (!wanted.isEmpty() && QLocale().name() != wanted) {
        qCritical("The locale %s is not installed here (tools/dev.sh generates it); found %s.", qPrintable(wanted), qPrintable(QLocale().name()));
        return 1;
    }
    int failures = 0;
    {
        TestSpreadsheet test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        TestRoundTrip test;
        failures += QTest::qExec(&test, argc, argv);
    }
#ifdef WITH_REPORTS_GUI
    {
        TestReports test;
        failures += QTest::qExec(&test, argc, argv);
    }
#endif
    return failures == 0 ? 0 : 1;
}
