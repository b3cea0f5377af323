#pragma once
// The install description's own translation tables: sections "<code>_Texts" of Name=Value lines;
// a text's "%Name%" places are replaced by the values of the selected language, or of the
// default language when the selected one replaced nothing.

#include <QMap>
#include <QString>
#include <QStringList>

class TIniFile;

class TTranslation {
public:
  explicit TTranslation(const QString& aDefaultLangCode);

  void Clear();
  void LoadFromIniFile(const TIniFile& aIniFile, const QString& aLangCode);
  void LoadFromIniFile(const TIniFile& aIniFile, const QStringList& aLangList);
  bool SaveToIniFile(TIniFile& aIniFile) const;

  QString Translate(const QString& aValue) const;
  QString Translate(const QString& aLangCode, const QString& aValue) const;

  QString DefaultLangCode() const { return FDefaultLangCode; }
  void setDefaultLangCode(const QString& code) { FDefaultLangCode = code.toUpper(); }
  QString SelectedLangCode() const { return FSelectedLangCode; }
  void setSelectedLangCode(const QString& code) { FSelectedLangCode = code.toUpper(); }
  QStringList LangCodes() const { return FTranslations.keys(); }

private:
  bool replaceFromTable(const QString& upperCode, QString& text) const;

  QMap<QString, QStringList> FTranslations;  // upper-cased code -> Name=Value lines
  QString FDefaultLangCode;
  QString FSelectedLangCode;
};
