#include "Language.h"

#include "CDSLanguages.h"
#include "SetupHalt.h"
#include "SetupMessageSink.h"
#include "TextFileEncoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace {

struct TRCString {
  int number = 0;
  QString text;
};

struct TLanguageState {
  std::unique_ptr<TCommonCDSLanguage> Languages;
  std::function<QString(int)> LangStrFunc;
  std::function<QString(int)> DefaultLangStrFunc;
  QString LanguageDllName = QStringLiteral("setup_uk.dll");
  QString RCFileName = QStringLiteral("setupuk.rc");
  QString LanguageFolder;
  QString CurrentLangCode = QStringLiteral("uk");
  QList<TRCString> RCStrings;
  bool UseRCFile = false;
  bool BuiltInEnabled = true;
};

TLanguageState& state()
{
  static TLanguageState languageState;
  return languageState;
}

QString DelayedLangStr(int number);

void resetTextFunctions()
{
  state().LangStrFunc = DelayedLangStr;
  // Without separate language modules there is no second source for texts a script leaves empty.
  state().DefaultLangStrFunc = [](int) { return QString(); };
}

bool LoadLanguageModule()
{
  TLanguageState& s = state();
  const QString rcFile = QDir(s.LanguageFolder).filePath(s.RCFileName);
  if (s.UseRCFile && QFileInfo::exists(rcFile)) {
    if (LoadRCStringTable(rcFile))
      return true;
    ShowPlainMessage(QStringLiteral("Error in : \"") + QFileInfo(rcFile).absoluteFilePath());
    return false;
  }
  const QString module = QDir(s.LanguageFolder).filePath(s.LanguageDllName);
  ShowPlainMessage(QStringLiteral("Can't find \"") + module +
                   QStringLiteral("\". Please Make sure the file is in the application directory and try again!"));
  return false;
}

QString DelayedLangStr(int number)
{
  if (!LoadLanguageModule())
    throw TSetupHalt{1};
  return GetLangStr(number);
}

void CreateBuiltInLanguageTable()
{
  TLanguageState& s = state();
  s.Languages.reset();
  if (!s.BuiltInEnabled || !QFileInfo::exists(TRSLanguage::resourcePath(QStringLiteral("QVXLANG"))))
    return;
  s.Languages = std::make_unique<TRSLanguage>(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
  s.Languages->load(s.CurrentLangCode.toUpper());
}

enum TRCToken { tkStringTable = 1, tkOpen, tkClose, tkLine, tkEmpty };

TRCToken tokenOf(const QString& line)
{
  if (line == QLatin1String("STRINGTABLE"))
    return tkStringTable;
  if (line == QLatin1String("{"))
    return tkOpen;
  if (line == QLatin1String("}"))
    return tkClose;
  return line.isEmpty() ? tkEmpty : tkLine;
}

bool readLines(const QString& fileName, QStringList& lines)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  const QByteArray bytes = file.readAll();
  lines = DecodeText(bytes, DetectTextEncoding(bytes)).split('\n');
  for (QString& line : lines)
    if (line.endsWith('\r'))
      line.chop(1);
  return true;
}

}  // namespace

QString GetLangStr(int number)
{
  TLanguageState& s = state();
  if (s.Languages)
    return s.Languages->ls(number);
  if (!s.LangStrFunc)
    resetTextFunctions();
  const QString text = s.LangStrFunc(number);
  if (text.isEmpty() && s.LanguageDllName.compare(QLatin1String("setup_uk.dll"), Qt::CaseInsensitive) != 0)
    return s.DefaultLangStrFunc(number);
  return text;
}

