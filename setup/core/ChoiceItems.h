#pragma once
// A question of the install description with its options; the language selection is one of
// its own kind, read from [Language].

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class TIniFile;

enum TControlTypes { ctAuto, ctRadio, ctCombo };

class TChoiceOption {
public:
  QString Text;
  QString VarName;
  QString VarValue;
  QString VarNameValue() const;
  void setVarNameValue(const QString& text);
};

class TChoice {
public:
  virtual ~TChoice() = default;
  virtual bool LoadFromIniFile(const TIniFile* iniFile, const QString& section);

  int count() const { return int(fOptions.size()); }
  // The Conditions value holds (an empty one always does).
  bool CheckConditions() const;
  TChoiceOption& option(int index) { return *fOptions.at(index); }
  const TChoiceOption& option(int index) const { return *fOptions.at(index); }
  TChoiceOption& addOption();
  void clearOptions();

  int selected() const { return Fselected; }
  void setSelected(int index);
  int SilentSelected() const { return FSilentSelected; }
  void setSilentSelected(int index);
  const TChoiceOption* SelectedOption() const;
  const TChoiceOption* SilentSelectedOption() const;

  QString Description;
  QString Info;
  TControlTypes ControlType = ctAuto;
  QString Conditions;

private:
  int boundedIndex(int index) const { return index >= 0 && index < count() ? index : -1; }
  int Fselected = -1;
  std::vector<std::unique_ptr<TChoiceOption>> fOptions;
  int FSilentSelected = -1;
};

class TLanguageChoice : public TChoice {
public:
  explicit TLanguageChoice(int userLcid);
  bool LoadFromIniFile(const TIniFile* iniFile, const QString& section) override;
  bool SetSelectedFromLangCode(const QString& aLangCode);

  QString DefaultLangCode = QStringLiteral("UK");
  QString DefaultLCID = QStringLiteral("1030");
  QString SelectedLangCode() const;
  QString SelectedLCID() const;

private:
  int fUserLcid;
};

// The description's language code: [Language] LangCode (default "uk"); with useLcid the key of the
// user's locale identifier ("%.4d") wins. Without a description "uk".
QString GetInstallLangCode(const TIniFile* iniFile, bool useLcid, int userLcid);
