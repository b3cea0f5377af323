#include "UnInstallInfo.h"

#include "IniFile.h"
#include "InstallIni.h"
#include "Macros.h"

namespace {

QString suffix(int number)
{
  return number < 0 ? QString() : QString::number(number);
}

}  // namespace

bool TUnInstallInfo::LoadFromIniFile(const TIniFile* iniFile, const QString& section, int number,
                                     const TSetupEngine* engine)
{
  if (!iniFile)
    return false;
  const QString n = suffix(number);
  Key = ReadIniLangString(*iniFile, section, QStringLiteral("Key") + n, QString());
  if (Key.isEmpty())
    return false;
  const TMacroContext context{engine, nullptr, nullptr, nullptr};
  DisplayName = ExpandedMacros(ReadIniLangString(*iniFile, section, QStringLiteral("DisplayString") + n, QString()), context);
  Publisher = ExpandedMacros(ReadIniLangString(*iniFile, section, QStringLiteral("Publisher") + n, QString()), context);
  UninstallString = ExpandedMacros(iniFile->readString(section, QStringLiteral("UninstallString") + n, QString()), context);
  return true;
}

bool TUnInstallInfo::SaveToIniFile(TIniFile* iniFile, const QString& section, int number) const
{
  if (!iniFile)
    return false;
  const QString n = suffix(number);
  bool written = iniFile->writeString(section, QStringLiteral("Key") + n, Key);
  written = iniFile->writeString(section, QStringLiteral("DisplayString") + n, DisplayName) && written;
  written = iniFile->writeString(section, QStringLiteral("Publisher") + n, Publisher) && written;
  return iniFile->writeString(section, QStringLiteral("UnInstallString") + n, UninstallString) && written;
}

bool TUnInstallInfo::UpdateIniFile(TIniFile* iniFile, const QString& section, int number) const
{
  if (!iniFile || Key.isEmpty())
    return false;
  const QString stored = iniFile->readString(section, QStringLiteral("Key") + suffix(number), QString());
  return stored.compare(Key, Qt::CaseInsensitive) == 0 && SaveToIniFile(iniFile, section, number);
}

bool TUnInstallInfo::AddToIniFile(TIniFile* iniFile, const QString& section) const
{
  if (!iniFile || Key.isEmpty())
    return false;
  for (int number = -1; number <= 10; ++number) {
    if (number == 0)
      continue;
    if (iniFile->readString(section, QStringLiteral("Key") + suffix(number), QString()).isEmpty())
      return SaveToIniFile(iniFile, section, number);
  }
  return false;
}

QList<TUnInstallInfo> LoadUnInstallInfoList(const TIniFile* iniFile, const QString& section, const TSetupEngine* engine)
{
  QList<TUnInstallInfo> list;
  for (int number = -1; number <= 10; ++number) {
    TUnInstallInfo info;
    if (number != 0 && info.LoadFromIniFile(iniFile, section, number, engine))
      list << info;
  }
  return list;
}
