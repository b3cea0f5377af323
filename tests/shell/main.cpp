// One executable for the shell: the application state and the main window.
#include <QApplication>

int RunGlobalDataTests(int argc, char **argv);
int RunMainWindowTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = RunGlobalDataTests(argc, argv);
    failures += RunMainWindowTests(argc, argv);
    return failures;
}
