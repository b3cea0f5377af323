#include "Translate.h"

#include "IniFile.h"

namespace {

QString textsSection(const QString& code)
{
  return code + QStringLiteral("_Texts");
}

}  // namespace

TTranslation::TTranslation(const QString& aDefaultLangCode)
    : FDefaultLangCode(aDefaultLangCode.toUpper()), FSelectedLangCode(aDefaultLangCode.toUpper())
{
}

void TTranslation::Clear()
{
  FTranslations.clear();
}

void TTranslation::LoadFromIniFile(const TIniFile& aIniFile, const QString& aLangCode)
{
  const QString code = aLangCode.toUpper();
  const QStringList lines = aIniFile.readSectionValues(textsSection(aLangCode));
  if (lines.isEmpty())
    FTranslations.remove(code);
  else
    FTranslations.insert(code, lines);
}

void TTranslation::LoadFromIniFile(const TIniFile& aIniFile, const QStringList& aLangList)
{
  for (const QString& code : aLangList)
    LoadFromIniFile(aIniFile, code);
}

bool TTranslation::SaveToIniFile(TIniFile& aIniFile) const
{
  bool written = true;
  for (auto table = FTranslations.cbegin(); table != FTranslations.cend(); ++table) {
    for (const QString& line : table.value()) {
      const int equals = line.indexOf('=');
      written = aIniFile.writeString(textsSection(table.key()), line.left(equals), line.mid(equals + 1)) && written;
    }
  }
  return written;
}

bool TTranslation::replaceFromTable(const QString& upperCode, QString& text) const
{
  const auto table = FTranslations.constFind(upperCode);
  if (table == FTranslations.cend())
    return false;
  bool replaced = false;
  for (const QString& line : table.value()) {
    const int equals = line.indexOf('=');
    if (equals <= 0)
      continue;
    const QString place = '%' + line.left(equals) + '%';
    if (!text.contains(place, Qt::CaseInsensitive))
      continue;
    text.replace(place, line.mid(equals + 1), Qt::CaseInsensitive);
    replaced = true;
  }
  return replaced;
}

QString TTranslation::Translate(const QString& aLangCode, const QString& aValue) const
{
  QString result = aValue;
  const QString code = aLangCode.toUpper();
  if (!replaceFromTable(code, result) && code != FDefaultLangCode)
    replaceFromTable(FDefaultLangCode, result);
  return result;
}

QString TTranslation::Translate(const QString& aValue) const
{
  return Translate(FSelectedLangCode, aValue);
}
