#include "ChoiceItems.h"

#include "IniFile.h"
#include "IniFileCmd.h"

QString TChoiceOption::VarNameValue() const
{
  return VarName.isEmpty() ? QString() : VarName + '=' + VarValue;
}

void TChoiceOption::setVarNameValue(const QString& text)
{
  const int equals = text.indexOf('=');
  VarName = equals < 0 ? QString() : text.left(equals);
  VarValue = equals < 0 ? text : text.mid(equals + 1);
}

TChoiceOption& TChoice::addOption()
{
  fOptions.push_back(std::make_unique<TChoiceOption>());
  return *fOptions.back();
}

void TChoice::clearOptions()
{
  fOptions.clear();
  Fselected = -1;
  FSilentSelected = -1;
}

void TChoice::setSelected(int index)
{
  Fselected = boundedIndex(index);
}

void TChoice::setSilentSelected(int index)
{
  FSilentSelected = boundedIndex(index);
}

const TChoiceOption* TChoice::SelectedOption() const
{
  return Fselected < 0 ? nullptr : fOptions.at(Fselected).get();
}

const TChoiceOption* TChoice::SilentSelectedOption() const
{
  return FSilentSelected < 0 ? nullptr : fOptions.at(FSilentSelected).get();
}

bool TChoice::LoadFromIniFile(const TIniFile* iniFile, const QString& section)
{
  if (!iniFile)
    return false;
  clearOptions();
  for (int n = 1; n <= 49; ++n) {
    const QString text = iniFile->readString(section, QStringLiteral("option%1").arg(n), QString());
    if (text.isEmpty())
      break;
    TChoiceOption& option = addOption();
    option.Text = text;
    option.setVarNameValue(iniFile->readString(section, QStringLiteral("value%1").arg(n), QString()));
  }
  Conditions = iniFile->readString(section, QStringLiteral("Conditions"), QString());
  Description = iniFile->readString(section, QStringLiteral("Description"), QString());
  Info = iniFile->readString(section, QStringLiteral("Info"), QString());
  setSelected(iniFile->readInteger(section, QStringLiteral("selected"), 0) - 1);
  setSilentSelected(iniFile->readInteger(section, QStringLiteral("SilentSelected"), 0) - 1);
  const QString controls = iniFile->readString(section, QStringLiteral("controls"), QStringLiteral("Auto"));
  if (controls.compare(QLatin1String("RadioButton"), Qt::CaseInsensitive) == 0)
    ControlType = ctRadio;
  else if (controls.compare(QLatin1String("Combobox"), Qt::CaseInsensitive) == 0)
    ControlType = ctCombo;
  else
    ControlType = ctAuto;
  return count() > 0;
}

TLanguageChoice::TLanguageChoice(int userLcid) : fUserLcid(userLcid) {}

bool TLanguageChoice::LoadFromIniFile(const TIniFile* iniFile, const QString& section)
{
  if (!iniFile)
    return false;
  clearOptions();
  QString langCodeValue;
  for (const QString& line : iniFile->readSectionValues(section)) {
    const int equals = line.indexOf('=');
    const QString name = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (name.compare(QLatin1String("LangCode"), Qt::CaseInsensitive) == 0) {
      DefaultLangCode = value;
      langCodeValue = value;
      continue;
    }
    TChoiceOption& option = addOption();
    option.VarName = name;
    option.VarValue = value;
    option.Text = value;
    bool isNumber = false;
    if (name.toInt(&isNumber) == fUserLcid && isNumber)
      setSelected(count() - 1);
  }
  if (selected() < 0 && !langCodeValue.isEmpty())
    for (int i = 0; i < count(); ++i)
      if (option(i).VarValue.compare(langCodeValue, Qt::CaseInsensitive) == 0)
        setSelected(i);
  Conditions.clear();
  setSilentSelected(selected());
  ControlType = ctCombo;
  return count() > 0;
}

bool TLanguageChoice::SetSelectedFromLangCode(const QString& aLangCode)
{
  bool matched = false;
  for (int i = 0; i < count(); ++i) {
    if (option(i).Text.compare(aLangCode, Qt::CaseInsensitive) == 0 ||
        option(i).VarValue.compare(aLangCode, Qt::CaseInsensitive) == 0) {
      setSelected(i);
      matched = true;
    }
  }
  setSilentSelected(selected());
  return matched;
}

QString TLanguageChoice::SelectedLangCode() const
{
  return SelectedOption() ? SelectedOption()->VarValue : DefaultLangCode;
}

QString TLanguageChoice::SelectedLCID() const
{
  return SelectedOption() ? SelectedOption()->VarName : DefaultLCID;
}

QString GetInstallLangCode(const TIniFile* iniFile, bool useLcid, int userLcid)
{
  if (!iniFile)
    return QStringLiteral("uk");
  const QString section = QStringLiteral("Language");
  const QString langCode = iniFile->readString(section, QStringLiteral("LangCode"), QStringLiteral("uk"));
  if (!useLcid)
    return langCode;
  return iniFile->readString(section, QString::asprintf("%.4d", userLcid), langCode);
}

bool TChoice::CheckConditions() const
{
  return ::CheckConditions(Conditions);
}
