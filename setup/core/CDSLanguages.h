#pragma once
// The built-in string table: every fixed text of the setup program in 16 language columns, found by
// number or by symbolic name; an empty cell of the current language gives the default language's.

#include "LanguageInterface.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The language columns of the table, in their order.
const QStringList& BuiltInLanguageCodes();

class TCommonCDSLanguage : public Ilanguages {
public:
  TCommonCDSLanguage(const QString& resourceName, const QString& langCode);

  bool load(const QString& langCode) override;
  bool close() override;
  QString ls(int id) const override;
  QString ls(const QString& name) const override;
  QString defaultLangCode() const override { return fDefaultLangCode; }
  void setDefaultLangCode(const QString& code) override;
  QString langCode() const { return FlangCode; }

  bool isOpen() const { return fOpen; }
  int rowCount() const { return fRows.size(); }
  QList<int> ids() const;
  QString cell(int id, const QString& langCode) const;  // the raw cell, no fallback
  QString nameOf(int id) const;

  // Fills the table from the tab-separated form: a header "ID, Name, codes...", one row per text;
  // "\n", "\t" and "\\" stand for a line break, a tab and a backslash. Answers false on a bad table.
  bool loadFromTsv(const QByteArray& tsv, QString* error = nullptr);

protected:
  virtual void LoadData() {}
  QString fResourceName;

private:
  struct TRow {
    int id = 0;
    QString name;
    QStringList texts;
  };
  QString textOfRow(int row) const;
  int columnOf(const QString& langCode) const;

  QString fDefaultLangCode;
  QString FlangCode;
  QStringList fColumns;
  QList<TRow> fRows;
  QHash<int, int> fIdIndex;
  QHash<QString, int> fNameIndex;  // lower-cased names
  int fLangIndex = -1;
  int fDefLangIndex = -1;
  bool fOpen = false;
};

// The table carried as a resource of the program.
class TRSLanguage : public TCommonCDSLanguage {
public:
  using TCommonCDSLanguage::TCommonCDSLanguage;
  static QString resourcePath(const QString& resourceName);

protected:
  void LoadData() override;
};
