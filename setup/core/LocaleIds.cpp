#include "LocaleIds.h"

namespace {

struct TLocaleId {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: every territory of the language
  int lcid;
  const char* langCode;
};

const TLocaleId localeIds[] = {
    {QLocale::Danish, QLocale::AnyTerritory, 1030, "DK"},
    {QLocale::English, QLocale::UnitedKingdom, 2057, "UK"},
    {QLocale::English, QLocale::UnitedStates, 1033, "US"},
    {QLocale::German, QLocale::AnyTerritory, 1031, "DE"},
    {QLocale::Polish, QLocale::AnyTerritory, 1045, "PL"},
    {QLocale::Czech, QLocale::AnyTerritory, 1029, "CZ"},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 1044, "NO"},
    {QLocale::Swedish, QLocale::AnyTerritory, 1053, "SE"},
    {QLocale::Chinese, QLocale::Taiwan, 1028, "TW"},
    {QLocale::Chinese, QLocale::AnyTerritory, 2052, "CN"},
    {QLocale::Russian, QLocale::AnyTerritory, 1049, "RU"},
    {QLocale::Hungarian, QLocale::AnyTerritory, 1038, "HU"},
    {QLocale::Portuguese, QLocale::Brazil, 1046, "BR"},
    {QLocale::Turkish, QLocale::AnyTerritory, 1055, "TR"},
    {QLocale::French, QLocale::AnyTerritory, 1036, "FR"},
    {QLocale::Italian, QLocale::AnyTerritory, 1040, "IT"},
};

}  // namespace

int LocaleIdOf(const QLocale& locale)
{
  for (const TLocaleId& entry : localeIds) {
    if (entry.language != locale.language())
      continue;
    if (entry.territory == QLocale::AnyTerritory || entry.territory == locale.territory())
      return entry.lcid;
  }
  return 1033;
}

int UserLCID()
{
  return LocaleIdOf(QLocale());
}

QString LangCodeOfLocaleId(int lcid)
{
  for (const TLocaleId& entry : localeIds)
    if (entry.lcid == lcid)
      return QString::fromLatin1(entry.langCode);
  return QString();
}

QString NativeLanguageName(int lcid)
{
  for (const TLocaleId& entry : localeIds)
    if (entry.lcid == lcid)
      return QLocale(entry.language, entry.territory).nativeLanguageName();
  return QString();
}
