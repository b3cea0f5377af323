#include "FileVersionCheck.h"

#include "InstallIni.h"
#include "IniFile.h"
#include "Registry.h"
#include "VersionInfo.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool isOperatorChar(QChar c)
{
  return c == u'<' || c == u'=' || c == u'>';
}

// Splits "name<op>value" into its three parts.
void splitTest(const QString& text, QString* name, QString* op, QString* value)
{
  qsizetype i = 0;
  while (i < text.size() && !isOperatorChar(text.at(i)))
    ++i;
  *name = text.left(i);
  const qsizetype opStart = i;
  while (i < text.size() && isOperatorChar(text.at(i)))
    ++i;
  *op = text.mid(opStart, i - opStart);
  *value = text.mid(i).trimmed();
}

bool onlyDigitsAndDots(const QString& text)
{
  static const QRegularExpression pattern(QStringLiteral("^[0-9.]+$"));
  return pattern.match(text).hasMatch();
}

// Case-insensitive ordinal order, the same whatever the locale.
int compareText(const QString& a, const QString& b)
{
  return QString::compare(a, b, Qt::CaseInsensitive);
}

bool holdsText(TVersionTests test, int order)
{
  switch (test) {
    case vtEqual: return order == 0;
    case vtNotEqual: return order != 0;
    case vtLess: return order < 0;
    case vtGreater: return order > 0;
    case vtEqualOrLess: return order <= 0;
    case vtEqualOrGreater: return order >= 0;
    case VtNone: return true;
  }
  return true;
}

}  // namespace

TVersionTests VersionTestFromOperator(const QString& op)
{
  if (op == QLatin1String("="))
    return vtEqual;
  if (op == QLatin1String("<>"))
    return vtNotEqual;
  if (op == QLatin1String("<"))
    return vtLess;
  if (op == QLatin1String(">"))
    return vtGreater;
  if (op == QLatin1String("<="))
    return vtEqualOrLess;
  if (op == QLatin1String(">="))
    return vtEqualOrGreater;
  return VtNone;
}

// ---- TfileVersion ---------------------------------------------------------------------------

TfileVersion TfileVersion::CreateAndLoadVersionInfo(const QString& fileName)
{
  TfileVersion found;
  const TVersionInfo info(fileName);
  if (info.isVersionInfoFound()) {
    found.Major = int(info.fixedFileVersion() >> 16);
    found.Minor = int(info.fixedFileVersion() & 0xFFFF);
    found.Release = int(info.fixedFileBuild() >> 16);
    found.Build = int(info.fixedFileBuild() & 0xFFFF);
    return found;
  }
  const QString resolved = QFileInfo(QFileInfo(fileName).canonicalFilePath()).fileName();
  const qsizetype so = resolved.indexOf(QLatin1String(".so."));
  if (so >= 0 && onlyDigitsAndDots(resolved.mid(so + 4)))
    found.SetFromText(resolved.mid(so + 4));
  return found;
}

bool TfileVersion::SetFromText(const QString& text, bool strict)
{
  const QStringList parts = text.split(u'.');
  int* fields[4] = {&Major, &Minor, &Release, &Build};
  bool allNumbers = true;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int number = i < parts.size() ? parts.at(i).toInt(&ok) : 0;
    if (i < parts.size() && !ok)
      allNumbers = false;
    *fields[i] = ok ? number : 0;
  }
  return !strict || allNumbers;
}

bool TfileVersion::Equal(const TfileVersion& wanted) const
{
  if (Major == -1 || wanted.Major == -1)
    return true;
  if (Major != wanted.Major)
    return false;
  const int mine[3] = {Minor, Release, Build};
  const int theirs[3] = {wanted.Minor, wanted.Release, wanted.Build};
  for (int i = 0; i < 3; ++i)
    if (mine[i] != -1 && theirs[i] != -1 && mine[i] != theirs[i])
      return false;
  return true;
}

bool TfileVersion::Greater(const TfileVersion& wanted) const
{
  if (Major == -1 || wanted.Major == -1)
    return true;
  if (Major != wanted.Major)
    return Major > wanted.Major;
  const int mine[2] = {Minor, Release};
  const int theirs[2] = {wanted.Minor, wanted.Release};
  for (int i = 0; i < 2; ++i) {
    if (mine[i] == -1 || theirs[i] == -1)
      return false;
    if (mine[i] != theirs[i])
      return mine[i] > theirs[i];
  }
  return Build != -1 && wanted.Build != -1 && Build > wanted.Build;
}

bool TfileVersion::TestVersion(TVersionTests test, const TfileVersion& wanted) const
{
  switch (test) {
    case vtEqual: return Equal(wanted);
    case vtNotEqual: return !Equal(wanted);
    case vtGreater: return Greater(wanted);
    case vtLess: return wanted.Greater(*this);
    case vtEqualOrLess: return Equal(wanted) || wanted.Greater(*this);
    case vtEqualOrGreater: return Equal(wanted) || Greater(wanted);
    case VtNone: return true;
  }
  return true;
}

// ---- TFileVersionCheck ----------------------------------------------------------------------

QString TFileVersionCheck::stripTags(QString text)
{
  const auto take = [&text](const QString& tag) {
    const bool found = text.contains(tag, Qt::CaseInsensitive);
    text.remove(tag, Qt::CaseInsensitive);
    return found;
  };
  FileMustExists = !take(QStringLiteral("<FILEEXISTS>"));
  KeyMustExists = !take(QStringLiteral("<KEYEXISTS>"));
  ValOrKeyTest = take(QStringLiteral("<VALORKEY>"));
  return text;
}

