// Runs every test class of the setup program in one executable.

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

std::vector<std::pair<const char*, std::function<std::unique_ptr<QObject>()>>>& SetupTests();

int main(int argc, char** argv)
{
  QApplication application(argc, argv);
  int failures = 0;
  for (auto& [name, factory] : SetupTests()) {
    std::unique_ptr<QObject> test = factory();
    failures += QTest::qExec(test.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
