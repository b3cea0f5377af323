#pragma once
// Whether something on this machine has the version a description asks for: the version record
// of a file, a value of an INI file or a value of the registry layer, compared by one of six
// tests with a number or a text.

#include <QString>

enum TVersionTests { vtEqual, vtNotEqual, vtLess, vtGreater, vtEqualOrLess, vtEqualOrGreater, VtNone };

// Four version numbers; -1 is "not given".
class TfileVersion {
public:
  // The fixed version of a file's version record; for a shared library without one, the
  // numbers after ".so." of the file its name resolves to (libx.so.5.10.0 is 5.10.0.0).
  static TfileVersion CreateAndLoadVersionInfo(const QString& fileName);
  // Splits "5.2.1" at "." (missing or non-numeric parts 0); false when a part is not a number
  // and strict is set.
  bool SetFromText(const QString& text, bool strict = false);
  // Compares this (found) version with the wanted one, with the asymmetric rules for -1.
  bool TestVersion(TVersionTests test, const TfileVersion& wanted) const;
  bool IsGiven() const { return Major >= 0; }

  int Major = -1;
  int Minor = -1;
  int Release = -1;
  int Build = -1;

private:
  bool Equal(const TfileVersion& wanted) const;
  bool Greater(const TfileVersion& wanted) const;
};

class TFileVersionCheck {
public:
  // The [UVersionCheck] form: file, section and test text.
  void SetVersionTest(const QString& afilename, const QString& asection, const QString& test);
  // The one-text form of external programs: "file,section[,key]<op>value".
  void SetVersionTest(const QString& aVersionKey);
  bool IsVersionOk() const;
  // The value found on the machine, for messages.
  QString GetTestTargetVersion() const;

  QString filename;  // a file path or a registry root name
  QString Section;   // INI section, registry key, or the version string's name ("FixedFileVersion")
  QString Key;
  QString Value;
  TfileVersion version;
  TVersionTests VerTest = VtNone;
  QString ErrorText;
  bool FileMustExists = true;
  bool KeyMustExists = true;
  bool ValOrKeyTest = false;

private:
  enum class TKind { Registry, Ini, File };
  TKind kind() const;
  QString stripTags(QString text);
  // The found text; nothing found is "" (the caller applies KeyMustExists).
  QString registryValue() const;
  QString iniValue(bool* fileMissing) const;
  bool compareFound(const QString& found) const;
};

// The operator of a run of "<", "=" and ">"; VtNone for any other run.
TVersionTests VersionTestFromOperator(const QString& op);
