/*
 * Loads the description of an external program from an INI section, decides whether it has to run
 * and finds the folder it lies in. LoadFromIniFile fills the fields that the other methods read.
 * isRunable joins the install mode test of DoRun with isInstalled, while ProgParams and SkipRun
 * depend on the option selected. LocateExternalFolder uses the loaded LibName, FileId and ProgName
 * to search the medium, and CleanupFiles works through DeleteFiles.
 */
#include "Runextf.h"

#include "FileVersionCheck.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "IniFileCmd.h"
#include "InstallIni.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupMedium.h"
#include "SetupMessages.h"
#include "SetupUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TExternalProg::SkipMarker = QStringLiteral("SkipExternalProg");
const QString TExternalProg::MissingMarker = QStringLiteral("Not Foundt");

TExternalProg::TExternalProg() = default;

TExternalProg::~TExternalProg() = default;

bool TExternalProg::LoadFromIniFile(TSetupEngine& engine, const TIniFile& iniFile, const QString& section)
{
  auto text = [&](const char* key, const QString& aDefault = QString()) {
    return ReadIniLangString(iniFile, section, QString::fromLatin1(key), aDefault);
  };
  auto expanded = [&](const char* key, const QString& aDefault = QString()) {
    return ExpandedMacros(text(key, aDefault), {&engine, nullptr, nullptr, nullptr});
  };
  // An empty value takes the default; 0 and false in any case are false, and every other text is
  // true.
  auto flag = [&](const char* key, bool aDefault) {
    const QString value = text(key).trimmed();
    return value.isEmpty() ? aDefault : value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
  };
  auto number = [&](const char* key, int aDefault) {
    int value = aDefault;
    return TryStrToIntValue(text(key).trimmed(), value) ? value : aDefault;
  };
  Describe = text("Describe", MissingMarker);
  // Any positive number switches copying on; 2 adds the subfolders and 3 sets CopyProgname
  // instead.
  const int netCopy = number("NetCopy", 0);
  NetCopy = netCopy > 0;
  CopyProgname = netCopy == 3;
  CopySubFolders = netCopy == 2;
  // The default hangs on NetCopy, which has to be read before: with copying it is 0, so DoRun
  // refuses a net install; otherwise 1, which always runs.
  FNetRun = number("NetRun", NetCopy ? 0 : 1);
  fSupportSilentMode = flag("SupportSilent", false);
  const int defaultRB = number("DefaultRB", 0);
  // The range is checked before the cast. A silent run selects nothing, so ProgParams returns
  // ProgParams1, the field that takes ProgParamsSilent below.
  FSelectedRBoption = engine.Silent || defaultRB < 0 || defaultRB > 4 ? RB_NONE : TRBTypes(defaultRB);
  IniFileEntry = expanded("FindIniFileEntry");
  ReadIniMacro(IniFileEntry);
  FindFileName = DescriptionPath(expanded("FindFile"));
  ScanDrive = flag("ScanDrive", false);
  RegIniPath = expanded("RegIniPath");
  if (!RegIniPath.isEmpty())
    RegIniPath = DescriptionPath(ReadRegistryMacro(RegIniPath));
  if (const QString versionKey = expanded("VersionCheck"); !versionKey.isEmpty() && !Globals().SkipExternalVersionCheck) {
    VersionCheck = std::make_unique<TFileVersionCheck>();
    VersionCheck->SetVersionTest(versionKey);
  }
  DiskId = text("DiskID");
  ProgName = DescriptionPath(expanded("ProgName"));
  const QString params = text("ProgParams");
  ProgParams1 = expanded("ProgParams1", params);
  if (engine.Silent)
    ProgParams1 = expanded("ProgParamsSilent", ProgParams1);
  // A choice without its own key gets the marker, and SkipRun is then true when that choice is
  // selected. ProgParams1 falls back to ProgParams instead.
  ProgParams2 = expanded("ProgParams2", SkipMarker);
  ProgParams3 = expanded("ProgParams3", SkipMarker);
  ProgParams4 = expanded("ProgParams4", SkipMarker);
  RunOnlyIfNotInstalled = flag("RunOnlyIfNotInstalled", false);
  AskRunFromDrive = flag("AskRunFromDrive", false);
  AskUserAccept = flag("AskUserAccept", true);
  Files = text("Files", QStringLiteral("*.*"));
  LibName = DescriptionPath(text("LibName"));
  // NetCopyFileId wins; FileId serves as its default.
  FileId = DescriptionPath(text("NetCopyFileId", text("FileId")));
  info1 = expanded("Info1");
  info2 = expanded("Info2");
  info3 = expanded("Info3");
  info4 = expanded("Info4");
  RB1 = expanded("RB1");
  RB2 = expanded("RB2");
  RB3 = expanded("RB3");
  RB4 = expanded("RB4");
  UserRights = UserRightsFlags(text("UserRights"));
  // Kept with the macros unexpanded; CleanupFiles expands each entry when it is used.
  DeleteFiles = text("DeleteFiles").split(u';', Qt::SkipEmptyParts);
  AskDeleteFiles = flag("AskDeleteFiles", false);
  Conditions = text("Conditions");
  return iniFile.lastError().isEmpty();
}

