// One executable for the shared window units.
#include <QApplication>

int RunListLayoutTests(int argc, char **argv);
int RunPlacementTests(int argc, char **argv);
int RunPickerTests(int argc, char **argv);
int RunHelpTests(int argc, char **argv);
int RunWebUpdateTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = RunListLayoutTests(argc, argv);
    failures += RunPlacementTests(argc, argv);
    failures += RunPickerTests(argc, argv);
    failures += RunHelpTests(argc, argv);
    failures += RunWebUpdateTests(argc, argv);
    return failures;
}
