#include "CommonInfo.h"

#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "TextFileEncoding.h"
#include "Translate.h"

#include <QFile>
#include <QRegularExpression>

bool TCommonInfo::LoadFromIniFile(const TIniFile* iniFile, const QString& section)
{
  if (!iniFile)
    return false;
  infofile = ExpandedMacros(ReadIniLangString(*iniFile, section, QStringLiteral("infofile"), QString()));
  netshow = iniFile->readInteger(section, QStringLiteral("NetShow"), 1);
  info.clear();
  const QString absent = QStringLiteral("<not found>");
  for (int n = 0; n <= 25; ++n) {
    const QString line = ReadIniLangString(*iniFile, section, QStringLiteral("info%1").arg(n), absent);
    if (line != absent)
      info << line;
  }
  return !infofile.isEmpty() || !info.isEmpty();
}

bool TCommonInfo::doShow(bool n, bool t) const
{
  switch (netshow) {
    case 0: return !n;
    case 1: return true;
    case 2: return n;
    case 3: return !t;
    case 4: return t;
    case 5: return n && !t;
    case 6: return t && !n;
    case 7: return n && t;
    case 8: return !n && !t;
    case 9: return !n || t;
    case 10: return !t || n;
    default: return false;
  }
}

QStringList TCommonInfo::getInfoStrings(const TTranslation& translation) const
{
  QStringList strings = info;
  if (!infofile.isEmpty()) {
    QFile file(FindFileNoCase(infofile));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = file.readAll();
      strings = DecodeText(bytes, DetectTextEncoding(bytes)).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    } else {
      strings << QString() << FormatLangStr(205, {infofile});
    }
  }
  for (QString& line : strings)
    line = ExpandedMacros(translation.Translate(line));
  return strings;
}