// Tests the NetRun number against the kind of install; numbers outside 0 to 10 never run. For a
// net install without terminal server, 1, 2, 3, 5 and 10 run. 9 and 10 also look at the global
// flag.
bool TExternalProg::DoRun(bool doNetInstall, bool doTSInstall) const
{
  const bool ts = Globals().TerminalServerInstall;
  switch (FNetRun) {
    case 0: return !doNetInstall;
    case 1: return true;
    case 2: return doNetInstall;
    case 3: return !doTSInstall;
    case 4: return doTSInstall;
    case 5: return doNetInstall && !doTSInstall;
    case 6: return doTSInstall && !doNetInstall;
    case 7: return doNetInstall && doTSInstall;
    case 8: return !doNetInstall && !doTSInstall;
    case 9: return !doNetInstall || ts;
    case 10: return !doTSInstall || (doNetInstall && ts);
    default: return false;
  }
}

// Each test that applies overrides the one before: INI entry, file, drive scan, version. The
// version check therefore has the last word. Without RunOnlyIfNotInstalled the answer is false, so
// isRunable rests on DoRun alone.
bool TExternalProg::isInstalled() const
{
  if (!RunOnlyIfNotInstalled)
    return false;
  bool installed = !IniFileEntry.isEmpty();
  if (!FindFileName.isEmpty() && !ScanDrive)
    installed = QFileInfo::exists(FindFileName);
  // With ScanDrive set, the callback replaces the plain file test; an empty name back means not
  // found. Without a callback the INI result stands.
  if (ScanDrive && FOnFindFile) {
    QString found;
    FOnFindFile(const_cast<TExternalProg&>(*this), found);
    installed = !found.isEmpty();
  }
  if (VersionCheck)
    installed = VersionCheck->IsVersionOk();
  return installed;
}

bool TExternalProg::isRunable() const
{
  const TGlobalDefs& g = Globals();
  return DoRun(g.NetInstall, g.TerminalServerInstall) && !isInstalled();
}

bool TExternalProg::CheckConditions() const
{
  return ::CheckConditions(Conditions);
}

bool TExternalProg::CheckUserRights() const
{
  // A program that will not run needs no rights, so it cannot hold up the setup.
  if (UserRights == 0 || !isRunable())
    return true;
  return CheckOptionUserRights(UserRights);
}

QString TExternalProg::NeededUserRightsStr() const
{
  return NeededUserRightsText(UserRights, Describe);
}

QString TExternalProg::ProgParams() const
{
  switch (FSelectedRBoption) {
    case RB_2: return ProgParams2;
    case RB_3: return ProgParams3;
    case RB_4: return ProgParams4;
    default: return ProgParams1;
  }
}

