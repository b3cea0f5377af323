#include "SetupTestSupport.h"

#include <zip.h>

#include "GlobalDefs.h"
#include "SetupEngine.h"
#include "SetupMessages.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

#include "SetupUtils.h"
#include "WizardForm.h"

#include <QPushButton>

#include <zlib.h>


void TScriptedWork::LoadSystemInfo(TSetupEngine& engine)
{
  calls << "LoadSystemInfo";
  if (readDescription)
    TPendingSetupWork::LoadSystemInfo(engine);
}
bool TScriptedWork::IsAppRunning(TSetupEngine&) { calls << "IsAppRunning"; return appRunning; }

bool TScriptedWork::LoadOptions(TSetupEngine& engine)
{
  calls << "LoadOptions";
  if (readDescription)
    return TPendingSetupWork::LoadOptions(engine);
  engine.NormalMainOptionList = std::make_unique<TMainOptionList>();
  engine.MainOptionList = engine.NormalMainOptionList.get();
  return optionsLoad;
}

void TScriptedWork::LoadWorkStationInfo(TSetupEngine&) { calls << "LoadWorkStationInfo"; }

void TScriptedWork::LoadExternals(TSetupEngine& engine)
{
  calls << "LoadExternals";
  engine.ExternalProgList.clear();
  for (int i = 0; i < externalPrograms; ++i)
    engine.ExternalProgList << std::shared_ptr<TExternalProg>();
}

void TScriptedWork::CalcInstallSize(TSetupEngine& engine)
{
  calls << "CalcInstallSize";
  engine.Installsize = installSize;
}

bool TScriptedWork::CheckWhereTo(TSetupEngine& engine)
{
  calls << "CheckWhereTo";
  if (usePendingWhereTo)
    return TPendingSetupWork::CheckWhereTo(engine);
  engine.NextStep = StReadInstallIniExternals;
  return whereToHolds;
}

bool TScriptedWork::VerifyUserRights(TSetupEngine&) { calls << "VerifyUserRights"; return userRightsHold; }
void TScriptedWork::OpenCleanUpIni(TSetupEngine&) { calls << "OpenCleanUpIni"; }
void TScriptedWork::SaveCleanUpIni(TSetupEngine&, bool) { calls << "SaveCleanUpIni"; }

void TScriptedWork::InstallFiles(TSetupEngine& engine)
{
  calls << "InstallFiles";
  if (!failureInInstall.isEmpty())
    engine.MarkRunFailed(failureInInstall);
  engine.NextStep = stUpdGroups;
}

void TScriptedWork::InstallWorkStation(TSetupEngine&) { calls << "InstallWorkStation"; }

void TScriptedWork::UpdateProgramGroups(TSetupEngine&, bool makeAll, bool noDialogs)
{
  calls << QStringLiteral("UpdateProgramGroups %1 %2").arg(makeAll).arg(noDialogs);
}

void TScriptedWork::WriteUninstallKey(TSetupEngine&) { calls << "WriteUninstallKey"; }
void TScriptedWork::CopyExternals(TSetupEngine&) { calls << "CopyExternals"; }

void TScriptedWork::ExecuteRunState(TSetupEngine& engine)
{
  calls << "ExecuteRunState";
  engine.NextStep = stFinalInfo;
  engine.ExecuteStep();
}

void TScriptedWork::CleanUpStart(TSetupEngine& engine)
{
  calls << "CleanUpStart";
  engine.NextStep = stCleanUpDirInfo;
}

void TScriptedWork::RebootWindows(TSetupEngine&) { calls << "RebootWindows"; }
void TScriptedWork::LogOffWindows(TSetupEngine&) { calls << "LogOffWindows"; }
void TScriptedWork::SetSystemVar(TSetupEngine&, const QString& name, const QString& value)
{
  calls << QStringLiteral("SetSystemVar %1=%2").arg(name, value);
}

bool TScriptedWork::StartProgram(TSetupEngine&, const QString& commandLine)
{
  calls << QStringLiteral("StartProgram ") + commandLine;
  return true;
}

