#include "IniFileCmd.h"

#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "WorkStationUpdateMarker.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <optional>

namespace {

struct TTag {
  const char* text;
  quint32 bit;
};

const TTag plainTags[] = {
    {"<FILEEXISTS>", IniCmdTag::FileExists},   {"<FILENOTEXISTS>", IniCmdTag::FileNotExists},
    {"<KEYEXISTS>", IniCmdTag::KeyExists},     {"<KEYNOTEXISTS>", IniCmdTag::KeyNotExists},
    {"<NET>", IniCmdTag::Net},                 {"<NONET>", IniCmdTag::NoNet},
    {"<DELETESECTION>", IniCmdTag::DeleteSection}, {"<DELETEKEY>", IniCmdTag::DeleteKey},
    {"<RENAMEKEY>", IniCmdTag::RenameKey},     {"<TS>", IniCmdTag::TS},
    {"<NOTS>", IniCmdTag::NoTS},               {"<ARANGE>", IniCmdTag::Arrange},
};

// Tags with a variable name after their opening.
const TTag namedTags[] = {
    {"<DEFPATH ", IniCmdTag::DefPath}, {"<DEFVAR ", IniCmdTag::DefVar},   {"<DEFVAL ", IniCmdTag::DefVal},
    {"<DEFEXISTSVAL ", IniCmdTag::DefExistsVal}, {"<IFNOT ", IniCmdTag::IfNot}, {"<IF ", IniCmdTag::If},
};

const QString keyMissing = QStringLiteral("$$$$$$");

void logLine(const std::function<void(const QString&)>& log, const QString& line)
{
  if (log)
    log(line);
}

QString joined(std::initializer_list<QString> pieces)
{
  QString line;
  for (const QString& piece : pieces)
    line += piece;
  return line;
}

}  // namespace

// ---- parsing -------------------------------------------------------------------------------

QString TIniFileCmd::SetOption(const QString& aOption)
{
  QString rest = aOption;
  Option = 0;
  while (rest.startsWith('<')) {
    const qsizetype close = rest.indexOf('>');
    if (close < 0)
      break;
    const QString tag = rest.left(close + 1);
    rest.remove(0, close + 1);
    const QString upper = tag.toUpper();
    if (upper == QLatin1String("<SYSDIR>")) {
      EncodeSysDir = true;
      continue;
    }
    if (upper == QLatin1String("<NOSYSDIR>")) {
      EncodeSysDir = false;
      continue;
    }
    bool known = false;
    for (const TTag& plain : plainTags)
      if (upper == QLatin1String(plain.text)) {
        Option |= plain.bit;
        known = true;
      }
    if (known)
      continue;
    for (const TTag& named : namedTags) {
      const QLatin1String opening(named.text);
      if (!upper.startsWith(opening))
        continue;
      Option |= named.bit;
      varname = tag.mid(opening.size(), tag.size() - opening.size() - 1);
      if (named.bit == IniCmdTag::If || named.bit == IniCmdTag::IfNot) {
        const qsizetype equals = varname.indexOf('=');
        if (equals >= 0) {
          VarValue = varname.mid(equals + 1);
          varname = varname.left(equals);
          VarTest = QStringLiteral("=");
        }
      }
      break;
    }
  }
  return rest;
}

QString TIniFileCmd::SetOptionAndIniFileName(const QString& aOption)
{
  QString rest = SetOption(aOption);
  const qsizetype comma = rest.indexOf(',');
  IniFileName = comma < 0 ? rest : rest.left(comma);
  rest = comma < 0 ? QString() : rest.mid(comma + 1);
  CmdType = IniFileName.toUpper().contains(QLatin1String("HKEY_")) ? itRegistry : itIniFile;
  return rest;
}

namespace {

// The install folder a file name starts with, expanded; empty for a name placed elsewhere.
QString installFolderNamed(const QString& fileName, const TMacroContext& context)
{
  for (const QString macro : {QStringLiteral("%INSTALLPATH%"), QStringLiteral("%OPTIONPATH%")}) {
    if (!fileName.startsWith(macro, Qt::CaseInsensitive))
      continue;
    const QString folder = ExpandedMacros(macro, context);
    return folder == macro ? QString() : folder;
  }
  return QString();
}

}  // namespace

