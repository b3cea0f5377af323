// The setup program's reading of large descriptions: the options of a description with many main
// options (each with one sub-option, so twice as many sections), and the expansion of long values
// in which every few characters a path variable, a plain variable or a folder macro stands.
#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "SetupEngine.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

void loadOptions(benchmark::State& state)
{
  SetBuiltInLanguageTableEnabled(true);
  SetLanguage("uk");
  QTemporaryDir folder;
  const int count = int(state.range(0));
  QByteArray text = "[System Info]\nName=Bench\n";
  for (int n = 1; n <= count; ++n)
    text += QStringLiteral("[IMainOption%1]\nCaption=Main %1\n[ISubOption%1.1]\nCaption=Sub\nSelected=1\nLibName=lib%1\n")
                .arg(n)
                .toLatin1();
  Globals().reset();
  Globals().InstallIniFileName = folder.filePath("setup.ini");
  QFile file(Globals().InstallIniFileName);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  file.close();
  OpenInstallIni();
  for (auto _ : state) {
    TSetupEngine engine;
    engine.Silent = true;
    engine.InstallMode = 1;
    benchmark::DoNotOptimize(LoadOptions(engine));
  }
  CloseInstallIni();
  state.SetItemsProcessed(state.iterations() * count * 2);
}
BENCHMARK(loadOptions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void expandMacros(benchmark::State& state)
{
  Globals().reset();
  Globals().SourcePath = "/media/cd";
  ClearVariables();
  SetUserVar("TARGET", "/data/%TARGET%");
  SetSystemVar("VERSION", "5.1");
  const QString chunk = QStringLiteral("%TARGET%x.ini;%VERSION%;%INSTALLFROM%setup;");
  const QString value = chunk.repeated(qsizetype(state.range(0)) / chunk.size() + 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(ExpandedMacros(value));
  state.SetBytesProcessed(state.iterations() * value.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(expandMacros)->Arg(1024)->Arg(1024 * 1024)->Arg(20 * 1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
