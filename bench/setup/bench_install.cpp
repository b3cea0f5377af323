// Installing a product of 20,000 files in 50 packs through the install-files step (extraction
// confined to the target, temporary names and renames, entry times, with and without the clean-up
// record of every file) beside unpacking the same packs with libzip alone into plain files, in the
// same run.
#include "GlobalDefs.h"
#include "InstallFiles.h"
#include "InstallIni.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <zip.h>

#include <cstdio>

namespace {

constexpr int PackCount = 50;
constexpr int FilesPerPack = 400;

// The packs, made once: files of 1 to 4 KB in a few folders each.
QString packFolder()
{
  static QTemporaryDir folder;
  static bool made = false;
  if (!made) {
    made = true;
    QList<QByteArray> buffers;
    for (int p = 0; p < PackCount; ++p) {
      int error = 0;
      zip_t* archive = zip_open(QFile::encodeName(folder.filePath(QStringLiteral("pack%1.zip").arg(p))).constData(),
                                ZIP_CREATE | ZIP_TRUNCATE, &error);
      if (!archive) {
        std::fprintf(stderr, "pack %d not made: error %d in %s\n", p, error, qPrintable(folder.path()));
        std::abort();
      }
      buffers.clear();
      for (int f = 0; f < FilesPerPack; ++f) {
        QByteArray data;
        for (int i = 0; i < 1024 + (f * 37) % 3072; ++i)
          data += char('a' + (i * 7 + f + p) % 26);
        buffers << data;
        zip_source_t* source = zip_source_buffer(archive, buffers.last().constData(), zip_uint64_t(buffers.last().size()), 0);
        zip_file_add(archive, QStringLiteral("dir%1/file%2.txt").arg(f % 8).arg(f).toUtf8().constData(), source, 0);
      }
      if (zip_close(archive) != 0)
        std::fprintf(stderr, "pack %d not written: %s\n", p, zip_strerror(archive));
    }
  }
  return folder.path();
}

long peakMemoryKiB()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void installPacks(benchmark::State& state)
{
  SetBuiltInLanguageTableEnabled(true);
  SetLanguage("uk");
  const QString packs = packFolder();
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir target;
    Globals().reset();
    Globals().SourcePath = packs;
    Globals().SystemPath = target.filePath("sys");
    QDir().mkpath(Globals().SystemPath);
    TSetupEngine engine;
    engine.Silent = true;
    engine.InstallMode = 1;
    engine.SaveCleanUpInfo = state.range(0) != 0;
    engine.setLogFileName(target.filePath("run.log"));
    TMainOptionList options;
    auto mainOption = std::make_unique<TMainOption>();
    mainOption->Path = target.filePath("product");
    for (int p = 0; p < PackCount; ++p) {
      auto subOption = std::make_unique<TSubOption>();
      subOption->Caption = QStringLiteral("Pack %1").arg(p);
      subOption->LibName = QStringLiteral("lib%1").arg(p);
      subOption->Packfile = {QStringLiteral("pack%1.zip").arg(p)};
      subOption->State = 1;
      mainOption->SubOption.Add(std::move(subOption));
    }
    options.Add(std::move(mainOption));
    engine.MainOptionList = &options;
    OpenCleanUpIni(&engine);
    state.ResumeTiming();
    InstallFiles(engine);
    SaveCleanUpIni(&engine, true);
    state.PauseTiming();
    if (engine.RunFailed())
      state.SkipWithError("the install failed");
    state.ResumeTiming();
  }
  state.counters["files"] = PackCount * FilesPerPack;
  state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024.0;
}

// libzip alone: every entry read and written to a plain file below the target.
void unpackWithLibzip(benchmark::State& state)
{
  const QString packs = packFolder();
  std::vector<char> buffer(1 << 16);
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir target;
    state.ResumeTiming();
    for (int p = 0; p < PackCount; ++p) {
      int error = 0;
      zip_t* archive = zip_open(QFile::encodeName(QStringLiteral("%1/pack%2.zip").arg(packs).arg(p)).constData(), ZIP_RDONLY, &error);
      if (!archive) {
        state.SkipWithError("a pack cannot be read");
        return;
      }
      const QString folder = target.filePath(QStringLiteral("lib%1").arg(p));
      const zip_int64_t entries = zip_get_num_entries(archive, 0);
      for (zip_int64_t i = 0; i < entries; ++i) {
        const QString path = folder + u'/' + QString::fromUtf8(zip_get_name(archive, zip_uint64_t(i), 0));
        QDir().mkpath(QFileInfo(path).path());
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
        zip_int64_t got = 0;
        while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0)
          std::fwrite(buffer.data(), 1, size_t(got), out);
        std::fclose(out);
        zip_fclose(file);
      }
      zip_discard(archive);
    }
  }
  state.counters["files"] = PackCount * FilesPerPack;
  state.counters["peak_MiB"] = double(peakMemoryKiB()) / 1024.0;
}

}  // namespace

BENCHMARK(unpackWithLibzip)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument 1: every file recorded in the clean-up record; 0: nothing recorded.
BENCHMARK(installPacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