QString FormatSetupText(const QString& format, const QStringList& args)
{
  QString text;
  int next = 0;
  for (int i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i);
    const QChar kind = i + 1 < format.size() ? format.at(i + 1) : QChar();
    if (c == '%' && kind == '%') {
      text += '%';
      ++i;
    } else if (c == '%' && (kind == 's' || kind == 'S' || kind == 'd')) {
      text += next < args.size() ? args.at(next) : QString();
      ++next;
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

QString FormatLangStr(int number, const QStringList& args)
{
  return FormatSetupText(GetLangStr(number), args);
}

void SetLanguage(const QString& code)
{
  TLanguageState& s = state();
  s.LanguageDllName = QStringLiteral("setup_") + code + QStringLiteral(".dll");
  s.RCFileName = QStringLiteral("setup%1.rc").arg(code);
  s.CurrentLangCode = code;
  if (s.Languages)
    s.Languages->load(code.toUpper());
}

QString GetLangCode()
{
  return state().CurrentLangCode;
}

QString GetLanguageDllName()
{
  return state().LanguageDllName;
}

void FreeLanguageModules()
{
  state().RCStrings.clear();
  resetTextFunctions();
}

bool HasBuiltInLanguageTable()
{
  return state().Languages != nullptr;
}

void InitLanguage(const QString& programFolder, const QString& langCode, bool useRCFile)
{
  TLanguageState& s = state();
  s.RCStrings.clear();
  resetTextFunctions();
  s.LanguageFolder = programFolder;
  SetLanguage(langCode.isEmpty() ? QStringLiteral("uk") : langCode);
  s.UseRCFile = useRCFile;
  CreateBuiltInLanguageTable();
}

QString LanguageSettingsFileName(const QString& programFile, const QStringList& arguments)
{
  const QFileInfo program(programFile);
  for (const QString& argument : arguments) {
    const QString upper = argument.toUpper();
    if (upper == QLatin1String("/G") || upper == QLatin1String("-G"))
      return program.dir().filePath(QStringLiteral("WSTATION.INI"));
    if (upper == QLatin1String("/CLEANUP") || upper == QLatin1String("-CLEANUP"))
      return program.dir().filePath(QStringLiteral("CLEANUP.INI"));
  }
  return program.dir().filePath(program.fileName() + QStringLiteral(".ini"));
}

void SetBuiltInLanguageTableEnabled(bool enabled)
{
  state().BuiltInEnabled = enabled;
  CreateBuiltInLanguageTable();
}

QString DequoteRCString(const QString& text)
{
  if (!text.startsWith('"'))
    return text;
  QString result;
  for (int i = 1; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c != '"') {
      result += c;
      continue;
    }
    if (i + 1 < text.size() && text.at(i + 1) == '"') {
      result += '"';
      ++i;
      continue;
    }
    return result;
  }
  return text;  // no closing quote
}

QString UnescapeRCString(QString text)
{
  text.replace(QLatin1String("\\n"), QStringLiteral("\n"));
  text.replace(QLatin1String("\\042"), QStringLiteral("\""));
  text.replace(QLatin1String("\\251"), QStringLiteral("\u00A9"));
  text.replace(QLatin1String("\\256"), QStringLiteral("\u00AE"));
  text.replace(QLatin1String("\\260"), QStringLiteral("\u00B0"));
  return text;
}

bool LoadRCStringTable(const QString& fileName)
{
  QStringList lines;
  if (!readLines(fileName, lines))
    return false;
  const QDir scriptFolder = QFileInfo(fileName).dir();
  QStringList includeLines;
  QStringList names;
  QList<TRCString> entries;
  int stateNo = 0;
  bool stopped = false;
  for (const QString& rawLine : std::as_const(lines)) {
    const QString line = rawLine.trimmed();
    const TRCToken token = tokenOf(line);
    switch (stateNo) {
      case 0:
        if (token == tkStringTable) {
          stateNo = 1;
        } else if (line.contains(QLatin1String("#include "))) {
          const QString include = scriptFolder.filePath(DequoteRCString(line.mid(9).trimmed()));
          if (!readLines(include, includeLines))
            stopped = true;
        }
        break;
      case 1:
        if (token == tkOpen)
          stateNo = 2;
        else if (token != tkEmpty)
          stopped = true;
        break;
      case 2:
        if (token == tkClose) {
          stateNo = 3;
        } else if (token == tkStringTable || token == tkOpen) {
          stopped = true;
        } else if (token == tkLine) {
          const int comma = line.indexOf(',');
          names << (comma < 0 ? line : line.left(comma).trimmed());
          const QString text = comma < 0 ? QString() : line.mid(comma + 1).trimmed();
          entries << TRCString{0, UnescapeRCString(DequoteRCString(text))};
        }
        break;
      case 3:
        if (token == tkStringTable)
          stateNo = 1;
        else if (token != tkEmpty)
          stopped = true;
        break;
    }
    if (stopped)
      break;
  }
  if (stateNo != 3)
    return false;
  for (const QString& includeLine : std::as_const(includeLines)) {
    const int equals = includeLine.indexOf('=');
    if (equals < 0)
      continue;
    const QString name = includeLine.left(equals).trimmed();
    QString value = includeLine.mid(equals + 1).trimmed();
    value.chop(1);
    bool isNumber = false;
    const int number = value.trimmed().toInt(&isNumber);
    const int at = names.indexOf(name);
    if (at >= 0 && isNumber)
      entries[at].number = number;
  }
  state().RCStrings = entries;
  state().LangStrFunc = GetRCLangStr;
  return true;
}

QString GetRCLangStr(int number)
{
  for (const TRCString& entry : std::as_const(state().RCStrings))
    if (entry.number == number)
      return entry.text;
  return QString();
}