// Mirrors the switch in ProgParams, so a value set here is the one read back while the same option
// is selected.
void TExternalProg::SetProgParams(const QString& value)
{
  switch (FSelectedRBoption) {
    case RB_2: ProgParams2 = value; break;
    case RB_3: ProgParams3 = value; break;
    case RB_4: ProgParams4 = value; break;
    default: ProgParams1 = value; break;
  }
}

bool TExternalProg::HasRBChoice() const
{
  return !RB1.isEmpty() || !RB2.isEmpty() || !RB3.isEmpty() || !RB4.isEmpty();
}

bool TExternalProg::SkipRun() const
{
  return ProgParams() == SkipMarker;
}

namespace {

// Counts from 1 and keeps empty entries, so positions hold: in A;;C entry 2 is empty and entry 3
// is C. A number out of range gives an empty string.
QString nthEntry(const QString& list, int n)
{
  if (n < 1)
    return QString();
  const QStringList entries = list.split(u';');
  return n <= entries.size() ? entries.at(n - 1) : QString();
}

}  // namespace

QString TExternalProg::GetDiskId(int n) const
{
  return nthEntry(DiskId, n);
}

QString TExternalProg::GetFileId(int n) const
{
  return nthEntry(FileId, n);
}

// Returns the files that could not be removed; those absent or kept by the user are not among
// them.
QStringList TExternalProg::CleanupFiles(TSetupEngine& engine)
{
  QStringList failed;
  for (const QString& entry : std::as_const(DeleteFiles)) {
    const QString file = DescriptionPath(ExpandedMacros(entry, {&engine, nullptr, nullptr, nullptr}));
    const QFileInfo info(file);
    // exists follows links, so the second test is needed to remove a link whose target is gone.
    if (!info.exists() && !info.isSymLink())
      continue;
    if (AskDeleteFiles && !engine.Silent &&
        MsgDlgYesNo(GetLangStr(118), FormatLangStr(240, {file}), mtInformation) != 1)
      continue;
    if (!QFile::remove(file))
      failed << file;
  }
  return failed;
}

// Climbs from the folder towards the medium's root, and the nearest match wins. If none is found,
// the result is the name below the root, which need not exist.
QString FindLibFolderUpwards(const QString& folder, const QString& name, const TSetupMedium& medium)
{
  for (QString current = TSetupMedium::Resolved(folder); medium.holds(current); current = GetParentDir(current)) {
    const QString candidate = JoinPath(current, name);
    // The candidate is tested against the medium as well, because the name itself may lead out of
    // it, with ".." for example.
    if (QFileInfo(candidate).isDir() && medium.holds(candidate))
      return candidate;
    if (current == medium.root())
      break;
  }
  return JoinPath(medium.root(), name);
}

QString LocateExternalFolder(const QString& source, const TExternalProg& program)
{
  const QString folder = FindLibFolderUpwards(source, program.LibName, TSetupMedium(source));
  auto holds = [&](const QString& where) {
    const QString fileId = program.GetFileId(1);
    // An empty id is skipped, since joining it could give the folder itself, which exists.
    return (!fileId.isEmpty() && QFileInfo::exists(FindFileNoCase(JoinPath(where, fileId)))) ||
           QFileInfo::exists(FindFileNoCase(JoinPath(where, program.ProgName)));
  };
  const QString progName = QFileInfo(program.ProgName).fileName();
  // A program named like this one could turn up in source as the running setup itself, so such
  // names do not fall back to source.
  const bool setupProgram = progName.compare(QLatin1String("setup"), Qt::CaseInsensitive) == 0 ||
                            progName.compare(QFileInfo(ProgramFileName()).fileName(), Qt::CaseInsensitive) == 0;
  const QString fileId = program.GetFileId(1);
  const bool bothInSource = QFileInfo::exists(FindFileNoCase(JoinPath(source, fileId))) &&
                            QFileInfo::exists(FindFileNoCase(JoinPath(source, program.ProgName)));
  // Source is taken only if the library folder holds neither file and source holds both.
  if (!holds(folder) && !setupProgram && bothInSource)
    return source;
  return folder;
}
