// Runs every test class of the setup program in one executable.

#include "TestClassRegistry.h"

#include <QApplication>

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  return RunRegisteredTests(argc, argv);
}