std::unique_ptr<TIniFileCmd> ParseIniFileCmd(const TSetupEngine* engine, const TMainOption* mainOption,
                                             const TSubOption* subOption, bool forWsu, const QString& line)
{
  auto command = std::make_unique<TIniFileCmd>();
  if (line.toUpper().startsWith(QLatin1String("UPDATEFIRST=")))
    return command;
  command->EncodeSysDir = engine && engine->EncodeSysDir;
  const QString translated = engine ? engine->TranslateText(line, false) : line;
  const QString rest = command->SetOptionAndIniFileName(translated);
  const TMacroContext context{engine, mainOption, subOption, nullptr};
  if (command->CmdType == itIniFile)
    command->ConfineTo = installFolderNamed(command->IniFileName, context);
  // File names keep their letter case: Linux file names are case-sensitive.
  ExpandMacros(command->IniFileName, context);
  if (command->CmdType == itIniFile)
    command->IniFileName = DescriptionPath(command->IniFileName);
  const qsizetype comma = rest.indexOf(',');
  if (comma < 0) {
    command->Section = rest;
    return command;
  }
  command->Section = rest.left(comma);
  const QString keyAndValue = rest.mid(comma + 1);
  const qsizetype equals = keyAndValue.indexOf('=');
  command->Key = equals < 0 ? keyAndValue : keyAndValue.left(equals);
  command->Value = equals < 0 ? QString() : keyAndValue.mid(equals + 1);
  if (forWsu) {
    for (const char* path : {"%INSTALLPATH%", "%SYSTEMPATH%"}) {
      command->Key.replace(QLatin1String(path), QStringLiteral("%HOMEDIR%"), Qt::CaseInsensitive);
      if (command->Key.startsWith(QLatin1String("<IF")))
        command->Value.replace(QLatin1String(path), QStringLiteral("%HOMEDIR%"), Qt::CaseInsensitive);
    }
  }
  ExpandMacros(command->Key, context);
  ExpandMacros(command->Value, context);
  return command;
}

QString ReadIniCmdValue(const TSetupEngine* engine, const QString& spec)
{
  if (spec.isEmpty())
    return QString();
  const std::unique_ptr<TIniFileCmd> command = ParseIniFileCmd(engine, nullptr, nullptr, false, spec);
  return ReadIniValue(command->IniFileName, command->Section, command->Key);
}

// ---- running -------------------------------------------------------------------------------

bool TIniFileCmd::skippedByTags() const
{
  const TGlobalDefs& g = Globals();
  return ((Option & IniCmdTag::Net) && !g.NetInstall) || ((Option & IniCmdTag::NoNet) && g.NetInstall) ||
         ((Option & IniCmdTag::TS) && !g.TerminalServerInstall) ||
         ((Option & IniCmdTag::NoTS) && g.TerminalServerInstall);
}

void TIniFileCmd::fail(const QString& text, bool silent, const std::function<void(const QString&)>& log) const
{
  if (!silent)
    MsgDlgOk(GetLangStr(109), text, mtError);
  logLine(log, text);
}

void TIniFileCmd::Execute(bool silent, const std::function<void(const QString&)>& log)
{
  if (skippedByTags())
    return;
  if (Option & IniCmdTag::Definitions) {
    if (CmdType == itRegistry)
      defineRegistry(log);
    else
      defineIni(log);
    return;
  }
  if (Option & IniCmdTag::If) {
    if (!IsVarDefined(varname))
      return;
    if (!VarTest.isEmpty() && GetVarValue(varname).compare(VarValue, Qt::CaseInsensitive) != 0)
      return;
  }
  if (Option & IniCmdTag::IfNot) {
    if (VarTest.isEmpty() ? IsVarDefined(varname) : GetVarValue(varname).compare(VarValue, Qt::CaseInsensitive) == 0)
      return;
  }
  // A line for the workstations lands in this run's update marker, made at its first use.
  if (IniFileName.compare(QLatin1String("%WSUPDATE%"), Qt::CaseInsensitive) == 0) {
    CreateWorkStationUpdateMarker();
    if (Globals().WsUpdateMarkerFile.isEmpty())
      return;
    IniFileName = Globals().WsUpdateMarkerFile;
  }
  if (CmdType == itRegistry)
    executeRegistry(silent, log);
  else
    executeIni(silent, log);
}

