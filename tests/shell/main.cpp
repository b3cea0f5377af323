// One executable for the shell: the application state, the main window and exported documents.
#include <QApplication>

int RunGlobalDataTests(int argc, char **argv);
int RunMainWindowTests(int argc, char **argv);
int RunDocumentTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = RunGlobalDataTests(argc, argv);
    failures += RunMainWindowTests(argc, argv);
    failures += RunDocumentTests(argc, argv);
    return failures;
}