void TFileVersionCheck::SetVersionTest(const QString& afilename, const QString& asection, const QString& test)
{
  version = TfileVersion();
  Section = asection;
  filename = stripTags(afilename);
  QString name, op;
  if (test.isEmpty()) {
    splitTest(Section, &name, &op, &Value);
    Section = name;
  } else {
    splitTest(test, &name, &op, &Value);
    (Section.isEmpty() ? Section : Key) = name;
  }
  VerTest = VersionTestFromOperator(op);
  if (onlyDigitsAndDots(Value))
    version.SetFromText(Value);
}

void TFileVersionCheck::SetVersionTest(const QString& aVersionKey)
{
  const qsizetype comma = aVersionKey.indexOf(u',');
  filename = stripTags(comma < 0 ? aVersionKey : aVersionKey.left(comma));
  version = TfileVersion();
  if (comma < 0)
    return;
  const QString rest = aVersionKey.mid(comma + 1);
  qsizetype i = 0;
  while (i < rest.size() && rest.at(i) != u',' && !isOperatorChar(rest.at(i)))
    ++i;
  Section = rest.left(i);
  if (i < rest.size() && rest.at(i) == u',') {
    const qsizetype keyStart = ++i;
    while (i < rest.size() && !isOperatorChar(rest.at(i)))
      ++i;
    Key = rest.mid(keyStart, i - keyStart);
  }
  const qsizetype opStart = i;
  while (i < rest.size() && isOperatorChar(rest.at(i)))
    ++i;
  VerTest = VersionTestFromOperator(rest.mid(opStart, i - opStart));
  while (i < rest.size() && !rest.at(i).isDigit() && rest.at(i) != u'.')
    ++i;
  Value = rest.mid(i).trimmed();
  if (!Value.isEmpty())
    version.SetFromText(Value);
}

TFileVersionCheck::TKind TFileVersionCheck::kind() const
{
  if (filename.startsWith(QLatin1String("HKEY_")))
    return TKind::Registry;
  const QString suffix = QFileInfo(filename).suffix();
  if (suffix.compare(QLatin1String("INI"), Qt::CaseInsensitive) == 0 ||
      suffix.compare(QLatin1String("MIF"), Qt::CaseInsensitive) == 0)
    return TKind::Ini;
  return TKind::File;
}

QString TFileVersionCheck::registryValue() const
{
  TRegistry registry(RegistryRootFromName(filename).value_or(TRegistryRoot::CurrentUser));
  if (!registry.openKeyReadOnly(Section))
    return {};
  if (!Key.isEmpty() && registry.valueExists(Key))
    return registry.readString(Key);
  if (!ValOrKeyTest)
    return {};
  static const QRegularExpression versionName(QStringLiteral("^[0-9][0-9.]*$"));
  QString highest;
  for (const QString& name : registry.getKeyNames())
    if (versionName.match(name).hasMatch() && (highest.isEmpty() || compareText(name, highest) > 0))
      highest = name;
  return highest;
}

QString TFileVersionCheck::iniValue(bool* fileMissing) const
{
  *fileMissing = !QFileInfo(filename).isFile();
  if (*fileMissing)
    return {};
  const TIniFile ini(filename);
  return ReadIniLangString(ini, Section, Key, QString());
}

bool TFileVersionCheck::compareFound(const QString& found) const
{
  if (!Value.isEmpty()) {
    if (Value.contains(u'|')) {
      const QStringList alternatives = Value.split(u'|');
      return std::any_of(alternatives.begin(), alternatives.end(),
                         [&](const QString& one) { return holdsText(VerTest, compareText(found, one)); });
    }
    return holdsText(VerTest, compareText(found, Value));
  }
  TfileVersion foundVersion;
  if (!foundVersion.SetFromText(found, true))
    return false;
  return foundVersion.TestVersion(VerTest, version);
}

bool TFileVersionCheck::IsVersionOk() const
{
  const TKind how = kind();
  if (!FileMustExists && how != TKind::Registry && !QFileInfo::exists(filename))
    return true;
  QString found;
  if (how == TKind::Registry || how == TKind::Ini) {
    bool fileMissing = false;
    found = how == TKind::Registry ? registryValue() : iniValue(&fileMissing);
    if (fileMissing)
      return !FileMustExists;
    if (found.isEmpty()) {
      if (!KeyMustExists)
        return true;
      found = QStringLiteral("0");
    }
    return compareFound(found);
  }
  // A missing file would read as no version at all, which every test lets pass.
  if (!QFileInfo::exists(filename))
    return false;
  if (Section.compare(QLatin1String("FixedFileVersion"), Qt::CaseInsensitive) == 0)
    return TfileVersion::CreateAndLoadVersionInfo(filename).TestVersion(VerTest, version);
  return compareFound(TVersionInfo(filename).fileVersion());
}

QString TFileVersionCheck::GetTestTargetVersion() const
{
  const TKind how = kind();
  const QString missingFile = QStringLiteral("File Don't Exists");
  if (!FileMustExists && how != TKind::Registry && !QFileInfo::exists(filename))
    return missingFile;
  if (how == TKind::Registry || how == TKind::Ini) {
    bool fileMissing = false;
    const QString found = how == TKind::Registry ? registryValue() : iniValue(&fileMissing);
    if (fileMissing)
      return missingFile;
    if (found.isEmpty())
      return KeyMustExists ? QStringLiteral("0") : QStringLiteral("Key Don't Exists");
    return found;
  }
  if (!QFileInfo::exists(filename))
    return missingFile;
  if (Section.compare(QLatin1String("FixedFileVersion"), Qt::CaseInsensitive) == 0) {
    const TfileVersion found = TfileVersion::CreateAndLoadVersionInfo(filename);
    return QStringLiteral("%1.%2.%3.%4").arg(found.Major).arg(found.Minor).arg(found.Release).arg(found.Build);
  }
  return TVersionInfo(filename).fileVersion();
}
