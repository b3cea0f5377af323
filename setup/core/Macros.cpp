#include "Macros.h"

#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "MainOption.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "SetupUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <functional>
#include <limits>

// ---- the variable lists --------------------------------------------------------------------

int TVarList::indexOf(const QString& name) const
{
  for (int i = 0; i < fEntries.size(); ++i)
    if (fEntries.at(i).first.compare(name, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

void TVarList::set(const QString& name, const QString& value)
{
  const int index = indexOf(name);
  if (index >= 0)
    fEntries[index].second = value;
  else
    fEntries.append({name, value});
}

bool TVarList::remove(const QString& name)
{
  const int index = indexOf(name);
  if (index < 0)
    return false;
  fEntries.removeAt(index);
  return true;
}

QString TVarList::value(const QString& name) const
{
  const int index = indexOf(name);
  return index < 0 ? QString() : fEntries.at(index).second;
}

TVarList& UserVars()
{
  static TVarList list;
  return list;
}

TVarList& SystemVars()
{
  static TVarList list;
  return list;
}

void SetUserVar(const QString& name, const QString& value) { UserVars().set(name, value); }
void SetSystemVar(const QString& name, const QString& value) { SystemVars().set(name, value); }

void DeleteUserVar(const QString& name)
{
  UserVars().remove(name);
  SystemVars().remove(name);
}

bool IsVarDefined(const QString& name) { return UserVars().contains(name) || SystemVars().contains(name); }

QString GetVarValue(const QString& name)
{
  return UserVars().contains(name) ? UserVars().value(name) : SystemVars().value(name);
}

void ClearVariables()
{
  UserVars().clear();
  SystemVars().clear();
}

// ---- expansion -----------------------------------------------------------------------------

namespace {

bool isDelimiter(QChar c) { return c == '/' || c == '\\'; }

// Every occurrence of macro (searched without case) is handed to insert, which appends its
// replacement to the result and answers how many characters of the rest it took; the search goes
// on behind them, so a replacement that holds the macro is not expanded again. One pass, also
// over very long values.
void eachOccurrence(QString& value, const QString& macro, const std::function<qsizetype(QString&, QStringView)>& insert)
{
  qsizetype at = value.indexOf(macro, 0, Qt::CaseInsensitive);
  if (at < 0)
    return;
  QString result;
  result.reserve(value.size());
  qsizetype from = 0;
  while (at >= 0) {
    result += QStringView(value).mid(from, at - from);
    from = at + macro.size();
    from += insert(result, QStringView(value).mid(from));
    at = value.indexOf(macro, from, Qt::CaseInsensitive);
  }
  result += QStringView(value).mid(from);
  value = result;
}

void replaceEach(QString& value, const QString& macro, const std::function<QString()>& replacement)
{
  eachOccurrence(value, macro, [&](QString& result, QStringView) {
    result += replacement();
    return qsizetype(0);
  });
}

// The macro is removed and the rest of the value becomes the folder joined with it, with exactly
// one "/" between them (a "\" that descriptions made on Windows write counts as the delimiter).
void joinEach(QString& value, const QString& macro, const QString& folder)
{
  eachOccurrence(value, macro, [&](QString& result, QStringView rest) {
    result += folder;
    const qsizetype taken = !rest.isEmpty() && isDelimiter(rest.at(0)) ? 1 : 0;
    if (rest.size() > taken && !folder.isEmpty() && !folder.endsWith('/'))
      result += '/';
    return taken;
  });
}

QString selectedEntry(const TSelectableList& list)
{
  return list.Selected >= 0 && list.Selected < list.Items.size() ? list.Items.at(list.Selected) : QString();
}

QString systemPathMacro()
{
  const TGlobalDefs& g = Globals();
  if (g.SetupMode == 2)
    return JoinPath(g.InstallPath, g.WorkStationRoot);
  if (g.SetupMode == 3)
    return g.InstallPath;
  QString path = g.InstallPath;
  if (!g.InstallRootList.Items.isEmpty())
    path = JoinPath(path, selectedEntry(g.InstallRootList));
  if (!g.SystemDirList.Items.isEmpty())
    path = JoinPath(path, selectedEntry(g.SystemDirList));
  return path;
}

QString installPathMacro(const TMacroContext& context)
{
  const TGlobalDefs& g = Globals();
  if (g.SetupMode != 0)
    return g.InstallPath;
  if (context.MainOption && context.SubOption)
    return context.SubOption->LibAlias.isEmpty() ? JoinPath(context.MainOption->Path, context.SubOption->LibName)
                                                 : context.SubOption->LibAlias;
  if (context.MainOption)
    return context.MainOption->Path;
  return g.SystemPath;
}

void expandFolders(QString& value, const TMacroContext& context)
{
  const TGlobalDefs& g = Globals();
  replaceEach(value, QStringLiteral("%SYSTEMPATH%"), systemPathMacro);
  if (context.MainOption && context.SubOption) {
    replaceEach(value, QStringLiteral("%OPTIONPATH%"), [&] { return context.MainOption->Path; });
    replaceEach(value, QStringLiteral("%LIBNAME%"), [&] { return context.SubOption->LibName; });
  }
  replaceEach(value, QStringLiteral("%INSTALLPATH%"), [&] { return installPathMacro(context); });
  // The folder of the command programs; the system folder of the table is for libraries.
  replaceEach(value, QStringLiteral("%WINCMDDIR%"), [] { return QStringLiteral("/usr/bin"); });
  replaceEach(value, QStringLiteral("%WINDIR%"), GetWindowsDir);
  replaceEach(value, QStringLiteral("%WINSYSTEMDIR%"), GetSystemDir);
  const TExternalProgPaths* program = context.ExternalProg;
  replaceEach(value, QStringLiteral("%INIFILEENTRY%"), [&] { return program ? program->IniFileEntry : QString(); });
  if (program)
    joinEach(value, QStringLiteral("%REGINIPATH%"), program->RegIniPath);
  else
    replaceEach(value, QStringLiteral("%REGINIPATH%"), [] { return QString(); });
  joinEach(value, QStringLiteral("%INSTALLFROM%"), g.SourcePath);
  joinEach(value, QStringLiteral("%COMMONFILES%"), GetCommonFilesDir());
  joinEach(value, QStringLiteral("%PROGRAMFILES%"), GetProgramFilesDir());
  // The marker file of a workstation update is made by that run; until then the macro stays.
  if (!g.WsUpdateMarkerFile.isEmpty())
    replaceEach(value, QStringLiteral("%WSUPDATE%"), [&] { return g.WsUpdateMarkerFile; });
}

void expandRunValues(QString& value, const TMacroContext& context)
{
  replaceEach(value, QStringLiteral("%NOW%"), [] {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), QLocale::LongFormat);
  });
  if (context.Engine) {
    if (const TChoiceOption* language = context.Engine->LanguageChoice().SelectedOption()) {
      replaceEach(value, QStringLiteral("%LCID%"), [&] { return language->VarName; });
      replaceEach(value, QStringLiteral("%LANGCODE%"), [&] { return language->VarValue; });
    }
  }
  const TVarList& userVars = UserVars();
  for (int i = 0; i < userVars.count(); ++i)
    joinEach(value, '%' + userVars.at(i).first.toUpper() + '%', userVars.at(i).second);
  const TVarList& systemVars = SystemVars();
  for (int i = 0; i < systemVars.count(); ++i) {
    const QString& variable = systemVars.at(i).second;
    replaceEach(value, '%' + systemVars.at(i).first + '%', [&] { return variable; });
  }
}

void expandLiterals(QString& value)
{
  static const char* const names[] = {"SYSTEMPATH", "OPTIONPATH", "LIBNAME", "INSTALLPATH", "WINCMDDIR",
                                      "WINDIR", "WINSYSTEMDIR", "INIFILEENTRY", "REGINIPATH", "INSTALLFROM",
                                      "NOW", "COMMONFILES", "PROGRAMFILES", "WSUPDATE"};
  auto literal = [&](const QString& name) {
    const QString macro = '%' + name + '%';
    replaceEach(value, '$' + name + '$', [&] { return macro; });
  };
  for (const char* name : names)
    literal(QString::fromLatin1(name));
  for (int i = 0; i < UserVars().count(); ++i)
    literal(UserVars().at(i).first);
  for (int i = 0; i < SystemVars().count(); ++i)
    literal(SystemVars().at(i).first);
}

}  // namespace

void ExpandMacros(QString& value, const TMacroContext& context)
{
  if (!value.contains('%') && !value.contains('$'))
    return;
  expandFolders(value, context);
  expandRunValues(value, context);
  value = ExpandSysDir(value);
  expandLiterals(value);
}

QString ExpandedMacros(const QString& value, const TMacroContext& context)
{
  QString expanded = value;
  ExpandMacros(expanded, context);
  return expanded;
}

QString ExpandSysDir(const QString& value)
{
  const TGlobalDefs& g = Globals();
  const QString folder = TrimTrailingSlashes(g.SetupMode == 0 ? g.SystemPath : g.SourcePath);
  const QString macro = QStringLiteral("%SYSDIR%");
  QString result = value;
  // Without a delimiter behind the macro the folder brings its own.
  eachOccurrence(result, macro, [&](QString& out, QStringView rest) {
    out += !rest.isEmpty() && isDelimiter(rest.at(0)) ? folder : EnsureTrailingSlash(folder);
    return qsizetype(0);
  });
  replaceEach(result, QStringLiteral("$SYSDIR$"), [&] { return macro; });
  return result;
}

QString EncodeSysDir(const QString& value)
{
  const TGlobalDefs& g = Globals();
  if (g.SetupMode == 1 || g.SetupMode == 4)
    return value;
  const QString folder = TrimTrailingSlashes(g.SetupMode == 0 ? g.SystemPath : g.SourcePath);
  if (folder.isEmpty())
    return value;
  const qsizetype at = value.indexOf(folder, 0, Qt::CaseInsensitive);
  if (at < 0)
    return value;
  qsizetype end = at + folder.size();
  if (end < value.size() && isDelimiter(value.at(end)))
    ++end;
  return value.left(at) + QStringLiteral("%SYSDIR%") + value.mid(end);
}

QString ApplyNetTags(const QString& value)
{
  const bool net = Globals().NetInstall;
  QString result = value;
  if (result.contains(QLatin1String("<NONET>"), Qt::CaseInsensitive)) {
    if (net)
      return QString();
    result.remove(QStringLiteral("<NONET>"), Qt::CaseInsensitive);
  }
  if (result.contains(QLatin1String("<NET>"), Qt::CaseInsensitive)) {
    if (!net)
      return QString();
    result.remove(QStringLiteral("<NET>"), Qt::CaseInsensitive);
  }
  return result;
}

QString ExpandWsuTag(const QString& line)
{
  if (!line.startsWith(QLatin1String("<WSU>"), Qt::CaseInsensitive))
    return QString();
  return QString(line).replace(QStringLiteral("<WSU>"), QStringLiteral("%WSUPDATE%,Inifiles,"), Qt::CaseInsensitive);
}

// ---- lookups -------------------------------------------------------------------------------

namespace {

// File or root, key or section, and name: the text before the first comma, before the next
// comma, and the rest.
QStringList threeFields(const QString& spec)
{
  const qsizetype first = spec.indexOf(',');
  if (first < 0)
    return {spec, QString(), QString()};
  const qsizetype second = spec.indexOf(',', first + 1);
  if (second < 0)
    return {spec.left(first), spec.mid(first + 1), QString()};
  return {spec.left(first), spec.mid(first + 1, second - first - 1), spec.mid(second + 1)};
}

}  // namespace

QString ReadIniValue(const QString& file, const QString& section, const QString& key)
{
  const QString found = file.isEmpty() ? QString() : FindFileNoCase(file);
  if (found.isEmpty() || !QFileInfo(found).isFile())
    return QString();
  const TIniFile ini(found, TIniFile::TReading::Profile);
  return ReadIniLangString(ini, section, key, QString());
}

QString ReadRegistryMacro(const QString& spec)
{
  const QStringList fields = threeFields(spec);
  if (!fields.at(0).startsWith(QLatin1String("HKEY_")))
    return ReadIniValue(fields.at(0), fields.at(1), fields.at(2));
  TRegistry registry(RegistryRootFromName(fields.at(0)).value_or(TRegistryRoot::CurrentUser));
  if (!registry.openKeyReadOnly('\\' + fields.at(1)))
    return QString();
  return registry.readString(fields.at(2));
}

void ReadIniMacro(QString& value)
{
  if (value.isEmpty())
    return;
  const QStringList fields = threeFields(value);
  value = ReadIniValue(fields.at(0), fields.at(1), fields.at(2));
}

// ---- paths ---------------------------------------------------------------------------------

namespace {

// Folder names compare exactly: /x/root is not the folder /x/Root on Linux.
QString withRoot(const QString& path, const QString& root)
{
  QString result = path;
  if (result.contains(root))
    result = TrimTrailingSlashes(result);
  const QString last = TrimTrailingSlashes(result).section('/', -1);
  if (last != root)
    result = JoinPath(result, root);
  return result;
}

}  // namespace

QString GetSystemPathWithRoot(const QString& path)
{
  const TSelectableList& roots = Globals().InstallRootList;
  if (roots.Selected < 0 || roots.Items.isEmpty())
    return path;
  return withRoot(path, selectedEntry(roots));
}

QString GetSystemPathWithDir(const QString& path)
{
  const QString root = Globals().WorkStationRoot;
  return root.isEmpty() ? path : withRoot(path, root);
}

bool TryStrToIntValue(const QString& text, int& value)
{
  bool ok = false;
  qlonglong number = 0;
  if (text.startsWith('$'))
    number = text.mid(1).toLongLong(&ok, 16);
  else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    number = text.mid(2).toLongLong(&ok, 16);
  else
    number = text.toLongLong(&ok, 10);
  if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return false;
  value = int(number);
  return true;
}