QStringList ReadLogLines(const QString& fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

QByteArray ZlibCompressed(const QByteArray& bytes)
{
  uLongf size = compressBound(uLong(bytes.size()));
  QByteArray out(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
            uLong(bytes.size()), 9);
  out.resize(qsizetype(size));
  return out;
}

QByteArray TestPicturePng()
{
  QImage picture(48, 32, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.fillRect(4, 4, 20, 24, QColor(0, 90, 160));
  painter.fillRect(26, 10, 18, 12, QColor(220, 120, 0));
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

QStringList MakeWelcomeBlock(const QByteArray& picture, char type, bool compress)
{
  const QByteArray base64 = (compress ? ZlibCompressed(picture) : picture).toBase64();
  QStringList data;
  for (qsizetype at = 0; at < base64.size(); at += 60)
    data << QString::fromLatin1(base64.mid(at, 60));
  const QString digest = GetMD5Hex(data.join("\r\n").toLatin1());
  return QStringList{"[WIMG]", digest + QLatin1Char(type)} + data + QStringList{"[End WIMG]"};
}

namespace {

void putLE(QByteArray& out, quint64 value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

bool WriteTestZip(const QString& fileName, const QList<std::pair<QString, qint64>>& entries)
{
  QByteArray local;
  QByteArray central;
  const QByteArray data("\x03\x00", 2);  // an empty deflate stream
  for (const auto& [name, size] : entries) {
    const QByteArray utf8 = name.toUtf8();
    const quint32 offset = quint32(local.size());
    putLE(local, 0x04034b50, 4);
    putLE(local, 20, 2);
    putLE(local, 0, 2);
    putLE(local, 8, 2);
    putLE(local, 0, 4);  // time and date
    putLE(local, 0, 4);  // CRC
    putLE(local, quint64(data.size()), 4);
    putLE(local, quint64(size), 4);
    putLE(local, quint64(utf8.size()), 2);
    putLE(local, 0, 2);
    local += utf8 + data;
    putLE(central, 0x02014b50, 4);
    putLE(central, 20, 2);
    putLE(central, 20, 2);
    putLE(central, 0, 2);
    putLE(central, 8, 2);
    putLE(central, 0, 4);
    putLE(central, 0, 4);
    putLE(central, quint64(data.size()), 4);
    putLE(central, quint64(size), 4);
    putLE(central, quint64(utf8.size()), 2);
    central.append(12, '\0');  // extra, comment, disk, internal and external attributes
    putLE(central, offset, 4);
    central += utf8;
  }
  QByteArray zip = local + central;
  putLE(zip, 0x06054b50, 4);
  putLE(zip, 0, 4);
  putLE(zip, quint64(entries.size()), 2);
  putLE(zip, quint64(entries.size()), 2);
  putLE(zip, quint64(central.size()), 4);
  putLE(zip, quint64(local.size()), 4);
  putLE(zip, 0, 2);
  return WriteTestFile(fileName, zip);
}

bool WritePackZip(const QString& fileName, const QList<TPackEntry>& entries)
{
  QFile::remove(fileName);
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive)
    return false;
  QList<QByteArray> buffers;  // libzip reads the data when the archive is closed
  bool added = true;
  for (const TPackEntry& entry : entries) {
    buffers << entry.data;
    zip_source_t* source = zip_source_buffer(archive, buffers.last().constData(), zip_uint64_t(buffers.last().size()), 0);
    const zip_int64_t index = source ? zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      zip_source_free(source);
      added = false;
      break;
    }
    if (entry.unixMode != 0)
      zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, entry.unixMode << 16);
    zip_file_set_mtime(archive, zip_uint64_t(index), time_t(entry.mtime), 0);
    if (entry.store)
      zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  if (!added) {
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

bool MakeVersionedProgram(const QString& fileName, const QString& version, const QString& program)
{
  const QString record = fileName + ".record";
  if (!WriteTestFile(record, QStringLiteral("\nFileVersion=%1\nFixedFileVersion=%1\n").arg(version).toUtf8()))
    return false;
  QFile::remove(fileName);
  const bool made = QProcess::execute("objcopy", {"--add-section", ".qvx_version=" + record, program, fileName}) == 0;
  QFile::remove(record);
  return made;
}

QStringList LogLinesIn(const QString& folder)
{
  QStringList lines;
  for (const QFileInfo& log : QDir(folder).entryInfoList({"*.log"}, QDir::Files, QDir::Time))
    lines << ReadLogLines(log.filePath());
  return lines;
}

// Every path below a folder with its kind and size, sorted: two listings are equal when the
// trees are.
QStringList TreeListing(const QString& folder)
{
  QStringList listing;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    listing << QStringLiteral("%1 %2 %3").arg(info.filePath().mid(folder.size()), info.isSymLink() ? "link" : info.isDir() ? "dir" : "file")
                   .arg(info.isDir() ? 0 : info.size());
  }
  listing.sort();
  return listing;
}

bool PressGoOnButton(TWizardForm& wizard)
{
  for (QPushButton* button : {wizard.NextBtn, wizard.YesBtn, wizard.OkBtn})
    if (button->isVisible() && button->isEnabled()) {
      button->click();
      return true;
    }
  return false;
}

std::unique_ptr<TSetupEngine> MakeTestEngine(const QString& logFile)
{
  auto engine = std::make_unique<TSetupEngine>();
  engine->Silent = true;
  engine->setLogFileName(logFile);
  return engine;
}

QList<std::pair<QString, QString>> SetupRunVariables(const QString& home, const QString& tmp, const QString& machineRegistry)
{
  return {{"HOME", home},
          {"XDG_DATA_HOME", home + "/.local/share"},
          {"XDG_CONFIG_HOME", home + "/.config"},
          {"TMPDIR", tmp},
          {"QUILLON_MACHINE_REGISTRY_DIR", machineRegistry}};
}

QProcessEnvironment SetupRunEnvironment(const QString& home, const QString& tmp, const QString& machineRegistry)
{
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : SetupRunVariables(home, tmp, machineRegistry))
    environment.insert(name, value);
  return environment;
}

TScopedSetupEnvironment::TScopedSetupEnvironment(const QString& home, const QString& tmp, const QString& machineRegistry)
{
  for (const auto& [name, value] : SetupRunVariables(home, tmp, machineRegistry)) {
    const QByteArray key = name.toLatin1();
    fOld.append({key, qEnvironmentVariableIsSet(key.constData()) ? std::optional(qgetenv(key.constData())) : std::nullopt});
    qputenv(key.constData(), value.toUtf8());
  }
}

TScopedSetupEnvironment::~TScopedSetupEnvironment()
{
  for (const auto& [key, value] : fOld)
    if (value)
      qputenv(key.constData(), *value);
    else
      qunsetenv(key.constData());
}

void ResetSetupState(TRecordingMessageSink& sink)
{
  Globals().reset();
  SetMessageSink(&sink);
  sink.messages.clear();
  sink.answers.clear();
}
