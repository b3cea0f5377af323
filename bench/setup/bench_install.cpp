// Installing a product of 5,000 to 200,000 small files in packs of 250 through the install-files
// step (extraction confined to the target, temporary names and renames, entry times, with and
// without the clean-up record of every file), each run beside unpacking the same packs with libzip
// alone into plain files, with the ratio of the two and the cost per file. Also recording a million
// files in the clean-up record beside writing the same lines to a plain file, with the memory the
// record takes.
#include "BenchMemory.h"
#include "CleanUpRecord.h"
#include "GlobalDefs.h"
#include "InstallFiles.h"
#include "InstallIni.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTextStream>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int FilesPerPack = 250;

// The packs of a product of that many files, made once: files of 1 to 4 KB in a few folders each.
QString packFolder(int files)
{
  static QMap<int, std::shared_ptr<QTemporaryDir>> folders;
  if (folders.contains(files))
    return folders[files]->path();
  auto folder = std::make_shared<QTemporaryDir>();
  folders.insert(files, folder);
  QList<QByteArray> buffers;
  for (int p = 0; p < files / FilesPerPack; ++p) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(folder->filePath(QStringLiteral("pack%1.zip").arg(p))).constData(),
                              ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
      std::fprintf(stderr, "pack %d not made: error %d in %s\n", p, error, qPrintable(folder->path()));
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
  return folder->path();
}

// The floor: libzip alone, every entry read and written to a plain file below the target.
bool unpackWithLibzip(const QString& packs, int packCount, const QString& target)
{
  std::vector<char> buffer(1 << 16);
  for (int p = 0; p < packCount; ++p) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(QStringLiteral("%1/pack%2.zip").arg(packs).arg(p)).constData(), ZIP_RDONLY, &error);
    if (!archive)
      return false;
    const QString folder = target + QStringLiteral("/lib%1").arg(p);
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
  return true;
}

bool installWithEngine(const QString& packs, int packCount, const QString& target, bool record)
{
  Globals().reset();
  Globals().SourcePath = packs;
  Globals().SystemPath = target + QStringLiteral("/sys");
  QDir().mkpath(Globals().SystemPath);
  TSetupEngine engine;
  engine.Silent = true;
  engine.InstallMode = 1;
  engine.SaveCleanUpInfo = record;
  engine.setLogFileName(target + QStringLiteral("/run.log"));
  TMainOptionList options;
  auto mainOption = std::make_unique<TMainOption>();
  mainOption->Path = target + QStringLiteral("/product");
  for (int p = 0; p < packCount; ++p) {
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
  InstallFiles(engine);
  SaveCleanUpIni(&engine, true);
  return !engine.RunFailed();
}

// Arguments: the number of files; 1 when every file is recorded in the clean-up record. Each
// iteration times the install and, into another folder, the floor.
void installPacks(benchmark::State& state)
{
  SetBuiltInLanguageTableEnabled(true);
  SetLanguage("uk");
  const int files = int(state.range(0));
  const int packCount = files / FilesPerPack;
  const QString packs = packFolder(files);
  double installSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    QTemporaryDir floorTarget, target;
    QElapsedTimer timer;
    timer.start();
    if (!unpackWithLibzip(packs, packCount, floorTarget.path()))
      state.SkipWithError("a pack cannot be read");
    floorSeconds += double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    if (!installWithEngine(packs, packCount, target.path(), state.range(1) != 0))
      state.SkipWithError("the install failed");
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    installSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["files"] = files;
  state.counters["ratio_to_libzip"] = installSeconds / floorSeconds;
  state.counters["us_per_file"] = installSeconds * 1e6 / double(files) / double(state.iterations());
  state.counters["libzip_us_per_file"] = floorSeconds * 1e6 / double(files) / double(state.iterations());
  state.counters["peak_MiB"] = PeakMegabytes();
}

// Recording that many files of one folder in the clean-up record and saving it, beside writing the
// same lines to a plain file; the memory above what the process held before.
void recordEntries(benchmark::State& state)
{
  SetBuiltInLanguageTableEnabled(true);
  SetLanguage("uk");
  const int entries = int(state.range(0));
  double recordSeconds = 0, floorSeconds = 0;
  const long before = PeakKilobytes();
  for (auto _ : state) {
    QTemporaryDir target;
    const QString folder = target.filePath(QStringLiteral("product/lib"));
    QElapsedTimer timer;
    timer.start();
    {
      QFile plain(target.filePath(QStringLiteral("plain.txt")));
      if (!plain.open(QIODevice::WriteOnly))
        state.SkipWithError("no plain file");
      QTextStream out(&plain);
      out << '[' << folder << "]\n";
      for (int i = 0; i < entries; ++i)
        out << QStringLiteral("dir%1/f%2=\n").arg(i % 8).arg(i, 7, 10, QLatin1Char('0'));
    }
    floorSeconds += double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    Globals().reset();
    Globals().SystemPath = target.filePath(QStringLiteral("sys"));
    QDir().mkpath(Globals().SystemPath);
    TSetupEngine engine;
    engine.Silent = true;
    engine.InstallMode = 1;
    engine.SaveCleanUpInfo = true;
    engine.setLogFileName(target.filePath(QStringLiteral("run.log")));
    OpenCleanUpIni(&engine);
    CleanUpRecordFolder(engine, folder, 1);
    for (int i = 0; i < entries; ++i)
      CleanUpRecordFile(engine, folder, QStringLiteral("dir%1/f%2").arg(i % 8).arg(i, 7, 10, QLatin1Char('0')));
    SaveCleanUpIni(&engine, true);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    recordSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["entries"] = entries;
  state.counters["ratio_to_plain_file"] = recordSeconds / floorSeconds;
  state.counters["record_MiB"] = double(PeakKilobytes() - before) / 1024.0;
  state.counters["peak_MiB"] = PeakMegabytes();
}

}  // namespace

// Run the memory figure in a process of its own (--benchmark_filter=recordEntries): the peak is
// the process's.
BENCHMARK(recordEntries)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(installPacks)
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({200000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