namespace {

// The clean-up record this run holds open, when the edit line names its file.
TIniFile* openRecordNamed(const QString& fileName)
{
  TIniFile* record = CleanUpIni();
  const auto clean = [](const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); };
  return record && clean(record->fileName()) == clean(fileName) ? record : nullptr;
}

}  // namespace

// An edit of the open clean-up record goes through the file between a save and a reload of the
// record: written beside it, the edit would be lost when the run saves the record.
void TIniFileCmd::executeIni(bool silent, const std::function<void(const QString&)>& log)
{
  TIniFile* record = openRecordNamed(IniFileName);
  if (record && !record->updateFile()) {
    fail(FormatLangStr(57, {IniFileName}), silent, log);
    return;
  }
  executeIniOnFile(silent, log);
  if (record)
    record->reload();
}

void TIniFileCmd::executeIniOnFile(bool silent, const std::function<void(const QString&)>& log)
{
  const bool exists = QFileInfo(IniFileName).isFile();
  TIniFile ini(IniFileName, TIniFile::TReading::Profile);
  bool written = true;
  if (Option & IniCmdTag::RenameKey) {
    if (exists && ini.valueExists(Section, Key))
      renameIni(log);
  } else if (Option & IniCmdTag::DeleteSection) {
    written = ini.eraseSection(Section);
    if (written)
      logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] has been deleted"}));
  } else if (Option & IniCmdTag::DeleteKey) {
    written = ini.deleteKey(Section, Key);
    if (written)
      logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] ", Key, " has been deleted"}));
  } else if (Option & IniCmdTag::Arrange) {
    if (exists)
      arrangeIni(log);
    return;
  } else {
    written = writeIni(log);
  }
  if (!written)
    fail(FormatLangStr(57, {IniFileName}), silent, log);
}

bool TIniFileCmd::writeIni(const std::function<void(const QString&)>& log)
{
  const bool exists = QFileInfo(IniFileName).isFile();
  if (((Option & (IniCmdTag::FileExists | IniCmdTag::KeyExists)) && !exists) ||
      ((Option & IniCmdTag::FileNotExists) && exists))
    return true;
  if (!exists && !CreateUnicodeFile(IniFileName))
    return false;
  TIniFile ini(IniFileName, TIniFile::TReading::Profile);
  const QString value = EncodeSysDir ? ::EncodeSysDir(Value) : Value;
  QString key = Key;
  if (Option & IniCmdTag::KeyExists) {
    if (ini.readString(Section, key, keyMissing) == keyMissing)
      return true;
  } else if (Option & IniCmdTag::KeyNotExists) {
    if (ini.readString(Section, key, keyMissing) != keyMissing)
      return true;
  } else if (key == QLatin1String("#")) {
    int number = 0;
    while (ini.valueExists(Section, QString::number(number)))
      ++number;
    key = QString::number(number);
  }
  if (!ini.writeString(Section, key, value))
    return false;
  logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] ", key, " = ", value}));
  return true;
}

void TIniFileCmd::renameIni(const std::function<void(const QString&)>& log)
{
  TIniFile ini(IniFileName, TIniFile::TReading::Profile);
  const QStringList lines = ini.readSectionValues(Section);
  int from = -1;
  for (int i = 0; i < lines.size() && from < 0; ++i)
    if (lines.at(i).section('=', 0, 0).trimmed().compare(Key, Qt::CaseInsensitive) == 0)
      from = i;
  if (from < 0)
    return;
  QStringList moved = lines.mid(from);
  for (const QString& line : std::as_const(moved)) {
    const QString name = line.section('=', 0, 0).trimmed();
    ini.deleteKey(Section, name);
    logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] ", name, " has been deleted"}));
  }
  moved[0] = Value + '=' + moved.at(0).section('=', 1);
  for (const QString& line : std::as_const(moved)) {
    const QString name = line.section('=', 0, 0).trimmed();
    const QString value = line.section('=', 1);
    ini.writeString(Section, name, value);
    logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] ", name, " = ", value}));
  }
}

