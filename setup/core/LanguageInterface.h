#pragma once
// The interface of a table of numbered texts in several languages.

#include <QString>

class Ilanguages {
public:
  virtual ~Ilanguages() = default;
  virtual bool load(const QString& langCode) = 0;
  virtual bool close() = 0;
  virtual QString ls(int id) const = 0;
  virtual QString ls(const QString& name) const = 0;
  virtual QString defaultLangCode() const = 0;
  virtual void setDefaultLangCode(const QString& code) = 0;
};