void TIniFileCmd::arrangeIni(const std::function<void(const QString&)>& log)
{
  TIniFile ini(IniFileName, TIniFile::TReading::Profile);
  QStringList lines = ini.readSectionValues(Section);
  auto indexOfKey = [&](const QString& name) {
    for (int i = 0; i < lines.size(); ++i)
      if (lines.at(i).section('=', 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0)
        return i;
    return -1;
  };
  bool moved = false;
  bool backPart = false;
  int insertAt = 0;
  for (const QString& name : Value.split(',')) {
    if (name == QLatin1String("..")) {
      backPart = true;
      insertAt = int(lines.size()) - 1;
      continue;
    }
    const int at = indexOfKey(name);
    if (at < 0)
      continue;
    if (!backPart) {
      if (at != insertAt) {
        lines.move(at, insertAt);
        moved = true;
      }
      insertAt = qMin(insertAt + 1, int(lines.size()) - 1);
    } else if (at != lines.size() - 1) {
      lines.move(at, int(lines.size()) - 1);
      moved = true;
    }
  }
  if (!moved)
    return;
  for (const QString& line : std::as_const(lines))
    ini.deleteKey(Section, line.section('=', 0, 0).trimmed());
  for (const QString& line : std::as_const(lines)) {
    const QString name = line.section('=', 0, 0).trimmed();
    ini.writeString(Section, name, line.section('=', 1));
    logLine(log, joined({"INI: ", IniFileName, " , [", Section, "] ", name, " = ", line.section('=', 1)}));
  }
}

namespace {

std::optional<TRegistryRoot> registryRoot(const QString& target)
{
  return RegistryRootFromName(target.toUpper());
}

QString registryTarget(const TIniFileCmd& command, bool withName)
{
  QString target = command.IniFileName + ',' + command.Section;
  if (withName)
    target += ',' + command.Key;
  return target;
}

}  // namespace

void TIniFileCmd::executeRegistry(bool silent, const std::function<void(const QString&)>& log)
{
  const std::optional<TRegistryRoot> root = registryRoot(IniFileName);
  const bool deleting = Option & (IniCmdTag::DeleteSection | IniCmdTag::DeleteKey);
  const bool renaming = Option & IniCmdTag::RenameKey;
  auto reportError = [&](const QString& reason) {
    const int text = renaming ? 46 : deleting ? 225 : 57;
    fail(FormatLangStr(text, {registryTarget(*this, !(Option & IniCmdTag::DeleteSection))}) +
             FormatSetupText(QStringLiteral("&& (%s)"), {reason}),
         silent, log);
  };
  if (!root) {
    reportError(QStringLiteral("Unknown Registry RootKey : %1").arg(IniFileName.toUpper()));
    return;
  }
  const QString path = '\\' + Section;
  TRegistry registry(*root);
  if (renaming) {
    if (Section.isEmpty() || Value.isEmpty() || !registry.openKey(path, false))
      return;
    if (registry.valueExists(Key) && !registry.valueExists(Value)) {
      if (!registry.renameValue(Key, Value))
        reportError(registry.lastError());
      else
        logLine(log, joined({"REG: ", Section, " , ", Key, " renamed to: ", Value}));
    }
  } else if (Option & IniCmdTag::DeleteSection) {
    if (Section.isEmpty() || !registry.keyExists(path))
      return;
    if (!registry.deleteKey(path))
      reportError(registry.lastError());
    else
      logLine(log, joined({"REG: ", Section, " has been deleted"}));
  } else if (Option & IniCmdTag::DeleteKey) {
    if (Section.isEmpty() || !registry.openKey(path, false) || !registry.valueExists(Key))
      return;
    if (!registry.deleteValue(Key))
      reportError(registry.lastError());
    else
      logLine(log, joined({"REG: ", Section, " , ", Key, " has been deleted"}));
  } else if (!(Option & IniCmdTag::Arrange)) {
    const bool keyExists = registry.keyExists(path);
    if (Option & IniCmdTag::KeyExists) {
      if (!keyExists || !registry.openKey(path, false) || !registry.valueExists(Key))
        return;
    } else if (Option & IniCmdTag::KeyNotExists) {
      if (!registry.openKey(path, true))
        return reportError(registry.lastError());
      if (keyExists && registry.valueExists(Key))
        return;
    } else if (!registry.openKey(path, true)) {
      return reportError(registry.lastError());
    }
    const QString value = EncodeSysDir ? ::EncodeSysDir(Value) : Value;
    if (!registry.writeString(Key, value))
      return reportError(registry.lastError());
    logLine(log, joined({"REG: ", Section, " , ", Key, " = ", value}));
  }
}

// ---- definitions ---------------------------------------------------------------------------

void TIniFileCmd::defineIni(const std::function<void(const QString&)>& log)
{
  QString value = Value;
  if (QFileInfo(IniFileName).isFile()) {
    const TIniFile ini(IniFileName, TIniFile::TReading::Profile);
    value = ini.readString(Section, Key, Value);
    if (!ini.lastError().isEmpty()) {
      fail(FormatLangStr(57, {IniFileName}), true, log);
      value.clear();
    }
  }
  define(value, false, log);
}

void TIniFileCmd::defineRegistry(const std::function<void(const QString&)>& log)
{
  QString value;
  if (const std::optional<TRegistryRoot> root = registryRoot(IniFileName)) {
    TRegistry registry(*root);
    if (registry.openKeyReadOnly('\\' + Section) && registry.valueExists(Key))
      value = registry.readString(Key);
  }
  define(value, true, log);
}

void TIniFileCmd::define(const QString& value, bool registry, const std::function<void(const QString&)>& log) const
{
  auto deleted = [&](const char* prefix) {
    DeleteUserVar(varname);
    logLine(log, QLatin1String(prefix) + varname);
  };
  if (Option & IniCmdTag::DefVar) {
    if (value.isEmpty())
      return deleted("UserVar Deleted: ");
    SetUserVar(varname, value);
    logLine(log, joined({"UserPathVar Added: ", varname, " = ", value}));
  } else if (Option & IniCmdTag::DefPath) {
    SetUserVar(varname, value);
    if (value.isEmpty() && registry)
      logLine(log, joined({"UserPathVar cleared: ", varname}));
    else
      logLine(log, joined({"UserPathVar Added: ", varname, " = ", value}));
  } else if (Option & IniCmdTag::DefVal) {
    SetSystemVar(varname, value);
    logLine(log, joined({"UserVar Added: ", varname, " = ", value}));
  } else if (Option & IniCmdTag::DefExistsVal) {
    if (value.isEmpty())
      return deleted(registry ? "Uservar Deleted: " : "UserVar Deleted: ");
    SetSystemVar(varname, value);
    logLine(log, joined({"UserVar Added: ", varname, " = ", value}));
  }
}

// ---- conditions ----------------------------------------------------------------------------

bool CheckConditions(const QString& text)
{
  if (text.trimmed().isEmpty())
    return true;
  for (const QString& part : text.split('&')) {
    const bool holds = part.contains('|') ? EvalAnyOf(part.split('|')) : EvalCompare(part);
    if (!holds)
      return false;
  }
  return true;
}

bool EvalAnyOf(const QStringList& alternatives)
{
  for (const QString& alternative : alternatives)
    if (EvalCompare(alternative))
      return true;
  return false;
}

bool EvalCompare(const QString& comparison)
{
  static const char* const operators[] = {">=", "<=", "<>", "=", ">", "<"};
  for (const char* op : operators) {
    const QLatin1String symbol(op);
    const qsizetype at = comparison.indexOf(symbol);
    if (at < 0)
      continue;
    const QString value = GetVarValue(comparison.left(at));
    const QString literal = comparison.mid(at + symbol.size());
    if (symbol == QLatin1String("="))
      return value.compare(literal, Qt::CaseInsensitive) == 0;
    int left = 0;
    int right = 0;
    const bool numbers = TryStrToIntValue(value, left) && TryStrToIntValue(literal, right);
    const int order = numbers ? (left < right ? -1 : left > right ? 1 : 0) : value.compare(literal, Qt::CaseSensitive);
    if (symbol == QLatin1String(">="))
      return order >= 0;
    if (symbol == QLatin1String("<="))
      return order <= 0;
    if (symbol == QLatin1String("<>"))
      return order != 0;
    if (symbol == QLatin1String(">"))
      return order > 0;
    return order < 0;
  }
  return false;
}
